#include "charts/subcharts/CSubTitle.h"

#include <memory>
#include <utility>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSubTitleStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/designs/CDesignList.h"
#include "charts/text/OlderFileTags.h"
#include "charts/text/RichTextStyle.h"
#include "objects/core/ReadStyle.h"
#include "objects/core/RecordReference.h"
#include "objects/core/StoredValue.h"
#include "orgdata/boxes/FormatPart.h"
#include "orgdata/boxes/XDesignFormats.h"
#include "orgdata/TCreator.h"
#include "vlx/XChDesign.h"
#include "vlx/XIFHolder.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace vlx {

namespace {

constexpr LONG kFontMask = 0x41, kTextFmtMask = 0x3BE, kShadowMask = 0x3F, kAllTextFields = 0x3FF;
constexpr LONG kSubChartDesignId = -41;
constexpr LONG kMasterPageMode = 2;

}  // namespace

XPtr<CDataUnknown> CSubTitle::designList() const {
  CDataUnknown* chart = m_pOwner ? m_pOwner->GetOwner() : nullptr;
  XPtr<XDataUnknown> found;
  if (!chart || !chart->FindRelated(kDefaultsClass, kSubChartDesignId, &found)) return {};
  XPtr<XChBoxDesign> design(static_cast<XObj*>(found.get()));
  XPtr<XChDesignList> list;
  if (!design || !design->GetDesignList(m_key, &list) || !list) return {};
  return XPtr<CDataUnknown>(dynamic_cast<CDataUnknown*>(static_cast<XObj*>(list.get())->QueryData()));
}

XPtr<CDataUnknown> CSubTitle::designItem(LONG kind) const {
  XPtr<CDataUnknown> list = designList();
  XPtr<XChDesignList> asList(static_cast<XObj*>(static_cast<XDataUnknown*>(list.get())));
  XPtr<XChDesignItem> item;
  if (!asList || !asList->GetItem(kind, &item) || !item) return {};
  return XPtr<CDataUnknown>(dynamic_cast<CDataUnknown*>(static_cast<XObj*>(item.get())->QueryData()));
}

// In master-page mode a sub-title reads and writes the entry of its id in the chart's sub-chart
// design, which the master page shows.
bool CSubTitle::masterPage() const {
  XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
  return project && project->GetMode() == kMasterPageMode;
}

// A new sub-title takes its number, font, text format and shadow from the design.
void CSubTitle::takeDesignDefaults() {
  if (XPtr<CDataUnknown> item = designItem(XP_SUBTITLE)) {
    CSubTitleStyle number(CSubTitleStyle::M_WIDTH);
    if (ReadStyle<CSubTitleStyle, XP_SUBTITLE>(*item, number) && (number.members & CSubTitleStyle::M_WIDTH)) m_number = number.width;
  }
  const XPtr<CDataUnknown> text = designItem(XP_TEXT), shadow = designItem(XP_TEXT_SHADOW);
  m_font = DesignFormat(text.get(), XDesignFormats::kFirstRef);
  m_textFmt = DesignFormat(text.get(), XDesignFormats::kSecondRef);
  m_shadow = DesignFormat(shadow.get(), XDesignFormats::kFirstRef);
}

bool CSubTitle::Attach() {
  {
    DataUseGuard guard(this);
    if (m_pFactory && !m_pFactory->IsReplaying()) takeDesignDefaults();
  }
  return CDataHolded::Attach();
}

bool CSubTitle::GetSubTitleStyle(CSubTitleStyle& style) { return ReadStyle<CSubTitleStyle, XP_SUBTITLE>(*this, style); }
bool CSubTitle::GetShadowStyle(CShadowStyle& style) { return ReadStyle<CShadowStyle, XP_TEXT_SHADOW>(*this, style); }
bool CSubTitle::GetTextStyle(CTextStyle& style) { return ReadStyle<CTextStyle, XP_TEXT>(*this, style); }

void CSubTitle::GetTextProp(XProperty* text) {
  if (!text) return;
  if (!masterPage()) {
    ReadRecords(text, {m_font.get(), m_textFmt.get()});
  } else if (const XPtr<CDataUnknown> item = designItem(XP_TEXT)) {
    item->ReadProp(text, 0);
  } else {
    text->SetMembers(0);
  }
}

XRichText* CSubTitle::richText() const {
  XIFHolder* host = m_pFactory ? m_pFactory->GetIFHolder() : nullptr;
  return host ? host->getRichText() : nullptr;
}

// The service expands the header and footer tags for the sub-chart when asked to.
void CSubTitle::convertedText(XVariant& text, bool withSubChart, bool rich) {
  GetValue(text);
  if (text.Tag() != XVariant::kText || !text.GetText()[0]) {
    text.SetString(u"");
    return;
  }
  XRichText* service = richText();
  if (!service) return;
  XPropAuto<CPropT<CTextStyle, XP_TEXT>> style(0);
  GetTextProp(&style);
  const std::u16string stored = text.GetText();
  service->SetRichText(style, stored.c_str(), withSubChart ? dynamic_cast<XChSubChart*>(m_pOwner) : nullptr);
  std::u16string converted;
  if (rich) service->GetRichTextAndRelease(style, converted);
  else service->GetTextAndRelease(converted);
  text.SetString(converted.c_str());
}

void CSubTitle::GetRichText(XVariant& text, bool withSubChart) { convertedText(text, withSubChart, true); }
void CSubTitle::GetPlainText(XVariant& text, bool withSubChart) { convertedText(text, withSubChart, false); }

LONG CSubTitle::GetPropIds(const EXProperty** ids) { return XGetSubChartPropIds(ids, m_key); }

bool CSubTitle::ReadProp(XProperty* property, LONG) {
  if (!property) return false;
  const LONG kind = property->GetPropId();
  if (masterPage() && (kind == XP_TEXT_SHADOW || kind == XP_SUBTITLE)) {
    const XPtr<CDataUnknown> item = designItem(kind);
    if (item && item->ReadProp(property, 0)) return true;
    property->SetMembers(0);
    return false;
  }
  switch (kind) {
    case XP_TEXT: return readTextStyle(property);
    case XP_TEXT_SHADOW: return ReadRecords(property, {m_shadow.get()});
    case XP_SUBTITLE:
      if (auto* style = dynamic_cast<CSubTitleStyle*>(property)) {
        style->width = m_number;
        property->SetMembers(CSubTitleStyle::M_WIDTH);
        return true;
      }
      return false;
    default: property->SetMembers(0); return false;
  }
}

// The text's own character formats win over the stored records, as the title is drawn.
bool CSubTitle::readTextStyle(XProperty* property) {
  auto* style = dynamic_cast<CTextStyle*>(property);
  XRichText* service = richText();
  if (!style || !service) {
    if (!masterPage()) return ReadRecords(property, {m_font.get(), m_textFmt.get()});
    GetTextProp(property);
    return true;
  }
  const LONG wanted = style->members ? style->members : kAllTextFields;
  XPropAuto<CPropT<CTextStyle, XP_TEXT>> filled(0);
  GetTextProp(&filled);
  XVariant shown;
  GetValue(shown);
  CTextStyle answered;
  service->SetRichText(filled, shown.Tag() == XVariant::kText ? shown.GetText() : u"", nullptr);
  service->GetTextStyleAndRelease(answered);
  if (wanted & CTextStyle::M_WORD_WRAP) {
    answered.wordWrap = filled.wordWrap;
    answered.members = (answered.members & ~CTextStyle::M_WORD_WRAP) | (filled.members & CTextStyle::M_WORD_WRAP);
  }
  *style = answered;
  style->members = answered.members & wanted;
  return true;
}

// A new text brings its own font and text format along.
void CSubTitle::deriveTextRecords() {
  XRichText* service = richText();
  if (!service || !m_pFactory || m_pFactory->IsReplaying() || m_pFactory->IsSuspended()) return;
  XPropAuto<CPropT<CTextStyle, XP_TEXT>> property(0);
  GetTextProp(&property);
  static_cast<CTextStyle&>(property) = DerivedTextStyle(*service, property, m_text);
  ApplyProp(&property, m_font.get(), kFontValue, kFontFmtClass, kFontMask);
  ApplyProp(&property, m_textFmt.get(), kTextFmtValue, kTextFmtClass, kTextFmtMask);
}

void CSubTitle::WriteProp(XProperty* property) {
  if (!property) return;
  if (masterPage()) {
    if (const XPtr<CDataUnknown> item = designItem(property->GetPropId())) item->CallWriteProp(property);
    return;
  }
  switch (property->GetPropId()) {
    case XP_TEXT:
      ApplyProp(property, m_font.get(), kFontValue, kFontFmtClass, kFontMask);
      ApplyProp(property, m_textFmt.get(), kTextFmtValue, kTextFmtClass, kTextFmtMask);
      break;
    case XP_TEXT_SHADOW: ApplyProp(property, m_shadow.get(), kShadowValue, kShadowFmtClass, kShadowMask); break;
    case XP_SUBTITLE:
      if (auto* style = dynamic_cast<CSubTitleStyle*>(property); style && (property->GetMembers() & CSubTitleStyle::M_WIDTH))
        SetValueById(kNumberValue, &style->width, 0);
      break;
    default: break;
  }
}

bool CSubTitle::GetValue(XVariant& value) {
  if (!masterPage()) {
    value.SetString(m_text.c_str());
    return true;
  }
  const auto* list = dynamic_cast<CDesignList*>(designList().get());
  value.SetString(list ? list->GetEntryText().c_str() : u"");
  return true;
}

void CSubTitle::SetValue(const XVariant& value) {
  if (!masterPage()) {
    SetValueById(kTextValue, value.GetText(), 0);
  } else if (const XPtr<CDataUnknown> list = designList()) {
    const WCHAR* text = value.GetText();
    list->SetValueById(CDesignList::kTextId, text ? text : u"", 0);
  }
}

LONG CSubTitle::setReference(LONG valueId, Held& place, LONG classId, const void* data) {
  if (ReplaceStoredReference(*this, valueId, place, classId, data) && m_pFactory)
    m_pFactory->NotifyChanged(this, kChanged);
  return 0;
}

LONG CSubTitle::SetValueById(LONG valueId, const void* data, LONG length) {
  switch (valueId) {
    case kNumberValue: {
      const double next = data ? StoredValue<double>(data) : 0.0;
      if (IsNearlyEqual(next, m_number)) return 0;
      if (m_pFactory)
        m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kNumberValue,
                                                                  static_cast<const void*>(&m_number),
                                                                  static_cast<const void*>(&next), 0, 0);
      m_number = next;
      break;
    }
    case kShadowValue: return setReference(valueId, m_shadow, kShadowFmtClass, data);
    case kFontValue: return setReference(valueId, m_font, kFontFmtClass, data);
    case kTextFmtValue: return setReference(valueId, m_textFmt, kTextFmtClass, data);
    case kTextValue: {
      const auto* text = static_cast<const WCHAR*>(data);
      const size_t count = !text ? 0 : (length > 0 ? static_cast<size_t>(length) : std::char_traits<WCHAR>::length(text));
      const std::u16string next(text ? text : u"", count);
      if (next == m_text) return 0;
      if (m_pFactory)
        m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(
            static_cast<XDataUnknown*>(this), kTextValue, static_cast<const void*>(m_text.c_str()),
            static_cast<const void*>(next.c_str()), static_cast<LONG>(m_text.size()), static_cast<LONG>(next.size()));
      m_text = next;
      if (!m_text.empty()) deriveTextRecords();
      break;
    }
    default: return 0;
  }
  if (m_pFactory) m_pFactory->NotifyChanged(this, kChanged);
  return 0;
}

void CSubTitle::EnumRefs(XAction* visitor) {
  for (CDataUnknown* record : {m_font.get(), m_textFmt.get(), m_shadow.get()})
    if (record) visitor->VisitRef(static_cast<XDataUnknown*>(record));
}

void CSubTitle::Recache(XRecache* recache) {
  for (Held* record : {std::addressof(m_font), std::addressof(m_textFmt), std::addressof(m_shadow)}) RemapHeld(*record, recache);
}

std::u16string CSubTitle::writtenText(XAction* visitor) {
  const DWORD* target = visitor->GetVersion();
  XRichText* service = richText();
  if (!service) return m_text;
  CTextStyle style;
  GetTextStyle(style);
  return OlderFileText(service, style, m_text, dynamic_cast<XChSubChart*>(m_pOwner), target ? *target : kCurrentFileVersion);
}

void CSubTitle::EnumValues(XAction* visitor) {
  visitor->VisitValue(kNumberValue, &m_number, 0);
  for (const auto& [valueId, record] : {std::pair{kFontValue, m_font.get()}, std::pair{kTextFmtValue, m_textFmt.get()},
                                        std::pair{kShadowValue, m_shadow.get()}}) {
    const LONG id = record ? record->GetKey() : -1;
    visitor->VisitValue(valueId, &id, 0);
  }
  const std::u16string text = writtenText(visitor);
  visitor->VisitValue(kTextValue, text.c_str(), static_cast<LONG>(text.size()));
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CSubTitle, vlx::kSubTitleClass> g_subTitleCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kSubTitleClass));

}  // namespace
