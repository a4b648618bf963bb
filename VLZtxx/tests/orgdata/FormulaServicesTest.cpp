// Formula services: the stored blob and its damaged forms, map entries, versions, schemas and
// the definitions a formula reaches.
#include <gtest/gtest.h>

#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/MapEntry.h"
#include "VLZtxx/records/CFormulaStyle.h"
#include "orgdata/fields/CFieldDef.h"
#include "orgdata/formulas/CConstant.h"
#include "tests/fixtures/ProjectFakes.h"

using namespace projectfakes;

namespace {

using Arguments = std::vector<std::pair<LONG, XVariant>>;

XVariant Object(vlx::XObj* object) {
  XVariant value;
  value.SetObject(object);
  return value;
}

class FormulaServicesTest : public ::testing::Test {
protected:
  XPtr<vlx::CFieldDef> NewField(DWORD schema = 0x101) {
    XPtr<XChFieldDef> made;
    project->CreateFieldDef(&made, -1);
    XPtr<vlx::CFieldDef> field(dynamic_cast<vlx::CFieldDef*>(made.get()));
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    field->SetValueById(vlx::CFieldDef::kSchemaValue, &schema, 0);
    return field;
  }
  std::vector<char> Blob(CFormula6& formula) {
    std::vector<char> bytes(static_cast<size_t>(XSerializeFormula(&formula, nullptr, 0, project)));
    XSerializeFormula(&formula, bytes.data(), 0, project);
    return bytes;
  }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

}  // namespace

TEST_F(FormulaServicesTest, BlobRoundTripAndDamagedBlobs) {
  XPtr<vlx::CFieldDef> field = NewField(0x104), gone = NewField();
  XPtr<XChConstant> today;
  ASSERT_TRUE(project->GetConstant(100, &today));
  CFormula6 formula;
  formula.function = ef6Sum;
  formula.range = ef6RangeBrn;
  XVariant text, amount, date, span;
  text.SetString(u"abc");
  amount.SetDouble(2.5);
  date.Reset(XVariant::kDate);
  date.SetDouble(45000.0);
  span.SetDateSpan(XVariant::kSpanMonths, 3, 0);
  for (const XVariant& value : {Object(static_cast<XChFieldDef*>(field.get())), Object(today.get()), text, amount, date, span})
    formula.arguments.emplace_back(1, value);
  const std::vector<char> blob = Blob(formula);

  CFormula6 read;
  EXPECT_EQ(XSerializeFormula(&read, const_cast<char*>(blob.data()), static_cast<int>(blob.size()), project), 0);
  EXPECT_EQ(read.function, ef6Sum);
  EXPECT_EQ(read.range, ef6RangeBrn);
  ASSERT_EQ(read.arguments.size(), 6u);
  EXPECT_EQ(Blob(read), blob);
  EXPECT_EQ(read.arguments[5].second.GetSpanMonths(), 3);

  // Every cut blob is refused without reading past its end.
  for (size_t cut = 1; cut < blob.size(); ++cut) {
    std::vector<char> part(blob.begin(), blob.begin() + static_cast<long>(cut));
    CFormula6 partial;
    EXPECT_EQ(XSerializeFormula(&partial, part.data(), static_cast<int>(part.size()), project), -1) << cut;
  }

  // A field that is gone stops the reading at its argument, which stays empty.
  CFormula6 two;
  two.function = ef6Sum;
  two.range = ef6RangeAll;
  two.arguments = {{0, Object(static_cast<XChFieldDef*>(field.get()))}, {1, Object(static_cast<XChFieldDef*>(gone.get()))}};
  std::vector<char> stale = Blob(two);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(gone.get());
  }
  CFormula6 back;
  XSerializeFormula(&back, stale.data(), static_cast<int>(stale.size()), project);
  ASSERT_EQ(back.arguments.size(), 2u);
  EXPECT_TRUE(back.arguments[1].second.IsEmpty());
}

TEST_F(FormulaServicesTest, MapEntriesRoundTripAndRefuseShortRecords) {
  XVariant key, value, readKey, readValue;
  key.SetString(u"Sales");
  value.SetMoney(123456);
  const std::vector<BYTE> entry = vlx::WriteMapEntry(key, value, true);
  bool isDefault = false;
  ASSERT_TRUE(vlx::ReadMapEntry(entry.data(), entry.size(), project, readKey, readValue, isDefault));
  EXPECT_TRUE(isDefault);
  EXPECT_EQ(std::u16string(readKey.GetText()), u"Sales");
  EXPECT_EQ(readValue.GetMoney(), 123456);
  for (size_t cut = 0; cut < entry.size(); ++cut)
    EXPECT_FALSE(vlx::ReadMapEntry(entry.data(), cut, project, readKey, readValue, isDefault)) << cut;
  const BYTE huge[] = {0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};  // a text longer than the record
  EXPECT_FALSE(vlx::ReadMapEntry(huge, sizeof huge, project, readKey, readValue, isDefault));
}

TEST_F(FormulaServicesTest, CompatibleVersions) {
  XPtr<vlx::CFieldDef> a = NewField(0x104), b = NewField(0x104);
  struct Case {
    int32_t function;
    int arguments;
    int version;
    bool compatible;
  };
  for (const Case c : {Case{ef6Map, 1, 0x600F2, false}, Case{ef6Map, 1, 0x601F2, true}, Case{ef6Sum, 2, 0x111F2, false},
                       Case{ef6Sum, 2, 0x600F2, true}, Case{ef6Upr, 1, 0x111F2, false}, Case{ef6Ref, 1, 0x111F1, false},
                       Case{ef6Ref, 1, 0x111F2, true}, Case{ef6Sum, 0, 0x10000, true}}) {
    CFormula6 formula;
    formula.function = c.function;
    for (int i = 0; i < c.arguments; ++i)
      formula.arguments.emplace_back(0, Object(static_cast<XChFieldDef*>((i ? b : a).get())));
    EXPECT_EQ(XCompatibleFormula(&formula, c.version), c.compatible) << std::hex << c.function << " " << c.version;
  }
  EXPECT_TRUE(XCompatibleFormula(nullptr, 0));
}

TEST_F(FormulaServicesTest, ResultSchemas) {
  XPtr<vlx::CFieldDef> money = NewField(0xA03);
  CFormula6 sum;
  sum.function = ef6Sum;
  EXPECT_EQ(XGetSchemaFormula(&sum, 0x10A03), static_cast<EFieldSchema>(0xA03));
  EXPECT_EQ(XGetSchemaFormula(&sum, 0x101), static_cast<EFieldSchema>(0x904));
  CFormula6 ref;
  ref.function = ef6Ref;
  ref.arguments.emplace_back(0, Object(static_cast<XChFieldDef*>(money.get())));
  EXPECT_EQ(XGetSchemaFormula(&ref, 0x101), money->GetSchema());
  CFormula6 upper;
  upper.function = ef6Upr;
  EXPECT_EQ(XGetSchemaFormula(&upper, 0x904), static_cast<EFieldSchema>(0x101));
  CFormula6 span;
  span.function = ef6Eqs;
  XVariant date;
  date.Reset(XVariant::kDate);
  span.arguments.emplace_back(0, date);
  EXPECT_EQ(XGetSchemaFormula(&span, 0x101), static_cast<EFieldSchema>(0x806));
}

TEST_F(FormulaServicesTest, OlderFormConvertsIntoArguments) {
  XPtr<vlx::CFieldDef> field = NewField(0x104);
  CFormulaStyle style;
  style.function = ef6Sum;
  style.range = ef6RangeAll;
  style.fieldRef = field.get();
  style.numberKey = 3;
  style.number = 2.0;
  style.members = CFormulaStyle::M_FUNCTION | CFormulaStyle::M_NUMBER;
  CFormula6 formula;
  ASSERT_TRUE(XConvertFormula(&formula, &style));
  EXPECT_EQ(formula.members, CFormula6::M_FUNCTION | CFormula6::M_BOUNDS);
  ASSERT_EQ(formula.arguments.size(), 2u);
  EXPECT_EQ(formula.arguments[1].first, 3);
  EXPECT_EQ(formula.arguments[1].second.GetDouble(), 2.0);
}

TEST_F(FormulaServicesTest, TypeRulesAndTheirRepairs) {
  XPtr<vlx::CFieldDef> textField = NewField(0x101);
  XVariant text, amount, date, field = Object(static_cast<XChFieldDef*>(textField.get()));
  text.SetString(u"abc");
  amount.SetDouble(1.0);
  date.Reset(XVariant::kDate);
  date.SetDouble(45000.0);
  struct Case {
    int32_t function, range;
    Arguments arguments;
    bool valid;
    int32_t repairedFunction, repairedRange;
    size_t repairedCount;
  };
  const std::vector<Case> cases{
      {ef6Slt, ef6RangeMgr, {{0, text}}, false, ef6Trm, ef6RangeMgr, 1},
      {ef6Slt, ef6RangeMgr, {{0, text}, {5, amount}}, true, ef6Slt, ef6RangeMgr, 2},
      {ef6Ref, ef6RangeSlf, {{0, field}}, false, ef6Ref, ef6RangeMgr, 1},
      {ef6Map, ef6RangeMgr, {{0, field}}, false, ef6Map, ef6RangeSlf, 1},
      {ef6Ref, ef6RangeMgr, {}, false, ef6Cnt, ef6RangeMgr, 0},
      {ef6Eqs, ef6RangeMgr, {{0, date}, {2, date}}, false, ef6Day, ef6RangeMgr, 2},
      {ef6Eqs, ef6RangeTop, {{0, amount}, {1, amount}}, true, ef6Eqs, ef6RangeTop, 2},
      {ef6Sum, ef6RangeAll, {{0, amount}, {1, text}}, false, ef6Sum, ef6RangeAll, 1},
      {ef6Sum, ef6RangeAll, {{3, amount}}, false, ef6Sum, ef6RangeAll, 1},
      {ef6Cnt, ef6RangeBrn, {{0, amount}}, false, ef6Cnt, ef6RangeBrn, 0},
      {ef6Sum, ef6None, {{0, amount}}, false, ef6None, ef6None, 0},
      {FormulaCode('x', 'y', 'z'), ef6RangeAll, {{0, amount}}, false, ef6None, ef6None, 0},
  };
  for (const Case& c : cases) {
    CFormula6 formula;
    formula.function = c.function;
    formula.range = c.range;
    formula.arguments = c.arguments;
    EXPECT_EQ(XValidateFormulaTypes(&formula, false), c.valid) << std::hex << c.function;
    EXPECT_EQ(formula.arguments.size(), c.arguments.size());  // checking alone changes nothing
    XValidateFormulaTypes(&formula, true);
    EXPECT_EQ(formula.function, c.repairedFunction) << std::hex << c.function;
    EXPECT_EQ(formula.range, c.repairedRange) << std::hex << c.function;
    EXPECT_EQ(formula.arguments.size(), c.repairedCount) << std::hex << c.function;
    EXPECT_TRUE(XValidateFormulaTypes(&formula, false)) << std::hex << c.function;
    if (!formula.arguments.empty()) {
      EXPECT_EQ(formula.arguments.front().first, 0);
    }
  }
}
