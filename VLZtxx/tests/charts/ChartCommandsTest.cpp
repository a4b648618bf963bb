// Field values, formula fields and rules of a real chart, changed the way the user changes them:
// through the project's commands inside an update that is committed.
#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprValueNode.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "orgdata/fields/CFieldDef.h"
#include "orgdata/fields/CFieldVal.h"
#include "tests/fixtures/ChartFixture.h"
#include "vlx/XChDesign.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XProperty.h"

using namespace chartfixture;
using vlx::CPosition;

namespace {

class ChartCommandsTest : public ChartBoxesTest {
protected:
  // A box under the top box whose office holds a person of its own.
  XPtr<CPosition> Staffed() {
    XPtr<CPosition> box = Box(top);
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    box->GetOffice(&office);
    scenario->CreatePerson(&person);
    Run(XCommand(kAssignCode, person.get(), office.get()));
    return box;
  }
  XPtr<XChFieldDef> Field(DWORD schema) {
    XPtr<XChFieldDef> made;
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->CreateFieldDef(&made, -1);
    dynamic_cast<vlx::CDataUnknown*>(made.get())->SetValueById(vlx::CFieldDef::kSchemaValue, &schema, 0);
    return made;
  }
  // Runs the command in an update of its own and answers the result it left before the commit.
  LONG Run(const XCommand& command) {
    project->BeginUpdate(0, 0, true);
    project->ExecuteCommand(command);
    const LONG result = project->GetResult();
    if (XUpdator* description = project->CommitUpdate()) description->Clear();
    return result;
  }
  LONG Assign(const XVariant& value, vlx::XObj* target) {
    XCommand command(kAssignCode, nullptr, target);
    command.value = value;
    return Run(command);
  }
  template <class Style>
  LONG Apply(EXProperty kind, const Style& style, vlx::XObj* target) {
    XPtr<XProperty> property;
    XCreateProp(&property, kind);
    *dynamic_cast<Style*>(property.get()) = style;
    property->SetMembers(style.members);
    return Run(XCommand(property.get(), target));
  }
  // Applying a formula turns the field into a formula field: here the sum of the box's own values.
  LONG MakeSumOfOwn(XChFieldDef* field, XChFieldDef* summed) {
    CFormula6 formula(CFormula6::M_FUNCTION);
    formula.function = ef6Sum;
    formula.range = ef6RangeSlf;
    XVariant argument;
    argument.SetObject(summed);
    formula.arguments = {{0, argument}};
    return Apply(XP_FORMULA6, formula, field);
  }
  static XPtr<XChFieldVal> PersonValue(CPosition* box, XChFieldDef* field) {
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    XPtr<XChFieldVal> value;
    if (box->GetOffice(&office) && office->GetPerson(&person)) person->GetFieldVal(field->GetId(), &value);
    return value;
  }
  static XPtr<XDataUnknown> BoxPart(CPosition* box, LONG classId, XChFieldDef* field) {
    XPtr<XDataUnknown> found;
    box->GetSubObject(classId, field->GetId(), &found);
    return found;
  }
  static XVariant ValueOf(vlx::XObj* object) {
    XVariant value;
    if (auto* data = dynamic_cast<vlx::CDataUnknown*>(object)) data->GetValue(value);
    return value;
  }
  // A condition: the field's value is above the bar.
  static XVariant Above(XChFieldDef* field, double bar) {
    XPtr<CExpression> above(new CExpression(
        new expression::CExprBinaryNode(new expression::CExprValueNode(field), new expression::CExprConstNode(Number(bar), false),
                                        expression::CExprBinaryNode::opGT),
        nullptr));
    XVariant condition;
    condition.SetObject(above.get());
    return condition;
  }
  static CBoxStyle Frame(COLORREF colour) {
    CBoxStyle style(CBoxStyle::M_LINE_COLOR);
    style.lineColor = colour;
    return style;
  }
  static XVariant Number(double number) {
    XVariant value;
    value.SetDouble(number);
    return value;
  }
};

}  // namespace

// The boxes that exist when a field turns into a formula field each get a value of it, in every
// sub-chart, and the commit's recalculation fills them.
TEST_F(ChartCommandsTest, AFieldMadeAFormulaFieldReachesTheBoxesThatExist) {
  XPtr<CPosition> a = Staffed(), b = Staffed();
  XPtr<CPosition> below = Box(b);
  SubChartAt(b);
  XPtr<XChFieldDef> amount = Field(efsNumber), total = Field(efsNumber);
  for (auto [box, number] : {std::pair{a.get(), 5.0}, std::pair{b.get(), 20.0}})
    ASSERT_EQ(Assign(Number(number), PersonValue(box, amount.get()).get()), 0);

  ASSERT_EQ(MakeSumOfOwn(total, amount), 0);
  ASSERT_EQ(total->GetKind(), efoComputed);

  for (CPosition* box : {a.get(), b.get(), below.get()})
    EXPECT_TRUE(BoxPart(box, vlx::kFieldValueClass, total.get())) << box->GetId();
  EXPECT_EQ(ValueOf(BoxPart(a, vlx::kFieldValueClass, total.get()).get()).GetDouble(), 5.0);
  EXPECT_EQ(ValueOf(BoxPart(b, vlx::kFieldValueClass, total.get()).get()).GetDouble(), 20.0);
}

// Assigning leaves what a formula computes alone and takes money like every other value; text
// that does not read as an amount keeps the value there and reports the refusal.
TEST_F(ChartCommandsTest, AssigningSkipsFormulaValuesOnlyAndRefusesUnreadableAmounts) {
  XPtr<CPosition> box = Staffed();
  XPtr<XChFieldDef> money = Field(efsMoney), amount = Field(efsNumber), computed = Field(efsNumber);
  ASSERT_EQ(MakeSumOfOwn(computed, amount), 0);
  XPtr<XDataUnknown> computedValue = BoxPart(box, vlx::kFieldValueClass, computed.get());
  ASSERT_TRUE(computedValue);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    dynamic_cast<vlx::CDataUnknown*>(computedValue.get())->CallSetValue(Number(7));
  }

  XVariant pay;
  pay.SetMoney(125000);
  EXPECT_EQ(Assign(pay, PersonValue(box, money.get()).get()), 0);
  EXPECT_EQ(ValueOf(PersonValue(box, money.get()).get()).GetMoney(), 125000);

  for (XDataUnknown* target : {computedValue.get(), BoxPart(box, vlx::kFieldClass, computed.get()).get()}) {
    ASSERT_TRUE(target);
    EXPECT_EQ(Assign(Number(99), target), 0);
    EXPECT_EQ(ValueOf(computedValue.get()).GetDouble(), 7.0);
  }

  ASSERT_EQ(Assign(Number(5), PersonValue(box, amount.get()).get()), 0);
  XVariant unreadable;
  unreadable.SetString(u"five");
  EXPECT_EQ(Assign(unreadable, PersonValue(box, amount.get()).get()), vlx::CFieldVal::kRefused);
  EXPECT_EQ(ValueOf(PersonValue(box, amount.get()).get()).GetDouble(), 5.0);
}

// After each commit a box shows what the rules and values give now, whether or not its look was
// read before: a rule switched on, a value rising above the bar, a new bar, a new look and the rule
// deleted.
TEST_F(ChartCommandsTest, BoxesShowTheRulesAndValuesOfTheLastCommit) {
  XPtr<CPosition> low = Staffed(), high = Staffed();
  XPtr<XChFieldDef> amount = Field(efsNumber);
  ASSERT_EQ(Assign(Number(5), PersonValue(low, amount.get()).get()), 0);
  ASSERT_EQ(Assign(Number(20), PersonValue(high, amount.get()).get()), 0);

  LONG criterionId = -1;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    criterionId = project->CreateCriteria(nullptr, -1);
  }
  XPtr<XChCriteria> criterion;
  ASSERT_TRUE(project->GetCriteria(criterionId, &criterion));
  ASSERT_EQ(Assign(Above(amount, 10), criterion.get()), 0);

  XPtr<XChClamping> rules;
  XPtr<XChClampingItem> rule;
  XPtr<XChBoxDesign> design;
  XPtr<XChDesignList> general;
  XPtr<XChDesignItem> look;
  chart->GetClamping(&rules);
  ASSERT_TRUE(rules && rules->GetItem(criterionId, &rule) && rule->GetBoxDesign(&design));
  ASSERT_TRUE(design->GetDesignList(-1, &general) && general->GetItem(XP_BOX, &look));
  CDesignItemStyle frameOnly(CDesignItemStyle::M_DESIGN_PARAM);
  frameOnly.designParam = CBoxStyle::M_LINE_COLOR;
  ASSERT_EQ(Apply(XP_DESIGN_ITEM, frameOnly, look.get()), 0);
  ASSERT_EQ(Apply(XP_BOX, Frame(0xFF), look.get()), 0);

  const auto frame = [](CPosition* box) {
    CBoxStyle shown(CBoxStyle::M_LINE_COLOR);
    box->GetBoxStyle(shown, 1);
    return shown.lineColor;
  };
  const COLORREF own = frame(low);
  ASSERT_NE(own, 0xFFu);
  EXPECT_EQ(frame(high), own);  // the rule is still off

  XVariant on;
  on.SetTag5(1);
  ASSERT_EQ(Assign(on, rule.get()), 0);
  EXPECT_EQ(frame(high), 0xFFu);
  EXPECT_EQ(frame(low), own);

  ASSERT_EQ(Assign(Number(30), PersonValue(low, amount.get()).get()), 0);
  EXPECT_EQ(frame(low), 0xFFu);

  ASSERT_EQ(Assign(Above(amount, 25), criterion.get()), 0);
  EXPECT_EQ(frame(high), own);
  ASSERT_EQ(Apply(XP_BOX, Frame(0xFF0000), look.get()), 0);
  EXPECT_EQ(frame(low), 0xFF0000u);

  ASSERT_EQ(Run(XCommand(rule.get())), 0);
  EXPECT_EQ(frame(low), own);
  EXPECT_EQ(frame(high), own);
}
