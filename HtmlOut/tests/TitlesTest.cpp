#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "ContextFixture.h"
#include "HtmlOut/HtmlText.h"
#include "SampleChart.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/page/CZTTitle.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"

using htmltest::Count;

namespace {

struct CSampleTitles : ::testing::Test {
  htmltest::CSampleChart sample;
  CBoxPhotoKeeper keeper;
  std::vector<LONGLONG> published;
  std::unique_ptr<CHtmlChartContext> context;

  void SetUp() override {
    ASSERT_TRUE(sample.subChart);
    context = std::make_unique<CHtmlChartContext>(u"/nowhere/", sample.chart.get(), keeper, published, -1, false, false,
                                                  false, 0, 2, false, false);
  }
};

}  // namespace

TEST_F(CSampleTitles, TheTitleIsWrittenInItsPlaceWithItsRuns) {
  CString out;
  ASSERT_TRUE(context->WriteTitles(out));
  CZTTitle* title = sample.chart->GetTitle(0);
  ASSERT_NE(title, nullptr);
  // The sample's title is rich: its first run sets the label's font, the second differs in size
  // and weight only.
  EXPECT_GE(out.Find(u"font-weight:700; white-space:pre' fill='#1f3864'><tspan x='"), 0) << ToUtf8(out.str());
  EXPECT_GE(out.Find(u">Example Corporation</tspan>"), 0) << ToUtf8(out.str());
  EXPECT_GE(out.Find(u"><tspan style='font-size:33.33px; font-weight:400'>Organisation chart</tspan></tspan>"), 0)
      << ToUtf8(out.str());
  CDRect rect = title->GetTextRect(false);
  context->ToPageRect(rect);
  // Its first line lies inside the title's rectangle.
  const int at = out.Find(u"<tspan x='");
  ASSERT_GE(at, 0);
  int x = 0, y = 0;
  ASSERT_EQ(std::sscanf(ToUtf8(out.Mid(at).str()).c_str(), "<tspan x='%d' y='%d'", &x, &y), 2);
  const CVmlPoint topLeft = context->ToVmlPoint(rect.TopLeft()), bottomRight = context->ToVmlPoint(rect.BottomRight());
  EXPECT_GE(x, topLeft.x - 1);
  EXPECT_LE(x, bottomRight.x);
  EXPECT_GT(y, topLeft.y);
  EXPECT_LE(y, bottomRight.y + 1);
}

TEST_F(CSampleTitles, TitleTextsBecomeRunsWithTheirFieldsFilledIn) {
  struct Case {
    const char16_t* stored;
    const char16_t* expected;  // in the label
    bool styledRun;            // a run with a style of its own
  } cases[] = {
      {u"<b>&'c'", u">&lt;b&gt;&amp;&#39;c&#39;</tspan>", false},
      {u"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Part &[SubchartNum\\u1?]}", u">Part 1</tspan>", false},
      {u"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\b B\\b0 p}", u">B<tspan style='font-weight:400'>p</tspan></tspan>", true},
  };
  XPtr<XChSubTitle> header;
  ASSERT_TRUE(sample.subChart->GetSubTitle(1, &header) && header);
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.stored));
    sample.project->ExecuteCommand(XCommand(c.stored, header.get()));
    sample.chart->Init(nullptr, nullptr);
    CString out;
    ASSERT_TRUE(context->WriteTitles(out));
    EXPECT_GE(out.Find(c.expected), 0) << ToUtf8(out.str());
    EXPECT_EQ(Count(out, u"<tspan style='"), 1 + int(c.styledRun)) << ToUtf8(out.str());  // the title's second run
  }
}

TEST_F(CSampleTitles, TheMasterPagesTitleLiesUnderTheSubChartsOwn) {
  XPtr<XChSubTitle> title;
  ASSERT_TRUE(sample.subChart->GetSubTitle(0, &title) && title);
  const LONG was = sample.project->SetMode(2);
  sample.project->ExecuteCommand(XCommand(u"Master title", title.get()));
  sample.project->SetMode(was);
  sample.chart->Init(nullptr, nullptr);
  CString out;
  ASSERT_TRUE(context->WriteTitles(out));
  const int master = out.Find(u">Master title<"), own = out.Find(u">Example Corporation<");
  ASSERT_GE(master, 0) << ToUtf8(out.str());
  EXPECT_LT(master, own);
}

TEST_F(CSampleTitles, TheNoteAndTheLegendEntriesAreWrittenAndTheCommentIsNot) {
  CString out;
  ASSERT_TRUE(context->WriteFreeObjects(out));
  int legendEntries = 0, comments = 0;
  for (CZTFreeObj* object : sample.chart->GetFreeObjList()) {
    if (auto* legend = dynamic_cast<CZTLegend*>(object)) legendEntries += int(legend->GetLegendItemList().GetCount());
    comments += dynamic_cast<CZTComment*>(object) != nullptr;
  }
  EXPECT_EQ(legendEntries, 3);
  EXPECT_EQ(comments, 1);
  // The note's text and one text per entry.
  EXPECT_GE(Count(out, u"<text "), 1 + legendEntries) << ToUtf8(out.str());
  for (CZTFreeObj* object : sample.chart->GetFreeObjList()) {
    if (!dynamic_cast<CZTComment*>(object)) continue;
    CString nothing(u"old");
    EXPECT_TRUE(context->WriteFreeObject(nothing, object));
    EXPECT_TRUE(nothing.IsEmpty());
  }
}
