#include "ZTChart/elements/chart/CZTPrintElem.h"

#include <algorithm>
#include <cmath>

#include "ZTChart/elements/chart/CViewInfo.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "ZTChart/elements/chart/PrintElements.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Matrix.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/SolidBrush.h"

namespace {

// A name never grows past this many dots, however wide the space.
constexpr int kMostDots = 4096;

bool IsHeaderPart(int part) { return part >= 1 && part <= 3; }
bool IsCentrePart(int part) { return part == 2 || part == 5; }

CTextStyle TitleStyle(IZTPubAdvancedDataInterface* data) {
  CTextStyle style;
  if (data) data->GetTitleFont(style);
  return style;
}

}  // namespace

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

CDRect CZTPrintElem::GetPublishRect() const {
  if (m_publishRect) return *m_publishRect;
  const CZTPrintInfo* info = GetZTPrintInfo();
  if (!info) return {};
  const CDRect& m = info->margins;
  const CDPoint at(std::max(0.0, m.left - info->printerMargins.left), std::max(0.0, m.top - info->printerMargins.top));
  return CDRect(at, CDSize(info->paperWidth - m.left - m.right, info->paperHeight - m.top - m.bottom));
}

void CZTPrintElem::InitGraphics(Gdiplus::Graphics& g, CDC*, CViewInfo* vi) const {
  g.SetPageUnit(Gdiplus::UnitInch);
  g.SetSmoothingMode(CZTChart::m_defaultSmoothingMode);
  if (!(vi && vi->GetPrintInfo())) GetZTPrintInfo();
}

CZTPrintInfo* CZTPrintElem::GetZTPrintInfo(bool reload) {
  if (reload) FreeZTPrintInfo();
  if (!m_pPrintInfo) buildPrintInfo();
  return m_pPrintInfo.get();
}

const CZTPrintInfo* CZTPrintElem::GetZTPrintInfo() const {
  if (!m_pPrintInfo) buildPrintInfo();
  return m_pPrintInfo.get();
}

void CZTPrintElem::buildPrintInfo() const {
  m_pPrintInfo = std::make_unique<CZTPrintInfo>(m_holder);
  m_pPrintInfo->printMode = CZTPrintInfo::kPublishedPage;
}

void CZTPrintElem::HeaderFooterLayout() {
  IZTPubAdvancedDataInterface* data = GetZTPubAdvancedDataInterface();
  m_bands.headerHeight = m_bands.footerHeight = m_bands.headerAbove = m_bands.footerBelow = 0.0;
  m_bands.fullCenterHeader = m_bands.fullCenterFooter = false;
  if (!data) return;
  const double width = GetPublishRect().Width();
  const CSize dpi = CZTChart::GetDCResolution();
  const CTextStyle style = TitleStyle(data);
  CString texts[kHFPositions];
  for (int part = 1; part < kHFPositions; ++part) data->GetHeaderFooterText(-1, part, texts[part], 100, 100);
  for (int part = 1; part < kHFPositions; ++part) {
    if (texts[part].IsEmpty()) continue;
    const bool header = IsHeaderPart(part);
    const int left = header ? 1 : 4;
    const bool sidesEmpty = IsCentrePart(part) && texts[left].IsEmpty() && texts[left + 2].IsEmpty();
    if (sidesEmpty) (header ? m_bands.fullCenterHeader : m_bands.fullCenterFooter) = true;
    const LONG pixels = LONG(HeaderFooterPartWidth(part, width, sidesEmpty) * dpi.cx);
    CSize size;
    int lines = 1;
    if (!CRichHelper::GetRTFSize(style, texts[part], CSize(pixels, 0), size, &lines)) continue;
    const double height = double(size.cy) / dpi.cy;
    const double half = 0.5 * height / std::max(1, lines);
    double& band = header ? m_bands.headerHeight : m_bands.footerHeight;
    double& space = header ? m_bands.headerAbove : m_bands.footerBelow;
    band = std::max(band, height);
    space = std::max(space, half);
  }
}

CDRect CZTPrintElem::GetHeaderFooterRect(int part, const CDRect& page) const {
  const double width = GetPublishRect().Width();
  const double left = page.left + m_bands.leftHFMargin, right = page.right - m_bands.rightHFMargin;
  CDRect rect(left, 0, right, 0);
  if (part == 0) {
    rect.top = page.top + m_bands.headerAbove + m_bands.headerHeight + m_bands.titleGap;
    rect.bottom = rect.top + m_bands.titleHeight;
    return rect;
  }
  if (IsHeaderPart(part)) {
    rect.top = page.top + m_bands.headerAbove;
    rect.bottom = rect.top + m_bands.headerHeight;
  } else {
    rect.bottom = page.bottom - m_bands.footerBelow;
    rect.top = rect.bottom - m_bands.footerHeight;
  }
  const int column = (part - 1) % 3;
  if (column == 0) rect.right = left + 0.25 * width;
  if (column == 2) rect.left = right - 0.25 * width;
  const bool fullCentre = IsHeaderPart(part) ? m_bands.fullCenterHeader : m_bands.fullCenterFooter;
  if (column == 1 && !fullCentre) {
    rect.left = page.left + 0.25 * width;
    rect.right = page.right - 0.25 * width;
  }
  return rect;
}

void CZTPrintElem::DrawHeaderFooter(Gdiplus::Graphics* g, CViewInfo* vi, const CDRect& page,
                                    const LONGLONG* subChartId) const {
  IZTPubAdvancedDataInterface* data = GetZTPubAdvancedDataInterface();
  if (!g || !data) return;
  IElementView* view = vi ? vi->GetView() : nullptr;
  const int number = view ? view->GetPageNumber() + 1 : 1, count = view ? view->GetPageCount() : 1;
  const LONGLONG id = subChartId ? *subChartId : -1;
  // The title style is the texts' default: a text that brings its own paragraph alignment, as a
  // sub-chart's centred title does, keeps it.
  CTextStyle style = TitleStyle(data);
  style.members &= ~CTextStyle::M_ALIGN;
  const double zoom = vi ? vi->GetViewZoom() : 1.0;
  const bool viaMetafile = vi && (vi->IsPrinting() || vi->IsPreviewMode() || vi->IsDCMetafile());
  for (int part = subChartId ? 0 : 1; part < kHFPositions; ++part) {
    CString published, own;
    data->GetHeaderFooterText(id, part, published, number, count);
    if (subChartId) data->GetHeaderFooterTextFor(id, part, own, number, count);
    if (published.IsEmpty() && own.IsEmpty()) continue;
    const CDRect rect = GetHeaderFooterRect(part, page);
    for (const CString* text : {&published, &own})
      if (!text->IsEmpty()) CRichHelper::DrawRTFText(g, style, *text, rect, zoom, viaMetafile, nullptr);
  }
}

void CZTPrintElem::ExtentName(CString& name, double width, const CTextStyle& style) {
  const auto widthWith = [&](int dots) {
    CString longer = name;
    for (int i = 0; i < dots; ++i) longer += u".";
    return CZTChart::GetTextSize(longer, style, -1.0).cx;
  };
  const double measured = widthWith(0), oneDot = widthWith(1);
  // A font too small to show a dot would never fill the width.
  if (oneDot >= width || oneDot <= measured) return;
  // Each dot widens the text by about the same advance, so the count is estimated from one dot and
  // the edge searched outward from there, by steps that double, then bisected: a close estimate
  // costs two measurements rather than one per halving of the whole range.
  const double estimate = std::floor((width - measured) / (oneDot - measured));
  int inside = 1, outside = kMostDots + 1;
  const int start = int(std::clamp(estimate, 1.0, double(kMostDots)));
  if (widthWith(start) < width) {
    inside = start;
    for (int step = 1; inside + step <= kMostDots; step *= 2) {
      if (widthWith(inside + step) >= width) {
        outside = inside + step;
        break;
      }
      inside += step;
    }
  } else {
    outside = start;
    for (int step = 1; outside - step > 1; step *= 2) {
      if (widthWith(outside - step) < width) {
        inside = outside - step;
        break;
      }
      outside -= step;
    }
  }
  while (outside - inside > 1) {
    const int middle = inside + (outside - inside) / 2;
    (widthWith(middle) < width ? inside : outside) = middle;
  }
  for (int i = 0; i < inside; ++i) name += u".";
}

bool CZTPrintElem::IsEnableGDIComment(const CViewInfo* vi) { return vi && vi->IsDCMetafile(); }

void CZTPrintElem::DrawPage(Gdiplus::Graphics* g, CViewInfo* vi) const {
  IZTPubAdvancedDataInterface* data = GetZTPubAdvancedDataInterface();
  const CZTPrintInfo* info = GetZTPrintInfo();
  if (!g || !info || !data) return;
  g->SetPageUnit(Gdiplus::UnitInch);
  CBackground background;
  CString picturePath;
  if (!data->GetTemplateBackground(background, picturePath)) return;
  const CDRect area = data->GetPublishTargetType() == kPublishPdf ? CDRect(0, 0, info->paperWidth, info->paperHeight)
                                                                  : GetPublishRect();
  CZTBoxStyle::DrawBackground(g, background, area, area, vi);
}

void CZTPrintElem::GetPFDRect(Gdiplus::Graphics* g, CDRect& rect) const {
  if (!g) return;
  Gdiplus::Matrix transform;
  g->GetTransform(&transform);
  Gdiplus::PointF corners[2] = {{Gdiplus::REAL(rect.left), Gdiplus::REAL(rect.top)},
                                {Gdiplus::REAL(rect.right), Gdiplus::REAL(rect.bottom)}};
  transform.TransformPoints(corners, 2);
  const double factor = g->GetPageScale();
  rect = CDRect(corners[0].X * factor, corners[0].Y * factor, corners[1].X * factor, corners[1].Y * factor);
  IZTPubAdvancedDataInterface* data = GetZTPubAdvancedDataInterface();
  const CZTPrintInfo* info = currentPrintInfo();
  if (data && info && data->GetPublishTargetType() == kPublishPdf) {
    rect.top = info->paperHeight - rect.top;
    rect.bottom = info->paperHeight - rect.bottom;
  }
}

void CZTPrintElem::DrawCornerMarks(Gdiplus::Graphics& g, const CDRect& frame, double side) {
  Gdiplus::SolidBrush white(Gdiplus::Color(0xFF, 0xFF, 0xFF, 0xFF));
  const auto s = Gdiplus::REAL(side);
  g.FillRectangle(&white, Gdiplus::REAL(frame.left), Gdiplus::REAL(frame.top), s, s);
  g.FillRectangle(&white, Gdiplus::REAL(frame.right - side), Gdiplus::REAL(frame.bottom - side), s, s);
}

bool CZTPrintElem::SaveAsMetafile(const WCHAR* path, bool background, IElementView* view, CDSize*, EPageFile file) {
  if (!path || !*path) return false;
  Gdiplus::Metafile metafile(Gdiplus::Metafile::FileTarget{path, file == EPageFile::kScratch}, nullptr,
                             Gdiplus::EmfTypeEmfOnly);
  {
    Gdiplus::Graphics g(&metafile);
    InitGraphics(g, nullptr, nullptr);
    // The view tells the page which of its pages is current.
    CViewInfo vi;
    vi.SetView(view);
    vi.SetDCMetafile(true, false);
    vi.EnableBkGrd(background);
    IZTPubAdvancedDataInterface* data = GetZTPubAdvancedDataInterface();
    if (!(data && data->IsWallPublishMode())) DrawPage(&g, &vi);
    Render(&g, &vi);
    const CDRect page = GetPublishRect();
    constexpr double kMark = 0.001;
    DrawCornerMarks(g, CDRect(page.left, page.top, page.right + kMark, page.bottom + kMark), kMark);
  }
  metafile.EndRecording();
  return metafile.GetLastStatus() == Gdiplus::Ok;
}
