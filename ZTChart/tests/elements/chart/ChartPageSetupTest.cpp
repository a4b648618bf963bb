#include <gtest/gtest.h>

#include "tests/support/ElementFixture.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/chart/CPageSettings.h"
#include "ZTChart/elements/chart/CPrintHelper.h"

namespace elements {
namespace {

class ChartPageSetupTest : public ElementTest {
protected:
  // Sets page members of the main sub-chart's style through the project's set-property command.
  void SetPage(LONG members, const CSubChartStyle& values) {
    XPtr<XProperty> page;
    ASSERT_TRUE(XCreateProp(&page, XP_SUBCHART));
    dynamic_cast<CSubChartStyle&>(*page) = values;
    page->SetMembers(members);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(page.get()), static_cast<vlx::XObj*>(subChart.get())));
  }
};

TEST_F(ChartPageSetupTest, PageSettingsComeFromTheMainSubChartAndChangeNothing) {
  Add(Add(root, "Boss"), "Worker");
  CSubChartStyle page;
  page.orientation = 2;
  page.paperSize = 5;
  page.paperExtent = {14.0, 8.5};
  page.pageFlags = CSubChartStyle::F_ADJUST_TO_SCALE;
  page.scale = 50;
  page.printMargins = CDoubleRect{0.5, 0.5, 0.5, 0.5};
  SetPage(CSubChartStyle::M_ORIENTATION | CSubChartStyle::M_PAPER_SIZE | CSubChartStyle::M_PAGE_OPTIONS |
              CSubChartStyle::M_SCALE | CSubChartStyle::M_PRINT_MARGINS,
          page);
  const LONG steps = UndoSteps();

  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  CPageSettings settings;
  ASSERT_TRUE(built.GetPageSettings(&settings));
  EXPECT_TRUE(settings.landscape);
  EXPECT_EQ(settings.paperSize, 5);
  EXPECT_EQ(settings.paperWidth, 14.0);
  EXPECT_FALSE(settings.fitToPage);
  EXPECT_EQ(settings.percent, 50);
  EXPECT_EQ(settings.margins, CDRect(0.5, 0.5, 0.5, 0.5));

  // A 30-inch chart at half size on 13 printable inches takes two pages across.
  built.SetSize(CDSize(30, 5));
  const CZTPrintInfo* info = built.GetZTPrintInfo(true);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->printMode, CZTPrintInfo::kScaled);
  EXPECT_EQ(info->pagesAcross, 2);
  EXPECT_EQ(info->pagesDown, 1);
  EXPECT_EQ(built.GetPublishRect(), CDRect(0.5, 0.5, 13.5, 8.0));
  EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(ChartPageSetupTest, WithoutAChartTheDefaultsHold) {
  CZTChart detached;
  CPageSettings settings;
  EXPECT_FALSE(detached.GetPageSettings(&settings));
  const CZTPrintInfo* info = detached.GetZTPrintInfo(false);
  ASSERT_NE(info, nullptr);
  EXPECT_NEAR(info->paperWidth * 25.4, 210, 1e-9);
  // On the printer the helper answers, so that a preview scales by something.
  EXPECT_EQ(info->resolutionX, CPrintHelper::kNoPrinterResolution);
  EXPECT_EQ(info->resolutionY, CPrintHelper::kNoPrinterResolution);
  EXPECT_EQ(detached.GetZTPrintInfo(false), info);  // kept until renewed
}

}  // namespace
}  // namespace elements
