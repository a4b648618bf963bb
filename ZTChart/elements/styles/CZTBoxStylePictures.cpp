// Pictures in frames: their sizes, their place in a frame, and drawing frame and picture together.
#include <algorithm>
#include <cmath>
#include <optional>

#include "ImgKit/IZtImage.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "elements/styles/FrameDrawing.h"
#include "platform/gdi/CDC.h"

using namespace framedrawing;
using Gdiplus::RectF;

namespace {

constexpr BYTE kAlignRight = 0x2, kAlignHCentre = 0x6, kAlignBottom = 0x8, kAlignVCentre = 0x18;

XImgImageStyle ToImageLibrary(const CZtImageStyle& style) {
  XImgImageStyle out;
  out.sizeMode = style.sizeMode;
  out.scale[0] = style.scale.first;
  out.scale[1] = style.scale.second;
  out.rect[0] = style.rect.left;
  out.rect[1] = style.rect.top;
  out.rect[2] = style.rect.right;
  out.rect[3] = style.rect.bottom;
  return out;
}

CDSize DisplaySize(IZtImage* image, const CZtImageStyle& style) {
  CDSize size;
  image->getStyleSize(ToImageLibrary(style), size.cx, size.cy);
  return size;
}

CDSize DrawnSize(IZtImage* image, const CZtImageStyle& style) {
  CDSize size;
  image->getStyleSizeEx(ToImageLibrary(style), size.cx, size.cy);
  return size;
}

CDSize NaturalSize(IZtImage* image) {
  CDSize size;
  if (!image->getSize(size.cx, size.cy)) size = {CZTBoxStyle::kDefaultPictureWidth, CZTBoxStyle::kDefaultPictureHeight};
  return size;
}

// The free space before the picture along one direction.
double Lead(double free, BYTE align, BYTE mask, BYTE far, BYTE centre, bool styled) {
  if (!styled) return free * 0.5;
  const BYTE a = align & mask;
  return a == far ? free : a == centre ? free * 0.5 : 0;
}

// Inches to the page unit of the graphics, as the frame's border width is scaled.
struct PageScale {
  double x = 1, y = 1;
  CDSize operator()(const CDSize& s) const { return {s.cx * x, s.cy * y}; }
};

RectF Deflated(RectF r, double by) {
  r.Inflate(Gdiplus::REAL(-by), Gdiplus::REAL(-by));
  return r;
}

CDRect ToCDRect(const RectF& r) { return CDRect(r.X, r.Y, r.GetRight(), r.GetBottom()); }

}  // namespace

void CZTBoxStyle::GetPictureSize(const CZtImageStyle& style, double& width, double& height) {
  if (style.sizeMode == 1) {
    width = kDefaultPictureWidth * style.scale.first / 100;
    height = kDefaultPictureHeight * style.scale.second / 100;
    return;
  }
  width = style.rect.right - style.rect.left;
  height = style.rect.bottom - style.rect.top;
}

RectF CZTBoxStyle::GetAspectRatioRect(const CDRect& frame, const CDSize& size, const CZtImageStyle* style) {
  RectF r = ToRectF(frame);
  const double sx = frame.Width() / size.cx, sy = frame.Height() / size.cy;
  const BYTE align = style ? style->align : 0;
  if (sy < sx) {
    const double width = sy * size.cx;
    r.X += Gdiplus::REAL(Lead(frame.Width() - width, align, kAlignHCentre, kAlignRight, kAlignHCentre, style));
    r.Width = Gdiplus::REAL(width);
  } else if (sx < sy) {
    const double height = sx * size.cy;
    r.Y += Gdiplus::REAL(Lead(frame.Height() - height, align, kAlignVCentre, kAlignBottom, kAlignVCentre, style));
    r.Height = Gdiplus::REAL(height);
  }
  return r;
}

void CZTBoxStyle::GetOwnSizes(IZtImage* image, const CZtImageStyle& style, CDSize& fitted, CDSize& drawn) {
  if (image) fitted = DisplaySize(image, style);
  else GetPictureSize(style, fitted.cx, fitted.cy);
  drawn = image ? DrawnSize(image, style) : fitted;
}

void CZTBoxStyle::GetPictureSizes(IZtImage* image, const CZtImageStyle& style, const CShadowStyle* shadow,
                                  CDSize& frameSize, CDSize& pictureSize, CDPoint& offset) {
  if (image) pictureSize = DisplaySize(image, style);
  else if (style.sizeMode == 1) pictureSize = {kDefaultPictureWidth, kDefaultPictureHeight};
  else pictureSize = {style.rect.right - style.rect.left, style.rect.bottom - style.rect.top};
  const double border = 2 * GetBorderWidth(style.style);
  pictureSize = {pictureSize.cx + border, pictureSize.cy + border};
  frameSize = pictureSize;
  offset = {};
  if (!shadow || shadow->style == SHADOW_NONE) return;
  CDRect r(0, 0, pictureSize.cx, pictureSize.cy);
  if (!CChartDrawing::GetShadowRect(r, *shadow)) return;
  offset = {-std::min(r.left, 0.0), -std::min(r.top, 0.0)};
  r.UnionRect(r, CDRect(0, 0, pictureSize.cx, pictureSize.cy));
  frameSize = r.Size();
}

bool CZTBoxStyle::DrawPicture(Graphics* g, CViewInfo* vi, const CDRect& rect, IZtImage* image, const CZtImageStyle& style,
                              const CShadowStyle* shadow, IElementChart* chart) {
  if (!g) return false;
  const bool printScale = vi && vi->IsPrinting() && std::abs(vi->GetScale().cx - 1) > 1e-6;
  CZTBoxStyle frame(style, shadow, chart);
  bool ok = true;
  if (frame.CBoxStyle::background.style != CBackground::STYLE_NONE) {
    const bool chartExtent = chart && !(frame.CBoxStyle::background.fillFlags &
                                        (CBackground::kAlignToField | CBackground::kAlignToBox));
    ok = DrawBackground(g, frame.CBoxStyle::background, chartExtent ? chart->GetBackgroundRect() : rect, rect, vi);
  }
  PageScale scale;
  if (IsDeviceUnit(g->GetPageUnit())) scale = {g->GetDpiX(), g->GetDpiY()};
  else if (printScale) scale = {vi->GetScale().cx, vi->GetScale().cy};
  const double bw = frame.GetBorderWidth() * scale.x;
  const RectF inside = Deflated(ToRectF(rect), bw);
  RectF picture, outline, fit;
  bool clip = false;
  if (style.sizeMode == 2) {
    CDSize size;
    if (image) size = DisplaySize(image, style);
    else GetPictureSize(style, size.cx, size.cy);
    size = scale(size);
    fit = GetAspectRatioRect(ToCDRect(inside), size, &style);
    outline = Deflated(fit, -bw);
    const CDSize drawn = image ? scale(DrawnSize(image, style)) : size;
    picture = RectF(fit.X, fit.Y, Gdiplus::REAL(drawn.cx), Gdiplus::REAL(drawn.cy));
    if (drawn.cx < fit.Width) picture.X += Gdiplus::REAL((fit.Width - drawn.cx) / 2);
    if (drawn.cy < fit.Height) picture.Y += Gdiplus::REAL((fit.Height - drawn.cy) / 2);
    clip = drawn.cx > size.cx + 1e-6 || drawn.cy > size.cy + 1e-6;
  } else if (style.keepAspectRatio) {
    CDSize size;
    if (image) size = NaturalSize(image);
    else GetPictureSize(style, size.cx, size.cy);
    picture = GetAspectRatioRect(ToCDRect(inside), scale(size), &style);
    outline = Deflated(picture, -bw);
  } else {
    outline = ToRectF(rect);
    picture = inside;
  }
  const CDRect f = ToCDRect(outline);
  if (shadow && shadow->style != SHADOW_NONE) {
    // The frame's shadow alone, cast as by a filled box.
    CViewInfo plain;
    CViewInfo* view = vi ? vi : &plain;
    const int layer = view->GetRenderLayer();
    const int32_t kind = frame.CBoxStyle::background.style;
    view->SetRenderLayer(ezrlShadows);
    frame.CBoxStyle::background.style = CBackground::STYLE_SIMPLE;
    ok = frame.Draw(g, view, f, true) && ok;
    frame.CBoxStyle::background.style = kind;
    view->SetRenderLayer(layer);
  }
  if (image) {
    // A bordered picture reaches under the border's inner edge.
    if (bw > 1e-6 && !printScale) picture.Width += 1.0f / 72, picture.Height += 1.0f / 72;
    std::optional<CStateScope> clipScope;
    if (style.sizeMode == 2 && clip) {
      clipScope.emplace(g);
      ok = Ok(g->IntersectClip(fit)) && ok;
    }
    const bool faded = vi && vi->IsFadedDrawing();
    ok = image->drawF(g, picture, faded ? 0.8f : 0.0f) && ok;
  }
  if (frame.IsInnerShadow()) {
    frame.SetDrawMode(ezbdmNoBorder);
    frame.EnableBackground(false);
    frame.SetSolidShadow(true);
    ok = frame.Draw(g, vi, f, true) && ok;
    frame.SetSolidShadow(false);
  }
  if (style.style != BORDER_NONE) {
    frame.SetDrawMode(ezbdmNoBackground);
    ok = frame.Draw(g, vi, f, true) && ok;
  }
  return ok;
}

bool CZTBoxStyle::DrawPicture(CDC* dc, const CDRect& rect, IZtImage* image, const CZtImageStyle& style,
                              const CShadowStyle* shadow, IElementChart* chart) {
  if (!dc) return false;
  Graphics g(dc);
  CViewInfo info(1.0, nullptr);
  CDRect r = rect;
  if (dc->IsPrinting()) {
    // Printers draw in inches, so pictures keep their size whatever the printer's resolution.
    const double rx = g.GetDpiX(), ry = g.GetDpiY();
    Gdiplus::Matrix world;
    g.GetTransform(&world);
    Gdiplus::REAL e[6];
    world.GetElements(e);
    const Gdiplus::Matrix inches(e[0], e[1], e[2], e[3], e[4] / rx, e[5] / ry);
    g.SetPageUnit(Gdiplus::UnitInch);
    g.SetTransform(&inches);
    r = CDRect(r.left / rx, r.top / ry, r.right / rx, r.bottom / ry);
    info.SetPrinting(true);
    const CDC screen;
    info.SetScale(CDSize(screen.GetDeviceCaps(LOGPIXELSX) / rx, screen.GetDeviceCaps(LOGPIXELSY) / ry));
  }
  return DrawPicture(&g, &info, r, image, style, shadow, chart);
}
