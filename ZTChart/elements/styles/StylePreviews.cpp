// Samples of a box style and of a picture style with their shadows, as the format dialogs show
// them: drawn in device pixels into a control, shrunk so that the shadow stays inside it.
#include <algorithm>
#include <cmath>
#include <optional>

#include "ImgKit/IZtImage.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "elements/styles/CZTBoxShadow.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"

namespace {

// The natural size of a picture preview without a measurable image, in inches.
constexpr double kSampleWidth = 0.2777777777777778, kSampleHeight = 0.3472222222222222;

bool IsInnerKind(const CShadowStyle* shadow) {
  return shadow && (shadow->style == SHADOW_RAISED_LINE || shadow->style == SHADOW_SUNKEN_LINE);
}

// The share of the control a shadow's offset may take, by kind.
CDSize OffsetLimits(int kind) {
  if (kind >= SHADOW_RAISED_LINE && kind <= SHADOW_SUNKEN) return {0.25, 0.26};
  if (kind == SHADOW_DIFFUSE_LIGHT_DROP) return {1.0, 0.5};
  if (kind == SHADOW_POINT_LIGHT_DROP) return {0.25, 0.5};
  return {0.5, 0.5};
}

double Limited(double value, double limit) {
  if (std::abs(value) <= limit) return value;
  return value < 0 ? -limit : limit;
}

// Moves the side the offset points to inwards by its magnitude.
void MakeRoom(double offset, double& low, double& high) {
  if (offset < 0)
    low -= offset;
  else
    high -= offset;
}

// The shadow's offset limited to the control, the sample rectangle shrunk to leave it room, and
// the shadow drawn there; the shadow style's offsets are its own again afterwards.
class CFittedShadow {
 public:
  CFittedShadow(Gdiplus::Graphics& g, CShadowStyle& shadow, CDRect& r) : m_shadow(shadow) {
    m_saved = {shadow.offsetHorizontal, shadow.offsetVertical};
    const double dpiX = g.GetDpiX(), dpiY = g.GetDpiY();
    const CDSize share = OffsetLimits(shadow.style), inches = CChartDrawing::GetShadowOffset(shadow);
    const double x = Limited(inches.cx, share.cx * r.Width() / dpiX) * dpiX;
    const double y = Limited(inches.cy, share.cy * r.Height() / dpiY) * dpiY;
    switch (shadow.style) {
      case SHADOW_DROP:
      case SHADOW_CONTINUOUS_DROP:
      case SHADOW_LINE:
        MakeRoom(x, r.left, r.right);
        [[fallthrough]];
      case SHADOW_DIFFUSE_LIGHT_DROP:
        MakeRoom(y, r.top, r.bottom);
        break;
      case SHADOW_POINT_LIGHT_DROP:
        MakeRoom(y, r.top, r.bottom);
        r.left += std::abs(x), r.right -= std::abs(x);
        break;
      case SHADOW_RAISED_LINE:
      case SHADOW_SUNKEN_LINE:
      case SHADOW_RAISED:
      case SHADOW_SUNKEN:
        r = CDRect(r.left + std::abs(x), r.top + std::abs(y), r.right - std::abs(x), r.bottom - std::abs(y));
        break;
      default:
        break;
    }
    shadow.offsetHorizontal = std::abs(x) / dpiX;
    shadow.offsetVertical = std::abs(y) / dpiY;
  }
  ~CFittedShadow() { m_shadow.offsetHorizontal = m_saved.cx, m_shadow.offsetVertical = m_saved.cy; }
  CFittedShadow(const CFittedShadow&) = delete;
  CFittedShadow& operator=(const CFittedShadow&) = delete;

  void Draw(Gdiplus::Graphics& g, CBoxStyle& style, const CDRect& r) {
    CZTBoxShadow(&g, nullptr, &style, &m_shadow, r, false).Draw(&g, nullptr);
  }

 private:
  CShadowStyle& m_shadow;
  CDSize m_saved;
};

CDRect ControlRect(const CRect& rect) { return CDRect(rect.left, rect.top, rect.right, rect.bottom); }

}  // namespace

void CZTBoxStyle::DrawPreview(CDC* dc, CRect& rect, CBoxStyle& style, CShadowStyle* shadow) {
  if (!dc) return;
  Graphics g(dc);
  g.SetPageUnit(Gdiplus::UnitPixel);
  CDRect r = ControlRect(rect);
  // A comment's pointer would leave the control: its sample is a rectangle.
  const EBoxShape shape = style.shape;
  if (shape == CZTShape::kCommentShape) style.shape = SHAPE_RECTANGLE;
  if (shadow) {
    CFittedShadow fitted(g, *shadow, r);
    if (IsInnerKind(shadow)) {
      DrawShape(&g, &style, r, r, true, false, nullptr);
      fitted.Draw(g, style, r);
      DrawShape(&g, &style, r, r, false, true, nullptr);
    } else {
      fitted.Draw(g, style, r);
      DrawShape(&g, &style, r, r, true, true, nullptr);
    }
  } else {
    DrawShape(&g, &style, r, r, true, true, nullptr);
  }
  style.shape = shape;
}

void CZTBoxStyle::DrawPreview(CDC* dc, CRect& rect, CZtImageStyle& style, IZtImage* image, CShadowStyle* shadow) {
  if (!dc) return;
  Graphics g(dc);
  g.SetPageUnit(Gdiplus::UnitPixel);
  CDRect r = ControlRect(rect);
  CZTBoxStyle frame(style, nullptr, nullptr);
  CBoxStyle& box = frame.BoxStyle();
  const auto picture = [&] {
    int e = 0, i = 0;
    GetBorderExtInner(style.style, e, i);
    const double bw = e + i + (i > 0 ? 2 : 0);
    CDRect p(r.left + bw, r.top + bw, r.right - bw, r.bottom - bw);
    RectF place(Gdiplus::REAL(p.left), Gdiplus::REAL(p.top), Gdiplus::REAL(p.Width()), Gdiplus::REAL(p.Height()));
    if (style.keepAspectRatio) {
      CDSize natural(kSampleWidth, kSampleHeight);
      if (double w = 0, h = 0; image && image->getSize(w, h) && w > 0 && h > 0) natural = CDSize(w, h);
      place = GetAspectRatioRect(p, natural, &style);
    }
    if (image) image->drawF(&g, place, 0.0f);
  };
  std::optional<CFittedShadow> fitted;
  if (shadow) fitted.emplace(g, *shadow, r);
  if (IsInnerKind(shadow)) {
    DrawShape(&g, &box, r, r, true, false, nullptr);
    fitted->Draw(g, box, r);
    DrawShape(&g, &box, r, r, false, true, nullptr);
    picture();
    return;
  }
  if (fitted) fitted->Draw(g, box, r);
  if (box.background.style != CBackground::STYLE_NONE) DrawShape(&g, &box, r, r, true, false, nullptr);
  picture();
  if (box.style != BORDER_NONE) DrawShape(&g, &box, r, r, false, true, nullptr);
}
