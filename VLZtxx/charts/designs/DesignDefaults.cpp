#include "charts/designs/DesignDefaults.h"

#include "charts/designs/DesignDefaultsData.h"

#include <map>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CIndexItemStyle.h"
#include "VLZtxx/records/CLSItemStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CPictureImage.h"
#include "VLZtxx/records/CPictureStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CReportStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "VLZtxx/records/CSubTitleStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "charts/formats/CDataCached.h"
#include "charts/formats/LocaleCodes.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "VLZtxx/records/CIndexStyle.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "vlx/XCast.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

using Filler = DesignFiller;

constexpr double kPoint = 1.0 / 72.0;
constexpr double kPictureWidth = 20.0 / 72.0, kPictureHeight = 25.0 / 72.0;
constexpr DWORD kPaperA4 = 9, kPaperLetter = 1;

XPtr<vlxpu::IPUPicture> defaultPicture(XProject* project) {
  return XPtr<vlxpu::IPUPicture>(XCast<vlxpu::IPUPicture>(DefaultRecord(project, kPictureUrlClass)));
}

void initFill(CBackground& group, int32_t kind, XProject* project) {
  group.SetStyle(kind);
  group.color = kind == CBackground::STYLE_SIMPLE ? CBackground::kWhite : CBackground::kNoColor;
  group.picture = defaultPicture(project);
}

template <class Style>
Style& as(XProperty* property) {
  return dynamic_cast<Style&>(*property);
}

void box(XProject* project, XProperty* property) {
  auto& s = as<CBoxStyle>(property);
  s.shape = SHAPE_RECTANGLE;
  initFill(s.background, CBackground::STYLE_SIMPLE, project);
  s.style = BORDER_SINGLE;
  s.lineColor = 0;
  s.lineStyle = LINE_SOLID;
  s.members |= 0x1F;
}

void shadow(XProject*, XProperty* property) {
  auto& s = as<CShadowStyle>(property);
  s.style = SHADOW_NONE;
  s.offsetHorizontal = s.offsetVertical = 4 * kPoint;
  s.direction = SHADOW_RIGHT_DOWN;
  s.shadowColor = 0;
  s.hiliteColor = 0xFFFFFF;
  s.members |= 0x3F;
}

void lineBase(CLineStyle& s, ELineStyle pen, int32_t direction, COLORREF color) {
  s.style = pen;
  s.direction = direction;
  s.color = color;
  s.width = kPoint;
  s.startArrow = s.endArrow = CArrowStyle{};
  s.members |= 0x3F;
}

void line(XProject*, XProperty* property) {
  auto& s = as<CLineStyle>(property);
  lineBase(s, LINE_SOLID, 0, 0);
  s.lineKind = 2;
  s.members |= CLineStyle::M_LINE_KIND;
}
void itemLine1(XProject*, XProperty* property) { lineBase(as<CLineStyle>(property), LINE_NONE, 3, 0xFF000000); }
void itemLine2(XProject*, XProperty* property) { lineBase(as<CLineStyle>(property), LINE_NONE, 5, 0xFF000000); }

void text(XProject*, XProperty* property) {
  auto& s = as<CTextStyle>(property);
  s.SetFaceName(u"Arial");
  s.font.lfHeight = -12;
  s.font.lfWeight = 400;
  s.font.lfItalic = s.font.lfUnderline = s.font.lfStrikeOut = 0;
  s.font.lfCharSet = 0;
  s.color = 0;
  s.align = 6;
  s.wordWrap = 0;
  s.members |= 0x3FF;
}

void image(XProject* project, XProperty* property) {
  auto& s = as<CZtImageStyle>(property);
  s.sizeMode = 1;
  s.scale = {100.0, 100.0};
  s.rect = CDoubleRect{0.0, 0.0, kPictureWidth, kPictureHeight};
  s.keepAspectRatio = 1;
  s.align = 0x1E;
  s.style = BORDER_NONE;
  s.lineColor = 0;
  s.lineStyle = LINE_SOLID;
  initFill(s.background, CBackground::STYLE_NONE, project);
  s.members |= 0xFE;
}

void subTitle(XProject*, XProperty* property) {
  auto& s = as<CSubTitleStyle>(property);
  s.width = 0.0;
  s.members |= CSubTitleStyle::M_WIDTH;
}

void spacing(XProject*, XProperty* property) {
  auto& s = as<CSpacingStyle>(property);
  s.topSpacing = s.bottomSpacing = s.horizSpacing = s.grpDistance = 11 * kPoint;
  s.vertSpacing = 7 * kPoint;
  s.members |= 0x1F;
}

void posLayout(XProject*, XProperty* property) {
  auto& s = as<CPosLayout>(property);
  s.posCode = 4;
  s.flags = CPosLayout::F_AUTO_WIDTH | CPosLayout::F_AUTO_HEIGHT;
  s.minSize = {0.625, 0.125};
  s.boxDisplacement = {0.0, 0.0};
  s.members |= 0x1 | 0x2 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | 0x100 | 0x2000 | 0x4000 | 0x8000 | 0x10000 | 0x200 | 0x400;
}

void project(XProject*, XProperty* property) {
  auto& s = as<CProjectStyle>(property);
  s.showSymbols = 1;
  s.projectFlag1 = 1;
  s.projectFlag14 = 1;
  s.hideComments = 1;
  s.projectCode = -1;
  for (XVariant* value : {&s.projectValue1, &s.projectValue2, &s.projectValue3, &s.projectValue4, &s.projectValue5})
    value->SetString(u"");
  s.members |= 0x7FFFF;
}

void designItem(XProject*, XProperty* property) {
  auto& s = as<CDesignItemStyle>(property);
  s.designCode = -1;
  s.designParam = 0;
  s.members |= 0x3;
}

void profile(XProject*, XProperty* property) {
  auto& s = as<CProfileStyle>(property);
  s.flags = 0x1 | 0x4;  // the grid and the top-box profile
  s.members |= 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x100 | 0x200 | 0x400;
}

// Each icon of a profile item starts as a default picture with the default shadow.
void profileItem(XProject* project, XProperty* property) {
  auto& s = as<CProfileItemStyle>(property);
  s.mergeColumns = 0;
  s.param = 0;
  initFill(s.labelFill, CBackground::STYLE_NONE, project);
  initFill(s.valueFill, CBackground::STYLE_NONE, project);
  s.value.SetString(u"");
  s.iconBefore = s.iconAfter = XPtr<XObj>();
  for (const CNestedProp* icon : {&s.iconBeforeStyle, &s.iconBeforeShadow, &s.iconAfterStyle, &s.iconAfterShadow})
    FillDesignDefaults(icon->get(), project);
  s.hideField = 0;
  s.members |= 0xFFF;
}

// A4 where the user's locale measures in metric units, else Letter.
DWORD paperCode(XProject* project) {
  XIFHolder* holder = project ? project->GetIFHolder() : nullptr;
  return locale::Integer(locale::Of(holder), locale::kMeasure, 1) == 0 ? kPaperA4 : kPaperLetter;
}

void report(XProject* project, XProperty* property) {
  auto& s = as<CReportStyle>(property);
  s.showDetail = 1;
  s.reportOption = 0;
  s.landscape = 1;
  s.selection = CExpressionPtr();
  initFill(s.oddFill, CBackground::STYLE_NONE, project);
  initFill(s.evenFill, CBackground::STYLE_NONE, project);
  s.oddExtra = s.evenExtra = 0;
  s.showGrid = 1;
  s.paperSize = paperCode(project);
  s.paperExtent = {0.0, 0.0};
  s.auxValue = 0;
  s.auxFlag = 0;
  s.params1 = s.params2 = {2, 1};
  s.members |= 0x3FF;
}

void pictureImage(XProject*, XProperty* property) {
  auto& s = as<CPictureImage>(property);
  s.storage = STG_NONE;
  s.format = 0;
  s.data = XVariant();
  s.name.SetString(u"");
  s.members |= CPictureImage::M_PICTURE;
}

void picture(XProject*, XProperty* property) {
  auto& s = as<CPictureStyle>(property);
  s.placement = 0x1E;
  s.targetSize = {kPictureWidth, kPictureHeight};
  s.members |= 0xF;
}

void indexItem(XProject* project, XProperty* property) {
  auto& s = as<CIndexItemStyle>(property);
  s.param = 0;
  initFill(s.fill1, CBackground::STYLE_NONE, project);
  initFill(s.fill2, CBackground::STYLE_NONE, project);
  s.members |= 0x7;
}

void index(XProject* project, XProperty* property) {
  auto& s = as<CIndexStyle>(property);
  initFill(s.oddFill, CBackground::STYLE_SIMPLE, project);
  initFill(s.evenFill, CBackground::STYLE_SIMPLE, project);
  s.showGrid = 1;
  s.members |= 0x7;
}

// A first-generation item: a shown text of width 1 with the default picture.
void lsItem(XProject* project, XProperty* property) {
  auto& s = as<CLSItemStyle>(property);
  s.itemFlags = 0x121E;
  s.itemParam = 1;
  s.itemPair = {0.0, 0.0};
  s.itemValue.SetObject(defaultPicture(project).get());
  s.members |= 0xFF;
}

// Every field, filled by the project's default record of the class.
template <LONG ClassId>
void fromRecord(XProject* project, XProperty* property) {
  CDataCached* record = DefaultRecord(project, ClassId);
  if (!record) return;  // not attached yet: left unfilled
  property->SetMembers(property->GetAllMembers());
  XVariant value;
  value.SetObject(property);
  record->GetValue(value);
}

const std::map<LONG, Filler>& table() {
  static const std::map<LONG, Filler> fillers = [] {
    std::map<LONG, Filler> t = {
      {XP_BOX, box},
      {XP_BOX_SHADOW, shadow},
      {XP_LINE, line},
      {XP_LINE_SHADOW, shadow},
      {XP_TEXT, text},
      {XP_TEXT_SHADOW, shadow},
      {XP_IMAGE, image},
      {XP_SUBCHART, fromRecord<kPageFmtClass>},
      {XP_SUBTITLE, subTitle},
      {XP_AMOUNT, fromRecord<kAmountFmtClass>},
      {XP_MONEY, fromRecord<kMoneyFmtClass>},
      {XP_SPACING, spacing},
      {XP_POS_LAYOUT, posLayout},
      {XP_LS_ITEM_LINE1, itemLine1},
      {XP_LS_ITEM_LINE2, itemLine2},
      {XP_PROJECT, project},
      {XP_DESIGN_ITEM, designItem},
      {XP_LABEL_TEXT, text},
      {XP_PROFILE, profile},
      {XP_PROFILE_ITEM, profileItem},
      {XP_REPORT, report},
      {XP_PICTURE_IMAGE, pictureImage},
      {XP_REPORT_TEXT1, text},
      {XP_REPORT_TEXT2, text},
      {XP_REPORT_TEXT3, text},
      {XP_REPORT_TEXT4, text},
      {XP_PICTURE, picture},
      {XP_IMAGE_SHADOW, shadow},
      {XP_LABEL_SHADOW, shadow},
      {XP_INDEX_ITEM, indexItem},
      {XP_INDEX, index},
      {XP_LS_ITEM, lsItem},
    };
    t.insert(DataDefaultFillers().begin(), DataDefaultFillers().end());
    return t;
  }();
  return fillers;
}

}  // namespace

CDataCached* DefaultRecord(XProject* project, LONG classId) {
  auto* owner = XCast<CDataUnknown>(static_cast<XChProject*>(project));
  XPtr<XDataUnknown> found;
  if (!owner || !owner->GetSubObject(classId, 0, &found)) return nullptr;
  return XCast<CDataCached>(found.get());  // the project's container keeps it alive
}

void FillDesignDefaults(XProperty* property, XProject* project) {
  if (!property) return;
  const auto it = table().find(property->GetPropId());
  if (it != table().end()) it->second(project, property);
}

}  // namespace vlx
