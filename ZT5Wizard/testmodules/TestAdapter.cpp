// An adapter for the tests of the import engine. It describes itself only while ZT_TEST_ADAPTER
// is set, so that other tests and the program of the build tree never list it; the variable's
// value picks how it behaves: "negative" declines, "fail" lets Init fail, "throw" makes Init
// throw something that is no standard exception. Its one step reads the header row of the
// tab-separated source and tells the manager the source columns.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "ZT5Wizard/CImportManager.h"
#include "platform/ModuleDescription.h"

ZT_MODULE_DESCRIPTION("Zentara 7 Adapter");

#ifndef ZT_TEST_ADAPTER_NAME
#define ZT_TEST_ADAPTER_NAME u"Zentara tab-Adapter"
#endif

namespace {

bool Behaves(const char* how) {
  const char* value = std::getenv("ZT_TEST_ADAPTER");
  return value && std::strcmp(value, how) == 0;
}

class CReadTabWA : public CWizardAction {
public:
  explicit CReadTabWA(CImportManager* manager) : CWizardAction(manager), m_import(manager) {}
  bool Execute() override {
    std::ifstream source(ToUtf8(m_import->GetInputSource().str()));
    std::string header;
    if (!std::getline(source, header)) {
      m_import->PutMessage(kMessageError, u"The source cannot be read.", 0);
      return false;
    }
    LONG column = 0;
    size_t start = 0;
    for (size_t tab; (tab = header.find('\t', start)) != std::string::npos; start = tab + 1)
      m_import->SetOrigFieldName(column++, FromUtf8(header.substr(start, tab - start)));
    m_import->SetOrigFieldName(column, FromUtf8(header.substr(start)));
    return CWizardAction::Execute();
  }

private:
  CImportManager* m_import;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t AdapterInfo(CAdapterInfoEx* record) {
  if (!record || !std::getenv("ZT_TEST_ADAPTER") || Behaves("negative")) return -1;
  record->m_nSource = kSourceText;
  record->m_nVersion = 500;
  record->m_strName = ZT_TEST_ADAPTER_NAME;
  record->m_nIconId = 0;
  record->m_strDescriptions = u"Tab-separated files (*.tab)";
  record->m_strExtensions = u".tab";
  record->m_nLevel = 50;
  record->m_bVerifyHierarchy = 1;
  record->m_bDatabase = 0;
  record->m_bFieldSetup = 1;
  return 0;
}

extern "C" __attribute__((visibility("default"))) bool Init(CImportManager* manager) {
  if (!manager) return false;
  manager->GetActionList()->AddHead(new CReadTabWA(manager));
  if (Behaves("throw")) throw 42;
  return !Behaves("fail");
}
