// The standard look of report texts and of the properties of design, profile and directory items.
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CIndexItemStyle.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "vlx/XProject.h"

namespace {

constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kLightGrey = 0xEBEBEB;
constexpr BYTE kLeftBottom = 8;
constexpr BYTE kLeftMiddle = 24;
constexpr BYTE kRightMiddle = 26;
constexpr BYTE kCentreMiddle = 30;
constexpr LONG kNormal = 400;
constexpr LONG kBold = 700;

struct ReportFont {
  LONG height, weight;
};

ReportFont ReportFontOf(EXProperty kind, LONG classId) {
  switch (kind) {
    case XP_TEXT:
      switch (classId) {
        case -58: return {-8, kBold};   // grouping item
        case -56: return {-8, kNormal};  // selection item
        case -55: return {-10, kBold};  // summary
        case -11: return {-8, kNormal};  // report
        default: return {0, kNormal};
      }
    case XP_LABEL_TEXT: return {-10, kBold};
    case XP_REPORT_TEXT1:
    case XP_REPORT_TEXT2:
    case XP_REPORT_TEXT3:
    case XP_REPORT_TEXT4: return {-8, kNormal};
    default: return {0, kNormal};
  }
}

// What the item's field makes of its texts.
struct FieldLook {
  LONG type = eftText;
  bool hyperlink = false;
  bool numeric = false;
};

FieldLook LookOf(XChFieldDef* fieldDef, EXProperty kind) {
  FieldLook look;
  const LONG schema = fieldDef ? fieldDef->GetSchema() : efsGeneral;
  look.type = schema & 0xFF;
  CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
  const bool linked = fieldDef && fieldDef->GetFieldDefStyle(style) && (style.members & CFieldDefStyle::M_HYPERLINKED) &&
                      (style.flags & CFieldDefStyle::F_HYPERLINKED);
  look.hyperlink = linked && kind != XP_LABEL_TEXT;
  look.numeric = (look.type == eftMoney || look.type == eftAmount) && kind != XP_LABEL_TEXT;
  return look;
}

bool BoxDefaults(vlx::CStyle* style) {
  auto* box = dynamic_cast<CBoxStyle*>(style);
  if (!box) return false;
  box->style = BORDER_SINGLE;
  box->lineColor = 0;
  box->lineStyle = LINE_SOLID;
  box->members = CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE;
  return true;
}

bool ShadowDefaults(vlx::CStyle* style) {
  auto* shadow = dynamic_cast<CShadowStyle*>(style);
  if (!shadow) return false;
  shadow->style = SHADOW_NONE;
  shadow->offsetHorizontal = shadow->offsetVertical = 1.0 / 18;
  shadow->direction = SHADOW_RIGHT_DOWN;
  shadow->shadowColor = 0;
  shadow->hiliteColor = CBackground::kWhite;
  shadow->members = CShadowStyle::kAllMembers;
  return true;
}

bool TextDefaults(vlx::CStyle* style, const FieldLook& look) {
  auto* text = dynamic_cast<CTextStyle*>(style);
  if (!text) return false;
  text->font = LOGFONT{};
  text->SetFaceName(u"Arial");
  text->font.lfHeight = -10;
  text->font.lfWeight = kNormal;
  text->font.lfItalic = text->font.lfUnderline = look.hyperlink ? 1 : 0;
  text->color = look.hyperlink ? kBlue : 0;
  text->wordWrap = 0;
  text->align = look.numeric ? kRightMiddle : kLeftMiddle;
  text->members = text->GetAllMembers();
  return true;
}

// A picture of a field starts as the project's default picture.
bool ImageDefaults(vlx::CStyle* style, XChFieldDef* fieldDef) {
  auto* image = dynamic_cast<CZtImageStyle*>(style);
  if (!image) return false;
  image->members = CZtImageStyle::kAllMembers;
  image->sizeMode = 1;
  image->scale = {100.0, 100.0};
  image->rect = {0.0, 0.0, 20.0 / 72, 25.0 / 72};
  image->keepAspectRatio = 1;
  image->align = kCentreMiddle;
  image->style = BORDER_NONE;
  image->lineColor = 0;
  image->lineStyle = LINE_SOLID;
  image->background.SetStyle(CBackground::STYLE_NONE);
  if (!fieldDef) return true;
  XProject* project = XGetProject(fieldDef);
  image->background.picture = nullptr;
  if (project) project->GetPictureStore(&image->background.picture);
  return true;
}

bool ProfileItemDefaults(vlx::CStyle* style, const FieldLook& look, XChFieldDef* fieldDef) {
  auto* item = dynamic_cast<CProfileItemStyle*>(style);
  if (!item) return false;
  item->mergeColumns = look.type == eftPicture ? 1 : 0;
  item->param = 0;
  item->labelFill.SetStyle(CBackground::STYLE_SIMPLE);
  item->labelFill.color = kLightGrey;
  item->valueFill.SetStyle(CBackground::STYLE_SIMPLE);
  item->value.Reset(XVariant::kText);
  item->iconBefore = nullptr;
  item->iconAfter = nullptr;
  for (XProperty* image : {item->iconBeforeStyle.get(), item->iconAfterStyle.get()})
    if (image) XGetItemDefaultStyle(image, XP_IMAGE, fieldDef);
  for (XProperty* shadow : {item->iconBeforeShadow.get(), item->iconAfterShadow.get()})
    if (shadow) XGetItemDefaultStyle(shadow, XP_IMAGE_SHADOW, fieldDef);
  item->members = item->GetAllMembers();
  return true;
}

bool IndexItemDefaults(vlx::CStyle* style, const FieldLook& look) {
  auto* item = dynamic_cast<CIndexItemStyle*>(style);
  if (!item) return false;
  item->param = look.type == eftPicture ? 1 : 0;
  item->fill1.SetStyle(CBackground::STYLE_SIMPLE);
  item->fill2.SetStyle(CBackground::STYLE_SIMPLE);
  item->members = item->GetAllMembers();
  return true;
}

}  // namespace

extern "C" bool XGetReportDefaultStyle(vlx::CStyle* style, EXProperty kind, LONG classId) {
  auto* text = dynamic_cast<CTextStyle*>(style);
  if (!text) return false;
  text->font = LOGFONT{};
  text->SetFaceName(u"Verdana");
  text->color = 0;
  text->wordWrap = 0;
  text->align = kLeftBottom;
  const ReportFont font = ReportFontOf(kind, classId);
  text->font.lfHeight = font.height;
  text->font.lfWeight = font.weight;
  text->members = CTextStyle::kAllMembers;
  return true;
}

extern "C" bool XGetItemDefaultStyle(vlx::CStyle* style, EXProperty kind, XChFieldDef* fieldDef) {
  if (auto* property = dynamic_cast<XProperty*>(style)) property->AllMembers = property->GetAllMembers();
  const FieldLook look = LookOf(fieldDef, kind);
  switch (kind) {
    case XP_BOX: return BoxDefaults(style);
    case XP_BOX_SHADOW:
    case XP_TEXT_SHADOW:
    case XP_IMAGE_SHADOW:
    case XP_LABEL_SHADOW: return ShadowDefaults(style);
    case XP_TEXT:
    case XP_LABEL_TEXT: return TextDefaults(style, look);
    case XP_IMAGE: return ImageDefaults(style, fieldDef);
    case XP_PROFILE_ITEM: return ProfileItemDefaults(style, look, fieldDef);
    case XP_INDEX_ITEM: return IndexItemDefaults(style, look);
    default: return false;
  }
}
