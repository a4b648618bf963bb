#include <gtest/gtest.h>

#include "ContextFixture.h"
#include "HtmlOut/HtmlText.h"

using htmltest::BoxStyle;
using htmltest::Count;
using htmltest::CPageContext;

namespace {

const CDRect kBox(1.0, 1.0, 2.0, 1.5);

CZTBoxStyle Shadowed(EBoxShape shape, int fill, EBorderStyle border, EShadowStyle type, double dx, double dy) {
  CZTBoxStyle style = BoxStyle(shape, fill, 0xFFFFFF, border);
  style.BoxShadow()->style = type;
  style.BoxShadow()->offsetHorizontal = dx;
  style.BoxShadow()->offsetVertical = dy;
  style.BoxShadow()->shadowColor = 0x808080;
  style.BoxShadow()->hiliteColor = 0xFFFFFF;
  return style;
}

int Elements(const CString& text) { return Count(text, u"<path"); }

}  // namespace

TEST(ChartShadows, EachKindWritesItsPieces) {
  const int filled = CBackground::STYLE_SIMPLE, none = CBackground::STYLE_NONE;
  const struct {
    const char* what;
    CZTBoxStyle style;
    bool innerPass;
    int elements;
  } cases[] = {
      {"plain shadow of a filled box", Shadowed(SHAPE_RECTANGLE, filled, BORDER_NONE, SHADOW_DROP, 0.1, 0.1), false, 1},
      {"plain shadow of a transparent framed box", Shadowed(SHAPE_RECTANGLE, none, BORDER_SINGLE, SHADOW_DROP, 0.1, 0.1),
       false, 4},
      {"plain shadow of a transparent box without frame", Shadowed(SHAPE_RECTANGLE, none, BORDER_NONE, SHADOW_DROP, 0.1, 0.1),
       false, 0},
      {"extruded circle", Shadowed(SHAPE_CIRCLE, filled, BORDER_NONE, SHADOW_CONTINUOUS_DROP, 0.02, 0.02), false, 4},
      {"bevel outside its pass", Shadowed(SHAPE_CIRCLE, filled, BORDER_NONE, SHADOW_RAISED_LINE, 0.01, 0.01), false, 0},
      {"bevel in its pass", Shadowed(SHAPE_CIRCLE, filled, BORDER_NONE, SHADOW_RAISED_LINE, 0.01, 0.01), true, 4},
      {"receding shadow sideways", Shadowed(SHAPE_CIRCLE, filled, BORDER_NONE, SHADOW_DIFFUSE_LIGHT_DROP, 0.1, 0), false, 0},
      {"receding shadow", Shadowed(SHAPE_CIRCLE, filled, BORDER_NONE, SHADOW_DIFFUSE_LIGHT_DROP, 0.015, 0.015), false, 3},
      {"relief of a rectangle", Shadowed(SHAPE_RECTANGLE, filled, BORDER_NONE, SHADOW_RAISED, 0.1, 0.1), false, 4},
      {"outline shadow", Shadowed(SHAPE_OCTAGON, filled, BORDER_NONE, SHADOW_LINE, 0.1, 0.1), false, 1},
  };
  for (const auto& c : cases) {
    CPageContext page;
    CString out;
    page.context.WriteBoxShadow(out, c.style, kBox, c.innerPass);
    EXPECT_EQ(Elements(out), c.elements) << c.what << "\n" << ToUtf8(out.str());
  }
}

TEST(ChartShadows, PlainShadowIsTheShapeMovedBySteps) {
  CPageContext page;
  CString out;
  page.context.WriteBoxShadow(out, Shadowed(SHAPE_RECTANGLE, CBackground::STYLE_SIMPLE, BORDER_NONE, SHADOW_DROP, 0.1, 0.05),
                              kBox, false);
  EXPECT_EQ(out, CString(u"<path d='M 220 210 L 420 210 L 420 310 L 220 310 Z' fill='#808080'/>\n"));
  page.context.WriteBoxShadow(out, Shadowed(SHAPE_CIRCLE, CBackground::STYLE_SIMPLE, BORDER_NONE,
                                            SHADOW_CONTINUOUS_DROP, 0.02, 0.02), kBox, false);
  for (int step = 1; step <= 4; ++step)
    EXPECT_EQ(Count(out, FormatText("M %d %d A", 200 + step, 250 + step)), 1) << step;
}

TEST(ChartShadows, OptimizedPagesHaveNone) {
  CPageContext page(-1, true);
  CString out = u"x";
  page.context.WriteBoxShadow(out, Shadowed(SHAPE_RECTANGLE, CBackground::STYLE_SIMPLE, BORDER_NONE, SHADOW_DROP, 0.1, 0.1),
                              kBox, false);
  EXPECT_TRUE(out.IsEmpty());
}
