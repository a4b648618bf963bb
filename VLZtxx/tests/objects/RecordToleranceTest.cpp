// The comparison rules of the double fields of every record, each at both sides of its limit.
#include <gtest/gtest.h>

#include <cmath>

#include "RecordFill.h"

namespace {

using recordfill::As;

struct DoubleField {
  int kind;
  LONG bit;
  void (*set)(XProperty&, double);
  double equal, unequal;  // offsets from 1.0 that keep the field and that do not
  bool forEquality = true, forIntersect = true;
};

constexpr double kNear = 5e-10, kFar = 1e-9;                                        // the record tolerance
constexpr double kCoarseIn = 0.0003, kCoarseOut = 0.0005;                           // one hundredth of a millimetre
constexpr double kHalf23 = 5.9604644775390625e-8, kFull23 = 1.1920928955078125e-7;  // 2^-24, 2^-23

const DoubleField kFields[] = {
    {XP_SPACING, CSpacingStyle::M_HORIZ_SPACING, [](XProperty& p, double d) { As<CSpacingStyle>(p).horizSpacing = d; },
     kNear, kFar},
    {XP_BRANCH_LAYOUT, CBranchLayout::M_DISPLACEMENT,
     [](XProperty& p, double d) { As<CBranchLayout>(p).displacement.second = d; }, kNear, kFar},
    {XP_POS_LAYOUT, CPosLayout::M_MIN_SIZE, [](XProperty& p, double d) { As<CPosLayout>(p).minSize.first = d; }, kNear,
     kFar},
    {XP_BOX_SHADOW, CShadowStyle::M_OFFSET_VERTICAL,
     [](XProperty& p, double d) { As<CShadowStyle>(p).offsetVertical = d; }, kNear, kFar},
    {XP_SUBTITLE, CSubTitleStyle::M_WIDTH, [](XProperty& p, double d) { As<CSubTitleStyle>(p).width = d; }, kNear,
     kFar},
    {XP_SUBCHART, CSubChartStyle::M_PRINT_MARGINS,
     [](XProperty& p, double d) { As<CSubChartStyle>(p).printMargins.bottom = d; }, kNear, kFar},
    {XP_DRAWING, CDrawingStyle::M_LEFT, [](XProperty& p, double d) { As<CDrawingStyle>(p).rect.left = d; }, kNear,
     kFar},
    {XP_LS_ITEM, CLSItemStyle::M_ITEM_PAIR, [](XProperty& p, double d) { As<CLSItemStyle>(p).itemPair.first = d; },
     kNear, kFar},
    {XP_PICTURE, CPictureStyle::M_TARGET_SIZE,
     [](XProperty& p, double d) { As<CPictureStyle>(p).targetSize.second = d; }, kNear, kFar},
    // A line width intersects only when it is exactly the same.
    {XP_LINE, CLineStyle::M_WIDTH, [](XProperty& p, double d) { As<CLineStyle>(p).width = d; }, kNear, kFar, true,
     false},
    // The first-generation layout intersects its margins by the record tolerance and compares them coarsely.
    {XP_LS_BOX_LAYOUT, CLSBoxLayoutStyle::M_LEFT_MARGIN,
     [](XProperty& p, double d) { As<CLSBoxLayoutStyle>(p).margins.left = d; }, kCoarseIn, kCoarseOut, true, false},
    {XP_LS_BOX_LAYOUT, CLSBoxLayoutStyle::M_TOP_MARGIN,
     [](XProperty& p, double d) { As<CLSBoxLayoutStyle>(p).margins.top = d; }, kNear, kFar, false, true},
    {XP_L6_BOX_LAYOUT, CL6BoxLayoutStyle::M_LEFT_MARGIN,
     [](XProperty& p, double d) { As<CL6BoxLayoutStyle>(p).margins.left = d; }, kCoarseIn, kCoarseOut},
    {XP_IMAGE, CZtImageStyle::M_SIZE, [](XProperty& p, double d) { As<CZtImageStyle>(p).rect.right = d; }, 5e-7, 2e-6},
    {XP_FORMULA6, CFormula6::M_BOUNDS, [](XProperty& p, double d) { As<CFormula6>(p).lowerBound = d; }, kHalf23,
     kFull23},
    {XP_FORMULA, CFormulaStyle::M_NUMBER, [](XProperty& p, double d) { As<CFormulaStyle>(p).number = d; }, kHalf23,
     kFull23},
    {XP_REPORT, CReportStyle::M_PAPER,
     [](XProperty& p, double d) {
       As<CReportStyle>(p).paperSize = 0;
       As<CReportStyle>(p).paperExtent.first = d;
     },
     std::ldexp(1.0, -40), 0.001},
    {XP_SUBCHART, CSubChartStyle::M_PAPER_SIZE,
     [](XProperty& p, double d) {
       As<CSubChartStyle>(p).paperSize = 0;
       As<CSubChartStyle>(p).paperExtent.second = d;
     },
     kNear, kFar},
};

XPtr<XProperty> WithValue(const DoubleField& field, double value) {
  XPtr<XProperty> prop;
  EXPECT_TRUE(XCreateProp(&prop, static_cast<EXProperty>(field.kind)));
  recordfill::Fillers().at(field.kind)(*prop, 1);
  field.set(*prop, value);
  prop->SetMembers(field.bit);
  return prop;
}

TEST(RecordDoubles, KeepTheFieldWithinTheirRuleAndLoseItBeyond) {
  for (const DoubleField& field : kFields) {
    SCOPED_TRACE(testing::Message() << "kind " << field.kind << " bit 0x" << std::hex << field.bit);
    XPtr<XProperty> base = WithValue(field, 1.0);
    for (const auto& [offset, kept] : {std::pair{field.equal, true}, {field.unequal, false}}) {
      XPtr<XProperty> other = WithValue(field, 1.0 + offset);
      if (field.forEquality) {
        EXPECT_EQ(base->IsEqual(*other), kept) << offset;
      }
      XPtr<XProperty> common;
      base->Duplicate(&common);
      common->Intersect(*other);
      if (field.forIntersect) {
        EXPECT_EQ(common->GetMembers() == field.bit, kept) << offset;
      }
    }
    XPtr<XProperty> nan = WithValue(field, std::nan(""));
    EXPECT_FALSE(nan->IsEqual(*nan));
  }
}

TEST(RecordDoubles, LooseRulesForOneOperationOnly) {
  // The line width: equal by the tolerance, intersected exactly.
  CLineStyle a(0x7F), b(0x7F);
  a.width = 1.0 / 144;
  b.width = a.width + 1e-12;
  EXPECT_TRUE(a.IsEqual(b));
  a.Intersect(b);
  EXPECT_EQ(a.members, 0x77);

  // First-generation margins 0.0002 apart: equal, but not kept by intersection.
  CLSBoxLayoutStyle first(0x3), second(0x3);
  second.margins.left = 0.0002;
  EXPECT_TRUE(first.IsEqual(second));
  first.Intersect(second);
  EXPECT_EQ(first.members, 0x1);
  CL6BoxLayoutStyle third(0x1), fourth(0x1);
  fourth.margins.left = 0.0002;
  third.Intersect(fourth);
  EXPECT_EQ(third.members, 0x1);
}

}  // namespace
