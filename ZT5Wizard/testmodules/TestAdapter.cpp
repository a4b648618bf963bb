// An adapter for the tests of the import engine. It describes itself only while ZT_TEST_ADAPTER
// is set, so that other tests and the program of the build tree never list it; the variable's
// value picks how it behaves: "negative" declines, "fail" lets Init fail, "throw" makes Init
// throw something that is no standard exception, "tell-progress" writes on stderr whether the
// run asks its adapters for a progress window, "source-logs" leaves a transaction log and an XML
// response as the SAP HR adapter does. Its one step reads the tab-separated source
// into the run's project: a field per column of the header row, an office with its person per
// further row.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <vector>

#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CXWizardPage.h"
#include "ZT5Wizard/IImportProgress.h"
#include "platform/ModuleDescription.h"
#include "platform/UserFolders.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

ZT_MODULE_DESCRIPTION("Zentara 7 Adapter");

#ifndef ZT_TEST_ADAPTER_NAME
#define ZT_TEST_ADAPTER_NAME u"Zentara tab-Adapter"
#endif

namespace {

// A column read from text is a text field until the data settings type it.
void MakeText(XProject* project, XChFieldDef* field) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_FIELD_DEF)) return;
  if (auto* style = dynamic_cast<CFieldDefStyle*>(property.get())) style->schema = static_cast<EFieldSchema>(0x101);
  property->SetMembers(CFieldDefStyle::M_SCHEMA);
  project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(field)));
}

bool Behaves(const char* how) {
  const char* value = std::getenv("ZT_TEST_ADAPTER");
  return value && std::strcmp(value, how) == 0;
}

std::vector<CString> Cells(const std::string& line) {
  std::vector<CString> cells;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    cells.push_back(FromUtf8(line.substr(start, tab - start)));
  cells.push_back(FromUtf8(line.substr(start)));
  return cells;
}

// Two small files in the program's private temporary folder, named by the parameters that the
// viewer of a source's logs reads: a run with warnings.
void LeaveSourceLogs(CImportManager* import) {
  const std::string log = NewPrivateTempFile("tab-log", ".xml"), response = NewPrivateTempFile("tab-response", ".xml");
  if (log.empty() || response.empty()) return;
  std::ofstream(log) << "<log><entry>2 records read</entry></log>\n";
  std::ofstream(response) << "<response status=\"warning\"/>\n";
  import->PutParamLong(1225, 1, -1);
  import->PutParamStringW(1226, FromUtf8(log).GetString(), -1);
  import->PutParamStringW(1227, FromUtf8(response).GetString(), -1);
}

// The adapter's page: it only names the source.
constexpr DLGITEMTEMPLATE kSourceItems[] = {{EDlgItemKind::Text, -1, u"Tab-separated source", 7, 7, 180, 10, 0}};
constexpr DLGTEMPLATE kSourcePage{0, u"Tab-separated source", WS_CHILD | DS_CONTROL, 200, 90, u"MS Shell Dlg", 8,
                                  kSourceItems, std::size(kSourceItems)};

class CReadTabWA : public CWizardAction {
public:
  explicit CReadTabWA(CImportManager* manager) : CWizardAction(manager), m_import(manager) {}
  bool Execute() override {
    std::ifstream source(ToUtf8(m_import->GetInputSource().str()));
    std::string line;
    XProject* project = m_import->GetXProject();
    XPtr<XIterator> scenarios;
    if (project) project->EnumScenarios(&scenarios);
    XPtr<vlx::XObj> first;
    XPtr<XChScenario> scenario(scenarios && scenarios->GetNext(&first) ? first.get() : nullptr);
    if (!scenario || !std::getline(source, line)) {
      m_import->PutMessage(kMessageError, u"The source cannot be read.", 0);
      return false;
    }
    std::vector<LONG> fields;
    for (const CString& name : Cells(line)) {
      XPtr<XChFieldDef> field;
      project->CreateFieldDef(&field, -1);
      project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
      MakeText(project, field.get());
      m_import->SetOrigFieldName(field->GetId(), name);
      fields.push_back(field->GetId());
    }
    if (Behaves("tell-progress")) std::fprintf(stderr, "needs progress %d\n", m_import->IsNeedProgress() ? 1 : 0);
    // As the real adapters do, a run with pages reads under the progress window and may be cancelled.
    IImportProgress* progress = m_import->IsUIPresent() ? DoXImportProgress(nullptr, true) : nullptr;
    if (progress) progress->Start(false, 0);
    for (int count = 1; std::getline(source, line); ++count) {
      if (progress && !progress->Step(count)) {
        progress->Close();
        m_import->SetCanceled(true);
        return false;
      }
      XPtr<XChOffice> office;
      scenario->CreateOffice(&office);
      XPtr<XChPerson> person;
      office->GetPerson(&person);
      const std::vector<CString> cells = Cells(line);
      for (size_t i = 0; i < cells.size() && i < fields.size(); ++i) {
        XPtr<XChFieldVal> value;
        if (!cells[i].IsEmpty() && person->GetFieldVal(fields[i], &value)) project->ExecuteCommand(XCommand(cells[i], value.get()));
      }
    }
    if (progress) progress->Close();
    if (Behaves("source-logs")) LeaveSourceLogs(m_import);
    m_import->PutParamLong(1162, 1, -1);
    m_import->PutParamBool(1167, true, -1);
    return CWizardAction::Execute();
  }
  CXWizardPage* CreatePage() override { return new CXWizardPage(kSourcePage); }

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
