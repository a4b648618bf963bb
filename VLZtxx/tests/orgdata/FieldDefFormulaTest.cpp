// The formula parts of field definitions: the function blob with its undo and use counts, the
// value map of "map" formulas, damaged conditions, definitions that go away, and writing for
// older files.
#include <gtest/gtest.h>

#include <algorithm>

#include "VLZtsm/CExprAnyFieldNode.h"
#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprValueNode.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/MapEntry.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "orgdata/fields/CFieldDef.h"
#include "orgdata/formulas/CExpressionOnDemand.h"
#include "VLZtxx/CMapsTo6.h"
#include "tests/fixtures/FormulaFixture.h"

using namespace projectfakes;
using vlx::CFieldDef;

namespace {

struct Written : vlx::XAction {
  explicit Written(DWORD target) : version(target) {}
  void VisitValue(LONG id, const void* data, LONG length) override {
    if (id == vlx::CFieldDef::kOldFunctionValue) {
      const auto* words = static_cast<const LONG*>(data);
      older.assign(words, words + 4);
    }
    if (id != -1) ids.push_back(id), lengths.push_back(length);
  }
  void VisitOnDemand(XOnDmnd* part) override { part->Deliver(this); }
  const DWORD* GetVersion() override { return &version; }
  DWORD version;
  std::vector<LONG> ids, lengths, older;
};

class FieldDefFormulaTest : public ::testing::Test {
protected:
  XPtr<CFieldDef> Field(DWORD schema, int16_t kind = efoPerson) { return formulafixture::Field(project, schema, kind); }
  static XVariant Of(XChFieldDef* field) { return formulafixture::Of(field); }
  void SetFunction(CFieldDef* def, int32_t function, int32_t range, formulafixture::Arguments arguments) {
    formulafixture::SetFunction(project, def, function, range, std::move(arguments));
  }
  static CFormula6 Formula(CFieldDef* def) {
    CFormula6 formula;
    def->GetFormula6(formula);
    return formula;
  }
  size_t UndoSteps() {
    XPtr<XIterator> steps;
    project->EnumUndoSteps(&steps);
    size_t n = 0;
    XPtr<vlx::XObj> step;
    while (steps && steps->GetNext(&step)) ++n;
    return n;
  }
  void Undo() { projectfakes::UndoLastStep(project.get()); }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

}  // namespace

TEST_F(FieldDefFormulaTest, FunctionBlobCountsUsesAndUndoes) {
  auto amount = Field(efsNumber), total = Field(efsNumber, efoComputed);
  SetFunction(total.get(), ef6Sum, ef6RangeBrn, {{0, Of(amount.get())}, {1, Of(amount.get())}});
  EXPECT_EQ(Formula(total.get()).function, ef6Sum);
  EXPECT_EQ(amount->UseCount(), 1);  // once per formula however often it occurs
  EXPECT_TRUE(CFieldDef::IsFieldDefReferenced(amount.get()));
  EXPECT_EQ(total->GetSchema(), efsNumber | efsCalculated);

  const size_t steps = UndoSteps();
  SetFunction(total.get(), ef6Sum, ef6RangeBrn, {{0, Of(amount.get())}, {1, Of(amount.get())}});
  EXPECT_EQ(UndoSteps(), steps);  // the same blob changes nothing

  Undo();
  EXPECT_EQ(Formula(total.get()).function, ef6None);
  EXPECT_EQ(amount->UseCount(), 0);
  EXPECT_FALSE(CFieldDef::IsFieldDefReferenced(amount.get()));

  // A cut blob is refused; the formula stays.
  SetFunction(total.get(), ef6Avg, ef6RangeAll, {{0, Of(amount.get())}});
  const char cut[] = {'g', 'v', 'a', 0, 'l', 'l'};
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    total->SetValueById(CFieldDef::kFunctionValue, cut, sizeof cut);
  }
  EXPECT_EQ(Formula(total.get()).function, ef6Avg);
  EXPECT_EQ(amount->UseCount(), 1);

  // Leaving kind 3 releases the references; undo brings the parts back.
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    const int16_t person = efoPerson;
    total->SetValueById(CFieldDef::kKindValue, &person, 0);
  }
  EXPECT_EQ(amount->UseCount(), 0);
  Undo();
  EXPECT_EQ(Formula(total.get()).function, ef6Avg);
  EXPECT_EQ(amount->UseCount(), 1);
}

TEST_F(FieldDefFormulaTest, MapFormulasOwnAMapThatUndoPutsBack) {
  auto title = Field(efsTitle), mapped = Field(efsGeneral, efoComputed);
  SetFunction(mapped.get(), ef6Map, ef6RangeSlf, {{0, Of(title.get())}});
  const CFormula6 made = Formula(mapped.get());
  auto* map = dynamic_cast<CMapsTo6*>(made.valueMap.get());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetKeySchema(), efsTitle);
  XVariant key, value;
  key.SetString(u"Boss");
  value.SetString(u"B");
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    const std::vector<BYTE> entry = vlx::WriteMapEntry(key, value, false);
    mapped->SetValueById(CFieldDef::kMapEntryValue, entry.data(), static_cast<LONG>(entry.size()));
  }
  auto entries = [&] {
    const CFormula6 now = Formula(mapped.get());
    auto* held = dynamic_cast<CMapsTo6*>(now.valueMap.get());
    return held ? held->Count() : -1;
  };
  EXPECT_EQ(entries(), 1);

  SetFunction(mapped.get(), ef6Lwr, ef6RangeSlf, {{0, Of(title.get())}});
  EXPECT_EQ(entries(), -1);  // the map went with the function
  Undo();
  EXPECT_EQ(Formula(mapped.get()).function, ef6Map);
  EXPECT_EQ(entries(), 1);
}

// Pairs added from outside the engine land in the field's own map; a field without a map, or a
// pair of the wrong type, is refused and changes nothing.
TEST_F(FieldDefFormulaTest, PairsAddedToAMapFieldLandInItsMap) {
  auto title = Field(efsTitle), mapped = Field(efsGeneral, efoComputed), plain = Field(efsGeneral);
  SetFunction(mapped.get(), ef6Map, ef6RangeSlf, {{0, Of(title.get())}});
  XVariant key, value, number;
  key.SetString(u"Boss");
  value.SetString(u"B");
  number.SetDouble(2);
  EXPECT_TRUE(XAddValueMapEntry(mapped.get(), key, value, true));
  EXPECT_FALSE(XAddValueMapEntry(mapped.get(), key, number, false));
  EXPECT_FALSE(XAddValueMapEntry(plain.get(), key, value, false));
  EXPECT_FALSE(XAddValueMapEntry(nullptr, key, value, false));
  const CFormula6 now = Formula(mapped.get());
  auto* map = dynamic_cast<CMapsTo6*>(now.valueMap.get());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->Count(), 1);
  XVariant found;
  key.SetString(u"Other");
  ASSERT_TRUE(map->GetAt(key, found, true));
  EXPECT_EQ(std::u16string(found.GetText()), u"B");
}

TEST_F(FieldDefFormulaTest, DeletedArgumentBecomesAnEmptyValueOfItsTag) {
  auto date = Field(efsDate), span = Field(efsDate, efoComputed);
  SetFunction(span.get(), ef6Eqs, ef6RangeSlf, {{0, Of(date.get())}});
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(static_cast<XDataUnknown*>(date.get()));
  }
  const CFormula6 formula = Formula(span.get());
  ASSERT_EQ(formula.arguments.size(), 1u);
  EXPECT_EQ(formula.arguments[0].second.Tag(), XVariant::kDate);
  EXPECT_FALSE(formula.arguments[0].second.GetObject());
}

TEST_F(FieldDefFormulaTest, DamagedConditionAdmitsNoBoxAndIsWrittenAsItCame) {
  auto total = Field(efsNumber, efoComputed);
  const BYTE damaged[] = {1, 0xFF, 0xFF, 0x7F, 3};
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    total->SetValueById(CFieldDef::kConditionValue, damaged, sizeof damaged);
    EXPECT_EQ(project->GetResult(), CFieldDef::kBadFormula);
  }
  const CFormula6 formula = Formula(total.get());
  ASSERT_TRUE(formula.expression);
  EXPECT_TRUE(formula.expression->IsFalse());
  Written out(0x700F2);
  total->Enumerate(&out);
  const auto at = std::find(out.ids.begin(), out.ids.end(), CFieldDef::kConditionValue);
  ASSERT_NE(at, out.ids.end());
  EXPECT_EQ(out.lengths[static_cast<size_t>(at - out.ids.begin())], static_cast<LONG>(sizeof damaged));
}

TEST_F(FieldDefFormulaTest, WriteOrderAndTheOlderForm) {
  auto text = Field(efsGeneral), amount = Field(efsNumber), total = Field(efsNumber, efoComputed);
  SetFunction(total.get(), ef6Sum, ef6RangeSlf, {{0, Of(amount.get())}});
  Written now(0x700F2);
  total->Enumerate(&now);
  const std::vector<LONG> block(now.ids.begin() + 2, now.ids.begin() + 11);
  EXPECT_EQ(block, (std::vector<LONG>{256, 272, 240, 80, 176, 337, 289, 324, 313}));

  struct Case {
    int32_t function;
    CFieldDef* field;
    std::vector<LONG> written;
  } cases[] = {
      {ef6Sum, amount.get(), {ef6Sum, ef6RangeMgr, 0, amount->GetId()}},  // "slf" was not known there
      {ef6Trm, text.get(), {ef6Ref, ef6RangeMgr, 0, text->GetId()}},
      {ef6Cnt, nullptr, {ef6Cnt, ef6RangeMgr, 0, -1}},
  };
  for (const Case& c : cases) {
    auto made = Field(c.field == text.get() ? efsGeneral : efsNumber, efoComputed);
    std::vector<std::pair<LONG, XVariant>> arguments;
    if (c.field) arguments.emplace_back(0, Of(c.field));
    SetFunction(made.get(), c.function, ef6RangeSlf, arguments);
    Written older(0x500F2);
    made->Enumerate(&older);
    EXPECT_EQ(older.older, c.written) << c.function;
    for (LONG id : {161, 201}) EXPECT_NE(std::find(older.ids.begin(), older.ids.end(), id), older.ids.end());
    EXPECT_EQ(std::find(older.ids.begin(), older.ids.end(), 289), older.ids.end());
  }
}

TEST_F(FieldDefFormulaTest, ApplyingARecordMakesAFormulaUnlessItLeadsBack) {
  auto amount = Field(efsNumber), total = Field(efsNumber);
  auto apply = [&](CFieldDef* def, CFieldDef* over) {
    XPtr<XProperty> made;
    XCreateProp(&made, XP_FORMULA6);
    auto* record = dynamic_cast<CFormula6*>(made.get());
    record->function = ef6Sum;
    record->range = ef6RangeBrn;
    record->arguments = {{0, Of(over)}};
    record->members = CFormula6::M_FUNCTION;
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    def->CallWriteProp(made.get());
  };
  apply(total.get(), amount.get());
  EXPECT_EQ(total->GetKind(), efoComputed);
  EXPECT_EQ(Formula(total.get()).function, ef6Sum);
  apply(amount.get(), total.get());  // the total reads the amount: a ring
  EXPECT_EQ(amount->GetKind(), efoComputed);
  EXPECT_EQ(Formula(amount.get()).function, ef6None);
  EXPECT_EQ(total->UseCount(), 0);
}

TEST_F(FieldDefFormulaTest, ConstantArgumentsBecomeLiteralsWhenTheConstantGoesOrChangesType) {
  auto due = Field(efsDate, efoComputed);
  XPtr<XChConstant> today;
  ASSERT_TRUE(project->GetConstant(100, &today));
  XVariant span;
  span.SetDateSpan(XVariant::kSpanDays, 3, 0);
  SetFunction(due.get(), ef6Eqs, ef6RangeSlf, {{0, formulafixture::Of(today.get())}, {1, span}});
  XVariant before;
  before.Reset(XVariant::kDate);
  before.SetDouble(45000.0);
  for (bool removed : {false, true}) {
    vlx::CTypeChange change(before);
    change.SetRemoved(removed);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    due->ApplyTypeChanges({{static_cast<vlx::XObj*>(today.get()), &change}});
    const CFormula6 formula = Formula(due.get());
    ASSERT_FALSE(formula.arguments.empty());
    if (!removed) EXPECT_EQ(formula.arguments[0].second.GetObject(), static_cast<vlx::XObj*>(today.get()));
    else EXPECT_EQ(formula.arguments[0].second.GetDouble(), 45000.0);  // the value from before the change
  }
}

TEST_F(FieldDefFormulaTest, SchemaChangeRetypesTheValueMapAndUndoPutsTheOldOneBack) {
  auto title = Field(efsTitle), mapped = Field(efsGeneral, efoComputed);
  SetFunction(mapped.get(), ef6Map, ef6RangeSlf, {{0, Of(title.get())}});
  const auto valueSchema = [&] {
    const CFormula6 now = Formula(mapped.get());
    auto* map = dynamic_cast<CMapsTo6*>(now.valueMap.get());
    return map ? static_cast<LONG>(map->GetValSchema()) : -1;
  };
  EXPECT_EQ(valueSchema(), efsGeneral);
  formulafixture::SetPart<DWORD>(project, mapped.get(), CFieldDef::kSchemaValue, efsNumber);
  EXPECT_EQ(valueSchema(), efsNumber);
  Undo();
  EXPECT_EQ(valueSchema(), efsGeneral);
  EXPECT_EQ(mapped->GetSchema() & 0xFFFF, efsGeneral);
}

TEST_F(FieldDefFormulaTest, ConditionsCountTheirFieldsAndAnyFieldReferencesEveryDefinition) {
  auto region = Field(efsGeneral), other = Field(efsGeneral), total = Field(efsNumber, efoComputed);
  const auto setCondition = [&](expression::IExprNode* left) {
    XVariant text;
    text.SetString(u"North");
    XPtr<CExpression> condition(new CExpression(
        new expression::CExprBinaryNode(left, new expression::CExprConstNode(text, false), expression::CExprBinaryNode::opEQ),
        nullptr));
    std::vector<BYTE> bytes{1};
    const std::vector<BYTE> saved = vlx::CExpressionOnDemand::Bytes(*condition, 0x700F2);
    bytes.insert(bytes.end(), saved.begin(), saved.end());
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    total->SetValueById(CFieldDef::kConditionValue, bytes.data(), static_cast<LONG>(bytes.size()));
  };
  setCondition(new expression::CExprValueNode(static_cast<XChFieldDef*>(region.get())));
  EXPECT_EQ(region->UseCount(), 1);
  EXPECT_FALSE(CFieldDef::IsFieldDefReferenced(other.get()));
  setCondition(new expression::CExprAnyFieldNode());
  EXPECT_EQ(region->UseCount(), 0);
  EXPECT_TRUE(CFieldDef::IsFieldDefReferenced(other.get()));
  Undo();
  EXPECT_EQ(region->UseCount(), 1);

  // A definition that becomes a formula field leaves the condition.
  formulafixture::SetPart<int16_t>(project, region.get(), CFieldDef::kKindValue, efoComputed);
  EXPECT_EQ(region->UseCount(), 0);
  XPtr<XIterator> named;
  ASSERT_TRUE(Formula(total.get()).expression);
  Formula(total.get()).expression->GetFieldDefs(&named);
  EXPECT_EQ(XIterCount(named), 0);
}

namespace {

// Writes money with the style's currency symbol, so that the style a key was written with shows.
class SymbolLocale : public CFixedLocaleInfo {
public:
  void FormatMoney(std::u16string& text, CY value, CMoneyStyle* style) override {
    CFixedLocaleInfo::FormatMoney(text, value, style);
    if (style && style->currencySymbol[0]) text = style->currencySymbol + text;
  }
};

class SymbolHost : public CHost {
public:
  XLocaleInfo* getLocaleInfo() const override { return &locale; }
  mutable SymbolLocale locale;
};

}  // namespace

TEST(FieldDefFormulaKeys, MoneyKeysOfAValueMapFollowTheKeyFieldsFormat) {
  SymbolHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  auto salary = formulafixture::Field(project.get(), efsMoney);
  auto band = formulafixture::Field(project.get(), efsGeneral, efoComputed);
  XPtr<XProperty> style;
  XCreateProp(&style, XP_MONEY);
  auto* money = dynamic_cast<CMoneyStyle*>(style.get());
  ASSERT_TRUE(money);
  style->SetMembers(style->GetAllMembers());
  std::char_traits<char16_t>::copy(money->currencySymbol, u"EUR", 4);
  XDataUnknown* record = project->GetCached(style.get(), vlx::kMoneyFmtClass);
  ASSERT_TRUE(record);
  formulafixture::SetPart<LONG>(project.get(), salary.get(), CFieldDef::kFormatValue, record->GetKey());
  formulafixture::SetFunction(project.get(), band.get(), ef6Map, ef6RangeSlf, {{0, formulafixture::Of(salary.get())}});
  CFormula6 formula;
  band->GetFormula6(formula);
  auto* map = dynamic_cast<CMapsTo6*>(formula.valueMap.get());
  ASSERT_TRUE(map);
  XVariant key, value;
  key.SetMoney(125000);  // 12.50
  value.SetString(u"low");
  ASSERT_TRUE(map->SetAt(key, value, false));
  ASSERT_EQ(map->Count(), 1);
  EXPECT_EQ(map->Begin()->first, u"EUR$12.50");
}
