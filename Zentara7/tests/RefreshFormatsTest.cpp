// The import's formats are applied again on a refresh: each target box whose source box had a
// format is logged when the application changed it, and the chart formats once for all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RefreshFixture.h"
#include "tools/refresh/RefreshChart.h"

namespace {

struct RefreshFormatsTest : refreshfixture::RefreshFixture {
  XPtr<XChPosition> ada = one.Box(nullptr, 1, u"Ada"), ben = one.Box(ada.get(), 2, u"Ben");
  XPtr<XChPosition> ada2 = two.Box(nullptr, 1, u"Ada"), ben2 = two.Box(ada2.get(), 2, u"Ben"),
                    eve2 = two.Box(ada2.get(), 5, u"Eve");
  XPtr<refreshfixture::CImportDataResult> formatsResult{new refreshfixture::CImportDataResult};

  RefreshFormatsTest() {
    MakeRefreshable(one.key, {{one.note, two.note}});
    formatsResult->source = two.project;
    formatsResult->map = result->map;
  }
  std::vector<std::string> Refresh() {
    Refresh::CImportRefreshImpl refresh(one.project.get(), formatsResult.get());
    Refresh::CRefreshLog passLog(FromUtf8((folder / "formats.ztx").string()));
    refresh.SetLog(&passLog);
    Refresh::CRefreshChart target(one.project.get(), one.chart.get(), &refresh, one.Scenario().get(), one.key);
    Refresh::CRefreshChart source(two.project.get(), two.chart.get(), &refresh, two.Scenario().get(), two.key);
    target.BuildPositionKeys();
    target.RefreshFormats(source);
    return LogLines(passLog);
  }
};

TEST_F(RefreshFormatsTest, ChangedBoxesAreLoggedEachAndTheChartFormatsOnce) {
  refreshfixture::CFakeImportData& data = formatsResult->data;
  data.formats.Values() = {{ada2->GetId(), u"gold"}, {ben2->GetId(), u"plain"}, {eve2->GetId(), u"red"}};
  data.chartFormats.Values() = {{u"first", u"bold"}, {u"second", u"thin"}};
  data.changing = {"gold", "first"};
  EXPECT_EQ(Refresh(), (std::vector<std::string>{"Format of position with id <1.00> was updated.",
                                                 "Chart properties were updated during refresh."}));
  // Eve has no box in the target, so her format is not applied.
  EXPECT_EQ(data.applied, (std::vector<std::string>{"gold", "plain", "first=bold", "second=thin"}));
}

}  // namespace
