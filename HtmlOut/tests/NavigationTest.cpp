#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ContextFixture.h"
#include "HtmlOut/HtmlText.h"
#include "SampleChart.h"
#include "VLZtxx/records/CChartStyle.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

using htmltest::Count;

TEST(PictureAddresses, AddressesOfPictureFilesAreKnownByTheirSchemeAndExtension) {
  struct Case {
    const WCHAR* text;
    bool picture;
  };
  for (const Case& c : {Case{u"HTTP://host/photo.JPG", true}, Case{u"file:\\\\server\\photo.jpeg", true},
                        Case{u"ftp://host/a.png", true}, Case{u"file:///home/a.tiff", true},
                        Case{u"https://host/a.png", false}, Case{u"host/photo.jpg", false},
                        Case{u"http://host/page.html", false}, Case{u"", false}}) {
    EXPECT_EQ(IsPictureAddress(c.text), c.picture) << ToUtf8(CString(c.text).str());
  }
  EXPECT_FALSE(IsPictureSource(nullptr));
}

namespace {

struct CSampleNavigation : ::testing::Test {
  htmltest::CSampleChart sample;
  CBoxPhotoKeeper keeper;
  std::vector<LONGLONG> published;
  std::vector<CZTBox*> boxes;

  void SetUp() override {
    ASSERT_TRUE(sample.subChart);
    htmltest::CollectBoxes(sample.chart->GetRootGroupBox(), boxes);
  }
  CZTBox* DrillBox() const {
    for (CZTBox* box : boxes)
      if (box->IsDownDrill() && box->GetChildSubChart()) return box;
    return nullptr;
  }
  std::unique_ptr<CHtmlChartContext> Context() {
    return std::make_unique<CHtmlChartContext>(u"/nowhere/", sample.chart.get(), keeper, published, -1, false, false,
                                               false, 0, 2, false, false);
  }
};

}  // namespace

TEST_F(CSampleNavigation, ADrillBoxLinksItsArrowToThePageOfItsSubChart) {
  CZTBox* box = DrillBox();
  ASSERT_NE(box, nullptr);
  const LONGLONG child = box->GetChildSubChart()->GetKey64();
  CString out;
  Context()->WriteSubChartArrows(out, *box);
  EXPECT_TRUE(out.IsEmpty()) << "an unpublished sub-chart gets no arrow: " << ToUtf8(out.str());

  published.push_back(child);
  auto context = Context();
  context->WriteSubChartArrows(out, *box);
  EXPECT_EQ(out.Find(u"\t<a href='" + ChartPageName(child) + u"' name='SubChartArrow'>\n"), 0) << ToUtf8(out.str());
  EXPECT_EQ(Count(out, u"</a>"), 1);
  CChartStyle style(CChartStyle::kAllMembers);
  XPtr<XChart> chart;
  sample.subChart->GetChart(&chart);
  ASSERT_TRUE(chart && chart->GetChartStyle(style));
  ASSERT_EQ(sample.chart->GetChartArrowStyle(), 0);
  ASSERT_EQ(style.mapOrientation, 0);
  // The arrow's tip 0.16 inch below the middle of the box's bottom edge.
  CDRect rect = box->GetRect(false);
  context->ToPageRect(rect);
  const CVmlPoint tip = context->ToVmlPoint({rect.CenterPoint().x, rect.bottom + 0.16});
  EXPECT_GE(out.Find(FormatText("%d %d", tip.x, tip.y)), 0) << ToUtf8(out.str());
  EXPECT_EQ(Count(out, u"<polyline "), 1);
}

TEST_F(CSampleNavigation, DottedLineReportsAreLinkedToTheBoxesOfTheirManagers) {
  int areas = 0;
  for (CZTBox* box : boxes) {
    if (box->GetDottedLineAreaSize().cy <= 1e-6) continue;
    ++areas;
    std::vector<CString> names;
    box->GetAllDottedPositions(names);
    ASSERT_FALSE(names.empty());
    auto context = Context();
    CString out(u"before");
    context->WriteDottedLineReports(out, *box);
    EXPECT_EQ(out.Find(u"before"), 0);  // appended
    EXPECT_GE(out.Find(u"Also reports to:"), 0) << ToUtf8(out.str());
    const XPtr<XChPosition> first = box->GetNextDottedPosition(0);
    ASSERT_TRUE(first);
    XPtr<XChSubChart> page;
    ASSERT_TRUE(first->GetSubChart(&page) && page);
    EXPECT_GE(out.Find(u"<a href='" + ChartPageName(page->GetKey64()) + u"#" +
                       CHtmlChartContext::FormatGroupId(first.get()) + u"'>"),
              0)
        << ToUtf8(out.str());
    EXPECT_EQ(Count(out, u"<a href="), int(names.size()));
  }
  EXPECT_EQ(areas, 2);  // the auditor's two boxes
}
