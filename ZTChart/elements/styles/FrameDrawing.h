#pragma once
// What the frame drawings of boxes, shadows, cells and pictures share: a scope that restores the
// graphics state on every way out, and the colours of faded and dimmed drawing.
#include "VLZtxx/records/CBoxStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "elements/chart/DeviceGeometry.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Graphics.h"

namespace framedrawing {

class CStateScope {
public:
  explicit CStateScope(Gdiplus::Graphics* g) : m_g(g), m_state(g->Save()) {}
  ~CStateScope() { m_g->Restore(m_state); }
  CStateScope(const CStateScope&) = delete;
  CStateScope& operator=(const CStateScope&) = delete;

private:
  Gdiplus::Graphics* m_g;
  Gdiplus::GraphicsState m_state;
};

inline Gdiplus::Color Opaque(COLORREF c) { return Gdiplus::Color(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A faded or dimmed colour: translucent on screen, the given grey on paper and in metafiles,
// where translucency does not survive.
inline Gdiplus::Color Dimmed(COLORREF c, const CViewInfo* vi, Gdiplus::ARGB grey) {
  if (!vi || !vi->IsFadedDrawing()) return Opaque(c);
  if (vi->IsMetafileOrPrinting()) return Gdiplus::Color(grey);
  return Gdiplus::Color(0x20, GetRValue(c), GetGValue(c), GetBValue(c));
}

constexpr Gdiplus::ARGB kFadedBackgroundGrey = 0xFFD3D3D3;
constexpr Gdiplus::ARGB kDimmedBorderGrey = 0xFFAAAAAA;
constexpr Gdiplus::ARGB kDimmedShadowGrey = 0xFFA0A0A0;

inline bool IsDeviceUnit(Gdiplus::Unit unit) { return unit == Gdiplus::UnitPixel || unit == Gdiplus::UnitDisplay; }

inline bool Ok(Gdiplus::Status status) { return status == Gdiplus::Ok; }

// The widths of a border's pen: the whole border, its outer and its inner line.
struct BorderWidths {
  double total = 0, outer = 0, inner = 0;
  BorderWidths Scaled(double f) const { return {total * f, outer * f, inner * f}; }
};

// In points: e + i, and the 2-point gap of a double border.
BorderWidths PointWidths(EBorderStyle style);

// Dash style, and for a double border the compound array of outer line, gap and inner line.
void SetupBorderPen(Gdiplus::Pen& pen, ELineStyle lineStyle, const BorderWidths& w);

// Double, hairline and dashed borders are smoothed in the high-quality mode; so are the callers'
// own cases.
Gdiplus::SmoothingMode BorderSmoothing(const BorderWidths& w, const Gdiplus::Pen& pen, bool fine = false);

}  // namespace framedrawing
