// The records whose fields meet by rules of their own, and the defaults of every record.
#include <gtest/gtest.h>

#include <map>

#include "RecordFill.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtsm/CExpression.h"

namespace {

using recordfill::Object;

LONG RefCount(vlx::XObj* object) {
  const LONG count = object->AddRef();
  object->Release();
  return count - 1;
}

TEST(RecordDefaults, NewRecordsHoldTheirStartingValues) {
  CPosLayout pos;
  EXPECT_EQ(pos.posCode, -1);
  EXPECT_EQ(pos.posCode2, -1);
  EXPECT_EQ(pos.flags, 0u);
  EXPECT_EQ(pos.minSize, std::make_pair(0.0, 0.0));

  CChartStyle chart;
  EXPECT_EQ(chart.boxAlignment, 5);
  EXPECT_EQ(chart.arrowStyle, 0);
  EXPECT_EQ(chart.useBoxColors, 1);
  EXPECT_EQ(chart.drillLabel, CChartStyle::DRILL_NONE);
  EXPECT_EQ(chart.labelRight, 0);
  EXPECT_EQ(chart.dottedReport, CChartStyle::DOTTED_CALLOUT);
  EXPECT_EQ(chart.dottedField1, nullptr);

  CDrawingTableItemStyle cell;
  EXPECT_TRUE(cell.cellValue.IsEmpty());
  EXPECT_EQ(cell.cellSource, nullptr);
  EXPECT_EQ(cell.background.style, CBackground::STYLE_NONE);
  EXPECT_EQ(cell.background.color, CBackground::kNoColor);

  CZtImageStyle image;
  EXPECT_EQ(image.background.color, CBackground::kNoColor);
  EXPECT_EQ(image.rect.right, 0.0);
  EXPECT_EQ(image.scale, std::make_pair(0.0, 0.0));

  CDrawingStyle drawing;
  EXPECT_TRUE(drawing.linkTitle.IsEmpty() && drawing.linkAddress.IsEmpty());
  EXPECT_EQ(CPictureStyle().color, CBackground::kNoColor);
  EXPECT_EQ(CConstantStyle().valueType, XVariant::kText);
  EXPECT_TRUE(CConstantStyle().value.IsEmpty());
  EXPECT_TRUE(CFormula6().arguments.empty());
  EXPECT_EQ(CFormula6().expression.get(), nullptr);

  // Constructors cut the mask: the picture payload to its one bit, the others to their members.
  EXPECT_EQ(CPictureImage(-1).members, 0x1);
  EXPECT_EQ(CPictureImage().GetAllMembers(), 0);
  EXPECT_EQ(CFieldDefStyle(0xFFFF).members, 0x1FF);
  EXPECT_EQ(CSubChartStyle(-1).members, 0x1FF73);
  EXPECT_EQ(CLSBoxLayoutStyle(0x3).members, 0x3);
}

TEST(RecordDefaults, TextBuffersStartZeroAndAreComparedWhole) {
  CAmountStyle a(0x8), b(0x8);
  EXPECT_TRUE(a.IsEqual(b));
  a.SetDecimalSep(u".");
  b.SetDecimalSep(u".");
  EXPECT_TRUE(a.IsEqual(b));
  b.decimalSep[2] = u'x';  // after the terminator
  EXPECT_FALSE(a.IsEqual(b));
  b.SetDecimalSep(u".");  // a setter leaves zeros after the text
  EXPECT_TRUE(a.IsEqual(b));

  CMoneyStyle money(0x100);
  money.SetCurrencySymbol(u"EURO-LONG");
  EXPECT_EQ(FixedTextView(money.currencySymbol), u"EURO-L");
  EXPECT_EQ(money.currencySymbol[6], 0);
}

TEST(CPosLayout, FlagPartsMoveAloneAndTheFreeBitTravels) {
  CPosLayout collapsed(CPosLayout::M_COLLAPSED), target;
  collapsed.flags = 0xFFFFFFFF;
  target.CompleteFrom(collapsed);
  EXPECT_EQ(target.flags, CPosLayout::F_COLLAPSED);
  EXPECT_EQ(target.members, CPosLayout::M_COLLAPSED);

  CPosLayout a(0x1F7FF), b(0x1F7FF);
  b.flags = 0x8;  // bit 3 lies in the box flags
  a.Intersect(b);
  EXPECT_EQ(a.members, 0x1F7FF & ~CPosLayout::M_BOX_FLAGS);

  CPosLayout withFree(0x4), none;
  none.CompleteFrom(withFree);
  EXPECT_EQ(none.members, 0x4);
  none.Intersect(withFree);
  EXPECT_EQ(none.members, 0x4);
}

TEST(LayoutRecords, ReferencesAndValuesCompareAsTheRecordsSay) {
  // Empty layout references are equal: a record equals itself.
  CL6PosStyle empty1(0x1), empty2(0x1);
  EXPECT_TRUE(empty1.IsEqual(empty2));
  EXPECT_TRUE(empty1.IsEqual(empty1));
  empty2.layout = Object(1);
  EXPECT_FALSE(empty1.IsEqual(empty2));

  CSplitStyle split1(0xF), split2(0xF);
  EXPECT_TRUE(split1.IsEqual(split2));

  CL6BoxLayoutStyle columns1(0x100), columns2(0x100);
  const double widths1[] = {1.0, 2.0}, widths2[] = {1.0, 2.5};
  columns1.columnWidths.SetArray(2, widths1);
  columns2.columnWidths.SetArray(2, widths2);
  columns1.Intersect(columns2);
  EXPECT_EQ(columns1.members, 0);

  CL6CellStyle cell, third(0x1);
  third.cellParam1 = 1;
  third.cellParam3 = 3;
  cell.CompleteFrom(third);
  EXPECT_EQ(cell.cellParam3, 3);
  EXPECT_EQ(cell.cellParam1, 0);

  CLSItemStyle code(CLSItemStyle::M_ITEM_CODE), item(CLSItemStyle::M_FLAG15);
  code.itemFlags = 0x0155;
  item.itemFlags = 0xF3FF;
  item.CompleteFrom(code);
  EXPECT_EQ(item.itemFlags, 0xF155u);
}

TEST(CProjectStyle, EachValueOnItsOwnBit) {
  CProjectStyle a(0x7FFFF), b(0x7FFFF);
  b.projectValue5.SetTag5(1);
  EXPECT_FALSE(a.IsEqual(b));
  a.members = b.members = 0x7FFFF & ~CProjectStyle::M_PROJECT_VALUE5;
  EXPECT_TRUE(a.IsEqual(b));
}

TEST(CDesignItemStyle, CompletesAndComparesBothCodesUnderBitZero) {
  struct Case {
    LONG own, other;
    LONG mask;  // of a masked copy; 0 for completion
    LONG members;
    int32_t code, param;
  };
  for (const Case& c : {Case{0x2, 0x3, 0, 0x3, 7, 8}, Case{0x1, 0x3, 0, 0x1, 1, 2}, Case{0x0, 0x2, 0, 0x0, 1, 2},
                        Case{0x3, 0x3, 0x1, 0x1, 7, 8}, Case{0x3, 0x3, 0x2, 0x1, 1, 2}}) {
    CDesignItemStyle own(c.own), other(c.other);
    own.designCode = 1;
    own.designParam = 2;
    other.designCode = 7;
    other.designParam = 8;
    if (c.mask)
      own.CopyMasked(other, c.mask);
    else
      own.CompleteFrom(other);
    EXPECT_EQ(own.members, c.members) << c.own << " " << c.other << " " << c.mask;
    EXPECT_EQ(own.designCode, c.code);
    EXPECT_EQ(own.designParam, c.param);
  }
  CDesignItemStyle a(0x2), b(0x2);
  b.designParam = 9;
  EXPECT_TRUE(a.IsEqual(b));
  a.members = b.members = 0x3;
  EXPECT_FALSE(a.IsEqual(b));
}

TEST(CChartStyle, ArrowColoursCountOnlyWithoutTheBoxColours) {
  CChartStyle a(0x20), b(0x20);
  b.arrowFillColor = 0xFF;
  EXPECT_TRUE(a.IsEqual(b));
  a.useBoxColors = b.useBoxColors = 0;
  EXPECT_FALSE(a.IsEqual(b));

  CChartStyle source(0x3FF), target;
  source.useBoxColors = 0;
  source.arrowBorderColor = 0x123;
  source.dottedField2 = Object(1);
  target.CompleteFrom(source);
  EXPECT_EQ(target.arrowBorderColor, 0x123u);
  EXPECT_EQ(target.dottedField2, Object(1));
}

TEST(CSubChartStyle, PaperAndPageFlags) {
  CSubChartStyle a(0x400), b(0x400);
  a.paperSize = b.paperSize = 9;
  b.paperExtent = {8.5, 11.0};
  EXPECT_TRUE(a.IsEqual(b));
  a.paperSize = b.paperSize = 0;
  EXPECT_FALSE(a.IsEqual(b));

  CSubChartStyle source(CSubChartStyle::M_PAGE_OPTIONS), target(0x3);
  source.pageFlags = 0x13FB;
  target.pageFlags = 0x2;
  target.CompleteFrom(source);
  EXPECT_EQ(target.pageFlags, 0x13FAu);
  EXPECT_EQ(target.members, 0x103);
}

TEST(CAuxLineStyle, PositionsByIdentityAndCoursesByTheVariant) {
  CAuxLineStyle a(0xF81), b(0xF81);
  a.positionOne = Object(1);
  b.positionOne = Object(2);
  EXPECT_FALSE(a.IsEqual(b));
  b.positionOne = Object(1);
  const double course[] = {1.0, 2.0, 3.0}, near[] = {1.0, 2.0 + 5e-10, 3.0};
  a.displacement.SetArray(3, course);
  b.displacement.SetArray(3, near);
  EXPECT_TRUE(a.IsEqual(b));
  b.displacement.SetArray(2, course);
  EXPECT_FALSE(a.IsEqual(b));
}

TEST(DrawingRecords, BindingAssignmentAndLegendSources) {
  CDrawingStyle a(CDrawingStyle::M_BINDING), b(CDrawingStyle::M_BINDING);
  a.anchor = b.anchor = Object(1);
  a.binding = BIND_BOX;
  b.binding = BIND_NOTHING;
  EXPECT_TRUE(a.IsEqual(b));
  a.Intersect(b);
  EXPECT_EQ(a.members, 0);

  CDrawingStyle text;
  text.noWrap = 1;
  EXPECT_FALSE(text.IsNoWrap());
  text.members = CDrawingStyle::M_NO_WRAP;
  EXPECT_TRUE(text.IsNoWrap());

  CDrawingTableStyle wideTable, table;
  wideTable.members = 0x7F;
  table = wideTable;
  EXPECT_EQ(table.members, 0x7F);
  CDrawingStyle wideDrawing, drawing;
  wideDrawing.members = 0x1FFF;
  drawing = wideDrawing;
  EXPECT_EQ(drawing.members, 0xFFF);
  const double heights[] = {0.5, 0.25};
  table.rowHeights.SetArray(2, heights);
  EXPECT_EQ(table.GetRowHeight(1), 0.25);
  EXPECT_EQ(table.GetRowHeight(2), 0.0);
  EXPECT_EQ(table.GetColumnWidth(0), 0.0);

  CDrawingLegendItemStyle source(0x3), entry(0x2);
  source.entrySource = Object(1);
  source.entryParts = 0x8003;
  entry.entryParts = 0x1;
  const LONG before = RefCount(Object(1));
  entry.CompleteFrom(source);
  EXPECT_EQ(entry.entrySource, Object(1));
  EXPECT_EQ(entry.entryParts, 0x1);
  EXPECT_EQ(RefCount(Object(1)), before + 1);
}

TEST(PictureRecords, PayloadAndPlacement) {
  CPictureImage a(0x1), b(0x1);
  const BYTE one[] = {1, 2}, two[] = {1, 3};
  a.data.SetBytes(2, one);
  b.data.SetBytes(2, two);
  EXPECT_FALSE(a.IsEqual(b));
  CPictureImage common = a;
  common.Intersect(b);
  EXPECT_EQ(common.members, 0);

  CPictureImage empty;
  empty.CompleteFrom(a);
  EXPECT_TRUE(empty.IsEqual(a));
  a.CompleteFrom(b);
  EXPECT_EQ(a.data.GetBytes()[1], 2);

  CPictureStyle source(0xF), target(0x8);
  source.placement = 0x31E;
  target.placement = 0xC00;
  target.CompleteFrom(source);
  EXPECT_EQ(target.placement, 0xF1Eu);

  CBackground fill;
  fill.SetStyle(CBackground::STYLE_TEXTURE);
  fill.color = 0x00FF00;
  const CPictureStyle tiled = CPictureStyle::FromFill(fill);
  EXPECT_EQ(tiled.placement, 0x21Eu);
  EXPECT_EQ(tiled.targetSize, std::make_pair(0.0, 0.0));
  EXPECT_EQ(tiled.color, 0x00FF00u);
  EXPECT_EQ(tiled.members, 0x1F);
  CPictureStyle copy;
  copy = tiled;
  EXPECT_EQ(copy.members, 0xF);
  EXPECT_EQ(copy.color, 0x00FF00u);
}

TEST(FieldRecords, FlagsOnTheirOwnBitsAndValuesByType) {
  CFieldDefStyle a(0x1FF), b(0x1FF);
  b.flags = 0x10;  // flag 4
  a.Intersect(b);
  EXPECT_EQ(a.members, 0x1FF & ~0x40);
  CFieldDefStyle schemaOnly(0x1), full(0x1FF);
  full.flags = 0xFFFFFF80 | 0x55;
  full.owner = efoComputed;
  schemaOnly.schema = efsMoney;
  schemaOnly.CompleteFrom(full);
  EXPECT_EQ(schemaOnly.members, 0x1FF);
  EXPECT_EQ(schemaOnly.flags, 0x55u);  // the flags, not the bits above them
  EXPECT_EQ(schemaOnly.schema, efsMoney);

  CFieldValStyle text(0x3), number(0x3);
  text.value.SetString(u"5");
  number.value.SetDouble(5);
  EXPECT_FALSE(text.IsEqual(number));

  CMoneyStyle symbolOnly(CMoneyStyle::M_CURRENCY_SYMBOL), all(0x1FF);
  symbolOnly.SetCurrencySymbol(u"$");
  all.SetCurrencySymbol(u"EUR");
  all.numDigits = 2;
  symbolOnly.CompleteFrom(all);
  EXPECT_EQ(symbolOnly.members, 0x1FF);
  EXPECT_EQ(FixedTextView(symbolOnly.currencySymbol), u"$");
  EXPECT_EQ(symbolOnly.numDigits, 2);
}

// A value map that counts its copies.
class CFakeMap : public XValueMap, public vlx::CObj {
public:
  XPtr<XValueMap> CopyEx(bool entries) const override {
    auto* copy = new CFakeMap;
    copy->copiedWithEntries = entries;
    return copy;
  }
  bool copiedWithEntries = false;
};

TEST(FormulaRecords, CopiesOwnTheirExpressionAndValueMap) {
  CFormula6 source(0x3FF);
  source.expression = CExpression::New(true);
  source.hasExpression = 1;
  XPtr<CFakeMap> map(new CFakeMap);
  source.valueMap = map.get();
  source.arguments = {{0, recordfill::Value(1)}};

  CFormula6 copy = source;
  ASSERT_NE(copy.expression.get(), nullptr);
  EXPECT_NE(copy.expression.get(), source.expression.get());
  EXPECT_FALSE(copy.expression->IsFalse());  // the same tree: the constant TRUE
  ASSERT_NE(copy.valueMap.get(), nullptr);
  EXPECT_NE(copy.valueMap.get(), map.get());
  EXPECT_TRUE(dynamic_cast<CFakeMap*>(copy.valueMap.get())->copiedWithEntries);
  EXPECT_FALSE(copy.IsEqual(source));
  EXPECT_TRUE(copy.IsEqual(copy));
  EXPECT_TRUE(source.IsEqual(source));

  CFormula6 assigned(0x3FF);
  assigned.expression = CExpression::New(false);
  CFormula6 empty;
  assigned = empty;
  EXPECT_EQ(assigned.expression.get(), nullptr);

  CFormula6 functionOnly(CFormula6::M_FUNCTION);
  functionOnly.function = ef6Sum;
  functionOnly.arguments = {{0, recordfill::Value(9)}};
  functionOnly.CompleteFrom(source);
  EXPECT_EQ(functionOnly.members, 0x3FF);
  EXPECT_EQ(functionOnly.function, ef6Sum);
  EXPECT_EQ(functionOnly.arguments.front().second.GetLong(), 9);
  EXPECT_NE(functionOnly.expression.get(), nullptr);
  EXPECT_NE(functionOnly.expression.get(), source.expression.get());
}

TEST(FormulaRecords, RoundingDigitsCountOnlyWhenBothRound) {
  CFormula6 a(CFormula6::M_ROUND), b(CFormula6::M_ROUND);
  a.roundDigits = 1;
  b.roundDigits = 2;
  EXPECT_TRUE(a.IsEqual(b));
  a.roundMode = b.roundMode = 1;
  EXPECT_FALSE(a.IsEqual(b));
  EXPECT_EQ(FormulaCode('m', 'a', 'p'), 7168368);
}

TEST(CExpGroupStyle, KeepsNothingInCommonAndCompletesOnlyWhenEmpty) {
  XPropAuto<CPropT<CExpGroupStyle, XP_EXP_GROUP>> a(0x7), b(0x7);
  a.Intersect(b);
  EXPECT_EQ(a.GetMembers(), 0);

  CExpGroupStyle activeOnly(CExpGroupStyle::M_ACTIVE), full(0x7);
  full.displayOptions = CExpGroupStyle::F_HIDE_BOXES;
  full.expression = CExpression::New(true);
  activeOnly.CompleteFrom(full);
  EXPECT_EQ(activeOnly.members, CExpGroupStyle::M_ACTIVE);
  CExpGroupStyle empty;
  empty.CompleteFrom(full);
  EXPECT_EQ(empty.members, 0x7);
  EXPECT_EQ(empty.displayOptions, CExpGroupStyle::F_HIDE_BOXES);
  EXPECT_NE(empty.expression.get(), full.expression.get());
}

TEST(CReportStyle, SelectionIsNeverSharedAndPaperComparesByItsCode) {
  CReportStyle a(0x3FF), b(0x3FF);
  a.Intersect(b);
  EXPECT_EQ(a.members, 0x3F7);

  CReportStyle withSelection(0x3FF), lacking(0x3F7);
  withSelection.selection = CExpression::New(true);
  lacking.selection = CExpression::New(false);
  CReportStyle nullSelection(0x3FF);
  lacking.CompleteFrom(nullSelection);
  EXPECT_EQ(lacking.members, 0x3FF);
  EXPECT_EQ(lacking.selection.get(), nullptr);
  withSelection = nullSelection;
  EXPECT_EQ(withSelection.selection.get(), nullptr);

  CReportStyle paper1(CReportStyle::M_PAPER), paper2(CReportStyle::M_PAPER);
  paper1.paperSize = paper2.paperSize = 9;
  paper2.paperExtent = {1.0, 0.0};
  EXPECT_TRUE(paper1.IsEqual(paper2));
}

CProfileStyle Profile(DWORD type, LONG members) {
  CProfileStyle profile(members | CProfileStyle::M_PROFILE_TYPE);
  profile.profileType = type;
  return profile;
}

TEST(CProfileStyle, TheTypeGovernsHowTwoProfilesMeet) {
  CProfileStyle standard = Profile(CProfileStyle::PROFILE_STANDARD, CProfileStyle::kStandardMembers);
  CProfileStyle composite = Profile(CProfileStyle::PROFILE_COMPOSITE, CProfileStyle::kCompositeMembers);
  CProfileStyle common = standard;
  common.Intersect(composite);
  EXPECT_EQ(common.members, 0);

  CProfileStyle other = standard;
  other.flags = 0x4;  // flag 2
  common = standard;
  common.Intersect(other);
  EXPECT_EQ(common.members, CProfileStyle::kStandardMembers & ~CProfileStyle::M_TOP_BOX_PROFILE);

  EXPECT_FALSE(CProfileStyle().IsEqual(CProfileStyle()));

  CProfileStyle typed = standard;
  typed.members = CProfileStyle::M_PROFILE_TYPE;
  typed.CompleteFrom(composite);
  EXPECT_EQ(typed.members, CProfileStyle::M_PROFILE_TYPE);
  CProfileStyle untyped(CProfileStyle::M_SHOW_GRID);
  untyped.CompleteFrom(composite);
  EXPECT_TRUE(untyped.IsEqual(composite));

  CProfileStyle set1 = Profile(2, 0x400), set2 = Profile(2, 0x400);
  set1.profileIds = set2.profileIds = {3, 1, 2};
  EXPECT_TRUE(set1.IsEqual(set2));
  set2.profileIds.insert(4);
  EXPECT_FALSE(set1.IsEqual(set2));
}

TEST(CProfileItemStyle, NestedPropertiesAreCompletedAndNarrowedInPlace) {
  CProfileItemStyle source(0x0FF), target(0x0FF);
  auto& full = recordfill::As<CZtImageStyle>(*source.iconBeforeStyle);
  full.lineColor = 0x11;
  full.style = BORDER_DOUBLE;
  source.iconBeforeStyle->SetMembers(0xFE);
  auto& some = recordfill::As<CZtImageStyle>(*target.iconBeforeStyle);
  some.lineColor = 0x22;
  target.iconBeforeStyle->SetMembers(CZtImageStyle::M_LINE_COLOR);
  XProperty* nestedBefore = target.iconBeforeStyle.get();

  target.CompleteFrom(source);  // bit 0x100 is clear in the source
  EXPECT_EQ(target.iconBeforeStyle.get(), nestedBefore);
  EXPECT_EQ(target.iconBeforeStyle->GetMembers(), 0xFE);
  EXPECT_EQ(some.lineColor, 0x22u);
  EXPECT_EQ(some.style, BORDER_DOUBLE);
  EXPECT_EQ(target.members, 0x0FF);

  CProfileItemStyle a(0xFFF), b(0xFFF);
  for (CProfileItemStyle* item : {&a, &b}) {
    item->iconAfterStyle->SetMembers(CZtImageStyle::M_LINE_COLOR);
    item->iconBeforeShadow->SetMembers(CShadowStyle::M_STYLE);
    item->iconAfterShadow->SetMembers(CShadowStyle::M_STYLE);
  }
  a.iconBeforeStyle->SetMembers(CZtImageStyle::M_LINE_COLOR);
  b.iconBeforeStyle->SetMembers(CZtImageStyle::M_STYLE);
  nestedBefore = a.iconBeforeStyle.get();
  a.Intersect(b);
  EXPECT_EQ(a.members, 0xFFF & ~CProfileItemStyle::M_ICON_BEFORE_STYLE);
  EXPECT_EQ(a.iconBeforeStyle.get(), nestedBefore);
  EXPECT_EQ(a.iconBeforeStyle->GetMembers(), 0);

  CProfileItemStyle copy = source;  // a copy has properties of its own
  EXPECT_NE(copy.iconBeforeStyle.get(), source.iconBeforeStyle.get());
  EXPECT_TRUE(copy.iconBeforeStyle->IsEqual(*source.iconBeforeStyle));
}

TEST(XPropAuto, SurvivesItsCountGoingToZeroAndBelow) {
  XPropAuto<CPropT<CSpacingStyle, XP_SPACING>> spacing(-1);
  EXPECT_EQ(spacing.GetMembers(), 0x1F);
  EXPECT_EQ(spacing.Release(), 0);
  EXPECT_EQ(spacing.Release(), -1);
  spacing.horizSpacing = 0.5;  // still alive; the sanitizer sees any delete of it
  { XPtr<XProperty> held(&spacing); }
  EXPECT_EQ(spacing.horizSpacing, 0.5);

  CAutoStdListIterator list;
  list.push_back(Object(1));
  EXPECT_EQ(list.Release(), 0);
  EXPECT_EQ(list.GetSize(), 1);
}

}  // namespace
