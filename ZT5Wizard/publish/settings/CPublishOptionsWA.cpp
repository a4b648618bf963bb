#include "publish/settings/CPublishOptionsWA.h"

#include "PubKit/CPubDocStructure.h"
#include "PubKit/ProjectLookup.h"
#include "PubKit/PubParams.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZTChart/elements/chart/CPageSettings.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTPrintInfo.h"
#include "platform/ResModule.h"
#include "platform/ui/MessageBox.h"
#include "publish/settings/PublishSelection.h"
#include "publish/settings/CPublishMarginsWA.h"

namespace {

constexpr UINT kPublishingDocument = 4602, kWallSubchartGone = 4603, kShortcutInfo = 4604;
constexpr int kInputSource = 1181, kViewerInstaller = 1203, kOrderDownOver = 1243, kLinkToIndex = 1244,
              kLinkToContents = 1245;
constexpr int32_t kFirstChoiceId = 10000;

// The page set-up of the sub-chart's chart; false without one.
bool ChartPageSettings(XChSubChart* subChart, CPageSettings& settings) {
  if (!subChart) return false;
  CZTChart chart(subChart, nullptr);
  return chart.GetPageSettings(&settings);
}

XChSubChart* TemplateSubchart(CPubDocStructure& job) {
  LONGLONG id = 0;
  XChSubChart* subChart = job.GetTemplateSubchartId(id) ? pubkit::FindById<XChSubChart>(job.GetProject(), id) : nullptr;
  return subChart ? subChart : job.GetFirstSubchart();
}

}  // namespace

CPublishOptionsWA::CPublishOptionsWA(CPublishManager* manager) : CWizardAction(manager), m_publish(manager), m_pids(manager) {
  const bool stored = manager->IsSavedDataAvailable();
  if (stored) m_pids.CopyData();
  SeedOptions();
  if (m_pids.GetParamStringW(kInputSource, -1).IsEmpty()) m_pids.PutParamStringW(kInputSource, manager->GetInputSource(), -1);
  CString text;
  AfxLoadString(kPublishingDocument, text);
  const int first = text.Find(u"%s");
  if (first >= 0) text = text.Left(first) + manager->GetInputSource() + text.Mid(first + 2);
  text.Replace(u"%s", manager->GetTargetName().GetString());
  manager->PutMessage(kMessageNotice, text, 0);
  if (!m_pids.IsPidExists(pubparam::BookOrWall, -1)) m_pids.PutParamLong(pubparam::BookOrWall, 1, -1);
  m_lastLayout = m_pids.GetParamLong(pubparam::BookOrWall, -1);
  m_pids.PutParamBool(pubparam::LaunchAfterPublish,
                      !m_pids.IsPidExists(pubparam::LaunchAfterPublish, -1) || m_pids.GetParamBool(pubparam::LaunchAfterPublish, -1), -1);
  m_pids.PutParamLong(pubparam::PublishTarget, manager->GetTarget(), -1);
  PrepareDescription(stored);
}

// Every stored option of the target's table that the job lacks takes its default; the
// orientation stays open, so that the chart's own page settings can decide it.
void CPublishOptionsWA::SeedOptions() {
  IPbTarget* target = m_publish->GetPbTarget();
  if (!target) return;
  for (const PublishOption* option = target->GetOptions(); option->id != -1; ++option) {
    if (option->id >= kFirstChoiceId || option->id == pubparam::Orientation || m_pids.IsPidExists(option->id, -1)) continue;
    m_pids.PutParamLong(option->id, target->GetOptionDefault(option->id), -1);
  }
}

void CPublishOptionsWA::PrepareDescription(bool stored) {
  CPubDocStructure job(m_publish->GetXProject());
  job.SetPidManager(&m_pids);
  job.Load();
  const int32_t kind = m_publish->GetTarget();
  if (!stored) {
    m_pids.PutParamStringW(kViewerInstaller, u"", -1);
    const bool web = kind == kTargetViewer || kind == kTargetHtml;
    job.ExcludeItem(kItemContents, web);
    job.ExcludeItem(kItemCover, web);
    job.ExcludeItem(kItemIndex, kind == kTargetViewer);
  }
  const XPtr<XChSubChart> chosen = ChosenSubchart(*m_publish);
  if (stored && m_lastLayout == 0 && !IsAnySubchartIncluded(job)) {
    SelectWall(job, chosen.get());
    CString question;
    AfxLoadString(kWallSubchartGone, question);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDNO) m_publish->SetCanceled(true);
  }
  LONG field = 0;
  if (!job.GetContentField(field)) {
    CString text;
    if (stored && AfxLoadString(kShortcutInfo, text)) m_publish->PutMessage(kMessageNotice, text, 0);
    if (!stored && kind == kTargetHtml) SelectBook(job, chosen.get());
    job.SetContentField(-1);
  }
  LONG columns = 0;
  if (!job.GetIndexColumnsCount(columns)) job.SetIndexColumnsCount(2);
  CPageSettings page;
  if (kind == kTargetPrint && ChartPageSettings(chosen.get(), page)) {
    job.SetLandscape(page.landscape);
    job.SetActualSize(!page.fitToPage);
  }
  if (m_pids.IsPidExists(pubparam::Orientation, -1)) {
    job.SetLandscape(m_pids.GetParamLong(pubparam::Orientation, -1) == 1);
  } else if (ChartPageSettings(TemplateSubchart(job), page)) {
    job.SetLandscape(page.landscape);
  }
  if (!m_pids.IsPidExists(kOrderDownOver, -1)) job.SetOrderDownOver(true);
  if (!m_pids.IsPidExists(kLinkToContents, -1)) job.SetLinkToContent(true);
  if (!m_pids.IsPidExists(kLinkToIndex, -1)) job.SetLinkToIndex(true);
  job.Save();
}

bool CPublishOptionsWA::Execute() {
  m_pids.PutParamLong(pubparam::PublishTarget, m_publish->GetTarget(), -1);
  // A kind no target serves has nothing to publish: the job does not finish.
  IPbTarget* target = m_publish->GetPbTarget();
  if (target) {
    target->AddActions(m_publish);
    m_publish->RebuildWizardPages();
  }
  const LONG layout = m_pids.GetParamLong(pubparam::BookOrWall, -1);
  CPubDocStructure job(m_publish->GetXProject());
  job.SetPidManager(&m_pids);
  job.Load();
  const XPtr<XChSubChart> chosen = ChosenSubchart(*m_publish);
  const bool relaid = layout != m_lastLayout;
  if (relaid) {
    if (layout == 0) SelectWall(job, chosen.get());
    else SelectBook(job, chosen.get());
    m_lastLayout = layout;
    job.Save();
  }
  // A printed job prints on the chart's own page set-up.
  CPageSettings page;
  if (m_publish->GetTarget() == kTargetPrint && ChartPageSettings(chosen.get(), page)) {
    CZTPrintInfo info;
    page.FillZTPrintInfo(info);
    if (layout != 0) info.printMode = 0;
    job.SavePrintInfo(info);
  }
  // The PDF pages are laid out on the job's paper, which the margins step stores; a wall chart
  // made a book again starts from the default margins.
  if (m_publish->GetTarget() == kTargetPdf) {
    CPublishMarginsWA margins(m_publish);
    if (relaid && layout != 0) margins.UseDefaultMargins();
    margins.Load();
  }
  return target != nullptr;
}
