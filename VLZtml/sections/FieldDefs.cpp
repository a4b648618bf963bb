#include "sections/FieldDefs.h"

#include <map>

#include "VLZtxx/files/StoredFormula.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CFormulaStyle.h"
#include "VLZtxx/records/CNameStyle.h"
#include "sections/CReadContext.h"
#include "sections/MarkupWriteContext.h"
#include "platform/CodePage.h"
#include "values/MarkupA85.h"
#include "values/MarkupCharsets.h"
#include "values/MarkupKeywords.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

// "date" is ours: other readers take a word they do not know as "text".
constexpr ZT4::Keyword kTypes[] = {
    {"text", efsGeneral}, {"zip", efsZipCode},     {"phone", efsPhone},  {"ssn", efsSSN},
    {"title", efsTitle},  {"name", efsName},       {"amount", efsNumber}, {"photo", efsPicture},
    {"link", efsGeneral}, {"mail", efsGeneral},    {"date", efsDate},
};

// The date and time pattern of a date field; empty for the default.
std::u16string dateFormatOf(XChFieldDef* fieldDef) {
  CDateTimeStyle style(CDateTimeStyle::M_DATE_TIME_FORMAT);
  if (!fieldDef->GetDateTimeStyle(style) || style.dateTimeFormat.Tag() != XVariant::kText) return {};
  return style.dateTimeFormat.GetText();
}

const char* typeWord(XChFieldDef* fieldDef) {
  CFieldDefStyle style(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_HYPERLINKED);
  fieldDef->GetFieldDefStyle(style);
  const LONG schema = fieldDef->GetSchema();
  const LONG base = schema & 0xFF;
  if ((style.flags & CFieldDefStyle::F_HYPERLINKED) && base != eftPicture) return "link";
  if (schema == efsNumber || schema == efsMoney || schema == efsPercentage ||
      ((schema & efsCalculated) && (base == eftMoney || base == eftAmount)))
    return "amount";
  for (const ZT4::Keyword& entry : kTypes)
    if (entry.value == schema && entry.value != efsGeneral) return entry.word;
  return "text";
}

bool isTitle(const CString& name) {
  std::u16string text = name.str();
  for (WCHAR& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<WCHAR>(c - u'A' + u'a');
  return text == u"title";
}

CString nameOf(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named && named->HasName() ? named->GetName() : CString(u"--invalid name--");
}

}  // namespace

namespace ZT4_WRITE {

std::string FieldDefRef(StyleWriteContext& context, XChFieldDef* fieldDef) {
  const LONG number = fieldDef->GetId();
  const std::string id = "FldDef_" + std::to_string(number);
  if (!context.WrittenFieldDefs().insert(number).second) return id;
  xmlNodePtr element = context.AddChild(context.Section().fieldDefs, "fieldDef", ZT4::kIndent);
  context.SetAttribute(element, "id", id);
  context.SetIntAttribute(element, "uid", number);
  context.SetAttribute(element, "type", typeWord(fieldDef));
  const LONG base = fieldDef->GetType();
  if (base == eftMoney || base == eftAmount)
    context.SetAttribute(element, "valueInfoRef", context.Records().amounts.FindOrAdd(ChCopAmountInfo(fieldDef)).GetId());
  if (const std::u16string format = dateFormatOf(fieldDef); !format.empty())
    context.SetAttribute(element, "dateFormat", CString(format));
  const CString name = nameOf(fieldDef);
  CStringA bytes;
  WideToMultiByte(name.str(), ZT4::CharsetCodePage(ZT4::TextCharset(name.str())), bytes);
  if (!bytes.IsEmpty()) context.SetA85Text(element, bytes.str());
  return id;
}

}  // namespace ZT4_WRITE

namespace ZT4 {

void CFld::Read(CReadContext& context) {
  LONG uid = -1;
  context.ReadIntAttribute(Node(), "@uid", uid);
  XPtr<XChFieldDef> made;
  if (context.Project()->CreateFieldDef(&made, uid) != uid || !made) return;
  m_fieldDef = made;
  CString name;
  context.ReadFilteredText(Node(), name, CharsetCodePage(static_cast<BYTE>(context.DocumentCharset())));
  context.Assign(name.GetString(), m_fieldDef.get());
  std::string word = "text";
  context.ReadKeyword(Node(), "@type", word);
  LONG value = efsGeneral;
  ValueOf(kTypes, word, value);
  schema = static_cast<EFieldSchema>(value);
  flags = word == "link" || word == "mail" ? DWORD(CFieldDefStyle::F_HYPERLINKED) : 0;
  owner = efoPerson;
  if (schema == efsNumber) readNumberFormat(context);
  if (schema == efsName && !context.FirstNameField()) context.SetFirstNameField(m_fieldDef.get());
  else if (isTitle(name)) schema = efsTitle;
  members = M_SCHEMA | M_OWNER | M_HYPERLINKED;
  context.Apply(this, m_fieldDef.get());
  applyValueStyle(context);
}

// A money format makes the field a money field; the format's formula is kept for later. Bytes
// that do not decode completely are no formula.
void CFld::readNumberFormat(CReadContext& context) {
  CAmt* format = context.Ref(context.amounts, Node(), "@valueInfoRef", true);
  if (!format) return;
  if (format->IsMoney()) schema = efsMoney;
  std::string text;
  if (format->Node() && context.ReadKeyword(format->Node(), "ztml:formula", text) && !text.empty() &&
      !DecodeA85Text(text, m_formula))
    m_formula.clear();
}

void CFld::applyValueStyle(CReadContext& context) {
  if (schema == efsPicture) return;
  CString pattern;
  if (schema == efsDate && context.ReadChildText(Node(), "@dateFormat", pattern)) {
    XPropAuto<CPropT<CDateTimeStyle, XP_DATE_TIME>> date(CDateTimeStyle::M_DATE_TIME_FORMAT);
    date.dateTimeFormat.SetString(pattern.GetString());
    context.Apply(&date, m_fieldDef.get());
  }
  if (schema == efsNumber || schema == efsMoney) {
    CAmt* format = context.Ref(context.amounts, Node(), "@valueInfoRef", true);
    if (format && format->IsMoney() && format->Money()) context.Apply(format->Money(), m_fieldDef.get());
    else if (format && format->Amount()) context.Apply(format->Amount(), m_fieldDef.get());
    return;
  }
  CTxt* text = context.Ref(context.texts, Node(), "@valueInfoRef", true);
  if (!text) return;
  if (CShd* shadow = text->Shadow()) {
    shadow->SetKind(XP_TEXT_SHADOW);
    context.Apply(shadow, m_fieldDef.get());
  }
  if (schema == efsName) {
    XPropAuto<CPropT<CNameStyle, XP_NAME>> format(0x1);
    format.nameFormat = text->NameFormat();
    context.Apply(&format, m_fieldDef.get());
  }
  context.Apply(text, m_fieldDef.get());
}

namespace {

// Each formula goes on after the formula of the field it reads, so formulas that read each other
// in a ring stay off. After every formula taken off the list the scan starts again at the lowest
// number.
void attachFormulas(CReadContext& context) {
  std::map<LONG, CFld*> pending;
  for (const auto& [id, field] : context.fieldDefs.Readers())
    if (field->FieldDef() && !field->Formula().empty()) pending.emplace(field->FieldDef()->GetId(), field.get());
  auto entry = pending.begin();
  while (entry != pending.end()) {
    const std::vector<BYTE>& bytes = entry->second->Formula();
    XPropAuto<CPropT<CFormulaStyle, XP_FORMULA>> formula(CFormulaStyle::M_FUNCTION);
    XGetStoredFormula(context.Project(), static_cast<LONG>(bytes.size()), bytes.data(), formula);
    const bool readsField = formula.function != ef6None && formula.function != ef6Cnt;
    if (readsField && formula.fieldRef && pending.count(formula.fieldRef->GetId())) {
      ++entry;
      continue;
    }
    if (formula.function != ef6None) context.Apply(&formula, entry->second->FieldDef());
    pending.erase(entry);
    entry = pending.begin();
  }
}

}  // namespace

void ReadFieldDefs(CReadContext& context) {
  ReadSection(context, context.fieldDefs, "/ztml:chart/ztml:fieldDefs/ztml:fieldDef", nullptr);
  // A move without an anchor puts the first name field at the head of the project's fields.
  if (XChFieldDef* first = context.FirstNameField())
    context.Project()->ExecuteCommand(XCommand(kMoveAfterCode, nullptr, first));
  attachFormulas(context);
}

}  // namespace ZT4
