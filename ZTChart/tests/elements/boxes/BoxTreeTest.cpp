// The box tree of a chart built from a real project: levels, walk orders over co-managers,
// assistants, hidden and collapsed boxes, child handling and the commands the tree issues.
#include "tests/support/ElementFixture.h"

#include <bit>
#include <vector>

#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CLineStyle.h"
#include "ZTChart/elements/chart/ChartLayoutCache.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "ZTChart/layout/BranchStyle.h"

using namespace elements;

namespace {

using BoxTreeTest = MixedTreeTest;

TEST_F(BoxTreeTest, WalksVisitCoManagersBeforeTheCoBoxAndHonourHiddenAndCollapsed) {
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  struct Case {
    int flags;
    const char* order;
  };
  // The assistants' group comes first in the data, then the co-box; the walk holds the co-box
  // back behind the co-managers.
  for (const Case& test : {Case{0, "^ top [] asst c v k m a b <> shared"}, Case{1, "^ top [] asst c h v k m a b <> shared"},
                           Case{2, "^ top [] asst c v k k1 m a b <> shared"},
                           Case{3, "^ top [] asst c h v k k1 m a b <> shared"}})
    EXPECT_EQ(Walk(built, test.flags), test.order) << test.flags;
  // A search takes the children in their order: the co-box before the co-managers.
  std::string searched;
  struct Seen {
    BoxTreeTest* test;
    std::string* text;
  } seen{this, &searched};
  const ZTBoxTest note = [](CZTGroupBox* node, void* context) {
    auto& out = *static_cast<Seen*>(context);
    *out.text += (out.text->empty() ? "" : " ") + out.test->NameOf(node);
    return 0;
  };
  built.FindFirstOf(note, 0, &seen);
  EXPECT_EQ(searched, "^ top [] asst c v k m <> shared a b");
  // From the tail each list is taken backwards, a box still before the boxes below it.
  searched.clear();
  built.FindFirstOfRight(note, 0, &seen);
  EXPECT_EQ(searched, "^ top m b a <> shared c k v [] asst");
}

TEST_F(BoxTreeTest, LevelsCountBoxesNotGroups) {
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  CZTGroupBox* rootNode = built.GetRootGroupBox();
  ASSERT_NE(rootNode, nullptr);
  EXPECT_EQ(rootNode->GetLevel(), 0);  // a group box with no box above it
  EXPECT_EQ(BoxOf(built, top)->GetLevel(), 1);
  CZTBox* asst = BoxOf(built, assistant);
  ASSERT_NE(asst, nullptr);
  EXPECT_EQ(asst->GetLevel(), 2);
  EXPECT_EQ(asst->GetParent()->GetLevel(), 1);  // the assistants' group: the box above it
  CZTGroupBoxList assistants(false);
  BoxOf(built, top)->GetAssistants(assistants);
  ASSERT_EQ(assistants.GetCount(), 1);
  EXPECT_EQ(assistants.GetHead(), asst);
  EXPECT_EQ(BoxOf(built, top)->GetChildGroupCount(), 1);
  EXPECT_EQ(BoxOf(built, a)->GetLevel(), 3);
  EXPECT_EQ(built.GetLevelCount(), 4);  // top, c, h, v
  EXPECT_TRUE(BoxOf(built, h)->IsHiddenBox());
  EXPECT_TRUE(BoxOf(built, k)->IsCollapsed());
  EXPECT_TRUE(BoxOf(built, a)->IsSelectable());
  CZTGroupBox* coBox = BoxOf(built, m)->GetChildList().GetHead();
  ASSERT_EQ(NameOf(coBox), "<>");
  EXPECT_FALSE(coBox->IsSelectable());
  EXPECT_EQ(coBox->GetFirstRealComanagerBox(), BoxOf(built, a));
  // Below the co-box the box above is the co-manager that stands beside it.
  EXPECT_EQ(coBox->GetChildList().GetHead()->GetParentBox(false), BoxOf(built, a));
}

TEST_F(BoxTreeTest, BranchesOfACoManagerAreThoseOfAllCoManagers) {
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  CZTBoxList branch(true);
  BoxOf(built, a)->GetBranchBoxes(branch, 0);
  EXPECT_FALSE(branch.IsOwner());  // the boxes stay the tree's
  std::string names;
  for (CZTBox* box : branch) names += NameOf(box) + " ";
  EXPECT_EQ(names, "<> shared a b ");
  CZTBoxList below(false);
  BoxOf(built, b)->GetChildBranchBoxes(below, 0);
  ASSERT_EQ(below.GetCount(), 1);
  EXPECT_EQ(NameOf(below.GetHead()), "shared");
}

TEST_F(BoxTreeTest, TheContourAnswersFromThePosition) {
  XPtr<XProperty> line;
  ASSERT_TRUE(XCreateProp(&line, XP_LINE));
  dynamic_cast<CLineStyle&>(*line).width = 0.05;
  line->SetMembers(CLineStyle::M_WIDTH);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(line.get()), static_cast<vlx::XObj*>(c)));
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  double width = 0;
  BoxOf(built, c)->ConnectorWidth(width);
  EXPECT_DOUBLE_EQ(width, 0.05);
  CZTGroupBox orphan(nullptr, nullptr, nullptr);
  orphan.ConnectorWidth(width);
  EXPECT_EQ(width, CLineStyle().width);
  int regular = -1, assistants = -1;
  BoxOf(built, top)->EmployeeCount(regular, assistants);
  EXPECT_EQ(regular, 2);  // c and m; the assistants' group counts its members
  EXPECT_EQ(assistants, 1);
  BoxOf(built, k)->EmployeeCount(regular, assistants);
  EXPECT_EQ(regular + assistants, 0);  // collapsed
  int row = -2;
  BoxOf(built, c)->EmployeeRowIn(row);
  EXPECT_EQ(row, c->GetEmployeeRow());
  EXPECT_EQ(BoxOf(built, top)->GetChildList().GetHead()->DemoteLevel(),
            BoxOf(built, top)->GetChildList().GetHead()->GetXPosition()->GetDemoteLevel());
}

// The build keeps each node's branch style and employee count for the layout: inside a layout
// they are what a node reads of its position outside one.
TEST_F(BoxTreeTest, TheBuildKeepsForTheLayoutWhatThePositionsGive) {
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  std::vector<CZTGroupBox*> nodes;
  built.ForEachBox([](CZTGroupBox* node, void* into) { static_cast<std::vector<CZTGroupBox*>*>(into)->push_back(node); },
                   kWalkHidden | kWalkCollapsed | kWalkInnerBoxes, &nodes);
  ASSERT_GT(nodes.size(), 10u);
  struct Answers {
    int style = -1, regular = -1, assistants = -1;
    bool operator==(const Answers&) const = default;
  };
  const auto answers = [](const CZTGroupBox& node) {
    Answers read;
    node.EmployeeStyle(read.style);
    node.EmployeeCount(read.regular, read.assistants);
    return read;
  };
  std::vector<Answers> read;
  for (CZTGroupBox* node : nodes) read.push_back(answers(*node));
  const CChartLayoutCache::CPass pass = built.GetLayoutCache().BeginPass();
  for (size_t i = 0; i < nodes.size(); ++i) EXPECT_TRUE(answers(*nodes[i]) == read[i]) << NameOf(nodes[i]);
}

TEST_F(BoxTreeTest, DeleteChildOfANonChildChangesNothing) {
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  CZTBox* cBox = BoxOf(built, c);
  CZTBox* topBox = BoxOf(built, top);
  const int before = topBox->CountChildren();
  ASSERT_EQ(cBox->CountChildren(), 2);
  EXPECT_FALSE(topBox->DeleteChild(BoxOf(built, k)));
  EXPECT_FALSE(topBox->DeleteChild(nullptr));
  EXPECT_EQ(topBox->CountChildren(), before);
  EXPECT_TRUE(cBox->DeleteChild(BoxOf(built, k)));
  EXPECT_EQ(cBox->CountChildren(), 1);
}

// The level-collapse and branch-style commands change the data in one undoable step each, and
// the rebuilt tree shows the change.
TEST_F(BoxTreeTest, CollapseByLevelAndBranchStyleRunAsCommandsThatUndoRestores) {
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  const LONG steps = UndoSteps();
  BoxOf(built, top)->CollapsedByLevel(2, 1);
  EXPECT_GT(UndoSteps(), steps);
  built.Init(nullptr, nullptr);
  EXPECT_FALSE(BoxOf(built, top)->IsCollapsed());
  for (XChPosition* second : {c, m, assistant}) EXPECT_TRUE(BoxOf(built, second)->IsCollapsed()) << names[second->GetId()];
  EXPECT_EQ(Walk(built, 0), "^ top [] asst c m");
  while (UndoSteps() > steps) Undo();
  built.Init(nullptr, nullptr);
  EXPECT_FALSE(BoxOf(built, c)->IsCollapsed());
  EXPECT_TRUE(BoxOf(built, k)->IsCollapsed());

  CBranchLayout before;
  ASSERT_TRUE(c->GetBranchLayout(before));
  const LONG styleSteps = UndoSteps();
  BoxOf(built, c)->SetBranchStyle(nsLayout::ebsDefault, nsLayout::ebsDefault);  // sets no field
  BoxOf(built, c)->SetBranchStyle(nsLayout::ebsOneColumn, nsLayout::ebsDefault);
  int style = -1;
  BoxOf(built, c)->EmployeeStyle(style);
  EXPECT_EQ(style, nsLayout::ebsOneColumn);
  CBranchLayout after;
  ASSERT_TRUE(c->GetBranchLayout(after));
  EXPECT_EQ(after.branchOption, before.branchOption);
  Undo();
  BoxOf(built, c)->EmployeeStyle(style);
  EXPECT_EQ(style, before.style);
  EXPECT_LE(UndoSteps(), styleSteps + 1);
}

TEST_F(BoxTreeTest, ReSortChildsFollowsTheDataAndPutsStrangersLast) {
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  CZTBox* cBox = BoxOf(built, c);
  CZTGroupBoxList& children = cBox->GetChildList();
  CZTGroupBox* first = children.RemoveHead();
  children.AddTail(first);  // k h
  auto* stranger = new CZTBox(&built, cBox, nullptr, 3);
  children.RemoveTail();
  children.AddHead(stranger);  // stranger k h
  cBox->ReSortChilds();
  std::string order;
  for (CZTGroupBox* child : children) order += NameOf(child) + " ";
  EXPECT_EQ(order, "h k ? ");
  cBox->ReSortChilds();
  std::string again;
  for (CZTGroupBox* child : children) again += NameOf(child) + " ";
  EXPECT_EQ(again, order);
}

TEST_F(BoxTreeTest, InnerBoxesAreWalkedWithTheirBoxAndSearchedFirst) {
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  CZTBox* cBox = BoxOf(built, c);
  cBox->AddMRBBox(&built, cBox->GetParent(), k1, cBox->GetLevel());
  CZTBox* inner = cBox->GetMRBChildList().GetHead();
  ASSERT_NE(inner, nullptr);
  EXPECT_TRUE(inner->IsMRBInnerBox());
  EXPECT_EQ(inner->GetParent(), cBox->GetParent());
  EXPECT_FALSE(cBox->GetParent()->GetChildList().Contains(inner));
  EXPECT_EQ(Walk(built, 4), "^ top [] asst c k1 v k m a b <> shared");
  EXPECT_EQ(built.Find(k1, true), inner);  // searched before the collapsed box's own
  CZTGroupBox* plain = built.Find(k1, false) ? dynamic_cast<CZTGroupBox*>(built.Find(k1, false)) : nullptr;
  ASSERT_NE(plain, nullptr);
  EXPECT_NE(plain, inner);
  cBox->DeleteMRBBox(BoxOf(built, top));  // not one of its inner boxes
  EXPECT_EQ(cBox->GetMRBChildList().GetCount(), 1);
  cBox->DeleteMRBBox(inner);
  EXPECT_TRUE(cBox->GetMRBChildList().IsEmpty());
}

// Boxes a user marks as one multi-record box are drawn as one box: the first of the run shows
// the others as its further records, and the subordinates of all of them hang below it, in the
// department groups the marking made. An unmarked box is no multi-record box.
TEST_F(ElementTest, AMultiRecordRunIsOneBoxHoldingItsFurtherRecords) {
  XChPosition* top = Add(root, "top");
  XChPosition* first = Add(top, "first");
  XChPosition* second = Add(top, "second");
  XChPosition* third = Add(top, "third");
  XChPosition* plain = Add(top, "plain");
  Add(first, "x");
  Add(third, "z");
  for (XChPosition* record : {first, second, third})
    SetLayoutFlags(record, CPosLayout::M_MULTI_RECORD, CPosLayout::F_MULTI_RECORD);
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  EXPECT_EQ(Walk(built, 0), "^ top first [] x [] z plain");
  EXPECT_EQ(Walk(built, 4), "^ top first second third [] x [] z plain");
  CZTBox* head = BoxOf(built, first);
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(head->IsMultiRecord());
  ASSERT_EQ(head->GetMRBChildList().GetCount(), 2);
  for (XChPosition* record : {second, third}) {
    CZTBox* inner = BoxOf(built, record);
    ASSERT_NE(inner, nullptr) << names[record->GetId()];
    EXPECT_TRUE(inner->IsMRBInnerBox());
    EXPECT_EQ(static_cast<CZTMRBInnerBox*>(inner)->GetMRBHeadBox(), head);
  }
  EXPECT_FALSE(BoxOf(built, plain)->IsMultiRecord());
}

}  // namespace

namespace {

// The box's first connector, and a piece of it from (1, 1) to (1, 2) that the box holds alone:
// the pieces the chart's layout made are dropped first.
struct COwnPiece {
  XPtr<XChConnector> connector;
  CZTConnectorSegment* piece;
};
COwnPiece OwnPiece(CZTBox* box, XChPosition* position) {
  XPtr<XIterator> connectors;
  position->EnumConnectors(&connectors);
  XPtr<vlx::XObj> first;
  if (connectors) connectors->GetNext(&first);
  XPtr<XChConnector> connector(first.get());
  box->LayoutReset();
  auto* piece = static_cast<CZTConnectorSegment*>(box->NewSegment(nullptr, connector ? connector->GetId() : 0));
  piece->Segment(1, 1, 1, 2);
  return {connector, piece};
}

TEST_F(BoxTreeTest, OffsetMovesTheBranchAndItsConnectorsAndResetForgetsThem) {
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  CZTBox* cBox = BoxOf(built, c);
  const auto [connector, piece] = OwnPiece(cBox, c);
  ASSERT_TRUE(connector);
  EXPECT_EQ(built.FindConnectorSegment(connector, true), piece);
  EXPECT_EQ(built.Find(connector, true), piece);

  cBox->Extents(1.0, 1.0, 2.0, 1.5);
  BoxOf(built, k)->Extents(1.0, 2.0, 2.0, 2.5);
  double l = 0, t = 0, r = 0, b = 0;
  BoxOf(built, top)->Extents(l, t, r, b, false);
  const CDRect above(l, t, r, b);
  cBox->Offset(CDPoint(0.5, 0.25));
  BoxOf(built, k)->Extents(l, t, r, b, false);
  EXPECT_EQ(CDRect(l, t, r, b), CDRect(1.5, 2.25, 2.5, 2.75));
  EXPECT_EQ(cBox->GetPosition(), CDPoint(1.5, 1.25));
  double x = 0, y = 0;
  piece->Start(x, y);
  EXPECT_EQ(CDPoint(x, y), CDPoint(1.5, 1.25));
  BoxOf(built, top)->Extents(l, t, r, b, false);
  EXPECT_EQ(CDRect(l, t, r, b), above);  // above the branch: unmoved

  // The walk that moves the branch can give its pieces their chart on the way.
  piece->SetZTChart(nullptr);
  cBox->OffsetOwning(CDPoint(0.5, 0.25), &built);
  piece->Start(x, y);
  EXPECT_EQ(CDPoint(x, y), CDPoint(2.0, 1.5));
  EXPECT_EQ(piece->GetZTChart(), static_cast<IElementChart*>(&built));

  cBox->LayoutReset();
  EXPECT_EQ(cBox->SegmentCount(), 0);
  EXPECT_EQ(built.FindConnectorSegment(connector, true), nullptr);
}

// Two moves in one walk leave every place, bit for bit, where one walk after the other does:
// the second offset goes onto the first one's sum, not onto the sum of the offsets.
TEST_F(BoxTreeTest, OffsettingTwiceInOneWalkLandsWhereTwoWalksDo) {
  const CDPoint by(0.1, 0.7), then(0.7, 0.1);
  struct CPlaces {
    CDPoint box, child, start;
  };
  const auto placesAfter = [&](bool oneWalk) {
    CZTChart built(subChart);
    built.Init(nullptr, nullptr);
    CZTBox* cBox = BoxOf(built, c);
    CZTConnectorSegment* piece = OwnPiece(cBox, c).piece;
    cBox->Extents(1.0, 1.0, 2.0, 1.5);
    BoxOf(built, k)->Extents(1.0, 2.0, 2.0, 2.5);
    if (oneWalk) {
      cBox->Offset(by, then);
    } else {
      cBox->Offset(by);
      cBox->Offset(then);
    }
    CPlaces places{cBox->GetPosition(), BoxOf(built, k)->GetPosition(), {}};
    piece->Start(places.start.x, places.start.y);
    return places;
  };
  const CPlaces one = placesAfter(true), two = placesAfter(false);
  EXPECT_NE(two.box.x, 1.0 + (by.x + then.x));  // the case tells the two sums apart
  EXPECT_NE(two.box.y, 1.0 + (by.y + then.y));
  for (const auto& [a, b] : {std::pair{one.box, two.box}, {one.child, two.child}, {one.start, two.start}}) {
    EXPECT_EQ(std::bit_cast<uint64_t>(a.x), std::bit_cast<uint64_t>(b.x));
    EXPECT_EQ(std::bit_cast<uint64_t>(a.y), std::bit_cast<uint64_t>(b.y));
  }
}

}  // namespace
