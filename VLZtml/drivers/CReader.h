#pragma once
// The reader of markup documents: the whole input is copied at construction, and a loading thread
// of the reader's own parses it, validates it against the markup schema and builds the project,
// while the caller waits and passes the host's stop request on.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VLZtxx/files/XSerializer.h"
#include "platform/Xml.h"
#include "vlx/XDataIO.h"
#include "vlx/XObj.h"

class XProject;
class XBacking;

namespace ZTML {

class CReader final : public XDataReader, public vlx::CObj {
public:
  static constexpr int kCancelled = 11, kFailed = 106, kInvalid = 154;
  // Starts the loading thread with the work given; false when it cannot be started.
  using ThreadStarter = std::function<bool(std::thread& thread, std::function<void()> work)>;
  static bool StartThread(std::thread& thread, std::function<void()> work);

  CReader(XReadFilter* source, std::string schemaFolder, ThreadStarter start = StartThread,
          int pollMilliseconds = 500);
  ~CReader() override;
  CReader(const CReader&) = delete;
  CReader& operator=(const CReader&) = delete;

  int Begin(XAccessFilter*) override { return 0; }
  int Read(vlx::XObj* target) override;
  int ReadInfo(CProjectFileInfo* info) override;

private:
  enum class ERequest { kNone, kLoad, kBuild, kCancel };

  void run();
  void prepare();
  ERequest waitForRequest();
  // False when the thread is to end.
  bool load();
  void build();
  void finish();
  void request(bool CReader::*flag);
  bool waitDone(int milliseconds);

  std::mutex m_lock;
  std::condition_variable m_signal;
  bool m_load = false, m_build = false, m_done = false, m_markupLoaded = false, m_stopAfterLoad = false;
  std::atomic<bool> m_cancel{false};
  int m_result = 0;

  std::vector<BYTE> m_input;
  // The folder of the document when it is read from a file; empty for a stream.
  std::u16string m_documentFolder;
  std::string m_schemaFolder;
  int m_pollMilliseconds;
  xml::CXmlDocument m_document;
  xml::CXmlSchema m_schema;
  XProject* m_project = nullptr;
  std::thread m_thread;
};

}  // namespace ZTML
