// Field definitions of a real project described in words: the words for types, schemas, formula
// functions and ranges from the library's string table, formulas in readable form and the
// status-bar text of a field in a box.
#include "tests/support/BoxContentFixture.h"

#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "ChartModule.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"

using namespace elements;

namespace {

std::string Narrow(const CString& text) { return ToUtf8(text.str()); }

TEST(FieldWords, TypesSchemasFunctionsAndRangesComeFromTheStringTable) {
  struct Case {
    CString word;
    const char* expected;
    UINT id;  // 0: no word
  };
  const Case cases[] = {
      {CZTField::GetFieldTypeString(eftText), "Text", 3014},
      {CZTField::GetFieldTypeString(eftName), "Name", 3020},
      {CZTField::GetFieldTypeString(eftMoney), "Money", 3023},
      {CZTField::GetFieldTypeString(eftAmount), "Number", 3022},
      {CZTField::GetFieldTypeString(eftPicture), "Picture", 3025},
      {CZTField::GetFieldTypeString(eftDate), "Date", 3021},
      {CZTField::GetFieldTypeString(EFieldType(7)), "", 0},
      {CZTField::GetFieldTypeString(efsGeneral), "Text", 3014},
      {CZTField::GetFieldTypeString(EFieldSchema(0x20101)), "Text", 3014},
      {CZTField::GetFieldTypeString(efsZipCode4), "ZIP4", 3016},
      {CZTField::GetFieldTypeString(efsPhone), "Phone", 3017},
      {CZTField::GetFieldTypeString(efsName), "Name", 3020},
      {CZTField::GetFieldTypeString(efsPercentage), "Percentage", 3024},
      {CZTField::GetFieldTypeString(efsEMail), "", 0},
      {CZTField::GetFieldTypeString(EFieldSchema(0x20000)), "", 0},
      {CZTField::GetFormulaNameString(ef6Sum), "Total", 3298},
      {CZTField::GetFormulaNameString(ef6Map), "Map Field for", 3058},
      {CZTField::GetFormulaNameString(ef6Slv), "Sub-levels", 3048},
      {CZTField::GetFormulaNameString(ef6Ref), "ReportsTo", 3300},
      {CZTField::GetFormulaNameString(ef6RangeSub), "", 0},
      {CZTField::GetFormulaRangeString(ef6RangeSub), "Dir Subordinates", 3286},
      {CZTField::GetFormulaRangeString(ef6RangeSlf), "Self", 3036},
      {CZTField::GetFormulaRangeString(ef6RangeBre), "Branch Excl. Mgr", 3282},
      {CZTField::GetFormulaRangeString(ef6Sum), "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Narrow(c.word), c.expected) << c.id;
    // The word is the table's text under its id, so a localised module's text replaces it.
    CString text;
    if (c.id) EXPECT_TRUE(AfxLoadString(c.id, text) && text == c.word) << c.id;
  }
  EXPECT_NE(getZTChartResHinstance(), nullptr);
}

using Operands = std::vector<std::pair<LONG, XVariant>>;

// The formula given to the definition through the project's set-property command.
void SetFormula(XProject* project, XChFieldDef* def, int32_t function, int32_t range, Operands operands) {
  XPtr<XProperty> made;
  ASSERT_TRUE(XCreateProp(&made, XP_FORMULA6));
  auto& record = dynamic_cast<CFormula6&>(*made);
  record.function = function;
  record.range = range;
  record.arguments = std::move(operands);
  made->SetMembers(CFormula6::M_FUNCTION);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(made.get()), static_cast<vlx::XObj*>(def)));
}

XVariant Of(vlx::XObj* object) {
  XVariant v;
  v.SetObject(object);
  return v;
}

// A host whose locale service formats numbers and dates in the fixed American way.
class CLocaleHost : public CNullHost {
public:
  XLocaleInfo* getLocaleInfo() const override { return const_cast<CFixedLocaleInfo*>(&m_locale); }

private:
  CFixedLocaleInfo m_locale;
};

class FormulaTextTest : public ::testing::Test {
protected:
  FormulaTextTest() { XCreateProject(&project, &host, false, nullptr); }
  XPtr<XChFieldDef> Def(const WCHAR* name, EFieldSchema schema) {
    XPtr<XChFieldDef> def;
    project->CreateFieldDef(&def, -1);
    EXPECT_TRUE(def);
    if (!def) return def;
    XPtr<XProperty> style;
    EXPECT_TRUE(XCreateProp(&style, XP_FIELD_DEF));
    dynamic_cast<CFieldDefStyle&>(*style).schema = schema;
    style->SetMembers(CFieldDefStyle::M_SCHEMA);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(def.get())));
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(def.get())));
    return def;
  }
  static XVariant Number(double n) {
    XVariant v;
    v.SetDouble(n);
    return v;
  }

  CLocaleHost host;
  XPtr<XProject> project;
};

TEST_F(FormulaTextTest, FormulasReadAsFunctionOperandsAndRange) {
  XPtr<XChFieldDef> salary = Def(u"Salary", efsNumber), name = Def(u"Name", efsGeneral), result = Def(u"Result", efsGeneral);
  XPtr<XChConstant> today;
  ASSERT_TRUE(project->GetConstant(100, &today));
  struct Case {
    int32_t function, range;
    Operands operands;
    const char* expected;
  };
  // Operands as the project keeps them: the second and third of Left and Mid carry the codes 5
  // and 6, which are no operators.
  const Case cases[] = {
      {ef6Sum, ef6RangeSub, {{0, Of(salary.get())}}, "Total (Salary) of Dir Subordinates"},
      {ef6Cnt, ef6RangeAll, {}, "Count  of Entire Chart"},
      {ef6Map, ef6RangeSlf, {{0, Of(name.get())}}, "Map Field for (Name)"},
      {ef6Smd, ef6RangeSlf, {{0, Of(name.get())}, {5, Number(2)}, {6, Number(3)}},
       "Mid (Name: Start Position is 2.00; Number of Characters is 3.00) of Self"},
      {ef6Slt, ef6RangeMgr, {{0, Of(name.get())}, {5, Number(4)}}, "Left (Name: Start Position is 4.00) of Current Mgr"},
      {ef6Eqs, ef6RangeTop, {{0, Of(salary.get())}, {1, Number(2)}, {2, Number(1.5)}},
       "Equals (Salary + 2.00 - 1.50) of Top of Chart"},
      {ef6Eqs, ef6RangeSlf, {{0, Of(today.get())}}, "Equals (TODAY) of Self"},
  };
  for (const Case& c : cases) {
    SetFormula(project.get(), result.get(), c.function, c.range, c.operands);
    CFormula6 stored(CFormula6::M_FUNCTION);
    ASSERT_TRUE(result->GetFormula6(stored));
    ASSERT_EQ(stored.function, c.function) << c.expected;
    ASSERT_EQ(stored.arguments.size(), c.operands.size()) << c.expected;
    EXPECT_EQ(Narrow(CZTField(nullptr, nullptr).GetFormulaString(result)), c.expected);
  }
}

class StatusBarTest : public BoxContentTest {
protected:
  // The person's field element of the definition.
  CZTField* FieldOf(LONG id) {
    layout = MakeLayout(1, 1);
    Place(layout.get(), 0, 0, id);
    CZTBox* box = Built(person);
    CLayoutInfo request;
    CDSize size;
    box->FieldsLayout(&request, size, layout.get());
    for (const auto& element : box->GetBoxLayoutInfo()->GetElements())
      if (auto* field = dynamic_cast<CZTField*>(element.get())) return field;
    return nullptr;
  }
  XPtr<vlxl6::ILSBoxLayout> layout;
};

TEST_F(StatusBarTest, TheStatusBarNamesTheFieldItsTypeAndItsFormula) {
  const LONG salary = NewField(u"Salary", efsMoney), mail = NewField(u"Mail", efsEMail),
             total = NewField(u"Head Count", efsNumber);
  XPtr<XChFieldDef> def, summed;
  ASSERT_TRUE(project->GetFieldDef(total, &def) && project->GetFieldDef(salary, &summed));
  SetFormula(project.get(), def.get(), ef6Sum, ef6RangeSub, {{0, Of(summed.get())}});
  ASSERT_EQ(def->GetKind(), 3);
  ASSERT_EQ(def->GetSchema(), efsNumber | efsCalculated);

  const std::pair<LONG, const char*> cases[] = {
      {salary, "Salary - Money"},
      {mail, "Mail"},
      {total, "Head Count - Number is \"Total (Salary) of Dir Subordinates\""},
  };
  for (auto [id, expected] : cases) {
    CZTField* field = FieldOf(id);
    ASSERT_TRUE(field) << expected;
    EXPECT_EQ(Narrow(field->GetStatusBarString()), expected);
  }
  EXPECT_EQ(Narrow(CZTField(nullptr, nullptr).GetStatusBarString()), "");
}

// A computed field shows no "<name>" placeholder while its box is edited, so the kind must be told.
TEST_F(StatusBarTest, OnlyAFieldComputedByItsFormulaIsAFormula) {
  const LONG salary = NewField(u"Salary", efsMoney), total = NewField(u"Total", efsNumber);
  XPtr<XChFieldDef> def, summed;
  ASSERT_TRUE(project->GetFieldDef(total, &def) && project->GetFieldDef(salary, &summed));
  SetFormula(project.get(), def.get(), ef6Sum, ef6RangeSub, {{0, Of(summed.get())}});
  for (auto [id, formula] : {std::pair{salary, false}, std::pair{total, true}}) {
    CZTField* field = FieldOf(id);
    ASSERT_TRUE(field) << id;
    EXPECT_EQ(field->IsFormula(), formula) << id;
  }
  EXPECT_FALSE(CZTField(nullptr, nullptr).IsFormula());
}

}  // namespace
