// The four background fills of boxes, pictures, legends and the chart.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "ImgKit/IZtImage.h"
#include "VLZtxx/records/CPictureStyle.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "elements/styles/FrameDrawing.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/LinearGradientBrush.h"
#include "platform/gdi/PathGradientBrush.h"
#include "platform/gdi/SolidBrush.h"

using namespace framedrawing;
using Gdiplus::Color;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kVertical = 0x000, kHorizontal = 0x100, kForwardDiagonal = 0x200, kBackwardDiagonal = 0x300,
              kCorner = 0x400, kCentre = 0x500;

Color Faded(COLORREF c, const CViewInfo* vi) { return Dimmed(c, vi, kFadedBackgroundGrey); }

bool IsFaded(const CViewInfo* vi) { return vi && vi->IsFadedDrawing(); }

IZtImage* ImageOf(const CBackground& background) {
  return background.picture ? background.picture->GetImage() : nullptr;
}

bool Differ(const CDRect& a, const CDRect& b) {
  return std::abs(a.left - b.left) >= 1e-6 || std::abs(a.top - b.top) >= 1e-6 || std::abs(a.right - b.right) >= 1e-6 ||
         std::abs(a.bottom - b.bottom) >= 1e-6;
}

XImgPictureStyle ToImageLibrary(const CPictureStyle& style) {
  XImgPictureStyle out;
  out.members = style.members;
  out.flags = style.placement;
  out.width = style.targetSize.first;
  out.height = style.targetSize.second;
  out.color = style.color;
  return out;
}

// Four device pixels in page units: how far the two halves of a banded gradient overlap.
double BandOverlap(const Gdiplus::Graphics* g, const CViewInfo* vi, bool vertical) {
  const double zoom = vi ? vi->GetViewZoom() : 1.0;
  if (g->GetPageUnit() != Gdiplus::UnitInch) return 4 / zoom;
  return 4 / ((vertical ? g->GetDpiY() : g->GetDpiX()) * zoom);
}

bool FillBand(Gdiplus::Graphics* g, const CDRect& band, const CDRect& inner, const CDRect& cut, Color from, Color to,
              bool vertical) {
  const CDRect area(std::max({band.left, inner.left, cut.left}), std::max({band.top, inner.top, cut.top}),
                    std::min({band.right, inner.right, cut.right}), std::min({band.bottom, inner.bottom, cut.bottom}));
  if (area.IsRectEmpty()) return true;
  const Gdiplus::LinearGradientBrush brush(ToRectF(band), from, to,
                                           vertical ? Gdiplus::LinearGradientModeVertical : Gdiplus::LinearGradientModeHorizontal);
  return Ok(g->FillRectangle(&brush, ToRectF(area)));
}

// A at both ends and B in the middle: two overlapping halves, so no seam shows at the centre.
bool FillBands(Gdiplus::Graphics* g, const CDRect& outer, const CDRect& inner, Color a, Color b, const CViewInfo* vi,
               bool vertical) {
  const double o = BandOverlap(g, vi, vertical);
  CDRect first = outer, second = outer, firstCut = outer, secondCut = outer;
  if (vertical) {
    const double h = outer.Height() / 2;
    first.bottom = outer.top + h + o;
    firstCut.bottom = first.bottom - o / 2;
    second.top = outer.bottom - (h + o);
    secondCut.top = second.top + o / 2;
  } else {
    const double h = outer.Width() / 2;
    first.right = outer.left + h + o;
    firstCut.right = first.right - o / 2;
    second.left = outer.right - (h + o);
    secondCut.left = second.left + o / 2;
  }
  const bool ok = FillBand(g, first, inner, firstCut, a, b, vertical);
  return FillBand(g, second, inner, secondCut, b, a, vertical) && ok;
}

std::vector<PointF> Corners(const RectF& r) {
  return {{r.X, r.Y}, {r.GetRight(), r.Y}, {r.GetRight(), r.GetBottom()}, {r.X, r.GetBottom()}};
}

bool FillDiagonalBands(Gdiplus::Graphics* g, const CBackground& background, const CDRect& outer, const CDRect& inner,
                       Color a, Color b, bool forward) {
  const std::vector<PointF> corners = Corners(ToRectF(outer));
  Gdiplus::PathGradientBrush brush(corners.data(), 4);
  brush.SetCenterColor(b);
  const Color around[] = {forward ? a : b, forward ? b : a, forward ? a : b, forward ? b : a};
  int count = 4;
  brush.SetSurroundColors(around, &count);
  if (background.fillFlags) return Ok(g->FillPolygon(&brush, corners.data(), 4));
  CStateScope scope(g);
  return Ok(g->IntersectClip(ToRectF(inner))) && Ok(g->FillPolygon(&brush, corners.data(), 4));
}

bool FillFromPoint(Gdiplus::Graphics* g, const CDRect& outer, const CDRect& inner, Color a, Color b, const PointF* centre) {
  const std::vector<PointF> corners = Corners(ToRectF(outer));
  Gdiplus::PathGradientBrush brush(corners.data(), 4);
  brush.SetCenterColor(a);
  if (centre) brush.SetCenterPoint(*centre);
  int count = 1;
  brush.SetSurroundColors(&b, &count);
  return Ok(g->FillRectangle(&brush, ToRectF(inner)));
}

}  // namespace

bool CZTBoxStyle::DrawBackground(Graphics* g, const CBackground& background, const CDRect& outer, const CDRect& inner,
                                 CViewInfo* vi) {
  if (!g) return false;
  switch (background.style & 0x3F) {
    case CBackground::STYLE_SIMPLE: return DrawSolidBackground(g, background, outer, inner, vi);
    case CBackground::STYLE_GRADIENT: return DrawGradientBackground(g, background, outer, inner, vi);
    case CBackground::STYLE_TEXTURE: return DrawTextureBackground(g, background, outer, inner, vi);
    case CBackground::STYLE_PICTURE: return DrawPictureBackground(g, background, outer, inner, vi);
    default: return true;
  }
}

bool CZTBoxStyle::DrawBackground(CDC* dc, const CBackground& background, const CRect& outer, const CRect& inner,
                                 CViewInfo* vi) {
  if (!dc) return false;
  Graphics g(dc);
  const auto toDouble = [](const CRect& r) { return CDRect(r.left, r.top, r.right, r.bottom); };
  return DrawBackground(&g, background, toDouble(outer), toDouble(inner), vi);
}

bool CZTBoxStyle::DrawSolidBackground(Graphics* g, const CBackground& background, const CDRect&, const CDRect& inner,
                                      CViewInfo* vi) {
  const Gdiplus::SolidBrush brush(Faded(background.color, vi));
  return Ok(g->FillRectangle(&brush, ToRectF(inner)));
}

bool CZTBoxStyle::DrawGradientBackground(Graphics* g, const CBackground& background, const CDRect& outer,
                                         const CDRect& inner, CViewInfo* vi) {
  const int s = background.gradStyle & 0x7F00;
  const int v = background.gradVar;
  bool swap = false, bands = false;
  switch (s) {
    case kVertical:
    case kHorizontal: swap = v == 1 || v == 3, bands = v == 2 || v == 3; break;
    case kForwardDiagonal:
    case kBackwardDiagonal: swap = v == 2 || v == 3, bands = v == 1 || v == 3; break;
    case kCentre: swap = v != 0; break;
    case kCorner: break;
    default: return true;
  }
  COLORREF first = background.color, second = background.gradColor2;
  if (swap) std::swap(first, second);
  const Color a = Faded(first, vi), b = Faded(second, vi);
  const auto linear = [&](Gdiplus::LinearGradientMode mode) {
    const Gdiplus::LinearGradientBrush brush(ToRectF(outer), a, b, mode);
    return Ok(g->FillRectangle(&brush, ToRectF(inner)));
  };
  switch (s) {
    case kVertical: return bands ? FillBands(g, outer, inner, a, b, vi, true) : linear(Gdiplus::LinearGradientModeVertical);
    case kHorizontal:
      return bands ? FillBands(g, outer, inner, a, b, vi, false) : linear(Gdiplus::LinearGradientModeHorizontal);
    case kForwardDiagonal:
      return bands ? FillDiagonalBands(g, background, outer, inner, a, b, true)
                   : linear(Gdiplus::LinearGradientModeForwardDiagonal);
    case kBackwardDiagonal:
      return bands ? FillDiagonalBands(g, background, outer, inner, a, b, false)
                   : linear(Gdiplus::LinearGradientModeBackwardDiagonal);
    case kCorner: {
      const RectF r = ToRectF(outer);
      const PointF corners[] = {{r.X, r.Y}, {r.X, r.GetBottom()}, {r.GetRight(), r.Y}, {r.GetRight(), r.GetBottom()}};
      return FillFromPoint(g, outer, inner, a, b, &corners[v & 3]);
    }
    default: return FillFromPoint(g, outer, inner, a, b, nullptr);
  }
}

bool CZTBoxStyle::DrawTextureBackground(Graphics* g, const CBackground& background, const CDRect& outer,
                                        const CDRect& inner, CViewInfo* vi) {
  IZtImage* image = ImageOf(background);
  if (!image) return true;
  double rx = g->GetDpiX(), ry = g->GetDpiY();
  if (IsDeviceUnit(g->GetPageUnit())) rx = ry = 1;
  double s = 1;
  if (vi && vi->IsPrinting()) {
    // Tiles keep their screen size on paper.
    CDC screen;
    rx = screen.GetDeviceCaps(LOGPIXELSX);
    ry = screen.GetDeviceCaps(LOGPIXELSY);
    s = 1 / vi->GetScale().cx;
  }
  const CDPoint origin = background.fillFlags ? CDPoint(inner.left, inner.top) : CDPoint(outer.left, outer.top);
  const Gdiplus::Matrix transform(1 / (s * rx), 0, 0, 1 / (s * ry), origin.x, origin.y);
  std::optional<CStateScope> clip;
  if (Differ(outer, inner)) {
    clip.emplace(g);
    if (!Ok(g->IntersectClip(ToRectF(inner)))) return false;
  }
  const double fade = IsFaded(vi) ? 0.5 : 0.0;
  return image->fillTileF(g, ToRectF(outer), false, vi ? &transform : nullptr, 0, fade);
}

bool CZTBoxStyle::DrawPictureBackground(Graphics* g, const CBackground& background, const CDRect& outer,
                                        const CDRect& inner, CViewInfo* vi) {
  CPictureStyle style = CPictureStyle::FromFill(background);
  if (!(style.placement & CPictureStyle::F_PERCENT)) style.targetSize = {outer.Width(), outer.Height()};
  IZtImage* image = ImageOf(background);
  if (!image) return true;
  std::optional<CStateScope> clip;
  if (Differ(outer, inner)) {
    clip.emplace(g);
    if (!Ok(g->IntersectClip(ToRectF(inner)))) return false;
  }
  const XImgPictureStyle placement = ToImageLibrary(style);
  return image->drawStyledF(g, ToRectF(outer), &placement, 0, IsFaded(vi) ? 0.8f : 0.0f);
}
