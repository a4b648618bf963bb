// Master-page objects on printed pages: the uniform scale that keeps their size on paper, and
// their layout relative to a page.
#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CSubChartStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/richtext/RichHelper.h"

namespace {

constexpr double kTolerance = 1e-6;
// Measured rich text gets a little room below its last line.
constexpr double kTextRoom = 1.05;
constexpr LONG kUnboundedHeight = 0x7FFF;

bool IsSide(int position) { return position == 1 || position == 3 || position == 4 || position == 6; }

}  // namespace

void CZTChart::MPOScale() {
  CZTPrintInfo* print = currentPrintInfo();
  if (m_bLayoutMPMode || IsRemoveMPO() || !print) return;
  XPtr<XChart> chart = GetXChart();
  XPtr<XChSubChart> master;
  CSubChartStyle style(CSubChartStyle::M_PAGE_OPTIONS | CSubChartStyle::M_MASTER_SCALE);
  if (!chart || !chart->GetMasterPage(&master) || !master || !master->GetSubChartStyle(style)) return;
  // Uniform master-page objects apply only when pages are fitted.
  m_bUniformMPO = (style.pageFlags & CSubChartStyle::F_UNIFORM_MASTER_SCALING) &&
                  !(style.pageFlags & CSubChartStyle::F_ADJUST_TO_SCALE);
  if (!m_bUniformMPO) return;
  m_dUniformMPOScale = style.masterScale / 100.0;
  const CDSize page = print->GetRealPrintSize();
  const double across = page.cx * print->pagesAcross, down = page.cy * print->pagesDown;
  // A chart laid out on no sheet of its own (its pages fall back to the printer's paper) keeps
  // its master-page objects at their own size, as it is shown.
  const bool laidOnSheet = !m_pageSettings || (m_pageSettings->paperWidth > 0 && m_pageSettings->paperHeight > 0);
  if (laidOnSheet && print->chartWidth > kTolerance && print->chartHeight > kTolerance) {
    const double shrink = std::min(across / print->chartWidth, down / print->chartHeight);
    if (shrink > kTolerance) m_dUniformMPOScale /= shrink;
  }
  if (std::abs(m_dUniformMPOScale - 1.0) > kTolerance) {
    TitlesLayout(false, true);
    SetUniformTitlesRects();
  }
}

void CZTChart::MPOLayout(const CDRect* page) {
  if (!page && !IsBookModeLayout()) return;
  for (CZTFreeObj* object : m_mpFreeObjects) {
    object->DisableOffset();
    object->Layout();
    object->EnableOffset();
  }
}

bool CZTChart::IsBookModeLayout() const {
  IZTPubAdvancedDataInterface* job = GetZTPubAdvancedDataInterface();
  if (!job) return false;
  switch (job->GetPublishTargetType()) {
    case 3:
    case 4: return true;
    case 5:
    case 7: return false;
    default: return !job->IsWallPublishMode();
  }
}

// Each position has the job's text of the document and the sub-chart's own; the taller one
// decides the band.
void CZTChart::HeaderFooterLayout() {
  IZTPubAdvancedDataInterface* job = GetZTPubAdvancedDataInterface();
  if (!job || !IsBookModeLayout() || !m_pSubChart) return;
  CPageBands& bands = pageBands();
  const CDRect publish = GetPublishRect();
  bands.leftHFMargin = m_geometry.pageMargins.left - m_geometry.viewMargin.cx;
  bands.rightHFMargin = m_geometry.pageMargins.right - m_geometry.viewMargin.cx;
  const double width = publish.Width() - bands.leftHFMargin - bands.rightHFMargin;
  LONGLONG id = 0;
  GetSubchartId(&id);
  CString texts[kHFPositions][2];
  for (int position = 0; position < kHFPositions; ++position) {
    job->GetHeaderFooterTextFor(id, position, texts[position][0], 1, 1);
    job->GetHeaderFooterText(id, position, texts[position][1], 1, 1);
  }
  auto present = [&](int position) { return !texts[position][0].IsEmpty() || !texts[position][1].IsEmpty(); };
  CTextStyle style;
  job->GetTitleFont(style);
  const CSize dpi = GetDCResolution();
  bands.titleHeight = bands.headerHeight = bands.footerHeight = 0.0;
  bands.titleGap = bands.headerAbove = bands.footerBelow = 0.0;
  bands.fullCenterHeader = bands.fullCenterFooter = false;
  for (int position = 0; position < kHFPositions; ++position) {
    bands.texts[position] = !texts[position][1].IsEmpty() ? texts[position][1] : texts[position][0];
    if (!present(position)) continue;
    const bool header = position <= 3, centre = position == 2 || position == 5;
    double share = position == 0 ? 1.0 : IsSide(position) ? 0.25 : 1.0;
    if (centre) {
      if (present(position - 1) || present(position + 1))
        share = 0.5;
      else
        (header ? bands.fullCenterHeader : bands.fullCenterFooter) = true;
    }
    const CSize maximum(LONG(width * dpi.cx * share), kUnboundedHeight);
    double height = 0.0;
    for (const CString& text : texts[position]) {
      CSize size;
      if (!text.IsEmpty() && CRichHelper::GetRTFSize(style, text, maximum, size, nullptr))
        height = std::max(height, double(size.cy) / dpi.cy * kTextRoom);
    }
    if (position == 0) {
      bands.titleHeight = height;
    } else if (header) {
      bands.headerHeight = std::max(bands.headerHeight, height);
      bands.headerAbove = bands.headerHeight;
    } else {
      bands.footerHeight = std::max(bands.footerHeight, height);
      bands.footerBelow = bands.footerHeight;
    }
  }
}
