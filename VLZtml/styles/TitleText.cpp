#include "styles/TitleText.h"

#include <vector>

#include "VLZtxx/ShownTitle.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSubTitleStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "document/CDocumentReadContext.h"
#include "document/DocumentWriteContext.h"
#include "document/MarkupRichText.h"
#include "styles/TextInfo.h"
#include "values/TitleFieldCodes.h"
#include "vlx/XChart.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace ZT4_WRITE {

namespace {

// The title's plain text with its fields as codes; a stored text that is not rich is its own plain form.
std::u16string plainTitle(XRichText* service, const XVariant& stored, const CTextStyle& style,
                          std::vector<std::u16string>* formats) {
  const std::u16string text = stored.Tag() == XVariant::kText ? stored.GetText() : u"";
  if (text.rfind(u"{\\rtf", 0) != 0) return ZT4::FieldCodesOf(text, formats);
  if (!service) return {};
  std::u16string plain;
  service->SetRichText(style, text.c_str(), nullptr);
  service->GetTextAndRelease(plain);
  return ZT4::FieldCodesOf(plain, formats);
}

}  // namespace

bool ShownTitle(DocumentWriteContext& context, XChSubTitle* subTitle, CTextStyle& style, CShadowStyle& shadow,
                std::u16string& text, std::vector<std::u16string>* formats) {
  XVariant stored;
  if (!vlxutils::GetShownTitle(context.Project(), subTitle, style, shadow, stored)) return false;
  text = plainTitle(ZT4::RichTextOf(context.Project()), stored, style, formats);
  return true;
}

}  // namespace ZT4_WRITE

namespace ZT4 {

namespace {

using CSubTitleProp = XPropAuto<CPropT<CSubTitleStyle, XP_SUBTITLE>>;
using CTextProp = XPropAuto<CPropT<CTextStyle, XP_TEXT>>;

// The field's tag as the service makes it, with the field's own format in place of the default.
std::u16string serviceTag(XRichText* service, const CTitleField& field, const CTextStyle& style) {
  service->SetTextW(u"", style);
  service->InsertTag(0, static_cast<EAutoTextTag>(field.field));
  std::u16string tag;
  service->GetTextAndRelease(tag);
  return field.format.empty() ? tag : WithFormat(tag, field.format);
}

// The text as the sub-title's rich text, its fields inserted last found first; without the
// rich-text service the plain text with the engine's tags, which the engine takes as well.
std::u16string richTitle(XRichText* service, const std::u16string& plain, const std::vector<CTitleField>& fields,
                         CTextStyle& style) {
  if (!service) return WithEngineTags(plain, fields);
  std::u16string text = plain;
  for (auto field = fields.rbegin(); field != fields.rend(); ++field)
    if (field->position <= text.size()) text.insert(field->position, serviceTag(service, *field, style));
  service->SetTextW(text.c_str(), style);
  std::u16string rich;
  service->GetRichTextAndRelease(style, rich);
  return rich;
}

}  // namespace

void ReadTitle(CDocumentReadContext& context, XChSubTitle* subTitle, CTxt* record, std::u16string_view text, double width,
               const std::vector<std::u16string>& formats) {
  if (!subTitle) return;
  CSubTitleProp size(CSubTitleStyle::M_WIDTH);
  size.width = width;
  context.Apply(&size, subTitle);
  if (record) {
    if (CShd* shadow = record->Shadow()) {
      shadow->SetKind(XP_TEXT_SHADOW);
      context.Apply(shadow, subTitle);
    }
    context.Apply(record, subTitle);
  }
  std::vector<CTitleField> fields;
  const std::u16string plain = TakeFieldCodes(WithLineFeeds(text), fields);
  for (size_t i = 0; i < fields.size() && i < formats.size(); ++i) fields[i].format = formats[i];
  CTextProp style(0);
  subTitle->GetTextStyle(style);
  const std::u16string rich = richTitle(RichTextOf(context.Project()), plain, fields, style);
  context.Apply(&style, subTitle);
  context.Assign(rich.c_str(), subTitle);
}

}  // namespace ZT4
