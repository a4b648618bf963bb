#pragma once
// A byte sink over a file path. It writes a temporary file beside the target and only the close
// puts it in place (flushed, renamed over the target, folder flushed): a failed or abandoned save
// leaves the old file as it was. The first operation decides the kind: getStorage makes a
// compound file, saveBytes a plain one.
#include "VLZtxx/files/XBytes.h"
#include <string>

#include "platform/CString.h"

class CFileSaveBytes : public XSaveBytes {
public:
  explicit CFileSaveBytes(const WCHAR* path);
  // An unclosed sink is committed.
  ~CFileSaveBytes() override;
  CFileSaveBytes(const CFileSaveBytes&) = delete;
  CFileSaveBytes& operator=(const CFileSaveBytes&) = delete;

  bool getStorage(IStorage** storage) override;
  bool saveBytes(long count, const void* data) override;
  bool closeSave(long error) override;

  long GetError() const { return m_error; }

private:
  int makeTemp();
  bool commit();
  void discard();

  CString m_path;
  IStorage* m_storage = nullptr;
  std::string m_temp;
  int m_fd = -1;
  bool m_opened = false;
  long m_error = vlx::bytes::kEmpty;
};
