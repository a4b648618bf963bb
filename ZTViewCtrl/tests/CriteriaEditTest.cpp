// The value box of a condition row: the order of its suggestions, what it keeps of the typed
// text, and the suggestions collected from a project's boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExprProject.h"
#include "ZTViewCtrl/CriteriaEdit.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChPosition.h"
#include "VLZtxx/XChartTree.h"
#include "vlx/XChart.h"

namespace {

constexpr int IDC_VALUE = 100;
constexpr DLGITEMTEMPLATE kValueItems[] = {{EDlgItemKind::ComboBox, IDC_VALUE, u"", 4, 4, 120, 80, CBS_DROPDOWN}};
constexpr DLGTEMPLATE kValueHost{100, u"Value", WS_POPUP | WS_CAPTION, 140, 40, u"MS Shell Dlg", 8, kValueItems, 1};

struct CValueHost {
  CValueHost() : dialog(kValueHost) {
    dialog.Create();
    EXPECT_TRUE(box.SubclassDlgItem(IDC_VALUE, &dialog));
  }
  std::vector<std::string> Listed() {
    std::vector<std::string> texts;
    for (int i = 0; i < box.GetCount(); ++i) {
      CString text;
      box.GetLBText(i, text);
      texts.push_back(ToUtf8(text.str()));
    }
    return texts;
  }
  CDialog dialog;
  CCriteriaEdit box;
};

XVariant Long(LONG n) {
  XVariant value;
  value.SetTag5(n);
  return value;
}

XVariant Text(const WCHAR* text) {
  XVariant value;
  value.SetString(text);
  return value;
}

CCriteriaValueSet Values(const std::vector<std::pair<XVariant, const WCHAR*>>& entries, EFieldSchema schema) {
  CCriteriaValueSet values;
  for (const auto& [value, text] : entries) values.insert(CCriteriaValue(value, text, schema));
  return values;
}

TEST(CriteriaEditTest, ValuesAreListedInTheirTypesOrderOnce) {
  const struct {
    const char* name;
    CCriteriaValueSet values;
    std::vector<std::string> listed;
  } cases[] = {
      {"whole numbers by size", Values({{Long(10), u"10"}, {Long(9), u"9"}, {Long(100), u"100"}}, efsNumber), {"9", "10", "100"}},
      {"the same as texts by code",
       Values({{Text(u"10"), u"10"}, {Text(u"9"), u"9"}, {Text(u"100"), u"100"}}, efsGeneral),
       {"10", "100", "9"}},
      {"case counts, repeats go",
       Values({{Text(u"abc"), u"abc"}, {Text(u"ABC"), u"ABC"}, {Text(u"abc"), u"abc"}}, efsName),
       {"ABC", "abc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CValueHost host;
    CCriteriaValueSet values = c.values;
    EXPECT_EQ(host.box.SetValues(values), 1);
    EXPECT_EQ(host.Listed(), c.listed);
  }
  // A name is held as a text.
  EXPECT_EQ(CCriteriaValue(Text(u"x"), u"x", efsName).m_schema, efsGeneral);
}

TEST(CriteriaEditTest, RebuildingAndClearingKeepTheTypedText) {
  CValueHost host;
  host.box.SetWindowText(u"typed");
  CCriteriaValueSet values = Values({{Text(u"a"), u"a"}, {Text(u"b"), u"b"}}, efsGeneral);
  host.box.SetValues(values);
  EXPECT_EQ(host.box.GetWindowText(), CString(u"typed"));
  host.box.FillCombo();
  EXPECT_EQ(host.box.GetWindowText(), CString(u"typed"));
  EXPECT_EQ(host.Listed().size(), 2u);
  host.box.ClearValues();
  EXPECT_EQ(host.box.GetCount(), 0);
  EXPECT_TRUE(host.box.GetValues().empty());
  EXPECT_EQ(host.box.GetWindowText(), CString(u"typed"));
}

// Boxes of one chart, each with a value of Title and Age.
class CriteriaValuesTest : public ::testing::Test, public ExprProject {
protected:
  void SetUp() override {
    XPtr<XChScenario> scenario;
    project->CreateNamedScenario(&scenario, u"", false);
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    XPtr<vlx::XObj> first;
    ASSERT_TRUE(charts && charts->GetNext(&first));
    auto* tree = dynamic_cast<vlx::XChartTree*>(first.get());
    ASSERT_TRUE(tree && tree->GetRootPosition());
    const struct {
      const WCHAR* title;
      const WCHAR* age;
    } boxes[] = {{u"Director", u"50"}, {u"Clerk", u"9"}, {u"Director", u"100"}, {u"", u"9"}, {u"clerk", u""}};
    for (const auto& b : boxes) {
      XPtr<XChPosition> box;
      tree->GetRootPosition()->Insert(2, &box);
      ASSERT_TRUE(box);
      Set(box.get(), u"Title", b.title);
      if (*b.age) Set(box.get(), u"Age", b.age);
    }
  }
  void Set(XChPosition* box, const WCHAR* name, const WCHAR* text) {
    XPtr<XChField> field;
    XPtr<XChFieldVal> value;
    ASSERT_TRUE(box->GetField(FieldNamed(name)->GetId(), &field) && field && field->GetFieldVal(&value));
    project->ExecuteCommand(XCommand(text, static_cast<vlx::XObj*>(value.get())));
  }
  std::vector<std::string> Collected(const WCHAR* name) {
    CCriteriaFillContext context;
    context.name = name;
    CollectCriteriaValues(project.get(), context);
    std::vector<std::string> texts;
    for (const CCriteriaValue& value : context.values) texts.push_back(ToUtf8(value.m_text.str()));
    return texts;
  }
};

TEST_F(CriteriaValuesTest, EachValueOfTheFieldIsSuggestedOnceInOrder) {
  EXPECT_EQ(Collected(u"Title"), (std::vector<std::string>{"Clerk", "Director", "clerk"}));
  EXPECT_EQ(Collected(u"Age"), (std::vector<std::string>{"9", "50", "100"}));
  // The field's name must match as written.
  EXPECT_TRUE(Collected(u"title").empty());
}

}  // namespace
