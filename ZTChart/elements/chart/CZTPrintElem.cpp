#include "ZTChart/elements/chart/CZTPrintElem.h"

#include <algorithm>

#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/richtext/RichHelper.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Metafile.h"

CZTPrintElem::CZTPrintElem(const CDRect* publishRect) {
  if (publishRect) m_publishRect = *publishRect;
}

CZTPrintElem::CZTPrintElem(const CZTPrintElem& other)
    : CZTElement(other),
      m_iPageCount(other.m_iPageCount),
      m_holder(other.m_holder),
      m_pPrintInfo(other.m_pPrintInfo ? std::make_unique<CZTPrintInfo>(*other.m_pPrintInfo) : nullptr),
      m_publishRect(other.m_publishRect),
      m_bands(other.m_bands) {}

CZTPrintElem& CZTPrintElem::operator=(const CZTPrintElem& other) {
  if (this == &other) return *this;
  CZTElement::operator=(other);
  m_iPageCount = other.m_iPageCount;
  m_holder = other.m_holder;
  m_pPrintInfo = other.m_pPrintInfo ? std::make_unique<CZTPrintInfo>(*other.m_pPrintInfo) : nullptr;
  m_publishRect = other.m_publishRect;
  m_bands = other.m_bands;
  return *this;
}

CZTPrintElem::~CZTPrintElem() = default;

CDRect CZTPrintElem::GetPublishRect() {
  if (m_publishRect) return *m_publishRect;
  const CZTPrintInfo* info = GetZTPrintInfo(false);
  if (!info) return {};
  const CDRect& m = info->margins;
  const CDPoint at(std::max(0.0, m.left - info->printerMargins.left), std::max(0.0, m.top - info->printerMargins.top));
  return CDRect(at, CDSize(info->paperWidth - m.left - m.right, info->paperHeight - m.top - m.bottom));
}

void CZTPrintElem::InitGraphics(Gdiplus::Graphics& g, CDC*, CViewInfo* vi) {
  g.SetPageUnit(Gdiplus::UnitInch);
  g.SetSmoothingMode(CZTChart::m_defaultSmoothingMode);
  if (!(vi && vi->GetPrintInfo())) GetZTPrintInfo(false);
}

CZTPrintInfo* CZTPrintElem::GetZTPrintInfo(bool reload) {
  if (reload) FreeZTPrintInfo();
  if (!m_pPrintInfo) {
    // What a job without publishing data gives: one published page on no paper.
    m_pPrintInfo = std::make_unique<CZTPrintInfo>();
    m_pPrintInfo->printMode = CZTPrintInfo::kPublishedPage;
  }
  return m_pPrintInfo.get();
}

bool CZTPrintElem::SavePageMetafile(const WCHAR* path, bool background, CZTView* view) {
  if (!path || !*path) return false;
  Gdiplus::Metafile metafile(path, nullptr, Gdiplus::EmfTypeEmfOnly);
  {
    Gdiplus::Graphics g(&metafile);
    // The view tells the element which of its pages is current.
    CViewInfo vi = view ? CViewInfo(view) : CViewInfo();
    vi.SetDCMetafile(true, false);
    vi.EnableBkGrd(background);
    drawPage(g, vi);
  }
  metafile.EndRecording();
  return metafile.GetLastStatus() == Gdiplus::Ok;
}

void CZTPrintElem::drawPage(Gdiplus::Graphics& g, CViewInfo& vi) {
  InitGraphics(g, nullptr, &vi);
  Render(&g, &vi);
}

void CZTPrintElem::DrawHeaderFooter(Gdiplus::Graphics* g, const CDRect& page, LONGLONG) {
  IZTPubAdvancedDataInterface* job = GetZTPubAdvancedDataInterface();
  if (!g || !job) return;
  CTextStyle style;
  job->GetTitleFont(style);
  const CPageBands& b = m_bands;
  const double left = page.left + b.leftHFMargin, right = page.right - b.rightHFMargin, width = right - left;
  const double headerTop = page.top + b.titleHeight, footerTop = page.bottom - b.footerHeight;
  auto draw = [&](int position, double x, double w, double top, double height) {
    if (!b.texts[position].IsEmpty() && w > 0 && height > 0)
      CRichHelper::DrawRTFText(g, style, b.texts[position], CDRect(x, top, x + w, top + height), 1.0, false, nullptr);
  };
  draw(0, left, width, page.top, b.titleHeight);
  // A row's centre part takes the whole width when its sides are empty, else the middle half.
  auto row = [&](int first, bool fullCentre, double top, double height) {
    draw(first, left, width / 4, top, height);
    if (fullCentre)
      draw(first + 1, left, width, top, height);
    else
      draw(first + 1, left + width / 4, width / 2, top, height);
    draw(first + 2, right - width / 4, width / 4, top, height);
  };
  row(1, b.fullCenterHeader, headerTop, b.headerHeight);
  row(4, b.fullCenterFooter, footerTop, b.footerHeight);
}
