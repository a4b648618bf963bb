// The hierarchy's tree edits over real charts: every chart makes its own boxes, so the styles,
// spacing and twins that a chart gives a new box are the same whichever edit made it; the start
// bit of a box that opens a sub-chart, which places the boxes below it on that sub-chart; and the
// project's current sub-chart when sub-charts go.
#include "VLZtxx/records/CSpacingStyle.h"
#include "orgdata/edits/CChartBoxOps.h"
#include "orgdata/edits/CTreeEdits.h"
#include "orgdata/tree/CHierarchy.h"
#include "tests/fixtures/ChartFixture.h"
#include "tests/fixtures/FormatFakes.h"

using namespace chartfixture;
using vlx::CChart;
using vlx::CPosition;
using vlx::CTreeEdits;
using Ops = vlx::CChartBoxOps;

namespace {

std::vector<LONG> ChildIds(CPosition* box) {
  std::vector<LONG> ids;
  for (CPosition* child : box->ChildrenInOrder()) ids.push_back(child->GetKey());
  return ids;
}

class ChartTreeEditsTest : public ChartBoxesTest {
protected:
  ChartTreeEditsTest() : second(NewChart()) {}
  template <class Fn>
  auto Edit(Fn fn) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    CTreeEdits edits(*dynamic_cast<vlx::CHierarchy*>(hierarchy.get()));
    return fn(edits);
  }
  // A subordinate made by the hierarchy, so that both charts hold it.
  XPtr<CPosition> Sub(CPosition* parent) {
    CPosition* made = nullptr;
    Edit([&](CTreeEdits& edits) { return edits.InsertSubordinate(&made, parent, -1); });
    return XPtr<CPosition>(made);
  }
  LONG SpacingRecord(double vertical) {
    auto spacing = formatfakes::Prop<CSpacingStyle>(0x1F);
    spacing->vertSpacing = vertical;
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XDataUnknown* record = project->GetCached(spacing.get(), vlx::kSpacingFmtClass);
    return record ? record->GetKey() : -1;
  }
  static LONG SpacingOf(CPosition* box) {
    vlx::CDataUnknown* record = box->Format(CPosition::kSpacing);
    return record ? record->GetKey() : -1;
  }
  CPosition* In(CChart* other, CPosition* box) { return box->FindCounterpart(other); }
  static int Twins(CPosition* box, LONG id) {
    int count = box->GetKey() == id && (box->StoredFlags() & CPosition::kClone) ? 1 : 0;
    for (CPosition* child : box->ChildrenInOrder()) count += Twins(child, id);
    return count;
  }

  XPtr<CChart> second;
};

}  // namespace

TEST_F(ChartTreeEditsTest, AManagerPutAboveABoxTakesItsParentsStyleAndSpacingInEveryChart) {
  ASSERT_TRUE(top && second);
  XPtr<CPosition> a = Sub(top), x = Sub(a.get()), b = Sub(a.get());
  ASSERT_TRUE(b && In(second.get(), b.get()));
  const LONG style = 3, spacing = SpacingRecord(0.7);
  for (CChart* each : {chart.get(), second.get()}) {
    Set(In(each, a.get()), CPosition::kBranchStyleValue, style);
    Set(In(each, a.get()), CPosition::kFormatRefs[CPosition::kSpacing].valueId, spacing);
  }
  project->ClearUndoHistory(true, true);

  CPosition* made = nullptr;
  const LONG id = Edit([&](CTreeEdits& edits) { return edits.InsertManager(&made, b.get(), -1); });
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Chart(), static_cast<XChart*>(chart.get()));
  for (CChart* each : {chart.get(), second.get()}) {
    CPosition* manager = In(each, made);
    ASSERT_TRUE(manager) << each->GetId();
    EXPECT_EQ(ChildIds(In(each, a.get())), (std::vector<LONG>{x->GetKey(), id}));
    EXPECT_EQ(ChildIds(manager), std::vector<LONG>{b->GetKey()});
    EXPECT_EQ(manager->BranchStyleWord(), style);
    EXPECT_EQ(SpacingOf(manager), spacing);
  }
  Undo();
  for (CChart* each : {chart.get(), second.get()})
    EXPECT_EQ(ChildIds(In(each, a.get())), (std::vector<LONG>{x->GetKey(), b->GetKey()}));
}

// Co-managers below a shared node that opens its own sub-chart have twins on that sub-chart; the
// hierarchy's edits make and delete them with the boxes.
TEST_F(ChartTreeEditsTest, CoManagersMadeAndDeletedByTheHierarchyKeepTheirTwins) {
  ASSERT_TRUE(top);
  chart->SetMultiSubCharts(true);
  XPtr<CPosition> boss = Sub(top), k1 = Sub(boss.get());
  Sub(k1.get());
  Edit([&](CTreeEdits& edits) {
    edits.SetBranchStyle(boss.get(), CPosition::kCoManagerStyle, -1);
    return 0;
  });
  CPosition* shared = Ops::CoManagerGroup(boss.get());
  ASSERT_TRUE(shared);
  ASSERT_TRUE(SubChartAt(shared));
  XPtr<XChSubChart> sub;
  ASSERT_TRUE(chart->GetSubChart(shared->GetKey(), &sub));
  auto twins = [&](LONG id) { return Twins(top, id) + Twins(sub->GetTopBox(), id); };

  CPosition* beside = nullptr;
  const LONG besideId = Edit([&](CTreeEdits& edits) { return edits.InsertPeer(&beside, k1.get(), false, -1); });
  ASSERT_TRUE(beside);
  EXPECT_EQ(beside->GetKind(), CPosition::kCoManager);
  EXPECT_EQ(twins(besideId), 1);
  Edit([&](CTreeEdits& edits) {
    edits.DeleteBox(beside);
    return 0;
  });
  EXPECT_EQ(twins(besideId), 0);
}

// The new box becomes the one co-manager of the former co-managers' box, and the former
// co-managers its shared subordinates.
TEST_F(ChartTreeEditsTest, AManagerAboveACoManagerBecomesTheOneCoManagerOverTheFormerOnes) {
  ASSERT_TRUE(top);
  XPtr<CPosition> boss = Sub(top), k1 = Sub(boss.get()), k2 = Sub(boss.get());
  Edit([&](CTreeEdits& edits) {
    edits.SetBranchStyle(boss.get(), CPosition::kCoManagerStyle, -1);
    return 0;
  });
  ASSERT_EQ(k1->GetKind(), CPosition::kCoManager);
  project->ClearUndoHistory(true, true);

  CPosition* made = nullptr;
  const LONG id = Edit([&](CTreeEdits& edits) { return edits.InsertManager(&made, k1.get(), -1); });
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetKey(), id);
  for (CChart* each : {chart.get(), second.get()}) {
    CPosition* manager = In(each, made);
    ASSERT_TRUE(manager) << each->GetId();
    EXPECT_EQ(manager->GetParentBox(), In(each, boss.get()));
    EXPECT_EQ(manager->GetKind(), CPosition::kCoManager);
    EXPECT_EQ(Ops::Others(In(each, boss.get())), std::vector<CPosition*>{manager});
    CPosition* shared = Ops::CoManagerGroup(In(each, boss.get()));
    ASSERT_TRUE(shared);
    for (CPosition* former : {k1.get(), k2.get()}) EXPECT_TRUE(Ops::IsWithin(In(each, former), shared));
    EXPECT_EQ(In(each, boss.get())->BranchStyle(), CPosition::kCoManagerStyle);
  }
  Undo();
  for (CChart* each : {chart.get(), second.get()}) EXPECT_EQ(In(each, k1.get())->GetParentBox(), In(each, boss.get()));
}

TEST_F(ChartTreeEditsTest, BoxesBelowASplitOffRootBelongToItsSubChart) {
  ASSERT_TRUE(top);
  chart->SetMultiSubCharts(true);
  XPtr<CPosition> a = Box(top), b = Box(a.get()), c = Box(b.get());
  XPtr<vlx::CSubChart> sub = SubChartAt(b.get());
  ASSERT_TRUE(sub);
  EXPECT_TRUE(b->StoredFlags() & CPosition::kOpensSubChart);
  struct Case {
    CPosition* box;
    XChSubChart* page;
  };
  XPtr<XChSubChart> main;
  ASSERT_TRUE(chart->GetMainSubChart(&main));
  for (const Case& each : {Case{a.get(), main.get()}, Case{b.get(), main.get()}, Case{c.get(), sub.get()}}) {
    XPtr<XChSubChart> page;
    EXPECT_TRUE(each.box->GetSubChart(&page));
    EXPECT_EQ(page.get(), each.page) << each.box->GetKey();
  }
  EXPECT_TRUE(b->HasSubChart());
  EXPECT_EQ(b->GetChildCount(nullptr), 0);  // its children show on its own page
  // The commit names the page that shows a changed box.
  project->BeginUpdate(0, 0, true);
  c->SetValueById(CPosition::kRedrawValue, nullptr, 0);
  XUpdator* description = project->CommitUpdate();
  ASSERT_TRUE(description);
  EXPECT_TRUE(description->GetObjectFlags(sub.get()) & 0x2000);
  EXPECT_FALSE(description->GetObjectFlags(main.get()) & 0x2000);
  description->Clear();
  Delete(sub.get());
  EXPECT_FALSE(b->StoredFlags() & CPosition::kOpensSubChart);
  Undo();
  EXPECT_TRUE(b->StoredFlags() & CPosition::kOpensSubChart);
  XPtr<XChSubChart> page;
  EXPECT_TRUE(c->GetSubChart(&page));
  EXPECT_EQ(page->GetId(), b->GetKey());

  // A page left without boxes goes when the hierarchy moves its last box away.
  Edit([&](CTreeEdits& edits) { return edits.MoveUnder(c.get(), a.get()); });
  EXPECT_FALSE(chart->GetSubChart(b->GetKey(), nullptr));
  EXPECT_FALSE(b->StoredFlags() & CPosition::kOpensSubChart);
}

// A deleted current sub-chart hands over to another chart's page, or to none, after which the next
// new page becomes current.
TEST_F(ChartTreeEditsTest, ADeletedCurrentSubChartHandsOverSoThatNewOnesBecomeCurrent) {
  XPtr<XChSubChart> current, main, secondMain;
  ASSERT_TRUE(chart->GetMainSubChart(&main) && second->GetMainSubChart(&secondMain));
  ASSERT_TRUE(project->GetFirstSubChart(&current));
  ASSERT_EQ(current.get(), main.get());
  Delete(chart.get());
  ASSERT_TRUE(project->GetFirstSubChart(&current));
  EXPECT_EQ(current.get(), secondMain.get());
  Delete(second.get());
  EXPECT_FALSE(project->GetFirstSubChart(&current));

  // A current page that goes with its chart's main page hands over to another chart's page.
  XPtr<CChart> other = NewChart(), next = NewChart();
  ASSERT_TRUE(other && next && next->GetMainSubChart(&main));
  other->SetMultiSubCharts(true);
  XPtr<XChSubChart> otherMain;
  ASSERT_TRUE(other->GetMainSubChart(&otherMain));
  CPosition* otherTop = otherMain->GetTopBox();
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XDataUnknown> data(hierarchy.get());
    const LONG id = scenario->CreateOffice(nullptr);
    project->Create(data.get(), vlx::kRecordClass, id, nullptr);
    project->Create(static_cast<XDataUnknown*>(otherTop), vlx::kPositionClass, id, nullptr);
    auto* split = dynamic_cast<vlx::CSubChart*>(project->Create(static_cast<XDataUnknown*>(other.get()), vlx::kSubChartClass, id, nullptr));
    ASSERT_TRUE(split);
    split->SetValueById(vlx::CSubChart::kCurrentValue, nullptr, 0);
  }
  Delete(other.get());
  ASSERT_TRUE(project->GetFirstSubChart(&current));
  EXPECT_EQ(current.get(), main.get());
  Delete(next.get());
  EXPECT_FALSE(project->GetFirstSubChart(&current));

  next = NewChart();
  ASSERT_TRUE(next && next->GetMainSubChart(&main));
  ASSERT_TRUE(project->GetFirstSubChart(&current));
  EXPECT_EQ(current.get(), main.get());
}
