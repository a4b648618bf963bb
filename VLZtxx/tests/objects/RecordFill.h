#pragma once
// Fills every field of a property's record with one of two sets of values that differ in every
// field, so that tables over all kinds can move single fields between two records.
#include <map>

#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CBoxStyle.h"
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
#include "VLZtxx/records/CIndexItemStyle.h"
#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CL6CellStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLSBoxLayoutStyle.h"
#include "VLZtxx/records/CLSItemStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CNameStyle.h"
#include "VLZtxx/records/CPictureImage.h"
#include "VLZtxx/records/CPictureStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CRepGroupStyle.h"
#include "VLZtxx/records/CReportStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "VLZtxx/records/CSubTitleStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "VLZtxx/records/CDrawingLegendItemStyle.h"
#include "VLZtxx/records/CIndexStyle.h"
#include "objects/records/CL5PosStyle.h"
#include "VLZtxx/records/CProfileStyle.h"

namespace recordfill {

class CObject : public vlx::CObj {};

// Two engine objects per value set, alive for the test program.
inline vlx::XObj* Object(int v, int which = 0) {
  static XPtr<CObject> objects[3][2] = {{nullptr, nullptr}, {new CObject, new CObject}, {new CObject, new CObject}};
  return objects[v][which].get();
}

template <class R>
R& As(XProperty& p) {
  return dynamic_cast<R&>(p);
}

inline CBackground Fill(int v) {
  CBackground fill;
  fill.SetStyle(CBackground::STYLE_SIMPLE);
  fill.color = static_cast<COLORREF>(v);
  return fill;
}
inline XVariant Value(int v) {
  XVariant value;
  value.SetTag5(v);
  return value;
}
inline std::pair<double, double> Pair(int v) { return {v * 0.25, v * 0.5}; }
inline CDoubleRect Rect(int v) { return {v * 0.1, v * 0.2, v * 0.3, v * 0.4}; }
inline DWORD Flags(int v) { return v == 1 ? 0u : 0xFFFFFFFFu; }
inline const char16_t* Text(int v) { return v == 1 ? u"." : u","; }

using Filler = void (*)(XProperty&, int);

// The nested properties of a profile item each get one field of their own.
inline void FillNested(CProfileItemStyle& item, int v) {
  for (XProperty* image : {item.iconBeforeStyle.get(), item.iconAfterStyle.get()}) {
    As<CZtImageStyle>(*image).lineColor = static_cast<COLORREF>(v);
    image->SetMembers(CZtImageStyle::M_LINE_COLOR);
  }
  for (XProperty* shadow : {item.iconBeforeShadow.get(), item.iconAfterShadow.get()}) {
    As<CShadowStyle>(*shadow).shadowColor = static_cast<COLORREF>(v);
    shadow->SetMembers(CShadowStyle::M_SHADOW_COLOR);
  }
}

// One filler per record class. Expressions and value maps stay null: a copy of one is never
// equal to its source.
inline void FillBox(XProperty& p, int v) {
  auto& r = As<CBoxStyle>(p);
  r.shape = EBoxShape(v);
  r.background = Fill(v);
  r.style = EBorderStyle(v);
  r.lineColor = v;
  r.lineStyle = ELineStyle(v);
}

inline void FillBoxShadow(XProperty& p, int v) {
  auto& r = As<CShadowStyle>(p);
  r.style = EShadowStyle(v);
  r.offsetHorizontal = v;
  r.offsetVertical = v;
  r.direction = EShadowDir(v);
  r.shadowColor = v;
  r.hiliteColor = v;
}

inline void FillLine(XProperty& p, int v) {
  auto& r = As<CLineStyle>(p);
  r.style = ELineStyle(v);
  r.direction = v;
  r.color = v;
  r.width = v;
  r.startArrow.arrowKind = v - 1;
  r.endArrow.arrowKind = v - 1;
  r.lineKind = v;
}

inline void FillText(XProperty& p, int v) {
  auto& r = As<CTextStyle>(p);
  r.SetFaceName(v == 1 ? u"Arial" : u"Verdana");
  r.font.lfHeight = -8 - v;
  r.font.lfWeight = v;
  r.font.lfItalic = r.font.lfUnderline = r.font.lfStrikeOut = r.font.lfCharSet = BYTE(v);
  r.color = v;
  r.align = BYTE(v);
  r.wordWrap = BYTE(v);
}

inline void FillImage(XProperty& p, int v) {
  auto& r = As<CZtImageStyle>(p);
  r.sizeMode = v;
  r.scale = Pair(v);
  r.rect = Rect(v);
  r.keepAspectRatio = BYTE(v);
  r.style = EBorderStyle(v);
  r.lineColor = v;
  r.lineStyle = ELineStyle(v);
  r.background = Fill(v);
  r.align = BYTE(v);
}

inline void FillSubchart(XProperty& p, int v) {
  auto& r = As<CSubChartStyle>(p);
  r.pageFlags = Flags(v);
  r.margins = r.printMargins = Rect(v);
  r.printableSize = r.chartOffset = Pair(v);
  r.orientation = r.pageAcross = r.pageDown = r.scale = r.masterScale = v;
  r.paperSize = v;
  r.pageOverlap = v;
}

inline void FillSubtitle(XProperty& p, int v) { As<CSubTitleStyle>(p).width = v; }

inline void FillDrawing(XProperty& p, int v) {
  auto& r = As<CDrawingStyle>(p);
  r.drawingType = v;
  r.horBinding = r.vertBinding = r.binding = EDrawingBinding(v);
  r.anchor = Object(v);
  r.rect = Rect(v);
  r.hidden = r.noWrap = BYTE(v);
  r.linkTitle = r.linkAddress = Value(v);
}

inline void FillFieldDef(XProperty& p, int v) {
  auto& r = As<CFieldDefStyle>(p);
  r.schema = EFieldSchema(v);
  r.owner = EFieldOwner(v);
  r.flags = Flags(v);
}

inline void FillDateTime(XProperty& p, int v) { As<CDateTimeStyle>(p).dateTimeFormat = Value(v); }

inline void FillAmount(XProperty& p, int v) {
  auto& r = As<CAmountStyle>(p);
  r.grouping = r.numDigits = r.trailingZeros = r.negativeOrder = int16_t(v);
  r.noLeadingZero = int16_t(-v);
  r.SetThousandSep(Text(v));
  r.SetDecimalSep(Text(v));
}

inline void FillMoney(XProperty& p, int v) {
  auto& r = As<CMoneyStyle>(p);
  r.grouping = r.numDigits = r.trailingZeros = r.negativeOrder = r.positiveOrder = int16_t(v);
  r.noLeadingZero = int16_t(-v);
  r.SetThousandSep(Text(v));
  r.SetDecimalSep(Text(v));
  r.SetCurrencySymbol(Text(v));
}

inline void FillFieldVal(XProperty& p, int v) {
  auto& r = As<CFieldValStyle>(p);
  r.value = Value(v);
  r.excludeFromCalculations = BYTE(v);
}

inline void FillName(XProperty& p, int v) { As<CNameStyle>(p).nameFormat = v; }

inline void FillBranchLayout(XProperty& p, int v) {
  auto& r = As<CBranchLayout>(p);
  r.branchOption = r.style = v;
  r.displacement = Pair(v);
}

inline void FillSpacing(XProperty& p, int v) {
  auto& r = As<CSpacingStyle>(p);
  r.topSpacing = r.bottomSpacing = r.horizSpacing = r.vertSpacing = r.grpDistance = v;
}

inline void FillPosLayout(XProperty& p, int v) {
  auto& r = As<CPosLayout>(p);
  r.posCode = r.posCode2 = v;
  r.flags = Flags(v);
  r.minSize = r.boxDisplacement = Pair(v);
}

inline void FillLsBoxLayout(XProperty& p, int v) {
  auto& r = As<CLSBoxLayoutStyle>(p);
  r.margins = Rect(v);
  r.rowCount = r.columnCount = r.lsParam3 = r.lsParam4 = r.lsParam5 = v;
}

inline void FillLsItem(XProperty& p, int v) {
  auto& r = As<CLSItemStyle>(p);
  r.itemFlags = Flags(v);
  r.itemParam = v;
  r.itemPair = Pair(v);
  r.itemValue = Value(v);
}

inline void FillProject(XProperty& p, int v) {
  auto& r = As<CProjectStyle>(p);
  for (BYTE* flag : {&r.showSymbols, &r.projectFlag1, &r.showHiddenBoxes, &r.showHiddenLines, &r.showPageLines,
                     &r.showHiddenFields, &r.autoRecalcOff, &r.projectFlag12, &r.projectFlag13, &r.projectFlag14,
                     &r.showRuler, &r.showGrid, &r.hideComments})
    *flag = BYTE(v);
  r.projectCode = v;
  r.projectValue1 = r.projectValue2 = r.projectValue3 = r.projectValue4 = r.projectValue5 = Value(v);
}

inline void FillL5Pos(XProperty& p, int v) { As<CL5PosStyle>(p).layout = Object(v); }

inline void FillGroupLayout(XProperty& p, int v) {
  auto& r = As<CGroupLayout>(p);
  r.groupStyle = r.groupParam1 = r.groupParam2 = v;
}

inline void FillDesignItem(XProperty& p, int v) {
  auto& r = As<CDesignItemStyle>(p);
  r.designCode = r.designParam = v;
}

inline void FillFormula(XProperty& p, int v) {
  auto& r = As<CFormulaStyle>(p);
  r.duplicates = r.assistants = r.numberKey = v;
  r.ignoreSelectedGroup = r.excludeEmpty = r.excludeZero = BYTE(v);
  r.function = r.range = v;
  r.number = r.lowerBound = r.upperBound = v;
}

inline void FillProfileItem(XProperty& p, int v) {
  auto& r = As<CProfileItemStyle>(p);
  r.mergeColumns = r.hideField = BYTE(v);
  r.param = v;
  r.labelFill = r.valueFill = Fill(v);
  r.value = Value(v);
  r.iconBefore = Object(v);
  r.iconAfter = Object(v, 1);
  FillNested(r, v);
}

inline void FillProfile(XProperty& p, int v) {
  auto& r = As<CProfileStyle>(p);
  r.profileType = v;
  r.flags = Flags(v);
  r.htmlProfile = Value(v);
  r.auxValue = v;
  r.profileIds = {1, v};
}

inline void FillExpGroup(XProperty& p, int v) {
  auto& r = As<CExpGroupStyle>(p);
  r.displayOptions = v;
  r.active = BYTE(v);
}

inline void FillPictureImage(XProperty& p, int v) {
  auto& r = As<CPictureImage>(p);
  r.storage = EImgStgType(v);
  r.format = v;
  r.data = r.name = Value(v);
}

inline void FillAuxLine(XProperty& p, int v) {
  auto& r = As<CAuxLineStyle>(p);
  r.auxFlag = BYTE(v);
  r.displacement = Value(v);
  r.edgeOne = r.edgeTwo = EBoxEdge(v);
  r.positionOne = Object(v);
  r.positionTwo = Object(v, 1);
}

inline void FillRepGroup(XProperty& p, int v) {
  auto& r = As<CRepGroupStyle>(p);
  r.groupParam = r.includeCount = r.groupParam3 = r.groupParam4 = v;
}

inline void FillReport(XProperty& p, int v) {
  auto& r = As<CReportStyle>(p);
  r.showDetail = r.reportOption = r.landscape = r.showGrid = r.auxFlag = BYTE(v);
  r.oddFill = r.evenFill = Fill(v);
  r.paperSize = r.auxValue = r.oddExtra = r.evenExtra = v;
  r.paperExtent = Pair(v);
  r.params1 = r.params2 = {v, v};
}

inline void FillChart(XProperty& p, int v) {
  auto& r = As<CChartStyle>(p);
  r.chartFlag0 = r.chartFlag1 = r.labelRight = BYTE(v);
  r.mapOrientation = r.boxAlignment = r.arrowStyle = v;
  r.useBoxColors = BYTE(v - 1);
  r.arrowFillColor = r.arrowBorderColor = v;
  r.drillLabel = CChartStyle::DrillLabelType(v);
  r.dottedReport = CChartStyle::DottedReportType(v);
  r.dottedField1 = Object(v);
  r.dottedField2 = Object(v, 1);
}

inline void FillIndexItem(XProperty& p, int v) {
  auto& r = As<CIndexItemStyle>(p);
  r.param = v;
  r.fill1 = r.fill2 = Fill(v);
}

inline void FillIndex(XProperty& p, int v) {
  auto& r = As<CIndexStyle>(p);
  r.oddFill = r.evenFill = Fill(v);
  r.showGrid = BYTE(v);
}

inline void FillConstant(XProperty& p, int v) {
  auto& r = As<CConstantStyle>(p);
  r.value = Value(v);
  r.valueType = v;
}

inline void FillDrawingTable(XProperty& p, int v) {
  auto& r = As<CDrawingTableStyle>(p);
  r.columnCount = r.rowCount = uint16_t(v);
  r.columnWidths = r.rowHeights = Value(v);
  r.tableFlag = BYTE(v);
}

inline void FillDrawingTableItem(XProperty& p, int v) {
  auto& r = As<CDrawingTableItemStyle>(p);
  r.cellKind = v;
  r.cellValue = Value(v);
  r.cellSource = Object(v);
  r.background = Fill(v);
}

inline void FillDrawingLegendItem(XProperty& p, int v) {
  auto& r = As<CDrawingLegendItemStyle>(p);
  r.entryParts = v;
  r.entrySource = Object(v);
}

inline void FillL6BoxLayout(XProperty& p, int v) {
  auto& r = As<CL6BoxLayoutStyle>(p);
  r.margins = Rect(v);
  r.l6Param1 = r.l6Param2 = r.rowCount = r.columnCount = r.columnMode = v;
  r.columnWidths = Value(v);
}

inline void FillL6Cell(XProperty& p, int v) {
  auto& r = As<CL6CellStyle>(p);
  r.cellParam1 = r.cellParam2 = r.cellParam3 = v;
}

inline void FillL6Item(XProperty& p, int v) {
  auto& r = As<CL6ItemStyle>(p);
  r.itemFlags = Flags(v);
  r.itemRef = Object(v);
  r.itemObject = Object(v, 1);
}

inline void FillL6Pos(XProperty& p, int v) {
  auto& r = As<CL6PosStyle>(p);
  r.layout = Object(v);
  r.layout2 = Object(v, 1);
}

inline void FillSplit(XProperty& p, int v) {
  auto& r = As<CSplitStyle>(p);
  r.splitMode = r.splitParam = v;
  r.splitValue = Value(v);
  r.splitRef = Object(v);
}

inline void FillFormula6(XProperty& p, int v) {
  auto& r = As<CFormula6>(p);
  r.duplicates = r.assistants = r.roundMode = r.roundDigits = v;
  r.ignoreSelectedGroup = r.excludeEmpty = r.excludeZero = r.hasExpression = BYTE(v);
  r.function = r.range = v;
  r.arguments = {{0, Value(v)}};
  r.lowerBound = r.upperBound = v;
}

inline void FillPicture(XProperty& p, int v) {
  auto& r = As<CPictureStyle>(p);
  r.placement = Flags(v);
  r.targetSize = Pair(v);
}

// Kinds that share a record class share its filler.
inline const std::map<int, Filler>& Fillers() {
  static const std::map<int, Filler> fillers = {
      {XP_BOX, FillBox},
      {XP_BOX_SHADOW, FillBoxShadow},
      {XP_LINE, FillLine},
      {XP_TEXT, FillText},
      {XP_IMAGE, FillImage},
      {XP_SUBCHART, FillSubchart},
      {XP_SUBTITLE, FillSubtitle},
      {XP_DRAWING, FillDrawing},
      {XP_FIELD_DEF, FillFieldDef},
      {XP_DATE_TIME, FillDateTime},
      {XP_AMOUNT, FillAmount},
      {XP_MONEY, FillMoney},
      {XP_FIELD_VAL, FillFieldVal},
      {XP_NAME, FillName},
      {XP_BRANCH_LAYOUT, FillBranchLayout},
      {XP_SPACING, FillSpacing},
      {XP_POS_LAYOUT, FillPosLayout},
      {XP_LS_BOX_LAYOUT, FillLsBoxLayout},
      {XP_LS_ITEM, FillLsItem},
      {XP_PROJECT, FillProject},
      {XP_L5_POS, FillL5Pos},
      {XP_GROUP_LAYOUT, FillGroupLayout},
      {XP_DESIGN_ITEM, FillDesignItem},
      {XP_FORMULA, FillFormula},
      {XP_PROFILE_ITEM, FillProfileItem},
      {XP_PROFILE, FillProfile},
      {XP_EXP_GROUP, FillExpGroup},
      {XP_PICTURE_IMAGE, FillPictureImage},
      {XP_AUX_LINE, FillAuxLine},
      {XP_REP_GROUP, FillRepGroup},
      {XP_REPORT, FillReport},
      {XP_CHART, FillChart},
      {XP_INDEX_ITEM, FillIndexItem},
      {XP_INDEX, FillIndex},
      {XP_CONSTANT, FillConstant},
      {XP_DRAWING_TABLE, FillDrawingTable},
      {XP_DRAWING_TABLE_ITEM, FillDrawingTableItem},
      {XP_DRAWING_LEGEND_ITEM, FillDrawingLegendItem},
      {XP_L6_BOX_LAYOUT, FillL6BoxLayout},
      {XP_L6_CELL, FillL6Cell},
      {XP_L6_ITEM, FillL6Item},
      {XP_L6_POS, FillL6Pos},
      {XP_SPLIT, FillSplit},
      {XP_FORMULA6, FillFormula6},
      {XP_PICTURE, FillPicture},
      {XP_LINE_SHADOW, FillBoxShadow},
      {XP_TEXT_SHADOW, FillBoxShadow},
      {XP_IMAGE_SHADOW, FillBoxShadow},
      {XP_LABEL_SHADOW, FillBoxShadow},
      {XP_LS_ITEM_LINE1, FillLine},
      {XP_LS_ITEM_LINE2, FillLine},
      {XP_LABEL_TEXT, FillText},
      {XP_REPORT_TEXT1, FillText},
      {XP_REPORT_TEXT2, FillText},
      {XP_REPORT_TEXT3, FillText},
      {XP_REPORT_TEXT4, FillText},
  };
  return fillers;
}

}  // namespace recordfill
