#include "import/steps/CChartOutputWA.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "VLZtxx/TextHelpers.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "ZT5Wizard/CSplitInfo.h"
#include "ZT5Wizard/SplitDialog.h"
#include "ZT5Wizard/CFieldAnalyzer.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "ZTDatabase/PidHolder.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZtCommon/ParamParser.h"
#include "import/fields/CListFiller.h"
#include "import/fields/ProjectFields.h"
#include "import/hierarchy/ChartWalk.h"
#include "ZT5Wizard/CSpecialColumnApplier.h"
#include "ZT5Wizard/PeerBuilders.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "import/steps/CVerifyHierarchyWA.h"
#include "import/output/ChartBuildingSteps.h"
#include "platform/OleDate.h"
#include "platform/ResModule.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"

namespace {

constexpr EIPTarget kRefreshTarget = static_cast<EIPTarget>(100);
constexpr int kRemoveOrphans = 1156;
constexpr LONG kImportOptions = 1204, kSpecialMaskIndex = 5, kDottedLineIndex = 6, kRemoveOrphansIndex = 13;
constexpr LONG kImported = 1178, kImportedAgain = 1229;
constexpr int kOfferSubCharts = 1175, kSendTo = 1158, kShowSubCharts = 1217;
constexpr UINT kSubChartQuestion = 4315;
// The target of a shortcut that replays an import.
constexpr short kImportShortcut = 0;
constexpr int kPositionPid = 1016, kReportsToPid = 1017, kTemplatePid = 1161;
constexpr int32_t kNoLaunch = 1;
// Fewer levels than this are not worth sub-charting.
constexpr LONG kSplitLevels = 3;
constexpr UINT kChartFilter = 4062, kSaveAsTitle = 0xF001;
constexpr DWORD kPathUnits = 260;
constexpr UINT kAlreadyExists = 4143, kExistsWithoutYes = 4847, kCannotCreate = 4091, kSaveFailed = 4369, kCheckDisk = 4370;

XVariant Long(LONG value) {
  XVariant variant;
  variant.SetTag5(value);
  return variant;
}

XVariant True() {
  XVariant variant;
  variant.SetTag4(1);
  return variant;
}

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

CString WithPath(UINT id, const CString& path) {
  CString text = LoadText(id);
  text.Replace(u"%s", path.GetString());
  return text;
}

const CmdLineParams* RunningParams(XProject* project) {
  XIFHolder* host = project ? project->GetIFHolder() : nullptr;
  XChartApp* app = host ? host->getApp() : nullptr;
  const CmdLineParams* params = nullptr;
  return app && app->GetRunningParams(&params) ? params : nullptr;
}

// A folder the file can be saved in: it exists and the user may add files to it.
bool CanWriteInto(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code error;
  return std::filesystem::is_directory(folder, error) && access(folder.c_str(), W_OK | X_OK) == 0 &&
         (!std::filesystem::exists(file, error) || access(file.c_str(), W_OK) == 0);
}

void DeleteObjects(XProject* project, const std::vector<XPtr<vlx::XObj>>& objects) {
  if (objects.empty()) return;
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (const XPtr<vlx::XObj>& object : objects) list->emplace_back(object.get());
  project->ExecuteCommand(XCommand(static_cast<XIterator*>(list.get())));
}

// The chart's boxes of its hierarchy's top records.
std::vector<XPtr<XChPosition>> TopBoxes(XChart* chart) {
  std::vector<XPtr<XChPosition>> tops;
  XPtr<XChHierarchy> hierarchy;
  chart->GetHierarchy(&hierarchy);
  XPtr<XIterator> records;
  if (hierarchy) hierarchy->EnumDown(&records);
  for (XPtr<vlx::XObj> item; records && records->GetNext(&item);) {
    XPtr<XChRecord> record(item.get());
    XPtr<XChPosition> box;
    if (record && record->GetBox(chart, &box) && box) tops.push_back(box);
  }
  return tops;
}

XPtr<XChSubChart> TopSubChart(XProject* project) {
  const XPtr<XChart> chart = hierarchy::FirstChart(hierarchy::FirstScenario(project).get());
  XPtr<XChSubChart> top;
  if (chart) chart->GetMainSubChart(&top);
  return top;
}

// The split the command line asks for, over what the profile remembers.
void TakeSplitItems(const CmdLineParams& params, CSplitInfo& info) {
  info.m_nSplitType = params.m_nSKind;
  info.m_nApplyTo = CSplitInfo::kEntireChart;
  info.m_nNameType = params.m_strSN.IsEmpty() ? 0 : 1;
  info.m_strNameTypeField = params.m_strSN;
  info.m_strFieldToSplit = params.m_strS2;
  info.m_nEveryLevelType = params.m_nS1;
  info.m_strLevelNumbers = params.m_strS3;
  info.m_nBranchCount = params.m_nSS;
  info.m_bBranchCountEnable = params.m_nSS != -1;
}

std::vector<XPtr<vlx::XObj>> UnplacedPersons(XChScenario* scenario) {
  std::vector<XPtr<vlx::XObj>> unplaced;
  XPtr<XIterator> persons;
  if (scenario) scenario->EnumPersons(&persons);
  for (XPtr<vlx::XObj> item; persons && persons->GetNext(&item);)
    if (XPtr<XChPerson> person(item.get()); person && importsteps::IsUnplacedPerson(person.get())) unplaced.push_back(item);
  return unplaced;
}

XPtr<vlx::XObj> PersonOf(XChPosition* box) {
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  if (box->GetOffice(&office) && office) office->GetPerson(&person);
  return XPtr<vlx::XObj>(person.get());
}

}  // namespace

CString DefaultOutputFile(const CString& source, CString* title) {
  const int slash = std::max(source.ReverseFind(u'/'), source.ReverseFind(u'\\'));
  const int dot = source.ReverseFind(u'.');
  const CString base = dot > slash ? source.Left(dot) : source;
  if (title) *title = base.Mid(slash + 1);
  return base + u".ztx";
}

void EndWithChartOutput(CImportManager* manager) {
  CWizardActionList& steps = *manager->GetActionList();
  if (!steps.IsEmpty() && !dynamic_cast<CChartOutputWA*>(steps.GetTail())) steps.AddTail(new CChartOutputWA(manager));
}

CChartOutputWA::CChartOutputWA(CImportManager* manager) : CWizardAction(manager), m_import(manager) {
  const CString& source = manager->GetInputSource();
  const CString fallback = DefaultOutputFile(source, &m_sourceTitle);
  const CString& given = manager->GetOutputFile();
  if (given.IsEmpty() || given == source) manager->SetOutputFile(fallback.GetString());
  m_shortcutName = m_sourceTitle;
}

bool CChartOutputWA::Load() {
  m_fields.Load(m_import, m_import->GetXProject());
  return true;
}

bool CChartOutputWA::Save() {
  m_fields.Save(m_import, m_import->GetXProject());
  return !m_executed;
}

bool CChartOutputWA::Execute() {
  m_fields.Save(m_import, m_import->GetXProject());
  if (GetOutputFile().IsEmpty()) return false;
  const bool refresh = m_import->GetTarget() == kRefreshTarget;
  const bool writes = !refresh && !m_import->IsNewChartMode();
  if (writes && !CheckOutputFile()) return false;
  RemoveOrphans();
  ApplyOptions();
  if (refresh) m_import->SetSpecifies(m_import->GetMapSpecial(true));
  RemoveFieldsNotImported();
  m_executed = true;
  OfferSubCharts();
  XProject* project = m_import->GetXProject();
  if (const int32_t mask = m_fields.GetRoleMask()) project->SetParameterValue(kImportOptions, kSpecialMaskIndex, Long(mask));
  m_import->SaveAllTmpPids();
  if (refresh) return true;
  if (m_refresh) {
    SetDefaultRefreshMathInfo(project);
    StampForRefresh();
  }
  project->SetParameterValue(kImported, -1, True());
  project->SetParameterValue(kImportedAgain, -1, True());
  m_import->RestoreOperatingMode();
  XVariant options;
  LONG bits = project->GetParameterValue(kImportOptions, kRemoveOrphansIndex, options) && options.Tag() == XVariant::kLong
                  ? options.GetLong()
                  : 0;
  bits = (bits & ~1) | (m_import->GetParamBool(kRemoveOrphans, -1) ? 1 : 0);
  project->SetParameterValue(kImportOptions, kRemoveOrphansIndex, Long(bits));
  if (m_import->IsNewChartMode()) return true;
  // A caller that writes the chart saves it once, after whatever it does to it first.
  const bool saves = !m_import->IsSavedByCaller();
  if (saves && !SaveOutput()) return false;
  // The chart is saved either way; the store has told what went wrong with the shortcut.
  if (m_saveAsShortcut) SaveShortcut();
  if (saves && m_openAfterImport)
    if (CWinApp* app = AfxGetApp()) app->OpenDocumentFile(GetOutputFile().GetString());
  return true;
}

bool CChartOutputWA::CheckOutputFile() {
  const CmdLineParams* params = RunningParams(m_import->GetXProject());
  const bool overwrite = params && params->m_bFlagY;
  m_openAfterImport = !params || params->m_nNoLaunch != kNoLaunch;
  const CString path = GetOutputFile();
  const std::filesystem::path file(ToUtf8(path.GetString()));
  std::error_code error;
  if (std::filesystem::exists(file, error) && !overwrite) {
    // Without a person to ask, an existing chart is only replaced when the run says so.
    if (!m_import->IsUIPresent() || (params && params->m_bQuiet)) {
      AfxMessageBox(WithPath(kExistsWithoutYes, path).GetString(), MB_OK | MB_ICONERROR);
      return false;
    }
    const int answer = AfxMessageBox(WithPath(kAlreadyExists, path).GetString(), MB_YESNO | MB_ICONQUESTION);
    if (answer == IDNO) {
      if (!ChooseOutputFile()) return false;
    } else if (answer != IDYES) {
      return false;
    }
  }
  const CString chosen = GetOutputFile();
  if (CanWriteInto(std::filesystem::path(ToUtf8(chosen.GetString())))) return true;
  m_import->PutMessage(kMessageFatal, WithPath(kCannotCreate, chosen).GetString(), 0);
  return false;
}

bool CChartOutputWA::CanRunSubCharting() const {
  // A refresh applies the chart's stored sub-chart rules itself.
  if (m_import->GetTarget() == kRefreshTarget) return false;
  if (m_fields.FindFieldWithRole(CSpecialColumnApplier::kBreakAt) != -1 ||
      m_fields.FindFieldWithRole(CSpecialColumnApplier::kSubChart) != -1)
    return false;
  const XPtr<XChSubChart> top = TopSubChart(m_import->GetXProject());
  return top && top->GetMaxLevel() > kSplitLevels;
}

void CChartOutputWA::OfferSubCharts() {
  if (!CanRunSubCharting()) return;
  XProject* project = m_import->GetXProject();
  const XPtr<XChSubChart> top = TopSubChart(project);
  XPtr<XChart> chart;
  top->GetChart(&chart);
  const CmdLineParams* params = RunningParams(project);
  const bool byRun = params && params->m_nSKind != CSplitInfo::kNoRule;
  // A reference-data import keeps the chart it joins as it is.
  if (!byRun && (!m_import->GetParamBool(kOfferSubCharts, -1) || !m_import->IsUIPresent() ||
                 dynamic_cast<CReferenceManager*>(m_import)))
    return;
  // Made only now: it counts every box's values to propose a field to split by.
  CSplitInfo info(top.get());
  if (byRun) {
    m_import->PutParamBool(kOfferSubCharts, true, -1);
    info.m_nChartId = chart->GetId();
    TakeSplitItems(*params, info);
  } else {
    if (AfxMessageBox(LoadText(kSubChartQuestion).GetString(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    CSplitDialog dialog(&info, nullptr);
    if (dialog.DoModal() != IDOK) return;
    info.m_nChartId = chart->GetId();
    info.m_nApplyTo = CSplitInfo::kEntireChart;
    if (dialog.IsViewSubcharts()) project->SetParameterValue(kShowSubCharts, -1, True());
  }
  info.SaveCoreSettings();
  XPtr<XProperty> property;
  auto* style = XCreateProp(&property, XP_SPLIT) ? dynamic_cast<CSplitStyle*>(property.get()) : nullptr;
  if (!style) return;
  CSplitInfo::GetSplitStyle(info, project, *style);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(chart.get())));
}

LONG CChartOutputWA::RefreshKeyField() const {
  const CWizardActionList& steps = *m_import->GetActionList();
  for (int i = 0; i < steps.GetCount(); ++i)
    if (const auto* verify = dynamic_cast<const CVerifyHierarchyWA*>(steps.GetAt(i))) {
      if (verify->GetUniqueFieldId() != -1) return verify->GetUniqueFieldId();
      break;
    }
  XProject* project = m_import->GetXProject();
  return GetMostUniqueField(project, hierarchy::FirstHierarchy(hierarchy::FirstScenario(project).get()).get());
}

void CChartOutputWA::StampForRefresh() {
  const LONG key = RefreshKeyField();
  if (key == -1) return;
  // This version keeps its hierarchy keys in the UTF-16 form: a later refresh converts none.
  StampHierarchies(m_import->GetXProject(), MakeRefreshInfo(key, CurrentOleDate(), m_import->GetInputSource(),
                                                            m_import->GetAdapterName(), kRefreshHashesUnicode));
}

bool CChartOutputWA::ChooseOutputFile() {
  const CString filter = LoadText(kChartFilter), title = LoadText(kSaveAsTitle);
  std::vector<WCHAR> name(kPathUnits, 0);
  const CString& current = GetOutputFile();
  std::copy_n(current.GetString(), std::min<size_t>(current.GetLength(), kPathUnits - 1), name.begin());
  tagXOFN request{};
  request.hwndOwner = AfxGetMainWnd();
  request.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  request.lpstrTitle = title.GetString();
  request.lpstrFilter = filter.GetString();
  request.lpstrFile = name.data();
  request.lpstrDefExt = u"ztx";
  request.nFilterIndex = 1;
  request.nMaxFile = kPathUnits;
  if (!CommonGetSaveFileName(&request)) return false;
  SetOutputFile(name.data());
  return true;
}

void CChartOutputWA::RemoveOrphans() {
  XProject* project = m_import->GetXProject();
  if (const XPtr<XChSubChart> top = TopSubChart(project))
    project->ExecuteCommand(XCommand(kLinkCode, static_cast<vlx::XObj*>(top.get()), static_cast<vlx::XObj*>(project)));
  const XPtr<XChart> chart = hierarchy::FirstChart(hierarchy::FirstScenario(project).get());
  if (!chart) return;
  std::vector<XPtr<vlx::XObj>> persons, boxes;
  const std::vector<XPtr<XChPosition>> tops = TopBoxes(chart.get());
  if (tops.size() >= 2)
    for (const XPtr<XChPosition>& top : tops)
      if (!hierarchy::HasTopMark(top.get()))
        for (const XPtr<XChPosition>& box : hierarchy::Branch(top.get())) {
          if (XPtr<vlx::XObj> person = PersonOf(box.get())) persons.push_back(person);
          boxes.emplace_back(box.get());
        }
  for (XPtr<vlx::XObj>& person : UnplacedPersons(hierarchy::FirstScenario(project).get())) persons.push_back(std::move(person));
  if (m_import->GetParamBool(kRemoveOrphans, -1) && m_import->GetTarget() != kRefreshTarget) DeleteObjects(project, persons);
  else m_import->PrepareOrphansHierarchy();
  DeleteObjects(project, boxes);
  m_import->MakeOrphansHierarchy();
  XChPosition* root = hierarchy::RootOf(chart.get());
  if (root && hierarchy::Children(root).empty()) {
    XPtr<XChPosition> made;
    root->InsertSubordinate(&made, -1, true);
  }
}

void CChartOutputWA::ApplyOptions() {
  XProject* project = m_import->GetXProject();
  CSpecialColumnApplier applier(project, m_fields, m_import->GetTarget() == kRefreshTarget);
  applier.ApplyBoxFields();
  project->ForEachPosition(&CSpecialColumnApplier::ApplyToPositionCallback, &applier);
  project->RemoveParameter(CListFiller::kOrderPid, -1);
  if (m_import->GetTarget() != kRefreshTarget) {
    if (m_import->IsEnableGroups()) {
      MakeGroupsParams groups = MakeGroupsParams::From(*m_import);
      RunGroupPass(project, groups);
    }
    if (m_import->IsEnableMRB()) {
      MakeMrbParams boxes = MakeMrbParams::From(*m_import);
      RunMrbPass(project, boxes);
    }
  }
  m_import->SaveGroupsInfo();
  m_import->SaveMultiRecordsInfo();
  m_import->SaveAdvancedOptionsInfo();
  applier.CreateSubCharts();
  // A refresh brings the chart's breaks into line with these.
  if (m_import->GetTarget() == kRefreshTarget) applier.ListBreaks(m_import->GetMapBreakAt(true)->Values());
  applier.ApplyAssistants();
  applier.ApplyExclusions();
  applier.ApplyRecordLinks();
  applier.NameSubCharts();
  applier.ApplySequences();
  m_import->ChangeFieldsFont();
  std::map<CString, LONG> fieldNames;
  m_import->GetFieldsIdsNames(&fieldNames);
  applier.ApplyFormats(m_import->GetTarget() == kRefreshTarget ? m_import->GetMapFormat(true) : nullptr, fieldNames);
  applier.ApplyAuxReportsTo(m_import->GetParamLong(kPositionPid, -1));
  SetUpDottedLines();
  applier.MakeReportsToFormula(m_import->GetParamLong(kReportsToPid, -1), m_import->GetParamLong(kPositionPid, -1));
  const CString look = m_import->GetParamStringW(kTemplatePid, -1);
  if (!look.IsEmpty()) applier.ApplyTemplate(look);
}

void CChartOutputWA::SetUpDottedLines() {
  const LONG field = m_import->getDottedLineID();
  if (field == -1) return;
  XProject* project = m_import->GetXProject();
  const XPtr<XChart> chart = hierarchy::FirstChart(hierarchy::FirstScenario(project).get());
  SetupDottedLineField(project, chart.get(), field, m_import->isAutoUpdateDottedLine(), m_fields.IsKindOpen(field));
  if (chart)
    for (XProperty* property : {m_import->GetChartStyleProp(), m_import->GetTextStyleProp(), m_import->GetShadowProp()})
      if (property) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property), static_cast<vlx::XObj*>(chart.get())));
  project->SetParameterValue(kImportOptions, kDottedLineIndex, Long(field));
}

void CChartOutputWA::RemoveFieldsNotImported() {
  XProject* project = m_import->GetXProject();
  std::vector<XPtr<vlx::XObj>> doomed;
  for (const XPtr<XChFieldDef>& field : ProjectFields(project)) {
    if (m_fields.IsKindOpen(field->GetId())) doomed.emplace_back(field.get());
    else if ((static_cast<int32_t>(field->GetSchema()) & 0xFF) == eftDate)
      CColumnStats::SetDateTimeFormat(project, field.get(), u"%x");
  }
  if (m_import->GetTarget() != kRefreshTarget) DeleteObjects(project, doomed);
}

CString CChartOutputWA::GetSendToText() { return m_import->GetParamStringW(kSendTo, -1); }

void CChartOutputWA::SetSendToText(const CString& text) { m_import->PutParamStringW(kSendTo, text.GetString(), -1); }

bool CChartOutputWA::GetRunSubCharting() const { return m_import->GetParamBool(kOfferSubCharts, -1); }

void CChartOutputWA::SetRunSubCharting(bool run) { m_import->PutParamBool(kOfferSubCharts, run, -1); }

void CChartOutputWA::SetOutputPassword(const CString& password) {
  XProject* project = m_import->GetXProject();
  if (!project) return;
  XVariant prepared;
  nsAW::PreparePwd(password, prepared);
  if (password.IsEmpty() || prepared.Tag() != XVariant::kBytes) project->RemoveParameter(XProject::kPasswordParameter, 0);
  else project->SetParameterValue(XProject::kPasswordParameter, 0, prepared);
}

bool CChartOutputWA::IsPasswordSet() const {
  XVariant held;
  XProject* project = m_import->GetXProject();
  return project && project->GetParameterValue(XProject::kPasswordParameter, 0, held);
}

bool CChartOutputWA::SaveShortcut() {
  if (m_shortcutName.IsEmpty()) return false;
  // The run's settings sit in the overlay; the shortcut's template is written from the store.
  m_import->CopyTmpPidsToStore();
  return m_import->GetPidMgr()->WritePublishShortcut(m_shortcutName.GetString(), kImportShortcut,
                                                      m_import->GetInputSource().GetString(), GetOutputFile().GetString());
}

bool CChartOutputWA::SaveOutput() {
  XProject* project = m_import->GetXProject();
  if (XSaveProjectFile(project, GetOutputFile().GetString(), eflProject7, true) == 0) return true;
  AfxMessageBox((LoadText(kSaveFailed) + GetOutputFile() + LoadText(kCheckDisk)).GetString(), MB_OK | MB_ICONERROR);
  return false;
}
