// The chart's page settings and the print information its pages are laid out by.
#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/chart/CPrintHelper.h"
#include "ZTChart/elements/chart/CZTChart.h"

namespace {

// How many pages of `page` inches, overlapping by `gap`, a length takes; an empty chart still
// takes one.
int PagesFor(double length, double page, double gap) {
  // A sheet its margins leave nothing of takes everything on one page.
  if (page - gap <= 1e-6) return 1;
  return std::max(1, int(std::ceil((length - gap) / (page - gap) - 1e-6)));
}

// The page settings in the style of the chart's main sub-chart; false when they could not be read.
bool ReadPageSettings(const CZTChart& owner, CPageSettings& settings) {
  XPtr<XChart> chart = owner.GetXChart();
  XPtr<XChSubChart> master;
  if (!chart || !chart->GetMasterPage(&master) || !master) return false;
  CSubChartStyle style(CPageSettings::kStyleMask);
  if (!master->GetSubChartStyle(style)) return false;
  settings.ReadFromSubChartStyle(style, true);
  return true;
}

}  // namespace

bool CZTChart::GetPageSettings(CPageSettings* settings) { return ReadPageSettings(*this, *settings); }

CDSize CZTChart::GetSizeWithoutPrintMargins() const {
  CDSize size = GetSizeWithoutViewMargins();
  const CZTPrintInfo* info = currentPrintInfo();
  if (!IsRemoveSpaces() && info) {
    size.cx -= info->margins.left + info->margins.right;
    size.cy -= info->margins.top + info->margins.bottom;
  }
  return size;
}

void CZTChart::InitZTPrintInfo(CZTPrintInfo* info, const CPageSettings* settings,
                               const CDataInterfaceHolder& holder) const {
  if (holder && holder->GetPublishTargetType() != 2) {
    info->InitFromWizard(holder);
    return;
  }
  settings->FillZTPrintInfo(*info);
  const CDSize chart = GetSizeWithoutPrintMargins();
  info->chartWidth = chart.cx;
  info->chartHeight = chart.cy;
  // A printed book has one published page per sub-chart.
  if (holder && !holder->IsWallPublishMode()) {
    info->printMode = CZTPrintInfo::kPublishedPage;
    info->pagesAcross = info->pagesDown = 1;
    return;
  }
  const CDSize page = info->GetRealPrintSize();
  const double gap = info->pageGap, W = chart.cx, H = chart.cy;
  if (!settings->fitToPage) {
    info->printMode = CZTPrintInfo::kScaled;
    info->pagesAcross = PagesFor(W * info->scale, page.cx, gap);
    info->pagesDown = PagesFor(H * info->scale, page.cy, gap);
    return;
  }
  info->printMode = CZTPrintInfo::kFitToPages;
  const int across = info->pagesAcross, down = info->pagesDown;
  const double sx = (across * page.cx - (across - 1) * gap) / W;
  const double sy = (down * page.cy - (down - 1) * gap) / H;
  if (sy < sx) info->pagesAcross = PagesFor(sy * W, page.cx, gap);
  else if (sx < sy) info->pagesDown = PagesFor(sx * H, page.cy, gap);
}

void CZTChart::buildPrintInfo() const {
  IZTPubAdvancedDataInterface* job = GetZTPubAdvancedDataInterface();
  if (job && !(job->GetPublishTargetType() != 0 && job->IsWallPublishMode())) {
    setPrintInfo(std::make_unique<CZTPrintInfo>(GetDataInterfaceHolder()));
    return;
  }
  // Without publishing data, or for one wall chart, the chart is printed as its page settings say.
  CPageSettings settings;
  // Without a sub-chart style the default page is printed on the printer the helper answers.
  if (!ReadPageSettings(*this, settings)) CPrintHelper().UpdatePageSettings(settings);
  // Set before it is filled: the chart's size without print margins reads it.
  setPrintInfo(std::make_unique<CZTPrintInfo>());
  InitZTPrintInfo(currentPrintInfo(), &settings);
}

void CZTChart::tellHeaderBands(const CDataInterfaceHolder& holder) {
  SetPubAdvancedDataInterface(holder);
  HeaderFooterLayout();
  holder->AddHeightInfo(GetPbTitleHeight(), GetPbHeaderHeight(), GetPbFooterHeight());
  holder->StoreRect(m_pSubChart ? m_pSubChart->GetKey64() : 0, GetHeaderHeightAbove(), GetFooterHeightBelow(),
                    GetLeftHFMargin(), GetRightHFMargin());
}
