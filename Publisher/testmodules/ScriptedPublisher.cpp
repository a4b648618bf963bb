// A publisher that the program's tests steer through ZT_SCRIPTED_PUBLISHER. Each part ends with
// a step of the run's global progress, as a real publisher's pages do, and
//   "fail"          adds the message "x" and fails at its first part;
//   "fail-told"     fails so too, but tells of its calls;
//   "upload"        writes a page into the output folder and lists the folder for the upload;
//   "wait:<folder>" writes "<folder>/<n>" at the start of its n-th part (from 1) and goes on
//                   only once the test has made "<folder>/go<n>";
// otherwise, and while waiting, it tells the global progress of every call, as the test
// publisher does. Built with ZT_NO_EXPORTS it carries the marker but neither export.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "platform/ModuleDescription.h"
#include "vlx/IPublishProgress.h"
#include "vlx/IZTPublishInterface.h"

ZT_MODULE_DESCRIPTION(ZT_PUBLISHER_MARKER);

namespace {

constexpr int kMostWaitSteps = 6000;  // 10 ms apart: a test that never answers still ends

bool Exists(const std::string& path) {
  struct stat info{};
  return stat(path.c_str(), &info) == 0;
}

class CScriptedPublisher final : public IZTPublishInterface {
public:
  CScriptedPublisher(IZTPubAdvancedDataInterface* data, IGlobalProgress* progress) : m_data(data), m_progress(progress) {
    if (const char* script = std::getenv("ZT_SCRIPTED_PUBLISHER")) m_script = script;
  }
  void Release(bool complete) override {
    Note(complete ? u"release" : u"release cancelled");
    if (m_script == "upload") WriteSite();
    delete this;
  }
  void AddCoverPage() override { Part(u"cover"); }
  void AddContents() override { Part(u"contents"); }
  void AddSubchart(LONGLONG, const WCHAR*, LONGLONG) override { Part(u"subchart"); }
  void AddIndex() override { Part(u"index"); }
  void SetOption(int32_t option) override { Note(option ? u"option 1" : u"option 0"); }

private:
  ~CScriptedPublisher() = default;
  void Note(const std::u16string& call) {
    if (m_progress && m_script != "fail") m_progress->AddMessage(call.c_str());
  }
  void Part(const std::u16string& call) {
    ++m_parts;
    if ((m_script == "fail" || m_script == "fail-told") && m_progress) {
      m_progress->AddMessage(u"x");
      m_progress->Fail();
    }
    if (m_script.rfind("wait:", 0) == 0) {
      const std::string folder = m_script.substr(5), n = std::to_string(m_parts);
      std::ofstream(folder + "/" + n) << "part\n";
      for (int i = 0; i < kMostWaitSteps && !Exists(folder + "/go" + n); ++i) usleep(10000);
    }
    Note(call);
    if (m_progress) m_progress->Step();
  }

  void WriteSite() {
    CString output;
    m_data->GetOutputPath(output);
    const std::string folder = ToUtf8(output.str());
    mkdir(folder.c_str(), 0700);
    std::ofstream(folder + "/index.htm") << "<p>site</p>\n";
    m_data->AddUploadFiles({output});
  }

  IZTPubAdvancedDataInterface* const m_data;
  IGlobalProgress* const m_progress;
  std::string m_script;
  int m_parts = 0;
};

}  // namespace

#ifndef ZT_NO_EXPORTS
extern "C" __attribute__((visibility("default"))) int32_t PublisherInfo(CPublisherInfoEx* info) {
  if (!info) return -1;
  info->targetKind = 8;
  info->name = u"Scripted publisher";
  info->extension = u".pdf";
  return 0;
}

extern "C" __attribute__((visibility("default"))) IZTPublishInterface* CreateInterface(CDataInterfaceHolder* holder) {
  return holder && *holder ? new CScriptedPublisher(holder->Get(), (*holder)->GetGlobalProgress()) : nullptr;
}
#endif
