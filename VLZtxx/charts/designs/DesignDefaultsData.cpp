#include "charts/designs/DesignDefaultsData.h"

#include <limits>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CConstantStyle.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CDrawingTableItemStyle.h"
#include "VLZtxx/records/CDrawingTableStyle.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CFormulaStyle.h"
#include "VLZtxx/records/CGroupLayout.h"
#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CL6CellStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLSBoxLayoutStyle.h"
#include "VLZtxx/records/CNameStyle.h"
#include "VLZtxx/records/CRepGroupStyle.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/formats/CDataCached.h"
#include "VLZtxx/records/CDrawingLegendItemStyle.h"
#include "objects/records/CL5PosStyle.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr double kMargin = 2.0 / 72.0;
constexpr LONG kNoRowsOrColumns = 0;
constexpr double kLargest = 1.7976931348623157e308;

template <class Style>
Style& as(XProperty* property) {
  return dynamic_cast<Style&>(*property);
}

void emptyArray(XVariant& value) { value.SetArray(0, nullptr); }

void drawing(XProject*, XProperty* property) {
  auto& s = as<CDrawingStyle>(property);
  s.drawingType = 2;
  s.horBinding = BIND_LEFT;
  s.vertBinding = BIND_TOP2;
  s.binding = BIND_NOTHING;
  s.anchor = XPtr<XObj>();
  s.rect = {};
  s.hidden = 1;
  s.noWrap = 0;
  s.members |= 0x3FF;
}

void fieldDef(XProject*, XProperty* property) {
  auto& s = as<CFieldDefStyle>(property);
  s.schema = static_cast<EFieldSchema>(0x20101);
  s.owner = static_cast<EFieldOwner>(0);
  s.flags = 0;
  s.members |= 0x1FF;
}

void dateTime(XProject*, XProperty* property) {
  as<CDateTimeStyle>(property).dateTimeFormat.SetString(u"%x");
  property->SetMembers(property->GetMembers() | CDateTimeStyle::M_DATE_TIME_FORMAT);
}

void fieldValue(XProject*, XProperty* property) {
  auto& s = as<CFieldValStyle>(property);
  s.value.SetString(u"");
  s.excludeFromCalculations = 0;
  s.members |= 0x3;
}

void name(XProject*, XProperty* property) {
  as<CNameStyle>(property).nameFormat = 0;
  property->SetMembers(property->GetMembers() | CNameStyle::M_NAME_FORMAT);
}

void branchLayout(XProject*, XProperty* property) {
  auto& s = as<CBranchLayout>(property);
  s.branchOption = 53;
  s.style = 0;
  s.displacement = {0.0, 0.0};
  s.members |= 0x7;
}

void groupLayout(XProject*, XProperty* property) {
  auto& s = as<CGroupLayout>(property);
  s.groupStyle = 256;
  s.groupParam1 = 0;
  s.groupParam2 = -1;
  s.members |= 0x7;
}

void expGroup(XProject*, XProperty* property) {
  auto& s = as<CExpGroupStyle>(property);
  s.displayOptions = 0;
  s.active = 0;
  s.members |= 0x7;
}

void auxLine(XProject*, XProperty* property) {
  auto& s = as<CAuxLineStyle>(property);
  s.auxFlag = 0;
  emptyArray(s.displacement);
  s.edgeOne = EDGE_BOTTOM;
  s.positionOne = XPtr<XObj>();
  s.edgeTwo = EDGE_TOP;
  s.positionTwo = XPtr<XObj>();
  s.members |= 0xF81;
}

void repGroup(XProject*, XProperty* property) {
  auto& s = as<CRepGroupStyle>(property);
  s.groupParam = s.includeCount = s.groupParam3 = s.groupParam4 = 0;
  s.members |= 0xF;
}

void constant(XProject*, XProperty* property) {
  auto& s = as<CConstantStyle>(property);
  s.value.SetString(u"");
  s.valueType = 0;
  s.members = 0x3;
}

void table(XProject*, XProperty* property) {
  auto& s = as<CDrawingTableStyle>(property);
  s.columnCount = s.rowCount = kNoRowsOrColumns;
  emptyArray(s.columnWidths);
  emptyArray(s.rowHeights);
  s.members = 0xF;
}

void tableItem(XProject*, XProperty* property) {
  auto& s = as<CDrawingTableItemStyle>(property);
  s.cellKind = 0;
  s.cellValue.SetString(u"");
  s.cellSource = XPtr<XObj>();
  s.background.SetStyle(CBackground::STYLE_NONE);
  s.members = property->GetAllMembers();
}

void legendItem(XProject*, XProperty* property) {
  auto& s = as<CDrawingLegendItemStyle>(property);
  s.entrySource = XPtr<XObj>();
  s.entryParts = 0;
  s.members = 0x3;
}

void l6Layout(XProject*, XProperty* property) {
  auto& s = as<CL6BoxLayoutStyle>(property);
  s.margins = {kMargin, kMargin, kMargin, kMargin};
  s.l6Param1 = s.l6Param2 = 0;
  s.rowCount = s.columnCount = 1;
  s.columnMode = 2;
  emptyArray(s.columnWidths);
  s.members = 0x1FF;
}

void l6Cell(XProject*, XProperty* property) {
  auto& s = as<CL6CellStyle>(property);
  s.cellParam3 = 1;  // row span
  s.cellParam2 = 1;  // column span
  s.cellParam1 = 0;  // items
  s.members = 0x7;
}

void l6Item(XProject* project, XProperty* property) {
  auto& s = as<CL6ItemStyle>(property);
  s.itemFlags = 0;
  s.itemRef = XPtr<XObj>(static_cast<XDataUnknown*>(DefaultRecord(project, kPictureUrlClass)));
  s.itemObject = XPtr<XObj>();
  s.members = 0x7F;
}

void oldFormula(XProject*, XProperty* property) {
  auto& s = as<CFormulaStyle>(property);
  s.function = s.range = 0;
  s.fieldRef = XPtr<XChFieldDef>();
  s.excludeEmpty = 1;
  s.excludeZero = 0;
  s.expression = CExpressionPtr();
  s.numberKey = 0;
  s.number = 0.0;
  s.lowerBound = -kLargest;
  s.upperBound = kLargest;
  s.ignoreSelectedGroup = 0;
  s.duplicates = s.assistants = 0;
  s.members |= 0xFF;
}

void formula(XProject*, XProperty* property) {
  auto& s = as<CFormula6>(property);
  s.duplicates = 1;
  s.assistants = 0;
  s.ignoreSelectedGroup = 0;
  s.excludeEmpty = 1;
  s.excludeZero = 0;
  s.hasExpression = 0;
  s.expression = CExpressionPtr();
  s.function = s.range = 0;
  s.arguments.clear();
  s.lowerBound = CFormula6::kOpenLower;
  s.upperBound = CFormula6::kOpenUpper;
  s.roundMode = s.roundDigits = 0;
  s.valueMap = CDeepPtr<XValueMap>();
  s.members |= 0x3FF;
}

// The project's first-generation layout, or none while it has none.
void firstLayout(XProject* project, XProperty* property) {
  auto& s = as<CL5PosStyle>(property);
  s.layout = XPtr<XObj>(static_cast<XDataUnknown*>(DefaultRecord(project, kBoxLayoutClass)));
  s.members = CL5PosStyle::M_LAYOUT;
}

// The engine keeps its default box content as a second-generation layout (key -1), which takes
// the place of a converted first-generation default: a position takes the shared layout equal to
// it. Without one the property stays unfilled.
void positionLayouts(XProject* project, XProperty* property) {
  auto& s = as<CL6PosStyle>(property);
  s.members = 0;
  auto* owner = dynamic_cast<CDataUnknown*>(static_cast<XChProject*>(project));
  XPtr<XDataUnknown> pattern;
  XPtr<XProperty> single;
  if (!owner || !owner->GetSubObject(kLayoutRootClass, CL6Root::kDefaultLayoutKey, &pattern) ||
      !XCreateProp(&single, XP_L6_POS))
    return;
  auto& one = dynamic_cast<CL6PosStyle&>(*single);
  one.layout = XPtr<XObj>(pattern.get());
  one.members = CL6PosStyle::M_LAYOUT;
  XPtr<XDataUnknown> shared;
  owner->FindInOwner(single.get(), kLayoutRootClass, &shared);
  if (!shared) return;
  s.layout = XPtr<XObj>(shared.get());
  s.layout2 = XPtr<XObj>();
  s.members = CL6PosStyle::M_LAYOUT | CL6PosStyle::M_LAYOUT2;
}

void lsLayout(XProject*, XProperty* property) {
  auto& s = as<CLSBoxLayoutStyle>(property);
  s.margins = {kMargin, kMargin, kMargin, kMargin};
  s.rowCount = s.columnCount = 1;
  s.lsParam3 = s.lsParam4 = s.lsParam5 = 0;
  s.members |= 0x1FF;
}

void chart(XProject*, XProperty* property) {
  auto& s = as<CChartStyle>(property);
  s.chartFlag0 = s.chartFlag1 = 0;
  s.mapOrientation = 0;
  s.boxAlignment = 5;
  s.arrowStyle = 0;
  s.useBoxColors = 1;
  s.arrowFillColor = s.arrowBorderColor = 0xFF000000;
  s.drillLabel = CChartStyle::DRILL_NONE;
  s.labelRight = 0;
  s.dottedReport = CChartStyle::DOTTED_CALLOUT;
  s.dottedField1 = s.dottedField2 = XPtr<XObj>();
  s.members |= 0x3FF;
}

void split(XProject*, XProperty* property) {
  auto& s = as<CSplitStyle>(property);
  s.splitMode = -1;
  s.splitValue.Reset();
  s.splitRef = XPtr<XObj>();
  s.splitParam = -1;
  s.members |= 0xF;
}

}  // namespace

const std::map<LONG, DesignFiller>& DataDefaultFillers() {
  static const std::map<LONG, DesignFiller> fillers = {
      {XP_DRAWING, drawing},       {XP_FIELD_DEF, fieldDef},     {XP_DATE_TIME, dateTime},
      {XP_FIELD_VAL, fieldValue},  {XP_NAME, name},              {XP_BRANCH_LAYOUT, branchLayout},
      {XP_GROUP_LAYOUT, groupLayout}, {XP_EXP_GROUP, expGroup},  {XP_AUX_LINE, auxLine},
      {XP_REP_GROUP, repGroup},    {XP_CONSTANT, constant},      {XP_DRAWING_TABLE, table},
      {XP_DRAWING_TABLE_ITEM, tableItem}, {XP_DRAWING_LEGEND_ITEM, legendItem}, {XP_L6_BOX_LAYOUT, l6Layout},
      {XP_L6_CELL, l6Cell},        {XP_L6_ITEM, l6Item},         {XP_SPLIT, split},
      {XP_LS_BOX_LAYOUT, lsLayout}, {XP_CHART, chart},          {XP_FORMULA, oldFormula},
      {XP_FORMULA6, formula},      {XP_L5_POS, firstLayout},     {XP_L6_POS, positionLayouts},
  };
  return fillers;
}

}  // namespace vlx
