#pragma once
// What the frame drawings of boxes, shadows, cells and pictures share: a scope that restores the
// graphics state on every way out, and the colours of faded and dimmed drawing.
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/DeviceGeometry.h"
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

}  // namespace framedrawing
