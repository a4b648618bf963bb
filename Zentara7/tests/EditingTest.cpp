// Editing a box's text end to end: typing on a selected box opens the editor with the character,
// Enter commits one undo step, Undo and Redo take it back and forth, Escape in the editor leaves
// no step, Undo while the editor is open undoes the typing, and Tab and Shift+Tab walk the fields
// across boxes.
#include <QKeyEvent>
#include <QTextEdit>

#include "ChartWindowFixture.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/text/InPlaceEditor.h"
#include "ZTChart/text/XRichEdit.h"
#include "controllers/TextEditController.h"
#include "platform/ui/Menu.h"
#include "vlx/XChFieldDef.h"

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

}  // namespace
}  // namespace chartwin
