// The working copy of a project's fields: built in the project's order, named, typed and handed
// back with states; value maps as editable rows and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/EFormula6.h"
#include "Widgetry/CmnFieldDef.h"
#include "VLZtxx/CMapsTo6.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace {

template <class Style>
XPtr<XProperty> StyleProp(EXProperty kind, const Style& style) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, kind)) return property;
  *dynamic_cast<Style*>(property.get()) = style;
  property->SetMembers(style.members);
  return property;
}

std::vector<std::u16string> Names(const CCmnFieldDefList& list) {
  std::vector<std::u16string> names;
  for (const CCmnFieldDef* field : list) names.push_back(field->m_name.str());
  return names;
}

class CmnFieldDefTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_LE(XCreateProject(&project, &host, false, nullptr), kFailureAbove); }

  XPtr<XChFieldDef> Field(const std::u16string& name, EFieldSchema schema = efsGeneral, EFieldOwner owner = efoPerson) {
    XPtr<XChFieldDef> field;
    EXPECT_GE(project->CreateFieldDef(&field, -1), 0);
    CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    kind.schema = schema;
    kind.owner = owner;
    project->ExecuteCommand(XCommand(StyleProp(XP_FIELD_DEF, kind).get(), field.get()));
    project->ExecuteCommand(XCommand(name.c_str(), static_cast<vlx::XObj*>(field.get())));
    return field;
  }

  // A mapped field over `key`: Accountant to Finance, and Other as the default.
  XPtr<XChFieldDef> MappedField(const std::u16string& name, XChFieldDef* key) {
    XPtr<XChFieldDef> field = Field(name, EFieldSchema(efsGeneral | efsCalculated), efoComputed);
    XPtr<CMapsTo6> map(new CMapsTo6(project.get()));
    map->SetKeyType(key->GetSchema(), nullptr);
    map->SetValType(efsGeneral, nullptr, nullptr);
    XVariant accountant, finance, other, otherValue;
    map->Key(u"Accountant", accountant);
    finance.SetString(u"Finance");
    map->SetAt(accountant, finance, false);
    map->Key(u"Other", other);
    otherValue.SetString(u"Elsewhere");
    map->SetAt(other, otherValue, true);
    CFormula6 formula(CFormula6::M_FUNCTION | CFormula6::M_VALUE_MAP);
    formula.function = ef6Map;
    formula.range = ef6RangeSlf;
    XVariant argument;
    argument.SetObject(key);
    formula.arguments = {{0, argument}};
    formula.valueMap = XPtr<XValueMap>(map.get());
    project->ExecuteCommand(XCommand(StyleProp(XP_FORMULA6, formula).get(), field.get()));
    return field;
  }

  CNullHost host;
  XPtr<XProject> project;
};

TEST_F(CmnFieldDefTest, TheListFollowsTheProjectAndNewFieldsTakeFallingTemporaryIds) {
  {
    CCmnFieldDefList empty(project.get());
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.addNewField(efsGeneral, u"A", false, false)->getID(), -2);
    EXPECT_EQ(empty.addNewField(efsGeneral, u"B", false, false)->getID(), -3);
    EXPECT_TRUE(empty.HasNewFieldDefs());
  }
  XPtr<XChFieldDef> name = Field(u"Name", efsName), title = Field(u"Job Title", efsTitle);
  XPtr<XChFieldDef> department = MappedField(u"Department", title.get());
  CCmnFieldDefList list(project.get());
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"Name", u"Job Title", u"Department"}));
  std::vector<LONG> orders;
  for (const CCmnFieldDef* field : list) {
    orders.push_back(field->getListOrder());
    EXPECT_EQ(field->m_nState, CCmnFieldDef::stUnchanged);
  }
  EXPECT_EQ(orders, (std::vector<LONG>{2, 1, 0}));
  EXPECT_FALSE(list.HasNewFieldDefs());
  CCmnFieldDef* mapped = list.getFieldDefByID(department->GetId());
  ASSERT_TRUE(mapped);
  EXPECT_TRUE(mapped->isMap());
  EXPECT_EQ(mapped->getMappedFD(), list.getFieldDefByID(title->GetId()));
  EXPECT_EQ(mapped->m_nKeyFieldId, -1);
  EXPECT_EQ(list.getFieldDefByID(name->GetId())->getSchema(), efsName);
  EXPECT_EQ(list.getFieldDefByID(name->GetId())->m_engine.get(), name.get());
}

TEST_F(CmnFieldDefTest, NewNamesTakeTheFirstFreeNumber) {
  struct Case {
    std::vector<std::u16string> existing;
    std::u16string asked;
    bool makeUnique;
    std::u16string given;
  } const cases[] = {
      {{}, u"", false, u"UnnamedField"},
      {{u"UnnamedField"}, u"", false, u"UnnamedField1"},
      {{u"UnnamedField", u"UnnamedField2"}, u"", false, u"UnnamedField1"},
      {{u"UnnamedField1"}, u"", false, u"UnnamedField"},
      {{u"Phone", u"Home Phone7"}, u"Phone", true, u"Phone1"},
      {{u"Phone"}, u"Phone", false, u"Phone"},  // a plain check names nothing anew
  };
  for (const Case& c : cases) {
    CCmnFieldDefList list(project.get());
    for (const std::u16string& name : c.existing) list.addNewField(efsGeneral, name.c_str(), false, false);
    CCmnFieldDef* added = list.addNewField(efsGeneral, c.asked.c_str(), c.makeUnique, true);
    EXPECT_EQ(added->m_name.str(), c.given);
    EXPECT_EQ(added->m_nState, CCmnFieldDef::stNew);
    EXPECT_TRUE(added->isLink());
  }
}

TEST_F(CmnFieldDefTest, TheNameCheckSkipsDeletedFieldsAndComparesLetterCase) {
  CCmnFieldDefList list(project.get());
  CCmnFieldDef* title = list.addNewField(efsTitle, u"Title", false, false);
  CCmnFieldDef* other = list.addNewField(efsGeneral, u"Other", false, false);
  CString name = u"Title";
  EXPECT_FALSE(list.checkUnique(CCmnFieldDefList::ecnCheck, name, other, false));
  EXPECT_TRUE(list.checkUnique(CCmnFieldDefList::ecnCheck, name, title, false));
  name = u"TITLE";
  EXPECT_TRUE(list.checkUnique(CCmnFieldDefList::ecnCheck, name, other, false));
  title->m_nState = CCmnFieldDef::stDeleted;
  name = u"Title";
  EXPECT_TRUE(list.checkUnique(CCmnFieldDefList::ecnCheck, name, other, false));
  // A deleted field checked against itself tolerates one clash, not two.
  list.addNewField(efsGeneral, u"Other", false, false);
  other->m_nState = CCmnFieldDef::stDeleted;
  name = u"Other";
  EXPECT_TRUE(list.checkUnique(CCmnFieldDefList::ecnCheck, name, other, false));
  list.addNewField(efsGeneral, u"Other", false, false);
  EXPECT_FALSE(list.checkUnique(CCmnFieldDefList::ecnCheck, name, other, false));
}

TEST_F(CmnFieldDefTest, ANewFormulaCountsTheWholeChartAndOnlyFormulasAnswerIsFormula) {
  XPtr<XChFieldDef> title = Field(u"Title", efsTitle);
  MappedField(u"Department", title.get());
  CCmnFieldDefList list(project.get());
  CCmnFieldDef* count = list.addNewField(EFieldSchema(efsNumber | efsCalculated), u"Count", false, false);
  EXPECT_EQ(count->getOwner(), efoComputed);
  CCmnPropFormulaFmt* formula = count->getFormula();
  ASSERT_TRUE(formula);
  EXPECT_EQ(formula->function, ef6Cnt);
  EXPECT_EQ(formula->range, ef6RangeAll);
  ASSERT_EQ(formula->arguments.size(), 3u);
  for (const auto& argument : formula->arguments) {
    EXPECT_EQ(argument.first, -1);
    EXPECT_TRUE(argument.second.IsEmpty());
  }
  std::vector<LONG> lines;
  EXPECT_FALSE(count->isFormula(nullptr));
  EXPECT_TRUE(count->isFormula(&lines));
  EXPECT_EQ(lines, (std::vector<LONG>{-1, -1, -1}));
  EXPECT_TRUE(count->needFormula());
  CCmnFieldDef* mapped = list.front()->isMap() ? list.front() : *std::next(list.begin());
  EXPECT_TRUE(mapped->isMap());
  EXPECT_FALSE(mapped->isFormula(&lines));
  EXPECT_FALSE(mapped->needFormula());
  EXPECT_FALSE(list.front()->isFormula(&lines));
}

TEST_F(CmnFieldDefTest, RestoringTheFirstOrderPutsNewFieldsLast) {
  Field(u"A");
  Field(u"B");
  Field(u"C");
  CCmnFieldDefList list(project.get());
  list.addNewField(efsGeneral, u"New", false, false);
  list.reverse();
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"New", u"C", u"B", u"A"}));
  list.restoreFirstOrder();
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"A", u"B", u"C", u"New"}));
}

TEST_F(CmnFieldDefTest, SettingAPropertyMarksTheFieldAndADeletedFieldTakesNothing) {
  Field(u"Amount", EFieldSchema(efsNumber | efsCalculated), efoComputed);
  CCmnFieldDefList list(project.get());
  CCmnFieldDef* amount = list.front();
  ASSERT_EQ(amount->m_nState, CCmnFieldDef::stUnchanged);
  CCmnPropFormulaFmt given;
  given.function = ef6Sum;
  given.range = ef6None;
  XVariant argument;
  argument.SetTwoLongs(1, 2);
  given.arguments = {{0, argument}};
  given.setLineFdId(0, 42);
  given.SetMembers(CFormula6::M_FUNCTION);
  amount->setPropItem(CFormula6::M_FUNCTION, &given);
  EXPECT_EQ(amount->m_nState, CCmnFieldDef::stChanged);
  CCmnPropFormulaFmt* formula = amount->getFormula();
  EXPECT_EQ(formula->function, ef6Sum);
  EXPECT_EQ(formula->range, ef6RangeMgr);  // a function without a range counts the manager's branch
  EXPECT_EQ(formula->getLineFdId(0), 42);
  EXPECT_EQ(formula->arguments.size(), 1u);

  // Making it an entered field forgets the formula.
  CFieldDefStyle entered(CFieldDefStyle::M_OWNER);
  entered.owner = efoPerson;
  amount->setPropItem(CFieldDefStyle::M_OWNER, StyleProp(XP_FIELD_DEF, entered).get());
  EXPECT_EQ(formula->function, ef6None);
  EXPECT_EQ(formula->getLineFdId(0), -1);

  amount->m_nState = CCmnFieldDef::stDeleted;
  amount->setPropItem(CFormula6::M_FUNCTION, &given);
  EXPECT_EQ(amount->m_nState, CCmnFieldDef::stDeleted);
  EXPECT_EQ(formula->function, ef6None);
}

TEST_F(CmnFieldDefTest, TheFormulaLinesTravelWithTheirMemberBit) {
  CCmnPropFormulaFmt a, b;
  a.setLineFdId(1, 7);
  a.SetMembers(CCmnPropFormulaFmt::kLinesMember);
  EXPECT_FALSE(a.IsEqual(b));
  b.CompleteFrom(a, CFormula6::M_FUNCTION);
  EXPECT_EQ(b.getLineFdId(1), -1);
  b.CompleteFrom(a, CCmnPropFormulaFmt::kLinesMember);
  EXPECT_EQ(b.getLineFdId(1), 7);
  EXPECT_TRUE(a.isEqualList(b));
  EXPECT_TRUE(b.GetMembers() & CCmnPropFormulaFmt::kLinesMember);
  b.setLineFdId(1, 8);
  a.Intersect(b);
  EXPECT_EQ(a.GetMembers() & CCmnPropFormulaFmt::kLinesMember, 0);
  XPtr<XProperty> copy;
  ASSERT_TRUE(b.Duplicate(&copy));
  auto* typed = dynamic_cast<CCmnPropFormulaFmt*>(copy.get());
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->getLineFdId(1), 8);
}

TEST_F(CmnFieldDefTest, FieldsThatCanBeMappedAndFieldsThatNeedAFormat) {
  CCmnFieldDefList list(project.get());
  CCmnFieldDef* date = list.addNewField(efsDate, u"Start", false, false);
  CCmnFieldDef* text = list.addNewField(efsGeneral, u"Title", false, false);
  EXPECT_FALSE(text->canbeMap());  // nothing else to be keyed by
  CCmnFieldDef* phone = list.addNewField(efsPhone, u"Phone", false, false);
  EXPECT_TRUE(text->canbeMap());
  EXPECT_FALSE(date->canbeMap());
  phone->m_nState = CCmnFieldDef::stDeleted;
  EXPECT_FALSE(text->canbeMap());
  const struct {
    EFieldSchema schema;
    bool format;
  } cases[] = {{efsGeneral, false}, {efsName, true}, {EFieldSchema(efsName | efsCalculated), false}, {efsDate, true},
               {efsNumber, true},   {efsMoney, true}, {efsPercentage, true}, {efsEMail, true}, {efsPicture, false}};
  for (const auto& c : cases)
    EXPECT_EQ(list.addNewField(c.schema, u"", false, false)->needFormat(), c.format) << std::hex << c.schema;
}

// Value-map rows

struct ReportedRows : IErrorTypeInfo {
  bool ReportKeyError(CCmnFieldDef::CMapRow* row) override {
    keys.push_back(row->getKey(CCmnFieldDef::CMapRow::committed).str());
    return keys.size() < stopAfter;
  }
  bool ReportValueError(CCmnFieldDef::CMapRow* row) override {
    values.push_back(row->getValue(CCmnFieldDef::CMapRow::committed).str());
    return true;
  }
  std::vector<std::u16string> keys, values;
  size_t stopAfter = 100;
};

CCmnFieldDef::CMapRow* Row(CCmnFieldDef& field, const std::u16string& key, const std::u16string& value) {
  auto* row = new CCmnFieldDef::CMapRow;
  row->setKey(key.c_str(), false);
  row->setValue(value.c_str(), false);
  field.GetMappedList().push_back(row);
  return row;
}

std::vector<std::pair<std::u16string, std::u16string>> MappedTexts(CCmnFieldDef& field) {
  std::vector<std::pair<std::u16string, std::u16string>> texts;
  for (auto* row : field.GetMappedList())
    texts.emplace_back(row->getKey(CCmnFieldDef::CMapRow::committed).str(), row->getValue(CCmnFieldDef::CMapRow::committed).str());
  return texts;
}

TEST_F(CmnFieldDefTest, AStoredMapBecomesRowsWithItsDefaultRow) {
  XPtr<XChFieldDef> title = Field(u"Title", efsTitle);
  XPtr<XChFieldDef> department = MappedField(u"Department", title.get());
  CCmnFieldDefList list(project.get());
  CCmnFieldDef* mapped = list.getFieldDefByID(department->GetId());
  EXPECT_EQ(MappedTexts(*mapped), (std::vector<std::pair<std::u16string, std::u16string>>{{u"Accountant", u"Finance"},
                                                                                    {u"Other", u"Elsewhere"}}));
  ASSERT_TRUE(mapped->getDefaultRow());
  EXPECT_EQ(mapped->getDefaultRow()->getKey(CCmnFieldDef::CMapRow::committed), u"Other");
  EXPECT_FALSE(mapped->GetMappedList().front()->m_bDefault);

  // And back: the same entries, the same default.
  XPtr<CMapsTo6> map(new CMapsTo6(project.get()));
  ASSERT_TRUE(mapped->ConvertToCMapsTo6(map.get(), mapped->GetMappedList(), nullptr));
  EXPECT_EQ(map->Count(), 2);
  XVariant key, value;
  map->Key(u"Nobody", key);
  ASSERT_TRUE(map->GetAt(key, value, true));
  EXPECT_EQ(std::u16string(value.GetText()), u"Elsewhere");
}

TEST_F(CmnFieldDefTest, RowsThatDoNotConvertAreLeftOutAndReportedUntilTheReceiverStops) {
  CCmnFieldDefList list(project.get());
  CCmnFieldDef* level = list.addNewField(efsNumber, u"Level", false, false);
  CCmnFieldDef* phone = list.addNewField(EFieldSchema(efsPhone | efsCalculated), u"Desk", false, false);
  phone->doSetMappedFD(level);
  Row(*phone, u"1", u"(555) 123-4567");
  Row(*phone, u"abc", u"x");
  Row(*phone, u"def", u"y");
  Row(*phone, u"ghi", u"z");
  ReportedRows reported;
  reported.stopAfter = 2;
  XPtr<CMapsTo6> map(new CMapsTo6(project.get()));
  ASSERT_TRUE(phone->ConvertToCMapsTo6(map.get(), phone->GetMappedList(), &reported));
  EXPECT_EQ(map->Count(), 1);
  EXPECT_EQ(reported.keys, (std::vector<std::u16string>{u"abc", u"def"}));
  // Brackets and the dash go, blanks stay, before the locale formats the number.
  XVariant key, value;
  map->Key(u"1", key);
  ASSERT_TRUE(map->GetAt(key, value, false));
  EXPECT_EQ(std::u16string(value.GetText()).find_first_of(u"()"), std::u16string::npos);

  CCmnFieldDef* nokey = list.addNewField(EFieldSchema(efsGeneral | efsCalculated), u"Loose", false, false);
  EXPECT_FALSE(nokey->ConvertToCMapsTo6(map.get(), nokey->GetMappedList(), nullptr));
  EXPECT_FALSE(phone->ConvertToCMapsTo6(nullptr, phone->GetMappedList(), nullptr));
}

TEST_F(CmnFieldDefTest, MoneyAndNumberValuesAreParsedAndShownNormalised) {
  CCmnFieldDefList list(project.get());
  CCmnFieldDef* title = list.addNewField(efsTitle, u"Title", false, false);
  CCmnFieldDef* pay = list.addNewField(EFieldSchema(efsMoney | efsCalculated), u"Pay", false, false);
  CCmnFieldDef* grade = list.addNewField(EFieldSchema(efsNumber | efsCalculated), u"Grade", false, false);
  pay->doSetMappedFD(title);
  grade->doSetMappedFD(title);
  Row(*pay, u"Clerk", u"%1,200.5");  // a percent sign stands for the currency symbol
  Row(*pay, u"Boss", u"");
  Row(*pay, u"Bad", u"twelve");
  Row(*grade, u"Clerk", u"3");
  Row(*grade, u"Boss", u"");
  Row(*grade, u"Bad", u"x1");
  XPtr<CMapsTo6> money(new CMapsTo6(project.get())), number(new CMapsTo6(project.get()));
  ASSERT_TRUE(pay->ConvertToCMapsTo6(money.get(), pay->GetMappedList(), nullptr));
  ASSERT_TRUE(grade->ConvertToCMapsTo6(number.get(), grade->GetMappedList(), nullptr));
  EXPECT_EQ(money->Count(), 2);
  EXPECT_EQ(number->Count(), 2);
  XVariant key, value;
  money->Key(u"Clerk", key);
  ASSERT_TRUE(money->GetAt(key, value, false));
  EXPECT_EQ(value.GetMoney(), 12005000);
  money->Key(u"Boss", key);
  ASSERT_TRUE(money->GetAt(key, value, false));
  EXPECT_EQ(value.GetMoney(), 0);
  number->Key(u"Clerk", key);
  ASSERT_TRUE(number->GetAt(key, value, false));
  EXPECT_DOUBLE_EQ(value.GetDouble(), 3.0);
  // The rows now show what was stored.
  EXPECT_EQ(pay->GetMappedList().front()->getValue(CCmnFieldDef::CMapRow::working).str().find(u'%'), std::u16string::npos);
  EXPECT_NE(pay->GetMappedList().front()->getValue(CCmnFieldDef::CMapRow::working).str().find(u'$'), std::u16string::npos);
}

TEST_F(CmnFieldDefTest, TheDefaultFlagMovesAndUndoRestoresTheCommittedTexts) {
  CCmnFieldDefList list(project.get());
  CCmnFieldDef* field = list.addNewField(EFieldSchema(efsGeneral | efsCalculated), u"Dept", false, false);
  auto* a = Row(*field, u"A", u"1");
  auto* b = Row(*field, u"B", u"2");
  field->doSetDefault(a);
  field->doSetDefault(b);
  EXPECT_FALSE(a->m_bDefault);
  EXPECT_TRUE(b->m_bDefault);
  EXPECT_EQ(field->getDefaultRow(), b);
  a->setKey(u"Changed", true);
  EXPECT_EQ(a->getKey(CCmnFieldDef::CMapRow::committed), u"A");
  field->undoChanges();
  EXPECT_EQ(a->getKey(CCmnFieldDef::CMapRow::working), u"A");
  field->doClearMapInfo();
  EXPECT_TRUE(field->GetMappedList().empty());
  EXPECT_FALSE(field->getDefaultRow());
}

}  // namespace
