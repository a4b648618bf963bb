#include "publish/settings/CPublishMarginsWA.h"

#include <cmath>
#include <utility>

#include "PubKit/CPubDocStructure.h"
#include "PubKit/ProjectLookup.h"
#include "PubKit/PubParams.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZTChart/elements/chart/CPageSettings.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTChartAttr.h"
#include "publish/settings/PdfPapers.h"
#include "platform/ResModule.h"
#include "platform/ui/WinApp.h"
#include "vlx/XProject.h"

namespace {

constexpr UINT kDefaultPaper = 4393, kPaperRestored = 4394, kMarginsRestored = 4395, kDefaultMargins = 4396;
constexpr int kMarginIds[] = {pubparam::MarginLeft, pubparam::MarginTop, pubparam::MarginRight, pubparam::MarginBottom};
constexpr const WCHAR* kSection = u"PdfMargins";
constexpr const WCHAR* kMarginEntries[] = {u"Pdf_Mrg_Left", u"Pdf_Mrg_Top", u"Pdf_Mrg_Right", u"Pdf_Mrg_Bottom"};
constexpr const WCHAR* kPaperEntry = u"Pdf_PaperId";

CString Text(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

double& Side(CDRect& r, int side) {
  double* sides[] = {&r.left, &r.top, &r.right, &r.bottom};
  return *sides[side];
}

// The page set-up of the chart of the project's default sub-chart; false when it has none.
bool DefaultPageSettings(XProject* project, CPageSettings& settings) {
  XPtr<XChSubChart> subChart;
  if (!project || !project->GetFirstSubChart(&subChart) || !subChart) return false;
  CZTChart chart(subChart.get(), nullptr);
  return chart.GetPageSettings(&settings);
}

}  // namespace

CPublishMarginsWA::CPublishMarginsWA(CPublishManager* manager)
    : CWizardAction(manager), m_publish(manager), m_pids(manager) {
  ReadDefaults();
  if (m_pids.IsPidExists(kPaperCode, -1)) {
    m_paper = m_pids.GetParamLong(kPaperCode, -1);
    manager->PutMessage(kMessageNotice, Text(kPaperRestored), 0);
  } else {
    const PdfPaper* paper = FindPdfPaper(m_paper);
    manager->PutMessage(kMessageNotice, Text(kDefaultPaper) + u" to " + (paper ? paper->name : u""), 0);
  }
  bool stored = true;
  for (int id : kMarginIds) stored = stored && m_pids.IsPidExists(id, -1);
  if (stored) {
    manager->PutMessage(kMessageNotice, Text(kMarginsRestored), 0);
  } else {
    manager->PutMessage(kMessageNotice, Text(kDefaultMargins), 0);
    StoreMargins(IsWall() ? CDRect() : m_margins);
  }
  CPubDocStructure job(manager->GetXProject());
  job.SetPidManager(&m_pids);
  CDSize size;
  if (!job.GetPDFPaperSize(size)) StorePaperSize(PaperSize());
}

// A4 with half-inch margins, unless the default sub-chart's page set-up or the user's own
// defaults say otherwise.
void CPublishMarginsWA::ReadDefaults() {
  CPageSettings settings;
  if (DefaultPageSettings(m_publish->GetXProject(), settings)) {
    if (FindPdfPaper(settings.paperSize)) m_paper = settings.paperSize;
    for (int side = 0; side < 4; ++side) Side(m_margins, side) = std::round(Side(settings.margins, side) * 1000);
  }
  CWinApp* app = AfxGetApp();
  if (!app) return;
  for (int side = 0; side < 4; ++side)
    Side(m_margins, side) = int(app->GetProfileInt(kSection, kMarginEntries[side], int(Side(m_margins, side))));
  m_paper = int(app->GetProfileInt(kSection, kPaperEntry, m_paper));
}

bool CPublishMarginsWA::Load() {
  if (!IsWall()) {
    StorePaperSize(PaperSize());
    return true;
  }
  // One wall chart: the page is the chart itself.
  CPubDocStructure job(m_publish->GetXProject());
  job.SetPidManager(&m_pids);
  job.Load();
  XChSubChart* subChart = nullptr;
  LONGLONG id = 0;
  if (job.GetTemplateSubchartId(id)) subChart = pubkit::FindById<XChSubChart>(m_publish->GetXProject(), id);
  if (!subChart) subChart = job.GetFirstSubchart();
  if (subChart) {
    CZTChartAttr attributes;
    job.GetChartAttr(&attributes);
    CZTChart chart(subChart, &attributes);
    chart.Init(nullptr, nullptr);
    StorePaperSize(chart.GetSizeWithoutViewMargins());
  }
  StoreMargins(CDRect());
  return true;
}

void CPublishMarginsWA::SetAsDefault() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  for (int side = 0; side < 4; ++side)
    app->WriteProfileInt(kSection, kMarginEntries[side], m_pids.GetParamLong(kMarginIds[side], -1));
  app->WriteProfileInt(kSection, kPaperEntry, m_pids.GetParamLong(kPaperCode, -1));
}

bool CPublishMarginsWA::IsWall() { return m_pids.IsPidExists(pubparam::BookOrWall, -1) && m_pids.GetParamLong(pubparam::BookOrWall, -1) == 0; }

void CPublishMarginsWA::StoreMargins(const CDRect& margins) {
  CDRect copy = margins;
  for (int side = 0; side < 4; ++side) m_pids.PutParamLong(kMarginIds[side], LONG(Side(copy, side)), -1);
}

void CPublishMarginsWA::StorePaperSize(CDSize size) {
  CPubDocStructure job(m_publish->GetXProject());
  job.SetPidManager(&m_pids);
  job.SetPDFPaperSize(size);
}

// A custom paper keeps the size the user gave it.
CDSize CPublishMarginsWA::PaperSize() {
  CPubDocStructure job(m_publish->GetXProject());
  job.SetPidManager(&m_pids);
  const int code = m_pids.IsPidExists(kPaperCode, -1) ? m_pids.GetParamLong(kPaperCode, -1) : m_paper;
  CDSize size;
  if (code == kCustomPaper && job.GetPDFPaperSize(size)) return size;
  const PdfPaper* paper = FindPdfPaper(code);
  if (!paper) paper = FindPdfPaper(9);
  size = CDSize(paper->width, paper->height);
  if (job.IsLandscape()) std::swap(size.cx, size.cy);
  return size;
}

void CPublishMarginsWA::SetPaper(int code) {
  m_pids.PutParamLong(kPaperCode, code, -1);
  StorePaperSize(PaperSize());
}
