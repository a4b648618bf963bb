// The Define Constants dialog over a constant editor of a test project: the rows it shows, the
// names, types and values it refuses, deleting with the warning of the conditions that use a
// constant, and what OK writes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <charconv>
#include <string>
#include <vector>

#include "ExprProject.h"
#include "ModalWatcher.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "ZTViewCtrl/DefineConstantDlg.h"
#include "ZTViewCtrl/ExprParser.h"
#include "ZTViewCtrl/ExpressionsWarning.h"
#include "platform/OleDate.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChReports.h"

namespace {

std::string CnstUtf8(const CString& text) { return ToUtf8(text.str()); }

// The key as the keyboard sends it to the control that has the focus.
void PressInTable(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(QApplication::focusWidget(), &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(QApplication::focusWidget(), &release);
}

// Texts, numbers as the shortest form and dates as month/day/year; writes are recorded.
class CTestConstants : public IConstantEdit {
public:
  explicit CTestConstants(XProject* project) : m_project(project) {}
  bool cvtValue(XVariant& value, int type) override {
    if (DWORD(type) == value.Tag()) return true;
    if (type == XVariant::kText) {
      if (value.Tag() == XVariant::kNumber) {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value.GetDouble()).ptr;
        value.SetString(std::u16string(buffer, end).c_str());
        return true;
      }
      if (value.Tag() == XVariant::kDate) {
        COleDateParts p;
        OleDateToParts(value.GetDouble(), p);
        const std::string text = std::to_string(p.month) + "/" + std::to_string(p.day) + "/" + std::to_string(p.year);
        value.SetString(std::u16string(text.begin(), text.end()).c_str());
        return true;
      }
      value.Reset();
      return false;
    }
    const std::u16string text = value.Tag() == XVariant::kText ? value.GetText() : u"";
    value.Reset();
    if (type == XVariant::kNumber) {
      const std::string narrow(text.begin(), text.end());
      double number = 0;
      const auto read = std::from_chars(narrow.data(), narrow.data() + narrow.size(), number);
      if (narrow.empty() || read.ec != std::errc() || read.ptr != narrow.data() + narrow.size()) return false;
      value.SetDouble(number);
      return true;
    }
    double date = 0;
    if (type != XVariant::kDate || text.find(u'/') == std::u16string::npos || !CExprParser::DateValue(CString(text), date)) return false;
    value.Reset(XVariant::kDate);
    value.SetDouble(date);
    return true;
  }
  bool getConstants(XIterator** constants) override {
    m_project->EnumConstants(constants);
    return editable;
  }
  CZTTransaction* beginConstantChange(const CString& name) override {
    steps.push_back(CnstUtf8(name));
    return reinterpret_cast<CZTTransaction*>(this);
  }
  void changeConstant(XChConstant* constant, const CString& name, XVariant value) override {
    std::string line = constant ? "change " : "new ";
    line += CnstUtf8(name);
    if (value.Tag() == XVariant::kText) line += " = " + ToUtf8(value.GetText());
    else if (value.Tag() == XVariant::kNumber) line += " = " + std::to_string(int(value.GetDouble()));
    writes.push_back(line);
  }
  void endConstantChange(CZTTransaction*) override { ++ended; }

  bool editable = true;
  std::vector<std::string> steps, writes;
  int ended = 0;

private:
  XProject* m_project;
};

class DefineConstantDlgTest : public ::testing::Test, public ExprProject {
protected:
  DefineConstantDlgTest() : constants(project.get()) {}

  void Open() {
    dialog = std::make_unique<CDefineConstantDlg>(&constants, nullptr);
    dialog->Create();
    dialog->ShowWindow(SW_SHOW);
    table = dialog->GetTable();
    ASSERT_TRUE(table);
  }
  ROWCOL RowNamed(const char* name) {
    for (ROWCOL row = 1; row <= table->GetRowCount(); ++row)
      if (CnstUtf8(table->GetValueRowCol(row, CDefineConstantTbl::ecnName)) == name) return row;
    return 0;
  }
  // Types the text into the cell and leaves it as the user does.
  bool Type(ROWCOL row, ROWCOL col, const char* text) {
    table->SetCurrentCell(row, col);
    if (!table->StartEditing()) return false;
    CGXControl* control = table->GetControl(row, col);
    QWidget* editor = nullptr;
    for (QWidget* open : table->GetSafeHwnd()->findChildren<QWidget*>())
      if (open->isVisible() && (qobject_cast<QLineEdit*>(open) || qobject_cast<QComboBox*>(open))) editor = open;
    if (!editor) return false;
    const std::string typed = text;
    control->SetEditText(editor, CString(std::u16string(typed.begin(), typed.end())));
    return dialog->ValidateEditField();
  }
  void PressOk() {
    auto* ok = qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDOK)->GetSafeHwnd());
    ASSERT_TRUE(ok);
    ok->click();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (ROWCOL row = 1; row <= table->GetRowCount(); ++row) names.push_back(CnstUtf8(table->GetValueRowCol(row, CDefineConstantTbl::ecnName)));
    return names;
  }

  CTestConstants constants;
  std::unique_ptr<CDefineConstantDlg> dialog;
  CDefineConstantTbl* table = nullptr;
};

TEST_F(DefineConstantDlgTest, RowsShowTheProjectsConstantsAndAddingNamesNewOnes) {
  Open();
  // TODAY and the fixture's two.
  ASSERT_EQ(table->GetRowCount(), 3u);
  const ROWCOL bonus = RowNamed("Bonus");
  ASSERT_TRUE(bonus);
  EXPECT_EQ(CnstUtf8(table->GetValueRowCol(bonus, CDefineConstantTbl::ecnType)), "7");
  EXPECT_EQ(CnstUtf8(table->GetValueRowCol(bonus, CDefineConstantTbl::ecnValue)), "500");
  EXPECT_EQ(CnstUtf8(table->GetValueRowCol(bonus, CDefineConstantTbl::ecnIcon)), "1");
  EXPECT_EQ(table->ComposeStyleRowCol(bonus, CDefineConstantTbl::ecnType).GetChoiceListRef().str(), u"Text\t3\nDate\t8\nNumber\t7\n");
  const ROWCOL today = RowNamed("TODAY");
  ASSERT_TRUE(today);
  EXPECT_TRUE(table->ComposeStyleRowCol(today, CDefineConstantTbl::ecnName).GetReadOnly());
  table->SetCurrentCell(today, CDefineConstantTbl::ecnName);
  EXPECT_FALSE(table->CanDelete());

  for (int i = 0; i < 3; ++i) {
    dialog->OnAdd();
    table->CancelEditing();
  }
  const std::vector<std::string> names = Names();
  EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
            (std::vector<std::string>{"UnnamedConstant", "UnnamedConstant1", "UnnamedConstant2"}));
  EXPECT_EQ(CnstUtf8(table->GetValueRowCol(table->GetRowCount(), CDefineConstantTbl::ecnType)), "3");
}

TEST_F(DefineConstantDlgTest, NamesAndValuesThatDoNotFitAreRefused) {
  Open();
  dialog->OnAdd();
  table->CancelEditing();
  const ROWCOL added = table->GetRowCount(), bonus = RowNamed("Bonus");
  std::vector<std::string> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(CnstUtf8(request.text));
    return IDOK;
  });
  const struct {
    ROWCOL row;
    ROWCOL col;
    const char* text;
    bool taken;
    const char* message;
  } cases[] = {
      {added, CDefineConstantTbl::ecnName, "", false, "Constant name is empty."},
      {added, CDefineConstantTbl::ecnName, "a]b", false, "Please enter correct constant name."},
      {added, CDefineConstantTbl::ecnName, "Bonus", false, "Please enter a unique constant name."},
      {bonus, CDefineConstantTbl::ecnName, "UnnamedConstant", false, "Please enter a unique constant name."},
      {bonus, CDefineConstantTbl::ecnValue, "12abc", false, "Invalid numeric format."},
      {bonus, CDefineConstantTbl::ecnValue, "750", true, ""},
      {added, CDefineConstantTbl::ecnName, "Two\r\nWords", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    shown.clear();
    EXPECT_EQ(Type(c.row, c.col, c.text), c.taken);
    EXPECT_EQ(shown, c.taken ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    table->CancelEditing();
  }
  EXPECT_EQ(CnstUtf8(table->GetValueRowCol(added, CDefineConstantTbl::ecnName)), "Two Words");
  EXPECT_EQ(CnstUtf8(table->GetValueRowCol(bonus, CDefineConstantTbl::ecnValue)), "750");
}

TEST_F(DefineConstantDlgTest, ATypeChangeConvertsTheValueOrKeepsTheType) {
  Open();
  std::vector<std::string> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(CnstUtf8(request.text));
    return IDOK;
  });
  const ROWCOL region = RowNamed("Region");
  ASSERT_TRUE(Type(region, CDefineConstantTbl::ecnValue, "abc"));
  ASSERT_TRUE(Type(region, CDefineConstantTbl::ecnType, "7"));
  EXPECT_EQ(shown, std::vector<std::string>{"Invalid numeric format."});
  EXPECT_EQ(CnstUtf8(table->GetValueRowCol(region, CDefineConstantTbl::ecnType)), "3");
  // An empty value changes; a new date shows today and keeps it.
  dialog->OnAdd();
  table->CancelEditing();
  const ROWCOL added = table->GetRowCount();
  ASSERT_TRUE(Type(added, CDefineConstantTbl::ecnType, "8"));
  EXPECT_EQ(CnstUtf8(table->GetValueRowCol(added, CDefineConstantTbl::ecnIcon)), "6");
  XVariant today;
  today.Reset(XVariant::kDate);
  today.SetDouble(std::floor(CurrentOleDate()));
  constants.cvtValue(today, XVariant::kText);
  EXPECT_EQ(CnstUtf8(table->GetValueRowCol(added, CDefineConstantTbl::ecnValue)), ToUtf8(today.GetText()));
  EXPECT_EQ(CnstUtf8(table->Rows().back().m_valueText), ToUtf8(today.GetText()));
}

TEST_F(DefineConstantDlgTest, DeletingAConstantAGroupUsesListsTheGroupAndCancelKeepsIt) {
  XPtr<XChExpGroup> group;
  project->CreateRefGroup(&group);
  project->ExecuteCommand(XCommand(u"G1", static_cast<vlx::XObj*>(group.get())));
  CExprParser parser(false, nullptr, false);
  XPtr<CExpression> uses = parser.ReadExpression(u"[Age] > [$Bonus]", project.get());
  ASSERT_TRUE(uses);
  XPtr<XProperty> property;
  XCreateProp(&property, XP_EXP_GROUP);
  dynamic_cast<CExpGroupStyle&>(*property).expression = uses;
  property->SetMembers(CExpGroupStyle::M_EXPRESSION);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), group.get()));
  Open();
  std::vector<std::string> listed;
  CModalWatcher watcher([&](QWidget* modal) {
    auto* warning = dynamic_cast<CExpressionsWarning*>(CWnd::FromHandle(modal));
    if (!warning) return;
    CListCtrl list(warning->GetDlgItem(CExpressionsWarning::IDC_ITEMS)->GetSafeHwnd());
    for (int i = 0; i < list.GetItemCount(); ++i) listed.push_back(CnstUtf8(list.GetItemText(i, 0)));
    warning->EndDialog(IDCANCEL);
  });
  table->SetCurrentCell(RowNamed("Bonus"), CDefineConstantTbl::ecnName);
  dialog->OnDelete();
  EXPECT_EQ(listed, std::vector<std::string>{"\"Bonus\" will be deleted from Group \"G1\""});
  EXPECT_TRUE(RowNamed("Bonus"));
  EXPECT_TRUE(table->Deleted().empty());
}

TEST_F(DefineConstantDlgTest, DeletingUnusedConstantsAsksFirst) {
  Open();
  std::vector<std::string> asked;
  int answer = IDNO;
  CMessageBoxScript script([&](const MessageBoxRequest& request) {
    asked.push_back(CnstUtf8(request.text));
    return answer;
  });
  table->SetSelection(CGXRange(RowNamed("Bonus"), 1, RowNamed("Region"), 4));
  EXPECT_TRUE(table->CanDelete());
  dialog->OnDelete();
  EXPECT_EQ(asked, std::vector<std::string>{"Do you want to permanently delete selected constants?"});
  EXPECT_EQ(table->GetRowCount(), 3u);
  asked.clear();
  answer = IDYES;
  table->SetSelection(CGXRange());
  table->SetCurrentCell(RowNamed("Region"), CDefineConstantTbl::ecnName);
  dialog->OnDelete();
  EXPECT_EQ(asked, std::vector<std::string>{"Do you want to permanently delete this constant?"});
  EXPECT_FALSE(RowNamed("Region"));
  EXPECT_EQ(table->Deleted().size(), 1u);
}

TEST_F(DefineConstantDlgTest, OkWritesWhatChangedInOneStepAndNothingWhenNothingDid) {
  Open();
  PressOk();
  EXPECT_TRUE(constants.steps.empty());
  EXPECT_TRUE(constants.writes.empty());

  Open();
  CMessageBoxScript yes([](const MessageBoxRequest&) { return IDYES; });
  ASSERT_TRUE(Type(RowNamed("Bonus"), CDefineConstantTbl::ecnValue, "1000"));
  table->SetCurrentCell(RowNamed("Region"), CDefineConstantTbl::ecnName);
  dialog->OnDelete();
  dialog->OnAdd();
  ASSERT_TRUE(Type(table->GetRowCount(), CDefineConstantTbl::ecnName, "Region"));
  PressOk();
  EXPECT_EQ(constants.steps, std::vector<std::string>{"Constants"});
  EXPECT_EQ(constants.writes, (std::vector<std::string>{"change ", "change Bonus = 1000", "new Region = "}));
  EXPECT_EQ(constants.ended, 1);

  // Without editing the dialog only closes.
  constants.steps.clear();
  constants.writes.clear();
  constants.editable = false;
  Open();
  PressOk();
  EXPECT_TRUE(constants.steps.empty());
}

TEST_F(DefineConstantDlgTest, TabRunsThroughTheRowsAndOutToTheButtonsAndDownOpensATypeList) {
  Open();
  QApplication::setActiveWindow(dialog->GetSafeHwnd());
  const ROWCOL last = table->GetRowCount();
  ASSERT_EQ(last, 3u);
  QWidget* grid = table->GetSafeHwnd();
  QWidget* add = dialog->GetDlgItem(CDefineConstantDlg::IDC_ADD)->GetSafeHwnd();
  QWidget* cancel = dialog->GetDlgItem(IDCANCEL)->GetSafeHwnd();
  const auto current = [&] {
    ROWCOL row = 0, col = 0;
    table->GetCurrentCell(&row, &col);
    return std::pair(row, col);
  };
  constexpr ROWCOL kFirst = CDefineConstantTbl::ecnIcon, kLast = CDefineConstantTbl::ecnValue;
  const struct {
    ROWCOL row, col;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::pair<ROWCOL, ROWCOL> then;
    QWidget* focus;
  } cases[] = {
      {2, kFirst, Qt::Key_Backtab, Qt::ShiftModifier, {1, kLast}, grid},
      {1, kFirst, Qt::Key_Backtab, Qt::ShiftModifier, {1, kFirst}, cancel},
      {1, kLast, Qt::Key_Tab, Qt::NoModifier, {2, kFirst}, grid},
      {2, kLast, Qt::Key_Right, Qt::NoModifier, {3, kFirst}, grid},
      {last, kLast, Qt::Key_Tab, Qt::NoModifier, {last, kLast}, add},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.col << " key " << c.key);
    grid->setFocus();
    table->SetCurrentCell(c.row, c.col);
    PressInTable(c.key, c.modifiers);
    EXPECT_EQ(current(), c.then);
    EXPECT_EQ(QApplication::focusWidget(), c.focus);
  }
  // The buttons around the table lead back into it at its near end.
  add->setFocus();
  PressInTable(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(current(), std::pair(last, kLast));
  EXPECT_EQ(QApplication::focusWidget(), grid);
  cancel->setFocus();
  PressInTable(Qt::Key_Tab);
  EXPECT_EQ(current(), std::pair(ROWCOL(1), kFirst));
  EXPECT_EQ(QApplication::focusWidget(), grid);

  grid->setFocus();
  table->SetCurrentCell(RowNamed("Bonus"), CDefineConstantTbl::ecnType);
  PressInTable(Qt::Key_Down);
  QApplication::processEvents();
  bool dropped = false;
  for (QComboBox* types : grid->findChildren<QComboBox*>()) dropped = dropped || (types->isVisible() && types->view()->isVisible());
  EXPECT_TRUE(dropped);
}

}  // namespace
