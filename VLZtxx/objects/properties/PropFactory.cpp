// The property factory: one creator per kind, fixed when the library is loaded.
#include <array>
#include <new>

#include "VLZtxx/properties/CPropT.h"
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

namespace {

using XPropCreator = XProperty* (*)();
constexpr size_t kKindCount = 57;

template <class Style, EXProperty N>
XProperty* CreateProp() {
  return new (std::nothrow) CPropT<Style, N>;
}

template <class Style, EXProperty... Kinds>
constexpr void Enter(std::array<XPropCreator, kKindCount>& table) {
  ((table[Kinds] = &CreateProp<Style, Kinds>), ...);
}

// Entry 40 stays empty: there is no kind 40.
constexpr std::array<XPropCreator, kKindCount> MakeFactory() {
  std::array<XPropCreator, kKindCount> table{};
  Enter<CBoxStyle, XP_BOX>(table);
  Enter<CShadowStyle, XP_BOX_SHADOW, XP_LINE_SHADOW, XP_TEXT_SHADOW, XP_IMAGE_SHADOW, XP_LABEL_SHADOW>(table);
  Enter<CLineStyle, XP_LINE, XP_LS_ITEM_LINE1, XP_LS_ITEM_LINE2>(table);
  Enter<CTextStyle, XP_TEXT, XP_LABEL_TEXT, XP_REPORT_TEXT1, XP_REPORT_TEXT2, XP_REPORT_TEXT3, XP_REPORT_TEXT4>(table);
  Enter<CZtImageStyle, XP_IMAGE>(table);
  Enter<CSubChartStyle, XP_SUBCHART>(table);
  Enter<CSubTitleStyle, XP_SUBTITLE>(table);
  Enter<CDrawingStyle, XP_DRAWING>(table);
  Enter<CFieldDefStyle, XP_FIELD_DEF>(table);
  Enter<CDateTimeStyle, XP_DATE_TIME>(table);
  Enter<CAmountStyle, XP_AMOUNT>(table);
  Enter<CMoneyStyle, XP_MONEY>(table);
  Enter<CFieldValStyle, XP_FIELD_VAL>(table);
  Enter<CNameStyle, XP_NAME>(table);
  Enter<CBranchLayout, XP_BRANCH_LAYOUT>(table);
  Enter<CSpacingStyle, XP_SPACING>(table);
  Enter<CPosLayout, XP_POS_LAYOUT>(table);
  Enter<CLSBoxLayoutStyle, XP_LS_BOX_LAYOUT>(table);
  Enter<CLSItemStyle, XP_LS_ITEM>(table);
  Enter<CProjectStyle, XP_PROJECT>(table);
  Enter<CL5PosStyle, XP_L5_POS>(table);
  Enter<CGroupLayout, XP_GROUP_LAYOUT>(table);
  Enter<CDesignItemStyle, XP_DESIGN_ITEM>(table);
  Enter<CFormulaStyle, XP_FORMULA>(table);
  Enter<CProfileItemStyle, XP_PROFILE_ITEM>(table);
  Enter<CProfileStyle, XP_PROFILE>(table);
  Enter<CExpGroupStyle, XP_EXP_GROUP>(table);
  Enter<CPictureImage, XP_PICTURE_IMAGE>(table);
  Enter<CAuxLineStyle, XP_AUX_LINE>(table);
  Enter<CRepGroupStyle, XP_REP_GROUP>(table);
  Enter<CReportStyle, XP_REPORT>(table);
  Enter<CChartStyle, XP_CHART>(table);
  Enter<CIndexItemStyle, XP_INDEX_ITEM>(table);
  Enter<CIndexStyle, XP_INDEX>(table);
  Enter<CConstantStyle, XP_CONSTANT>(table);
  Enter<CDrawingTableStyle, XP_DRAWING_TABLE>(table);
  Enter<CDrawingTableItemStyle, XP_DRAWING_TABLE_ITEM>(table);
  Enter<CDrawingLegendItemStyle, XP_DRAWING_LEGEND_ITEM>(table);
  Enter<CL6BoxLayoutStyle, XP_L6_BOX_LAYOUT>(table);
  Enter<CL6CellStyle, XP_L6_CELL>(table);
  Enter<CL6ItemStyle, XP_L6_ITEM>(table);
  Enter<CL6PosStyle, XP_L6_POS>(table);
  Enter<CSplitStyle, XP_SPLIT>(table);
  Enter<CFormula6, XP_FORMULA6>(table);
  Enter<CPictureStyle, XP_PICTURE>(table);
  return table;
}

// Constant-initialised: complete before any code of the library runs.
constinit const std::array<XPropCreator, kKindCount> g_propFactory = MakeFactory();

}  // namespace

extern "C" bool XCreateProp(XProperty** out, EXProperty kind) {
  const auto index = static_cast<uint32_t>(kind);
  XPropCreator create = index < kKindCount ? g_propFactory[index] : nullptr;
  XPtr<XProperty> created(create ? create() : nullptr);
  XObjCopyRef(created ? created->QueryProperty() : nullptr, out);
  return created != nullptr;
}
