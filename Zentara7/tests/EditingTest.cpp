// Editing a box's text end to end: typing on a selected box opens the editor with the character,
// Enter commits one undo step, Undo and Redo take it back and forth, Escape in the editor leaves
// no step, Undo while the editor is open undoes the typing, and Tab and Shift+Tab walk the fields
// across boxes and Tab the free texts and titles, a press on another field of the box moves the
// edit, the field border choices write their edges, AutoText goes into the texts that take
// fields, a free text is stored as one rich text, the property panel edits through the tool, and
// the editor's link dialog hands back the typed link.
#include <QKeyEvent>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

#include "ChartWindowFixture.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "Widgetry/LinkPropsDlg.h"
#include "Widgetry/XPropInfo.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/editors/FieldRichEditor.h"
#include "ZTChart/editors/InPlaceEditor.h"
#include "ZTChart/editors/XRichEdit.h"
#include "controllers/TextEditController.h"
#include "document/ModelProperties.h"
#include "platform/ui/Menu.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"

namespace chartwin {
namespace {

class EditingTest : public ChartWindowTest {
protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    view = Open();
    // A box with text after a box in the walk order whose last field is a text too.
    CZTBoxList walk(false);
    view->GetZTChart()->GetVisibleAndHiddenPositions(walk);
    CZTBox* previous = nullptr;
    for (CZTBox* candidate : walk) {
      if (!candidate->IsSelectable() || candidate->IsIntermediate()) continue;
      const bool textAtEnd = previous && previous->GetLastField() && !previous->GetLastField()->GetPicture();
      if (!box && textAtEnd && candidate->HasTextFieldOrLabel(nullptr)) box = candidate;
      previous = candidate;
    }
    ASSERT_TRUE(box);
    position = box->GetXPosition();
  }
  void TearDown() override {
    position.Release();
    ChartWindowTest::TearDown();
  }

  CTextEditController* Editor() const { return dynamic_cast<CTextEditController*>(view->GetViewport().GetController()); }
  CXRichEdit* Control() const {
    CTextEditController* editor = Editor();
    return editor && editor->GetEditor() ? editor->GetEditor()->GetControl() : nullptr;
  }
  CZTField* EditedField() const {
    CTextEditController* editor = Editor();
    return editor && editor->GetEditor() ? dynamic_cast<CZTField*>(editor->GetEditor()->GetElement()) : nullptr;
  }
  // A key to the editor's window, as a user gives it.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    CXRichEdit* control = Control();
    ASSERT_TRUE(control);
    QWidget* widget = control->Widget();
    widget->setFocus();
    QApplication::setActiveWindow(widget->window());
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : widget, &release);
    Pump();
  }
  void Type(const QString& text) {
    for (const QChar ch : text) Key(ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
  }
  // Types the first character on the selected box, as a user does; a rebuild since SetUp made
  // the box anew.
  void StartTyping(char16_t first) {
    box = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(position.get(), 1));
    ASSERT_TRUE(box);
    view->SetActiveElement(box, true, true, true);
    view->SendMessage(WM_CHAR, first, 1);
    Pump();
  }
  // The editor's text with its blanks as the field stores them.
  std::u16string Typed() const {
    std::u16string text = Control()->GetWindowText().str();
    for (char16_t& c : text)
      if (c == u'\u00A0') c = u' ';
    return text;
  }
  static std::u16string Shown(XChField* field) {
    XPtr<XChFieldVal> value;
    XVariant text;
    if (!field || !field->GetFieldVal(&value) || !GetFieldValDisplayValue(value.get(), text, false)) return {};
    return text.Tag() == XVariant::kText ? std::u16string(text.GetText()) : std::u16string();
  }
  std::string UndoText() {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 33092, u"&Undo");
    CState state;
    state.m_nID = 33092;
    state.m_pMenu = &menu;
    view->OnCmdMsg(33092, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
    return ToUtf8(state.text.str());
  }
  int Steps() { return UndoCount(document->GetXProject()); }
  // The sample's free text box.
  CZTFreeObjBox* FreeText() const {
    for (CZTFreeObj* object : view->GetZTChart()->GetFreeObjList()) {
      auto* box = dynamic_cast<CZTFreeObjBox*>(object);
      if (box && box->IsTextKind() && !dynamic_cast<CZTFreeObjTable*>(box) && !dynamic_cast<CZTLegend*>(box))
        return box;
    }
    return nullptr;
  }
  void EditFreeText() {
    CZTFreeObjBox* text = FreeText();
    ASSERT_TRUE(text);
    view->GetViewport().StartTextEditor(text, CPoint(0, 0), 0, 0, 0, true, false, true);
    Pump();
    ASSERT_EQ(view->GetToolKind(), CZentaraView::ektTextEdit);
  }

  CZentaraView* view = nullptr;
  CZTBox* box = nullptr;
  XPtr<XChPosition> position;
};

TEST_F(EditingTest, TypingOpensTheEditorOnTheFirstTextFieldWithTheCharacter) {
  CZTField* first = box->GetFirstField();
  ASSERT_TRUE(first);
  const std::u16string before = Shown(first->GetXField());
  StartTyping(u'a');
  ASSERT_EQ(view->GetToolKind(), CZentaraView::ektTextEdit);
  ASSERT_TRUE(Control());
  EXPECT_TRUE(Editor()->IsEditing());
  ASSERT_TRUE(EditedField());
  EXPECT_NE(EditedField()->GetFieldType(), eftPicture);
  // The caret stands at the end of the text, and the character is the first input.
  EXPECT_EQ(Typed(), before + u"a");
}

TEST_F(EditingTest, EnterCommitsOneStepThatUndoAndRedoTakeBackAndForth) {
  StartTyping(u'Z');
  ASSERT_TRUE(EditedField());
  XPtr<XChField> field(EditedField()->GetXField());
  const std::u16string before = Shown(field.get());
  Type("oe");
  const std::u16string typed = Typed();
  EXPECT_EQ(Steps(), 0);
  Key(Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Change text");
  EXPECT_EQ(Shown(field.get()), typed);
  // The editor went on to the next field; its own steps have no name.
  EXPECT_EQ(UndoText(), "&Undo \tCtrl+Z");
  Key(Qt::Key_Escape);
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektSelect);
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(UndoText(), "&Undo Change text\tCtrl+Z");
  Run(view, 33092);
  EXPECT_EQ(Shown(field.get()), before);
  Run(view, 33093);
  EXPECT_EQ(Shown(field.get()), typed);
}

TEST_F(EditingTest, AnEditedLinkKeepsItsAddressApartFromItsTextInOneStep) {
  StartTyping(u'h');
  ASSERT_TRUE(EditedField());
  XPtr<XChField> field(EditedField()->GetXField());
  Key(Qt::Key_Escape);
  XPtr<XChFieldDef> definition;
  ASSERT_TRUE(field->GetFieldDef(&definition) && definition);
  CFieldDefStyle linked(CFieldDefStyle::M_HYPERLINKED);
  linked.flags = CFieldDefStyle::F_HYPERLINKED;
  document->GetXProject()->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, linked).get(), definition.get()));
  document->GetXProject()->ClearUndoHistory(true, true);
  const auto address = [&field] {
    XPtr<XChFieldVal> value;
    CFieldValStyle link(CFieldValStyle::M_VALUE);
    if (!field->GetFieldVal(&value) || !value || !value->GetFieldValStyle(link) || link.value.Tag() != XVariant::kText) return std::u16string();
    return std::u16string(link.value.GetText());
  };
  const std::u16string text = Shown(field.get()), link = address();

  // The editor opened on the field without typing, as the link command finds it.
  Pump();
  box = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(position.get(), 1));
  ASSERT_TRUE(box && box->GetField(field.get()));
  view->GetViewport().StartTextEditor(box->GetField(field.get()), CPoint(0, 0), 0, 0, 0, true, false, true);
  Pump();
  ASSERT_TRUE(Editor());
  Editor()->SetObjectLink(field.get(), u"Home page", u"https://example.org/home");
  if (Control()) Key(Qt::Key_Escape);
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Change link");
  EXPECT_EQ(Shown(field.get()), u"Home page");
  EXPECT_EQ(address(), u"https://example.org/home");
  Run(view, 33092);
  EXPECT_EQ(Shown(field.get()), text);
  EXPECT_EQ(address(), link);
}

// The editor's link dialog offers the link's text and address; OK hands back what was typed, the
// address trimmed, Cancel nothing.
TEST_F(EditingTest, TheEditorsLinkDialogHandsBackTheTypedLinkOnOkOnly) {
  StartTyping(u'h');
  ASSERT_TRUE(Editor());
  for (const bool confirm : {false, true}) {
    CString text(u"Home"), address(u"https://example.org/");
    std::pair<CString, CString> offered;
    QTimer::singleShot(0, [&offered, confirm] {
      auto* dialog = dynamic_cast<CLinkPropsDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_NE(dialog, nullptr);
      dialog->GetDlgItem(CLinkPropsDlg::IDC_TITLE)->GetWindowText(offered.first);
      dialog->GetDlgItem(CLinkPropsDlg::IDC_LINK)->GetWindowText(offered.second);
      dialog->GetDlgItem(CLinkPropsDlg::IDC_TITLE)->SetWindowText(u"Team");
      dialog->GetDlgItem(CLinkPropsDlg::IDC_LINK)->SetWindowText(u"  https://example.org/team ");
      dialog->SendMessage(WM_COMMAND, confirm ? IDOK : IDCANCEL, 0);
    });
    EXPECT_EQ(Editor()->EditLinkProperties(text, address), confirm);
    EXPECT_EQ(offered, std::pair(CString(u"Home"), CString(u"https://example.org/")));
    if (confirm) EXPECT_EQ(std::pair(text, address), std::pair(CString(u"Team"), CString(u"https://example.org/team")));
  }
  Key(Qt::Key_Escape);
}

TEST_F(EditingTest, EscapeInTheEditorLeavesNoStep) {
  StartTyping(u'q');
  ASSERT_TRUE(EditedField());
  XPtr<XChField> field(EditedField()->GetXField());
  const std::u16string before = Shown(field.get());
  Type("rs");
  Key(Qt::Key_Escape);
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektSelect);
  EXPECT_EQ(Steps(), 0);
  EXPECT_EQ(Shown(field.get()), before);
}

TEST_F(EditingTest, UndoWhileEditingUndoesTheTypingNotAProjectStep) {
  view->GetViewport().GetController()->ShowLevels(9);
  ASSERT_EQ(Steps(), 1);
  StartTyping(u'x');
  Type("y");
  const std::u16string typed = Typed();
  Run(view, 33092);
  EXPECT_EQ(Steps(), 1);
  ASSERT_TRUE(Control());
  EXPECT_NE(Typed(), typed);
}

TEST_F(EditingTest, ShiftTabOnTheFirstFieldEditsTheLastFieldOfThePreviousBox) {
  StartTyping(u'k');
  ASSERT_TRUE(EditedField());
  CZTBox* previous = box->GetPrevBox(true);
  ASSERT_TRUE(previous);
  XPtr<XChPosition> previousPosition(previous->GetXPosition());
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(view->GetToolKind(), CZentaraView::ektTextEdit);
  ASSERT_TRUE(EditedField());
  CZTBox* edited = EditedField()->GetZTBox();
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->GetXPosition(), previousPosition.get());
  EXPECT_EQ(EditedField(), edited->GetLastField());
  EXPECT_TRUE(view->GetSelection()->IsSelect(edited));
}

TEST_F(EditingTest, TabOnTheLastFieldOfTheLastBoxReturnsToTheSelectionTool) {
  CZTBoxList walk(false);
  view->GetZTChart()->GetVisibleAndHiddenPositions(walk);
  CZTBox* last = nullptr;
  for (CZTBox* candidate : walk)
    if (candidate->IsSelectable() && !candidate->IsIntermediate()) last = candidate;
  ASSERT_TRUE(last);
  CZTField* field = last->GetLastField();
  ASSERT_TRUE(field);
  view->SetActiveElement(last, true, true, true);
  view->GetViewport().StartTextEditor(field, CPoint(0, 0), 0, 0, 0, false, true, false);
  Pump();
  ASSERT_EQ(view->GetToolKind(), CZentaraView::ektTextEdit);
  ASSERT_TRUE(Control());
  Key(Qt::Key_Tab, Qt::NoModifier, "\t");
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektSelect);
}

// The device point in the middle of a field.
CPoint MiddleOf(CZentaraView* view, CZTField* field) {
  CDRect rect = field->GetDrawRect();
  view->ABStoDP(rect);
  return CPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
}

// The text fields of a box in tab order, the pictures apart.
std::vector<CZTField*> TextFields(CZTBox* box, std::vector<CZTField*>* pictures = nullptr) {
  std::vector<CZTField*> fields;
  for (CZTLabel* item = box->GetFirstField(); item; item = box->GetNextLabelOrField(item, false, nullptr, nullptr, 0, false))
    if (auto* field = dynamic_cast<CZTField*>(item); field && !field->GetDrawRect().IsRectEmpty()) {
      if (!field->GetPicture()) fields.push_back(field);
      else if (pictures) pictures->push_back(field);
    }
  return fields;
}

TEST_F(EditingTest, APressOnAnotherTextFieldOfTheBoxMovesTheEditThere) {
  CZTBox* two = nullptr;
  for (CZTBox* candidate : Boxes(view))
    if (!two && candidate->IsSelectable() && !candidate->IsIntermediate() && TextFields(candidate).size() >= 2 &&
        view->GetClientRect().PtInRect(MiddleOf(view, TextFields(candidate)[1])))
      two = candidate;
  ASSERT_TRUE(two);
  XPtr<XChPosition> at(two->GetXPosition());
  view->SetActiveElement(two, true, true, true);
  view->GetViewport().StartTextEditor(TextFields(two)[0], CPoint(0, 0), 0, 0, 0, false, true, false);
  Pump();
  ASSERT_TRUE(EditedField());
  XPtr<XChField> first(EditedField()->GetXField());
  Type("w");
  two = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(at.get(), 1));
  ASSERT_TRUE(two);
  CZTField* second = TextFields(two)[1];
  XPtr<XChField> target(second->GetXField());
  const CPoint press = MiddleOf(view, second);
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
  Pump();
  ASSERT_EQ(view->GetToolKind(), CZentaraView::ektTextEdit);
  ASSERT_TRUE(EditedField());
  EXPECT_EQ(EditedField()->GetXField(), target.get());
  EXPECT_EQ(Steps(), 1);
  const std::u16string committed = Shown(first.get());
  EXPECT_TRUE(!committed.empty() && committed.back() == u'w');
}

TEST_F(EditingTest, EscapeWhereTheViewHasTheFocusCommitsTheText) {
  StartTyping(u'e');
  ASSERT_TRUE(EditedField());
  XPtr<XChField> field(EditedField()->GetXField());
  Type("s");
  const std::u16string typed = Typed();
  view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  Pump();
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektSelect);
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(Shown(field.get()), typed);
}

TEST_F(EditingTest, BorderChoicesWriteTheirEdgesAndNameTheStep) {
  struct {
    int choice;
    std::vector<EBoxEdge> written;
    int line;
  } const tests[] = {
      {5, {EDGE_TOP, EDGE_BOTTOM}, 2},
      {3, {EDGE_LEFT}, 2},
      {0, {EDGE_LEFT, EDGE_TOP, EDGE_RIGHT, EDGE_BOTTOM}, 0},
      {8, {EDGE_LEFT, EDGE_TOP, EDGE_RIGHT, EDGE_BOTTOM}, 3},
  };
  for (const auto& test : tests) {
    StartTyping(u'b');
    auto* editor = Editor() ? dynamic_cast<CZTFieldRichEditor*>(Editor()->GetEditor()) : nullptr;
    ASSERT_TRUE(editor) << test.choice;
    // Every edge starts from a line style no choice writes.
    for (EBoxEdge edge : {EDGE_LEFT, EDGE_TOP, EDGE_RIGHT, EDGE_BOTTOM}) {
      CBoxStyle marker(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE);
      marker.style = EBorderStyle(7);
      ASSERT_TRUE(editor->GetSetFieldBorder(marker, edge, false));
    }
    Editor()->SetFieldBorderOfEditedField(test.choice);
    for (EBoxEdge edge : {EDGE_LEFT, EDGE_TOP, EDGE_RIGHT, EDGE_BOTTOM}) {
      CBoxStyle read(CBoxStyle::M_STYLE);
      ASSERT_TRUE(editor->GetSetFieldBorder(read, edge, true));
      const bool written = std::find(test.written.begin(), test.written.end(), edge) != test.written.end();
      EXPECT_EQ(int(read.style), written ? test.line : 7) << test.choice << " edge " << edge;
    }
    Key(Qt::Key_Escape);
  }
  // Committed, the change is one step named after the border.
  StartTyping(u'c');
  ASSERT_TRUE(Editor());
  Editor()->SetFieldBorderOfEditedField(1);
  Editor()->EndEdit(true);
  EXPECT_EQ(LastStep(document->GetXProject()), u"field border");
}

// A free text's editor takes the AutoText fields and offers the date format on a date; a box
// field's editor takes none (the selection tool inserts them as free texts).
TEST_F(EditingTest, AutoTextGoesIntoTheEditorsOfTextsThatTakeFields) {
  constexpr UINT kToday = 72, kSubChartName = 81, kFormatDate = 32990;
  const std::u16string name = XPtr<XObject>(subChart.get())->GetName().str();
  ASSERT_FALSE(name.empty());
  EXPECT_TRUE(StateIn(view, kSubChartName).enabled);
  StartTyping(u'a');
  ASSERT_TRUE(Control());
  const std::u16string inField = Typed();
  EXPECT_FALSE(StateIn(view, kSubChartName).enabled);
  Run(view, kSubChartName);
  EXPECT_EQ(Typed(), inField);
  Key(Qt::Key_Escape);

  EditFreeText();
  ASSERT_TRUE(Control());
  const std::u16string before = Typed();
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(StateIn(view, kSubChartName).enabled);
  Run(view, kSubChartName);
  EXPECT_EQ(Typed(), before + name);
  // The date format is offered on a date field, not on plain text.
  Run(view, kToday);
  const long end = long(Typed().size());
  ASSERT_GT(end, long(before.size() + name.size()));
  Control()->SetSel(long(before.size() + name.size()), end);
  EXPECT_TRUE(StateIn(view, kFormatDate).enabled);
  Control()->SetSel(0, 1);
  EXPECT_FALSE(StateIn(view, kFormatDate).enabled);
  // Escape discards the text with its fields.
  Key(Qt::Key_Escape);
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektSelect);
  EXPECT_EQ(Steps(), 0);
}

// Each commit stores the free text's rich text as it is, never wrapped in a rich text again.
TEST_F(EditingTest, AFreeTextEditedTwiceIsStoredAsOneRichText) {
  for (const QString typed : {"x", "y"}) {
    EditFreeText();
    ASSERT_TRUE(Control());
    XPtr<XChDrawing> drawing(FreeText()->GetXDrawing());
    ASSERT_TRUE(drawing);
    Type(typed);
    const std::u16string shown = Typed();
    view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    Pump();
    ASSERT_EQ(view->GetToolKind(), CZentaraView::ektSelect);
    XVariant value;
    ASSERT_TRUE(XPtr<XObject>(drawing.get())->GetValue(&value));
    ASSERT_EQ(value.Tag(), XVariant::kText);
    const std::u16string stored(value.GetText());
    EXPECT_EQ(stored.rfind(u"{\\rtf", 0), 0u) << ToUtf8(stored);
    EXPECT_EQ(stored.find(u"\\rtf", 2), std::u16string::npos) << ToUtf8(stored);
    CString plain(stored.c_str());
    CRichHelper::ConvertRTFToText(plain);
    EXPECT_EQ(ToUtf8(plain.str()), ToUtf8(shown));
  }
  EXPECT_EQ(Steps(), 2);
}

// The property panel edits through the current tool: the selection tool, or the text editor
// with the text's caption; with no tool there is no agent.
TEST_F(EditingTest, ThePropertyAgentIsTheCurrentTool) {
  ISelectionChange& panel = *view;
  ASSERT_TRUE(view->GetViewport().GetController());
  EXPECT_EQ(panel.getPropAgent(), static_cast<IXPropAgent*>(view->GetViewport().GetController()));
  StartTyping(u'p');
  ASSERT_TRUE(Editor());
  EXPECT_EQ(panel.getPropAgent(), static_cast<IXPropAgent*>(Editor()));
  CString caption;
  panel.getPropAgent()->getPropsDescription(caption);
  EXPECT_EQ(ToUtf8(caption.str()), "Text Properties");
  Key(Qt::Key_Escape);
  view->GetViewport().ReleaseController(false, CZentaraView::ektSelect);
  EXPECT_EQ(panel.getPropAgent(), nullptr);
}

// The format toolbars' model formats the text being edited: a choice on which the selected rich text
// differs applies to all of it; the model lets go of each tool its view lets go.
TEST_F(EditingTest, ThePanelModelFormatsTheEditedTextAndLetsGoOfTheTool) {
  struct CGlobalPanel {
    CXPropInfo* panel;
    explicit CGlobalPanel(XChartApp* hub) : panel(CXPropInfo::createGlobalPropInfo(hub)) {}
    ~CGlobalPanel() { CXPropInfo::releaseGlobalPropInfo(); }
  } global(&app);
  CXPropInfo* panel = global.panel;
  EditFreeText();
  ASSERT_TRUE(Control());
  Control()->SetSel(0, -1);
  Type("pqr");
  ASSERT_EQ(Typed(), u"pqr");
  panel->setPropAgent(Editor());
  const auto weight = [panel](LONG& value) {
    CTextStyle style(CTextStyle::M_WEIGHT);
    const bool common = panel->getText() && panel->getText()->getTextValue(style);
    value = style.font.lfWeight;
    return common;
  };
  Control()->SetSel(0, 1);
  panel->refreshAnalyzer();
  ASSERT_TRUE(panel->getText());
  panel->getText()->setBold(true);
  Control()->SetSel(0, 3);
  panel->refreshAnalyzer();
  LONG value = 0;
  ASSERT_FALSE(weight(value));  // one bold letter of three
  panel->getText()->setBold(true);
  panel->refreshAnalyzer();
  EXPECT_TRUE(weight(value));
  EXPECT_EQ(value, 700);

  const IXPropAgent* editor = Editor();
  Key(Qt::Key_Escape);
  EXPECT_NE(panel->getPropAgent(), editor);
  // Closing one of two windows of the document lets go of that window's tool only.
  CZentaraView* second = Open();
  panel->setPropAgent(second->GetViewport().GetController());
  ASSERT_TRUE(panel->getPropAgent());
  Close(second);
  EXPECT_EQ(panel->getPropAgent(), nullptr);
  panel->setPropAgent(view->GetViewport().GetController());
  ASSERT_TRUE(panel->getPropAgent());
  Close(view);
  EXPECT_EQ(panel->getPropAgent(), nullptr);
}

// Tab in the editor of a free text or of the title commits it and edits the next object of its
// kind in the chart's walk; a free object's successor is selected, a title's is not.
TEST_F(EditingTest, TabMovesTheEditToTheNextFreeObjectOrTitle) {
  struct Case {
    const char* what;
    bool title;
    bool selected;
  };
  const Case cases[] = {{"free text", false, true}, {"title", true, false}};
  for (const Case& test : cases) {
    CZTElement* start = test.title ? static_cast<CZTElement*>(view->GetZTChart()->GetTitle(0)) : FreeText();
    ASSERT_TRUE(start) << test.what;
    XPtr<vlx::XObj> edited(start->GetXObj());
    const int steps = Steps();
    view->GetViewport().StartTextEditor(start, CPoint(0, 0), 0, 0, 0, true, false, true);
    Pump();
    ASSERT_TRUE(Control()) << test.what;
    Type("t");
    Key(Qt::Key_Tab, Qt::NoModifier, "\t");
    ASSERT_EQ(view->GetToolKind(), CZentaraView::ektTextEdit) << test.what;
    CZTElement* next = Editor()->GetEditedElement();
    ASSERT_TRUE(next) << test.what;
    EXPECT_NE(next->GetXObj(), edited.get()) << test.what;
    EXPECT_EQ(next->GetType() == eztFreeObj, test.selected) << test.what;
    EXPECT_EQ(view->GetSelection()->IsSelect(next), test.selected) << test.what;
    EXPECT_EQ(Steps(), steps + 1) << test.what;
    XVariant value;
    ASSERT_TRUE(dynamic_cast<XObject*>(edited.get())->GetValue(&value)) << test.what;
    CString text(value.GetText());
    CRichHelper::ConvertRTFToText(text);
    EXPECT_EQ(text.Right(1), CString(u"t")) << test.what;
    Key(Qt::Key_Escape);
  }
}

}  // namespace
}  // namespace chartwin
