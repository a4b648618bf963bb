// The sub-chart break commands on a real chart window: breaks at two boxes in one step, removing
// one break and all of them, and Up only below the top sub-chart; the root owner told after deletes.
#include <memory>

#include "ModelFakes.h"
#include "ToolFixture.h"
#include "ZT5Wizard/CSplitInfo.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

namespace chartwin {
namespace {

constexpr UINT kInsertBreaks = 400, kRemoveBreak = 401, kRemoveAll = 33039, kUp = 402, kNewSubCharts = 193,
               kCreateSubCharts = 399;

class SubChartBreakTest : public ToolTest {
protected:
  LONG SubCharts() const {
    XPtr<XIterator> all;
    view->GetXChart()->EnumSubCharts2(&all);
    return all ? all->GetSize() : 0;
  }
  // Two boxes that may root sub-charts, neither below the other.
  std::vector<CZTBox*> Breakable() const {
    std::vector<CZTBox*> found;
    for (CZTBox* box : Boxes(view))
      if (found.size() < 2 && view->CanBreakAt(box, true) && box->GetLevel() >= 2 &&
          (found.empty() || found[0]->GetLevel() == box->GetLevel()))
        found.push_back(box);
    return found;
  }
};

TEST_F(SubChartBreakTest, BreaksAtTwoBoxesAreOneStepAndRemoveAllTakesThemBack) {
  EXPECT_FALSE(StateIn(view, kInsertBreaks).enabled);
  EXPECT_FALSE(StateIn(view, kUp).enabled);
  const std::vector<CZTBox*> boxes = Breakable();
  ASSERT_EQ(boxes.size(), 2u);
  const XPtr<XChPosition> first(boxes[0]->GetXPosition()), second(boxes[1]->GetXPosition());
  view->SetActiveElement(boxes[0], true, false, true);
  view->SetActiveElement(boxes[1], false, false, true);
  ASSERT_TRUE(StateIn(view, kInsertBreaks).enabled);
  const LONG before = SubCharts();
  const int steps = Steps();
  Choose(kInsertBreaks);
  EXPECT_EQ(SubCharts(), before + 2);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Insert sub-chart break(s)"));
  // One break goes, then all.
  auto* again = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(first.get(), 0));
  ASSERT_TRUE(again);
  view->SetActiveElement(again, true, false, true);
  ASSERT_TRUE(StateIn(view, kRemoveBreak).enabled);
  Choose(kRemoveBreak);
  EXPECT_EQ(SubCharts(), before + 1);
  ASSERT_TRUE(StateIn(view, kRemoveAll).enabled);
  Choose(kRemoveAll);
  EXPECT_EQ(SubCharts(), 1);
  EXPECT_FALSE(StateIn(view, kRemoveAll).enabled);
}

// The name of a field both boxes show with a text, and their texts; empty when there is none.
struct CNamingField {
  CString name;
  std::u16string texts[2];
};

CNamingField SharedTextField(XChPosition* first, XChPosition* second) {
  XPtr<XIterator> fields;
  first->EnumFields(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) {
    auto* field = dynamic_cast<XChField*>(item.get());
    XPtr<XChFieldDef> definition;
    auto* named = field && field->GetFieldDef(&definition) ? dynamic_cast<XObject*>(definition.get()) : nullptr;
    XPtr<XChField> other;
    if (!named || !named->HasName() || !second->GetField(field->GetId(), &other) || !other) continue;
    CNamingField found{named->GetName(), {ChartWindowTest::FieldText(field), ChartWindowTest::FieldText(other.get())}};
    if (!found.texts[0].empty() && !found.texts[1].empty() && found.texts[0] != found.texts[1]) return found;
  }
  return {};
}

std::u16string SubChartName(XChPosition* box) {
  XPtr<XChSubChart> below;
  XPtr<XChPosition> top;
  if (!box->GetOpenedSubChart(&below, &top) || !below) return u"(none)";
  auto* named = dynamic_cast<XObject*>(below.get());
  return named ? std::u16string(named->GetName().str()) : u"";
}

TEST_F(SubChartBreakTest, BreaksTakeTheirNamesFromTheNamingFieldOnlyWhenTheSplitSettingsNameFromAField) {
  const std::vector<CZTBox*> boxes = Breakable();
  ASSERT_EQ(boxes.size(), 2u);
  const XPtr<XChPosition> first(boxes[0]->GetXPosition()), second(boxes[1]->GetXPosition());
  const CNamingField field = SharedTextField(first.get(), second.get());
  ASSERT_FALSE(field.name.IsEmpty());
  for (const int32_t naming : {0, 1}) {
    CSplitInfo& split = document->GetSplitInfo();
    split.m_nNameType = naming;
    split.m_strNameTypeField = field.name;
    for (const XPtr<XChPosition>& position : {first, second}) {
      auto* box = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(position.get(), 0));
      ASSERT_TRUE(box);
      view->SetActiveElement(box, position == first, false, true);
    }
    Choose(kInsertBreaks);
    if (naming == 1) {
      EXPECT_EQ(SubChartName(first.get()), field.texts[0]);
      EXPECT_EQ(SubChartName(second.get()), field.texts[1]);
    } else {
      EXPECT_NE(SubChartName(first.get()), field.texts[0]);
      EXPECT_NE(SubChartName(second.get()), field.texts[1]);
    }
    Run(view, 33092);
    Pump();
  }
}

TEST_F(SubChartBreakTest, NewSubChartsBreaksAtASelectedBoxThatMayCarryOne) {
  EXPECT_TRUE(StateIn(view, kCreateSubCharts).enabled);
  EXPECT_FALSE(StateIn(view, kNewSubCharts).enabled) << "nothing is selected";
  const std::vector<CZTBox*> boxes = Breakable();
  ASSERT_FALSE(boxes.empty());
  view->SetActiveElement(boxes[0], true, false, true);
  ASSERT_TRUE(StateIn(view, kNewSubCharts).enabled);
  const LONG before = SubCharts();
  const int steps = Steps();
  Choose(kNewSubCharts);
  EXPECT_EQ(SubCharts(), before + 1);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Insert sub-chart break(s)"));
}

TEST_F(SubChartBreakTest, BreaksAreMadeInTheReverseOfTheSelectionOrder) {
  const std::vector<CZTBox*> boxes = Breakable();
  ASSERT_EQ(boxes.size(), 2u);
  const XPtr<XChPosition> first(boxes[0]->GetXPosition()), second(boxes[1]->GetXPosition());
  view->SetActiveElement(boxes[0], true, false, true);
  view->SetActiveElement(boxes[1], false, false, true);
  // The order the selection keeps them in.
  const CZTElementList& selected = view->GetSelection()->GetSelectionList();
  ASSERT_EQ(selected.GetCount(), 2);
  const XPtr<XChPosition> listedFirst(dynamic_cast<CZTBox*>(*selected.begin())->GetXPosition());
  const XPtr<XChPosition> listedLast = listedFirst.get() == first.get() ? second : first;
  Choose(kInsertBreaks);
  // The model numbers its sub-charts as it makes them.
  const auto keyOf = [](XChPosition* box) {
    XPtr<XChSubChart> below;
    XPtr<XChPosition> top;
    return box->GetOpenedSubChart(&below, &top) && below ? below->GetKey64() : -1;
  };
  ASSERT_NE(keyOf(first.get()), -1);
  ASSERT_NE(keyOf(second.get()), -1);
  EXPECT_LT(keyOf(listedLast.get()), keyOf(listedFirst.get()));
}

TEST_F(SubChartBreakTest, UpShowsTheParentSubChartAndAnotherChartsSubChartIsNotShown) {
  const std::vector<CZTBox*> boxes = Breakable();
  ASSERT_FALSE(boxes.empty());
  const XPtr<XChPosition> link(boxes[0]->GetXPosition());
  XChSubChart* top = view->GetXSubChart();
  view->SetActiveElement(boxes[0], true, false, true);
  Choose(kInsertBreaks);
  XPtr<XChSubChart> below;
  XPtr<XChPosition> root;
  ASSERT_TRUE(link->GetOpenedSubChart(&below, &root) && below);
  ASSERT_TRUE(view->NavigateSubchart(below.get(), nullptr));
  Pump();
  ASSERT_EQ(view->GetXSubChart(), below.get());
  ASSERT_TRUE(StateIn(view, kUp).enabled);
  Choose(kUp);
  EXPECT_EQ(view->GetXSubChart(), top);
  EXPECT_FALSE(StateIn(view, kUp).enabled);
  // The sub-chart of a chart the view does not show.
  std::unique_ptr<CZentaraDoc> other = NewDocument();
  XPtr<XChSubChart> elsewhere;
  ASSERT_TRUE(other->GetXProject()->GetFirstSubChart(&elsewhere));
  EXPECT_EQ(view->NavigateSubchart(elsewhere.get(), nullptr), nullptr);
  EXPECT_EQ(view->GetXSubChart(), top);
}


// A chart whose root object may have an owner that records what it was told.
class RootOwnerRecorder : public XChRootOwner, public vlx::CObj {
public:
  void UpdateFromRoot(LONG what, LONG detail) override { calls.emplace_back(what, detail); }
  std::vector<std::pair<LONG, LONG>> calls;
};

class OwnedRoot : public XChRoot, public vlx::CObj {
public:
  explicit OwnedRoot(RootOwnerRecorder* owner) : m_owner(owner) {}
  bool GetRootOwner(XChRootOwner** owner) override { return XObjCopyRef(m_owner, owner); }

private:
  RootOwnerRecorder* m_owner;
};

class ChartWithRoot : public NullChart {
public:
  explicit ChartWithRoot(XChRoot* root) : m_root(root) {}
  bool GetRootObject(XChRoot** root) override { return XObjCopyRef(m_root, root); }

private:
  XChRoot* m_root;
};

TEST(RootOwnerTest, OnlyAnOwnerOfTheChartsRootIsUpdatedWithTwoAndZero) {
  vlx::CScopedObj<RootOwnerRecorder> owner;
  vlx::CScopedObj<OwnedRoot> owned(&owner), orphan(nullptr);
  vlx::CScopedObj<ChartWithRoot> ownedChart(&owned), orphanChart(&orphan), rootless(nullptr);
  for (XChart* chart : std::initializer_list<XChart*>{nullptr, &rootless, &orphanChart})
    CZentaraView::RefreshRootOwnerOf(chart);
  EXPECT_TRUE(owner.calls.empty());
  CZentaraView::RefreshRootOwnerOf(&ownedChart);
  EXPECT_EQ(owner.calls, (std::vector<std::pair<LONG, LONG>>{{2, 0}}));
}

TEST_F(SubChartBreakTest, AnEngineChartIsItsOwnRootAndReportsNoOwner) {
  XPtr<XChRoot> root;
  XPtr<XChRootOwner> owner;
  ASSERT_TRUE(view->GetXChart()->GetRootObject(&root));
  EXPECT_FALSE(root->GetRootOwner(&owner));
  EXPECT_FALSE(owner);
}

}  // namespace
}  // namespace chartwin
