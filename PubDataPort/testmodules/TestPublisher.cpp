// A publisher for the tests of the publishing run: it writes nothing and tells the job's global
// progress of every call it gets, so that a test sees the order a host drives it in. It serves
// PDF files, or the target kind that ZT_TEST_PUBLISHER_KIND names.
#include <cstdlib>
#include <string>

#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "platform/ModuleDescription.h"
#include "vlx/IPublishProgress.h"
#include "vlx/IZTPublishInterface.h"

ZT_MODULE_DESCRIPTION("Zentara 7 Publisher");

namespace {

std::u16string Number(LONGLONG value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

class CTestPublisher final : public IZTPublishInterface {
public:
  explicit CTestPublisher(IGlobalProgress* progress) : m_progress(progress) {}
  void Release(bool complete) override {
    Note(complete ? u"release" : u"release cancelled");
    delete this;
  }
  void AddCoverPage() override { Note(u"cover"); }
  void AddContents() override { Note(u"contents"); }
  void AddSubchart(LONGLONG id, const WCHAR*, LONGLONG chart) override {
    Note(u"subchart " + Number(id) + u" of " + Number(chart));
  }
  void AddIndex() override { Note(u"index"); }
  void SetOption(int32_t option) override { Note(u"option " + Number(option)); }

private:
  ~CTestPublisher() = default;
  void Note(const std::u16string& call) {
    if (m_progress) m_progress->AddMessage(call.c_str());
  }

  IGlobalProgress* const m_progress;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t PublisherInfo(CPublisherInfoEx* info) {
  if (!info) return -1;
  const char* kind = std::getenv("ZT_TEST_PUBLISHER_KIND");
  info->targetKind = kind && *kind ? std::atoi(kind) : 8;
  info->name = u"Test publisher";
  info->stringId = 10002;
  info->filter = u"PDF files (*.pdf)";
  info->extension = u".pdf";
  info->number = 50;
  return 0;
}

extern "C" __attribute__((visibility("default"))) IZTPublishInterface* CreateInterface(CDataInterfaceHolder* holder) {
  return holder && *holder ? new CTestPublisher((*holder)->GetGlobalProgress()) : nullptr;
}
