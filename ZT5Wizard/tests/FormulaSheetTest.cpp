// The formula sheet over a Define Fields grid's list: what a new formula starts with, fields that
// would make a loop never offered, the substring entries, and the checks that keep it open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "FixedLocaleHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "ZT5Wizard/FormulasSheet.h"
#include "ZTChart/view/IConstantEdit.h"
#include "ZTViewCtrl/ExpressionCtrl.h"
#include "ZTViewCtrl/Unit.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "sheets/CXFormulaCondition.h"
#include "sheets/CXFormulaPg_1.h"
#include "sheets/CXFormulasPropSheet.h"
#include "sheets/CXOptionsDlg.h"

namespace {

struct FormulaSheetTest : ::testing::Test {
  CFixedLocaleHost host;
  XPtr<XProject> project;
  std::unique_ptr<CCmnFieldDefList> fields;
  CCmnFieldDef* edited = nullptr;
  CCmnFieldDef* salary = nullptr;

  void SetUp() override {
    ASSERT_LE(XCreateProject(&project, &host, false, nullptr), kFailureAbove);
    fields = std::make_unique<CCmnFieldDefList>(project.get());
    salary = fields->addNewField(efsMoney, u"Salary", true, false);
    edited = AddFormula(u"Headcount", {});
  }
  CCmnFieldDef* AddFormula(const WCHAR* name, std::initializer_list<LONG> uses) {
    CCmnFieldDef* field = fields->addNewField(efsNumber, name, true, false);
    dynamic_cast<CFieldDefStyle&>(*field->getProp(XP_FIELD_DEF)).schema = EFieldSchema(efsNumber | efsCalculated);
    if (!field->getFormula()) field->m_props.Add(XPtr<CCmnPropFormulaFmt>(new CCmnPropFormulaFmt()).get());
    int line = 0;
    for (LONG id : uses) field->getFormula()->setLineFdId(line++, id);
    return field;
  }
  static CComboBox Combo(CWnd* page, int id) { return CComboBox(page->GetDlgItem(id)->GetSafeHwnd()); }
  static void Choose(CWnd* page, int id, const WCHAR* text) {
    CComboBox box = Combo(page, id);
    box.SetCurSel(box.FindStringExact(-1, text));
    page->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(box.GetSafeHwnd()));
  }
  static CString Chosen(CWnd* page, int id) {
    CComboBox box = Combo(page, id);
    CString text;
    if (box.GetCurSel() >= 0) box.GetLBText(box.GetCurSel(), text);
    return text;
  }

  // Runs the sheet over the edited field from its grid; the script acts on it, then OK is pressed
  // (the sheet may stay open, which the script's `stays` records) and Cancel ends what stays.
  int Run(const std::function<void(CPropertySheet&)>& script, bool* stays = nullptr, int* activeAfterOk = nullptr,
          IConstantEdit* constants = nullptr) {
    CCGridDefineLabels grid(*fields, nullptr, nullptr);
    int result = 0;
    QTimer::singleShot(0, [&] {
      QTimer::singleShot(0, [&] {
        auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
        ASSERT_NE(sheet, nullptr);
        script(*sheet);
        sheet->SendMessage(WM_COMMAND, IDOK, 0);
        if (stays) *stays = sheet->GetSafeHwnd() && sheet->GetSafeHwnd()->isVisible();
        if (activeAfterOk) *activeAfterOk = sheet->GetActiveIndex();
        if (stays && *stays) sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
      });
      result = DoXFormulasPropSheet(edited->getFormula(), &grid, project.get(), constants);
      grid.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    grid.DoModal();
    return result;
  }
  static CWnd* Page(CPropertySheet& sheet, int index) { return sheet.GetPage(index); }
};

static std::vector<CString> Entries(CComboBox box) {
  std::vector<CString> texts;
  for (int i = 0; i < box.GetCount(); ++i) {
    CString text;
    box.GetLBText(i, text);
    texts.push_back(text);
  }
  return texts;
}


// Hands out the project's constants and writes nothing.
class CFormulaConstants : public IConstantEdit {
public:
  explicit CFormulaConstants(XProject* project) : m_project(project) {}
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

TEST_F(FormulaSheetTest, ANewFormulaOpensWithCountOverDirectSubordinatesAndExcludesEmptyFields) {
  edited->m_bBecomingFormula = true;
  CString function, range;
  const int result = Run([&](CPropertySheet& sheet) {
    function = Chosen(Page(sheet, 0), CXFormulaPg_1::IDC_FUNCTION);
    range = Chosen(Page(sheet, 0), CXFormulaPg_1::IDC_RANGE);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(function, CString(u"Count"));
  EXPECT_EQ(range, CString(u"Dir Subordinates"));
  const CCmnPropFormulaFmt& stored = *edited->getFormula();
  EXPECT_EQ(stored.function, ef6Cnt);
  EXPECT_EQ(stored.range, ef6RangeSub);
  EXPECT_TRUE(stored.excludeEmpty);
  EXPECT_EQ(stored.lowerBound, CFormula6::kOpenLower);
  EXPECT_EQ(stored.upperBound, CFormula6::kOpenUpper);
  EXPECT_TRUE(stored.arguments.empty());
}

TEST_F(FormulaSheetTest, FieldsWhoseFormulasUseTheEditedOneDirectlyOrNotAreNeverOffered) {
  CCmnFieldDef* direct = AddFormula(u"Direct", {edited->getID()});
  AddFormula(u"Indirect", {direct->getID()});
  CCmnFieldDef* unrelated = AddFormula(u"Unrelated", {salary->getID()});
  std::vector<CCmnFieldDef*> offered;
  Run([&](CPropertySheet& sheet) { offered = dynamic_cast<CXFormulaPg_1*>(Page(sheet, 0))->candidates(); });
  EXPECT_EQ(offered, (std::vector<CCmnFieldDef*>{salary, unrelated}));
}

TEST_F(FormulaSheetTest, MidStoresItsOperandThenStartAndCountAndACountOfZeroAsOne) {
  CCmnFieldDef* title = fields->addNewField(efsGeneral, u"Title", true, false);
  Run([&](CPropertySheet& sheet) {
    CWnd* page = Page(sheet, 0);
    Choose(page, CXFormulaPg_1::IDC_FUNCTION, u"Mid");
    Choose(page, CXFormulaPg_1::kValueListIds[0], u"Title");
    Combo(page, CXFormulaPg_1::IDC_START).SetWindowText(u"3");
    Combo(page, CXFormulaPg_1::IDC_COUNT).SetWindowText(u"0");
  });
  const auto& arguments = edited->getFormula()->arguments;
  ASSERT_EQ(arguments.size(), 3u);
  EXPECT_EQ(arguments[0].first, 0);
  EXPECT_TRUE(arguments[0].second.IsEmpty()) << "a field new in the grid has no definition to name yet";
  EXPECT_EQ(arguments[1].first, CXFormulaPg_1::kStartKey);
  EXPECT_EQ(arguments[1].second.GetDouble(), 3.0);
  EXPECT_EQ(arguments[2].first, CXFormulaPg_1::kCountKey);
  EXPECT_EQ(arguments[2].second.GetDouble(), 1.0);
  EXPECT_EQ(edited->getFormula()->getLineFdId(0), title->getID());
}

// Equals over a typed date and a second row: the operator and the second row's type decide whether
// the result is a date, and a difference of dates asks whether days were meant.
TEST_F(FormulaSheetTest, EqualsOverDatesKeepsADateResultOrAsksWhetherDaysWereMeant) {
  struct Case {
    const WCHAR* op;
    const WCHAR* secondType;
    const WCHAR* second;
    int answer;  // 0: no question expected
    bool accepted;
    int32_t function;
    bool isDate;
  };
  const Case cases[] = {
      {u"+", u"Date (Years)", u"2", 0, true, ef6Eqs, true},
      {u"-", u"Date", u"1.2.2020", IDYES, true, ef6Day, false},
      {u"-", u"Date", u"1.2.2020", IDNO, false, ef6Eqs, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.op) + ToUtf8(c.secondType) + std::to_string(c.answer));
    edited->getFormula()->function = ef6Eqs;
    edited->getFormula()->arguments.clear();
    edited->m_bFormulaIsDate = false;
    int asked = 0;
    CMessageBoxScript answer([&](const MessageBoxRequest&) {
      ++asked;
      return c.answer;
    });
    bool stays = false;
    const int result = Run(
        [&](CPropertySheet& sheet) {
          CWnd* page = Page(sheet, 0);
          Choose(page, CXFormulaPg_1::kTypeIds[0], u"Date");
          page->GetDlgItem(CXFormulaPg_1::kValueEditIds[0])->SetWindowText(u"3.15.2021");
          Choose(page, CXFormulaPg_1::IDC_OPERATOR2, c.op);
          Choose(page, CXFormulaPg_1::kTypeIds[1], c.secondType);
          page->GetDlgItem(CXFormulaPg_1::kValueEditIds[1])->SetWindowText(c.second);
        },
        &stays);
    EXPECT_EQ(asked, c.answer ? 1 : 0);
    EXPECT_EQ(stays, !c.accepted);
    if (!c.accepted) continue;
    EXPECT_EQ(result, 1);
    const CCmnPropFormulaFmt& stored = *edited->getFormula();
    EXPECT_EQ(stored.function, c.function);
    EXPECT_EQ(edited->m_bFormulaIsDate, c.isDate);
    ASSERT_EQ(stored.arguments.size(), 2u);
    EXPECT_EQ(stored.arguments[0].second.Tag(), XVariant::kDate);
    EXPECT_EQ(stored.arguments[1].first, 1 + (c.op[0] == u'-'));
  }
}

TEST_F(FormulaSheetTest, AConstantRowOffersTheConstantsOfTheFunctionsKindAndStoresAReference) {
  XPtr<XChConstant> bonus, region;
  project->CreateConstant(&bonus, u"Bonus", XVariant::kNumber);
  project->CreateConstant(&region, u"Region", XVariant::kText);
  CFormulaConstants constants(project.get());
  edited->getFormula()->function = ef6Sum;
  std::vector<CString> offered;
  Run(
      [&](CPropertySheet& sheet) {
        CWnd* page = Page(sheet, 0);
        Choose(page, CXFormulaPg_1::kTypeIds[0], u"Constant");
        CComboBox values = Combo(page, CXFormulaPg_1::kValueListIds[0]);
        for (int i = 0; i < values.GetCount(); ++i) {
          CString name;
          values.GetLBText(i, name);
          offered.push_back(name);
        }
      },
      nullptr, nullptr, &constants);
  EXPECT_EQ(offered, std::vector<CString>{u"Bonus"});
  const auto& arguments = edited->getFormula()->arguments;
  ASSERT_FALSE(arguments.empty());
  EXPECT_EQ(arguments[0].second.GetObject(), static_cast<vlx::XObj*>(bonus.get()));
}

TEST_F(FormulaSheetTest, ConstantsMadeThroughTheConstantsButtonAreOfferedAtOnce) {
  CFormulaConstants constants(project.get());
  edited->getFormula()->function = ef6Sum;
  std::vector<CString> before, after;
  Run(
      [&](CPropertySheet& sheet) {
        CWnd* page = Page(sheet, 0);
        before = Entries(Combo(page, CXFormulaPg_1::kTypeIds[0]));
        // The Define Constants dialog: a constant made while it is open, then closed.
        QTimer::singleShot(0, [&] {
          XPtr<XChConstant> bonus;
          project->CreateConstant(&bonus, u"Bonus", XVariant::kNumber);
          CWnd::FromHandle(QApplication::activeModalWidget())->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        sheet.SendMessage(WM_COMMAND, CXFormulasPropSheet::IDC_CONSTANTS, 0);
        after = Entries(Combo(page, CXFormulaPg_1::kTypeIds[0]));
      },
      nullptr, nullptr, &constants);
  EXPECT_EQ(before, (std::vector<CString>{u"Field", u"Number"}));
  EXPECT_EQ(after, (std::vector<CString>{u"Field", u"Number", u"Constant"}));
}

XPtr<XChConstant> NumberConstant(XProject* project, const WCHAR* name, double value) {
  XPtr<XChConstant> constant;
  project->CreateConstant(&constant, name, XVariant::kNumber);
  XCommand assign(kAssignCode, nullptr, static_cast<vlx::XObj*>(constant.get()));
  assign.value.SetDouble(value);
  project->ExecuteCommand(assign);
  return constant;
}

TEST_F(FormulaSheetTest, TheCountOfLeftListsNumberConstantsAboveZeroAndStoresTheChosenOne) {
  const XPtr<XChConstant> chars = NumberConstant(project.get(), u"Chars", 4);
  NumberConstant(project.get(), u"Nothing", 0);
  fields->addNewField(efsGeneral, u"Title", true, false);
  CFormulaConstants constants(project.get());
  std::vector<CString> listed;
  Run(
      [&](CPropertySheet& sheet) {
        CWnd* page = Page(sheet, 0);
        Choose(page, CXFormulaPg_1::IDC_FUNCTION, u"Left");
        CComboBox count = Combo(page, CXFormulaPg_1::IDC_COUNT);
        for (int i = 0; i < count.GetCount(); ++i) {
          CString name;
          count.GetLBText(i, name);
          listed.push_back(name);
        }
        count.SetCurSel(count.FindStringExact(-1, u"Chars"));
      },
      nullptr, nullptr, &constants);
  EXPECT_EQ(listed, std::vector<CString>{u"Chars"});
  const auto& arguments = edited->getFormula()->arguments;
  ASSERT_EQ(arguments.size(), 2u);
  EXPECT_EQ(arguments[1].first, CXFormulaPg_1::kCountKey);
  EXPECT_EQ(arguments[1].second.GetObject(), static_cast<vlx::XObj*>(chars.get()));
}

TEST_F(FormulaSheetTest, DateArithmeticAddsOnlyDurationsToADateAndNeverMultiplies) {
  edited->getFormula()->function = ef6Yer;
  std::vector<CString> operators, plusTypes, minusTypes;
  Run([&](CPropertySheet& sheet) {
    CWnd* page = Page(sheet, 0);
    operators = Entries(Combo(page, CXFormulaPg_1::IDC_OPERATOR2));
    Choose(page, CXFormulaPg_1::kTypeIds[0], u"Date");
    page->GetDlgItem(CXFormulaPg_1::kValueEditIds[0])->SetWindowText(u"3/15/2021");
    Choose(page, CXFormulaPg_1::IDC_OPERATOR2, u"+");
    plusTypes = Entries(Combo(page, CXFormulaPg_1::kTypeIds[1]));
    Choose(page, CXFormulaPg_1::IDC_OPERATOR2, u"-");
    minusTypes = Entries(Combo(page, CXFormulaPg_1::kTypeIds[1]));
  });
  EXPECT_EQ(operators, (std::vector<CString>{u"  ", u"+", u"-"}));
  EXPECT_EQ(plusTypes, (std::vector<CString>{u"Date (Years)", u"Date (Months)", u"Date (Days)"}));
  // No date field: no Field either.
  EXPECT_EQ(minusTypes, (std::vector<CString>{u"Date", u"Date (Years)", u"Date (Months)", u"Date (Days)"}));
  const auto& arguments = edited->getFormula()->arguments;
  ASSERT_EQ(arguments.size(), 2u);
  EXPECT_EQ(arguments[1].second.Tag(), XVariant::kDateSpan);
}

TEST_F(FormulaSheetTest, TheStartPositionTakesOnlyDigits) {
  fields->addNewField(efsGeneral, u"Title", true, false);
  QString typed;
  Run([&](CPropertySheet& sheet) {
    CWnd* page = Page(sheet, 0);
    Choose(page, CXFormulaPg_1::IDC_FUNCTION, u"Mid");
    QLineEdit* edit = qobject_cast<QComboBox*>(page->GetDlgItem(CXFormulaPg_1::IDC_START)->GetSafeHwnd())->lineEdit();
    edit->clear();
    edit->setFocus();
    for (char c : std::string("1a-2.3")) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
      QApplication::sendEvent(edit, &press);
    }
    typed = edit->text();
  });
  EXPECT_EQ(typed, QString("123"));
}

TEST_F(FormulaSheetTest, AStoredNumberShowsInFullWhileThePageIsOpen) {
  edited->getFormula()->function = ef6Sum;
  XVariant number;
  number.SetDouble(1.23456);
  edited->getFormula()->arguments = {{0, number}};
  CString shown;
  Run([&](CPropertySheet& sheet) { shown = Page(sheet, 0)->GetDlgItem(CXFormulaPg_1::kValueEditIds[0])->GetWindowText(); });
  EXPECT_EQ(shown, CString(u"1.23456"));
  EXPECT_EQ(CUnit::m_inchPrecision, 2);
}

TEST_F(FormulaSheetTest, ADateRowThatReadsAsNoDateKeepsTheSheetOpen) {
  edited->getFormula()->function = ef6Day;
  std::vector<CString> asked;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    asked.push_back(request.text);
    return IDOK;
  });
  bool stays = false;
  Run(
      [&](CPropertySheet& sheet) {
        CWnd* page = Page(sheet, 0);
        Choose(page, CXFormulaPg_1::kTypeIds[0], u"Date");
        page->GetDlgItem(CXFormulaPg_1::kValueEditIds[0])->SetWindowText(u"0.0.0");
      },
      &stays);
  EXPECT_TRUE(stays);
  EXPECT_EQ(asked, std::vector<CString>{u"Incorrect date format"});
}

TEST_F(FormulaSheetTest, OptionsClampDigitsAndRefuseAMinimumAboveTheMaximum) {
  struct Case {
    const WCHAR* min;
    const WCHAR* max;
    const WCHAR* digits;
    bool refused;
    double storedMin;
    DWORD storedDigits;
  };
  const Case cases[] = {
      {u"", u"5", u"20", false, CFormula6::kOpenLower, 15},
      {u"", u"", u"-3", false, CFormula6::kOpenLower, 0},
      {u"7", u"5", u"2", true, 0, 0},
  };
  for (const Case& c : cases) {
    edited->getFormula()->lowerBound = 0;
    edited->getFormula()->roundDigits = 0;
    edited->getFormula()->function = ef6Sum;
    CString shownDigits;
    std::vector<CString> asked;
    CMessageBoxScript answer([&](const MessageBoxRequest& request) {
      asked.push_back(request.text);
      return IDOK;
    });
    bool stays = false;
    Run(
        [&](CPropertySheet& sheet) {
          CWnd* page = Page(sheet, 2);
          Choose(page, CXOptionsDlg::IDC_ROUND, u"Up");
          page->GetDlgItem(CXOptionsDlg::IDC_MIN)->SetWindowText(c.min);
          page->GetDlgItem(CXOptionsDlg::IDC_MAX)->SetWindowText(c.max);
          page->GetDlgItem(CXOptionsDlg::IDC_DIGITS)->SetWindowText(c.digits);
          shownDigits = page->GetDlgItem(CXOptionsDlg::IDC_DIGITS)->GetWindowText();
        },
        &stays);
    EXPECT_EQ(stays, c.refused) << ToUtf8(c.min);
    if (c.refused) {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0], CString(u"The Maximum must be greater than the Minimum."));
      continue;
    }
    EXPECT_EQ(shownDigits, FromUtf8(std::to_string(c.storedDigits)));
    EXPECT_EQ(edited->getFormula()->lowerBound, c.storedMin);
    EXPECT_EQ(edited->getFormula()->roundDigits, c.storedDigits);
  }
}

TEST_F(FormulaSheetTest, CriteriaThatDoNotValidateKeepTheSheetOpenOnTheCriteriaPage) {
  CMessageBoxScript answer([](const MessageBoxRequest&) { return IDOK; });
  bool stays = false;
  int active = -1;
  const int result = Run(
      [&](CPropertySheet& sheet) {
        auto* page = dynamic_cast<CXFormulaCondition*>(Page(sheet, 1));
        CButton(page->GetDlgItem(CXFormulaCondition::IDC_DEFINE_CRITERIA)->GetSafeHwnd()).SetCheck(BST_CHECKED);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(CXFormulaCondition::IDC_DEFINE_CRITERIA, BN_CLICKED), 0);
        CExpressionCtrl& editor = page->editor();
        CComboBox field = editor.FieldBox(0), compare = editor.CompareBox(0);
        field.SetCurSel(field.FindStringExact(-1, u"Salary"));
        editor.OnFieldChanged(0);
        compare.SetCurSel(compare.FindStringExact(-1, u"="));
        editor.OnCompareChanged(0);
        editor.ValueBox(0).SetWindowText(u"12abc");
        sheet.SetActivePage(0);
      },
      &stays, &active);
  EXPECT_TRUE(stays);
  EXPECT_EQ(active, 1);
  EXPECT_EQ(result, 2);
}

TEST_F(FormulaSheetTest, AParentOtherThanTheGridAnswersCancelAtOnce) {
  EXPECT_EQ(DoXFormulasPropSheet(edited->getFormula(), nullptr, project.get(), nullptr), 2);
}

}  // namespace
