#include "charts/boxlayout5/LSItems.h"

#include <cmath>

#include "VLZtxx/records/CLSItemStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/boxlayout5/CBoxLayout.h"
#include "charts/designs/DesignDefaults.h"
#include "objects/core/ReadStyle.h"
#include "orgdata/TCreator.h"
#include "orgdata/reports/CFormatRefs.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProperty.h"

namespace vlx {

namespace {

constexpr DWORD kFixedFlag = 0x8000;
constexpr LONG kShadowMembers = 0x3F;

XPtr<XProperty> defaultsOf(XDataFactory* factory, EXProperty kind) {
  XPtr<XProperty> value;
  if (XCreateProp(&value, kind)) FillDesignDefaults(value.get(), factory ? factory->GetProject() : nullptr);
  return value;
}

bool sameSize(const double* a, const double* b) {
  for (int i = 0; i < 2; ++i)
    if (144.0 * std::fabs(a[i] - b[i]) > 1.1920928955078125e-07) return false;
  return true;
}

// Fills the property from the record through the record's value query.
void fillFrom(CDataUnknown* record, XProperty* property, LONG asked) {
  if (!record) return;
  property->SetMembers(asked);
  XVariant value;
  value.SetObject(property);
  record->GetValue(value);
}

}  // namespace

CLSItem::CLSItem(CDataUnknown* owner, LONG key, DWORD clearedFlags) : CLSPart(owner, key) {
  // A placeholder is never stored nor drawn: it takes no shared records, which would outlive a
  // save and reopening as records nothing refers to.
  const EXProperty lines[] = {XP_LS_ITEM_LINE1, XP_LS_ITEM_LINE2};
  for (int i = 0; i < 2 && key != kLSPlaceholderKey; ++i) {
    XPtr<XProperty> line = defaultsOf(m_pFactory, lines[i]);
    if (line) line->SetMembers(CLineStyle::kAllMembers);
    m_lines[i].Set(DefaultRecord(line.get(), kLineFmtClass));
  }
  XPtr<XProperty> item = defaultsOf(m_pFactory, XP_LS_ITEM);
  if (auto* style = dynamic_cast<CLSItemStyle*>(item.get())) {
    m_value = style->itemValue;
    m_size[0] = style->itemPair.first;
    m_size[1] = style->itemPair.second;
    m_flags = style->itemFlags & ~clearedFlags;
  }
}

CItemsRow* CLSItem::Row() const { return dynamic_cast<CItemsRow*>(m_pOwner); }

bool CLSItem::fillLine(XProperty* property) const {
  const int which = property->GetPropId() == XP_LS_ITEM_LINE1 ? 0 : 1;
  return m_lines[which].Fill(property);
}

bool CLSItem::fillItemStyle(XProperty* property) const {
  auto& style = dynamic_cast<CLSItemStyle&>(*property);
  const LONG asked = property->GetMembers() ? property->GetMembers() : CLSItemStyle::kAllMembers;
  CItemsRow* row = Row();
  const int index = row ? row->IndexOf(this) : -1;
  style.itemFlags = 0;
  if (row && row->HasFixedWidths()) style.itemFlags |= kFixedFlag;
  if (IsField()) style.itemFlags |= m_flags & kCaptionFlag;
  style.itemFlags |= m_flags & (kPictureFlag | kTextFlag | kPlacementBits);
  style.itemParam = row ? row->GetItemWidth(index) : 1;
  style.itemPair = {m_size[0], m_size[1]};
  style.itemValue = m_value;
  property->SetMembers(asked);
  return true;
}

void CLSItem::applyItemStyle(XProperty* property) {
  const auto& style = dynamic_cast<const CLSItemStyle&>(*property);
  const LONG given = property->GetMembers();
  auto take = [&](LONG member, DWORD bits) {
    if (given & member) m_flags = (m_flags & ~bits) | (style.itemFlags & bits);
  };
  if (IsField()) take(CLSItemStyle::M_FLAG14, kCaptionFlag);
  take(CLSItemStyle::M_FLAG13, kPictureFlag);
  take(CLSItemStyle::M_FLAG12, kTextFlag);
  CItemsRow* row = Row();
  const bool fixed = (style.itemFlags & kFixedFlag) != 0;
  if ((given & CLSItemStyle::M_FLAG15) && row && fixed != row->HasFixedWidths()) {
    const BYTE on = fixed ? 1 : 0;
    row->SetValueById(kWidthId, &on, 0);
  }
  if ((given & CLSItemStyle::M_ITEM_PARAM) && row) row->SetWidth(row->IndexOf(this), style.itemParam);
  take(CLSItemStyle::M_ITEM_CODE, kPlacementBits);
  if (given & CLSItemStyle::M_ITEM_PAIR) {
    m_size[0] = style.itemPair.first;
    m_size[1] = style.itemPair.second;
  }
  if (given & CLSItemStyle::M_ITEM_VALUE) m_value = style.itemValue;
}

bool CLSItem::ReadProp(XProperty* property, LONG) {
  if (!property || !InRow()) return false;
  switch (property->GetPropId()) {
    case XP_LS_ITEM_LINE1:
    case XP_LS_ITEM_LINE2: return fillLine(property);
    case XP_LS_ITEM: return fillItemStyle(property);
    default: return false;
  }
}

void CLSItem::WriteProp(XProperty* property) {
  if (!property || !InRow() || !Editable()) return;
  switch (property->GetPropId()) {
    case XP_LS_ITEM_LINE1: m_lines[0].Apply(*this, property, kFirstLineId); break;
    case XP_LS_ITEM_LINE2: m_lines[1].Apply(*this, property, kSecondLineId); break;
    case XP_LS_ITEM: applyItemStyle(property); break;
    default: break;
  }
}

LONG CLSItem::SetValueById(LONG valueId, const void* data, LONG) {
  const ValueIds ids = Ids();
  LONG number = 0;
  if (valueId == kWidthId) {
    signed char width = 0;
    if (CItemsRow* row = Row(); row && ReadStored(data, width)) row->SetWidth(row->IndexOf(this), width);
  } else if (valueId == kFirstLineId || valueId == kSecondLineId) {
    m_lines[valueId == kFirstLineId ? 0 : 1].Set(ProjectRecord(kLineFmtClass, data));
  } else if (valueId == ids.flags) {
    ReadStored(data, m_flags);
  } else if (valueId == ids.size && data) {
    std::memcpy(m_size, data, sizeof m_size);
  } else if (valueId == ids.picture) {
    XPtr<CDataUnknown> picture = ProjectRecord(kPictureUrlClass, data);
    m_value.Reset();
    if (picture) m_value.SetObject(static_cast<XDataUnknown*>(picture.get()));
  } else if (valueId == ids.number && ReadStored(data, number)) {
    m_value.SetTag5(number);
  }
  return 0;
}

void CLSItem::OnLastRelease() {
  for (CLineRef& line : m_lines) line.Set({});
  m_value.Reset();
  CLSPart::OnLastRelease();
}

bool CLSItem::sameCommon(const CLSItem& other) const {
  return other.m_lines[0].Get() == m_lines[0].Get() && other.m_lines[1].Get() == m_lines[1].Get() && other.m_value == m_value &&
         other.m_flags == m_flags && sameSize(other.m_size, m_size);
}

void CLSItem::copyCommon(const CLSItem& other) {
  for (int i = 0; i < 2; ++i) m_lines[i].Set(XPtr<CDataUnknown>(other.m_lines[i].Get()));
  m_value = other.m_value;
  m_size[0] = other.m_size[0];
  m_size[1] = other.m_size[1];
  m_flags = other.m_flags;
}

void CLSItem::visitCommonRefs(XAction* visitor) const {
  for (const CLineRef& line : m_lines) line.VisitRef(visitor);
}

void CLSItem::writeWidth(XAction* visitor) const {
  CItemsRow* row = Row();
  if (!row || !row->HasFixedWidths()) return;
  const auto width = static_cast<signed char>(row->GetItemWidth(row->IndexOf(this)));
  visitor->VisitValue(kWidthId, &width, 0);
}

void CLSItem::writeValue(XAction* visitor) const {
  const ValueIds ids = Ids();
  visitor->VisitValue(ids.size, m_size, 2);
  auto* picture = dynamic_cast<CDataUnknown*>(m_value.GetObject());
  if (picture && picture->GetClassId() == kPictureUrlClass) {
    const LONG id = picture->GetKey();
    visitor->VisitValue(ids.picture, &id, 0);
  } else if (m_value.Tag() == XVariant::kLong) {
    const LONG number = m_value.GetLong();
    visitor->VisitValue(ids.number, &number, 0);
  }
  visitor->VisitValue(ids.flags, &m_flags, 0);
}

// Field items

namespace {
const EXProperty kFieldKinds[] = {XP_LS_ITEM, XP_LS_ITEM_LINE1, XP_LS_ITEM_LINE2};
const EXProperty kLabelKinds[] = {XP_TEXT_SHADOW, XP_TEXT, XP_LS_ITEM, XP_LS_ITEM_LINE1, XP_LS_ITEM_LINE2};

void visitPicture(XAction* visitor, const XVariant& value) {
  auto* picture = dynamic_cast<CDataUnknown*>(value.GetObject());
  if (picture && picture->GetClassId() == kPictureUrlClass) visitor->VisitRef(static_cast<XDataUnknown*>(picture));
}
}  // namespace

CItemField::CItemField(CDataUnknown* owner, LONG key) : CLSItem(owner, key, 0x8000) {}

LONG CItemField::GetPropIds(const EXProperty** ids) {
  *ids = kFieldKinds;
  return 3;
}

bool CItemField::GetValue(XVariant& value) {
  value.Reset();
  if (m_field) value.SetObject(static_cast<XDataUnknown*>(m_field.get()));
  return true;
}

void CItemField::SetValue(const XVariant& value) {
  if (!InRow() || !Editable()) return;
  auto* field = dynamic_cast<CDataUnknown*>(value.GetObject());
  SetFieldDef(XPtr<CDataUnknown>(field && field->GetClassId() == kFieldDefClass ? field : nullptr));
}

LONG CItemField::SetValueById(LONG valueId, const void* data, LONG length) {
  if (!InRow()) return 0;
  if (valueId != kFieldId) return CLSItem::SetValueById(valueId, data, length);
  XPtr<CDataUnknown> next = ProjectRecord(kFieldDefClass, data);
  if (CBoxLayout* layout = Layout()) layout->NoteFieldChange(m_field.get(), next.get());
  m_field = next;
  return 0;
}

void CItemField::Enumerate(XAction* visitor) {
  if (!InRow()) return;
  if (m_field) visitor->VisitRef(static_cast<XDataUnknown*>(m_field.get()));
  visitCommonRefs(visitor);
  visitPicture(visitor, m_value);
  const LONG field = m_field ? m_field->GetKey() : -1, first = m_lines[0].Id(), second = m_lines[1].Id();
  visitor->VisitValue(kFieldId, &field, 0);
  visitor->VisitValue(kFirstLineId, &first, 0);
  visitor->VisitValue(kSecondLineId, &second, 0);
  writeWidth(visitor);
  writeValue(visitor);
  visitor->VisitValue(-1, nullptr, 0);
}

void CItemField::OnLastRelease() {
  m_field = XPtr<CDataUnknown>();
  CLSItem::OnLastRelease();
}

bool CItemField::IsEqual(vlxls::ILSInfo* other) {
  auto* field = dynamic_cast<CItemField*>(other);
  return field && field->m_field.get() == m_field.get() && sameCommon(*field);
}

bool CItemField::CopyFrom(vlxls::ILSInfo* other) {
  auto* field = dynamic_cast<CItemField*>(other);
  if (!field) return false;
  copyCommon(*field);
  m_field = field->m_field;
  return true;
}

bool CItemField::GetFirstLine(CLineStyle& style) { return ReadStyle<CLineStyle, XP_LS_ITEM_LINE1>(*this, style); }
bool CItemField::GetSecondLine(CLineStyle& style) { return ReadStyle<CLineStyle, XP_LS_ITEM_LINE2>(*this, style); }
bool CItemField::GetItemStyle(CLSItemStyle& style) { return ReadStyle<CLSItemStyle, XP_LS_ITEM>(*this, style); }

void CItemField::GetText(XVariant& text) {
  text.Reset();
  text.SetString(m_field ? m_field->GetName().GetString() : u"");
}

bool CItemField::GetOwnerRow(vlxls::ILSItemsRow** row) { return HandOut(Row(), row); }

int CItemField::GetFieldDef(XChFieldDef** field) {
  if (!HandOut(m_field.get(), field)) return -1;
  return m_field->GetKey();
}

bool CItemField::GetCaption(XVariant& caption) {
  caption.Reset();
  XVariant text;
  GetText(text);
  if (!m_field || !(m_flags & kCaptionFlag) || !*text.GetText()) return false;
  CString shown(text.GetText());
  shown += u": ";
  caption.SetString(shown.GetString());
  return true;
}

// Label items

CItemLabel::CItemLabel(CDataUnknown* owner, LONG key) : CLSItem(owner, key, 0xC000) {
  XPtr<XProperty> text = defaultsOf(m_pFactory, XP_TEXT), shadow = defaultsOf(m_pFactory, XP_TEXT_SHADOW);
  if (shadow) shadow->SetMembers(kShadowMembers);
  m_shadow = DefaultRecord(shadow.get(), kShadowFmtClass);
  if (text) text->SetMembers(0x41);
  m_font = DefaultRecord(text.get(), kFontFmtClass);
  if (text) text->SetMembers(0x3BE);
  m_format = DefaultRecord(text.get(), kTextFmtClass);
}

LONG CItemLabel::GetPropIds(const EXProperty** ids) {
  *ids = kLabelKinds;
  return 5;
}

bool CItemLabel::ReadProp(XProperty* property, LONG variant) {
  if (!property || !InRow()) return false;
  const LONG asked = property->GetMembers() ? property->GetMembers() : dynamic_cast<CStyle&>(*property).GetAllMembers();
  if (property->GetPropId() == XP_TEXT) {
    fillFrom(m_font.get(), property, asked);
    fillFrom(m_format.get(), property, asked);
    property->SetMembers(asked);
    return true;
  }
  if (property->GetPropId() == XP_TEXT_SHADOW) {
    fillFrom(m_shadow.get(), property, asked);
    property->SetMembers(asked);
    return true;
  }
  return CLSItem::ReadProp(property, variant);
}

void CItemLabel::WriteProp(XProperty* property) {
  if (!property || !InRow() || !Editable()) return;
  if (property->GetPropId() == XP_TEXT) return CFormatRefs::ApplyText(*this, property, kFontId, kFormatId);
  if (property->GetPropId() == XP_TEXT_SHADOW)
    return ApplyProp(property, dynamic_cast<XObject*>(m_shadow.get()), kShadowId, kShadowFmtClass, kShadowMembers);
  CLSItem::WriteProp(property);
}

bool CItemLabel::GetValue(XVariant& value) {
  value.SetString(m_text.GetString());
  return true;
}

void CItemLabel::SetValue(const XVariant& value) {
  if (InRow() && Editable()) m_text = value.GetText();
}

LONG CItemLabel::SetValueById(LONG valueId, const void* data, LONG length) {
  if (!InRow()) return 0;
  switch (valueId) {
    case kShadowId: m_shadow = ProjectRecord(kShadowFmtClass, data); break;
    case kFontId: m_font = ProjectRecord(kFontFmtClass, data); break;
    case kFormatId: m_format = ProjectRecord(kTextFmtClass, data); break;
    case kTextId: {
      const auto* chars = static_cast<const WCHAR*>(data);
      m_text = !chars ? CString() : length > 0 ? CString(chars, length) : CString(chars);
      break;
    }
    default: return CLSItem::SetValueById(valueId, data, length);
  }
  return 0;
}

void CItemLabel::Enumerate(XAction* visitor) {
  if (!InRow()) return;
  visitCommonRefs(visitor);
  for (CDataUnknown* record : {m_font.get(), m_format.get(), m_shadow.get()})
    if (record) visitor->VisitRef(static_cast<XDataUnknown*>(record));
  visitPicture(visitor, m_value);
  auto idOf = [](const XPtr<CDataUnknown>& record) { return record ? record->GetKey() : -1; };
  const LONG ids[][2] = {{kFirstLineId, m_lines[0].Id()}, {kSecondLineId, m_lines[1].Id()}, {kFontId, idOf(m_font)},
                         {kFormatId, idOf(m_format)},     {kShadowId, idOf(m_shadow)}};
  for (const auto& [id, value] : ids) visitor->VisitValue(id, &value, 0);
  writeWidth(visitor);
  if (!m_text.IsEmpty()) visitor->VisitValue(kTextId, m_text.GetString(), m_text.GetLength());
  writeValue(visitor);
  visitor->VisitValue(-1, nullptr, 0);
}

void CItemLabel::OnLastRelease() {
  m_shadow = m_font = m_format = XPtr<CDataUnknown>();
  CLSItem::OnLastRelease();
}

bool CItemLabel::IsEqual(vlxls::ILSInfo* other) {
  auto* label = dynamic_cast<CItemLabel*>(other);
  return label && label->m_shadow.get() == m_shadow.get() && label->m_font.get() == m_font.get() &&
         label->m_format.get() == m_format.get() && label->m_text == m_text && sameCommon(*label);
}

bool CItemLabel::CopyFrom(vlxls::ILSInfo* other) {
  auto* label = dynamic_cast<CItemLabel*>(other);
  if (!label) return false;
  copyCommon(*label);
  m_shadow = label->m_shadow;
  m_font = label->m_font;
  m_format = label->m_format;
  m_text = label->m_text;
  return true;
}

bool CItemLabel::GetFirstLine(CLineStyle& style) { return ReadStyle<CLineStyle, XP_LS_ITEM_LINE1>(*this, style); }
bool CItemLabel::GetSecondLine(CLineStyle& style) { return ReadStyle<CLineStyle, XP_LS_ITEM_LINE2>(*this, style); }
bool CItemLabel::GetItemStyle(CLSItemStyle& style) { return ReadStyle<CLSItemStyle, XP_LS_ITEM>(*this, style); }
bool CItemLabel::GetShadow(CShadowStyle& style) { return ReadStyle<CShadowStyle, XP_TEXT_SHADOW>(*this, style); }
bool CItemLabel::GetTextStyle(CTextStyle& style) { return ReadStyle<CTextStyle, XP_TEXT>(*this, style); }

void CItemLabel::GetText(XVariant& text) {
  text.Reset();
  text.SetString(m_text.GetString());
}

bool CItemLabel::GetOwnerRow(vlxls::ILSItemsRow** row) { return HandOut(Row(), row); }

}  // namespace vlx

namespace {
vlx::TCreator<vlx::CItemLabel, vlx::kItemLabelClass> g_labelCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kItemLabelClass));
vlx::TCreator<vlx::CItemField, vlx::kItemFieldClass> g_fieldCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kItemFieldClass));
}  // namespace
