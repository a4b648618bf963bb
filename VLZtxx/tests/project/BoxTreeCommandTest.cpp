// Box tree edits on a real hierarchy with three real charts: the project's box commands (move,
// delete, sibling arrangement), each reaching every chart in one undo step, and the formats that
// new boxes take from each chart's design.
#include <algorithm>
#include <map>
#include <string>

#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "orgdata/edits/CLevelFormats.h"
#include "charts/boxlayout/CL6Root.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/chartfields/CFieldFmt.h"
#include "tests/fixtures/ChartFixture.h"

using namespace chartfixture;
using vlx::CPosition;

namespace {

class BoxTreeCommandTest : public ChartTest {
protected:
  BoxTreeCommandTest() : charts{NewChart(), NewChart(), NewChart()} {}

  CPosition* Root(size_t chart = 0) {
    return dynamic_cast<CPosition*>(dynamic_cast<vlx::XChartTree*>(charts[chart].get())->GetRootPosition());
  }
  CPosition* Add(CPosition* parent, const std::string& name, LONG placement = 2) {
    XPtr<XChPosition> made;
    EXPECT_TRUE(parent->Insert(placement, &made)) << name;
    if (!made) return nullptr;
    names[made->GetId()] = name;
    return dynamic_cast<CPosition*>(made.get());
  }
  // The tree of the first chart in order, assistants groups in [], department groups in {} and
  // co-manager groups in <>;
  // the other charts must hold the same boxes under the same parents.
  std::string Shape(CPosition* box, bool ordered = true) {
    std::vector<std::string> parts;
    for (CPosition* child : box->ChildrenInOrder()) {
      const bool group = child->GetKind() == CPosition::kGroupNode;
      const bool assistants = group && child->BranchStyle() == CPosition::kAssistantsStyle;
      const std::string inner = Shape(child, ordered);
      if (child->GetKind() == CPosition::kCoManagerGroup) parts.push_back("<" + inner + ">");
      else if (group) parts.push_back((assistants ? "[" : "{") + inner + (assistants ? "]" : "}"));
      else parts.push_back(names[child->GetId()] + (inner.empty() ? "" : "(" + inner + ")"));
    }
    if (!ordered) std::sort(parts.begin(), parts.end());
    std::string out;
    for (const auto& part : parts) out += (out.empty() ? "" : " ") + part;
    return out;
  }
  std::string Everywhere() {
    for (size_t i = 1; i < charts.size(); ++i) EXPECT_EQ(Shape(Root(i), false), Shape(Root(), false)) << i;
    return Shape(Root());
  }
  void Run(XCommand command) { project->ExecuteCommand(command); }
  void Move(CPosition* box, CPosition* destination, LONG placement) {
    XCommand move(kMoveBoxesCode, nullptr, static_cast<XChPosition*>(box));
    move.value.SetObjectWord(static_cast<XChPosition*>(destination), placement);
    Run(move);
  }
  void Arrange(std::initializer_list<CPosition*> boxes, LONG arrangement) {
    XPtr<CStdListIterator> list(new CStdListIterator);
    for (CPosition* box : boxes) list->emplace_back(static_cast<XChPosition*>(box));
    XCommand arrange(kArrangeCode, nullptr, static_cast<XIterator*>(list.get()));
    arrange.value.SetTag5(arrangement);
    Run(arrange);
  }
  LONG UndoSteps() {
    XPtr<XIterator> steps;
    project->EnumUndoSteps(&steps);
    return XIterCount(steps);
  }
  void UndoRedoRestores(const std::string& before, const std::string& after) {
    Undo();
    EXPECT_EQ(Everywhere(), before);
    Undo(1);
    EXPECT_EQ(Everywhere(), after);
  }

  // The line colour of the level's design in the chart.
  void LevelLine(size_t chart, LONG level, COLORREF color) {
    XPtr<XProperty> line;
    ASSERT_TRUE(XCreateProp(&line, XP_LINE));
    dynamic_cast<CLineStyle&>(*line).color = color;
    line->SetMembers(CLineStyle::M_COLOR);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    EXPECT_TRUE(charts[chart]->SetBoxDefault(level, -1, line.get()));
  }
  COLORREF LineOf(CPosition* box, size_t chart) {
    XPtr<XProperty> line;
    EXPECT_TRUE(XCreateProp(&line, XP_LINE));
    line->SetMembers(CLineStyle::M_COLOR);
    EXPECT_TRUE(box->FindCounterpart(charts[chart].get())->ReadProp(line.get(), 0));
    return dynamic_cast<CLineStyle&>(*line).color;
  }

  // What a project walk visits: real boxes by name (a stand-in for a box shown elsewhere marked
  // with '), root boxes as ^, group nodes as [] and co-manager groups as <>.
  std::string Walked(bool boxesOnly) {
    struct Seen {
      const std::map<LONG, std::string>* names;
      std::string text;
    } seen{&names, ""};
    const XPositionCallback note = [](XChPosition* box, void* context) {
      auto& out = *static_cast<Seen*>(context);
      const auto name = out.names->find(box->GetId());
      std::string shown = box->GetKind() == CPosition::kRoot            ? "^"
                          : box->GetKind() == CPosition::kGroupNode      ? "[]"
                          : box->GetKind() == CPosition::kCoManagerGroup ? "<>"
                          : name != out.names->end()                     ? name->second
                                                                         : "?";
      if (box->GetFlags(0) & CPosition::kClone) shown += "'";
      out.text += (out.text.empty() ? "" : " ") + shown;
    };
    if (boxesOnly) project->ForEachBox(note, &seen);
    else project->ForEachPosition(note, &seen);
    return seen.text;
  }
  void Assign(CPosition* box, XProperty* property) { Run(XCommand(property, static_cast<XChPosition*>(box))); }

  std::vector<XPtr<vlx::CChart>> charts;
  std::map<LONG, std::string> names;
};

}  // namespace

TEST_F(BoxTreeCommandTest, MoveCommandMovesABranchInEveryChart) {
  CPosition* top = Add(Root(), "top");
  CPosition* left = Add(top, "left");
  CPosition* right = Add(top, "right");
  Add(left, "x");
  Add(right, "z");
  const std::string before = Everywhere();
  ASSERT_EQ(before, "top(left(x) right(z))");
  const LONG steps = UndoSteps();

  Move(left, right, 2);
  EXPECT_EQ(Everywhere(), "top(right(z left(x)))");
  EXPECT_EQ(UndoSteps(), steps + 1);
  UndoRedoRestores(before, "top(right(z left(x)))");
}

// The destination may be given in another chart: the box moves beside its counterpart there.
TEST_F(BoxTreeCommandTest, MoveCommandTakesTheDestinationsCounterpart) {
  CPosition* top = Add(Root(), "top");
  CPosition* a = Add(top, "a");
  Add(top, "b");
  CPosition* c = Add(top, "c");
  Move(a, c->FindCounterpart(charts[2].get()), 0);
  EXPECT_EQ(Everywhere(), "top(b c a)");
}

TEST_F(BoxTreeCommandTest, MoveIntoTheOwnSubtreeIsRefusedAndRecordsNothing) {
  CPosition* top = Add(Root(), "top");
  CPosition* box = Add(top, "box");
  CPosition* child = Add(box, "child");
  CPosition* grandchild = Add(child, "grandchild");
  const std::string before = Everywhere();
  const LONG steps = UndoSteps();
  for (LONG placement : {0, 1, 2})
    for (CPosition* into : {box, child, grandchild}) Move(box, into, placement);
  EXPECT_EQ(Everywhere(), before);
  EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(BoxTreeCommandTest, DeleteCommandPromotesAssistantsAndChildrenInOrder) {
  CPosition* top = Add(Root(), "top");
  CPosition* box = Add(top, "box");
  Add(top, "peer");
  Add(box, "a1", 3);
  Add(box, "a2", 3);
  for (const char* name : {"c1", "c2", "c3"}) Add(box, name);
  const std::string before = Everywhere();
  ASSERT_EQ(before, "top(box([a1 a2] c1 c2 c3) peer)");
  const LONG id = box->GetId();

  Run(XCommand(static_cast<XChPosition*>(box)));
  const std::string after = "top([a1 a2] c1 c2 c3 peer)";
  EXPECT_EQ(Everywhere(), after);
  EXPECT_FALSE(hierarchy->GetRecord(id, nullptr));
  UndoRedoRestores(before, after);
}

TEST_F(BoxTreeCommandTest, ArrangementGoesToTheParentOrToAGroupOfTheSelected) {
  CPosition* top = Add(Root(), "top");
  CPosition* a = Add(top, "a");
  CPosition* b = Add(top, "b");
  CPosition* c = Add(top, "c");
  const std::string before = Everywhere();
  constexpr LONG kColumns = 0x216;

  constexpr LONG kLayoutBits = 0x7FFF;  // the commit adds the column count of the longest row
  Arrange({a, b, c}, kColumns);
  EXPECT_EQ(top->BranchStyleWord() & kLayoutBits, kColumns);
  EXPECT_EQ(top->FindCounterpart(charts[1].get())->BranchStyleWord(), 0);  // each chart lays out on its own
  Undo();
  EXPECT_EQ(top->BranchStyleWord(), 0);

  Arrange({a, c}, kColumns);
  const std::string grouped = Everywhere();
  EXPECT_EQ(grouped, "top({b} {a c})");
  EXPECT_EQ(CPosition::kGroupNode, a->GetParentBox()->GetKind());
  EXPECT_EQ(a->GetParentBox()->BranchStyleWord() & kLayoutBits, kColumns);
  UndoRedoRestores(before, grouped);
}

// The group keeps the order the boxes had among their siblings, whatever order they were made
// or selected in.
TEST_F(BoxTreeCommandTest, AGroupOfSelectedSiblingsKeepsTheirOrder) {
  CPosition* top = Add(Root(), "top");
  CPosition* a = Add(top, "a");
  Add(top, "b");
  CPosition* c = Add(top, "c");
  Move(c, a, 1);
  ASSERT_EQ(Everywhere(), "top(c a b)");
  Arrange({a, c}, 0x216);
  EXPECT_EQ(Everywhere(), "top({b} {c a})");
}

TEST_F(BoxTreeCommandTest, NewBoxesTakeTheirLevelsDesignInEachChart) {
  CPosition* top = Add(Root(), "top");
  LevelLine(0, 2, 0x0000FF);
  LevelLine(1, 2, 0xFF0000);
  CPosition* sub = Add(top, "sub");
  EXPECT_EQ(LineOf(sub, 0), 0x0000FFu);
  EXPECT_EQ(LineOf(sub, 1), 0xFF0000u);

  // Applied again in the box's own chart only.
  LevelLine(0, 2, 0x00FF00);
  LevelLine(1, 2, 0x00FFFF);
  sub->ApplyLevelFormats(false);
  EXPECT_EQ(LineOf(sub, 0), 0x00FF00u);
  EXPECT_EQ(LineOf(sub, 1), 0xFF0000u);
  sub->ApplyLevelFormats(true);
  EXPECT_EQ(LineOf(sub, 1), 0x00FFFFu);
}

// A box takes its level's design as it is when the box is made or the formats are applied, also
// after boxes that took the same records or a box that was left as it was; undo and redo of an
// insert and of the design's change give each box what it held, and a box holding a line of its
// own takes the level's again.
TEST_F(BoxTreeCommandTest, BoxesTakeTheirLevelsDesignAsItIsNow) {
  CPosition* top = Add(Root(), "top");
  LevelLine(0, 2, 0x0000FF);
  CPosition* first = Add(top, "first");
  CPosition* second = Add(top, "second");
  vlx::CDataUnknown* blue = first->Format(CPosition::kLine);
  EXPECT_EQ(second->Format(CPosition::kLine), blue);
  const auto last = [&] { return top->ChildrenInOrder().back(); };

  LevelLine(0, 2, 0x00FF00);
  EXPECT_EQ(LineOf(Add(top, "third"), 0), 0x00FF00u);
  EXPECT_EQ(LineOf(first, 0), 0x0000FFu);
  UndoRedoRestores("top(first second)", "top(first second third)");
  EXPECT_EQ(LineOf(last(), 0), 0x00FF00u);
  Undo();
  Undo();  // the design's change
  EXPECT_EQ(LineOf(Add(top, "fourth"), 0), 0x0000FFu);
  EXPECT_EQ(last()->Format(CPosition::kLine), blue);

  second->ApplyLevelFormats(false);  // leaves the box as it was
  EXPECT_EQ(second->Format(CPosition::kLine), blue);
  LevelLine(0, 2, 0x00FF00);
  second->ApplyLevelFormats(false);
  EXPECT_EQ(LineOf(second, 0), 0x00FF00u);

  XPtr<XProperty> own;
  ASSERT_TRUE(XCreateProp(&own, XP_LINE));
  dynamic_cast<CLineStyle&>(*own).color = 0x123456;
  own->SetMembers(CLineStyle::M_COLOR);
  Assign(first, own.get());
  ASSERT_EQ(LineOf(first, 0), 0x123456u);
  first->ApplyLevelFormats(false);
  EXPECT_EQ(LineOf(first, 0), 0x00FF00u);
  EXPECT_EQ(first->Format(CPosition::kLine), second->Format(CPosition::kLine));
}

// The same for the level's spacing: boxes made while the level's design leaves them as they are,
// then one made after the design changed, which takes the design's record; undo and redo give each
// box what it held.
TEST_F(BoxTreeCommandTest, BoxesTakeTheirLevelsSpacingAsItIsNow) {
  const auto levelSpacing = [&](double across) {
    XPtr<XProperty> spacing;
    ASSERT_TRUE(XCreateProp(&spacing, XP_SPACING));
    dynamic_cast<CSpacingStyle&>(*spacing).horizSpacing = across;
    spacing->SetMembers(CSpacingStyle::M_HORIZ_SPACING);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    EXPECT_TRUE(charts[0]->SetBoxDefault(2, -1, spacing.get()));
  };
  const auto across = [](CPosition* box) {
    XPtr<XProperty> spacing;
    EXPECT_TRUE(XCreateProp(&spacing, XP_SPACING));
    spacing->SetMembers(CSpacingStyle::M_HORIZ_SPACING);
    EXPECT_TRUE(box->ReadProp(spacing.get(), 0));
    return dynamic_cast<CSpacingStyle&>(*spacing).horizSpacing;
  };
  CPosition* top = Add(Root(), "top");
  CPosition* first = Add(top, "first");
  CPosition* second = Add(top, "second");
  vlx::CDataUnknown* made = first->Format(CPosition::kSpacing);
  EXPECT_EQ(second->Format(CPosition::kSpacing), made);
  ASSERT_NE(across(first), 1.25);

  levelSpacing(1.25);
  EXPECT_EQ(across(Add(top, "third")), 1.25);
  EXPECT_EQ(first->Format(CPosition::kSpacing), made);
  UndoRedoRestores("top(first second)", "top(first second third)");
  EXPECT_EQ(across(top->ChildrenInOrder().back()), 1.25);
  Undo();
  Undo();  // the design's change
  EXPECT_EQ(Add(top, "fourth")->Format(CPosition::kSpacing), made);
  EXPECT_EQ(Everywhere(), "top(first second fourth)");
}

// The level's branch design in each chart; one in the co-manager layout gives the box that layout
// in every chart, and the other charts' designs then keep their styles to themselves.
TEST_F(BoxTreeCommandTest, NewBoxesTakeTheirLevelsBranchDesign) {
  const auto levelBranch = [&](size_t chart, LONG style, LONG option) {
    XPtr<XProperty> branch;
    ASSERT_TRUE(XCreateProp(&branch, XP_BRANCH_LAYOUT));
    auto& layout = dynamic_cast<CBranchLayout&>(*branch);
    layout.style = style;
    layout.branchOption = option;
    branch->SetMembers(CBranchLayout::M_STYLE | CBranchLayout::M_BRANCH_OPTION);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    EXPECT_TRUE(charts[chart]->SetBoxDefault(2, -1, branch.get()));
  };
  const auto in = [&](CPosition* box, size_t chart) { return box->FindCounterpart(charts[chart].get()); };
  CPosition* top = Add(Root(), "top");
  levelBranch(0, 3, CPosition::kAssistantsStyle);
  levelBranch(1, 5, 0x35);
  CPosition* sub = Add(top, "sub");
  EXPECT_EQ(in(sub, 0)->BranchStyle(), 3);
  EXPECT_EQ(in(sub, 1)->BranchStyle(), 5);
  EXPECT_EQ(in(sub, 1)->AssistantsStyle(), 0x35);

  levelBranch(0, CPosition::kCoManagerStyle, CPosition::kAssistantsStyle);
  CPosition* coManaged = Add(top, "co");
  for (size_t chart = 0; chart < charts.size(); ++chart) EXPECT_EQ(in(coManaged, chart)->BranchStyle(), CPosition::kCoManagerStyle);
  EXPECT_EQ(in(coManaged, 1)->AssistantsStyle(), 0x35);
}

// The shown fields take their level's design for the field too, each in its own chart.
TEST_F(BoxTreeCommandTest, LevelFormatsReachTheShownFields) {
  XPtr<XChFieldDef> def;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->CreateFieldDef(&def, -1);
  }
  ASSERT_TRUE(def);
  const auto levelText = [&](size_t chart, COLORREF color) {
    XPtr<XProperty> text;
    ASSERT_TRUE(XCreateProp(&text, XP_TEXT));
    dynamic_cast<CTextStyle&>(*text).color = color;
    text->SetMembers(CTextStyle::M_COLOR);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    EXPECT_TRUE(charts[chart]->SetBoxDefault(2, def->GetId(), text.get()));
  };
  const auto textOf = [&](CPosition* box, size_t chart) {
    XPtr<XIterator> fields;
    box->FindCounterpart(charts[chart].get())->EnumFields(&fields);
    for (XPtr<vlx::XObj> each; fields && fields->GetNext(&each);)
      if (auto* field = vlx::XCast<vlx::CFieldFmt>(each.get()); field && field->GetId() == def->GetId()) {
        CTextStyle style;
        style.members = CTextStyle::M_COLOR;
        return field->GetTextStyle(style, 0) ? style.color : COLORREF(-1);
      }
    return COLORREF(-2);
  };
  CPosition* top = Add(Root(), "top");
  CPosition* sub = Add(top, "sub");
  const COLORREF before = textOf(sub, 0);
  levelText(0, 0x0000FF);
  levelText(1, 0xFF0000);
  top->ApplyLevelFormats(true);
  sub->ApplyLevelFormats(true);
  EXPECT_EQ(textOf(sub, 0), 0x0000FFu);
  EXPECT_EQ(textOf(sub, 1), 0xFF0000u);
  EXPECT_EQ(textOf(top, 0), before);  // level 1 has no such design
}

// Each box of a chain inserted one below the other, one undo step each, counts every level
// above it and takes its level's design, the deepest design below the levels that have one.
TEST_F(BoxTreeCommandTest, ADeepChainCountsItsLevelsAndTakesTheDeepestDesign) {
  constexpr LONG kDepth = 2000;
  constexpr LONG kDeepestDesign = 15;
  LevelLine(0, 3, 0x0000FF);
  LevelLine(0, kDeepestDesign, 0xFF0000);
  std::vector<CPosition*> chain{Root()};
  for (LONG level = 1; level <= kDepth; ++level) chain.push_back(Add(chain.back(), "box"));
  ASSERT_NE(chain.back(), nullptr);
  for (LONG level : std::vector<LONG>{1, 3, 14, 15, 16, kDepth}) {
    EXPECT_EQ(vlxutils::GetPositionLevel(chain[level]), level);
    EXPECT_EQ(vlx::CLevelFormats::LevelOf(chain[level]), std::min(level, kDeepestDesign));
  }
  EXPECT_EQ(LineOf(chain[3], 0), 0x0000FFu);
  for (LONG level : std::vector<LONG>{15, 16, kDepth}) EXPECT_EQ(LineOf(chain[level], 0), 0xFF0000u) << level;
  EXPECT_EQ(LineOf(chain[kDepth], 1), LineOf(chain[2], 1));  // no design there

  CPosition* above = chain[kDepth - 1];
  Undo();
  EXPECT_TRUE(above->ChildrenInOrder().empty());
  EXPECT_EQ(vlxutils::GetPositionLevel(above), kDepth - 1);
}

TEST_F(BoxTreeCommandTest, AGroupNodeTakesTheLinesOfTheBoxItHangsUnder) {
  CPosition* top = Add(Root(), "top");
  LevelLine(1, 1, 0x123456);
  top->ApplyLevelFormats(true);
  XPtr<XChPosition> group;
  ASSERT_TRUE(top->CreateGroup(&group, true));
  auto* node = dynamic_cast<CPosition*>(group.get());
  EXPECT_EQ(LineOf(node, 1), 0x123456u);
  EXPECT_EQ(LineOf(node, 0), LineOf(top, 0));
  EXPECT_EQ(node->BranchStyle(), CPosition::kAssistantsStyle);
}

// An assistant style makes the selected boxes their parent's assistants in every chart, also out
// of a department group; the parent keeps its own branch style and its assistants take the
// given one. Boxes that already are assistants only take the style.
TEST_F(BoxTreeCommandTest, AnAssistantStyleMakesTheSelectedBoxesAssistants) {
  CPosition* top = Add(Root(), "top");
  CPosition* a = Add(top, "a");
  CPosition* b = Add(top, "b");
  CPosition* c = Add(top, "c");
  Add(top, "d");
  Add(b, "own");
  const std::string before = Everywhere();
  const LONG steps = UndoSteps();

  Arrange({b}, CPosition::kAssistantsStyle);
  const std::string assisted = "top([b(own)] a c d)";
  EXPECT_EQ(Everywhere(), assisted);
  for (auto& chart : charts) EXPECT_EQ(b->FindCounterpart(chart.get())->GetKind(), CPosition::kAssistant);
  EXPECT_EQ(top->BranchStyle(), 0);
  EXPECT_EQ(top->AssistantsStyle(), CPosition::kAssistantsStyle);
  EXPECT_EQ(UndoSteps(), steps + 1);
  UndoRedoRestores(before, assisted);

  constexpr LONG kFourthAssistantStyle = 0x75;
  Arrange({b}, kFourthAssistantStyle);
  EXPECT_EQ(Everywhere(), assisted);
  EXPECT_EQ(top->AssistantsStyle(), kFourthAssistantStyle);
  EXPECT_EQ(top->BranchStyle(), 0);

  Arrange({a, c}, 0);
  ASSERT_EQ(Everywhere(), "top([b(own)] {d} {a c})");
  Arrange({b, c}, CPosition::kAssistantsStyle);  // b is one already, c joins it
  EXPECT_EQ(Everywhere(), "top([b(own) c] {d} {a})");
  EXPECT_EQ(top->AssistantsStyle(), CPosition::kAssistantsStyle);
}

TEST_F(BoxTreeCommandTest, CoManagerLayoutSharesSubordinatesUntilItIsLeft) {
  CPosition* top = Add(Root(), "top");
  CPosition* a = Add(top, "a");
  CPosition* b = Add(top, "b");
  Add(a, "own");
  Arrange({a, b}, CPosition::kCoManagerStyle);
  EXPECT_EQ(Everywhere(), "top(<own> a b)");  // the co-managers' subordinates are shared
  for (auto& chart : charts) EXPECT_EQ(b->FindCounterpart(chart.get())->GetKind(), CPosition::kCoManager);
  Add(b, "shared");
  const std::string shared = Everywhere();
  EXPECT_EQ(shared, "top(<own shared> a b)");

  Arrange({a, b}, 0);
  const std::string left = "top(a(own shared) b)";  // the first co-manager takes them
  EXPECT_EQ(Everywhere(), left);
  for (auto& chart : charts) EXPECT_EQ(b->FindCounterpart(chart.get())->GetKind(), CPosition::kOrdinary);
  UndoRedoRestores(shared, left);
}

// A level design that names no layout leaves the box the layout it has; one that names a layout
// gives it.
TEST_F(BoxTreeCommandTest, ALevelDesignWithoutALayoutLeavesTheBoxsOwn) {
  CPosition* top = Add(Root(), "top");
  XPtr<vlx::CL6Root> made(new vlx::CL6Root(project.get(), 901));
  made->InsertRow(0, 0);
  const auto layoutOf = [](CPosition* box) {
    CL6PosStyle style(CL6PosStyle::M_LAYOUT);
    box->GetL6PosStyle(style, 0);
    return style.layout;
  };
  XPtr<XProperty> own, none;
  ASSERT_TRUE(XCreateProp(&own, XP_L6_POS) && XCreateProp(&none, XP_L6_POS));
  dynamic_cast<CL6PosStyle&>(*own).layout = XPtr<vlx::XObj>(static_cast<XDataUnknown*>(made.get()));
  own->SetMembers(CL6PosStyle::M_LAYOUT);
  none->SetMembers(CL6PosStyle::M_LAYOUT);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    top->CallWriteProp(own.get());
    charts[0]->SetBoxDefault(vlx::CLevelFormats::LevelOf(top), -1, none.get());
  }
  const XPtr<vlx::XObj> before = layoutOf(top);
  ASSERT_TRUE(before);
  top->ApplyLevelFormats(false);
  EXPECT_EQ(layoutOf(top), before);

  // A new box keeps its own too, and one made after the design names a layout takes that.
  CPosition* other = Add(Root(), "other");
  ASSERT_NE(layoutOf(other), before);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    charts[0]->SetBoxDefault(vlx::CLevelFormats::LevelOf(top), -1, own.get());
  }
  EXPECT_EQ(layoutOf(Add(Root(), "third")), before);
  EXPECT_NE(layoutOf(other), before);
}

// The walks reach the whole tree of every sub-chart of every chart, a box before the boxes below
// it; a sub-chart opened at a box shows a stand-in for it under its own top box.
TEST_F(BoxTreeCommandTest, ProjectWalksReachEveryBoxOfEverySubChart) {
  CPosition* top = Add(Root(), "top");
  CPosition* box = Add(top, "box");
  Add(box, "a", 3);
  Add(box, "c");
  Add(top, "peer");
  XPtr<XChSubChart> opened;
  ASSERT_TRUE(box->CreateSubChart(&opened, false));
  EXPECT_EQ(Walked(false), "^ top box [] a c peer ^ box' ^ top box [] a c peer ^ top box [] a c peer");
  EXPECT_EQ(Walked(true), "top box a c peer box' top box a c peer top box a c peer");
}

// Each hierarchy's first chart is counted, a box that opens a sub-chart once; without a hierarchy
// the largest count.
TEST_F(BoxTreeCommandTest, BoxCountIsTheFirstChartsOfEachHierarchy) {
  CPosition* top = Add(Root(), "top");
  CPosition* box = Add(top, "box");
  Add(box, "a", 3);
  Add(top, "peer");
  XPtr<XChSubChart> opened;
  ASSERT_TRUE(box->CreateSubChart(&opened, true));
  XPtr<XChHierarchy> other, empty;
  XPtr<XChart> otherChart;
  ASSERT_NE(scenario->CreateHierarchy(&other), -1);
  ASSERT_NE(scenario->CreateHierarchy(&empty), -1);
  ASSERT_NE(other->CreateChart(&otherChart), -1);
  auto* otherRoot = dynamic_cast<CPosition*>(dynamic_cast<vlx::XChartTree*>(otherChart.get())->GetRootPosition());
  ASSERT_TRUE(otherRoot);
  Add(Add(otherRoot, "x"), "y");
  EXPECT_EQ(project->CountBoxes(hierarchy), 4);
  EXPECT_EQ(project->CountBoxes(other), 2);
  EXPECT_EQ(project->CountBoxes(empty), 0);
  EXPECT_EQ(project->CountBoxes(nullptr), 4);
}

// A flat chart of 1, 10 and 1000 boxes, each count in a hierarchy of its own.
TEST_F(BoxTreeCommandTest, BoxCountFollowsTheNumberOfBoxes) {
  for (const LONG count : {1, 10, 1000}) {
    XPtr<XChHierarchy> own;
    XPtr<XChart> chart;
    ASSERT_NE(scenario->CreateHierarchy(&own), -1);
    ASSERT_NE(own->CreateChart(&chart), -1);
    auto* root = dynamic_cast<CPosition*>(dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition());
    ASSERT_TRUE(root);
    CPosition* top = Add(root, "top");
    for (LONG i = 1; i < count; ++i) Add(top, "box");
    EXPECT_EQ(project->CountBoxes(own), count);
  }
}

TEST_F(BoxTreeCommandTest, SubChartsOpenAtBoxesWithRoomBesideThem) {
  CPosition* top = Add(Root(), "top");
  CPosition* box = Add(top, "box");
  CPosition* assistant = Add(box, "a", 3);
  Add(box, "c");
  CPosition* peer = Add(top, "peer");
  struct Case {
    const char* what;
    CPosition* box;
    bool withChildren, withoutChildren;
  } cases[] = {
      {"the only box under the root", top, false, true},
      {"a box with children beside a peer", box, true, true},
      {"a box without children", peer, false, true},
      {"an assistant", assistant, false, true},
      {"a group node", assistant->GetParentBox(), false, false},
      {"the root", Root(), false, false},
  };
  for (const Case& row : cases) {
    EXPECT_EQ(row.box->CanCreateSubChart(false), row.withChildren) << row.what;
    EXPECT_EQ(row.box->CanCreateSubChart(true), row.withoutChildren) << row.what;
  }
  const LONG steps = UndoSteps();
  XPtr<XChSubChart> opened;
  EXPECT_FALSE(peer->CreateSubChart(&opened, false));
  EXPECT_FALSE(opened);
  EXPECT_EQ(UndoSteps(), steps);

  ASSERT_TRUE(box->CreateSubChart(&opened, false));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->GetId(), box->GetId());
  EXPECT_TRUE(box->HasSubChart());
  EXPECT_EQ(UndoSteps(), steps + 1);
  XPtr<XChPosition> root;
  ASSERT_TRUE(opened->GetRootBox(&root));
  EXPECT_EQ(root.get(), static_cast<XChPosition*>(box));
  EXPECT_FALSE(box->CanCreateSubChart(true));
  CPosition* standIn = opened->GetTopBox()->ChildrenInOrder().front();
  ASSERT_TRUE(standIn->GetFlags(0) & CPosition::kClone);
  EXPECT_FALSE(standIn->CanCreateSubChart(true));

  Undo();
  EXPECT_FALSE(box->HasSubChart());
  EXPECT_TRUE(box->CanCreateSubChart(false));
}

// Every member of a branch layout applies; a member that holds 0x100 is not set.
TEST_F(BoxTreeCommandTest, BranchLayoutSetsStylesThroughTheTreeEdits) {
  CPosition* top = Add(Root(), "top");
  CPosition* a = Add(top, "a");
  CPosition* b = Add(top, "b");
  CPosition* c = Add(top, "c");
  const std::string before = Everywhere();
  const auto branch = [](LONG members, LONG style, LONG option = 0) {
    XPtr<XProperty> property;
    XCreateProp(&property, XP_BRANCH_LAYOUT);
    auto& layout = dynamic_cast<CBranchLayout&>(*property);
    layout.style = style;
    layout.branchOption = option;
    layout.displacement = {1.5, 2.5};
    property->SetMembers(members);
    return property;
  };
  const auto styleOf = [](CPosition* box) {
    CBranchLayout layout(CBranchLayout::M_STYLE);
    box->GetBranchLayout(layout);
    return layout.style;
  };

  Assign(top, branch(CBranchLayout::M_STYLE, CPosition::kCoManagerStyle));
  const std::string coManagers = Everywhere();
  EXPECT_EQ(coManagers, "top(<> a b c)");
  EXPECT_EQ(styleOf(top), CPosition::kCoManagerStyle);
  EXPECT_EQ(b->GetKind(), CPosition::kCoManager);
  UndoRedoRestores(before, coManagers);
  Undo();

  Assign(top, branch(0x7, 0x100, 0x35));
  EXPECT_EQ(Everywhere(), before);
  EXPECT_EQ(styleOf(top), 0);
  EXPECT_EQ(top->AssistantsStyle(), 0x35);
  EXPECT_EQ(top->BranchPair(), (std::pair<double, double>{1.5, 2.5}));

  // Department groups give way to the style.
  Arrange({a, c}, 0);
  ASSERT_EQ(Everywhere(), "top({b} {a c})");
  ASSERT_EQ(styleOf(top), 0x100);
  Assign(top, branch(CBranchLayout::M_STYLE, CPosition::kColumnStyle));
  EXPECT_EQ(Everywhere(), "top(b a c)");
  EXPECT_EQ(styleOf(top), CPosition::kColumnStyle);
}
