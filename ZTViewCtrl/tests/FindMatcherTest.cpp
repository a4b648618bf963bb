// The box matcher over the sample chart and typed fields the tests add to its boxes: which boxes
// and which text occurrences a request finds, and which boxes a find never reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/host/ZTIFHolderFake.h"
#include "ZTViewCtrl/FindCriteria.h"
#include "controls/find/FindMatcher.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

struct CRow {
  LONG fieldId = -1;
  int comparison = ecContains;
  CString contents;
  int link = eaoNone;
};

// A request of up to four rows, as a find page hands it to the matcher.
class CRequest : public IXFindData {
public:
  CRequest(std::vector<CRow> rows, bool matchCase = false, bool wholeWord = false)
      : m_rows(std::move(rows)), m_matchCase(matchCase), m_wholeWord(wholeWord) {}
  BOOL getFindCase() override { return m_matchCase; }
  BOOL getFindWholeWord() override { return m_wholeWord; }
  int isAnotherCriteria(EFindCriteria row) override { return size_t(row) < m_rows.size() ? m_rows[size_t(row)].link : -1; }
  int getCriteriaInfo(EFindCriteria row, CString& name, int& comparison, CString& contents) override {
    const CRow& r = m_rows[std::min(size_t(row), m_rows.size() - 1)];
    name = u"Any Field";
    comparison = r.comparison;
    contents = r.contents;
    return r.fieldId;
  }
  bool isFindReplace() override { return false; }

private:
  std::vector<CRow> m_rows;
  bool m_matchCase, m_wholeWord;
};

XVariant Text(const WCHAR* text) {
  XVariant value;
  value.SetString(text);
  return value;
}
XVariant Number(double number) {
  XVariant value;
  value.SetDouble(number);
  return value;
}
XVariant Money(LONGLONG amount) {
  XVariant value;
  value.SetMoney(amount * 10000);
  return value;
}

// Numbers and dates formatted the way the program's own host does, in en-US.
class CLocaleHost : public CNullHost {
public:
  XLocaleInfo* getLocaleInfo() const override { return &m_locale; }

private:
  CNullHost m_inner;
  mutable CZTIFHolderFake m_locale{m_inner};
};

void Collect(XChPosition* box, void* list) { static_cast<std::vector<XChPosition*>*>(list)->push_back(box); }

class FindMatcherTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    XPtr<XChart> chart;
    subChart->GetChart(&chart);
    chart->ForEachBox(&Collect, &all, 0, 0);
    for (XChPosition* box : all)
      if (box->GetKind() != 5 && box->GetKind() != 6 && !(box->GetFlags(0) & 0x24) && !(box->GetFlags(1) & 0x200))
        real.push_back(box);
    ASSERT_GE(real.size(), 3u);
    a = real[0], b = real[1], c = real[2];
    note = NewField(u"Note", efsGeneral);
    count = NewField(u"Count", efsNumber);
    budget = NewField(u"Budget", efsMoney);
    Set(a, note, Text(u"Sales, North (east)"));
    Set(b, note, Text(u"Salesforce team"));
    Set(c, note, Text(u"sales"));
    Set(a, count, Number(1.5));
    Set(b, count, Number(2));
    Set(c, count, Number(12));
    Set(a, budget, Money(1000));
    Set(b, budget, Money(250));
    ShowHiddenFields(true);
  }
  LONG NewField(const WCHAR* name, EFieldSchema schema) {
    XPtr<XChFieldDef> field;
    EXPECT_GE(project->CreateFieldDef(&field, -1), 0);
    XPtr<XProperty> style;
    EXPECT_TRUE(XCreateProp(&style, XP_FIELD_DEF));
    auto& record = dynamic_cast<CFieldDefStyle&>(*style);
    record.schema = schema;
    record.owner = efoPosition;
    style->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(field.get())));
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    return field->GetId();
  }
  void Set(XChPosition* box, LONG id, const XVariant& value) {
    XPtr<XChField> field;
    XPtr<XChFieldVal> fieldVal;
    ASSERT_TRUE(box->GetField(id, &field) && field && field->GetFieldVal(&fieldVal));
    XCommand assign(u"", static_cast<vlx::XObj*>(fieldVal.get()));
    assign.value = value;
    project->ExecuteCommand(assign);
  }
  void ShowHiddenFields(bool on) {
    XPtr<XProperty> style;
    ASSERT_TRUE(XCreateProp(&style, XP_PROJECT));
    dynamic_cast<CProjectStyle&>(*style).showHiddenFields = on;
    style->SetMembers(CProjectStyle::M_SHOW_HIDDEN_FIELDS);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(project.get())));
  }
  CString TextOf(XChPosition* box, LONG id) {
    XPtr<XChField> field;
    box->GetField(id, &field);
    return FindFieldText(field.get(), project->GetIFHolder());
  }
  // The boxes the request finds in the whole chart, with the fields and offsets recorded.
  std::vector<XChPosition*> Find(IXFindData& request) {
    positions.Clear();
    fields.Clear();
    offsets.clear();
    CFindCollector collector(&request, 0);
    collector.positions = &positions;
    collector.fields = &fields;
    collector.offsets = &offsets;
    collector.fieldIds = {note, count, budget};
    collector.FillFindList(subChart.get(), true);
    return std::vector<XChPosition*>(positions.begin(), positions.end());
  }
  // Of the three boxes with values, those found.
  std::set<XChPosition*> FoundOfThree(IXFindData& request) {
    std::set<XChPosition*> found;
    for (XChPosition* box : Find(request))
      if (box == a || box == b || box == c) found.insert(box);
    return found;
  }

  CLocaleHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  std::vector<XChPosition*> all, real;
  XChPosition *a = nullptr, *b = nullptr, *c = nullptr;
  LONG note = -1, count = -1, budget = -1;
  CXPositionArray positions;
  CXFieldArray fields;
  std::vector<int> offsets;
};

TEST_F(FindMatcherTest, RequestsFindTheBoxesWhoseFieldsMatch) {
  using Boxes = std::set<int>;  // 0 a, 1 b, 2 c
  struct Case {
    const char* what;
    std::vector<CRow> rows;
    bool wholeWord;
    Boxes expected;
  } const cases[] = {
      {"contains on a number: its whole edit text", {{count, ecContains, TextOf(c, count)}}, false, {2}},
      {"contains on a number: a part matches nothing", {{count, ecContains, u"5"}}, false, {}},
      {"equal with a decimal comma", {{count, ecEqual, u"1,5"}}, false, {0}},
      {"greater with a decimal comma", {{count, ecGreater, u"1,5"}}, false, {1, 2}},
      {"any field less than: text and dates never", {{-1, ecLess, u"1,6"}}, false, {0}},
      {"money compared as an amount", {{budget, ecGreaterOrEqual, u"250"}}, false, {0, 1}},
      {"not a number reads as 0", {{count, ecGreater, u"abc"}}, false, {0, 1, 2}},
      {"a or b and c", {{note, ecContains, u"north", eaoOr}, {count, ecGreater, u"1,5", eaoAnd}, {budget, ecNotEmpty, u""}},
       false, {0, 1}},
      {"a and b or c", {{note, ecContains, u"north", eaoAnd}, {count, ecGreater, u"1,5", eaoOr}, {budget, ecNotEmpty, u""}},
       false, {0, 1}},
      {"a and b", {{note, ecContains, u"sales", eaoAnd}, {budget, ecEmpty, u""}}, false, {2}},
      {"whole word after a blank and before a comma", {{note, ecContains, u"sales"}}, true, {0, 2}},
      {"whole word in brackets", {{note, ecContains, u"east"}}, true, {0}},
      {"whole word inside a longer word", {{note, ecContains, u"force"}}, true, {}},
      {"without whole word", {{note, ecContains, u"force"}}, false, {1}},
  };
  const XChPosition* boxes[] = {a, b, c};
  for (const Case& test : cases) {
    CRequest request(test.rows, false, test.wholeWord);
    std::set<XChPosition*> expected;
    for (int i : test.expected) expected.insert(const_cast<XChPosition*>(boxes[i]));
    EXPECT_EQ(FoundOfThree(request), expected) << test.what;
  }
}

TEST_F(FindMatcherTest, EveryOccurrenceIsRecordedAtItsOffsetAndCaseFoldsLetterByLetter) {
  Set(a, note, Text(u"İx sales SALES"));
  CRequest anyCase({{note, ecContains, u"sales"}});
  Find(anyCase);
  // a twice, "Salesforce" and c once each; the dotted I before them keeps its one unit.
  ASSERT_EQ(fields.GetSize(), 4);
  std::vector<int> sorted = offsets;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 0, 3, 9}));
  CRequest matchCase({{note, ecContains, u"SALES"}}, true);
  EXPECT_EQ(FoundOfThree(matchCase), std::set<XChPosition*>{a});
  EXPECT_EQ(offsets, std::vector<int>{9});
}

TEST_F(FindMatcherTest, HiddenFieldsAndBoxesTheFindNeverReaches) {
  // The sample's box without a record shows no field: it matches "is hidden" for any field.
  std::vector<XChPosition*> withoutFields;
  for (XChPosition* box : real)
    if (XPtr<XChField> field; !box->GetField(note, &field) || !field) withoutFields.push_back(box);
  ASSERT_EQ(withoutFields.size(), 1u);
  // While hidden fields show, every other box shows the added fields; otherwise none does.
  CRequest hidden({{count, ecHidden, u""}});
  EXPECT_EQ(Find(hidden), withoutFields);
  ShowHiddenFields(false);
  EXPECT_EQ(Find(hidden).size(), real.size());
  CRequest anyHidden({{-1, ecHidden, u""}});
  EXPECT_EQ(Find(anyHidden).size(), real.size());
  // A text of every field: the boxes found are the real ones, never roots, group nodes, clones or
  // intermediate boxes.
  ShowHiddenFields(true);
  CRequest everything({{-1, ecContains, u""}});
  std::vector<XChPosition*> expected = real;
  expected.erase(std::find(expected.begin(), expected.end(), withoutFields[0]));
  EXPECT_EQ(Find(everything), expected);
  EXPECT_GT(all.size(), real.size());
}

}  // namespace
