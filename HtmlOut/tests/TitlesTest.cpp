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

// The first line of a text, escaped as a page shows it.
CString FirstLine(const CString& text) {
  CString line = text;
  for (const WCHAR* end : {u"\r", u"\n"})
    if (line.Find(end) >= 0) line = line.Left(line.Find(end));
  line.Trim();
  EscapeHtml(line, false);
  return line;
}

}  // namespace

TEST_F(CSampleTitles, TheTitleIsWrittenInItsPlace) {
  CString out;
  ASSERT_TRUE(context->WriteTitles(out));
  CZTTitle* title = sample.chart->GetTitle(0);
  ASSERT_NE(title, nullptr);
  auto* subTitle = dynamic_cast<XChSubTitle*>(title->GetXObj());
  ASSERT_NE(subTitle, nullptr);
  XVariant text;
  subTitle->GetPlainText(text, true);
  const CString first = FirstLine(text.GetText());
  ASSERT_FALSE(first.IsEmpty());
  EXPECT_GE(out.Find(u">" + first + u"<"), 0) << ToUtf8(out.str());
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
