#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ContextFixture.h"
#include "HtmlOut/HtmlText.h"
#include "ChartFixture.h"
#include "SampleChart.h"

using htmltest::Count;

namespace {

bool IsWellFormed(const CString& svg) {
  char path[] = "/tmp/zt-walk-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) return false;
  ::close(fd);
  std::ofstream(path, std::ios::binary) << ToUtf8(svg.str());
  const int status = std::system((std::string("xmllint --noout ") + path + " 2>/dev/null").c_str());
  ::unlink(path);
  return status == 0;
}

struct CElementWalk : ::testing::Test {
  htmltest::CSampleChart sample;
  CBoxPhotoKeeper keeper;
  std::vector<LONGLONG> published;
  std::vector<CZTBox*> boxes;

  void SetUp() override {
    ASSERT_TRUE(sample.subChart);
    htmltest::CollectBoxes(sample.chart->GetRootGroupBox(), boxes);
  }
  // The boxes the walk writes: shown, with a position, below no collapsed box.
  int WrittenBoxes() const {
    int count = 0;
    for (CZTBox* box : boxes) count += box->GetXPosition() && !box->IsHiddenBox() && box->IsVisible();
    return count;
  }
};

}  // namespace

TEST_F(CElementWalk, EveryBoxIsAGroupWithAHitTestRectangleAtItsPlace) {
  struct Case {
    int32_t profile;
    bool interactive;
  };
  for (const Case& c : {Case{-1, false}, Case{0, true}}) {
    CHtmlChartContext context(u"/nowhere/", sample.chart.get(), keeper, published, c.profile, false, false, false, 0, 2,
                              false, false);
    CString out;
    ASSERT_TRUE(context.WriteChartLayers(out, false));
    EXPECT_FALSE(context.IsOriginShift());
    EXPECT_EQ(Count(out, u"<g "), WrittenBoxes());
    EXPECT_EQ(Count(out, u"</g>"), Count(out, u"<g "));
    EXPECT_EQ(Count(out, u"_HitTestRect'"), c.interactive ? WrittenBoxes() : 0);
    EXPECT_EQ(Count(out, u"onmousemove="), c.interactive ? WrittenBoxes() : 0);
    for (CZTBox* box : boxes) {
      if (!box->GetXPosition() || box->IsHiddenBox() || !box->IsVisible()) continue;
      CDRect rect(box->GetPosition(), box->GetAdjustedSize());
      context.ToPageRect(rect);
      const CVmlPoint at = context.ToVmlPoint(rect.TopLeft());
      const CString group = CHtmlChartContext::FormatGroupId(box->GetXPosition());
      EXPECT_GE(out.Find(u"<g id='" + group + FormatText("' transform='translate(%d %d)'", at.x, at.y)), 0)
          << ToUtf8(group.str());
      if (c.interactive)
        EXPECT_GE(out.Find(u"<rect id='" + group +
                           FormatText("_HitTestRect' x='0' y='0' width='%d' height='%d'", ToVmlUnits(rect.Width()),
                                      ToVmlUnits(rect.Height()))),
                  0)
            << ToUtf8(group.str());
    }
    const CString svg = u"<svg xmlns='http://www.w3.org/2000/svg'><defs>" + context.GetMarkerDefinitions() +
                        u"</defs>" + out + u"</svg>";
    EXPECT_TRUE(IsWellFormed(svg));
  }
}

TEST_F(CElementWalk, TheShadowWalkWritesOnlyShadows) {
  CHtmlChartContext context(u"/nowhere/", sample.chart.get(), keeper, published, -1, false, false, false, 0, 2, false,
                            false);
  CString out;
  ASSERT_TRUE(context.WriteChartLayers(out, true));
  EXPECT_EQ(Count(out, u"<g "), 0);
  EXPECT_EQ(Count(out, u"<text"), 0);
  CHtmlChartContext none(u"/nowhere/", nullptr, keeper, published, -1, false, false, false, 0, 2, false, false);
  EXPECT_FALSE(none.WriteChartLayers(out, false));
}

TEST(ElementWalkHints, TheLayoutsHintsDecideBorderAndFillAndAShapeWithoutFillTakesTheMasterPages) {
  htmltest::CChartProject project;
  XChPosition* position = project.Add(project.root);
  CBoxStyle look(CBoxStyle::kAllMembers);
  look.shape = SHAPE_CIRCLE;
  look.background.SetStyle(CBackground::STYLE_NONE);
  look.style = BORDER_SINGLE;
  look.lineColor = 0x00FF00;
  project.SetBox(position, look);
  // The sub-chart has no box fill; its master page has a red one.
  const auto setSubChartFill = [&](int kind) {
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, XP_BOX));
    auto& fill = dynamic_cast<CBoxStyle&>(*property);
    fill.background.SetStyle(kind);
    fill.background.color = 0x0000FF;
    property->SetMembers(CBoxStyle::M_BACKGROUND);
    project.project->ExecuteCommand(
        XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(project.subChart.get())));
  };
  setSubChartFill(CBackground::STYLE_NONE);
  const LONG was = project.project->SetMode(CHtmlChartContext::kMasterPageMode);
  setSubChartFill(CBackground::STYLE_SIMPLE);
  project.project->SetMode(was);
  XPtr<vlxl6::ILSBoxLayout> layout = project.MakeLayout(1, 1);
  CZTBox* box = project.LaidOut(position, layout.get(), {2.0, 1.0});
  ASSERT_NE(box, nullptr);
  CBoxPhotoKeeper keeper;
  std::vector<LONGLONG> published;
  CHtmlChartContext context(u"/nowhere/", project.built.get(), keeper, published, -1, false, false, false, 0, 2, false,
                            false);
  struct Case {
    int border;
    bool filled;
    int groupBorder;
    bool red, green;  // fill and border seen
    int frames;       // green outlines
  } cases[] = {
      {1, true, 0, true, true, 1},
      {0, true, 0, true, false, 0},
      {1, false, 0, false, true, 1},
      {1, true, 3, true, true, 2},  // and the frame round the node's group
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.border * 100 + c.filled * 10 + c.groupBorder);
    box->BoxBorder(c.border);
    box->BoxFilled(c.filled);
    box->GroupBorder(c.groupBorder);
    box->GroupRect(0.5, 0.5, 4, 3);
    CString out;
    ASSERT_TRUE(context.WriteElementTree(out, box, false));
    EXPECT_EQ(out.Find(u"fill='#ff0000'") >= 0, c.red) << ToUtf8(out.str());
    EXPECT_EQ(Count(out, u"stroke='#00ff00'"), c.frames) << ToUtf8(out.str());
    EXPECT_EQ(c.frames > 0, c.green);
  }
  // The page without a fill of its own takes the master page's too.
  CString page;
  ASSERT_TRUE(context.WritePageBackground(page));
  EXPECT_GE(page.Find(u"fill='#ff0000'"), 0) << ToUtf8(page.str());
}
