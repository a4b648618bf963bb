#include "ZTChart/editors/FieldRichEditor.h"

#include <gtest/gtest.h>

#include "tests/support/BoxContentFixture.h"
#include "tests/support/EditHost.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "ZTChart/view/CZTView.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XData.h"

namespace {

class CRecordingSite : public ITextObjectChangesController {
public:
  void OnEditorSelChange() override {}
  void SetObjectProperty(XProperty* property, vlx::XObj* target) override {
    if (auto* look = dynamic_cast<CTextStyle*>(property)) looks.push_back({*look, target});
    if (auto* own = dynamic_cast<CL6PosStyle*>(property)) layouts.push_back({*own, target});
  }
  std::vector<std::pair<CL6PosStyle, vlx::XObj*>> layouts;
  void SetObjectValue(XVariant& value, vlx::XObj*) override { values.push_back(value); }
  std::vector<std::pair<CTextStyle, vlx::XObj*>> looks;
  void MoveToNext(bool byTab) override { moves.push_back(byTab ? "next by tab" : "next"); }
  void MoveToPrevious() override { moves.push_back("previous"); }
  void OnEditorContextMenu() override {}
  // Confirms a link dialog with the address given, when there is one.
  bool EditLinkProperties(CString& text, CString& address) override {
    offered.push_back(text + u" | " + address);
    if (newAddress.IsEmpty()) return false;
    address = newAddress;
    return true;
  }
  void SetObjectLink(vlx::XObj*, const WCHAR* text, const WCHAR* address) override {
    links.push_back(CString(text) + u" | " + CString(address));
  }
  CString newAddress;
  std::vector<CString> offered, links;
  void CancelEditor(CZTEditor*) override { moves.push_back("cancel"); }
  void OnObjectRemoved(CZTElement*) override {}
  std::vector<XVariant> values;
  std::vector<std::string> moves;
};

class FieldRichEditorTest : public elements::BoxContentTest {
protected:
  // The field element of a box whose layout shows only that field.
  CZTField* FieldElement(LONG id) {
    layout = MakeLayout(1, 1);
    vlxl6::ILSItem* item = Place(layout.get(), 0, 0, id);
    CZTBox* box = Built(person);
    if (!box || !item) return nullptr;
    CDSize needed(2, 0.0);
    box->FieldsLayout(&request, needed, layout.get());
    box->SetPosition(1, 1);
    box->SetAdjustedSize(2, 1);
    return dynamic_cast<CZTField*>(box->GetBoxLayoutInfo()->Find(item));
  }
  XPtr<vlxl6::ILSBoxLayout> layout;
  CLayoutInfo request;
  CEditHost host;
  CZTView view;
  CRecordingSite site;
};

TEST_F(FieldRichEditorTest, KeysOnTheLastLineMoveToTheNextOrThePreviousField) {
  const LONG id = NewField(u"Title");
  SetValue(person, id, u"Chief");
  CZTField* element = FieldElement(id);
  ASSERT_NE(element, nullptr);
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    const char* move;
  };
  const Case cases[] = {
      {Qt::Key_Return, Qt::NoModifier, "\r", "next"},
      {Qt::Key_Tab, Qt::NoModifier, "\t", "next by tab"},
      {Qt::Key_Return, Qt::ShiftModifier, "\r", "previous"},
      {Qt::Key_Up, Qt::NoModifier, {}, "previous"},
      {Qt::Key_Escape, Qt::NoModifier, {}, "cancel"},
  };
  for (const Case& c : cases) {
    site.moves.clear();
    CZTFieldRichEditor editor(element, &view);
    editor.SetSite(&site);
    CXRichEdit* control = editor.Create(&host, true);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(Text(*control), u"Chief");
    Key(*control, c.key, c.modifiers, c.text);
    EXPECT_EQ(site.moves, std::vector<std::string>{c.move}) << c.move;
    EXPECT_EQ(Text(*control), u"Chief") << c.move;
  }
}

// Typing alone hands the value to the site; a changed look goes with it as a text property of
// the field.
TEST_F(FieldRichEditorTest, AChangedLookIsHandedOnAsATextPropertyOfTheField) {
  const LONG id = NewField(u"Title");
  SetValue(person, id, u"Chief");
  CZTField* element = FieldElement(id);
  ASSERT_NE(element, nullptr);
  for (bool bold : {false, true}) {
    site.values.clear();
    site.looks.clear();
    CZTFieldRichEditor editor(element, &view);
    editor.SetSite(&site);
    CXRichEdit* control = editor.Create(&host, true);
    ASSERT_NE(control, nullptr);
    control->SetSel(0, -1);
    Type(*control, "Head");
    if (bold) {
      CTextStyle heavy(CTextStyle::M_WEIGHT);
      heavy.font.lfWeight = 700;
      editor.SetTextStyle(heavy, true);
    }
    EXPECT_TRUE(editor.Update());
    ASSERT_EQ(site.values.size(), 1u) << bold;
    EXPECT_EQ(CString(site.values[0].GetText()), u"Head") << bold;
    ASSERT_EQ(site.looks.size(), bold ? 1u : 0u);
    if (bold) {
      EXPECT_EQ(site.looks[0].first.font.lfWeight, 700);
      EXPECT_EQ(site.looks[0].second, static_cast<vlx::XObj*>(element->GetXField()));
    }
  }
}

// Spaces shown non-breaking are copied as ordinary blanks.
TEST_F(FieldRichEditorTest, CopiedTextCarriesOrdinaryBlanks) {
  const LONG id = NewField(u"Title");
  SetValue(person, id, u"Chief Officer");
  CZTField* element = FieldElement(id);
  ASSERT_NE(element, nullptr);
  CZTFieldRichEditor editor(element, &view);
  CXRichEdit* control = editor.Create(&host, true);
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(Text(*control), u"Chief\u00A0Officer");
  control->SetSel(0, -1);
  editor.DoCopy();
  EXPECT_EQ(QApplication::clipboard()->text(), QString("Chief Officer"));
}

TEST_F(FieldRichEditorTest, AnAmountThatIsNoNumberIsReportedAndTheValueStays) {
  const LONG id = NewField(u"Budget", efsNumber);
  SetValue(person, id, u"42");
  CZTField* element = FieldElement(id);
  ASSERT_NE(element, nullptr);
  CZTFieldRichEditor editor(element, &view);
  editor.SetSite(&site);
  CXRichEdit* control = editor.Create(&host, true);
  ASSERT_NE(control, nullptr);
  control->SetSel(0, -1);
  Type(*control, "12a");
  int boxes = 0;
  {
    CMessageBoxScript answer([&](const MessageBoxRequest&) {
      ++boxes;
      return IDOK;
    });
    EXPECT_FALSE(editor.Update());
  }
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(site.values.empty());

  control->SetSel(0, -1);
  Type(*control, "12.5");
  EXPECT_TRUE(editor.Update());
  ASSERT_EQ(site.values.size(), 1u);
  EXPECT_DOUBLE_EQ(site.values[0].GetDouble(), 12.5);
}

}  // namespace

namespace {

TEST_F(FieldRichEditorTest, ALabelOpensReadOnlyWithItsTextSelected) {
  layout = MakeLayout(1, 1);
  vlxl6::ILSItem* item = Place(layout.get(), 0, 0, -1);
  ASSERT_NE(item, nullptr);
  auto* data = dynamic_cast<XObject*>(item);
  ASSERT_NE(data, nullptr);
  project->ExecuteCommand(XCommand(u"Department", static_cast<vlx::XObj*>(data)));
  CZTBox* box = Built(person);
  CDSize needed(2, 0.0);
  box->FieldsLayout(&request, needed, layout.get());
  auto* label = dynamic_cast<CZTLabel*>(box->GetBoxLayoutInfo()->Find(item));
  ASSERT_NE(label, nullptr);
  CZTFieldRichEditor editor(label, &view);
  editor.SetSite(&site);
  CXRichEdit* control = editor.Create(&host, true);
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(editor.IsReadOnlyEditor());
  EXPECT_EQ(control->GetSelText(), u"Department");
  Type(*control, "x");
  Key(*control, Qt::Key_Backspace);
  EXPECT_EQ(Text(*control), u"Department");
}

}  // namespace

namespace {

TEST_F(FieldRichEditorTest, AnEmptyFieldShowsItsNameUntilTheFirstCharacter) {
  const LONG id = NewField(u"Title");
  CZTField* element = FieldElement(id);
  ASSERT_NE(element, nullptr);
  CZTFieldRichEditor editor(element, &view);
  editor.SetSite(&site);
  CXRichEdit* control = editor.Create(&host, true);
  ASSERT_NE(control, nullptr);
  CXEmptyFieldRichEdit* name = editor.GetEmptyFieldControl();
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(editor.IsEmptyMode());
  EXPECT_TRUE(name->IsWindowVisible());
  EXPECT_EQ(Text(*name), u"Title");

  Type(*control, "X");
  EXPECT_FALSE(editor.IsEmptyMode());
  EXPECT_FALSE(name->IsWindowVisible());
  EXPECT_EQ(Text(*control), u"X");
  Key(*control, Qt::Key_Backspace);
  EXPECT_TRUE(editor.IsEmptyMode());
  EXPECT_TRUE(name->IsWindowVisible());

  // Opened by a typed character, the name never shows.
  CZTFieldRichEditor typed(element, &view);
  typed.SetStartKey('Q', 1);
  ASSERT_NE(typed.Create(&host, true), nullptr);
  EXPECT_FALSE(typed.IsEmptyMode());
  EXPECT_EQ(Text(*typed.GetControl()), u"Q");
}

// The control shows the cell's solid fill, else a filled box's; under any other fill it stays
// transparent and the view draws the fill beneath.
TEST_F(FieldRichEditorTest, TheControlShowsTheFieldsSolidFill) {
  const LONG id = NewField(u"Title");
  constexpr COLORREF kBox = RGB(10, 200, 10), kCell = RGB(200, 10, 10);
  SetStyle<CBoxStyle>(person, XP_BOX, CBoxStyle::M_BACKGROUND, [&](CBoxStyle& s) {
    s.background.SetStyle(CBackground::STYLE_SIMPLE);
    s.background.color = kBox;
  });
  CZTField* element = FieldElement(id);
  ASSERT_NE(element, nullptr);
  struct Case {
    int style;
    bool colour;
    COLORREF shown;
    bool viewDraws;
  };
  for (const Case& c : {Case{CBackground::STYLE_NONE, true, kBox, false}, Case{CBackground::STYLE_SIMPLE, true, kCell, false},
                        Case{CBackground::STYLE_GRADIENT, false, 0, true}}) {
    CBoxStyle fill(CBoxStyle::M_BACKGROUND);
    fill.background.SetStyle(c.style);
    fill.background.color = kCell;
    element->GetLSItem()->SetBackground(fill);
    {
      CZTFieldRichEditor editor(element, &view);
      EXPECT_EQ(editor.HasBackgroundColour(), c.colour) << c.style;
      if (c.colour) EXPECT_EQ(editor.GetBackgroundColour(), c.shown) << c.style;
      EXPECT_EQ(view.GetEditElem(), element);
      EXPECT_EQ(view.GetEditElemFlag(), c.viewDraws) << c.style;
    }
    EXPECT_EQ(view.GetEditElem(), nullptr);
  }
}

// A fill that is no longer solid makes the control anew; the field's name window goes with the
// old control, so that one name shows and none is left over the field.
TEST_F(FieldRichEditorTest, ARecreatedControlKeepsOneNameWindow) {
  const LONG id = NewField(u"Title");
  CZTField* element = FieldElement(id);
  ASSERT_NE(element, nullptr);
  CBoxStyle solid(CBoxStyle::M_BACKGROUND);
  solid.background.SetStyle(CBackground::STYLE_SIMPLE);
  solid.background.color = RGB(200, 10, 10);
  element->GetLSItem()->SetBackground(solid);
  const auto names = [&] {
    int count = 0;
    for (QWidget* child : host.GetSafeHwnd()->findChildren<QWidget*>())
      if (dynamic_cast<CXEmptyFieldRichEdit*>(CWnd::FromHandle(child))) ++count;
    return count;
  };
  CZTFieldRichEditor editor(element, &view);
  editor.SetSite(&site);
  CXRichEdit* first = editor.Create(&host, true);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(names(), 1);
  CBackground gradient;
  gradient.SetStyle(CBackground::STYLE_GRADIENT);
  gradient.color = RGB(0, 0, 255);
  gradient.gradColor2 = RGB(255, 255, 255);
  editor.SetFieldBackground(gradient);
  EXPECT_FALSE(editor.HasBackgroundColour());
  EXPECT_EQ(names(), 1);
  ASSERT_NE(editor.GetEmptyFieldControl(), nullptr);
  EXPECT_TRUE(editor.IsEmptyMode());
  EXPECT_TRUE(editor.GetEmptyFieldControl()->IsWindowVisible());
}

// A hyperlinked field's address starts as its text; a link edit confirmed with a new address goes
// to the site, a cancelled one changes nothing. Other fields have no link.
TEST_F(FieldRichEditorTest, AHyperlinkedFieldsLinkIsEditedThroughTheSite) {
  const LONG id = NewField(u"Home");
  SetValue(person, id, u"https://example.org/");
  XPtr<XChFieldDef> def;
  ASSERT_TRUE(project->GetFieldDef(id, &def) && def);
  CZTField* plain = FieldElement(id);
  ASSERT_NE(plain, nullptr);
  CString address;
  EXPECT_FALSE(CZTFieldRichEditor(plain, &view).GetLink(address));

  XPtr<XProperty> style;
  ASSERT_TRUE(XCreateProp(&style, XP_FIELD_DEF));
  dynamic_cast<CFieldDefStyle&>(*style).flags = CFieldDefStyle::F_HYPERLINKED;
  style->SetMembers(CFieldDefStyle::M_HYPERLINKED);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(def.get())));
  CZTField* linked = FieldElement(id);
  ASSERT_NE(linked, nullptr);
  CZTFieldRichEditor editor(linked, &view);
  editor.SetSite(&site);
  ASSERT_TRUE(editor.GetLink(address));
  EXPECT_EQ(address, u"https://example.org/");
  ASSERT_NE(editor.Create(&host, true), nullptr);
  editor.EditLink();
  EXPECT_EQ(site.offered, std::vector<CString>{u"https://example.org/ | https://example.org/"});
  EXPECT_TRUE(site.links.empty());
  site.newAddress = u"https://example.com/";
  editor.EditLink();
  EXPECT_EQ(site.links, std::vector<CString>{u"https://example.org/ | https://example.com/"});

  // A new value takes the link with it.
  site.links.clear();
  CZTFieldRichEditor typed(linked, &view);
  typed.SetSite(&site);
  CXRichEdit* control = typed.Create(&host, true);
  ASSERT_NE(control, nullptr);
  control->SetSel(0, -1);
  Type(*control, "https://example.net/");
  EXPECT_TRUE(typed.Update());
  EXPECT_EQ(site.links, std::vector<CString>{u"https://example.net/ | https://example.net/"});

  // A link whose address was edited apart from its text offers that address.
  XPtr<XChFieldVal> value;
  ASSERT_TRUE(linked->GetXField()->GetFieldVal(&value) && value);
  XPtr<XProperty> link;
  ASSERT_TRUE(XCreateProp(&link, XP_FIELD_VAL));
  dynamic_cast<CFieldValStyle&>(*link).value.SetString(u"https://example.com/about");
  link->SetMembers(CFieldValStyle::M_VALUE);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(link.get()), static_cast<vlx::XObj*>(value.get())));
  site.offered.clear();
  site.newAddress.Empty();
  CZTFieldRichEditor edited(linked, &view);
  edited.SetSite(&site);
  ASSERT_TRUE(edited.GetLink(address));
  EXPECT_EQ(address, u"https://example.com/about");
  ASSERT_NE(edited.Create(&host, true), nullptr);
  edited.EditLink();
  EXPECT_EQ(site.offered, std::vector<CString>{u"https://example.org/ | https://example.com/about"});
}

class FieldLookTest : public FieldRichEditorTest {
protected:
  void SetUp() override {
    FieldRichEditorTest::SetUp();
    const LONG id = NewField(u"Title");
    SetValue(person, id, u"Chief");
    element = FieldElement(id);
    ASSERT_NE(element, nullptr);
  }
  // The field's cell in the layout the site was given for the box.
  vlxl6::ILSItem* HandedCell() {
    if (site.layouts.size() != 1) return nullptr;
    EXPECT_EQ(site.layouts[0].second, static_cast<vlx::XObj*>(person));
    EXPECT_EQ(site.layouts[0].first.members, CL6PosStyle::M_LAYOUT);
    auto* handed = dynamic_cast<vlxl6::ILSBoxLayout*>(site.layouts[0].first.layout.get());
    XPtr<vlxl6::ILSCell> cell;
    XPtr<vlxl6::ILSItem> item;
    if (!handed || handed == layout.get() || !handed->GetCell(0, 0, &cell) || !cell->GetItem(0, &item)) return nullptr;
    return item.get();
  }
  CZTField* element = nullptr;
};

// A new fill shows in the control at once and goes to the site, on a copy of the box's layout,
// when the edit is committed; the layout the box shows is not touched.
TEST_F(FieldLookTest, ANewFillShowsAtOnceAndIsCommittedAsTheBoxsOwnLayout) {
  constexpr COLORREF kRed = RGB(200, 10, 10);
  CZTFieldRichEditor editor(element, &view);
  editor.SetSite(&site);
  ASSERT_NE(editor.Create(&host, true), nullptr);
  EXPECT_EQ(editor.GetModifyFlags(), 0);
  CBackground red;
  red.SetStyle(CBackground::STYLE_SIMPLE);
  red.color = kRed;
  editor.SetFieldBackground(red);
  EXPECT_EQ(editor.GetModifyFlags(), 8);
  ASSERT_TRUE(editor.HasBackgroundColour());
  EXPECT_EQ(editor.GetBackgroundColour(), kRed);
  CBackground shown;
  ASSERT_TRUE(editor.GetFieldBackground(shown));
  EXPECT_EQ(shown.color, kRed);
  CBoxStyle own(CBoxStyle::M_BACKGROUND);
  element->GetLSItem()->GetBackground(own);
  EXPECT_EQ(own.background.style, CBackground::STYLE_NONE);

  ASSERT_TRUE(element->GetZTBox());
  EXPECT_TRUE(element->GetZTBox()->GetEditMode());
  EXPECT_TRUE(editor.Update());
  // The box leaves edit mode with its field.
  EXPECT_FALSE(element->GetZTBox()->GetEditMode());
  EXPECT_FALSE(element->GetEditMode());
  EXPECT_TRUE(site.values.empty());
  vlxl6::ILSItem* cell = HandedCell();
  ASSERT_NE(cell, nullptr);
  CBoxStyle handed(CBoxStyle::M_BACKGROUND);
  ASSERT_TRUE(cell->GetBackground(handed));
  EXPECT_EQ(handed.background.style, CBackground::STYLE_SIMPLE);
  EXPECT_EQ(handed.background.color, kRed);
}

// A set border takes the line colour of the cell's first visible edge, or keeps its own when
// every edge is invisible; it is read back from the cell and committed with the layout.
TEST_F(FieldLookTest, ABorderTakesTheColourOfTheFirstVisibleEdge) {
  constexpr COLORREF kGiven = RGB(0, 0, 200), kLeft = RGB(0, 150, 0);
  struct Case {
    const char* what;
    EBorderStyle left;
    COLORREF leftColour;
    COLORREF expected;
  };
  const Case cases[] = {
      {"visible left edge", BORDER_SINGLE, kLeft, kLeft},
      {"transparent left edge", BORDER_SINGLE, 0xFF000000, kGiven},
      {"no edges", BORDER_NONE, kLeft, kGiven},
  };
  for (const Case& c : cases) {
    site.layouts.clear();
    CBoxStyle left(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE);
    left.style = c.left;
    left.lineColor = c.leftColour;
    element->GetLSItem()->SetEdgeStyle(ebeLeft, left);
    CZTFieldRichEditor editor(element, &view);
    editor.SetSite(&site);
    ASSERT_NE(editor.Create(&host, true), nullptr);
    CBoxStyle line(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE);
    line.style = BORDER_SINGLE;
    line.lineColor = kGiven;
    ASSERT_TRUE(editor.GetSetFieldBorder(line, ebeBottom, false)) << c.what;
    EXPECT_EQ(editor.GetModifyFlags(), 16) << c.what;
    CBoxStyle read(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR);
    ASSERT_TRUE(editor.GetSetFieldBorder(read, ebeBottom, true)) << c.what;
    EXPECT_EQ(read.style, BORDER_SINGLE) << c.what;
    EXPECT_EQ(read.lineColor, c.expected) << c.what;
    EXPECT_TRUE(editor.Update());
    vlxl6::ILSItem* cell = HandedCell();
    ASSERT_NE(cell, nullptr) << c.what;
    CBoxStyle handed(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR);
    ASSERT_TRUE(cell->GetEdgeStyle(ebeBottom, handed)) << c.what;
    EXPECT_EQ(handed.lineColor, c.expected) << c.what;
  }
}

}  // namespace

namespace {

// While a field is edited the box lays it out and draws it from the edited cell, so that a new
// border shows before it is committed; the end of the edit gives the field its own cell back.
TEST_F(FieldLookTest, ANewBorderShowsInPlaceWhileTheFieldIsEdited) {
  {
    CZTFieldRichEditor editor(element, &view);
    editor.SetSite(&site);
    ASSERT_NE(editor.Create(&host, true), nullptr);
    EXPECT_EQ(element->GetShownLSItem(), element->GetLSItem());
    EXPECT_FALSE(element->HasBorder());
    CBoxStyle line(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE);
    line.style = BORDER_SINGLE;
    line.lineColor = RGB(0, 0, 200);
    ASSERT_TRUE(editor.GetSetFieldBorder(line, ebeBottom, false));
    vlxl6::ILSItem* shown = element->GetShownLSItem();
    ASSERT_NE(shown, element->GetLSItem());
    CBoxStyle edge(CBoxStyle::M_STYLE);
    ASSERT_TRUE(shown->GetEdgeStyle(ebeBottom, edge));
    EXPECT_EQ(edge.style, BORDER_SINGLE);
    editor.UpdateBoxArea(true);
    EXPECT_TRUE(element->HasBorder());
    EXPECT_TRUE(editor.Update());
    EXPECT_EQ(element->GetEditElemLSItem(), nullptr);
  }
  // A cancelled edit leaves nothing behind either.
  CZTFieldRichEditor cancelled(element, &view);
  EXPECT_EQ(element->GetEditElemLSItem(), element->GetLSItem());
  cancelled.SetEditMode(false);
  EXPECT_EQ(element->GetShownLSItem(), element->GetLSItem());
  EXPECT_EQ(element->GetEditElemLSItem(), nullptr);
}

}  // namespace
