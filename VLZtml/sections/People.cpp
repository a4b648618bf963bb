#include "sections/People.h"

#include <charconv>
#include <cmath>

#include "sections/CReadContext.h"
#include "sections/MarkupWriteContext.h"
#include "platform/CodePage.h"
#include "sections/FieldDefs.h"
#include "values/MarkupCharsets.h"
#include "values/MarkupNumbers.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"

namespace {

constexpr double kLargestNumber = 1e15;

std::string moneyText(LONGLONG amount) {
  const bool negative = amount < 0;
  const unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(amount) : amount;
  std::string text = std::to_string(magnitude / 10000);
  if (const unsigned long long fraction = magnitude % 10000) {
    std::string digits = std::to_string(fraction + 10000).substr(1);
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return negative ? "-" + text : text;
}

std::string numberText(double value) {
  if (std::fabs(value) > kLargestNumber) value = 1e16;
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

bool isLink(XChFieldDef* fieldDef) {
  CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
  return fieldDef->GetFieldDefStyle(style) && (style.flags & CFieldDefStyle::F_HYPERLINKED);
}

// A link value is its text, ": " and its target; without a target, its text.
std::u16string linkTarget(XChFieldVal* fieldValue) {
  CFieldValStyle style(CFieldValStyle::M_VALUE);
  if (!fieldValue || !fieldValue->GetFieldValStyle(style) || style.value.Tag() != XVariant::kText) return {};
  return style.value.GetText();
}

XVariant valueOf(vlx::XObj* fieldValue) {
  XVariant value;
  if (auto* object = dynamic_cast<XObject*>(fieldValue)) object->GetValue(&value);
  return value;
}

// The box's layout decides whether the value shows its field's label.
bool showsLabel(XChPosition* position, XChFieldDef* fieldDef) {
  XPtr<vlxl6::ILSBoxLayout> layout;
  return position->GetL6BoxLayout(&layout, 1) && layout && ZT4::ShowsLabel(layout.get(), fieldDef);
}

void writeTextValue(ZT4_WRITE::MarkupWriteContext& context, xmlNodePtr element, XChPosition* position, XChField* field,
                    XChFieldDef* fieldDef) {
  CTextStyle style;
  CShadowStyle shadow;
  field->GetTextStyle(style, 1);
  field->GetShadowStyle(shadow, 1);
  const auto& record = context.TextRecord(style, shadow, showsLabel(position, fieldDef));
  context.SetAttribute(element, "valueInfoRef", record.GetId());
  XPtr<XChFieldVal> fieldValue;
  field->GetFieldVal(&fieldValue);
  XVariant value = valueOf(fieldValue.get());
  const LONG kind = fieldDef->GetType();
  if (kind == eftMoney || kind == eftAmount) {
    if (value.IsEmpty()) context.SetAttribute(element, "blank", "true");
    else if (kind == eftMoney && value.Tag() == XVariant::kMoney) context.SetAttribute(element, "amount", moneyText(value.GetMoney()));
    else context.SetAttribute(element, "amount", numberText(value.GetDouble()));
    return;
  }
  // A date goes as its number too, so that it comes back whatever its shown text.
  if (kind == eftDate && value.Tag() == XVariant::kDate) context.SetAttribute(element, "date", numberText(value.GetDouble()));
  fieldDef->FormatValue(value);
  std::u16string text = value.GetText();
  if (isLink(fieldDef))
    if (const std::u16string target = linkTarget(fieldValue.get()); !target.empty()) text += u": " + target;
  context.SetValueText(element, text, ZT4::CharsetCodePage(static_cast<BYTE>(record.GetCharset())));
}

// The picture of a photo value as a file record; a value without picture writes only its field.
void writePhotoValue(ZT4_WRITE::MarkupWriteContext& context, xmlNodePtr element, XChField* field) {
  XPtr<XChFieldVal> fieldValue;
  field->GetFieldVal(&fieldValue);
  const XVariant value = valueOf(fieldValue.get());
  auto* picture = dynamic_cast<vlxpu::IPUPicture*>(value.GetObject());
  if (!picture || picture->GetKind() == 0) return;
  const ZT4_WRITE::ChCopFileInfo file(picture, ZT4_WRITE::ChCopFileInfo::kPhoto);
  if (file.HasSource()) context.SetAttribute(element, "fileInfoRef", context.Records().files.FindOrAdd(file).GetId());
  CZtImageStyle image(CZtImageStyle::M_KEEP_ASPECT_RATIO | CZtImageStyle::M_SIZE);
  if (!field->GetPictureStyle(image, 1)) return;
  const std::pair<double, double> size{image.rect.right - image.rect.left, image.rect.bottom - image.rect.top};
  context.SetAttribute(element, "valueInfoRef", context.Records().photos.FindOrAdd(ZT4_WRITE::ChCopPhotoInfo(image, size)).GetId());
}

}  // namespace

namespace ZT4_WRITE {

void WritePerson(MarkupWriteContext& context, XChPosition* position, LONG number) {
  xmlNodePtr person = context.AddChild(context.Section().people, "person", ZT4::kIndent);
  context.SetAttribute(person, "id", "person_" + std::to_string(number));
  const std::string deeper = std::string(ZT4::kIndent) + ZT4::kIndent;
  xmlNodePtr values = context.AddChild(person, "fieldValues", deeper);
  XPtr<XIterator> fields;
  position->EnumFields(&fields);
  const std::string valueIndent = deeper + ZT4::kIndent;
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item) && item;) {
    auto* field = dynamic_cast<XChField*>(item.get());
    XPtr<XChFieldDef> fieldDef;
    if (!field || !field->GetFieldDef(&fieldDef) || !fieldDef) continue;
    const std::string ref = FieldDefRef(context, fieldDef.get());
    if (fieldDef->GetType() == eftPicture) {
      xmlNodePtr element = context.AddChild(values, "fieldPhotoValue", valueIndent);
      context.SetAttribute(element, "fieldDefRef", ref);
      writePhotoValue(context, element, field);
      continue;
    }
    xmlNodePtr element = context.AddChild(values, "fieldTextValue", valueIndent);
    context.SetAttribute(element, "fieldDefRef", ref);
    writeTextValue(context, element, position, field, fieldDef.get());
  }
  context.AppendBreak(values, deeper);
  context.AppendBreak(person, ZT4::kIndent);
}

}  // namespace ZT4_WRITE

namespace ZT4 {

// The text before the first ": "; the rest, without leading white space, becomes the value's target.
std::u16string CPrs::takeLinkTarget(CReadContext& context, const std::u16string& text, XChFieldVal* fieldValue) {
  const size_t split = text.find(u": ");
  if (split == std::u16string::npos) return text;
  const size_t start = text.find_first_not_of(u" \t\r\n", split + 2);
  if (start != std::u16string::npos) {
    XPropAuto<CPropT<CFieldValStyle, XP_FIELD_VAL>> target(CFieldValStyle::M_VALUE);
    target.value.SetString(text.substr(start).c_str());
    context.Apply(&target, fieldValue);
  }
  return text.substr(0, split);
}

void CPrs::assignPersonValue(CReadContext& context, xmlNodePtr value, CFld& field) {
  XChFieldDef* fieldDef = field.FieldDef();
  XPtr<XChFieldVal> target;
  if (!m_person->GetFieldVal(fieldDef->GetId(), &target) || !target) return;
  XCommand command(kAssignCode, nullptr, target.get());
  const LONG kind = fieldDef->GetType();
  // A blank amount stays empty rather than becoming 0.
  std::string blank;
  if ((kind == eftMoney || kind == eftAmount) && context.ReadKeyword(value, "@blank", blank) && blank == "true") return;
  std::string amount;
  if (kind == eftMoney) {
    LONGLONG money = 0;
    if (context.ReadKeyword(value, "@amount", amount)) ParseCurrency(amount, money);
    command.value.SetMoney(money);
  } else if (kind == eftAmount) {
    double number = 0;
    if (context.ReadKeyword(value, "@amount", amount)) ParseDouble(amount, number);
    command.value.SetDouble(number);
  } else if (kind == eftPicture) {
    CUrl* file = context.Ref(context.files, value, "@fileInfoRef", false);
    vlxpu::IPUPicture* picture = file ? file->Picture(context) : nullptr;
    if (!picture) return;
    command.value.SetObject(picture);
  } else if (double date = 0; kind == eftDate && context.ReadKeyword(value, "@date", amount) && ParseDouble(amount, date)) {
    command.value.Reset(XVariant::kDate);
    command.value.SetDouble(date);
  } else {
    CTxt* style = context.Ref(context.texts, value, "@valueInfoRef", false);
    CString text;
    context.ReadFilteredText(value, text, style ? CharsetCodePage(style->font.lfCharSet) : 0);
    std::u16string shown = text.str();
    if (isLink(fieldDef)) shown = takeLinkTarget(context, shown, target.get());
    command.value.SetString(shown.c_str());
  }
  context.Project()->ExecuteCommand(command);
}

void CPrs::readValue(CReadContext& context, xmlNodePtr value) {
  CFld* field = context.Ref(context.fieldDefs, value, "@fieldDefRef", false);
  if (!field || !field->FieldDef()) return;
  const LONG number = field->FieldDef()->GetId();
  context.ReadKeyword(value, "@valueInfoRef", m_valueStyles[number]);
  if (field->FieldDef()->GetKind() == efoPerson) {
    assignPersonValue(context, value, *field);
    return;
  }
  CString text;
  context.ReadFilteredText(value, text, 0);
  m_boxValues[number] = text;
}

void CPrs::Read(CReadContext& context) {
  if (!Node() || !context.Scenario() || context.Scenario()->CreatePerson(&m_person) < 0 || !m_person) return;
  for (xmlNodePtr value : context.Select(Node(), "ztml:fieldValues/ztml:fieldTextValue|ztml:fieldValues/ztml:fieldPhotoValue"))
    readValue(context, value);
}

void ReadPeople(CReadContext& context) {
  ReadSection(context, context.people, "/ztml:chart/ztml:people/ztml:person", nullptr);
}

}  // namespace ZT4
