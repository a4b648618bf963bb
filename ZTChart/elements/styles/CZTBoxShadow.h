#pragma once
// The shadow of one box for one drawing pass: a drop shadow, an extruded block, a shrinking or
// growing perspective shadow, a two-coloured bevel or frame, or a thin outline. Outer shadows
// never paint inside the box's own outline, so a transparent box shows what lies under it.
#include <memory>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "platform/gdi/GdiplusTypes.h"
#include "vlx/ChartGeometry.h"

class CDC;
class CViewInfo;
namespace Gdiplus {
class Graphics;
class GraphicsPath;
}  // namespace Gdiplus

class CZTBoxShadow {
public:
  using Graphics = Gdiplus::Graphics;

  CZTBoxShadow();
  // Takes the shape from the box style and the kind, colours and offset from the shadow style; the
  // rectangle is in the page unit of the graphics.
  CZTBoxShadow(Graphics* g, CViewInfo* vi, CBoxStyle* style, CShadowStyle* shadow, const CDRect& rect, bool noFill);
  CZTBoxShadow(const CZTBoxShadow&) = delete;
  CZTBoxShadow& operator=(const CZTBoxShadow&) = delete;
  virtual ~CZTBoxShadow();

  // Answers whether the shadow drew without a failure; kinds without a drawing draw nothing.
  bool Draw(Graphics* g, CViewInfo* vi);
  bool Draw(CDC* dc, CViewInfo* vi);

protected:
  bool Draw1(Graphics* g, CViewInfo* vi);
  bool Draw2(Graphics* g, CViewInfo* vi);
  bool Draw3(Graphics* g, CViewInfo* vi);
  bool Draw4(Graphics* g, CViewInfo* vi);
  bool Draw5(Graphics* g, CViewInfo* vi);
  bool Draw7(Graphics* g, CViewInfo* vi);
  bool Draw9(Graphics* g, CViewInfo* vi);

private:
  // The perspective shadows: the shadow rectangle is the box grown (or shrunk) sideways.
  bool drawPerspective(Graphics* g, CViewInfo* vi, bool grow);
  void outline(Graphics* g, const CDRect& rect, Gdiplus::GraphicsPath& path) const;

  [[maybe_unused]] bool m_bNoFill = false;
  Gdiplus::ARGB m_color1 = 0xFF000000;
  Gdiplus::ARGB m_color2 = 0xFF000000;
  CDRect m_boxRect;
  CDRect m_shadowRect;
  CDSize m_offset;
  EBoxShape m_shape = SHAPE_RECTANGLE;
  int m_kind = SHADOW_DROP;
  std::unique_ptr<Gdiplus::GraphicsPath> m_pBoxPath;
};
