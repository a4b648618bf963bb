// Connectors of a box: their visibility states, what they write, and how their line combines the
// box's and the parent box's looks.
#include <gtest/gtest.h>

#include <vector>

#include "VLZtxx/properties/CPropT.h"
#include "charts/connectors/COnnector.h"
#include "charts/designs/CDesignItem.h"
#include "charts/rules/CClamping.h"
#include "charts/rules/CClampingItem.h"
#include "tests/fixtures/BoxFakes.h"
#include "tests/fixtures/RecordingWriter.h"
#include "vlx/XVariant.h"

using namespace boxfakes;
using vlx::COnnector;
using vlx::CPosition;

namespace {

using LineProp = CPropT<CLineStyle, XP_LINE>;
constexpr DWORD kCarriesExtension = 0x100000;  // the box's display flag for the extension bits

// A box whose own line look answers every field asked, in its own colour, and that records
// the fields applied to it.
class CStyledBox : public CPosition {
public:
  CStyledBox(vlx::CDataUnknown* owner, LONG key, COLORREF colour) : CPosition(owner, key), colour(colour) {}
  bool ReadProp(XProperty* property, LONG) override {
    auto* line = dynamic_cast<XPropT<CLineStyle>*>(property);
    if (!line) return false;
    line->style = LINE_DOTTED;
    line->color = colour;
    line->width = 0.5;
    line->startArrow.arrowKind = 1;
    line->endArrow.arrowKind = 1;
    line->members &= 0x3F;
    return true;
  }
  void WriteProp(XProperty* property) override { applied.push_back(property->GetMembers()); }

  COLORREF colour;
  std::vector<LONG> applied;
};

// A chart that keeps its rules as a clamping group child, as the engine's chart does.
class CRuledChart : public CChart {
public:
  using CChart::CChart;
  bool AcceptChild(vlx::CDataUnknown* child) override {
    if (child->GetClassId() != vlx::kClampingClass) return CChart::AcceptChild(child);
    clamping = XPtr<XChClamping>(static_cast<vlx::XObj*>(static_cast<XDataUnknown*>(child)));
    return true;
  }
};

class ConnectorTest : public BoxTest {
protected:
  XPtr<CStyledBox> Styled(CPosition* parent, COLORREF colour) {
    auto* made = new CStyledBox(parent, Unit(), colour);
    return Attach(static_cast<XDataUnknown*>(parent), made);
  }
  static COnnector* Of(CPosition* box, LONG id) {
    XPtr<XChConnector> found;
    box->GetConnector(id, &found);
    return dynamic_cast<COnnector*>(found.get());
  }
  void Set(COnnector* connector, LONG id, DWORD value) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    connector->SetValueById(id, &value, 0);
  }
  XPtr<LineProp> Line(COnnector* connector, LONG asked, bool* answered = nullptr, LONG mode = 0) {
    XPtr<LineProp> line;
    LineProp::Create(&line);
    line->members = asked;
    const bool ok = connector->ReadProp(line.get(), mode);
    if (answered) *answered = ok;
    return line;
  }
  void Undo() { projectfakes::UndoLastStep(project.get()); }
};

}  // namespace

TEST_F(ConnectorTest, EveryBoxHasSevenShownSolidConnectors) {
  auto box = Box(Root(), Unit());
  for (LONG id = 0; id < 7; ++id) {
    COnnector* connector = Of(box.get(), id);
    ASSERT_NE(connector, nullptr) << id;
    EXPECT_EQ(connector->GetId(), id);
    EXPECT_EQ(connector->StateWord(), 2u);
    EXPECT_EQ(connector->Pattern(), LINE_SOLID);
    XPtr<XChPosition> owner;
    EXPECT_TRUE(connector->GetPosition(&owner));
    EXPECT_EQ(owner.get(), static_cast<XChPosition*>(box.get()));
  }
}

TEST_F(ConnectorTest, StoredVisibilityAndSetHidden) {
  struct Case { DWORD stored; bool hide; DWORD after; };
  const Case cases[] = {{0, false, 2}, {1, false, 1}, {1, true, 1}, {3, false, 2}, {2, true, 3}, {0x7, false, 2}};
  auto box = Box(Root(), Unit());
  for (const Case& c : cases) {
    COnnector* connector = Of(box.get(), 3);
    Set(connector, COnnector::kVisibilityValue, c.stored);
    connector->SetHidden(c.hide);
    EXPECT_EQ(connector->StateWord() & 3, c.after) << c.stored << " " << c.hide;
    EXPECT_EQ(connector->IsHidden(), c.after & 1) << c.stored;
  }
}

TEST_F(ConnectorTest, VisibilityAndPatternUndoAndTheRootOfAChartRefuses) {
  auto box = Box(Root(), Unit());
  COnnector* connector = Of(box.get(), 2);
  Set(connector, COnnector::kPatternValue, LINE_DASHED);
  Set(connector, COnnector::kVisibilityValue, 1);
  EXPECT_EQ(connector->StateWord(), 1u);
  Undo();
  EXPECT_EQ(connector->StateWord(), 2u);
  Undo();
  EXPECT_EQ(connector->Pattern(), LINE_SOLID);

  COnnector* rootLine = Of(Root().get(), 0);
  Set(rootLine, COnnector::kVisibilityValue, 1);
  EXPECT_EQ(rootLine->StateWord(), 2u);
}

TEST_F(ConnectorTest, WritingAndReadingBackKeepsStoredBitsButNotArrows) {
  auto from = Box(Root(), Unit(), kCarriesExtension);
  for (LONG id : {0, 1}) {
    COnnector* connector = Of(from.get(), id);
    Set(connector, COnnector::kVisibilityValue, 3);
    Set(connector, COnnector::kPatternValue, LINE_DOTTED);
    Set(connector, COnnector::kExtensionValue, 0x280);
    connector->ShowStartArrow(true);
    CRecordingWriter writer;
    connector->EnumValues(&writer);
    const std::vector<LONG> expected = id == 1 ? std::vector<LONG>{0x54, 0x64, 0x74} : std::vector<LONG>{0x54, 0x64};
    EXPECT_EQ(writer.Ids(), expected) << id;

    for (DWORD flags : {kCarriesExtension, 0u}) {
      auto to = Box(Root(), Unit(), flags);
      COnnector* read = Of(to.get(), id);
      for (const auto& value : writer.values) Set(read, value.id, writer.As<DWORD>(value.id));
      const DWORD extension = id == 1 && flags ? 0x280 : 0;
      EXPECT_EQ(read->StateWord(), 3u | extension) << id << " " << flags;  // no arrow bit
      EXPECT_EQ(read->Pattern(), LINE_DOTTED);
    }
  }
}

TEST_F(ConnectorTest, LineCombinesTheBoxAndItsParentAndHidesArrowsNotShown) {
  auto parent = Styled(Root(), 0x222);
  auto child = Styled(parent.get(), 0x111);
  COnnector* own = Of(child.get(), 0);
  COnnector* branch = Of(child.get(), 2);
  own->ShowStartArrow(true);
  branch->ShowStartArrow(true);
  Set(branch, COnnector::kPatternValue, LINE_DASHED);

  bool answered = false;
  auto line = Line(branch, 0, &answered);
  ASSERT_TRUE(answered);
  EXPECT_EQ(line->members, CLineStyle::kAllMembers);
  EXPECT_EQ(line->color, 0x222u);      // from the parent box
  EXPECT_EQ(line->style, LINE_DASHED);  // the connector's own pattern
  EXPECT_EQ(line->lineKind, 2);
  EXPECT_EQ(line->startArrow.arrowKind, 1);
  EXPECT_EQ(line->endArrow.arrowKind, 0);  // set but zeroed and not offered
  EXPECT_EQ(line->AllMembers, 0x1D);
  EXPECT_EQ(Line(own, CLineStyle::M_COLOR)->color, 0x111u);

  Line(Of(Root().get(), 2), 0, &answered);
  EXPECT_FALSE(answered);  // no parent box
}

TEST_F(ConnectorTest, ApplyingALineSendsEachFieldWhereItLives) {
  auto parent = Styled(Root(), 0x222);
  auto child = Styled(parent.get(), 0x111);
  COnnector* branch = Of(child.get(), 4);
  branch->ShowEndArrow(true);
  XPtr<LineProp> line;
  LineProp::Create(&line);
  line->members = CLineStyle::kAllMembers;
  line->style = LINE_DOTTED;
  line->lineKind = 3;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    branch->WriteProp(line.get());
  }
  EXPECT_EQ(child->applied, std::vector<LONG>{CLineStyle::M_END_ARROW});  // the start arrow is not shown
  EXPECT_EQ(parent->applied, std::vector<LONG>{CLineStyle::M_DIRECTION | CLineStyle::M_COLOR | CLineStyle::M_WIDTH});
  EXPECT_EQ(branch->Pattern(), LINE_DOTTED);
  EXPECT_EQ(branch->StateWord(), 3u | COnnector::kEndArrow);
  EXPECT_EQ(line->members, CLineStyle::kAllMembers);
}

TEST_F(ConnectorTest, ChartRulesDecideTheLineOfConnectorOneWhenAsked) {
  LONG criterion = -1;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    criterion = project->CreateCriteria(nullptr, -1);
  }
  auto ruled = Attach(static_cast<XDataUnknown*>(hierarchy.get()), new CRuledChart(hierarchy.get(), 20));
  auto main = Attach(static_cast<XDataUnknown*>(ruled.get()), new CSubChart(ruled.get(), -1));
  auto root = Attach(static_cast<XDataUnknown*>(main.get()), new CPosition(main.get(), -1));
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Create(static_cast<XDataUnknown*>(ruled.get()), vlx::kClampingClass, 20, nullptr);
  }
  ASSERT_TRUE(ruled->clamping);
  XPtr<XChClampingItem> found;
  ASSERT_TRUE(ruled->clamping->GetItem(criterion, &found));
  auto* rule = dynamic_cast<vlx::CClampingItem*>(found.get());
  vlx::CDesignItem* lineItem = rule->LineDesignItem();
  ASSERT_NE(lineItem, nullptr);  // a chart rule's design starts with a line item
  XVariant on;
  on.SetTag4(true);
  XPtr<LineProp> dashed;
  LineProp::Create(&dashed);
  dashed->style = LINE_DASHED;
  dashed->members = CLineStyle::M_STYLE;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    rule->SetValue(on);  // switched on, with no condition: every box meets it
    const LONG mask = CLineStyle::M_STYLE;
    lineItem->SetValueById(vlx::CDesignItem::kMaskId, &mask, 0);
    lineItem->WriteProp(dashed.get());
  }

  struct Case {
    const char* name;
    LONG connector, mode;
    DWORD boxFlags, chartFlags;
    ELineStyle expected;
  };
  const Case cases[] = {
      {"ruled", 1, 1, 0, 0, LINE_DASHED},
      {"plain request", 1, 0, 0, 0, LINE_SOLID},
      {"other connector", 2, 1, 0, 0, LINE_SOLID},
      {"box ignores rules", 1, 1, 0x20, 0, LINE_SOLID},
      {"chart without rules", 1, 1, 0, vlx::XChartTree::kNoClampingRules, LINE_SOLID},
  };
  for (const Case& c : cases) {
    ruled->flags = c.chartFlags;
    auto box = Box(root.get(), Unit(), c.boxFlags);
    bool answered = false;
    EXPECT_EQ(Line(Of(box.get(), c.connector), CLineStyle::M_STYLE, &answered, c.mode)->style, c.expected) << c.name;
    EXPECT_TRUE(answered) << c.name;
  }
  ruled->flags = 0;
  XVariant off;
  off.SetTag4(false);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    rule->SetValue(off);
  }
  EXPECT_EQ(Line(Of(Box(root.get(), Unit()).get(), 1), CLineStyle::M_STYLE, nullptr, 1)->style, LINE_SOLID);
}

TEST_F(ConnectorTest, LineChangesAreAnnouncedWhereTheLineIsDrawn) {
  auto parent = Box(Root().get(), Unit());
  auto child = Box(parent.get(), Unit());
  ASSERT_EQ(Kind(Root().get()), CPosition::kRoot);
  struct Case {
    CPosition* box;
    LONG connector;
    CPosition* told;  // null: nobody
  };
  const Case cases[] = {{child.get(), 0, child.get()}, {child.get(), 6, child.get()}, {child.get(), 3, parent.get()},
                        {Root().get(), 0, Root().get()}, {Root().get(), 3, nullptr}};
  for (const Case& c : cases) {
    project->BeginUpdate(0, 0, true);
    const LONG pattern = Of(c.box, c.connector)->Pattern() == LINE_DASHED ? LINE_DOTTED : LINE_DASHED;
    Of(c.box, c.connector)->SetValueById(COnnector::kPatternValue, &pattern, 0);
    XUpdator* description = project->CommitUpdate();
    ASSERT_TRUE(description);
    for (CPosition* box : {Root().get(), parent.get(), child.get()}) {
      const DWORD expected = box == c.told ? 0x800 : 0;
      EXPECT_EQ(description->GetObjectFlags(static_cast<XChPosition*>(box)) & 0x800, expected) << c.connector;
    }
    description->Clear();
  }
}
