#include "charts/drawings/CDrawingTableItem.h"

#include <cstring>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingTableItemStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/drawings/CDrawingTable.h"
#include "charts/drawings/DrawingRecords.h"
#include "orgdata/TCreator.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

struct RecordSlot {
  LONG valueId;
  LONG classId;
};
constexpr RecordSlot kSlots[CDrawingTableItem::kRecordCount] = {
    {0x1A, kFontFmtClass}, {0x2A, kTextFmtClass}, {0x3A, kShadowFmtClass}, {0x4A, kBckFmtClass}};
constexpr LONG kPlainTextKind = 3;



}  // namespace

// --- Interface ---

bool CDrawingTableItem::GetItemStyle(CDrawingTableItemStyle& style) {
  return drawing::ReadStyle(*this, style, XP_DRAWING_TABLE_ITEM);
}

bool CDrawingTableItem::GetTextShadow(CShadowStyle& style) { return drawing::ReadStyle(*this, style, XP_TEXT_SHADOW); }

bool CDrawingTableItem::GetTextStyle(CTextStyle& style) { return drawing::ReadStyle(*this, style, XP_TEXT); }

void CDrawingTableItem::GetText(XVariant& text, bool expand) {
  text.SetString(expand && m_type == 0 ? ExpandedText().c_str() : m_text.c_str());
}

// From left to right: a "[$" not preceded by a backslash opens a placeholder, the next "]"
// closes it. Unknown names stay as they are; scanning goes on behind the placeholder.
std::u16string CDrawingTableItem::ExpandedText() const {
  std::u16string out;
  size_t from = 0;
  size_t search = 0;
  for (;;) {
    size_t open = m_text.find(u"[$", search);
    while (open != std::u16string::npos && open > 0 && m_text[open - 1] == u'\\') open = m_text.find(u"[$", open + 1);
    if (open == std::u16string::npos) break;
    const size_t close = m_text.find(u']', open + 2);
    if (close == std::u16string::npos) break;
    bool found = false;
    const std::u16string value = constantText(m_text.substr(open + 2, close - open - 2), found);
    if (found) {
      out += m_text.substr(from, open - from);
      out += value;
      from = search = close + 1;
    } else {
      out += m_text.substr(from, close - from);
      from = search = close;
    }
  }
  return out + m_text.substr(from);
}

std::u16string CDrawingTableItem::constantText(const std::u16string& name, bool& found) const {
  XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
  XVariant value;
  found = project && project->FindConstant(name.c_str(), &value, nullptr);
  if (!found) return {};
  if (value.Tag() == XVariant::kText) return value.GetText();
  XIFHolder* host = m_pFactory->GetIFHolder();
  XLocaleInfo* locale = host ? host->getLocaleInfo() : nullptr;
  std::u16string text;
  if (locale && value.Tag() == XVariant::kNumber) locale->FormatAmount(text, value.GetDouble(), nullptr);
  if (locale && value.Tag() == XVariant::kDate) locale->FormatDate(text, value.GetDouble(), nullptr, nullptr);
  return text;
}

// --- Properties ---

LONG CDrawingTableItem::GetPropIds(const EXProperty** ids) { return XGetTablePropIds(ids, m_type); }

bool CDrawingTableItem::ReadProp(XProperty* property, LONG) {
  if (!property) return false;
  LONG asked = property->GetMembers();
  if (!asked) asked = property->GetAllMembers();
  property->SetMembers(0);
  LONG defined = 0;
  LONG filled = 0;
  switch (property->GetPropId()) {
    case XP_TEXT:
      filled = drawing::FillFromRecord(m_records[kTextFormat].get(), *property, asked & 0x3BE, defined) |
               drawing::FillFromRecord(m_records[kFont].get(), *property, asked & 0x41, defined);
      break;
    case XP_TEXT_SHADOW: filled = drawing::FillFromRecord(m_records[kTextShadow].get(), *property, asked & 0x3F, defined); break;
    case XP_DRAWING_TABLE_ITEM: {
      auto& style = dynamic_cast<CDrawingTableItemStyle&>(*property);
      if (asked & CDrawingTableItemStyle::M_BACKGROUND) {
        XPropAuto<CPropT<CBoxStyle, XP_BOX>> box(CBoxStyle::M_BACKGROUND);
        LONG unused = 0;
        if (drawing::FillFromRecord(m_records[kBackground].get(), box, CBoxStyle::M_BACKGROUND, unused))
          style.background = box.background, filled |= CDrawingTableItemStyle::M_BACKGROUND;
      }
      style.cellKind = m_type;
      style.cellValue.SetString(m_text.c_str());
      style.cellSource = XPtr<XObj>(static_cast<XObj*>(static_cast<XDataUnknown*>(m_field.get())));
      filled |= asked & (CDrawingTableItemStyle::M_CELL_KIND | CDrawingTableItemStyle::M_CELL_VALUE | CDrawingTableItemStyle::M_CELL_SOURCE);
      break;
    }
    default: return false;
  }
  property->SetMembers(filled);
  return true;
}

void CDrawingTableItem::WriteProp(XProperty* property) {
  if (!property) return;
  const auto apply = [&](XProperty& given, ERecord record, LONG mask) {
    ApplyProp(&given, static_cast<XObject*>(m_records[record].get()), kSlots[record].valueId, kSlots[record].classId, mask);
  };
  switch (property->GetPropId()) {
    case XP_TEXT: apply(*property, kFont, 0x41), apply(*property, kTextFormat, 0x3BE); break;
    case XP_TEXT_SHADOW: apply(*property, kTextShadow, 0x3F); break;
    case XP_DRAWING_TABLE_ITEM: {
      const auto& style = dynamic_cast<const CDrawingTableItemStyle&>(*property);
      if (style.members & CDrawingTableItemStyle::M_BACKGROUND) {
        XPropAuto<CPropT<CBoxStyle, XP_BOX>> box(CBoxStyle::M_BACKGROUND);
        box.background = style.background;
        apply(box, kBackground, CBoxStyle::M_BACKGROUND);
      }
      if (style.members & CDrawingTableItemStyle::M_CELL_KIND) SetValueById(kTypeValue, &style.cellKind, 0);
      if (style.members & CDrawingTableItemStyle::M_CELL_VALUE) {
        const std::u16string text = style.cellValue.Tag() == XVariant::kText ? style.cellValue.GetText() : u"";
        SetValueById(kTextValue, text.c_str(), static_cast<LONG>(text.size()));
      }
      if (style.members & CDrawingTableItemStyle::M_CELL_SOURCE) {
        auto* field = dynamic_cast<CDataUnknown*>(style.cellSource.get());
        const LONG id = field ? field->GetKey() : -1;
        SetValueById(kFieldValue, &id, 0);
      }
      break;
    }
    default: break;
  }
}

// --- Stored values ---

LONG CDrawingTableItem::SetValueById(LONG valueId, const void* data, LONG length) {
  switch (valueId) {
    case kTypeValue: setType(drawing::ReadValue<LONG>(data, 0)); break;
    case kTextValue: setText(data, length); break;
    case kFieldValue: setReference(m_field, kFieldValue, kFieldDefClass, drawing::ReadValue<LONG>(data, -1)); break;
    default:
      for (LONG i = 0; i < kRecordCount; ++i)
        if (kSlots[i].valueId == valueId) setReference(m_records[i], valueId, kSlots[i].classId, drawing::ReadValue<LONG>(data, -1));
      break;
  }
  return 0;
}

// Another content type starts without the text and field of the former one.
void CDrawingTableItem::setType(LONG type) {
  if (type == m_type) return;
  const LONG none = -1;
  SetValueById(kFieldValue, &none, 0);
  SetValueById(kTextValue, u"", 0);
  drawing::RecordValue(*this, kTypeValue, &m_type, &type, 0, 0);
  m_type = type;
  notifyDrawing();
}

void CDrawingTableItem::setText(const void* data, LONG length) {
  const std::u16string next = drawing::ReadText(data, length);
  if (next == m_text) return;
  drawing::RecordValue(*this, kTextValue, m_text.c_str(), next.c_str(), static_cast<LONG>(m_text.size()),
                       static_cast<LONG>(next.size()));
  m_text = next;
  notifyDrawing();
}

void CDrawingTableItem::setReference(XPtr<CDataUnknown>& held, LONG valueId, LONG classId, LONG id) {
  XPtr<CDataUnknown> next = drawing::ProjectObject(*this, classId, id);
  if (next.get() == held.get()) return;
  drawing::RecordReference(*this, valueId, held.get(), next.get());
  held = next;
  notifyDrawing();
}

void CDrawingTableItem::notifyDrawing() {
  if (auto* table = dynamic_cast<CDrawingTable*>(m_pOwner)) table->NotifyDrawing();
}

// --- Lifecycle and writing ---

bool CDrawingTableItem::Attach() {
  if (m_pFactory && !m_pFactory->IsReplaying()) {
    m_records[kFont] = drawing::DefaultRecord(*this, kPlainTextKind, XP_TEXT, 0);
    m_records[kTextFormat] = drawing::DefaultRecord(*this, kPlainTextKind, XP_TEXT, 1);
    m_records[kTextShadow] = drawing::DefaultRecord(*this, kPlainTextKind, XP_TEXT_SHADOW, 0);
    m_records[kBackground] = drawing::DefaultRecord(*this, kPlainTextKind, XP_BOX, 0);
    m_type = 0;
  }
  return CDataHolded::Attach();
}

void CDrawingTableItem::DropKey() {
  if (m_pFactory && !m_pFactory->IsReplaying()) {
    const LONG plain = 0;
    SetValueById(kTypeValue, &plain, 0);
  }
  DataChangeGuard guard(this);
  CDataHolded::DropKey();
}

void CDrawingTableItem::EnumRefs(XAction* visitor) {
  for (const auto& held : m_records)
    if (held) visitor->VisitRef(static_cast<XDataUnknown*>(held.get()));
  if (m_field) visitor->VisitRef(static_cast<XDataUnknown*>(m_field.get()));
}

void CDrawingTableItem::EnumValues(XAction* visitor) {
  for (LONG i = 0; i < kRecordCount; ++i) {
    const LONG id = m_records[i] ? m_records[i]->GetKey() : -1;
    visitor->VisitValue(kSlots[i].valueId, &id, 0);
  }
  visitor->VisitValue(kTypeValue, &m_type, 0);
  visitor->VisitValue(kTextValue, m_text.c_str(), static_cast<LONG>(m_text.size()));
  const LONG field = m_field ? m_field->GetKey() : -1;
  visitor->VisitValue(kFieldValue, &field, 0);
}

void CDrawingTableItem::Recache(XRecache* mapper) {
  RemapHeld(m_records[kFont], mapper);
  RemapHeld(m_records[kTextFormat], mapper);
}

}  // namespace vlx

namespace {
vlx::TCreator<vlx::CDrawingTableItem, vlx::kTableCellClass> g_drawingTableItemCreator;
}
