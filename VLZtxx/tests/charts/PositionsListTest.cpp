// Position lists: the boxes around a selection within a level window, the selection itself and
// the whole chart, each box once; and field values converted between field types.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/PositionsList.h"
#include "vlx/XData.h"
#include "tests/fixtures/ChartFixture.h"

using namespace chartfixture;
using vlxutils::PosListOptions;

namespace {

class PositionsListTest : public ChartBoxesTest {
protected:
  // The root box, below it a (a1 (c), a2) and b (b1).
  PositionsListTest() {
    a = Box(top);
    a1 = Box(a.get());
    c = Box(a1.get());
    a2 = Box(a.get());
    b = Box(top);
    b1 = Box(b.get());
    for (const auto& [box, name] : {std::pair{a.get(), "a"}, {a1.get(), "a1"}, {c.get(), "c"}, {a2.get(), "a2"}, {b.get(), "b"}, {b1.get(), "b1"}})
      names[box->GetId()] = name;
    names[top->GetId()] = "top";
  }
  XPtr<CStdListIterator> Selection(std::initializer_list<vlx::CPosition*> boxes) {
    XPtr<CStdListIterator> list(new CStdListIterator);
    for (vlx::CPosition* box : boxes) list->emplace_back(static_cast<XChPosition*>(box));
    return list;
  }
  std::string Names(const std::vector<XPtr<XChPosition>>& boxes) {
    std::string out;
    for (const XPtr<XChPosition>& box : boxes) out += (out.empty() ? "" : " ") + names[box->GetId()];
    return out;
  }

  XPtr<vlx::CPosition> a, a1, c, a2, b, b1;
  std::map<LONG, std::string> names;
};

}  // namespace

TEST_F(PositionsListTest, TheChoicesListTheirBoxesOnceInWalkOrder) {
  struct Case {
    const char* name;
    PosListOptions::EChoices choice;
    std::vector<vlx::CPosition*> selected;
    int32_t fromLevel, toLevel, maxCount;
    const char* expected;
  } cases[] = {
      {"a branch", PosListOptions::Dynamic, {a.get()}, 0, 0x7FFFFFFF, -1, "a a1 c a2"},
      {"below the box only", PosListOptions::Dynamic, {a.get()}, 1, 0x7FFFFFFF, -1, "a1 c a2"},
      {"the box and its owners", PosListOptions::Dynamic, {c.get()}, -2, 0, -1, "c a1 a"},
      {"one level down, one up", PosListOptions::Dynamic, {a1.get()}, -1, 1, -1, "a1 c a"},
      {"a box met again is skipped", PosListOptions::Dynamic, {a1.get(), a.get()}, 0, 0x7FFFFFFF, -1, "a1 c a a2"},
      {"no selection: the whole chart", PosListOptions::Dynamic, {}, 1, 1, -1, "a a1 c a2 b b1"},
      {"the selection as it is", PosListOptions::SelectionOnly, {b.get(), top, b.get()}, 0, 0, -1, "b top b"},
      {"the whole chart ignores levels", PosListOptions::EntireChart, {a.get()}, 1, 1, -1, "a a1 c a2 b b1"},
      {"at most two", PosListOptions::EntireChart, {}, 0, 0x7FFFFFFF, 2, "a a1"},
      {"none below, owners still", PosListOptions::Dynamic, {a1.get()}, -1, 0x7FFFFFFF, 0, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<XPtr<XChPosition>> listed;
    std::vector<XPtr<vlx::XObj>> objects;
    const XPtr<CStdListIterator> selection = Selection({});
    for (vlx::CPosition* box : c.selected) selection->emplace_back(static_cast<XChPosition*>(box));
    PosListOptions options(&listed, chart.get(), nullptr, static_cast<XIterator*>(selection.get()));
    options.choice = c.choice;
    options.fromLevel = c.fromLevel;
    options.toLevel = c.toLevel;
    options.maxCount = c.maxCount;
    options.objects = &objects;
    vlxutils::CreatePositionsList(options);
    EXPECT_EQ(Names(listed), c.expected);
    EXPECT_EQ(objects.size(), listed.size());
    if (c.selected.empty() && c.choice == PosListOptions::Dynamic) {
      EXPECT_EQ(options.choice, PosListOptions::EntireChart);
      EXPECT_FALSE(options.source);
    }
  }
}

TEST_F(PositionsListTest, OptionsThatLackWhatTheChoiceNeedsChangeNothing) {
  std::vector<XPtr<XChPosition>> listed;
  PosListOptions orphans(&listed, chart.get(), nullptr, nullptr);
  orphans.choice = PosListOptions::Orphans;  // no objects vector
  vlxutils::CreatePositionsList(orphans);
  PosListOptions selection(&listed, chart.get(), nullptr, nullptr);
  selection.choice = PosListOptions::SelectionOnly;  // no source
  vlxutils::CreatePositionsList(selection);
  EXPECT_TRUE(listed.empty());
  PosListOptions one(&listed, a.get(), nullptr);  // a box alone: its chart, itself the selection
  vlxutils::CreatePositionsList(one);
  EXPECT_EQ(Names(listed), "a a1 c a2");
  PosListOptions again(&listed, a.get(), nullptr);
  vlxutils::CreatePositionsList(again);  // the vector is not empty
  EXPECT_EQ(listed.size(), 4u);
}

// A chart of 200 boxes, as the chart's own walk reaches them.
TEST_F(PositionsListTest, TheWholeChartFollowsTheChartsWalk) {
  for (int manager = 0; manager < 19; ++manager) {
    XPtr<vlx::CPosition> head = Box(b1.get());
    for (int i = 0; i < 9; ++i) Box(head.get());
  }
  const std::vector<LONG> walked = Walk();
  ASSERT_EQ(walked.size(), 196u);
  for (int i = 0; i < 4; ++i) Box(a2.get());  // four more, walked before those of b
  std::vector<XPtr<XChPosition>> listed;
  PosListOptions options(&listed, chart.get(), nullptr, nullptr);
  options.choice = PosListOptions::EntireChart;
  vlxutils::CreatePositionsList(options);
  std::vector<LONG> ids;
  for (const XPtr<XChPosition>& box : listed) ids.push_back(box->GetId());
  EXPECT_EQ(ids.size(), 200u);
  EXPECT_EQ(ids, Walk());
}

namespace {

// A field value of a type, outside any project.
class CLooseValue : public XChFieldVal, public XObject, public vlx::CObj {
public:
  CLooseValue(EFieldType type, const XVariant& value) : m_type(type), m_value(value) {}
  LONG GetId() override { return 1; }
  bool GetFieldDef(XChFieldDef** fieldDef) override { return XNoInterface(fieldDef); }
  bool GetFieldValStyle(CFieldValStyle&) override { return false; }
  EFieldSchema GetSchema() override { return static_cast<EFieldSchema>(m_type); }
  EFieldType GetType() override { return m_type; }
  LONG GetValueTag() override { return static_cast<LONG>(m_value.Tag()); }
  bool SetBoxValue(const XVariant&) override { return false; }
  LONG GetPerson(XChPerson** person) override { return XNoInterface(person), -1; }
  LONG GetOffice(XChOffice** office) override { return XNoInterface(office), -1; }
  LONGLONG GetKey64() override { return -1; }
  bool IsDeleted() override { return false; }
  XProject* GetProject() override { return nullptr; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(); }
  bool GetValue(XVariant* value) override {
    *value = m_value;
    return true;
  }
  DWORD SetMarks(DWORD, bool) override { return 0; }
  DWORD GetMarks() override { return 0; }

private:
  EFieldType m_type;
  XVariant m_value;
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
  value.SetMoney(amount);
  return value;
}

}  // namespace

TEST(ConvertFieldValTest, EachPairConvertsByItsConverterOrNotAtAll) {
  CFixedLocaleInfo locale;
  struct Case {
    const char* name;
    EFieldType from;
    XVariant value;
    EFieldType to;
    bool converts;
    DWORD tag;  // of the result
  } cases[] = {
      {"name to money", eftName, Text(u"Ann"), eftMoney, false, XVariant::kLong},
      {"date to text", eftDate, Number(45000), eftText, false, XVariant::kLong},
      {"unreadable text to number", eftText, Text(u"many"), eftAmount, true, XVariant::kEmpty},
      {"text to number", eftText, Text(u"12.5"), eftAmount, true, XVariant::kNumber},
      {"text to money", eftText, Text(u"$3.25"), eftMoney, true, XVariant::kMoney},
      {"number too large for money", eftAmount, Number(1e15), eftMoney, true, XVariant::kEmpty},
      {"number to money", eftAmount, Number(922337203685477.0), eftMoney, true, XVariant::kMoney},
      {"money to number", eftMoney, Money(12345), eftAmount, true, XVariant::kNumber},
      {"a picture to itself", eftPicture, Text(u"x"), eftPicture, true, XVariant::kText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XPtr<CLooseValue> value(new CLooseValue(c.from, c.value));
    XVariant out;
    out.SetTag5(7);
    EXPECT_EQ(vlxutils::XConvertFieldVal(value.get(), c.to, &locale, out), c.converts);
    EXPECT_EQ(out.Tag(), c.tag);
  }
  XVariant out;
  EXPECT_FALSE(vlxutils::XConvertFieldVal(nullptr, eftText, nullptr, out));

  XPtr<CLooseValue> large(new CLooseValue(eftAmount, Number(922337203685477.0)));
  ASSERT_TRUE(vlxutils::XConvertFieldVal(large.get(), eftMoney, &locale, out));
  // Scaled in double as the variant conversion does: within a tenth of the amount.
  EXPECT_LT(std::llabs(out.GetMoney() - 9223372036854770000LL), 1000);
  XPtr<CLooseValue> money(new CLooseValue(eftMoney, Money(12345)));
  ASSERT_TRUE(vlxutils::XConvertFieldVal(money.get(), eftAmount, &locale, out));
  EXPECT_DOUBLE_EQ(out.GetDouble(), 1.2345);
}
