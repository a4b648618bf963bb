// What a page shows of its chart: the auxiliary lines whose two ends it shows, and the lines
// leaving its top box, taken from the box above its root.
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "charts/auxlines/CAuxFmt.h"
#include "charts/auxlines/CAuxLine.h"
#include "charts/connectors/COnnector.h"
#include "orgdata/edits/CChartBoxOps.h"
#include "tests/fixtures/ChartFixture.h"
#include "vlx/XChDesign.h"

using namespace chartfixture;
using vlx::CAuxFmt;
using vlx::CPosition;
using vlx::CSubChart;

namespace {

class SubChartPartsTest : public ChartBoxesTest {
protected:
  LONG Line(CPosition* from, CPosition* to) {
    XPtr<XChAuxLine> made;
    chart->CreateAuxLine(&made);
    auto* line = dynamic_cast<vlx::CAuxLine*>(XPtr<XDataUnknown>(made.get()).get());
    if (!line || !line->Connection()) return -1;
    Set(line->Connection(), CAuxFmt::kStartRecordValue, from->GetKey());
    Set(line->Connection(), CAuxFmt::kEndRecordValue, to->GetKey());
    return line->GetKey();
  }
  static std::vector<LONG> Lines(XChSubChart* subChart) {
    std::vector<LONG> ids;
    XPtr<XIterator> lines;
    subChart->EnumAuxLines(&lines);
    for (XPtr<vlx::XObj> item; lines && lines->GetNext(&item) && item;)
      ids.push_back(dynamic_cast<vlx::CDataUnknown*>(XPtr<XDataUnknown>(item.get()).get())->GetKey());
    return ids;
  }
};

}  // namespace

// A page split off at a shared node shows every co-manager of the box above it.
TEST_F(SubChartPartsTest, PageListsTheLinesBothOfWhoseEndsItShows) {
  ASSERT_TRUE(top);
  chart->SetMultiSubCharts(true);
  XPtr<CPosition> boss = Box(top), k1 = Box(boss.get()), k2 = Box(boss.get()), c = Box(top);
  Box(k1.get());
  const LONG sharedId = 9001;  // a record without an office
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XDataUnknown> data(hierarchy.get());
    project->Create(data.get(), vlx::kRecordClass, sharedId, nullptr);
    chart->SetSharedSubordinates(boss.get(), sharedId, CPosition::kCoManagerStyle);
  }
  CPosition* shared = vlx::CChartBoxOps::CoManagerGroup(boss.get());
  ASSERT_TRUE(shared);
  XPtr<CSubChart> sub = SubChartAt(shared);
  ASSERT_TRUE(sub);
  XPtr<XChSubChart> main;
  ASSERT_TRUE(chart->GetMainSubChart(&main));
  const LONG both = Line(k1.get(), k2.get()), mainOnly = Line(k2.get(), c.get());
  ASSERT_NE(mainOnly, -1);
  EXPECT_EQ(Lines(sub.get()), std::vector<LONG>{both});
  EXPECT_EQ(Lines(main.get()), (std::vector<LONG>{both, mainOnly}));
}

TEST_F(SubChartPartsTest, TopBoxTakesTheLinePatternsOfTheBoxAboveTheRoot) {
  ASSERT_TRUE(top);
  chart->SetMultiSubCharts(true);
  XPtr<CPosition> a = Box(top), b = Box(a.get());
  XPtr<XChConnector> line;
  ASSERT_TRUE(a->GetConnector(2, &line));
  auto* connector = dynamic_cast<vlx::COnnector*>(line.get());
  const LONG dashed = connector->Pattern() + 1;
  Set(connector, vlx::COnnector::kPatternValue, dashed);
  XPtr<CSubChart> sub = SubChartAt(b.get());
  ASSERT_TRUE(sub && sub->GetTopBox());
  XPtr<XChConnector> taken;
  ASSERT_TRUE(sub->GetTopBox()->GetConnector(2, &taken));
  EXPECT_EQ(dynamic_cast<vlx::COnnector*>(taken.get())->Pattern(), dashed);
}

TEST_F(SubChartPartsTest, DesignWithoutBoxBackgroundIsReadAsPlainWhiteWhileAProjectIsWritten) {
  XPtr<XChSubChart> main;
  ASSERT_TRUE(chart->GetMainSubChart(&main));
  XPtr<XDataUnknown> found;
  ASSERT_TRUE(chart->FindRelated(vlx::kDefaultsClass, -41, &found));
  XPtr<XChBoxDesign> design(static_cast<vlx::XObj*>(found.get()));
  XPtr<XChDesignList> list;
  XPtr<XChDesignItem> item;
  ASSERT_TRUE(design->GetDesignList(-1, &list) && list->GetItem(XP_BOX, &item) && item);
  auto* itemData = dynamic_cast<vlx::CDataUnknown*>(XPtr<XDataUnknown>(item.get()).get());
  XPtr<CPropT<CBoxStyle, XP_BOX>> none;
  ASSERT_TRUE((CPropT<CBoxStyle, XP_BOX>::Create(&none)));
  none->background.style = CBackground::STYLE_NONE;
  none->SetMembers(CBoxStyle::M_BACKGROUND);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    itemData->CallWriteProp(none.get());
  }
  CBoxStyle read(CBoxStyle::M_BACKGROUND);
  const LONG mode = project->SetMode(2);
  EXPECT_TRUE(main->GetBoxStyle(read));
  project->SetMode(mode);
  EXPECT_EQ(read.background.style, CBackground::STYLE_SIMPLE);
  EXPECT_EQ(read.background.color, CBackground::kWhite);
  XPtr<CPropT<CBoxStyle, XP_BOX>> kept;
  ASSERT_TRUE((CPropT<CBoxStyle, XP_BOX>::Create(&kept)));
  kept->SetMembers(CBoxStyle::M_BACKGROUND);
  ASSERT_TRUE(itemData->ReadProp(kept.get(), 0));
  EXPECT_EQ(kept->background.style, CBackground::STYLE_SIMPLE);  // the item itself was normalised
}
