#include "panels/tooltips/ProfileTooltip.h"

#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/TooltipManager.h"
#include "ZTViewCtrl/XChartApp.h"
#include "panels/profile/CellFrame.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/GraphicsPath.h"
#include "platform/gdi/SolidBrush.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XUpdator.h"

namespace {

constexpr LONG kProfilesCategory = -12;
constexpr DWORD kDeletedFlag = 2;
constexpr int kShadowBlur = 4, kShadowShrink = 3;

// The bubble: the rectangle's corners, then the pointer on the left edge around its middle.
void BubblePoints(const CRect& r, int arrow, Gdiplus::PointF points[7]) {
  const int mid = (r.top + r.bottom) / 2;
  const auto at = [](int x, int y) { return Gdiplus::PointF(Gdiplus::REAL(x), Gdiplus::REAL(y)); };
  points[0] = at(r.left, r.top);
  points[1] = at(r.right, r.top);
  points[2] = at(r.right, r.bottom);
  points[3] = at(r.left, r.bottom);
  points[4] = at(r.left, std::min(mid + arrow, int(r.bottom)));
  points[5] = at(r.left - arrow, mid);
  points[6] = at(r.left, std::max(mid - arrow, int(r.top)));
}

}  // namespace

CProfileTooltip::CProfileTooltip() : CZTBaseTooltip(ettProfileTooltip) {}

int CProfileTooltip::BorderInset(int borderStyle) { return CCellFrame::Width(borderStyle); }

CRect CProfileTooltip::ShadowMargin(const CShadowStyle& shadow, double dpiX, double dpiY) {
  int dx = int(std::lround(shadow.offsetHorizontal * dpiX)), dy = int(std::lround(shadow.offsetVertical * dpiY));
  CRect m(0, 0, 0, 0);
  switch (shadow.style) {
    case SHADOW_POINT_LIGHT_DROP:
      m.left += dx;
      m.right -= dx;
      if (shadow.direction == SHADOW_RIGHT_DOWN || shadow.direction == SHADOW_LEFT_DOWN)
        m.bottom -= dy;
      else
        m.top = dy;
      return m;
    case SHADOW_RAISED_LINE:
    case SHADOW_SUNKEN_LINE:
      dx *= 2;
      dy *= 2;
      [[fallthrough]];
    case SHADOW_RAISED:
    case SHADOW_SUNKEN: return CRect(dx, dy, -dx, -dy);
    default: break;
  }
  switch (shadow.direction) {
    case SHADOW_RIGHT_DOWN:
      m.bottom = 1 - dy;
      m.right += 1 - dx;
      break;
    case SHADOW_LEFT_DOWN:
      m.bottom = 1 - dy;
      m.left += dx - 1;
      break;
    case SHADOW_LEFT_UP:
      m.top = dy - 1;
      m.left += dx - 1;
      break;
    case SHADOW_RIGHT_UP:
      m.top = dy - 1;
      m.right += 1 - dx;
      break;
  }
  return m;
}

bool CProfileTooltip::Blur(QImage& image, int radius) {
  if (image.isNull() || image.depth() != 32 || radius < 1) return false;
  const QImage source = image.copy();
  const int w = image.width(), h = image.height(), reach = radius - 1;
  for (int y = 0; y < h; ++y) {
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      int r = 0, g = 0, b = 0, count = 0;
      for (int sy = std::max(0, y - reach); sy <= std::min(h - 1, y + reach); ++sy) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        for (int sx = std::max(0, x - reach); sx <= std::min(w - 1, x + reach); ++sx, ++count) {
          r += qRed(in[sx]);
          g += qGreen(in[sx]);
          b += qBlue(in[sx]);
        }
      }
      out[x] = qRgba(r / count, g / count, b / count, 0);
    }
  }
  return true;
}

void CProfileTooltip::ReadStyles(CBoxStyle& box, CShadowStyle& shadow) const {
  if (!m_profile) return;
  m_profile->GetBoxStyleFor(box, m_position.get());
  m_profile->GetShadowStyleFor(shadow, m_position.get());
}

CSize CProfileTooltip::CenteredOffset(int contentHeight) const {
  CBoxStyle box;
  CShadowStyle shadow;
  ReadStyles(box, shadow);
  const int h = contentHeight + 2 * m_verticalMargin;
  const int top = ShadowMargin(shadow, kScreenDpi, kScreenDpi).top;
  return CSize(0, -(h + BorderInset(box.style) + top - 16) / 2);
}

COLORREF CProfileTooltip::FillColor() const {
  XPtr<XIterator> items;
  if (m_profile) m_profile->EnumProfileItems(&items);
  XPtr<vlx::XObj> first;
  auto* item = items && items->GetNext(&first) ? dynamic_cast<XChProfileItem*>(first.get()) : nullptr;
  if (!item) return CBackground::kWhite;
  CProfileItemStyle style;
  item->GetItemStyle(style, m_position.get());
  // An item without a fill colour of its own shows the white of the grid.
  return style.labelFill.color == CBackground::kNoColor ? CBackground::kWhite : style.labelFill.color & 0x00FFFFFF;
}

void CProfileTooltip::getSizeForRendering(CSize& size) {
  const int arrow = GetArrowSize();
  getContentSize(size);
  m_verticalMargin = 0;
  if (size.cy < 2 * arrow) {
    m_verticalMargin = (2 * arrow - size.cy) / 2;
    size.cy += 2 * m_verticalMargin;
  }
  CBoxStyle box;
  CShadowStyle shadow;
  ReadStyles(box, shadow);
  const CRect margin = ShadowMargin(shadow, kScreenDpi, kScreenDpi);
  const int inset = BorderInset(box.style);
  size.cx += std::abs(margin.left) + std::abs(margin.right) + 2 * inset + arrow;
  size.cy += std::abs(margin.top) + std::abs(margin.bottom) + 2 * inset;
}

void CProfileTooltip::Highlight(bool on) {
  CZTBoxElement* element = GetElement();
  auto* view = dynamic_cast<CZTView*>(m_pView);
  if (!element) return;
  // Labels and fields carry the highlight; other elements are only repainted.
  if (auto* label = dynamic_cast<CZTLabel*>(element)) label->SetHighlight(on);
  if (!view) return;
  CDRect area = element->GetDrawRect();
  view->ABStoDP(area);
  view->InvalidateRect(CRect(int(std::floor(area.left)), int(std::floor(area.top)), int(std::ceil(area.right)),
                             int(std::ceil(area.bottom))),
                       true);
}

void CProfileTooltip::renderToolTip(CDC* dc, const CRect& rect) {
  const int arrow = GetArrowSize();
  CRect r = rect;
  if (GetArrowSide() == 0)
    r.left += arrow;
  else
    r.right -= arrow;
  CBoxStyle box;
  CShadowStyle shadow;
  ReadStyles(box, shadow);
  const CRect margin = ShadowMargin(shadow, dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
  CZTBaseTooltip::renderToolTip(dc, rect);
  if (!m_bHighlighted) {
    Highlight(true);
    m_bHighlighted = true;
  }
  const int inset = BorderInset(box.style);
  CRect content(r.left + margin.left, r.top + margin.top, r.right + margin.right, r.bottom + margin.bottom);
  content.DeflateRect(inset, inset);
  DrawSoftShadow(dc, r, shadow, margin);
  DrawBubble(dc, content, inset, box);
  CRect inner = content;
  inner.top += m_verticalMargin;
  if (m_verticalMargin >= 2) inner.bottom -= m_verticalMargin - 1;
  renderContent(inner);
}

void CProfileTooltip::DrawSoftShadow(CDC* dc, const CRect& bubble, CShadowStyle& shadow,
                                     const CRect& margin) {
  if (bubble.Width() <= 0 || bubble.Height() <= 0) return;
  Gdiplus::Bitmap picture(bubble.Width(), bubble.Height());
  picture.PixelsForDrawing().fill(Qt::white);
  {
    Gdiplus::Graphics g(&picture);
    CDRect shape(margin.left, margin.top, bubble.Width() + margin.right, bubble.Height() + margin.bottom);
    shape.left += kShadowShrink;
    shape.top += kShadowShrink;
    shape.right -= kShadowShrink;
    shape.bottom -= kShadowShrink;
    // The shape of the box's shadow; the blur below softens its edges.
    Gdiplus::Color color;
    color.SetFromCOLORREF(shadow.style == SHADOW_NONE ? 0x808080 : shadow.shadowColor);
    Gdiplus::SolidBrush brush(color);
    g.FillRectangle(&brush, Gdiplus::REAL(shape.left), Gdiplus::REAL(shape.top), Gdiplus::REAL(shape.right - shape.left),
                    Gdiplus::REAL(shape.bottom - shape.top));
  }
  QImage& pixels = picture.PixelsForDrawing();
  if (!Blur(pixels, kShadowBlur)) return;
  // Multiplying by a grey is laying black over the target as thick as the grey is dark.
  for (int y = 0; y < pixels.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
    for (int x = 0; x < pixels.width(); ++x) line[x] = qRgba(0, 0, 0, 255 - qGray(line[x]));
  }
  Gdiplus::Graphics target(dc->GetSafeHdc());
  Gdiplus::Bitmap shade(pixels);
  target.DrawImage(&shade, Gdiplus::REAL(bubble.left), Gdiplus::REAL(bubble.top), Gdiplus::REAL(bubble.Width()),
                   Gdiplus::REAL(bubble.Height()));
}

void CProfileTooltip::DrawBubble(CDC* dc, const CRect& content, int inset, CBoxStyle& box) {
  const int arrow = GetArrowSize();
  Gdiplus::Graphics g(dc->GetSafeHdc());
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gdiplus::PointF points[7];
  CRect outer = content;
  outer.InflateRect(inset, inset);
  BubblePoints(outer, arrow, points);
  Gdiplus::Color fill;
  fill.SetFromCOLORREF(FillColor());
  Gdiplus::SolidBrush brush(fill);
  g.FillPolygon(&brush, points, 7, Gdiplus::FillModeAlternate);
  CRect border = content;
  const int grow = inset / 2 + inset % 2;
  border.InflateRect(grow, grow);
  BubblePoints(border, arrow, points);
  Gdiplus::GraphicsPath path;
  path.AddPolygon(points, 7);
  CZTBoxStyle::DrawShapeBorder(&g, &box, path);
}

void CProfileTooltip::OnHideTooltip() {
  CZTBaseTooltip::OnHideTooltip();
  if (!m_bHighlighted) return;
  Highlight(false);
  m_pHitElement = m_pElement = nullptr;
  m_bHighlighted = false;
  // The next tooltip registers again with its project.
  if (m_project) UnregisterFrom(AfxGetChartApp());
  m_project = nullptr;
  m_profile = nullptr;
}

void CProfileTooltip::OnItemsChanged(XUpdator* updator) {
  if (m_profile && updator && (updator->GetObjectFlags(m_profile.get()) & kDeletedFlag) &&
      (updator->GetChangeFlags(kProfilesCategory) & kDeletedFlag)) {
    SetProfile(nullptr);
    return;
  }
  if (!m_bShown) return;
  CZTBaseTooltip::OnItemsChanged(updator);
  if (GetElement()) {
    Highlight(true);
    m_bHighlighted = true;
  }
}
