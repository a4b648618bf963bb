// The condition editor in a host window, as the dialogs that embed it create it: the comparisons
// each kind of field offers, the enabling rules, the rows built into a condition and a condition
// shown in the rows, the text form and the level limit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWidget>

#include <string>
#include <vector>

#include "ExprProject.h"
#include "ModalWatcher.h"
#include "VLZtxx/CTypeChange.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTChart/host/ZTIFHolderFake.h"
#include "ZTViewCtrl/ExpressionCtrl.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XUpdator.h"

namespace {

// Formats and parses as the library's own host does, in en-US.
struct CEnUsHost {
  class CLocaleHost : public CNullHost {
  public:
    XLocaleInfo* getLocaleInfo() const override { return &m_locale; }
    XChartApp* getApp() const override { return AfxGetChartApp(); }

  private:
    CNullHost m_inner;
    mutable CZTIFHolderFake m_locale{m_inner};
  } localeHost;
};

constexpr int IDC_PLACE = 100;
constexpr DLGITEMTEMPLATE kPlaceItems[] = {{EDlgItemKind::Text, IDC_PLACE, u"", 4, 4, 330, 160, 0}};
constexpr DLGTEMPLATE kPlaceHost{101, u"Condition", WS_POPUP | WS_CAPTION, 340, 170, u"MS Shell Dlg", 8, kPlaceItems, 1};

std::string Utf8Of(const CString& text) { return ToUtf8(text.str()); }

// A host that sees the keys before the editor's controls, as a window with accelerators does.
class CEditorKeyHost : public CDialog {
public:
  using CDialog::CDialog;
  BOOL PreTranslateMessage(MSG* message) override {
    if (message->message != WM_KEYDOWN) return FALSE;
    if (message->wParam == VK_TAB) return (++tabs, takeTab);
    if (message->wParam == 'C' || message->wParam == 'V') return (++clipboardKeys, TRUE);
    return FALSE;
  }
  int tabs = 0, clipboardKeys = 0;
  BOOL takeTab = FALSE;
};

// Sends the key to the control that has the focus, as the keyboard does.
void PressInEditor(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(QApplication::focusWidget(), &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(QApplication::focusWidget(), &release);
}

class CEditorHub : public CWinApp, public CChartAppImpl {
public:
  CEditorHub() : CWinApp(u"ExpressionCtrlTest") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
};

// One update of a project that changed the type of (or removed) the given items.
class CEditorRetyped : public XUpdator, public vlx::CAutoObj {
public:
  CEditorRetyped(XProject* project, std::map<vlx::XObj*, vlx::CTypeChange*> changes) : m_project(project), m_changes(std::move(changes)) {}
  DWORD GetObjectFlags(vlx::XObj*) override { return 0; }
  bool EnumChanged(DWORD, LONG, XIterator**) override { return false; }
  XProject* GetProject() override { return m_project; }
  bool HasChanges() override { return true; }
  bool GetTypeChanges(std::map<vlx::XObj*, vlx::CTypeChange*>& changes) override {
    changes.insert(m_changes.begin(), m_changes.end());
    return !m_changes.empty();
  }
  LONG GetHint() override { return 0; }
  LONG GetResult() override { return 0; }
  LPARAM GetSource() override { return 0; }
  double* GetArea(double area[4]) override { return area; }
  void Clear() override {}

private:
  XProject* m_project;
  std::map<vlx::XObj*, vlx::CTypeChange*> m_changes;
};

// Hands out the project's constants and writes nothing.
class CEditorConstants : public IConstantEdit {
public:
  explicit CEditorConstants(XProject* project) : m_project(project) {}
  bool cvtValue(XVariant&, int) override { return true; }
  bool getConstants(XIterator** constants) override {
    m_project->EnumConstants(constants);
    return false;
  }
  CZTTransaction* beginConstantChange(const CString&) override { return nullptr; }
  void changeConstant(XChConstant*, const CString&, XVariant) override {}
  void endConstantChange(CZTTransaction*) override {}

private:
  XProject* m_project;
};

class ExpressionCtrlTest : public ::testing::Test, public CEnUsHost, public ExprProject {
protected:
  ExpressionCtrlTest() : ExprProject(&localeHost), host(kPlaceHost) {}

  CExpressionCtrl& Open(EExprCtrlMode mode, CExpression* initial = nullptr, bool group = false, IConstantEdit* constants = nullptr) {
    host.Create();
    host.ShowWindow(SW_SHOW);
    CWnd* place = host.GetDlgItem(IDC_PLACE);
    CRect rect;
    place->GetWindowRect(&rect);
    CPoint topLeft(rect.left, rect.top), bottomRight(rect.right, rect.bottom);
    host.ScreenToClient(&topLeft);
    host.ScreenToClient(&bottomRight);
    place->ShowWindow(SW_HIDE);
    editor = std::make_unique<CExpressionCtrl>(project.get(), mode, initial, group, constants, nullptr);
    EXPECT_TRUE(editor->Create(CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y), &host, true));
    return *editor;
  }
  XPtr<CExpression> Parse(const char* text) {
    CExprParser parser(false, nullptr, false);
    const std::string narrow = text;
    return parser.ReadExpression(CString(std::u16string(narrow.begin(), narrow.end())), project.get());
  }
  static std::string Written(CExpression* expression) {
    std::u16string text;
    if (expression) expression->Stringize(text, nullptr);
    return ToUtf8(text);
  }
  std::vector<std::string> Comparisons(int row) {
    CComboBox box = editor->CompareBox(row);
    std::vector<std::string> texts;
    for (int i = 0; i < box.GetCount(); ++i) {
      CString text;
      box.GetLBText(i, text);
      texts.push_back(Utf8Of(text));
    }
    return texts;
  }
  // Selects the item of that text, as the user does, with the change handler.
  void Choose(CComboBox box, const char* text, void (CExpressionCtrl::*changed)(int), int row) {
    for (int i = 0; i < box.GetCount(); ++i) {
      CString shown;
      box.GetLBText(i, shown);
      if (Utf8Of(shown) == text) {
        box.SetCurSel(i);
        (editor.get()->*changed)(row);
        return;
      }
    }
    ADD_FAILURE() << "no item " << text;
  }
  void Field(int row, const char* name) { Choose(editor->FieldBox(row), name, &CExpressionCtrl::OnFieldChanged, row); }
  void Compare(int row, const char* text) { Choose(editor->CompareBox(row), text, &CExpressionCtrl::OnCompareChanged, row); }
  void AndOr(int row, const char* text) { Choose(editor->AndOrBox(row), text, &CExpressionCtrl::OnAndOrChanged, row); }
  bool Enabled(int id) { return editor->Item(id) && editor->Item(id)->IsWindowEnabled(); }
  std::string Built() {
    XPtr<CExpression> built;
    return editor->getExpression(&built, true) ? Written(built.get()) : std::string("(none)");
  }

  CEditorKeyHost host;
  std::unique_ptr<CExpressionCtrl> editor;
};

TEST_F(ExpressionCtrlTest, EachKindOfFieldOffersItsComparisons) {
  Open(eecmRows);
  EXPECT_EQ(Comparisons(0), (std::vector<std::string>{"contains", "=", "!=", ">", "<", ">=", "<=", "like", "not like", "is empty"}));
  Field(0, "Hired");
  EXPECT_EQ(Comparisons(0), (std::vector<std::string>{"=", "!=", ">", "<", ">=", "<=", "is empty", "is not empty", "is hidden",
                                                      "is not hidden"}));
  Field(0, "Title");
  EXPECT_EQ(Comparisons(0).size(), 13u);
}

TEST_F(ExpressionCtrlTest, TestsDisableTheValueAndBlankJoinsTheRowsAfterThem) {
  Open(eecmRows);
  Field(0, "Title");
  Compare(0, "is hidden");
  EXPECT_FALSE(Enabled(CExpressionCtrl::IDC_VALUE0));
  Compare(0, "=");
  EXPECT_TRUE(Enabled(CExpressionCtrl::IDC_VALUE0));
  for (int row = 1; row < 4; ++row) EXPECT_FALSE(Enabled(CExpressionCtrl::IDC_FIELD0 + row)) << row;
  AndOr(0, "and");
  EXPECT_TRUE(Enabled(CExpressionCtrl::IDC_FIELD0 + 1));
  EXPECT_FALSE(Enabled(CExpressionCtrl::IDC_FIELD0 + 2));
  // A row after a disabled one stays disabled whatever its own join says.
  AndOr(0, "         ");
  EXPECT_FALSE(Enabled(CExpressionCtrl::IDC_FIELD0 + 1));
  EXPECT_FALSE(Enabled(CExpressionCtrl::IDC_ANDOR0 + 1));
}

TEST_F(ExpressionCtrlTest, RowsBuildTheirConditionOrSayWhatIsWrong) {
  Open(eecmRows);
  std::vector<std::string> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(Utf8Of(request.text));
    return IDOK;
  });
  const struct {
    const char* field;
    const char* compare;
    const char* value;
    std::string built, message;
  } cases[] = {
      {"Any Field", "contains", "120", "ANYFIELD CONTAINS \"120\"", ""},
      {"Age", ">", "=[Bonus]", "[Age] > [Bonus]", ""},
      {"Age", "<", "[$Bonus]", "[Age] < [$Bonus]", ""},
      {"Age", "=", "[$bonus]", "(none)", "Could not find a field with the given name"},
      {"Title", "=", "[Age]", "(none)", "Type mismatch"},
      {"Title", "=", "[Salary", "[Title] = \"[Salary\"", ""},
      {"Age", "=", "12abc", "(none)", "Please enter a number"},
      {"Hired", "is empty", "", "[Hired] IS EMPTY", ""},
      {"Any Field", "is empty", "", "ANYFIELD = \"\"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.compare + " " + c.value);
    shown.clear();
    Field(0, c.field);
    Compare(0, c.compare);
    editor->ValueBox(0).SetWindowText(CString(std::u16string(c.value, c.value + std::char_traits<char>::length(c.value))));
    editor->setExpression(nullptr, true);
    EXPECT_EQ(Built(), c.built);
    EXPECT_EQ(shown, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
  // Two rows joined: left-deep.
  Field(0, "Age");
  Compare(0, ">");
  editor->ValueBox(0).SetWindowText(u"3");
  AndOr(0, "or");
  Field(1, "Title");
  Compare(1, "like");
  editor->ValueBox(1).SetWindowText(u"Dir%");
  EXPECT_EQ(Built(), "[Age] > 3 OR [Title] LIKE \"Dir%\"");
}

TEST_F(ExpressionCtrlTest, AConditionShowsInTheRowsExactlyOrStaysText) {
  Open(eecmFull);
  const struct {
    const char* condition;
    bool exact;
  } cases[] = {
      {"([Age] > 1 OR [Age] < 0) AND [Title] = 'x'", true},
      {"[Age] > 1 AND ([Age] < 0 OR [Title] = 'x')", false},
      {"[Title] IS HIDDEN OR ANYFIELD LIKE 'a%'", true},
      {"[Age] + 1 > 2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    const XPtr<CExpression> condition = Parse(c.condition);
    ASSERT_TRUE(condition);
    editor->setExpression(condition.get(), true);
    EXPECT_TRUE(editor->FillMode(true, true));
    EXPECT_EQ(editor->IsRowForm(), c.exact);
  }
  // What shows exactly is built again from the rows as it was.
  const XPtr<CExpression> condition = Parse("([Age] > 1 OR [Age] < 0) AND [Title] = 'x'");
  editor->setExpression(condition.get(), true);
  editor->FillMode(true, true);
  editor->setExpression(nullptr, true);
  EXPECT_EQ(Built(), "([Age] > 1 OR [Age] < 0) AND [Title] = \"x\"");
  // An empty text with "=" shows as "is empty".
  editor->setExpression(Parse("[Title] = ''").get(), true);
  CString shown;
  editor->CompareBox(0).GetLBText(editor->CompareBox(0).GetCurSel(), shown);
  EXPECT_EQ(Utf8Of(shown), "is empty");
}

TEST_F(ExpressionCtrlTest, TheTextFormShowsTrueForNothingAndAsksBeforeTranslating) {
  CExpressionCtrl& ctrl = Open(eecmFull);
  std::vector<std::string> asked;
  int answer = IDNO;
  CMessageBoxScript script([&](const MessageBoxRequest& request) {
    asked.push_back(Utf8Of(request.text));
    return answer;
  });
  ctrl.OnManually();
  EXPECT_FALSE(ctrl.IsRowForm());
  EXPECT_EQ(Utf8Of(ctrl.Item(CExpressionCtrl::IDC_TEXT)->GetWindowText()), "TRUE");
  // A condition the rows cannot show: No keeps the text.
  ctrl.Item(CExpressionCtrl::IDC_TEXT)->SetWindowText(u"[Age] + 1 > 2");
  ctrl.OnByWizard();
  EXPECT_EQ(asked, std::vector<std::string>{"Your expression is not standard and needs to be translated. Would you like to "
                                            "proceed with the translation?"});
  EXPECT_FALSE(ctrl.IsRowForm());
  EXPECT_EQ(Utf8Of(ctrl.Item(CExpressionCtrl::IDC_TEXT)->GetWindowText()), "[Age] + 1 > 2");
  // A text that does not read: its message, and the form stays.
  asked.clear();
  ctrl.Item(CExpressionCtrl::IDC_TEXT)->SetWindowText(u"[Age] = = 1");
  ctrl.OnByWizard();
  EXPECT_EQ(asked, std::vector<std::string>{"Expected expression"});
  EXPECT_FALSE(ctrl.IsRowForm());
  // One that does shows in the rows.
  asked.clear();
  ctrl.Item(CExpressionCtrl::IDC_TEXT)->SetWindowText(u"[Age] = 1");
  ctrl.OnByWizard();
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(ctrl.IsRowForm());
}

TEST_F(ExpressionCtrlTest, TheLevelLimitBuildsItsConditionAndReadsItBack) {
  CExpressionCtrl& ctrl = Open(eecmFull);
  Field(0, "Title");
  Compare(0, "equal to");
  ctrl.ValueBox(0).SetWindowText(u"x");
  CButton(ctrl.Item(CExpressionCtrl::IDC_LIMIT)->GetSafeHwnd()).SetCheck(1);
  ctrl.OnLimitClicked();
  EXPECT_TRUE(Enabled(CExpressionCtrl::IDC_LEVELS));
  ctrl.Item(CExpressionCtrl::IDC_LEVELS)->SetWindowText(u"1, 3-5, >=7");
  const std::string built = Built();
  EXPECT_EQ(built, "[Title] = \"x\" AND (ABSLEVEL = 1 OR ABSLEVEL >= 3 AND ABSLEVEL <= 5 OR ABSLEVEL >= 7)");
  // Shown again, the list comes back.
  ctrl.Item(CExpressionCtrl::IDC_LEVELS)->SetWindowText(u"");
  ctrl.setExpression(Parse(built.c_str()).get(), true);
  EXPECT_EQ(Utf8Of(ctrl.Item(CExpressionCtrl::IDC_LEVELS)->GetWindowText()), "1, 3-5, >=7");
  std::vector<std::string> shown;
  CMessageBoxScript script([&](const MessageBoxRequest& request) {
    shown.push_back(Utf8Of(request.text));
    return IDOK;
  });
  ctrl.Item(CExpressionCtrl::IDC_LEVELS)->SetWindowText(u"1, 2,");
  ctrl.setExpression(nullptr, true);
  EXPECT_EQ(Built(), "(none)");
  EXPECT_EQ(shown, std::vector<std::string>{"Please enter valid level(s)"});
}

TEST_F(ExpressionCtrlTest, InAGroupConditionTheLevelTypeStaysFixed) {
  CExpressionCtrl& ctrl = Open(eecmFull, nullptr, true);
  CButton(ctrl.Item(CExpressionCtrl::IDC_LIMIT)->GetSafeHwnd()).SetCheck(1);
  ctrl.OnLimitClicked();
  EXPECT_TRUE(Enabled(CExpressionCtrl::IDC_LEVELS));
  EXPECT_FALSE(Enabled(CExpressionCtrl::IDC_LEVEL_TYPE));
}

TEST_F(ExpressionCtrlTest, ModeZeroHasOneRowAndNoSwitches) {
  CExpressionCtrl& ctrl = Open(eecmOneRow);
  EXPECT_EQ(ctrl.LineCount(), 1);
  EXPECT_FALSE(ctrl.Item(CExpressionCtrl::IDC_ANDOR0));
  EXPECT_FALSE(ctrl.Item(CExpressionCtrl::IDC_MATCH_CASE));
  Field(0, "Title");
  Compare(0, "=");
  ctrl.ValueBox(0).SetWindowText(u"x");
  XPtr<CExpression> built;
  ASSERT_TRUE(ctrl.getExpression(&built, true));
  EXPECT_FALSE(built->GetOptions().m_bCaseSensitive);
  EXPECT_FALSE(built->GetOptions().m_bWholeWord);
}

TEST_F(ExpressionCtrlTest, CopyAndPasteStayWithTheEditWhileTabReachesTheHostFirst) {
  CExpressionCtrl& ctrl = Open(eecmFull);
  QApplication::setActiveWindow(host.GetSafeHwnd());
  ctrl.OnManually();
  auto* text = qobject_cast<QPlainTextEdit*>(ctrl.Item(CExpressionCtrl::IDC_TEXT)->GetSafeHwnd());
  ASSERT_TRUE(text);
  text->setFocus();
  text->selectAll();
  PressInEditor(Qt::Key_C, Qt::ControlModifier);
  text->moveCursor(QTextCursor::End);
  PressInEditor(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(text->toPlainText().toStdString(), "TRUETRUE");
  EXPECT_EQ(host.clipboardKeys, 0);
  // Tab: the host may take it; when it does not, the focus goes on along the row.
  text->setPlainText(QStringLiteral("TRUE"));
  ctrl.OnByWizard();
  ASSERT_TRUE(ctrl.IsRowForm());
  ctrl.FieldBox(0).GetSafeHwnd()->setFocus();
  host.takeTab = TRUE;
  PressInEditor(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ctrl.FieldBox(0).GetSafeHwnd());
  host.takeTab = FALSE;
  PressInEditor(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ctrl.CompareBox(0).GetSafeHwnd());
  EXPECT_EQ(host.tabs, 2);
}

TEST_F(ExpressionCtrlTest, UnderTheRowsTheCheckBoxesKeepTheirPlaceBelowTheLevelControls) {
  CExpressionCtrl& ctrl = Open(eecmFull);
  const auto top = [&] { return ctrl.Item(CExpressionCtrl::IDC_WHOLE_WORD)->GetSafeHwnd()->geometry().top(); };
  const int placed = top(), height = ctrl.GetSafeHwnd()->height();
  // The host grows the editor.
  const CRect frame = ctrl.GetFrameRect();
  ctrl.MoveFrame(CRect(frame.left, frame.top, frame.right, frame.bottom + 40));
  const int growth = ctrl.GetSafeHwnd()->height() - height;
  ASSERT_GT(growth, 0);
  EXPECT_EQ(top(), placed);
  ctrl.OnManually();
  EXPECT_EQ(top(), placed + growth);
  ctrl.OnByWizard();
  ASSERT_TRUE(ctrl.IsRowForm());
  EXPECT_EQ(top(), placed);
}

TEST_F(ExpressionCtrlTest, TheConstantsButtonTakesTheTypeChangesMadeWhileItsDialogIsOpen) {
  CEditorHub hub;
  CEditorConstants constants(project.get());
  const XPtr<CExpression> condition = Parse("[Age] > [$Bonus] AND [Title] = [$Region]");
  ASSERT_TRUE(condition);
  CExpressionCtrl& ctrl = Open(eecmFull, nullptr, false, &constants);
  ctrl.setExpression(condition.get(), true);
  XPtr<XIterator> all;
  project->EnumConstants(&all);
  XPtr<vlx::XObj> bonus;
  while (all && all->GetNext(&bonus) && dynamic_cast<XObject*>(bonus.get())->GetName() != u"Bonus") bonus = nullptr;
  ASSERT_TRUE(bonus);
  XVariant old;
  old.SetDouble(500);
  vlx::CTypeChange removed(old);
  removed.SetRemoved(true);
  ExprProject other;
  CEditorRetyped elsewhere(other.project.get(), {{bonus.get(), &removed}}), here(project.get(), {{bonus.get(), &removed}});
  int dialogs = 0;
  {
    CModalWatcher watcher([&](QWidget* modal) {
      ++dialogs;
      hub.NotifyItemsChanged(&elsewhere);
      hub.NotifyItemsChanged(&here);
      if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(modal))) dialog->EndDialog(IDCANCEL);
    });
    ctrl.OnConstants();
  }
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(Built(), "[Age] > 500 AND [Title] = [$Region]");
  // Closed, the dialog's watch is gone from the hub.
  hub.NotifyItemsChanged(&here);
  // No change while it is open: the condition stays as it was.
  {
    CModalWatcher watcher([&](QWidget* modal) {
      hub.NotifyItemsChanged(&elsewhere);
      if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(modal))) dialog->EndDialog(IDCANCEL);
    });
    ctrl.OnConstants();
  }
  EXPECT_EQ(Built(), "[Age] > 500 AND [Title] = [$Region]");
}

}  // namespace
