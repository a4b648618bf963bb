#include "tools/merge/MergeRun.h"

#include "VLZtxx/CopyExports.h"
#include "VLZtxx/ObjectValues.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZtUpload/ProgressDlg.h"
#include "document/DocumentHost.h"
#include "document/ZentaraDoc.h"
#include "platform/ResModule.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Cursor.h"
#include "tools/common/ProjectUpdateScope.h"
#include "tools/merge/MergeChartsDlg.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace MergeCharts {

DProgress::IProgressDlg* g_pMergeProgress = nullptr;

namespace {

constexpr UINT kCannotSaveString = 89, kProgressCaptionString = 90, kProgressTaskString = 91;
constexpr int kProgressSteps = 10;

CString MergeText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

// The file name without folder and extension; empty for a project without a file.
CString ProjectTitle(XProject* project) {
  CString path;
  if (XVersion* version = project ? project->GetVersion() : nullptr) version->GetFilePath(path);
  const std::u16string& text = path.str();
  const size_t slash = text.find_last_of(u"/\\");
  std::u16string name = slash == std::u16string::npos ? text : text.substr(slash + 1);
  const size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos && dot > 0) name.erase(dot);
  return name.c_str();
}

XPtr<XChart> ChartById(XProject* project, LONGLONG id) {
  return XPtr<XChart>(dynamic_cast<XChart*>(project->FindObject(static_cast<LONG>(id), static_cast<LONG>(id >> 32))));
}

XPtr<XChScenario> FirstScenario(XProject* project) {
  XPtr<XIterator> scenarios;
  XPtr<vlx::XObj> first;
  project->EnumScenarios(&scenarios);
  if (scenarios) scenarios->GetNext(&first);
  return XPtr<XChScenario>(dynamic_cast<XChScenario*>(first.get()));
}

EFieldType FieldType(XProject* project, LONG id) {
  XPtr<XChFieldDef> definition;
  if (!project->GetFieldDef(id, &definition) || !definition) ThrowMergeError();
  return definition->GetType();
}

// The box of the hierarchy record in the chart; the run's failure when there is none.
XPtr<XChPosition> TopPosition(XChart* chart, LONG recordId) {
  XPtr<XChHierarchy> hierarchy;
  XPtr<XChRecord> record;
  XPtr<XChPosition> box;
  if (chart->GetHierarchy(&hierarchy) < 0 || !hierarchy || !hierarchy->GetRecord(recordId, &record) || !record ||
      !record->GetBox(chart, &box) || !box)
    ThrowMergeError();
  return box;
}

void ReplaceByCopy(XPtr<XProject>& project) {
  XPtr<XProject> copy;
  if (XCopyProject(&copy, project.get()) > 9 || !copy) ThrowMergeError();
  project = copy;
}

CString ChartName(XChart* chart) {
  CString name;
  XObjectGetName(chart, name);
  return name;
}

// The chart walk switch of both charts is off while the merge runs.
class CWalkSwitchOff {
public:
  CWalkSwitchOff(XChart* chart2, XChart* chart1)
      : m_chart2(chart2), m_chart1(chart1), m_was2(chart2->SetMultiSubCharts(false)), m_was1(chart1->SetMultiSubCharts(false)) {}
  ~CWalkSwitchOff() {
    m_chart2->SetMultiSubCharts(m_was2);
    m_chart1->SetMultiSubCharts(m_was1);
  }
  CWalkSwitchOff(const CWalkSwitchOff&) = delete;
  CWalkSwitchOff& operator=(const CWalkSwitchOff&) = delete;

private:
  XChart* m_chart2;
  XChart* m_chart1;
  bool m_was2, m_was1;
};

// The open document that shows the project; null for none.
CZentaraDoc* DocumentOf(XProject* project) {
  CWinApp* app = AfxGetApp();
  if (!app || !app->m_pDocManager) return nullptr;
  for (const auto& docTemplate : app->m_pDocManager->GetTemplates())
    for (CDocument* document : docTemplate->GetDocuments())
      if (auto* chartDocument = dynamic_cast<CZentaraDoc*>(document); chartDocument && chartDocument->GetXProject() == project)
        return chartDocument;
  return nullptr;
}

}  // namespace

CMergeRun::CMergeRun(TMergeSettings& settings) : m_settings(&settings) {}

CMergeRun::~CMergeRun() = default;

void CMergeRun::Checkpoint() {
  if (!g_pMergeProgress) return;
  g_pMergeProgress->StepIt();
  CheckAbort();
}

// The worker changes no project that an open document shows: those are copied first.
void CMergeRun::Prepare() {
  TMergeSettings& settings = *m_settings;
  if (!settings.project1 || !settings.project2) ThrowMergeError();
  const bool sameProject = settings.project1.get() == settings.project2.get();
  if (sameProject || (settings.flags & TMergeSettings::CurrentProject1)) ReplaceByCopy(settings.project1);
  if (settings.flags & TMergeSettings::CurrentProject2) ReplaceByCopy(settings.project2);
  XProject* project1 = settings.project1.get();
  XProject* project2 = settings.project2.get();
  m_uniqueType1 = FieldType(project1, settings.uniqueField1);
  m_uniqueType2 = FieldType(project2, settings.uniqueField2);
  if (m_uniqueType1 != m_uniqueType2) ThrowMergeError();
  m_chart1 = ChartById(project1, settings.chart1Id);
  m_chart2 = ChartById(project2, settings.chart2Id);
  if (!m_chart1 || !m_chart2) ThrowMergeError();
  m_top1 = TopPosition(m_chart1.get(), settings.topPosition1);
  m_top2 = TopPosition(m_chart2.get(), settings.topPosition2);
  m_scenario1 = FirstScenario(project1);
  m_scenario2 = FirstScenario(project2);

  ResetChartGroups();
  CProjectUpdateScope scope(project1, true, 1);
  CreateMergeInfoFields();
  if (settings.flags & TMergeSettings::CreateNew) {
    XPtr<CStdListIterator> others(new CStdListIterator);
    XPtr<XIterator> charts;
    if (m_scenario1) m_scenario1->EnumCharts(&charts);
    for (XPtr<vlx::XObj> item; charts && charts->GetNext(&item);)
      if (item.get() != static_cast<vlx::XObj*>(m_chart1.get())) others->push_back(item);
    if (!others->empty()) Run(XCommand(static_cast<XIterator*>(others.get())));
  }
  m_projectName1 = ProjectTitle(project1);
  m_projectName2 = ProjectTitle(project2);
  if (m_projectName1.IsEmpty()) m_projectName1 = u"Project1";
  if (m_projectName2.IsEmpty()) m_projectName2 = u"Project2";
  if (sameProject && m_projectName1.str() == m_projectName2.str()) {
    m_projectName1 += u"-";
    m_projectName1 += ChartName(m_chart1.get());
    m_projectName2 += u"-";
    m_projectName2 += ChartName(m_chart2.get());
  }
  BuildUniqueIndexes();
}

int CMergeRun::Execute(CMergeChartsException** error) {
  try {
    Prepare();
    CProjectUpdateScope scope(Result(), true, 1);
    CWalkSwitchOff walkSwitch(m_chart2.get(), m_chart1.get());
    const bool orphanDeleted = (m_settings->flags & TMergeSettings::OrphanDeleted) != 0;
    const Pass chart2Pass = orphanDeleted ? &CMergeRun::QueueChart2Position : &CMergeRun::AddChart2Position;
    const Pass counterpart1Pass =
        orphanDeleted ? &CMergeRun::QueueCounterpart1Position : &CMergeRun::AddCounterpart1Position;
    const Pass counterpart2Pass =
        orphanDeleted ? &CMergeRun::QueueCounterpart2Position : &CMergeRun::ReportCounterpart2Position;
    Checkpoint();
    BuildFieldMap();
    Checkpoint();
    ForEachPosition(m_top1.get(), &CMergeRun::CollectPosition, &m_firstTree);
    Checkpoint();
    XChPosition* top2Match = FindMatchInChart1(m_top2.get());
    const bool separate = !top2Match || !m_firstTree.count(top2Match);
    if (separate) ForEachPosition(m_top2.get(), &CMergeRun::CollectPosition, &m_secondTree);
    Checkpoint();
    Walk(WholeChart(m_chart1.get()), &CMergeRun::VisitChart1);
    Checkpoint();
    Walk(WholeChart(m_chart2.get()), chart2Pass);
    Checkpoint();
    Walk(m_top1.get(), &CMergeRun::VisitTree1);
    Checkpoint();
    if (XChPosition* top1Match = FindMatchInChart2(m_top1.get())) Walk(top1Match, counterpart1Pass);
    CreatePendingPersons();
    Checkpoint();
    if (separate) {
      Walk(m_top2.get(), &CMergeRun::VisitTree2);
      if (top2Match) {
        Walk(top2Match, counterpart2Pass);
        OrphanQueuedPositions();
      }
    }
    Checkpoint();
    ReportLeftPersons();
    Checkpoint();
    WriteMergeInfo();
    RestoreChartGroups();
    scope.Flush();
    return 0;
  } catch (const CAbortException&) {
    return 3;
  } catch (CMergeChartsException* failure) {
    if (error) *error = failure;
    else delete failure;
    return 1;
  } catch (...) {
    return 1;
  }
}

// --- Under the progress dialog ---

namespace {

struct CWorkBlock {
  CMergeRun* run;
  CMergeChartsException* error;
  int result;
};

int MergeWorker(DProgress::IProgressDlg* dialog, void* data) {
  auto* block = static_cast<CWorkBlock*>(data);
  g_pMergeProgress = dialog;
  dialog->SetLimit(kProgressSteps);
  dialog->SetCaption(MergeText(kProgressCaptionString));
  dialog->SetTaskName(MergeText(kProgressTaskString));
  dialog->Init();
  block->result = block->run->Execute(&block->error);
  dialog->Finish();
  dialog->Destroy();
  g_pMergeProgress = nullptr;
  CRichHelper::ReleaseRichEdit();
  return 0;
}

}  // namespace

bool CMergeRun::RunWithProgress() {
  CWorkBlock block{this, nullptr, 0};
  const int ended = DProgress::CProgressDLG::DoProgressBar(&MergeWorker, &block, nullptr);
  if (block.result == 1) ThrowMergeError(block.error);
  return ended == DProgress::eFinished && block.result == 0;
}

// --- Hand-over ---

bool HandOverResult(TMergeSettings& settings, CZentaraDoc* document) {
  XPtr<XProject> result = std::move(settings.project1);
  if (!result) return false;
  IZentaraDocHost* host = GetZentaraDocHost();
  if (settings.flags & TMergeSettings::CreateNew) {
    if (!host) return false;
    host->NewDocumentFromProject(result.get());
    if (CZentaraDoc* made = DocumentOf(result.get())) made->SetModifiedFlag(TRUE);
    return true;
  }
  if (document && (settings.flags & TMergeSettings::CurrentProject1) && document->GetXProject()) {
    result->AddRef();
    document->ReplaceProject(result.get());
    return true;
  }
  CString path;
  if (XVersion* version = result->GetVersion()) version->GetFilePath(path);
  if (path.IsEmpty()) return true;
  if (XSaveProjectFile(result.get(), path.GetString(), XGetFileType(result.get(), nullptr), true) > 9) {
    AfxMessageBox(MergeText(kCannotSaveString).GetString(), MB_ICONERROR);
    return false;
  }
  result.Release();
  if (CWinApp* app = AfxGetApp()) app->OpenDocumentFile(path.GetString());
  return true;
}

void RunMergeCharts(CZentaraDoc* document) {
  CMergeChartsDlg dialog(document, AfxGetMainWnd());
  if (dialog.DoModal() != IDOK) return;
  if (CWnd* main = AfxGetMainWnd()) main->UpdateWindow();
  try {
    CMergeRun run(dialog.Settings());
    CWaitCursor wait;
    if (run.RunWithProgress()) HandOverResult(dialog.Settings(), document);
  } catch (CMergeChartsException* failure) {
    CString text;
    failure->GetErrorText(text);
    delete failure;
    AfxMessageBox(text.GetString(), MB_ICONERROR);
  } catch (...) {
    CString text;
    CMergeChartsException().GetErrorText(text);
    AfxMessageBox(text.GetString(), MB_ICONERROR);
  }
}

}  // namespace MergeCharts
