#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/RefreshInfo.h"

#include <string>

#include "import/adapters/AdapterLibrary.h"
#include "import/manager/CImportTmpPids.h"
#include "import/steps/CChartOutputWA.h"
#include "import/steps/CDataSettingsWA.h"
#include "import/steps/CVerifyHierarchyWA.h"
#include "VLZtsm/CExpression.h"
#include "platform/ModuleLibrary.h"
#include "platform/gdi/CFont.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"
#include "vlx/XVariant.h"

namespace {

constexpr LONG kImportMode = 3;
constexpr int kTopOfChartPid = 1231, kLastPathPid = 2, kLastAdapterPid = 9;
constexpr int kRefreshInfoPid = 1204;
constexpr LONG kDottedLineIndex = 6;
constexpr EIPTarget kRefreshTarget = static_cast<EIPTarget>(100);
constexpr const WCHAR* kDefaultAdapter = u".Default Adapter";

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

// A copy of the chart's property of that kind; null when the chart has none to give.
XPtr<XProperty> ChartProperty(XChart* chart, EXProperty kind) {
  XPtr<XProperty> property;
  if (!chart || !XCreateProp(&property, kind) || !GetObjectProp(chart, property.get())) return nullptr;
  return property;
}

XPtr<XChart> FirstChart(XProject* project) {
  XPtr<XIterator> items;
  XPtr<vlx::XObj> item;
  project->EnumScenarios(&items);
  XPtr<XChScenario> scenario(items && items->GetNext(&item) ? item.get() : nullptr);
  if (!scenario) return nullptr;
  scenario->EnumCharts(&items);
  return XPtr<XChart>(items && items->GetNext(&item) ? item.get() : nullptr);
}

}  // namespace

CImportManager::CImportManager(XZTDbMgr* db) : CWizardManager(db), m_tmpPids(std::make_unique<CImportTmpPids>()) {
  LoadAdaptersInfo(false);
}

CImportManager::~CImportManager() {
  ClearXChart();
  ResetHolder();
}


CMapFormat* CImportManager::GetMapFormat(bool create) { return Renew(m_mapFormat, create); }
CMapSpecial* CImportManager::GetMapSpecial(bool create) { return Renew(m_mapSpecial, create); }
CMapBreakAt* CImportManager::GetMapBreakAt(bool create) { return Renew(m_mapBreakAt, create); }

void CImportManager::SetOrigFieldName(LONG fieldId, const CString& name) {
  if (fieldId >= 0) m_origFieldNames[fieldId] = name;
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

bool CImportManager::Create(XProject* project, XProject* settingsProject, bool dbStore, bool loadAdapter, bool verifyHierarchy) {
  RestoreOperatingMode();
  ClearXChart();
  RemoveAllActions();
  Clear();
  // An earlier run's unsaved writes are not this run's.
  m_tmpPids->Clear();
  if (!project) return false;
  HoldProject(project);
  const XPtr<XChart> chart = FirstChart(project);
  m_chartStyle = ChartProperty(chart.get(), XP_CHART);
  m_textStyle = ChartProperty(chart.get(), XP_LABEL_TEXT);
  m_shadow = ChartProperty(chart.get(), XP_LABEL_SHADOW);
  m_dbStore = dbStore;
  m_settingsProject = dbStore ? nullptr : (settingsProject ? settingsProject : project);
  m_tmpPids->SetProject(m_settingsProject);
  if (dbStore) LoadTemplate();
  if (m_settingsProject && GetTarget() == kRefreshTarget) {
    XVariant dottedLine;
    m_dottedLineId = m_settingsProject->GetParameterValue(kRefreshInfoPid, kDottedLineIndex, dottedLine) &&
                             dottedLine.Tag() == XVariant::kLong
                         ? dottedLine.GetLong()
                         : -1;
    std::vector<BYTE> info;
    DWORD flags = 0;
    m_refreshFlags = StampedHierarchy(m_settingsProject, &info) && ReadRefreshFlags(info, flags) ? static_cast<LONG>(flags) : 0;
  }
  ConvertNonUnicodePids();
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

bool CImportManager::IsSavedDataAvailable() const {
  return m_dbStore ? CWizardManager::IsSavedDataAvailable() : m_settingsProject != m_project;
}

ETopOfChart CImportManager::GetTopOfChartMethod(CString* name) {
  const LONG method = GetParamLong(kTopOfChartPid, -1);
  if (method == kTopLargestBranch) return kTopLargestBranch;
  if (method != kTopPositionValue && method != kTopReportsToValue) return kTopReportsToValue;
  if (name) *name = GetParamStringW(kTopOfChartPid, 1);
  return static_cast<ETopOfChart>(method);
}

void CImportManager::SetTopOfChartMethod(ETopOfChart method, const WCHAR* name) {
  PutParamLong(kTopOfChartPid, method, -1);
  if (name) PutParamStringW(kTopOfChartPid, name, 1);
}

CString CImportManager::GetLastPath() const { return GetPidMgr()->GetParamStringW(kLastPathPid, -1, kDefaultAdapter); }
void CImportManager::SetLastPath(const WCHAR* path) { GetPidMgr()->PutParamStringW(kLastPathPid, path, -1, kDefaultAdapter); }
CString CImportManager::GetLastAdapater() const { return GetPidMgr()->GetParamStringW(kLastAdapterPid, -1, kDefaultAdapter); }
void CImportManager::SetLastAdapater(const WCHAR* adapter) {
  GetPidMgr()->PutParamStringW(kLastAdapterPid, adapter, -1, kDefaultAdapter);
}

void CImportManager::SetRefreshFlag(LONG mask, bool on) {
  if (GetTarget() != kRefreshTarget) return;
  m_refreshFlags = on ? m_refreshFlags | mask : m_refreshFlags & ~mask;
}

bool CImportManager::IsNeedConvertHashes() const {
  return GetTarget() == kRefreshTarget && !m_dbStore && !(m_refreshFlags & 1);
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

bool CImportManager::OnFinish() {
  CChartOutputWA output(this);
  return output.Load() && output.Execute();
}
