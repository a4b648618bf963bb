// The kind lists of the engine objects. The shadow kinds follow the kind they shade, except in
// the label item of the first-generation box layout.
#include <cstddef>

#include "VLZtxx/properties/XPropIds.h"

namespace {

template <class T, size_t N>
LONG Hand(const T** out, const T (&list)[N]) {
  if (out) *out = list;
  return static_cast<LONG>(N);
}

template <class T>
LONG None(const T** out) {
  if (out) *out = nullptr;
  return 0;
}

constexpr EXProperty kProject[] = {XP_PROJECT,     XP_DESIGN_ITEM,  XP_FIELD_VAL,    XP_EXP_GROUP,   XP_PROFILE,
                                   XP_PROFILE_ITEM, XP_REPORT,       XP_REP_GROUP,    XP_LABEL_TEXT,  XP_LABEL_SHADOW,
                                   XP_REPORT_TEXT1, XP_REPORT_TEXT2, XP_REPORT_TEXT3, XP_REPORT_TEXT4, XP_INDEX,
                                   XP_INDEX_ITEM};
constexpr LONG kFieldCategories[] = {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
constexpr LONG kDrawingTypes[] = {-1, 1, 2, 3, 4, 5, 6, 7};

constexpr EXProperty kTextField[] = {XP_FIELD_DEF, XP_FORMULA6, XP_TEXT, XP_TEXT_SHADOW};
constexpr EXProperty kNameField[] = {XP_FIELD_DEF, XP_FORMULA6, XP_NAME, XP_TEXT, XP_TEXT_SHADOW};
constexpr EXProperty kDateField[] = {XP_FIELD_DEF, XP_FORMULA6, XP_DATE_TIME, XP_TEXT, XP_TEXT_SHADOW};
constexpr EXProperty kNumberField[] = {XP_FIELD_DEF, XP_FORMULA6, XP_AMOUNT, XP_TEXT, XP_TEXT_SHADOW};
constexpr EXProperty kMoneyField[] = {XP_FIELD_DEF, XP_FORMULA6, XP_MONEY, XP_TEXT, XP_TEXT_SHADOW};
constexpr EXProperty kPictureField[] = {XP_FIELD_DEF, XP_FORMULA6, XP_IMAGE, XP_IMAGE_SHADOW};

constexpr EXProperty kAuxLine[] = {XP_AUX_LINE, XP_LINE, XP_LINE_SHADOW};
constexpr EXProperty kLineDrawing[] = {XP_DRAWING, XP_LINE, XP_LINE_SHADOW};
constexpr EXProperty kShapeDrawing[] = {XP_DRAWING, XP_BOX, XP_BOX_SHADOW};
constexpr EXProperty kTextDrawing[] = {XP_DRAWING, XP_BOX, XP_BOX_SHADOW, XP_TEXT, XP_TEXT_SHADOW};
constexpr EXProperty kDateDrawing[] = {XP_DRAWING, XP_BOX, XP_BOX_SHADOW, XP_TEXT, XP_TEXT_SHADOW, XP_DATE_TIME};
constexpr EXProperty kPictureDrawing[] = {XP_DRAWING, XP_BOX, XP_BOX_SHADOW, XP_IMAGE, XP_IMAGE_SHADOW};

constexpr EXProperty kLegendItem[] = {XP_DRAWING_LEGEND_ITEM, XP_TEXT, XP_TEXT_SHADOW, XP_BOX, XP_BOX_SHADOW};
constexpr EXProperty kTable[] = {XP_DRAWING_TABLE, XP_LINE};
constexpr EXProperty kTextCell[] = {XP_DRAWING_TABLE_ITEM, XP_TEXT, XP_TEXT_SHADOW};
constexpr EXProperty kNumberCell[] = {XP_DRAWING_TABLE_ITEM, XP_TEXT, XP_TEXT_SHADOW, XP_AMOUNT};
constexpr EXProperty kDesign[] = {XP_BRANCH_LAYOUT, XP_SPACING, XP_POS_LAYOUT, XP_LINE,  XP_LINE_SHADOW, XP_TEXT,
                                  XP_TEXT_SHADOW,   XP_BOX,     XP_BOX_SHADOW, XP_IMAGE, XP_IMAGE_SHADOW};
constexpr EXProperty kExpGroup[] = {XP_EXP_GROUP};
constexpr EXProperty kProfile[] = {XP_PROFILE, XP_BOX, XP_BOX_SHADOW};
constexpr EXProperty kProfilePicture[] = {XP_PROFILE_ITEM, XP_LABEL_TEXT, XP_IMAGE, XP_IMAGE_SHADOW};
constexpr EXProperty kProfileText[] = {XP_PROFILE_ITEM, XP_LABEL_TEXT, XP_TEXT, XP_TEXT_SHADOW};
constexpr EXProperty kIndex[] = {XP_INDEX};
constexpr EXProperty kIndexPicture[] = {XP_INDEX_ITEM, XP_LABEL_TEXT, XP_IMAGE, XP_IMAGE_SHADOW};
constexpr EXProperty kIndexText[] = {XP_INDEX_ITEM, XP_LABEL_TEXT, XP_TEXT, XP_TEXT_SHADOW};
constexpr EXProperty kFieldVal[] = {XP_FIELD_VAL};
constexpr EXProperty kPictureInBox[] = {XP_FIELD_VAL, XP_IMAGE, XP_IMAGE_SHADOW};
constexpr EXProperty kTextInBox[] = {XP_FIELD_VAL, XP_TEXT, XP_TEXT_SHADOW};
constexpr EXProperty kPosition[] = {XP_BRANCH_LAYOUT, XP_SPACING,  XP_LINE, XP_LINE_SHADOW,
                                    XP_POS_LAYOUT,    XP_L6_POS, XP_BOX,  XP_BOX_SHADOW};
constexpr EXProperty kGroup[] = {XP_GROUP_LAYOUT, XP_SPACING};
constexpr EXProperty kConnector[] = {XP_LINE, XP_LINE_SHADOW};
constexpr EXProperty kChart[] = {XP_CHART, XP_SPLIT, XP_TEXT};
constexpr EXProperty kSubChart[] = {XP_SUBCHART, XP_BRANCH_LAYOUT, XP_SPACING, XP_LINE, XP_LINE_SHADOW, XP_BOX, XP_BOX_SHADOW};
constexpr EXProperty kSubTitle[] = {XP_SUBTITLE, XP_TEXT, XP_TEXT_SHADOW};
constexpr EXProperty kBoxLayout[] = {XP_LS_BOX_LAYOUT};
constexpr EXProperty kLabelItem[] = {XP_TEXT_SHADOW, XP_TEXT, XP_LS_ITEM, XP_LS_ITEM_LINE1, XP_LS_ITEM_LINE2};
constexpr EXProperty kFieldItem[] = {XP_LS_ITEM, XP_LS_ITEM_LINE1, XP_LS_ITEM_LINE2};
constexpr EXProperty kLSLine[] = {XP_LINE};
constexpr EXProperty kRepSummary[] = {XP_TEXT};
constexpr EXProperty kRepItem[] = {XP_REP_GROUP, XP_TEXT};
constexpr EXProperty kReport[] = {XP_REPORT,       XP_REPORT_TEXT1, XP_REPORT_TEXT2, XP_REPORT_TEXT3,
                                  XP_REPORT_TEXT4, XP_LABEL_TEXT,   XP_TEXT};

// Value type 5 is the picture: its items carry an image style and its shadow in place of a text.
bool IsPicture(LONG valueType) { return (valueType & 0xFF) == 5; }

}  // namespace

extern "C" {

LONG XGetProjectPropIds(const EXProperty** ids, LONG) { return Hand(ids, kProject); }
LONG XGetFieldCtgListIds(const LONG** codes) { return Hand(codes, kFieldCategories); }
LONG XGetDrawingListIds(const LONG** codes) { return Hand(codes, kDrawingTypes); }

LONG XGetFieldCtgPropIds(const EXProperty** ids, LONG category) {
  switch (category) {
    case -1: return Hand(ids, kProject);
    case 1: case 2: case 3: case 4: case 5: case 6: case 13: return Hand(ids, kTextField);
    case 7: return Hand(ids, kNameField);
    case 8: return Hand(ids, kDateField);
    case 9: return Hand(ids, kNumberField);
    case 10: case 11: return Hand(ids, kMoneyField);
    case 12: return Hand(ids, kPictureField);
    default: return None(ids);
  }
}

LONG XGetFieldDefPropIds(const EXProperty** ids, LONG typeWord) { return XGetFieldCtgPropIds(ids, (typeWord >> 8) & 0xFF); }

LONG XGetDrawingPropIds(const EXProperty** ids, LONG drawingType) {
  switch (drawingType) {
    case -1: return Hand(ids, kAuxLine);
    case 1: return Hand(ids, kLineDrawing);
    case 2: return Hand(ids, kShapeDrawing);
    case 3: case 4: case 7: return Hand(ids, kTextDrawing);
    case 5: return Hand(ids, kDateDrawing);
    case 6: return Hand(ids, kPictureDrawing);
    default: return None(ids);
  }
}

LONG XGetAuxLinePropIds(const EXProperty** ids, LONG) { return Hand(ids, kAuxLine); }
LONG XGetLegendPropIds(const EXProperty** ids, LONG item) { return item == 0 ? Hand(ids, kLegendItem) : None(ids); }

LONG XGetTablePropIds(const EXProperty** ids, LONG cellType) {
  switch (cellType) {
    case -1: return Hand(ids, kTable);
    case 0: case 2: return Hand(ids, kTextCell);
    case 1: return Hand(ids, kNumberCell);
    default: return None(ids);
  }
}

LONG XGetDesignPropIds(const EXProperty** ids, LONG) { return Hand(ids, kDesign); }
LONG XGetExpGroupPropIds(const EXProperty** ids, LONG) { return Hand(ids, kExpGroup); }

LONG XGetProfilePropIds(const EXProperty** ids, LONG valueType) {
  if (valueType == -1) return Hand(ids, kProfile);
  return IsPicture(valueType) ? Hand(ids, kProfilePicture) : Hand(ids, kProfileText);
}

LONG XGetIndexPropIds(const EXProperty** ids, LONG) { return Hand(ids, kIndex); }
LONG XGetIndexItemPropIds(const EXProperty** ids, LONG valueType) {
  return IsPicture(valueType) ? Hand(ids, kIndexPicture) : Hand(ids, kIndexText);
}
LONG XGetFieldValPropIds(const EXProperty** ids, LONG) { return Hand(ids, kFieldVal); }
LONG XGetFieldPropIds(const EXProperty** ids, LONG valueType) {
  return IsPicture(valueType) ? Hand(ids, kPictureInBox) : Hand(ids, kTextInBox);
}

// Types 1 to 5 and 10 are boxes; 6 groups other positions and carries only their layout and line.
LONG XGetPositionPropIds(const EXProperty** ids, LONG positionType) {
  if ((positionType >= 1 && positionType <= 5) || positionType == 10) return Hand(ids, kPosition);
  if (positionType != 6) return None(ids);
  if (ids) *ids = kPosition;
  return 4;
}

LONG XGetGroupPropIds(const EXProperty** ids, LONG) { return Hand(ids, kGroup); }
LONG XGetConnectorPropIds(const EXProperty** ids, LONG) { return Hand(ids, kConnector); }
LONG XGetChartPropIds(const EXProperty** ids, LONG) { return Hand(ids, kChart); }

LONG XGetSubChartPropIds(const EXProperty** ids, LONG subTitle) {
  if (subTitle == -1) return Hand(ids, kSubChart);
  return subTitle >= 0 && subTitle <= 6 ? Hand(ids, kSubTitle) : None(ids);
}

LONG XGetBoxLayoutPropIds(const EXProperty** ids, LONG) { return Hand(ids, kBoxLayout); }
LONG XGetLSItemPropIds(const EXProperty** ids, LONG itemType) {
  return itemType == 1 ? Hand(ids, kLabelItem) : Hand(ids, kFieldItem);
}
LONG XGetLSLinePropIds(const EXProperty** ids, LONG) { return Hand(ids, kLSLine); }
LONG XGetRepSummaryPropIds(const EXProperty** ids, LONG) { return Hand(ids, kRepSummary); }
LONG XGetRepItemPropIds(const EXProperty** ids, LONG itemType) {
  return itemType == 0 || itemType == 2 ? Hand(ids, kRepItem) : None(ids);
}
LONG XGetReportPropIds(const EXProperty** ids, LONG) { return Hand(ids, kReport); }

}  // extern "C"
