// The import's formats are applied again on a refresh: each target box whose source box had a
// format is logged when the application changed it, and the chart formats once for all.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RefreshFixture.h"
#include "ZT5Wizard/ImportMaps.h"
#include "tools/refresh/RefreshChart.h"

namespace {

// Applies nothing but notes what it was asked, and reports a change for the listed texts.
class CRecordingImportData : public IRfImportData {
public:
  CMapFormat* GetMapFormat() override { return &formats; }
  CMapSpecial* GetMapSpecial() override { return &chartFormats; }
  CMapBreakAt* GetMapBreakAt() override { return nullptr; }
  bool ApplySpecialValue(XObject* object, const CString& value) override {
    applied.push_back(ToUtf8(value.str()));
    return object && changing.count(ToUtf8(value.str()));
  }
  bool ApplySpecialValue(XObject*, const CString& name, const CString& value) override {
    applied.push_back(ToUtf8(name.str()) + "=" + ToUtf8(value.str()));
    return changing.count(ToUtf8(name.str()));
  }
  bool IsCombineEnabled() override { return false; }
  LONG GetCombineFieldId() override { return -1; }
  bool IsCombineLeafsOnly() override { return false; }
  bool IsCombineWithoutPeers() override { return false; }
  CExpression* GetCombineExpression() override { return nullptr; }
  int GetMultiRecordStyle() override { return 0; }
  bool IsFlatten() override { return false; }
  bool IsGroupEnabled() override { return false; }
  bool IsGroupLeafsOnly() override { return false; }
  bool IsGroupWithoutPeers() override { return false; }
  LONG GetGroupFieldId() override { return -1; }
  CExpression* GetGroupExpression() override { return nullptr; }
  int GetMessageCount() override { return 0; }
  bool GetMessage(int, CString&) override { return false; }

  CMapFormat formats;
  CMapSpecial chartFormats;
  std::set<std::string> changing;
  std::vector<std::string> applied;
};

class CFormatsResult : public refreshfixture::CFakeImportResult {
public:
  IRfImportData* GetImportData() override { return &data; }
  CRecordingImportData data;
};

struct RefreshFormatsTest : refreshfixture::RefreshFixture {
  XPtr<XChPosition> ada = one.Box(nullptr, 1, u"Ada"), ben = one.Box(ada.get(), 2, u"Ben");
  XPtr<XChPosition> ada2 = two.Box(nullptr, 1, u"Ada"), ben2 = two.Box(ada2.get(), 2, u"Ben"),
                    eve2 = two.Box(ada2.get(), 5, u"Eve");
  XPtr<CFormatsResult> formatsResult{new CFormatsResult};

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
  CRecordingImportData& data = formatsResult->data;
  data.formats.Values() = {{ada2->GetId(), u"gold"}, {ben2->GetId(), u"plain"}, {eve2->GetId(), u"red"}};
  data.chartFormats.Values() = {{u"first", u"bold"}, {u"second", u"thin"}};
  data.changing = {"gold", "first"};
  EXPECT_EQ(Refresh(), (std::vector<std::string>{"Format of position with id <1.00> was updated.",
                                                 "Chart properties were updated during refresh."}));
  // Eve has no box in the target, so her format is not applied.
  EXPECT_EQ(data.applied, (std::vector<std::string>{"gold", "plain", "first=bold", "second=thin"}));
}

}  // namespace
