// The chart over its boxes: the walk with and without several sub-charts, the sub-chart lists
// rebuilt from the box tree, box groups with undo, and the drawings anchored to a box.
#include <pthread.h>

#include <set>
#include <vector>

#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/CopyExports.h"
#include "VLZtxx/PositionsList.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/boxlayout/CL6Cell.h"
#include "charts/boxlayout/CL6Item.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/designs/CDesignItem.h"
#include "charts/drawings/CDrawing.h"
#include "copy/CBranchTemplateBuilder.h"
#include "orgdata/chartfields/CFieldFmt.h"
#include "orgdata/edits/CChartBoxOps.h"
#include "orgdata/fields/CFieldDef.h"
#include "orgdata/tree/CHierarchy.h"
#include "tests/fixtures/ChartFixture.h"
#include "tests/fixtures/FileFixtures.h"

using namespace chartfixture;
using vlx::CChart;
using vlx::CPosition;
using vlx::CSubChart;

TEST_F(ChartBoxesTest, WalkEntersSubChartsOnlyWhenSeveralAreAllowed) {
  ASSERT_TRUE(top);
  XPtr<CPosition> a = Box(top), b = Box(a), c = Box(top);
  ASSERT_TRUE(a && b && c);
  chart->SetMultiSubCharts(true);
  XPtr<CSubChart> sub = SubChartAt(a);
  ASSERT_TRUE(sub);
  XPtr<XChPosition> root;
  EXPECT_TRUE(sub->GetRootBox(&root) && root.get() == static_cast<XChPosition*>(a.get()));
  const LONG A = a->GetKey(), B = b->GetKey(), C = c->GetKey();

  std::vector<LONG> walked = Walk();
  EXPECT_EQ(walked, (std::vector<LONG>{A, A, B, C}));  // the sub-chart's stand-in for A comes before A's children
  chart->SetMultiSubCharts(false);
  EXPECT_EQ(Walk(), (std::vector<LONG>{A, B, C}));
}

// A sub-chart walks its own boxes: the box that opens a sub-chart below is its last, and the
// sub-chart below starts at the stand-in for that box.
TEST_F(ChartBoxesTest, ASubChartWalksItsOwnBoxesOnly) {
  ASSERT_TRUE(top);
  XPtr<CPosition> a = Box(top), b = Box(a), d = Box(b), e = Box(d), c = Box(top);
  chart->SetMultiSubCharts(true);
  XPtr<CSubChart> sub = SubChartAt(a), deeper = SubChartAt(d);
  ASSERT_TRUE(sub && deeper);
  XPtr<XChSubChart> main;
  ASSERT_TRUE(chart->GetMainSubChart(&main) && main);
  const auto walked = [](XChSubChart* subChart, bool secondOrder) {
    std::vector<LONG> ids;
    subChart->ForEachBox([](XChPosition* box, void* out) { static_cast<std::vector<LONG>*>(out)->push_back(box->GetId()); },
                         &ids, true, secondOrder);
    return ids;
  };
  const LONG A = a->GetKey(), B = b->GetKey(), C = c->GetKey(), D = d->GetKey(), E = e->GetKey();
  for (bool secondOrder : {false, true}) {
    EXPECT_EQ(walked(main.get(), secondOrder), (std::vector<LONG>{A, C})) << secondOrder;
    EXPECT_EQ(walked(sub.get(), secondOrder), (std::vector<LONG>{A, B, D})) << secondOrder;
    EXPECT_EQ(walked(deeper.get(), secondOrder), (std::vector<LONG>{D, E})) << secondOrder;
  }
}

TEST_F(ChartBoxesTest, RebuiltListsReportMovedAndRemovedSubCharts) {
  ASSERT_TRUE(top);
  XPtr<CPosition> a = Box(top), c = Box(top);
  Box(c);
  chart->SetMultiSubCharts(true);
  XPtr<CSubChart> first = SubChartAt(a), second = SubChartAt(c);
  ASSERT_TRUE(first && second);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    chart->RefreshForCommit();
  }
  EXPECT_EQ(chart->SubChartIds(true), (std::vector<LONG>{chart->GetId(), a->GetKey(), c->GetKey()}));

  chart->SetHidingLevel(2);  // an applied filter: starts without visible boxes below leave the second list
  project->BeginUpdate(0, 0, true);
  chart->RefreshForCommit();
  XUpdator* description = project->CommitUpdate();
  ASSERT_TRUE(description);
  EXPECT_EQ(description->GetObjectFlags(static_cast<XChSubChart*>(first.get())) & 0x12, 2u);
  EXPECT_EQ(description->GetObjectFlags(static_cast<XChSubChart*>(second.get())) & 0x12, 16u);
  description->Clear();
  EXPECT_EQ(chart->SubChartIds(true), (std::vector<LONG>{chart->GetId(), c->GetKey()}));
  EXPECT_EQ(chart->SubChartIds(false).size(), 3u);  // the first list keeps every start
}

TEST_F(ChartBoxesTest, GroupsFormRingsWithOneHeadAndUndoBack) {
  ASSERT_TRUE(top);
  XPtr<CPosition> a = Box(top), b = Box(top), c = Box(top);
  const LONG A = a->GetKey(), B = b->GetKey(), C = c->GetKey();
  // Each grouped box carries the grouped bit, the head the head bit too; the boxes answer their ring.
  auto bits = [&] {
    std::vector<DWORD> flags;
    for (CPosition* box : {a.get(), b.get(), c.get()}) flags.push_back(box->GetFlags(0) & (CPosition::kDotted | CPosition::kRingHead));
    return flags;
  };
  constexpr DWORD kGrouped = CPosition::kDotted, kHead = CPosition::kDotted | CPosition::kRingHead;
  Link(a.get(), b.get());
  EXPECT_EQ(chart->GroupRing(B), (std::vector<LONG>{A, B}));
  Link(b.get(), c.get());
  EXPECT_EQ(chart->GroupRing(C), (std::vector<LONG>{A, B, C}));
  EXPECT_EQ(chart->GetNextInRing(c.get()), static_cast<XChPosition*>(a.get()));
  EXPECT_EQ(bits(), (std::vector<DWORD>{kHead, kGrouped, kGrouped}));
  XPtr<XChPosition> next;
  EXPECT_TRUE(b->GetNextDotted(&next, nullptr) && next.get() == static_cast<XChPosition*>(c.get()));

  Link(a.get(), a.get());  // the head leaves: the next box leads
  EXPECT_EQ(chart->GroupRing(B), (std::vector<LONG>{B, C}));
  EXPECT_EQ(chart->GetNextInRing(a.get()), nullptr);
  EXPECT_EQ(bits(), (std::vector<DWORD>{0, kHead, kGrouped}));
  EXPECT_FALSE(a->GetNextDotted(&next, nullptr));
  Undo();
  EXPECT_EQ(chart->GroupRing(B), (std::vector<LONG>{A, B, C}));
  Undo();
  EXPECT_EQ(chart->GroupRing(A), (std::vector<LONG>{A, B}));

  CRecordingWriter writer;
  chart->Enumerate(&writer);
  std::vector<LONG> groupIds;
  for (LONG id : writer.Ids())
    if (id == 164 || id == 180 || id == 204) groupIds.push_back(id);
  EXPECT_EQ(groupIds, (std::vector<LONG>{164, 180, 204}));
}

TEST_F(ChartBoxesTest, GroupsReadFromAFileResolveOnceTheirBoxesExist) {
  ASSERT_TRUE(top);
  XPtr<CPosition> a = Box(top), b = Box(top);
  const LONG A = a->GetKey(), B = b->GetKey(), gone = 99999;
  project->SuspendNotifications();
  using Stored = std::pair<LONG, LONG>;
  for (const Stored& value : {Stored{164, A}, Stored{180, gone}, Stored{180, B}, Stored{204, 0}, Stored{164, A},
                              Stored{204, 0}})  // a group of one is dropped at its end
    chart->SetValueById(value.first, value.first == 204 ? nullptr : &value.second, 0);
  project->ResumeNotifications();
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    chart->ProcessPending();
  }
  EXPECT_EQ(chart->GroupRing(B), (std::vector<LONG>{A, B}));
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    chart->ClearBoxGroups();
  }
  EXPECT_TRUE(chart->GroupRing(A).empty());
}

TEST_F(ChartBoxesTest, CommandInAnUpdateCommitsThroughTheChartSteps) {
  ASSERT_TRUE(top);
  XPtr<CPosition> a = Box(top), b = Box(top);
  XPtr<XChSubChart> main;
  ASSERT_TRUE(chart->GetMainSubChart(&main));
  project->ClearUndoHistory(true, true);

  project->BeginUpdate(0, 0, true);
  project->ExecuteCommand(XCommand(u"Renamed", static_cast<XChart*>(chart.get())));
  const LONG style = 3;
  chart->SetValueById(CChart::kStyle1Value, &style, 0);
  const LONGLONG pair = (static_cast<LONGLONG>(a->GetKey()) << 32) | static_cast<ULONG>(b->GetKey());
  chart->SetValueById(CChart::kGroupPairValue, &pair, 0);
  XUpdator* description = project->CommitUpdate();
  ASSERT_TRUE(description);
  // The name (8) asks the items to refresh their content (0x200 and 0x80); those item bits stay off the chart.
  EXPECT_EQ(description->GetObjectFlags(static_cast<XChart*>(chart.get())), 0x2008u);
  EXPECT_EQ(description->GetChangeFlags(vlx::kChartClass), 0x2008u);
  // A box's group change (0x1000) reaches the sub-chart that shows it as 4.
  EXPECT_EQ(description->GetObjectFlags(main.get()) & 0x284, 0x284u);
  EXPECT_EQ(description->GetObjectFlags(static_cast<XChPosition*>(a.get())) & 0x1F1000, 0x1000u);
  description->Clear();
  XPtr<XIterator> steps;
  ASSERT_TRUE(project->EnumUndoSteps(&steps));
  EXPECT_EQ(steps->GetSize(), 1);

  Undo();
  EXPECT_FALSE(chart->HasName());
  EXPECT_TRUE(chart->GroupRing(a->GetKey()).empty());
}

TEST_F(ChartBoxesTest, DeletedBoxTakesItsDrawingAlongAndUndoBringsBothBack) {
  ASSERT_TRUE(top);
  XPtr<CPosition> a = Box(top);
  XPtr<XChDrawing> made;
  ASSERT_NE(chart->CreateDrawing(&made, nullptr, 0), -1);
  auto* drawing = dynamic_cast<vlx::CDrawing*>(made.get());
  ASSERT_TRUE(drawing);
  XPtr<CPropT<CDrawingStyle, XP_DRAWING>> binding;
  ASSERT_TRUE((CPropT<CDrawingStyle, XP_DRAWING>::Create(&binding)));
  binding->binding = BIND_BOX;
  binding->anchor = XPtr<vlx::XObj>(static_cast<XChPosition*>(a.get()));
  binding->SetMembers(CDrawingStyle::M_BINDING);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    drawing->WriteProp(binding.get());
  }
  auto count = [&](bool bound) {
    XPtr<XIterator> list;
    bound ? chart->EnumBoundDrawings(&list) : chart->EnumDrawings(&list);
    return list->GetSize();
  };
  auto listedByBox = [&] {
    XPtr<XIterator> list;
    a->EnumDrawings(&list);
    XPtr<vlx::XObj> first;
    return list && list->GetSize() == 1 && list->GetNext(&first) && first.get() == static_cast<vlx::XObj*>(made.get());
  };
  ASSERT_EQ(drawing->AnchorCode(), vlx::CDrawing::kAnchorBox);
  EXPECT_EQ(count(true), 1);
  EXPECT_EQ(count(false), 0);
  EXPECT_TRUE(listedByBox());

  Delete(a.get());
  EXPECT_TRUE(drawing->IsDeleted());
  EXPECT_EQ(count(true), 0);
  EXPECT_EQ(count(false), 0);
  Undo();
  EXPECT_FALSE(a->IsDeleted());
  EXPECT_FALSE(drawing->IsDeleted());
  EXPECT_EQ(drawing->Anchor(), static_cast<vlx::CDataUnknown*>(a.get()));
  EXPECT_EQ(count(true), 1);
  EXPECT_EQ(count(false), 0);
  EXPECT_TRUE(listedByBox());
}

// A chain of boxes deeper than any stack of calls would hold is walked to its end.
TEST_F(ChartBoxesTest, WalksReachEveryDepth) {
  ASSERT_TRUE(top);
  constexpr size_t kDepth = 4200;
  std::vector<LONG> chain;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    CPosition* at = top;
    for (size_t i = 0; i < kDepth; ++i) {
      at = Box(at).get();
      chain.push_back(at->GetKey());
    }
  }
  EXPECT_EQ(Walk(), chain);
  XPtr<XChSubChart> main;
  ASSERT_TRUE(chart->GetMainSubChart(&main) && main);
  size_t seen = 0;
  main->ForEachBox([](XChPosition*, void* count) { ++*static_cast<size_t*>(count); }, &seen, true, false);
  EXPECT_EQ(seen, kDepth);
  XPtr<XChPosition> first;
  ASSERT_TRUE(top->GetChild(0, &first) >= 0 && first);
  EXPECT_EQ(vlxutils::GetBranchSpan(first.get(), true), LONG(kDepth - 1));
}

// Runs the call on a thread with a small stack, as a host's worker thread may have.
template <class Fn>
void OnSmallStack(Fn fn, size_t bytes = 512 * 1024) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, bytes);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, [](void* call) -> void* { return (*static_cast<Fn*>(call))(), nullptr; }, &fn), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// A chain far deeper than a recursion over it could go on a small stack, each box inserted through
// the commands in its own step, all of it on that stack: every new box finds its sub-chart; the
// walks, the whole-chart list, a branch template, a chart of the branch and a selection reach the
// end; a move half-way up takes the branch along, a sub-chart opened further
// down takes the boxes below it; the project is released there too.
TEST_F(ChartBoxesTest, AChainBeyondAnyStackIsMadeWalkedAndReleased) {
  ASSERT_TRUE(top);
  static constexpr int kDepth = 10000;
  OnSmallStack([this] {
    XPtr<XChSubChart> main;
    ASSERT_TRUE(chart->GetMainSubChart(&main) && main);
    std::vector<XPtr<XChPosition>> chain{XPtr<XChPosition>(static_cast<XChPosition*>(top))};
    for (int i = 0; i < kDepth; ++i) {
      XPtr<XChPosition> made;
      ASSERT_TRUE(chain.back()->Insert(2, &made) && made) << i;
      XPtr<XChSubChart> shown;
      ASSERT_TRUE(made->GetSubChart(&shown) && shown.get() == main.get()) << i;
      chain.push_back(made);
    }
    EXPECT_EQ(vlxutils::GetPositionLevel(chain.back().get()), kDepth);
    EXPECT_EQ(Walk().size(), size_t(kDepth));
    std::vector<XPtr<XChPosition>> listed;
    vlxutils::PosListOptions whole(&listed, chart.get(), nullptr, nullptr);
    whole.choice = vlxutils::PosListOptions::EntireChart;
    vlxutils::CreatePositionsList(whole);
    EXPECT_EQ(listed, std::vector<XPtr<XChPosition>>(chain.begin() + 1, chain.end()));
    XPtr<XProject> branchTemplate;
    EXPECT_EQ(vlx::CBranchTemplateBuilder(&host).Build(&branchTemplate, chain[1].get()), 0);
    XPtr<XChart> ofBranch;
    scenario->CreateChart(&ofBranch, static_cast<vlx::XObj*>(chain[1].get()), nullptr, u"Branch", false);
    ASSERT_TRUE(ofBranch);
    size_t copied = 0;
    ofBranch->ForEachBox([](XChPosition*, void* count) { ++*static_cast<size_t*>(count); }, &copied, 1, false);
    EXPECT_EQ(copied, size_t(kDepth));
    XPtr<XProject> duplicate;
    ASSERT_LE(XCopyProject(&duplicate, static_cast<XProject*>(project.get())), 9);
    ASSERT_TRUE(duplicate);
    copied = 0;
    duplicate->ForEachBox([](XChPosition*, void* count) { ++*static_cast<size_t*>(count); }, &copied);
    EXPECT_EQ(copied, size_t(2 * kDepth));  // the chart and the chart of the branch
    duplicate = XPtr<XProject>();
    // The box below the top and one half-way down, moved under the top together: the selection
    // walks the whole chain, and the box half-way down takes its branch along.
    CPosition* middle = dynamic_cast<CPosition*>(chain[kDepth / 2].get());
    XPtr<CStdListIterator> both(new CStdListIterator);
    for (int at : {1, kDepth / 2}) both->emplace_back(chain[at].get());
    XCommand move(kMoveBoxesCode, nullptr, static_cast<XIterator*>(both.get()));
    move.value.SetObjectWord(static_cast<XChPosition*>(top), 2);  // under
    project->ExecuteCommand(move);
    ASSERT_EQ(middle->GetParentBox(), top);
    ASSERT_EQ(dynamic_cast<CPosition*>(chain[1].get())->GetParentBox(), top);
    XPtr<XChSubChart> shown;
    EXPECT_TRUE(chain.back()->GetSubChart(&shown) && shown.get() == main.get());
    // A sub-chart opened further down takes the boxes below it, and only those.
    XPtr<XChSubChart> opened;
    ASSERT_TRUE(chain[3 * kDepth / 4]->CreateSubChart(&opened, false) && opened);
    EXPECT_TRUE(chain.back()->GetSubChart(&shown) && shown.get() == opened.get());
    EXPECT_TRUE(chain[kDepth / 2 + 1]->GetSubChart(&shown) && shown.get() == main.get());
    int depth = 0;
    for (CPosition* at = dynamic_cast<CPosition*>(chain.back().get()); at && at != top; at = at->GetParentBox()) ++depth;
    EXPECT_EQ(depth, kDepth - kDepth / 2 + 1);
    chain.clear();
    ofBranch = XPtr<XChart>();
    branchTemplate = XPtr<XProject>();
    top = nullptr;
    chart = nullptr;
    hierarchy = nullptr;
    scenario = nullptr;
    scenarioIf = nullptr;
    project = nullptr;
  }, 128 * 1024);
}

// A branch deeper than a walk with a call per level could go on a worker's small stack is saved
// and opened again with every box, and the opened project is released on that stack too. On that
// stack a call per level would run out well before this depth.
TEST_F(ChartBoxesTest, ABranchOfAnyDepthIsSavedAndOpenedWithEveryBox) {
  ASSERT_TRUE(top);
  constexpr size_t kDepth = 20000;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    CPosition* at = top;
    for (size_t i = 0; i < kDepth; ++i) at = Box(at).get();
  }
  filefixtures::CTempFolder folder;
  const std::u16string path = folder.File("deep.ztx");
  int saved = -1, opened = -1;
  size_t boxes = 0;
  OnSmallStack([&] {
    saved = XSaveProjectFile(static_cast<XProject*>(project.get()), path.c_str(), eflProject7, false);
    XPtr<XProject> reopened;
    opened = XOpenProjectFile(&reopened, &host, path.c_str(), eflAny, ettNone);
    if (reopened) reopened->ForEachBox([](XChPosition*, void* count) { ++*static_cast<size_t*>(count); }, &boxes);
  });
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(boxes, kDepth);
}

// A sub-chart lists the drawings bound to it or to one of its boxes, and no other.
TEST_F(ChartBoxesTest, ASubChartListsTheDrawingsBoundToItOrItsBoxes) {
  ASSERT_TRUE(top);
  XPtr<CPosition> a = Box(top), below = Box(a), c = Box(top);
  chart->SetMultiSubCharts(true);
  XPtr<CSubChart> sub = SubChartAt(a);
  ASSERT_TRUE(sub);
  XPtr<XChSubChart> main;
  ASSERT_TRUE(chart->GetMainSubChart(&main) && main);
  auto boundTo = [&](vlx::XObj* anchor, EDrawingBinding binding) {
    XPtr<XChDrawing> made;
    EXPECT_NE(chart->CreateDrawing(&made, nullptr, 0), -1);
    XPtr<CPropT<CDrawingStyle, XP_DRAWING>> style;
    EXPECT_TRUE((CPropT<CDrawingStyle, XP_DRAWING>::Create(&style)));
    style->binding = binding;
    style->anchor = XPtr<vlx::XObj>(anchor);
    style->SetMembers(CDrawingStyle::M_BINDING);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    dynamic_cast<vlx::CDrawing*>(made.get())->WriteProp(style.get());
    return static_cast<vlx::XObj*>(made.get());
  };
  vlx::XObj* onSub = boundTo(static_cast<XChSubChart*>(sub.get()), BIND_SUBCHART);
  vlx::XObj* onBelow = boundTo(static_cast<XChPosition*>(below.get()), BIND_BOX);
  vlx::XObj* onMain = boundTo(static_cast<XChPosition*>(c.get()), BIND_BOX);
  auto listed = [](XChSubChart* of) {
    XPtr<XIterator> list;
    of->EnumBoundDrawings(&list);
    std::set<vlx::XObj*> drawings;
    for (XPtr<vlx::XObj> item; list && list->GetNext(&item) && item;) drawings.insert(item.get());
    return drawings;
  };
  EXPECT_EQ(listed(sub.get()), (std::set<vlx::XObj*>{onSub, onBelow}));
  EXPECT_EQ(listed(main.get()), (std::set<vlx::XObj*>{onMain}));
}

namespace {

std::vector<LONG> ChildIds(CPosition* box) {
  std::vector<LONG> ids;
  for (CPosition* child : box->ChildrenInOrder()) ids.push_back(child->GetKey());
  return ids;
}

}  // namespace

TEST_F(ChartBoxesTest, MovesRefuseWhatBreaksTheTreeAndDropEmptiedGroupNodes) {
  ASSERT_TRUE(top);
  XPtr<CPosition> a = Box(top), b = Box(a.get()), group = Node(top, 8001);
  XPtr<CPosition> c = Box(group.get());
  ASSERT_EQ(group->GetKind(), CPosition::kGroupNode);
  project->ClearUndoHistory(true, true);
  auto move = [&](CPosition* box, CPosition* parent) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    chart->MoveBox(box, parent, true);
  };
  move(b.get(), a.get());  // its present parent
  move(a.get(), b.get());  // into its own subtree
  EXPECT_FALSE(project->EnumUndoSteps(nullptr));
  EXPECT_EQ(a->GetParentBox(), top);

  move(c.get(), a.get());
  EXPECT_EQ(ChildIds(a.get()), (std::vector<LONG>{b->GetKey(), c->GetKey()}));
  EXPECT_EQ(ChildIds(top), std::vector<LONG>{a->GetKey()});  // the emptied group node went
  Undo();
  EXPECT_EQ(ChildIds(top), (std::vector<LONG>{a->GetKey(), 8001}));
  EXPECT_EQ(c->GetParentBox(), group.get());
}

TEST_F(ChartBoxesTest, GroupingLevelGoesInAndOutThroughTheParkingRoot) {
  ASSERT_TRUE(top);
  XPtr<CPosition> a = Box(top), x = Box(a.get()), y = Box(a.get());
  const std::vector<LONG> both{x->GetKey(), y->GetKey()};
  auto level = [&](CPosition* box, bool insert) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    chart->SetGroupingLevel(box, 8002, insert);
  };
  level(a.get(), true);
  ASSERT_EQ(ChildIds(a.get()), std::vector<LONG>{8002});
  CPosition* node = a->ChildrenInOrder().front();
  EXPECT_EQ(ChildIds(node), both);
  level(a.get(), false);
  EXPECT_EQ(ChildIds(a.get()), both);  // the emptied level went with the moves

  level(x.get(), false);  // nothing below x: refused
  EXPECT_EQ(x->GetParentBox(), a.get());
  Undo();
  Undo();
  EXPECT_EQ(ChildIds(a.get()), both);
}

TEST_F(ChartBoxesTest, SharedSubordinatesAreGatheredAndHandedToTheNamedChild) {
  ASSERT_TRUE(top);
  XPtr<CPosition> boss = Box(top), k1 = Box(boss.get()), k2 = Box(boss.get());
  XPtr<CPosition> s1 = Box(k1.get()), s2 = Box(k2.get());
  const LONG sharedId = 9001;  // a record without an office
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XDataUnknown> data(hierarchy.get());
    project->Create(data.get(), vlx::kRecordClass, sharedId, nullptr);
    chart->SetSharedSubordinates(boss.get(), sharedId, CPosition::kCoManagerStyle);
  }
  EXPECT_EQ(boss->BranchStyle(), CPosition::kCoManagerStyle);
  CPosition* shared = vlx::CChartBoxOps::CoManagerGroup(boss.get());
  ASSERT_TRUE(shared);
  EXPECT_EQ(ChildIds(shared), (std::vector<LONG>{s1->GetKey(), s2->GetKey()}));
  EXPECT_TRUE(k1->ChildrenInOrder().empty() && k2->ChildrenInOrder().empty());

  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    chart->SetSharedSubordinates(boss.get(), 12345, 0);  // no such child: refused
  }
  EXPECT_TRUE(vlx::CChartBoxOps::CoManagerGroup(boss.get()));
  EXPECT_EQ(boss->BranchStyle(), CPosition::kCoManagerStyle);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    chart->SetSharedSubordinates(boss.get(), k2->GetKey(), 0);
  }
  EXPECT_FALSE(vlx::CChartBoxOps::CoManagerGroup(boss.get()));
  EXPECT_EQ(ChildIds(k2.get()), (std::vector<LONG>{s1->GetKey(), s2->GetKey()}));
  EXPECT_EQ(boss->BranchStyle(), 0);
  Undo();
  ASSERT_TRUE(vlx::CChartBoxOps::CoManagerGroup(boss.get()));
  EXPECT_EQ(ChildIds(vlx::CChartBoxOps::CoManagerGroup(boss.get())), (std::vector<LONG>{s1->GetKey(), s2->GetKey()}));
}

// Boxes made while the factory is suspended, as a read makes them, take their fields' formats from
// their own level's design, and from that design as it is after a change.
TEST_F(ChartBoxesTest, FieldsMadeInAReadTakeTheFormatsOfTheirLevelsDesignAsItIs) {
  ASSERT_TRUE(top);
  XPtr<XChFieldDef> def;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->CreateFieldDef(&def, -1);
  }
  ASSERT_TRUE(def);
  const LONG field = def->GetId();
  auto designItem = [&](LONG level) -> vlx::CDesignItem* {
    XPtr<XChBoxDesign> design;
    XPtr<XChDesignList> list;
    XPtr<XChDesignItem> item;
    if (!chart->GetBoxDesign(level, &design) || !design || !design->GetDesignList(field, &list) || !list ||
        !list->GetItem(XP_TEXT, &item))
      return nullptr;
    return dynamic_cast<vlx::CDesignItem*>(item.get());  // held by its list
  };
  auto giveFace = [&](LONG level, const char16_t* face) {
    XPtr<XProperty> made;
    XCreateProp(&made, XP_TEXT);
    dynamic_cast<CTextStyle*>(made.get())->SetFaceName(face);
    made->SetMembers(CTextStyle::M_FACE_NAME);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    designItem(level)->WriteProp(made.get());
  };
  auto designFont = [&](LONG level) -> XDataUnknown* {
    vlx::CDesignItem* item = designItem(level);
    return item ? static_cast<XDataUnknown*>(item->FormatRecord(vlx::CDesignItem::kFirstRef).get()) : nullptr;
  };
  auto font = [&](CPosition* box) -> XDataUnknown* {
    XPtr<XChField> shown;
    box->GetField(field, &shown);
    auto* format = dynamic_cast<vlx::CFieldFmt*>(shown.get());
    return format ? format->GetRef(vlx::CFieldFmt::rFont) : nullptr;
  };
  constexpr LONG level = 1;  // of a box under the root
  giveFace(level, u"Arial");
  giveFace(level + 1, u"Courier New");
  ASSERT_TRUE(designFont(level) && designFont(level + 1) && designFont(level) != designFont(level + 1));

  project->SuspendNotifications();
  XPtr<CPosition> a = Box(top), b = Box(a), otherBranch = Box(top), belowOther = Box(otherBranch);
  ASSERT_EQ(vlxutils::GetPositionLevel(a.get()), level);
  EXPECT_EQ(font(a), designFont(level));
  EXPECT_EQ(font(otherBranch), designFont(level));
  EXPECT_EQ(font(b), designFont(level + 1));
  EXPECT_EQ(font(belowOther), designFont(level + 1));
  XDataUnknown* const deeper = designFont(level + 1);
  Delete(designItem(level + 1));
  XPtr<CPosition> afterChange = Box(a);
  project->ResumeNotifications();
  EXPECT_EQ(font(afterChange), nullptr);
  EXPECT_EQ(font(b), deeper);  // the box made before keeps its formats

  // A face given anew to the level's design reaches the next box of the level only.
  XDataUnknown* const before = designFont(level);
  giveFace(level, u"Times New Roman");
  ASSERT_NE(designFont(level), before);
  project->SuspendNotifications();
  XPtr<CPosition> afterFace = Box(top);
  project->ResumeNotifications();
  EXPECT_EQ(font(afterFace), designFont(level));
  EXPECT_EQ(font(a), before);
}

// A field added to the chart joins every box: boxes that shared a layout share the new one, a box
// with a layout of its own gets its own, and each new field looks like the field above it in that
// box; one undo gives every box its layout back.
TEST_F(ChartBoxesTest, AFieldJoinsEveryBoxSharedLayoutsStaySharedAndEachBoxKeepsItsLook) {
  ASSERT_TRUE(top);
  const auto field = [&](const char16_t* name, DWORD schema) {
    XPtr<XChFieldDef> made;
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->CreateFieldDef(&made, -1);
    auto* def = dynamic_cast<vlx::CDataUnknown*>(made.get());
    def->SetValueById(3, name, 0);
    def->SetValueById(vlx::CFieldDef::kSchemaValue, &schema, 0);
    return made;
  };
  XPtr<XChFieldDef> name = field(u"Name", efsName), title = field(u"Title", efsTitle), phone = field(u"Phone", efsPhone);
  {
    auto* owner = dynamic_cast<vlx::CDataUnknown*>(project->GetProjectObject());
    XPtr<vlx::CL6Root> root(new vlx::CL6Root(owner, -1));
    for (XChFieldDef* placed : {name.get(), title.get()}) root->PlaceFieldDef(placed, nullptr);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    ASSERT_TRUE(project->Create(static_cast<XDataUnknown*>(owner), vlx::kLayoutRootClass, -1, static_cast<XDataUnknown*>(root.get())));
  }
  const auto layoutOf = [](CPosition* box) {
    CL6PosStyle style(CL6PosStyle::M_LAYOUT);
    return box->GetL6PosStyle(style, 0) ? dynamic_cast<vlx::CL6Root*>(style.layout.get()) : nullptr;
  };
  const auto placed = [&](CPosition* box) {
    std::vector<LONG> ids;
    vlx::CL6Root* layout = layoutOf(box);
    for (LONG r = 0; layout && r < layout->Count(vlx::CL6Root::kGridRows); ++r) {
      vlx::CL6Cell* cell = layout->GetCell(r, 0);
      auto* item = cell && cell->ItemCount() ? dynamic_cast<vlx::CL6Item*>(cell->GetItem(0)) : nullptr;
      ids.push_back(item ? item->GetFieldDef(nullptr) : -9);
    }
    return ids;
  };
  const auto member = [&](vlx::CDataUnknown* target, XChFieldDef* def, LONG length) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    target->SetValueById(-52, static_cast<XDataUnknown*>(dynamic_cast<vlx::CDataUnknown*>(def)), length);
  };
  const auto height = [](CPosition* box, XChFieldDef* def) {
    CTextStyle text(CTextStyle::M_HEIGHT);
    XPtr<XChField> shown;
    box->GetField(def->GetId(), &shown);
    return shown && shown->GetTextStyle(text, 0) ? text.font.lfHeight : 0;
  };
  XPtr<CPosition> a = Box(top), b = Box(a), c = Box(a), d = Box(top);
  vlx::CL6Root* shared = layoutOf(a.get());
  ASSERT_TRUE(shared && layoutOf(b.get()) == shared && layoutOf(d.get()) == shared);
  member(d.get(), title.get(), 1);  // d has a layout of its own
  {
    // b's Title is larger: its Phone, placed under it, takes that look.
    XPtr<XProperty> big;
    ASSERT_TRUE(XCreateProp(&big, XP_TEXT));
    dynamic_cast<CTextStyle&>(*big).font.lfHeight = -20;
    big->SetMembers(CTextStyle::M_HEIGHT);
    XPtr<XChField> shown;
    ASSERT_TRUE(b->GetField(title->GetId(), &shown) && shown);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    dynamic_cast<vlx::CDataUnknown*>(shown.get())->CallWriteProp(big.get());
  }
  const LONG plain = height(a.get(), phone.get());
  ASSERT_NE(plain, -20);

  member(chart.get(), phone.get(), 0);
  vlx::CL6Root* joined = layoutOf(a.get());
  ASSERT_TRUE(joined && joined != shared);
  EXPECT_EQ(placed(a.get()), (std::vector<LONG>{name->GetId(), title->GetId(), phone->GetId()}));
  EXPECT_EQ(layoutOf(b.get()), joined);
  EXPECT_EQ(layoutOf(c.get()), joined);
  EXPECT_EQ(placed(d.get()), (std::vector<LONG>{name->GetId(), phone->GetId()}));
  EXPECT_EQ(height(b.get(), phone.get()), -20);
  EXPECT_EQ(height(a.get(), phone.get()), plain);
  EXPECT_EQ(height(c.get(), phone.get()), plain);

  Undo();
  for (CPosition* box : {a.get(), b.get(), c.get()}) EXPECT_EQ(layoutOf(box), shared);
  EXPECT_EQ(placed(d.get()), (std::vector<LONG>{name->GetId()}));
}

// A sub-chart's deepest level counts the boxes above each box, leaving out the root and group
// nodes, whether a box's branch was counted before it or not.
TEST_F(ChartBoxesTest, TheMaxLevelCountsBoxesAboveAndSkipsGroupNodes) {
  ASSERT_TRUE(top);
  XPtr<XChSubChart> shown;
  chart->GetMainSubChart(&shown);
  auto level = [&] { return dynamic_cast<vlx::CSubChart*>(shown.get())->GetMaxLevel(); };
  const LONG alone = level();
  // Leaves on both sides of b: whichever way the walk goes, the deep branch meets a counted box on
  // its climb.
  XPtr<CPosition> a = Box(top), before = Box(a.get()), b = Box(a.get()), after = Box(a.get());
  EXPECT_EQ(level(), alone + 2);
  // A group node between b and its boxes adds no level; a chain below it adds one a box.
  XPtr<CPosition> group = Node(b.get(), 8101);
  XPtr<CPosition> c = Box(group.get()), d = Box(c.get()), e = Box(d.get());
  EXPECT_EQ(level(), alone + 5);
}

// A deleted field leaves every box of a branch deep enough for the parts to share their chains
// of owners, and undoing it gives each box its part back.
TEST_F(ChartBoxesTest, ADeletedFieldLeavesEveryBoxOfADeepBranchAndUndoPutsItBack) {
  ASSERT_TRUE(top);
  std::vector<XPtr<CPosition>> branch{Box(top)};
  while (branch.size() < 80) branch.push_back(Box(branch.back().get()));
  XPtr<XChFieldDef> field;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->CreateFieldDef(&field, -1);
  }
  ASSERT_TRUE(field);
  const LONG id = field->GetId();
  const auto shown = [&] {
    size_t count = 0;
    for (const XPtr<CPosition>& box : branch) {
      XPtr<XChField> part;
      count += box->GetField(id, &part) && part;
    }
    return count;
  };
  ASSERT_EQ(shown(), branch.size());
  Delete(dynamic_cast<vlx::CDataUnknown*>(field.get()));
  EXPECT_EQ(shown(), 0u);
  Undo();
  EXPECT_EQ(shown(), branch.size());
}
