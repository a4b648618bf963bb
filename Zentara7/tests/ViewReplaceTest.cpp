// The chart view's replacing of found text: every occurrence of a field once per Replace All, a
// single occurrence at its offset with the later ones moved, values for number, money and date
// fields, and one undo step "Replace" for all of it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTimeEdit>
#include <vector>

#include "ChartWindowFixture.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "ZTViewCtrl/FindHolder.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"

namespace chartwin {
namespace {

// A replace request over the view's field results, with an offset per result.
class CReplaceData : public IXFindData {
public:
  CReplaceData(const WCHAR* searched, const WCHAR* replacement, bool matchCase = false, bool wholeWord = false)
      : m_searched(searched), m_replacement(replacement), m_matchCase(matchCase), m_wholeWord(wholeWord) {}
  BOOL getFindCase() override { return m_matchCase; }
  BOOL getFindWholeWord() override { return m_wholeWord; }
  int getCriteriaInfo(EFindCriteria, CString& name, int& comparison, CString& contents) override {
    name = u"Any Field";
    comparison = 0;
    contents = m_searched;
    return -1;
  }
  bool replaceWith(CString& text) override {
    text = m_replacement;
    return true;
  }
  CFindDate* getReplaceDate() override { return &date; }
  int getFirstSearchIndex(int i) override { return i >= 0 && i < int(offsets.size()) ? offsets[size_t(i)] : -1; }
  void setFirstSearchIndex(int i, int offset) override {
    if (i >= 0 && i < int(offsets.size())) offsets[size_t(i)] = offset;
  }
  bool isFindReplace() override { return true; }

  std::vector<int> offsets;
  CFindDate date;

private:
  CString m_searched, m_replacement;
  bool m_matchCase, m_wholeWord;
};

XVariant Value(double number, XVariant::ETag tag = XVariant::kNumber) {
  XVariant value;
  value.Reset(tag);
  value.SetDouble(number);
  return value;
}

class ViewReplaceTest : public ChartWindowTest {
protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    view = Open();
    box = Boxes(view).front()->GetXPosition();
  }
  XPtr<XChField> NewField(const WCHAR* name, EFieldSchema schema, const XVariant& value) {
    XProject* project = document->GetXProject();
    XPtr<XChFieldDef> definition;
    EXPECT_GE(project->CreateFieldDef(&definition, -1), 0);
    CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    kind.schema = schema;
    kind.owner = efoPosition;
    project->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, kind).get(), definition.get()));
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(definition.get())));
    XPtr<XChField> field;
    XPtr<XChFieldVal> fieldVal;
    EXPECT_TRUE(box->GetField(definition->GetId(), &field) && field && field->GetFieldVal(&fieldVal));
    XCommand assign(u"", static_cast<vlx::XObj*>(fieldVal.get()));
    assign.value = value;
    project->ExecuteCommand(assign);
    project->ClearUndoHistory(true, true);
    return field;
  }
  static XVariant Stored(XChField* field) {
    XPtr<XChFieldVal> fieldVal;
    XVariant value;
    if (field->GetFieldVal(&fieldVal)) dynamic_cast<XObject*>(fieldVal.get())->GetValue(&value);
    return value;
  }
  // The field as a result, once per offset.
  void Found(CReplaceData& data, XChField* field, std::vector<int> offsets) {
    for (int offset : offsets) {
      view->getFieldArray().AddItemRef(field);
      data.offsets.push_back(offset);
    }
  }
  void Replace(CReplaceData& data, int index) {
    CMessageBoxScript script([&](const MessageBoxRequest& request) {
      asked.push_back(request.text);
      return IDOK;
    });
    view->SendMessage(UM_REPLACE_FIELD, WPARAM(static_cast<IXFindData*>(&data)), index);
  }

  CZentaraView* view = nullptr;
  XChPosition* box = nullptr;
  std::vector<CString> asked;
};

TEST_F(ViewReplaceTest, TextReplacementsReplaceEachOccurrenceOnce) {
  struct Case {
    const char* what;
    const WCHAR *text, *searched, *replacement;
    bool matchCase, wholeWord;
    std::vector<int> offsets;  // the results, one per occurrence
    int index;
    const WCHAR* expected;
  } const cases[] = {
      {"any case keeps the rest", u"xABCy", u"abc", u"Q", false, false, {1}, -1, u"xQy"},
      {"a field found twice", u"Sales and sales", u"sales", u"Sales Dept", false, false, {0, 10}, -1,
       u"Sales Dept and Sales Dept"},
      {"matching case", u"Sales and sales", u"sales", u"X", true, false, {10}, -1, u"Sales and X"},
      {"whole word leaves longer words", u"Salesforce, Sales", u"sales", u"X", false, true, {12}, -1, u"Salesforce, X"},
      {"one occurrence at its offset", u"a b a", u"a", u"QQ", false, false, {0, 4}, 1, u"a b QQ"},
  };
  XPtr<XChField> field = NewField(u"Note", efsGeneral, XVariant());
  for (const Case& test : cases) {
    XVariant text;
    text.SetString(test.text);
    XPtr<XChFieldVal> fieldVal;
    field->GetFieldVal(&fieldVal);
    XCommand assign(u"", static_cast<vlx::XObj*>(fieldVal.get()));
    assign.value = text;
    document->GetXProject()->ExecuteCommand(assign);
    view->getFieldArray().Clear();
    CReplaceData data(test.searched, test.replacement, test.matchCase, test.wholeWord);
    Found(data, field.get(), test.offsets);
    Replace(data, test.index);
    EXPECT_EQ(std::u16string(Stored(field.get()).GetText()), std::u16string(test.expected)) << test.what;
  }
}

TEST_F(ViewReplaceTest, ASingleReplacementMovesTheLaterOccurrencesOfItsField) {
  XVariant text;
  text.SetString(u"ab ab ab");
  XPtr<XChField> field = NewField(u"Note", efsGeneral, text);
  CReplaceData data(u"ab", u"long");
  Found(data, field.get(), {0, 3, 6});
  Replace(data, 0);
  EXPECT_EQ(std::u16string(Stored(field.get()).GetText()), u"long ab ab");
  EXPECT_EQ(data.offsets, (std::vector<int>{0, 5, 8}));
  EXPECT_TRUE(view->IsMoreToReplace());
  Replace(data, 2);
  EXPECT_EQ(std::u16string(Stored(field.get()).GetText()), u"long ab long");
  EXPECT_FALSE(view->IsMoreToReplace());
}

TEST_F(ViewReplaceTest, ValuesAreReplacedWholeAndAllInOneUndoStep) {
  XPtr<XChField> count = NewField(u"Count", efsNumber, Value(3));
  XVariant money;
  money.SetMoney(50000);
  XPtr<XChField> budget = NewField(u"Budget", efsMoney, money);
  XPtr<XChField> start = NewField(u"Start", efsDate, Value(45000, XVariant::kDate));
  XProject* project = document->GetXProject();
  const int steps = doctest::DocumentTest::UndoCount(project);

  CReplaceData data(u"3", u"12.5");
  data.date = {45100, 0};
  Found(data, count.get(), {0});
  Found(data, budget.get(), {0});
  Found(data, start.get(), {0});
  Replace(data, -1);
  EXPECT_TRUE(asked.empty());
  EXPECT_DOUBLE_EQ(Stored(count.get()).GetDouble(), 12.5);
  EXPECT_EQ(Stored(budget.get()).GetMoney(), 125000);
  EXPECT_DOUBLE_EQ(Stored(start.get()).GetDouble(), 45100);
  EXPECT_EQ(doctest::DocumentTest::UndoCount(project), steps + 1);
  EXPECT_EQ(doctest::DocumentTest::LastStep(project), u"Replace");
  ASSERT_TRUE(view->GetModel()->Undo());
  EXPECT_DOUBLE_EQ(Stored(count.get()).GetDouble(), 3);
  EXPECT_EQ(Stored(budget.get()).GetMoney(), 50000);
  EXPECT_DOUBLE_EQ(Stored(start.get()).GetDouble(), 45000);

  // What is no value of the field leaves it as it was; an invalid date says so.
  view->getFieldArray().Clear();
  CReplaceData bad(u"3", u"12a");
  Found(bad, count.get(), {0});
  Found(bad, start.get(), {0});
  bad.date = {};
  Replace(bad, -1);
  EXPECT_DOUBLE_EQ(Stored(count.get()).GetDouble(), 3);
  EXPECT_DOUBLE_EQ(Stored(start.get()).GetDouble(), 45000);
  EXPECT_EQ(asked, std::vector<CString>{u"Invalid date to replace"});
}

// The Replace page as the user drives it: its texts, options and buttons.
class ReplacePageTest : public ViewReplaceTest {
protected:
  void TearDown() override {
    if (auto* holder = Holder()) holder->DestroyFind();
    ViewReplaceTest::TearDown();
  }
  CFindHolder* Holder() {
    XChartApp* hub = view->getXChartApp();
    return hub ? dynamic_cast<CFindHolder*>(hub->getFindHolder()) : nullptr;
  }
  CPropertyPage& Page() {
    if (!Holder()) Run(view, 167);
    Pump();
    return *Holder()->GetFindPropSheet()->GetPage(1);
  }
  void Set(int id, const WCHAR* text) { Page().GetDlgItem(id)->SetWindowText(text); }
  void Press(int id) {
    CMessageBoxScript script([&](const MessageBoxRequest& request) {
      asked.push_back(request.text);
      return IDOK;
    });
    Page().SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    Pump();
  }
  void Check(int id, bool on) {
    CButton(Page().GetDlgItem(id)->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
  }
  // The titles of the sub-chart's boxes.
  std::vector<std::u16string> Titles() {
    std::vector<std::u16string> titles;
    for (CZTBox* shown : Boxes(view)) {
      XPtr<XIterator> fields;
      shown->GetXPosition()->EnumFields(&fields);
      for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item) && item;)
        titles.push_back(FieldText(dynamic_cast<XChField*>(item.get())));
    }
    return titles;
  }
  static constexpr int kFindText = 12928, kReplaceText = 12926, kReplaceAll = 12915, kMore = 12914, kField = 12918,
                       kWholeWord = 12917;
};

TEST_F(ReplacePageTest, ReplaceAllReplacesEveryOccurrenceOnceAsOneStep) {
  std::vector<std::u16string> expected = Titles();
  int occurrences = 0;
  for (std::u16string& title : expected)
    for (size_t at = title.find(u"Sales"); at != std::u16string::npos; at = title.find(u"Sales", at + 10)) {
      title.replace(at, 5, u"Sales Dept");
      ++occurrences;
    }
  ASSERT_GE(occurrences, 3);
  XProject* project = document->GetXProject();
  const int steps = doctest::DocumentTest::UndoCount(project);
  Set(kFindText, u"Sales");
  Set(kReplaceText, u"Sales Dept");
  Press(kReplaceAll);
  EXPECT_EQ(asked, std::vector<CString>{u"Replace completed"});
  EXPECT_EQ(Titles(), expected);
  EXPECT_EQ(doctest::DocumentTest::UndoCount(project), steps + 1);
  EXPECT_EQ(doctest::DocumentTest::LastStep(project), u"Replace");
}

TEST_F(ReplacePageTest, ReplaceStepsOneOccurrenceAtATimeUntilTheSearchIsComplete) {
  const std::vector<std::u16string> before = Titles();
  auto count = [](const std::vector<std::u16string>& titles, const std::u16string& word) {
    int n = 0;
    for (const std::u16string& title : titles) n += title.find(word) != std::u16string::npos;
    return n;
  };
  const int managers = count(before, u"Manager");
  ASSERT_GE(managers, 2);
  Set(kFindText, u"Manager");
  Set(kReplaceText, u"Head");
  // The first press shows the first occurrence; each further one replaces the one shown.
  Press(IDOK);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(count(Titles(), u"Head"), 0);
  for (int replaced = 1; replaced <= managers; ++replaced) {
    Press(IDOK);
    EXPECT_EQ(count(Titles(), u"Head"), replaced);
  }
  EXPECT_EQ(asked, std::vector<CString>{u"Search completed"});
}

TEST_F(ReplacePageTest, ChosenFieldsCheckTheirReplacementAndWholeWordsStayWhole) {
  XPtr<XChField> number = NewField(u"Count", efsNumber, Value(3));
  XVariant text;
  text.SetString(u"Salesforce");
  XPtr<XChField> note = NewField(u"Note", efsGeneral, text);
  // The added fields show while hidden fields do.
  CProjectStyle shown(CProjectStyle::M_SHOW_HIDDEN_FIELDS);
  shown.showHiddenFields = 1;
  document->GetXProject()->ExecuteCommand(
      XCommand(MakeProperty(XP_PROJECT, shown).get(), static_cast<vlx::XObj*>(document->GetXProject())));
  Page();
  Press(kMore);
  auto* fields = qobject_cast<QComboBox*>(Page().GetDlgItem(kField)->GetSafeHwnd());
  fields->setCurrentIndex(fields->findText(QStringLiteral("Count")));
  // A number is found and replaced whole.
  EXPECT_FALSE(Page().GetDlgItem(kWholeWord)->IsWindowEnabled());
  Set(kFindText, FindFieldText(number.get(), document->GetXProject()->GetIFHolder()));
  Set(kReplaceText, u"12a");
  Press(kReplaceAll);
  EXPECT_EQ(asked, std::vector<CString>{u"Illegal character in replacement string for numerical value."});
  EXPECT_DOUBLE_EQ(Stored(number.get()).GetDouble(), 3);
  asked.clear();
  Set(kReplaceText, u"1200.5");
  Press(kReplaceAll);
  EXPECT_EQ(asked, std::vector<CString>{u"Replace completed"});
  EXPECT_DOUBLE_EQ(Stored(number.get()).GetDouble(), 1200.5);
  // Any field, whole word: "Salesforce" is left alone.
  fields->setCurrentIndex(0);
  Check(kWholeWord, true);
  Set(kFindText, u"Sales");
  Set(kReplaceText, u"X");
  Press(kReplaceAll);
  EXPECT_EQ(std::u16string(Stored(note.get()).GetText()), u"Salesforce");
}

TEST_F(ReplacePageTest, ADateFieldIsFoundAndReplacedThroughItsPickers) {
  XPtr<XChField> start = NewField(u"Start", efsDate, Value(45000, XVariant::kDate));
  CProjectStyle shown(CProjectStyle::M_SHOW_HIDDEN_FIELDS);
  shown.showHiddenFields = 1;
  document->GetXProject()->ExecuteCommand(
      XCommand(MakeProperty(XP_PROJECT, shown).get(), static_cast<vlx::XObj*>(document->GetXProject())));
  Page();
  Press(kMore);
  auto* fields = qobject_cast<QComboBox*>(Page().GetDlgItem(kField)->GetSafeHwnd());
  fields->setCurrentIndex(fields->findText(QStringLiteral("Start")));
  // The pickers stand over the two edits.
  QDateTimeEdit *findPicker = nullptr, *replacePicker = nullptr;
  for (QDateTimeEdit* picker : Page().GetSafeHwnd()->findChildren<QDateTimeEdit*>()) {
    if (!picker->isVisibleTo(Page().GetSafeHwnd())) continue;
    if (picker->geometry() == Page().GetDlgItem(kFindText)->GetSafeHwnd()->geometry()) findPicker = picker;
    if (picker->geometry() == Page().GetDlgItem(kReplaceText)->GetSafeHwnd()->geometry()) replacePicker = picker;
  }
  ASSERT_TRUE(findPicker && replacePicker);
  EXPECT_FALSE(Page().GetDlgItem(kFindText)->IsWindowVisible());
  // 45000 is 15 March 2023; 45100 is 23 June 2023.
  findPicker->setDateTime(QDateTime(QDate(2023, 3, 15), QTime(0, 0)));
  replacePicker->setDateTime(QDateTime(QDate(2023, 6, 23), QTime(0, 0)));
  Press(kReplaceAll);
  EXPECT_EQ(asked, std::vector<CString>{u"Replace completed"});
  EXPECT_DOUBLE_EQ(Stored(start.get()).GetDouble(), 45100);
  // Back to any field, the edits are there again.
  fields->setCurrentIndex(0);
  EXPECT_TRUE(Page().GetDlgItem(kFindText)->IsWindowVisible());
}

}  // namespace
}  // namespace chartwin
