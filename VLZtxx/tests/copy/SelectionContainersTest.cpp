// Containers of boxes: regrouping a box's children on the hierarchy, and how a selection copy
// rebuilds and tidies the containers of the boxes it copies.
#include <map>
#include <string>

#include "VLZtxx/CopyExports.h"
#include "orgdata/edits/CChartBoxOps.h"
#include "orgdata/tree/CHierarchy.h"
#include "tests/fixtures/ChartFixture.h"
#include "tests/fixtures/CopyFixtures.h"
#include "tests/fixtures/FileFixtures.h"

using chartfixture::ChartBoxesTest;
using copyfixtures::CPicked;
using copyfixtures::Holds;
using filefixtures::CTrace;
using vlx::CPosition;

namespace {

class SelectionContainersTest : public ChartBoxesTest {
protected:
  vlx::CHierarchy* Tree() { return dynamic_cast<vlx::CHierarchy*>(hierarchy.get()); }
  XPtr<CPosition> Named(CPosition* parent, char name) {
    XPtr<CPosition> box = Box(parent);
    if (box) m_names[box->GetKey()] = name;
    return box;
  }
  XPtr<CPosition> Container(CPosition* parent) { return Node(parent, 7000 + static_cast<LONG>(++m_nodes)); }
  // The tree below a box: named boxes by name, containers as "(...)", other boxes as "?".
  std::string Shape(CPosition* box) {
    std::string out;
    for (CPosition* child : box->ChildrenInOrder()) {
      if (!out.empty()) out += ' ';
      if (child->GetKind() == CPosition::kGroupNode) {
        out += "(" + Shape(child) + ")";
        continue;
      }
      const auto name = m_names.find(child->GetKey());
      out += name == m_names.end() ? '?' : name->second;
      if (const std::string below = Shape(child); !below.empty()) out += "[" + below + "]";
    }
    return out;
  }
  XPtr<XChSubChart> Main() {
    XPtr<XChSubChart> main;
    chart->GetMainSubChart(&main);
    return main;
  }
  // The copy of the picked boxes, and the top box of its chart.
  CPosition* CopyOf(std::initializer_list<CPosition*> boxes, XPtr<XProject>& copy) {
    XPtr<CPicked> picked(new CPicked(Main()));
    for (CPosition* box : boxes) picked->Add(static_cast<XChPosition*>(box));
    EXPECT_EQ(XCopySelection(&copy, picked), 0);
    EXPECT_EQ(picked->ignored, 0);
    XPtr<XChSubChart> main;
    if (copy) copy->GetFirstSubChart(&main);
    return main ? main->GetTopBox() : nullptr;
  }

private:
  std::map<LONG, char> m_names;
  int m_nodes = 0;
};

}  // namespace

TEST_F(SelectionContainersTest, RegroupingGathersAndDissolvesAsOneUndoStepEach) {
  const XPtr<CPosition> head = Named(top, 'h');
  Named(head, 'a');
  Named(head, 'b');
  Tree()->RegroupChildren(head, true, 0x100, -1);
  EXPECT_EQ(Shape(head), "(a b)");
  EXPECT_TRUE(head->GetFlags(0) & 0x8);
  Tree()->RegroupChildren(head, false, 0x100, -1);
  EXPECT_EQ(Shape(head), "a b");
  Undo();
  EXPECT_EQ(Shape(head), "(a b)");
  Undo();
  EXPECT_EQ(Shape(head), "a b");
  Undo(1);  // redo
  EXPECT_EQ(Shape(head), "(a b)");
  Undo();
  // A box of another hierarchy is not regrouped by this one.
  XPtr<XChHierarchy> elsewhere;
  scenario->CreateHierarchy(&elsewhere);
  dynamic_cast<vlx::CHierarchy*>(elsewhere.get())->RegroupChildren(head, true, 0x100, -1);
  EXPECT_EQ(Shape(head), "a b");
}

// The copied containers stay only where one holds more than one box; empty ones go.
TEST_F(SelectionContainersTest, CopiedContainersAreTidiedWhenTheirBoxIsClosed) {
  const XPtr<CPosition> head = Named(top, 'h');
  const XPtr<CPosition> first = Container(head), second = Container(head);
  const XPtr<CPosition> x = Named(first, 'x'), y = Named(first, 'y'), z = Named(second, 'z');
  ASSERT_EQ(Shape(head), "(x y) (z)");
  struct Case {
    std::initializer_list<CPosition*> picked;
    const char* shape;
  };
  const Case cases[] = {
      {{x.get()}, "x"},
      {{x.get(), z.get()}, "x z"},
      {{x.get(), y.get(), z.get()}, "(x y) (z)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    XPtr<XProject> copy;
    CPosition* const copiedTop = CopyOf(c.picked, copy);
    ASSERT_TRUE(copiedTop);
    EXPECT_EQ(Shape(copiedTop), c.shape);
  }
}

// Assistants arrive in the one assistants container of their parent's counterpart.
TEST_F(SelectionContainersTest, AssistantsArriveInTheReservedContainer) {
  const XPtr<CPosition> head = Named(top, 'h'), peer = Named(top, 'p');
  XPtr<XChPosition> group, peerGroup;
  ASSERT_TRUE(head->CreateGroup(&group, true) && group);
  ASSERT_TRUE(peer->CreateGroup(&peerGroup, true) && peerGroup);
  const XPtr<CPosition> assistant = Named(dynamic_cast<CPosition*>(group.get()), 'a'), other = Named(head, 'o');
  const XPtr<CPosition> second = Named(dynamic_cast<CPosition*>(peerGroup.get()), 'b');
  ASSERT_EQ(Shape(top), "h[(a) o] p[(b)]");
  ASSERT_EQ(assistant->GetKind(), CPosition::kAssistant);
  struct Case {
    std::initializer_list<CPosition*> picked;
    const char* shape;
  };
  const Case cases[] = {
      {{assistant.get()}, "(a)"}, {{assistant.get(), other.get()}, "(a) o"}, {{assistant.get(), second.get()}, "(a b)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    XPtr<XProject> copy;
    CPosition* const copiedTop = CopyOf(c.picked, copy);
    ASSERT_TRUE(copiedTop);
    EXPECT_EQ(Shape(copiedTop), c.shape);
    const auto children = copiedTop->ChildrenInOrder();
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(children.front(), vlx::CChartBoxOps::AssistantsGroup(copiedTop));
  }
}

TEST_F(SelectionContainersTest, ACoManagerBringsItsBranchFormatOwner) {
  const XPtr<CPosition> boss = Named(top, 'b'), k1 = Named(boss, 'k'), k2 = Named(boss, 'l');
  const LONG sharedId = 9001;  // a record without an office: the shared subordinates' box
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XDataUnknown> data(hierarchy.get());
    project->Create(data.get(), vlx::kRecordClass, sharedId, nullptr);
    chart->SetSharedSubordinates(boss.get(), sharedId, CPosition::kCoManagerStyle);
  }
  ASSERT_EQ(k1->GetKind(), CPosition::kCoManager);
  ASSERT_TRUE(vlx::CChartBoxOps::CoManagerGroup(boss.get()));
  XPtr<XProject> copy;
  CPosition* const copiedTop = CopyOf({k1.get()}, copy);
  ASSERT_TRUE(copiedTop);
  const std::string trace = CTrace::Of(copy.get());
  EXPECT_TRUE(Holds(trace, vlx::kPositionClass, sharedId));
  EXPECT_TRUE(Holds(trace, vlx::kPositionClass, k1->GetKey()));
  EXPECT_FALSE(Holds(trace, vlx::kPositionClass, k2->GetKey()));
  // What the box rests on comes along: its chart, hierarchy, scenario and the built-in directories.
  EXPECT_TRUE(Holds(trace, vlx::kChartClass, chart->GetKey()));
  EXPECT_TRUE(Holds(trace, vlx::kHierarchyClass, XPtr<XDataUnknown>(hierarchy.get())->GetKey()));
  EXPECT_TRUE(Holds(trace, vlx::kScenarioClass, scenario->GetKey()));
  XPtr<XChIndex> directory;
  ASSERT_TRUE(project->GetFirstBuiltInIndex(&directory, true) && directory);
  EXPECT_TRUE(Holds(trace, vlx::kIndexClass, XPtr<XDataUnknown>(directory.get())->GetKey()));
  // The container that received the head box is gone again.
  EXPECT_EQ(Shape(copiedTop).find('('), std::string::npos) << Shape(copiedTop);
}
