// A box's looks and layout as property objects: what fills them, and applying them as undoable changes.
#include <gtest/gtest.h>

#include "VLZtxx/ConnectorLine.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "charts/connectors/COnnector.h"
#include "tests/fixtures/BoxFakes.h"

using namespace boxfakes;
using vlx::CPosition;

namespace {

class BoxStyleTest : public BoxTest {
protected:
  template <class Style, EXProperty N>
  void Apply(CPosition* box, const Style& style) {
    XPtr<CPropT<Style, N>> property;
    ASSERT_TRUE((CPropT<Style, N>::Create(&property)));
    static_cast<Style&>(*property) = style;
    property->members = style.members;
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    box->WriteProp(property.get());
  }
  static CLineStyle Line(LONG members, COLORREF color, double width) {
    CLineStyle style(members);
    style.color = color;
    style.width = width;
    style.direction = 1;
    return style;
  }
  // The colour and width connector n of the box draws with.
  static CLineStyle ConnectorLine(CPosition* box, LONG n) {
    XPtr<CPropT<CLineStyle, XP_LINE>> read;
    if (!CPropT<CLineStyle, XP_LINE>::Create(&read)) return CLineStyle();
    read->members = CLineStyle::M_COLOR | CLineStyle::M_WIDTH;
    vlx::CConnectorLine(static_cast<XChPosition*>(box), n).ReadProp(read.get());
    return *read;
  }
};

}  // namespace

TEST_F(BoxStyleTest, LinesComeFromTheSharedRecordsAndAGroupNodeTakesItsWidthFromItsParent) {
  auto boss = Box(Root(), Unit());
  auto group = Box(boss, Group());
  Apply<CLineStyle, XP_LINE>(boss, Line(CLineStyle::M_COLOR | CLineStyle::M_WIDTH | CLineStyle::M_DIRECTION, 0xFF, 0.03));
  Apply<CLineStyle, XP_LINE>(group, Line(CLineStyle::M_COLOR | CLineStyle::M_WIDTH, 0xFF00, 0.5));

  CLineStyle read(CLineStyle::M_COLOR | CLineStyle::M_WIDTH | CLineStyle::M_DIRECTION);
  XPtr<CPropT<CLineStyle, XP_LINE>> filled;
  ASSERT_TRUE((CPropT<CLineStyle, XP_LINE>::Create(&filled)));
  filled->members = read.members;
  ASSERT_TRUE(boss->ReadProp(filled.get(), 0));
  EXPECT_EQ(filled->color, 0xFFu);
  EXPECT_DOUBLE_EQ(filled->width, 0.03);
  EXPECT_EQ(filled->direction, 0);  // never applied, always read as 0
  EXPECT_TRUE(filled->members & CLineStyle::M_DIRECTION);

  filled->members = CLineStyle::M_COLOR | CLineStyle::M_WIDTH;
  ASSERT_TRUE(group->ReadProp(filled.get(), 0));
  EXPECT_EQ(filled->color, 0xFF00u);
  EXPECT_DOUBLE_EQ(filled->width, 0.03);  // the parent's
  Undo();
  filled->members = CLineStyle::M_COLOR;
  ASSERT_TRUE(group->ReadProp(filled.get(), 0));
  EXPECT_FALSE(filled->members & CLineStyle::M_COLOR);  // back to no line record of its own
}

// Boxes with equal lines hold one record and answer alike; a box given another line answers it
// at once while the others keep theirs, and a group node's pieces take their parent's width.
TEST_F(BoxStyleTest, ConnectorsAnswerTheLineRecordsTheirBoxHoldsNow) {
  auto boss = Box(Root(), Unit());
  auto a = Box(boss, Unit());
  auto b = Box(boss, Unit());
  auto group = Box(boss, Group());
  Apply<CLineStyle, XP_LINE>(boss, Line(CLineStyle::M_COLOR | CLineStyle::M_WIDTH, 0xF0, 0.2));
  for (CPosition* box : {a.get(), b.get()}) Apply<CLineStyle, XP_LINE>(box, Line(CLineStyle::M_COLOR | CLineStyle::M_WIDTH, 0xFF, 0.03));
  Apply<CLineStyle, XP_LINE>(group, Line(CLineStyle::M_COLOR | CLineStyle::M_WIDTH, 0xFF00, 0.5));
  ASSERT_EQ(a->Format(CPosition::kLine), b->Format(CPosition::kLine));
  EXPECT_DOUBLE_EQ(ConnectorLine(a.get(), 0).width, 0.03);
  EXPECT_DOUBLE_EQ(ConnectorLine(b.get(), 0).width, 0.03);

  Apply<CLineStyle, XP_LINE>(a, Line(CLineStyle::M_WIDTH, 0xFF, 0.07));
  struct Case {
    const char* piece;
    CPosition* box;
    LONG n;
    COLORREF color;
    double width;
  };
  const Case cases[] = {{"changed", a.get(), 0, 0xFF, 0.07}, {"kept", b.get(), 0, 0xFF, 0.03}, {"branch", a.get(), 2, 0xF0, 0.2},
                        {"group", group.get(), 0, 0xFF00, 0.2}};
  for (const Case& c : cases) {
    const CLineStyle line = ConnectorLine(c.box, c.n);
    EXPECT_EQ(line.color, c.color) << c.piece;
    EXPECT_DOUBLE_EQ(line.width, c.width) << c.piece;
  }
  Undo();
  EXPECT_DOUBLE_EQ(ConnectorLine(a.get(), 0).width, 0.03);
}

// A line given both arrows keeps each at its own end; its pattern and visibility reach every
// connector of the box, and an undo takes all of it back.
TEST_F(BoxStyleTest, ALineWithBothArrowsKeepsEachAtItsEndAndReachesEveryConnector) {
  auto boss = Box(Root(), Unit());
  auto box = Box(boss, Unit());
  const auto arrow = [](double height, double length) {
    CArrowStyle made;
    made.arrowKind = 1;
    made.height = height;
    made.length = length;
    return made;
  };
  CLineStyle line(CLineStyle::M_START_ARROW | CLineStyle::M_END_ARROW | CLineStyle::M_STYLE | CLineStyle::M_LINE_KIND);
  line.startArrow = arrow(0.1, 0.2);
  line.endArrow = arrow(0.3, 0.4);
  line.style = LINE_DASHED;
  line.lineKind = 1;
  // What the box answers for its arrows, read afresh: an arrow it holds no record for is not set.
  const auto arrows = [&box] {
    XPtr<CPropT<CLineStyle, XP_LINE>> read;
    if (!CPropT<CLineStyle, XP_LINE>::Create(&read)) return CLineStyle();
    read->members = CLineStyle::M_START_ARROW | CLineStyle::M_END_ARROW;
    box->ReadProp(read.get(), 0);
    CLineStyle answer(read->members);
    if (read->members & CLineStyle::M_START_ARROW) answer.startArrow = read->startArrow;
    if (read->members & CLineStyle::M_END_ARROW) answer.endArrow = read->endArrow;
    return answer;
  };
  const CLineStyle before = arrows();
  Apply<CLineStyle, XP_LINE>(box, line);
  const CLineStyle applied = arrows();
  EXPECT_EQ(applied.startArrow, line.startArrow);
  EXPECT_EQ(applied.endArrow, line.endArrow);
  const auto pieces = [&box] {
    std::vector<std::pair<LONG, bool>> seen;
    XPtr<XIterator> connectors;
    box->EnumConnectors(&connectors);
    for (XPtr<vlx::XObj> item; connectors && connectors->GetNext(&item) && item;)
      if (auto* connector = dynamic_cast<vlx::COnnector*>(item.get())) seen.emplace_back(connector->Pattern(), connector->IsHidden() != 0);
    return seen;
  };
  const auto all = pieces();
  ASSERT_FALSE(all.empty());
  for (const auto& [pattern, hidden] : all) {
    EXPECT_EQ(pattern, LINE_DASHED);
    EXPECT_TRUE(hidden);
  }
  Undo();
  EXPECT_EQ(pieces().size(), all.size());
  for (const auto& [pattern, hidden] : pieces()) {
    EXPECT_EQ(pattern, LINE_SOLID);
    EXPECT_FALSE(hidden);
  }
  const CLineStyle undone = arrows();
  EXPECT_EQ(undone.members, before.members);
  EXPECT_EQ(undone.startArrow, before.startArrow);
  EXPECT_EQ(undone.endArrow, before.endArrow);
}

TEST_F(BoxStyleTest, NewBoxesTakeTheLineOfTheChartsDefaultDesign) {
  XPtr<CPropT<CLineStyle, XP_LINE>> line;
  ASSERT_TRUE((CPropT<CLineStyle, XP_LINE>::Create(&line)));
  static_cast<CLineStyle&>(*line) = Line(CLineStyle::M_COLOR | CLineStyle::M_WIDTH, 0xAA, 0.02);
  line->members = CLineStyle::M_COLOR | CLineStyle::M_WIDTH;
  auto design = Design(800, -1, line.get());
  ASSERT_TRUE(design);
  chart->design = XPtr<XChBoxDesign>(static_cast<XChBoxDesign*>(design.get()));
  auto boss = Box(Root(), Unit());
  auto group = Box(boss, Group());
  for (CPosition* box : {boss.get(), group.get()}) {
    CLineStyle read(CLineStyle::M_COLOR);
    XPtr<CPropT<CLineStyle, XP_LINE>> filled;
    ASSERT_TRUE((CPropT<CLineStyle, XP_LINE>::Create(&filled)));
    filled->members = CLineStyle::M_COLOR;
    ASSERT_TRUE(box->ReadProp(filled.get(), 0));
    EXPECT_EQ(filled->color, 0xAAu) << box->GetKind();
  }
  EXPECT_EQ(boss->Format(CPosition::kBoxFormat), nullptr);  // the design gives no box format
}

TEST_F(BoxStyleTest, PositionLayoutMapsItsMembersToTheFlagWordAndValues) {
  auto box = Box(Root(), Unit());
  CPosLayout layout(CPosLayout::M_HIDDEN | CPosLayout::M_COLLAPSED | CPosLayout::M_MIN_SIZE | CPosLayout::M_POS_CODE);
  layout.flags = 0x200 | 0x400;  // hidden, and a picture bit the members do not set
  layout.minSize = {2.5, 1.25};
  layout.posCode = 99;  // the kind is never applied
  Apply<CPosLayout, XP_POS_LAYOUT>(box, layout);
  EXPECT_EQ(box->StoredFlags() & 0x700, 0x200u);

  CPosLayout read;
  ASSERT_TRUE(box->GetPosLayout(read, 0));
  EXPECT_EQ(read.posCode, CPosition::kOrdinary);
  EXPECT_EQ(read.minSize, (std::pair<double, double>{2.5, 1.25}));
  EXPECT_EQ(read.flags & 0x200, 0x200u);
  Undo();
  EXPECT_EQ(box->StoredFlags() & 0x200, 0u);
  ASSERT_TRUE(box->GetPosLayout(read, 0));
  EXPECT_EQ(read.minSize, (std::pair<double, double>{0, 0}));
}

TEST_F(BoxStyleTest, KindsABoxDoesNotAnswerAreRefused) {
  auto boss = Box(Root(), Unit());
  auto group = Box(boss, Group());
  CPosLayout layout;
  EXPECT_FALSE(group->GetPosLayout(layout, 0));
  CBoxStyle box;
  EXPECT_FALSE(group->GetBoxStyle(box, 0));
  EXPECT_TRUE(boss->GetBoxStyle(box, 0));
  CBranchLayout branch;
  ASSERT_TRUE(group->GetBranchLayout(branch));
  EXPECT_FALSE(branch.members & CBranchLayout::M_BRANCH_OPTION);  // a group node has no assistants style
  XPtr<XProperty> text;
  XCreateProp(&text, XP_TEXT);
  EXPECT_FALSE(boss->ReadProp(text.get(), 0));
}

// A filled property says which of its members the box lets an editor change.
TEST_F(BoxStyleTest, FilledPropertiesOfferTheMembersTheBoxCanChange) {
  auto boss = Box(Root(), Unit());
  auto loose = Box(Root(), Unit(), CPosLayout::F_FREE_FORM);
  auto coBox = Box(Root(), Unit(), CPosition::kCoBox);
  auto group = Box(boss, Group());
  struct Case {
    const char* box;
    EXProperty kind;
    LONG offered;  // -1: the kind is not answered
  };
  const std::pair<const char*, CPosition*> boxes[] = {{"boss", boss.get()}, {"loose", loose.get()}, {"co-box", coBox.get()}, {"group", group.get()}};
  const Case cases[] = {
      {"boss", XP_BOX, 0x1F},          {"boss", XP_BOX_SHADOW, 0x3F},  {"boss", XP_LINE, 0x3D},
      {"loose", XP_LINE, 0xBD},        {"boss", XP_BRANCH_LAYOUT, 0x7}, {"boss", XP_SPACING, 0x1F},
      {"boss", XP_POS_LAYOUT, 0x1E7F8}, {"boss", XP_L6_POS, 0x1},       {"co-box", XP_L6_POS, 0x2},
      {"group", XP_POS_LAYOUT, -1},    {"group", XP_SPACING, 0x1F},     {"group", XP_L6_POS, -1},
  };
  for (const Case& c : cases) {
    CPosition* box = nullptr;
    for (const auto& [name, at] : boxes)
      if (std::string(name) == c.box) box = at;
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, c.kind));
    const bool answered = box->ReadProp(property.get(), 0);
    EXPECT_EQ(answered, c.offered != -1) << c.box << " " << c.kind;
    if (answered) EXPECT_EQ(property->AllMembers, c.offered) << c.box << " " << c.kind;
  }
}

// The position layout's co-box member turns the box into a co-box and back, undoably.
TEST_F(BoxStyleTest, TheCoBoxMemberMakesTheBoxACoBox) {
  auto boss = Box(Root(), Unit());
  Box(boss, Unit());
  Box(boss, Unit());
  CPosLayout on(0x8000);
  on.flags = CPosition::kCoBox;
  Apply<CPosLayout, XP_POS_LAYOUT>(boss, on);
  EXPECT_TRUE(boss->StoredFlags() & CPosition::kCoBox);
  CPosLayout read(0x8000);
  ASSERT_TRUE(boss->GetPosLayout(read, 0));
  EXPECT_EQ(read.flags & CPosition::kCoBox, CPosition::kCoBox);
  Undo();
  EXPECT_FALSE(boss->StoredFlags() & CPosition::kCoBox);
}

// A co-manager group hands its spacing record to the other children of its parent; undo takes
// it back from all of them.
TEST_F(BoxStyleTest, ACoManagerGroupsSpacingReachesItsSiblingsAsTheSameRecord) {
  auto boss = Box(Root(), Unit());
  auto sub = Box(boss, Unit());
  auto mates = Box(boss, Unit(false));
  ASSERT_EQ(mates->GetKind(), CPosition::kCoManagerGroup);
  vlx::CDataUnknown* const held = sub->Format(CPosition::kSpacing);
  CSpacingStyle spacing(CSpacingStyle::M_VERT_SPACING);
  spacing.vertSpacing = 0.7;
  Apply<CSpacingStyle, XP_SPACING>(mates.get(), spacing);
  vlx::CDataUnknown* const given = mates->Format(CPosition::kSpacing);
  ASSERT_TRUE(given);
  EXPECT_NE(given, held);
  EXPECT_EQ(sub->Format(CPosition::kSpacing), given);
  CSpacingStyle read(CSpacingStyle::M_VERT_SPACING);
  ASSERT_TRUE(sub->GetSpacingStyle(read, 0));
  EXPECT_DOUBLE_EQ(read.vertSpacing, 0.7);
  Undo();
  EXPECT_EQ(sub->Format(CPosition::kSpacing), held);
}
