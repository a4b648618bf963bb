// Reading a chart's data source again into a new source project, matching the chart's fields
// with what the source delivers now, and the refresh's one entry into all of it.
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "VLZtxx/ProjectCreation.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CollaborationSettings.h"
#include "ZT5Wizard/CRPSingleton.h"
#include "ZtCommon/AppMiscCallback.h"
#include "ZT5Wizard/ImportMaps.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "ZT5Wizard/Reimport.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "ZTDatabase/ZTRecords.h"
#include "VLZtsm/CExpression.h"
#include "import/consolidation/CollabReimport.h"
#include "import/fields/ProjectFields.h"
#include "import/refresh/CRefreshPropsMgr.h"
#include "import/refresh/DataImportRfResult.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "platform/ByteIO.h"
#include "platform/ResModule.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"

namespace {

constexpr UINT kMappingChanged = 4440, kSourceMissing = 4377;
constexpr int kProjectMadeAtMost = 9;
constexpr LONG kPreviewRecords = 50;
constexpr const WCHAR* kSapHrAdapter = u"Zentara SAP(HR-OCI) Adapter";
constexpr const WCHAR* kCollaboration = u"Collaboration";

CString NameOfField(XChFieldDef* field) {
  auto* named = dynamic_cast<XObject*>(field);
  return named && named->HasName() ? named->GetName() : CString();
}

CString Lowered(CString text) { return text.MakeLower(); }

CString WithText(UINT id, const CString& value) {
  CString text;
  AfxLoadString(id, text);
  text.Replace(u"%s", value.GetString());
  return text;
}

struct TSourceInfo {
  LONG setupId = -1;
  CString source;
  CString adapter;
};

// The chart's data-source information; none when no hierarchy carries a whole record.
std::optional<TSourceInfo> ReadSourceInfo(XProject* chart) {
  std::vector<BYTE> stamp;
  TSourceInfo info;
  if (!chart || !StampedHierarchy(chart, &stamp) || !ReadRefreshInfo(stamp, &info.source, &info.adapter)) return std::nullopt;
  int32_t setup = -1;
  CByteReader(stamp.data(), stamp.size()).I32(setup);
  info.setupId = setup;
  return info;
}

}  // namespace

bool CRefreshPropsMgr::IsMapFieldByIDAllowed(LONG fieldId) { return !m_customImport.GetCollectedFieldIds().count(fieldId); }

void CRefreshPropsBase::MatchFields(IImportRefreshErrorsHandler* handler) {
  if (!m_idMap) return;
  m_idMap->entries.clear();
  if (!m_chartProject || !m_sourceProject) return;
  std::map<CString, XPtr<XChFieldDef>> sources;
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_sourceProject.get()))
    if (IsFieldRefreshable(field.get())) sources[Lowered(NameOfField(field.get()))] = field;
  struct TChartField {
    XPtr<XChFieldDef> field;
    bool matched = false;
  };
  std::vector<TChartField> charts;
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_chartProject.get()))
    if (IsFieldRefreshable(field.get())) charts.push_back({field});
  // Without a stored mapping there is nothing a change could be reported against.
  IImportRefreshErrorsHandler* report = m_storedMapping.empty() ? nullptr : handler;
  const auto changed = [&](XChFieldDef* field) {
    if (report) report->AddMessage(WithText(kMappingChanged, NameOfField(field)), 1);
  };
  const auto fits = [](XChFieldDef* source, XChFieldDef* chart) {
    return IsFieldsMappingAllowed(source->GetType(), chart->GetType());
  };

  for (TChartField& chart : charts) {
    const auto stored = m_storedMapping.find(chart.field->GetId());
    if (stored == m_storedMapping.end()) continue;
    const auto source = sources.find(Lowered(stored->second.sourceName));
    if (source == sources.end() || !fits(source->second.get(), chart.field.get())) {
      changed(chart.field.get());
      continue;
    }
    m_idMap->entries[chart.field->GetId()] = {source->second->GetId(), stored->second.refresh != 0};
    sources.erase(source);
    chart.matched = true;
  }
  for (TChartField& chart : charts) {
    if (chart.matched) continue;
    const auto source = sources.find(Lowered(NameOfField(chart.field.get())));
    if (source == sources.end() || !fits(source->second.get(), chart.field.get())) continue;
    if (!m_storedMapping.count(chart.field->GetId())) changed(chart.field.get());
    m_idMap->entries[chart.field->GetId()] = {source->second->GetId(), true};
    sources.erase(source);
    chart.matched = true;
  }
  for (TChartField& chart : charts) {
    if (chart.matched || sources.empty()) continue;
    const LONG id = chart.field->GetId();
    auto source = sources.begin();
    while (source != sources.end() && source->second->GetId() != id) ++source;
    if (source == sources.end() || !IsMapFieldByIDAllowed(id) || !fits(source->second.get(), chart.field.get())) continue;
    if (!m_storedMapping.count(id)) changed(chart.field.get());
    m_idMap->entries[id] = {id, true};
    sources.erase(source);
    chart.matched = true;
  }
}

CRefreshPropsMgr::EReadSourceRslt CRefreshPropsMgr::ReadDataSource(bool refreshProps, bool showProgress, bool preview,
                                                                   bool keepTmp, const WCHAR* path) {
  XPtr<XProject> fresh;
  XIFHolder* host = m_chartProject ? m_chartProject->GetIFHolder() : nullptr;
  if (XCreateProject(&fresh, host, false, nullptr) > kProjectMadeAtMost || !fresh) return kReadFailed;
  XPtr<XChScenario> scenario;
  fresh->CreateNamedScenario(&scenario, u"", false);

  TReimportRequest request;
  request.m_source = path;
  request.m_target = fresh.get();
  if (m_setupInDatabase) {
    request.m_flags |= TReimportRequest::kFromSettingsDb;
    request.m_setupId = m_setupId;
  } else {
    request.m_setupProject = m_chartProject.get();
  }
  if (showProgress) request.m_flags |= TReimportRequest::kShowProgress;
  if (refreshProps) request.m_flags |= TReimportRequest::kRefreshProps;
  if (keepTmp) request.m_flags |= TReimportRequest::kKeepTmpParams;
  if (preview) request.m_limit = kPreviewRecords;
  request.m_quiet = m_quiet;

  if (!m_customImport.Prepare(request)) return request.m_canceled ? kReadCanceled : kReadFailed;
  m_sourceFileName = request.m_sourceName;
  // A read that does not end well leaves no manager holding the half-read project.
  const auto letGo = [&] {
    if (CImportManager* manager = m_customImport.GetImportManager()) manager->ClearXChart();
    m_customImport.CreateImportManager(m_customImport.GetDb());
  };
  bool confirmed = false;
  try {
    confirmed = m_customImport.ConfirmReadStage();
  } catch (...) {
    letGo();
    throw;
  }
  if (!confirmed) {
    letGo();
    return kReadFailed;
  }
  const bool canceled = request.m_canceled || m_customImport.GetImportManager()->IsCanceled();
  m_sourceProject = fresh;
  return canceled ? kReadCanceled : kRead;
}

bool CRefreshPropsMgr::ReimportFull(IImportRefreshErrorsHandler* handler) {
  if (ReadDataSource(false, false, false, false, nullptr) != kRead) return false;
  LoadRefreshParams();
  LoadFieldMapping();
  MatchFields(handler);
  CreateFinalProject();
  Save();
  return true;
}

bool CRefreshPropsMgr::ReimportForRefreshProps(const WCHAR* path) {
  if (ReadDataSource(true, false, true, false, path) != kRead) return false;
  LoadRefreshParams();
  LoadFieldMapping();
  MatchFields(nullptr);
  return true;
}

bool CRefreshPropsMgr::ReimportShort(const WCHAR* path) {
  if (!path && !IsDataSourceAvailable()) return false;
  m_sourceRead = false;
  const std::optional<TSourceInfo> info = ReadSourceInfo(m_chartProject.get());
  if (info && info->adapter == kSapHrAdapter) return ReimportForRefreshPropsInThread(path);
  CWaitCursor wait;
  return ReimportForRefreshProps(path);
}

namespace {

// The worker's record: the manager, the path, and what the read answered.
struct TThreadArguments {
  CRefreshPropsMgr* manager = nullptr;
  const WCHAR* path = nullptr;
  bool result = false;
  // What stopped the read, for the waiting thread to throw again.
  std::exception_ptr stopped;
};

constexpr UINT kWorkDone = 2329;
constexpr UINT kTmpModalTemplate = 4117;
constexpr DLGTEMPLATE kTmpModal{kTmpModalTemplate, nullptr, WS_POPUP, 0, 0, u"MS Shell Dlg", 8, nullptr, 0};

// An invisible modal dialog: its loop keeps the program's windows from input while a worker runs.
class CTmpModal : public CDialog {
public:
  using WorkerFunc = unsigned (*)(void*);
  CTmpModal(WorkerFunc worker, void* arguments) : CDialog(kTmpModal), m_worker(worker), m_arguments(arguments) {}
  ~CTmpModal() override {
    if (m_thread.joinable()) m_thread.join();
  }

protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    MoveWindow(0, 0, 0, 0, FALSE);
    if (auto* callback = dynamic_cast<IAppMiscCallback*>(AfxGetApp())) callback->setModalRunning(true);
    m_thread = std::thread([this] {
      m_worker(m_arguments);
      PostMessage(kWorkDone);
    });
    return TRUE;
  }
  BOOL PreTranslateMessage(MSG* message) override {
    CRPSingleton::instance().CallUITestFunc(message);
    return CDialog::PreTranslateMessage(message);
  }
  // The work cannot be left half done.
  void OnCancel() override {}
  void OnOK() override {}
  LRESULT OnWorkDone(WPARAM, LPARAM) {
    if (m_thread.joinable()) m_thread.join();
    if (auto* callback = dynamic_cast<IAppMiscCallback*>(AfxGetApp())) callback->setModalRunning(false);
    EndDialog(0);
    return 0;
  }
  DECLARE_MESSAGE_MAP()

private:
  WorkerFunc m_worker;
  void* m_arguments;
  std::thread m_thread;
};

BEGIN_MESSAGE_MAP(CTmpModal, CDialog)
ON_MESSAGE(kWorkDone, OnWorkDone)
END_MESSAGE_MAP()

}  // namespace

unsigned CRefreshPropsMgr::ReimportForRefreshPropsThreadFunc(void* arguments) {
  auto* record = static_cast<TThreadArguments*>(arguments);
  try {
    record->result = record->manager->ReimportForRefreshProps(record->path);
  } catch (...) {
    record->stopped = std::current_exception();
  }
  return 0;
}

bool CRefreshPropsMgr::ReimportForRefreshPropsInThread(const WCHAR* path) {
  TThreadArguments record{this, path, false, nullptr};
  CTmpModal wait(&CRefreshPropsMgr::ReimportForRefreshPropsThreadFunc, &record);
  wait.DoModal();
  if (record.stopped) std::rethrow_exception(record.stopped);
  return record.result;
}

bool CRefreshPropsMgr::ReadWholeSource() {
  if (m_sourceRead) return true;
  m_treeStale = true;
  const CString source = m_customImport.GetSourceName();
  if (ReadDataSource(true, true, false, true, source.IsEmpty() ? nullptr : source.GetString()) != kRead) return false;
  m_sourceRead = true;
  return true;
}

bool CRefreshPropsMgr::RebuildTree() {
  const bool built = m_customImport.BuildHierarchy(true, true);
  m_treeStale = !built;
  return built;
}

bool CRefreshPropsMgr::BuildTree() { return ReadWholeSource() && (!m_treeStale || RebuildTree()); }

bool CRefreshPropsMgr::ModifyDataFilter() {
  if (IsDisableModifyDataFilter() || !ReadWholeSource() || !RebuildTree()) return false;
  m_customImport.SetOwner(m_owner);
  if (!m_customImport.ModifyDataFilter()) return false;
  m_filterChanged = true;
  return true;
}

bool CRefreshPropsMgr::ModifySortData(bool& enabled) {
  if (!m_sortInfo.doSortDlgModal(m_owner)) return false;
  if (IsDisableSortData()) {
    SetFlag(m_disabled, kDisableSortData, false);
    enabled = true;
  }
  return true;
}

bool CRefreshPropsMgr::SelectNewSource(CString& path) {
  return m_setupInDatabase ? m_customImport.ChooseNewSource(static_cast<int>(m_setupId), path)
                           : m_customImport.SelectNewSourceInProject(m_chartProject.get(), path);
}

void CRefreshPropsMgr::CreateFinalProject() {
  // The final build applies the stored corrections only when the chart asks for its data filter.
  m_customImport.BuildHierarchy(IsUseDataFilter(), true);
  m_customImport.Finish();
}

bool CRefreshPropsMgr::IsDataSourceAvailable() {
  CImportManager* manager = m_customImport.GetImportManager();
  return DoXCheckImportDataSource(manager ? manager->GetDbMgr() : m_customImport.GetDb(), m_chartProject.get(), false);
}

bool DoXCheckImportDataSource(XZTDbMgr* db, XProject* chart, bool showMessage) {
  const std::optional<TSourceInfo> info = ReadSourceInfo(chart);
  if (!info) return false;
  CString path;
  if (info->setupId != -1) {
    ShortcutsRecord record;
    if (db && db->GetShortcutRecord(record, info->setupId)) path = record.m_InputSourceName;
  } else if (info->adapter == kCollaboration) {
    CollaborationSettings settings;
    if (!settings.Load(chart)) return false;
    path = settings.orgTreeFile;
  } else {
    path = info->source;
  }
  if (path.IsEmpty()) return false;
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::path(ToUtf8(path.str())), error)) return true;
  if (showMessage) AfxMessageBox(WithText(kSourceMissing, path).GetString(), MB_OK | MB_ICONERROR);
  return false;
}

EReimportRslt DoXReimport(XZTDbMgr* db, XProject* chart, IRfImportResult** result, bool interactive) {
  if (!result || !DoXCheckImportDataSource(db, chart, interactive)) return kNotReimported;
  const std::optional<TSourceInfo> info = ReadSourceInfo(chart);
  if (!info) return kNotReimported;
  if (info->adapter == kCollaboration) return ReimportConsolidatedChart(chart, result);
  CImportErrors<IImportRefreshErrorsHandler> handler;
  const XPtr<IDMAP> map(new IDMAP);
  CRefreshPropsMgr manager(chart, db, map.get());
  manager.SetQuietMode(!interactive);
  if (!manager.ReimportFull(&handler)) return kNotReimported;
  XPtr<CDataImportRfResultImp> made(new CDataImportRfResultImp(manager, map.get()));
  made->AddMessages(handler.Kind1(), handler.Kind0());
  made->AddRef();
  *result = made.get();
  return kReimported;
}
