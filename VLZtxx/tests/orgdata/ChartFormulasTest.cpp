// Aggregate formula functions over one chart with co-managers and assistants: every range, the
// statistics, empty and overflowing values, ring weights, rounding and chained formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "VLZtxx/ChartFormulas.h"
#include "orgdata/chartfields/CFieldFmt.h"
#include "platform/OleDate.h"
#include "tests/fixtures/BoxFakes.h"
#include "tests/fixtures/FormulaFixture.h"

using namespace formulafixture;
using vlx::CFieldDef;
using vlx::CPosition;

namespace {

// root
//  A 2 ─ assistants: As 4 ─ co-manager group: S1 4, S2 5 ─ co-managers C1 4, C2 5
//  B 7 ─ D 9
class ChartFormulasTest : public boxfakes::BoxTest {
protected:
  void SetUp() override {
    BoxTest::SetUp();
    amount = Field(project, efsNumber);
    money = Field(project, efsMoney);
    A = Box(Root(), Unit());
    auto assistants = Box(A, Group(), 0, CPosition::kAssistantsStyle);
    As = Box(assistants, Unit());
    C1 = Box(A, Unit());
    C2 = Box(A, Unit());
    G = Box(A, Unit(false));
    S1 = Box(G, Unit());
    S2 = Box(G, Unit());
    B = Box(Root(), Unit());
    D = Box(B, Unit());
    const std::pair<CPosition*, double> values[] = {{A, 2}, {As, 4}, {C1, 4}, {C2, 5}, {S1, 4}, {S2, 5}, {B, 7}, {D, 9}};
    for (auto [box, v] : values) Put(box, amount, Number(v));
  }
  static XVariant Number(double v) {
    XVariant value;
    value.SetDouble(v);
    return value;
  }
  void Put(CPosition* box, CFieldDef* field, const XVariant& value) {
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    XPtr<XChFieldVal> held;
    ASSERT_TRUE(box->GetOffice(&office) && office->GetPerson(&person) && person->GetFieldVal(field->GetId(), &held));
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    dynamic_cast<vlx::CDataUnknown*>(held.get())->CallSetValue(value);
  }
  XPtr<CFieldDef> Formula(int32_t function, int32_t range, CFieldDef* of, DWORD schema = efsNumber) {
    auto made = Field(project, schema, efoComputed);
    SetFunction(project, made, function, range, {{0, Of(static_cast<XChFieldDef*>(of))}});
    return made;
  }
  XVariant Value(CPosition* box, CFieldDef* field) {
    XPtr<XDataUnknown> found;
    XVariant value;
    if (box->GetSubObject(vlx::kFieldValueClass, field->GetId(), &found))
      dynamic_cast<XObject*>(found.get())->GetValue(&value);
    return value;
  }
  void Recalc() {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    vlxutils::RecalcChartFormulas(chart.get());
  }

  XPtr<CFieldDef> amount, money;
  // Boxes live as long as their parents hold them.
  CPosition *A = nullptr, *As = nullptr, *C1 = nullptr, *C2 = nullptr, *G = nullptr, *S1 = nullptr, *S2 = nullptr,
            *B = nullptr, *D = nullptr;
};

}  // namespace

TEST_F(ChartFormulasTest, EveryRangeOfASum) {
  // -1: the empty value
  const std::vector<std::pair<int32_t, std::vector<std::pair<CPosition*, double>>>> cases = {
      {ef6RangeSlf, {{A, 2}, {S1, 4}}},
      {ef6RangeAll, {{A, 40}, {D, 40}}},
      {ef6RangeTop, {{S1, 9}, {D, 9}}},
      {ef6RangeMgr, {{S1, 9}, {C1, 2}, {As, 2}, {D, 7}, {A, -1}}},
      {ef6RangeAmi, {{S1, 15}, {C2, 7}, {A, 2}}},
      {ef6RangeAme, {{S1, 11}, {A, -1}}},
      {ef6RangeBrn, {{A, 24}, {C1, 13}, {B, 16}, {S1, 4}}},
      {ef6RangeBre, {{A, 22}, {C1, 9}, {D, -1}}},
      {ef6RangeSui, {{A, 15}, {C1, 13}}},
      {ef6RangeSub, {{A, 13}, {C2, 9}, {D, -1}}},
      {ef6RangeSib, {{S1, 9}, {C1, 13}, {A, 9}}},
      {ef6RangeLvl, {{A, 9}, {C1, 22}, {S2, 9}}},
  };
  for (const auto& [range, sums] : cases) {
    auto sum = Formula(ef6Sum, range, amount);
    Recalc();
    for (auto [box, expected] : sums) {
      const XVariant value = Value(box, sum);
      if (expected < 0) EXPECT_TRUE(value.IsEmpty()) << range << " " << box->GetId();
      else EXPECT_EQ(value.Tag() == XVariant::kNumber ? value.GetDouble() : -99, expected) << range << " " << box->GetId();
    }
  }
}

TEST_F(ChartFormulasTest, StatisticsEmptiesAndOverflow) {
  auto variance = Formula(ef6Var, ef6RangeAll, amount), deviation = Formula(ef6Std, ef6RangeAll, amount);
  auto single = Formula(ef6Var, ef6RangeSlf, amount), average = Formula(ef6Avg, ef6RangeAll, amount);
  auto emptyField = Field(project, efsNumber);
  auto largest = Formula(ef6Max, ef6RangeAll, emptyField);
  auto total = Formula(ef6Sum, ef6RangeAll, money, efsMoney);
  XVariant huge;
  huge.SetMoney(9000000000000000000LL);  // 900 000 000 000 000 in ten-thousandths
  Put(A, money, huge);
  Put(B, money, huge);
  Recalc();
  EXPECT_DOUBLE_EQ(Value(D, variance).GetDouble(), 32.0 / 7.0);
  EXPECT_DOUBLE_EQ(Value(D, deviation).GetDouble(), std::sqrt(32.0 / 7.0));
  EXPECT_DOUBLE_EQ(Value(D, average).GetDouble(), 5.0);
  EXPECT_TRUE(Value(D, single).IsEmpty());   // one value has no variance
  EXPECT_TRUE(Value(D, largest).IsEmpty());  // never the lowest double
  EXPECT_TRUE(Value(D, total).IsEmpty());    // beyond the currency range: no number, and never its minimum
}

TEST_F(ChartFormulasTest, EmptyArgumentsAndConstants) {
  auto emptyField = Field(project, efsNumber);
  XVariant five = Number(5);
  auto sum = Field(project, efsNumber, efoComputed), avg = Field(project, efsNumber, efoComputed);
  SetFunction(project, sum, ef6Sum, ef6RangeSlf, {{0, Of(static_cast<XChFieldDef*>(emptyField.get()))}, {1, five}});
  SetFunction(project, avg, ef6Avg, ef6RangeSlf, {{0, Of(static_cast<XChFieldDef*>(emptyField.get()))}, {1, five}});
  Recalc();
  EXPECT_TRUE(Value(A, sum).IsEmpty());
  EXPECT_DOUBLE_EQ(Value(A, avg).GetDouble(), 5.0);
}

TEST_F(ChartFormulasTest, RingBoxesShareOneCount) {
  CPosition* R1 = Box(B, Unit(), CPosition::kDotted);
  CPosition* R2 = Box(B, Unit(), CPosition::kDotted);
  chart->ring = {{R1, R2}, {R2, R1}};
  auto count = Field(project, efsNumber, efoComputed);
  SetFunction(project, count, ef6Cnt, ef6RangeSlf, {});
  SetPart<BYTE>(project, count, CFieldDef::kSharedBoxValue, 2);
  auto share = Field(project, efsNumber, efoComputed);
  SetFunction(project, share, ef6Alc, ef6RangeSlf, {});
  Recalc();
  EXPECT_DOUBLE_EQ(Value(R1, count).GetDouble(), 0.5);
  EXPECT_DOUBLE_EQ(Value(R2, count).GetDouble(), 0.5);
  EXPECT_DOUBLE_EQ(Value(A, count).GetDouble(), 1.0);
  EXPECT_DOUBLE_EQ(Value(R1, share).GetDouble(), 0.5);
}

TEST_F(ChartFormulasTest, RoundingByMode) {
  Put(A, amount, Number(1234.5));
  for (auto [mode, expected] : {std::pair{1, 1300.0}, std::pair{2, 1200.0}}) {
    auto rounded = Formula(ef6Sum, ef6RangeSlf, amount);
    SetPart<LONG>(project, rounded, CFieldDef::kRoundValue, (2 << 16) | mode);
    Recalc();
    EXPECT_DOUBLE_EQ(Value(A, rounded).GetDouble(), expected) << mode;
  }
}

TEST_F(ChartFormulasTest, ChainedFormulasRunInDependencyOrderAndRingsStayEmpty) {
  auto outer = Field(project, efsNumber, efoComputed);  // first in the list, reads the later one
  auto inner = Formula(ef6Sum, ef6RangeBrn, amount);
  SetFunction(project, outer, ef6Sum, ef6RangeSlf, {{0, Of(static_cast<XChFieldDef*>(inner.get()))}, {3, Number(2)}});
  Recalc();
  EXPECT_DOUBLE_EQ(Value(B, outer).GetDouble(), 32.0);

  auto first = Field(project, efsNumber, efoComputed), second = Field(project, efsNumber, efoComputed);
  SetFunction(project, first, ef6Sum, ef6RangeSlf, {{0, Of(static_cast<XChFieldDef*>(second.get()))}});
  SetFunction(project, second, ef6Sum, ef6RangeSlf, {{0, Of(static_cast<XChFieldDef*>(first.get()))}});
  Recalc();
  EXPECT_TRUE(Value(B, first).IsEmpty());
  EXPECT_TRUE(Value(B, second).IsEmpty());
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  project->Delete(static_cast<XDataUnknown*>(second.get()));  // formulas in a ring hold each other
}

TEST_F(ChartFormulasTest, TextFunctions) {
  auto text = Field(project, efsGeneral);
  XVariant value;
  value.SetString(u"  a   b  ");
  Put(A, text, value);
  auto trimmed = Formula(ef6Trm, ef6RangeSlf, text, efsGeneral);
  auto upper = Formula(ef6Upr, ef6RangeSlf, text, efsGeneral);
  value.SetString(u"abcdef");
  Put(B, text, value);
  auto middle = Field(project, efsGeneral, efoComputed);
  SetFunction(project, middle, ef6Smd, ef6RangeSlf, {{0, Of(static_cast<XChFieldDef*>(text.get()))}, {5, Number(2)}, {6, Number(3)}});
  Recalc();
  EXPECT_EQ(std::u16string(Value(A, trimmed).GetText()), u"a b");
  EXPECT_EQ(std::u16string(Value(A, upper).GetText()), u"  A   B  ");
  EXPECT_EQ(std::u16string(Value(B, middle).GetText()), u"bcd");
}

TEST_F(ChartFormulasTest, DateSpansHaveADefinedAnswer) {
  auto date = Field(project, efsDate);
  const auto day = [](int y, int m, int d) {
    XVariant value;
    value.Reset(XVariant::kDate);
    value.SetDouble(PartsToOleDate(COleDateParts{y, m, d, 0, 0, 0}));
    return value;
  };
  Put(A, date, day(2023, 1, 31));
  Put(B, date, day(9999, 12, 15));
  XVariant month, days;
  month.SetDateSpan(XVariant::kSpanMonths, 1, 0);
  days.SetDateSpan(XVariant::kSpanDays, 40, 0);
  auto later = Field(project, efsDate, efoComputed), spanMonths = Field(project, efsNumber, efoComputed);
  SetFunction(project, later, ef6Eqs, ef6RangeSlf, {{0, Of(static_cast<XChFieldDef*>(date.get()))}, {1, month}});
  SetFunction(project, spanMonths, ef6Mon, ef6RangeSlf, {{0, days}});
  Recalc();
  EXPECT_EQ(Value(A, later).GetDouble(), day(2023, 2, 28).GetDouble());
  EXPECT_TRUE(Value(B, later).IsEmpty());  // past the calendar
  EXPECT_EQ(Value(A, spanMonths).GetDouble(), 1.0);  // 40 days hold one whole month
}

TEST_F(ChartFormulasTest, LevelsSpansAndTheChartsTopLevel) {
  chart->topLevel = 7;
  auto level = Field(project, efsNumber, efoComputed), top = Field(project, efsNumber, efoComputed);
  auto span = Field(project, efsNumber, efoComputed), spanAll = Field(project, efsNumber, efoComputed);
  SetFunction(project, level, ef6Ulv, ef6RangeSlf, {});
  SetFunction(project, top, ef6Ulv, ef6RangeAll, {});
  SetFunction(project, span, ef6Slv, ef6RangeSlf, {});
  SetFunction(project, spanAll, ef6Slv, ef6RangeSlf, {});
  SetPart<BYTE>(project, spanAll, CFieldDef::kIncludeFilteredValue, 1);
  D->SetFilterBits(CPosition::kHidden);
  Recalc();
  const std::tuple<CPosition*, double, double, double> cases[] = {
      // box, level, span, span with filtered boxes
      {A, 1, 2, 2}, {S1, 3, 0, 0}, {C1, 2, 0, 0}, {As, 2, 0, 0}, {B, 1, 0, 1}};
  for (auto [box, lv, sp, spAll] : cases) {
    EXPECT_DOUBLE_EQ(Value(box, level).GetDouble(), lv) << box->GetId();
    EXPECT_DOUBLE_EQ(Value(box, top).GetDouble(), 7) << box->GetId();
    EXPECT_DOUBLE_EQ(Value(box, span).GetDouble(), sp) << box->GetId();
    EXPECT_DOUBLE_EQ(Value(box, spanAll).GetDouble(), spAll) << box->GetId();
  }
  EXPECT_EQ(chart->GetBoxSpanValue(Root(), false), -1);
}

TEST_F(ChartFormulasTest, AFieldHiddenInTheBoxGivesNoValue) {
  XPtr<XChField> shown;
  ASSERT_TRUE(B->GetField(amount->GetId(), &shown) && shown);
  const BYTE hidden = 1;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    dynamic_cast<vlx::CFieldFmt*>(shown.get())->SetValueById(vlx::CFieldFmt::kBoxFlagValue, &hidden, 0);
  }
  auto own = Formula(ef6Sum, ef6RangeSlf, amount), below = Formula(ef6Sum, ef6RangeBrn, amount);
  Recalc();
  EXPECT_TRUE(Value(B, own).IsEmpty());
  EXPECT_DOUBLE_EQ(Value(B, below).GetDouble(), 9.0);
  EXPECT_DOUBLE_EQ(Value(D, own).GetDouble(), 9.0);
}
