// A chart's level designs rebuilt from the boxes of a sub-chart: each level takes the formats of
// its first box, and designs of levels no box reaches are deleted.
#include "VLZtxx/records/CBoxStyle.h"
#include "charts/designs/CSetDesignSelector.h"
#include "tests/fixtures/ChartFixture.h"
#include "vlx/XChDesign.h"

using chartfixture::ChartBoxesTest;

namespace {

class BoxDesignsFromBoxesTest : public ChartBoxesTest {
protected:
  XPtr<XChSubChart> Main(vlx::CChart* of) {
    XPtr<XChSubChart> main;
    of->GetMainSubChart(&main);
    return main;
  }
  void Reshape(XProped* target, EBoxShape shape) {
    XPtr<XProperty> change;
    ASSERT_TRUE(XCreateProp(&change, XP_BOX));
    dynamic_cast<CBoxStyle&>(*change).shape = shape;
    change->SetMembers(CBoxStyle::M_SHAPE);
    project->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(change.get()), target));
  }
  static EBoxShape Shape(XProped* of) {
    XPtr<XProperty> read;
    XCreateProp(&read, XP_BOX);
    read->SetMembers(CBoxStyle::M_SHAPE);
    return of && of->GetProp(0, read.get()) ? dynamic_cast<CBoxStyle&>(*read).shape : EBoxShape(-1);
  }
  static XProped* BoxItem(XChart* of, LONG level, XPtr<XChDesignItem>& item) {
    XPtr<XChBoxDesign> design;
    XPtr<XChDesignList> list;
    if (of->GetBoxDesign(level, &design) && design && design->GetDesignList(-1, &list) && list) list->GetItem(XP_BOX, &item);
    return dynamic_cast<XProped*>(item.get());
  }
  static std::set<LONG> Levels(XChart* of) {
    std::set<LONG> levels;
    XPtr<XIterator> designs;
    of->EnumBoxDesigns(&designs);
    for (XPtr<vlx::XObj> item; designs && designs->GetNext(&item) && item;)
      levels.insert(XPtr<XChBoxDesign>(item.get())->GetLevel());
    return levels;
  }
};

}  // namespace

TEST_F(BoxDesignsFromBoxesTest, LevelsTakeTheirFirstBoxAndUnreachedLevelsGo) {
  const XPtr<vlx::CPosition> one = Box(top), two = Box(one), three = Box(two);
  Reshape(dynamic_cast<XProped*>(static_cast<XChPosition*>(two.get())), SHAPE_OCTAGON);
  ASSERT_EQ(Shape(dynamic_cast<XProped*>(static_cast<XChPosition*>(two.get()))), SHAPE_OCTAGON);
  XPtr<XChBoxDesign> deep;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    ASSERT_TRUE(chart->GetBoxDesign(7, &deep) && deep);
  }
  deep.Release();
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    EXPECT_TRUE(vlxutils::SetBoxDesigns(Main(chart), nullptr, nullptr, false));
  }
  XPtr<XChDesignItem> item;
  EXPECT_EQ(Shape(BoxItem(chart, 2, item)), SHAPE_OCTAGON);
  EXPECT_NE(Shape(BoxItem(chart, 3, item)), SHAPE_OCTAGON);
  const std::set<LONG> levels = Levels(chart);
  EXPECT_FALSE(levels.count(7)) << "levels no box reaches are deleted";
  EXPECT_TRUE(levels.count(3));

  // A chart of its top box alone deletes no design.
  const XPtr<vlx::CChart> bare = NewChart();
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    ASSERT_TRUE(bare->GetBoxDesign(5, &deep) && deep);
    EXPECT_TRUE(vlxutils::SetBoxDesigns(Main(bare), nullptr, nullptr, false));
  }
  EXPECT_TRUE(Levels(bare).count(5));
}
