#pragma once
// The class ids of the engine's persistent classes, as the class registry and the stored files
// number them. Ids 0 to 4000 and from 10000 up are project parameters, one id per parameter.
#include "platform/Types.h"

namespace vlx {

constexpr LONG kLayoutItemFirstClass = -64;  // -64 to -59: first-generation box-layout items
constexpr LONG kGridLineClass = -64;
constexpr LONG kRowsCellClass = -63;
constexpr LONG kItemsRowClass = -62;
constexpr LONG kSeparatorClass = -61;
constexpr LONG kItemLabelClass = -60;
constexpr LONG kItemFieldClass = -59;
constexpr LONG kLayoutItemLastClass = -59;
constexpr LONG kReportGroupItemClass = -58;
constexpr LONG kReportSortItemClass = -57;
constexpr LONG kReportSelectionItemClass = -56;
constexpr LONG kReportSummaryClass = -55;
constexpr LONG kIndexItemClass = -54;
constexpr LONG kProfileItemClass = -53;
constexpr LONG kClampingItemClass = -52;  // a chart rule; before 7.0 also the holder of its group and criteria
constexpr LONG kDesignItemClass = -51;
constexpr LONG kDesignListClass = -50;
constexpr LONG kDefaultsClass = -49;  // the design map holding the project's defaults
constexpr LONG kProjectClass = -48;
constexpr LONG kHierarchyClass = -47;
constexpr LONG kFieldValueClass = -46;
constexpr LONG kRecordClass = -45;
constexpr LONG kAuxLineFormatClass = -44;
constexpr LONG kAuxLineClass = -43;
constexpr LONG kChartClass = -42;
constexpr LONG kSubChartClass = -41;
constexpr LONG kSubTitleClass = -40;
constexpr LONG kPositionClass = -39;  // a box
constexpr LONG kConnectorClass = -38;
constexpr LONG kFieldClass = -37;  // a field shown in a box
constexpr LONG kDrawingClass = -36;
constexpr LONG kAuthorClass = -35;
constexpr LONG kChartCacheClass = -34;
constexpr LONG kConstantClass = -33;
constexpr LONG kFormatFirstClass = -32;  // -32 to -19: format records
constexpr LONG kPictureUrlClass = -32;
constexpr LONG kPictureFmtClass = -31;
constexpr LONG kAmountFmtClass = -30;
constexpr LONG kMoneyFmtClass = -29;
constexpr LONG kFontFmtClass = -28;
constexpr LONG kTextFmtClass = -27;
constexpr LONG kArrowFmtClass = -26;
constexpr LONG kLineFmtClass = -25;
constexpr LONG kBckFmtClass = -24;
constexpr LONG kBoxFmtClass = -23;
constexpr LONG kShadowFmtClass = -22;
constexpr LONG kPageFmtClass = -21;
constexpr LONG kSpacingFmtClass = -20;
constexpr LONG kBoxLayoutClass = -19;  // a first-generation box-content layout
constexpr LONG kFormatLastClass = -19;
constexpr LONG kFieldDefClass = -18;
constexpr LONG kScenarioClass = -17;
constexpr LONG kEasyDesignClass = -16;
constexpr LONG kBoxDesignClass = -15;
constexpr LONG kRefGroupClass = -14;
constexpr LONG kClampingClass = -13;
constexpr LONG kProfileClass = -12;
constexpr LONG kReportClass = -11;
constexpr LONG kIndexClass = -10;  // a directory
constexpr LONG kOfficeClass = -9;
constexpr LONG kPersonClass = -8;
constexpr LONG kLegendClass = 4001;
constexpr LONG kLegendItemClass = 4002;
constexpr LONG kTableClass = 4003;
constexpr LONG kTableCellClass = 4004;
constexpr LONG kLayoutRootClass = 4010;
constexpr LONG kLayoutCellClass = 4011;
constexpr LONG kLayoutCellItemClass = 4012;
constexpr LONG kCriteriaClass = 4020;

constexpr bool IsParameterClass(LONG classId) { return (classId >= 0 && classId <= 4000) || classId >= 10000; }

}  // namespace vlx
