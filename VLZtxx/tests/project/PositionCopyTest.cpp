// Copying the look of one box onto another: the box, its shown fields and its connector lines.
#include <gtest/gtest.h>

#include "VLZtxx/CCopyPropSelector.h"
#include "VLZtxx/ChartUtils.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/boxlayout/CL6Cell.h"
#include "charts/boxlayout/CL6Item.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/copies/CPropCopier.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/edits/CTreeEdits.h"
#include "orgdata/tree/CHierarchy.h"
#include "tests/fixtures/ProjectFakes.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"

using namespace projectfakes;

namespace {

template <class Style, EXProperty Kind>
Style Read(vlx::XObj* object) {
  XPtr<XProperty> property;
  XCreateProp(&property, Kind);
  dynamic_cast<vlx::CDataUnknown*>(object->QueryData())->ReadProp(property.get(), 0);
  return dynamic_cast<Style&>(*property);
}

// Admits the listed kinds, and refuses line properties in preAnalyze when asked.
class CKinds : public IXPropSelector, public vlx::CObj {
public:
  CKinds(std::vector<EXProperty> kinds, bool refuseLines) : m_kinds(std::move(kinds)), m_refuseLines(refuseLines) {}
  LONG getPropIds(const EXProperty*& ids) override {
    ids = m_kinds.data();
    return static_cast<LONG>(m_kinds.size());
  }
  bool preAnalyze(XProperty* property) override { return !(m_refuseLines && property->GetPropId() == XP_LINE); }

private:
  std::vector<EXProperty> m_kinds;
  bool m_refuseLines;
};

class CSwapFields : public IXFieldAssigner {
public:
  CSwapFields(LONG a, LONG b) : m_a(a), m_b(b) {}
  LONG AssignField(LONG id) override { return id == m_a ? m_b : id == m_b ? m_a : id; }

private:
  LONG m_a, m_b;
};

// A filled project whose first box (the source) got a look of its own, and a second box beside it.
class PositionCopyTest : public ::testing::Test {
protected:
  PositionCopyTest() {
    XCreateProject(&project, &host, true, nullptr);
    XPtr<XChSubChart> subChart;
    project->GetFirstSubChart(&subChart);
    XPtr<XChHierarchy> found;
    subChart->GetTopBox()->GetHierarchy(&found);
    source = subChart->GetTopBox()->ChildrenInOrder().front();
    CAutoUpdate update(project.get());
    vlx::CTreeEdits(*dynamic_cast<vlx::CHierarchy*>(found.get())).InsertSubordinate(&target, subChart->GetTopBox(), -1);
    apply(source, box(0x0000FF));
    apply(Field(source, nameId()), text(0x00FF00));
    apply(Connector(source, 0), dashed());
  }
  LONG nameId() { return project->GetRoleFieldDefId(1); }
  LONG titleId() {
    XPtr<XIterator> list;
    project->EnumFieldDefs(&list);
    XPtr<vlx::XObj> item;
    for (list->Restart(); list->GetNext(&item) && item;)
      if (auto* fieldDef = dynamic_cast<XChFieldDef*>(item.get()); fieldDef->GetId() != nameId()) return fieldDef->GetId();
    return -1;
  }
  static vlx::XObj* Field(vlx::CPosition* box, LONG id) {
    XPtr<XChField> field;
    box->GetField(id, &field);
    return field.get();  // the box keeps it
  }
  static vlx::XObj* Connector(vlx::CPosition* box, LONG key) {
    XPtr<XChConnector> connector;
    box->GetConnector(key, &connector);
    return connector.get();
  }
  void apply(vlx::XObj* to, const XPtr<XProperty>& property) {
    ASSERT_TRUE(to);
    project->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(property.get()), to));
  }
  static XPtr<XProperty> box(COLORREF color) {
    XPtr<XProperty> property;
    XCreateProp(&property, XP_BOX);
    dynamic_cast<CBoxStyle&>(*property).lineColor = color;
    property->SetMembers(CBoxStyle::M_LINE_COLOR);
    return property;
  }
  static XPtr<XProperty> text(COLORREF color) {
    XPtr<XProperty> property;
    XCreateProp(&property, XP_TEXT);
    dynamic_cast<CTextStyle&>(*property).color = color;
    property->SetMembers(CTextStyle::M_COLOR);
    return property;
  }
  static XPtr<XProperty> dashed() {
    XPtr<XProperty> property;
    XCreateProp(&property, XP_LINE);
    dynamic_cast<CLineStyle&>(*property).style = LINE_DASHED;
    property->SetMembers(CLineStyle::M_STYLE);
    return property;
  }
  void copy(IXFieldAssigner* assigner, IXPropSelector* selector) {
    CAutoUpdate update(project.get());
    vlxutils::CopyPositionProperties(target, source, assigner, selector);
  }
  static vlx::CL6Root* layoutOf(vlx::CPosition* box) {
    CL6PosStyle style(CL6PosStyle::M_LAYOUT);
    return box && box->GetL6PosStyle(style, 0) ? dynamic_cast<vlx::CL6Root*>(style.layout.get()) : nullptr;
  }
  static LONG fieldAt(vlx::CL6Root* layout, LONG row) {
    vlx::CL6Cell* cell = layout ? layout->GetCell(row, 0) : nullptr;
    auto* item = cell && cell->ItemCount() ? dynamic_cast<vlx::CL6Item*>(cell->GetItem(0)) : nullptr;
    return item ? item->GetFieldDef(nullptr) : -1;
  }
  // A new layout showing the name over the title, given to the source box.
  void giveSourceLayout() {
    XPtr<vlxl6::ILSBoxLayout> layout;
    ASSERT_TRUE(project->CreateL6Layout(&layout) && layout);
    for (LONG id : {nameId(), titleId()}) {
      XPtr<XChFieldDef> field;
      ASSERT_TRUE(project->GetFieldDef(id, &field) && field);
      layout->PlaceFieldDef(field, nullptr);
    }
    XPtr<XProperty> property;
    XCreateProp(&property, XP_L6_POS);
    dynamic_cast<CL6PosStyle&>(*property).layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(layout.get()));
    property->SetMembers(CL6PosStyle::M_LAYOUT);
    CAutoUpdate update(project.get());
    apply(source, property);
  }
  COLORREF boxColor(vlx::CPosition* of) { return Read<CBoxStyle, XP_BOX>(of).lineColor; }
  COLORREF textColor(vlx::CPosition* of, LONG field) { return Read<CTextStyle, XP_TEXT>(Field(of, field)).color; }
  ELineStyle dash(vlx::CPosition* of) { return Read<CLineStyle, XP_LINE>(Connector(of, 0)).style; }

  CHost host;
  XPtr<XProject> project;
  vlx::CPosition *source = nullptr, *target = nullptr;
};

}  // namespace

TEST_F(PositionCopyTest, BoxFieldsAndConnectorDashStyleReachTheTarget) {
  ASSERT_TRUE(target && Field(target, nameId()) && Connector(target, 0));
  const COLORREF titleColor = textColor(target, titleId());
  copy(nullptr, nullptr);
  EXPECT_EQ(boxColor(target), 0x0000FFu);
  EXPECT_EQ(textColor(target, nameId()), 0x00FF00u);
  EXPECT_EQ(textColor(target, titleId()), titleColor);
  EXPECT_EQ(dash(target), LINE_DASHED);
  // One undoable step takes all of it back.
  XCommand undo(kUndoRedoCode, nullptr, nullptr);
  undo.value.SetTag5(-1);
  project->ExecuteCommand(undo);
  EXPECT_NE(boxColor(target), 0x0000FFu);
  EXPECT_NE(textColor(target, nameId()), 0x00FF00u);
  EXPECT_NE(dash(target), LINE_DASHED);
}

TEST_F(PositionCopyTest, AssignerMapsTheFieldsShown) {
  CSwapFields swap(nameId(), titleId());
  copy(&swap, nullptr);
  EXPECT_EQ(textColor(target, titleId()), 0x00FF00u);
  EXPECT_NE(textColor(target, nameId()), 0x00FF00u);
}

// Without lines in the selector, or with lines refused by it, no connector changes.
TEST_F(PositionCopyTest, SelectorDecidesOnConnectorLines) {
  struct Case {
    std::vector<EXProperty> kinds;
    bool refuseLines;
    bool dashed;
  };
  const Case cases[] = {{{XP_BOX}, false, false}, {{XP_BOX, XP_LINE}, true, false}, {{XP_BOX, XP_LINE}, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kinds.size() * 2 + c.refuseLines);
    XPtr<CKinds> selector(new CKinds(c.kinds, c.refuseLines));
    copy(nullptr, selector.get());
    EXPECT_EQ(boxColor(target), 0x0000FFu);
    EXPECT_EQ(dash(target) == LINE_DASHED, c.dashed);
  }
}

// The look copier takes every kind but drops a field value's own value (its link) and the box's
// free-form placement from what it copies; other members pass as they are.
TEST_F(PositionCopyTest, LookSelectorDropsFieldValuesAndFreeFormPlacement) {
  struct Case {
    EXProperty kind;
    LONG members, copied;
  };
  const Case cases[] = {
      {XP_FIELD_VAL, CFieldValStyle::M_VALUE | 0x2, 0x2},
      {XP_POS_LAYOUT, CPosLayout::M_FREE_FORM | CPosLayout::M_HIDDEN, CPosLayout::M_HIDDEN},
      {XP_BOX, CBoxStyle::M_LINE_COLOR, CBoxStyle::M_LINE_COLOR},
  };
  CCopyPropSelector selector;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, c.kind));
    property->SetMembers(c.members);
    EXPECT_TRUE(selector.hasPropId(c.kind));
    EXPECT_TRUE(selector.preAnalyze(property.get()));
    EXPECT_EQ(property->GetMembers(), c.copied);
  }
  copy(nullptr, &selector);
  EXPECT_EQ(boxColor(target), 0x0000FFu);
  EXPECT_EQ(dash(target), LINE_DASHED);
}

// A content layout goes to another project only through an assigner: copied into a new layout of
// that project showing the mapped fields. Without one the other box keeps its own layout.
TEST_F(PositionCopyTest, ContentLayoutCrossesProjectsOnlyThroughAnAssigner) {
  giveSourceLayout();
  vlx::CL6Root* const original = layoutOf(source);
  ASSERT_TRUE(original);
  ASSERT_EQ(fieldAt(original, 0), nameId());
  ASSERT_EQ(fieldAt(original, 1), titleId());
  XPtr<XProject> other;
  XCreateProject(&other, &host, true, nullptr);
  XPtr<XChSubChart> subChart;
  ASSERT_TRUE(other->GetFirstSubChart(&subChart) && subChart);
  vlx::CPosition* const into = subChart->GetTopBox()->ChildrenInOrder().front();
  ASSERT_EQ(other->GetRoleFieldDefId(1), nameId());  // both projects start with the same fields
  vlx::CL6Root* const own = layoutOf(into);
  XPtr<CKinds> layouts(new CKinds({XP_L6_POS}, false));
  const auto copyInto = [&](IXFieldAssigner* assigner) {
    CAutoUpdate update(other.get());
    CPropCopier(layouts, assigner).propcpy(static_cast<XChPosition*>(into), static_cast<XChPosition*>(source));
  };
  copyInto(nullptr);
  EXPECT_EQ(layoutOf(into), own);
  CSwapFields swap(nameId(), titleId());
  copyInto(&swap);
  vlx::CL6Root* const copied = layoutOf(into);
  ASSERT_TRUE(copied && copied != original);
  EXPECT_EQ(copied->GetFactory()->GetProject(), other.get());
  EXPECT_FALSE(copied->IsEditable());
  EXPECT_EQ(fieldAt(copied, 0), titleId());
  EXPECT_EQ(fieldAt(copied, 1), nameId());
}
