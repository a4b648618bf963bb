#include "ZT5Wizard/CImportManager.h"

#include <string>

#include "import/adapters/AdapterLibrary.h"
#include "import/steps/CDataSettingsWA.h"
#include "import/steps/CVerifyHierarchyWA.h"
#include "VLZtsm/CExpression.h"
#include "platform/ModuleLibrary.h"
#include "vlx/XProject.h"

namespace {

constexpr LONG kImportMode = 3;

using FInit = bool (*)(CImportManager* manager);

template <class Map>
Map* Renew(XPtr<Map>& held, bool create) {
  if (create) held = new Map;
  return held.get();
}

std::string FileName(const CString& path) {
  const std::string text = ToUtf8(path.str());
  const size_t slash = text.find_last_of("/\\");
  return slash == std::string::npos ? text : text.substr(slash + 1);
}

}  // namespace

CImportManager::CImportManager(XZTDbMgr* db) : CWizardManager(db) { LoadAdaptersInfo(false); }

CImportManager::~CImportManager() { ClearXChart(); }

CMapFormat* CImportManager::GetMapFormat(bool create) { return Renew(m_mapFormat, create); }
CMapSpecial* CImportManager::GetMapSpecial(bool create) { return Renew(m_mapSpecial, create); }
CMapBreakAt* CImportManager::GetMapBreakAt(bool create) { return Renew(m_mapBreakAt, create); }

void CImportManager::SetOrigFieldName(LONG fieldId, const CString& name) {
  if (fieldId >= 0) m_origFieldNames[fieldId] = name;
}

CString CImportManager::GetOrigFieldName(LONG fieldId) const {
  const auto found = m_origFieldNames.find(fieldId);
  return found == m_origFieldNames.end() ? CString() : found->second;
}

void CImportManager::SetExpression(CExpression* expression) { m_expression = expression; }
void CImportManager::SetGroupExpression(CExpression* expression) { m_groupExpression = expression; }

void CImportManager::PutMessage(EMessageType type, const WCHAR* text, LONG value) {
  if (m_quiet && (type == kMessageError || type == kMessageFatal)) return;
  CWizardManager::PutMessage(type, text, value);
}

void CImportManager::ClearXChart() {
  if (!m_project) return;
  m_project->EndUpdate(0, false);
  m_project->SetQuietFlag(false);
  m_project->SetNotifyFlag(true);
  m_project = nullptr;
}

void CImportManager::RestoreOperatingMode() {
  if (m_project) m_project->SetMode(m_savedMode);
}

void CImportManager::HoldProject(XProject* project) {
  m_project = project;
  project->SetQuietFlag(true);
  project->SetNotifyFlag(false);
  project->BeginUpdate(0, 0, false);
  m_savedMode = project->GetMode();
  project->SetMode(kImportMode);
}

void CImportManager::LetProjectGo() {
  RemoveAllActions();
  SetCurrentAction(nullptr);
  // The run never happened: the project gets its own mode back before it is let go.
  RestoreOperatingMode();
  ClearXChart();
}

bool CImportManager::Create(XProject* project, XProject*, bool dbStore, bool loadAdapter, bool verifyHierarchy) {
  RestoreOperatingMode();
  ClearXChart();
  RemoveAllActions();
  Clear();
  if (!project) return false;
  HoldProject(project);
  m_dbStore = dbStore;
  if (dbStore) LoadTemplate();
  bool adapterVerifies = false;
  bool ok = true;
  if (loadAdapter) {
    try {
      ok = RunAdapter(adapterVerifies);
    } catch (...) {
      LetProjectGo();
      throw;
    }
  }
  GetPidMgr()->SetAdapterName(m_adapterName);
  if (!ok) {
    LetProjectGo();
    return false;
  }
  if (!loadAdapter) {
    SetCurrentAction(nullptr);
    return true;
  }
  GetActionList()->AddTail(new CDataSettingsWA(this, !verifyHierarchy));
  if (adapterVerifies && verifyHierarchy) GetActionList()->AddTail(new CVerifyHierarchyWA(this));
  SetCurrentAction(GetActionList()->GetHead());
  return true;
}

bool CImportManager::RunAdapter(bool& verifyHierarchy) {
  void* library = OpenAdapterLibrary(FileName(GetAdapterDLL()));
  if (!library) return false;
  auto describe = reinterpret_cast<FAdapterInfo>(GetModuleSymbol(library, "AdapterInfo"));
  auto init = reinterpret_cast<FInit>(GetModuleSymbol(library, "Init"));
  bool ok = false;
  try {
    CAdapterInfoEx record;
    if (describe && init && describe(&record) >= 0) {
      m_adapterName = record.m_strName;
      m_fieldSetupRequired = record.m_bFieldSetup == 1;
      verifyHierarchy = record.m_bVerifyHierarchy != 0;
      ok = init(this);
    }
  } catch (...) {
    RemoveAllActions();
    FreeModuleLibrary(library);
    throw;
  }
  // The steps Init made live in this library: after a good run it stays loaded, and after a
  // failed one they go before it does.
  if (!ok) {
    RemoveAllActions();
    FreeModuleLibrary(library);
  }
  return ok;
}

void CReferenceManager::AddSourceFieldId(const CString& name, int id) {
  for (StringToVec& field : m_sourceFields) {
    if (field.id == id) {
      field.name = name;
      return;
    }
  }
  m_sourceFields.push_back({id, name});
}
