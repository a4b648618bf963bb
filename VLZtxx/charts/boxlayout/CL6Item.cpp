#include "charts/boxlayout/CL6Item.h"

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "charts/boxlayout/CL6Cell.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/designs/DesignDefaults.h"
#include "charts/formats/CPictureUrl.h"
#include "orgdata/TCreator.h"
#include "vlx/XCast.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

enum : LONG {
  kFlagsLowId = 20, kFlagsId = 212, kTextId = 131, kFieldId = 138, kProfileId = 154, kOldSeparatorId = 74,
};
constexpr DWORD kStoredLowFlags = 0xF000;
constexpr DWORD kNewerVersion = 0x700F2;

struct RecordRow {
  LONG valueId;
  LONG classId;
};
constexpr RecordRow kRecords[CL6Item::kRecordCount] = {
    {58, kPictureUrlClass}, {42, kPictureFmtClass}, {298, kBckFmtClass}, {314, kBoxFmtClass}, {330, kShadowFmtClass},
    {106, kFontFmtClass},   {122, kTextFmtClass},   {90, kShadowFmtClass}, {234, kBoxFmtClass}, {250, kBoxFmtClass},
    {266, kBoxFmtClass},    {282, kBoxFmtClass},    {186, kBckFmtClass}, {202, kShadowFmtClass},
};

bool newerOnly(LONG which) { return which >= CL6Item::kPictureBack && which <= CL6Item::kPictureShadow; }
bool textOnly(LONG which) { return which >= CL6Item::kFont && which <= CL6Item::kTextShadow; }

LONG idOf(const XPtr<CDataUnknown>& object) { return object ? object->GetKey() : -1; }

CDataUnknown* projectOf(XDataFactory* factory) {
  return factory ? XCast<CDataUnknown>(factory->GetProjectObject()) : nullptr;
}

XPtr<CDataUnknown> projectObject(XDataFactory* factory, LONG classId, LONG id) {
  XPtr<XDataUnknown> found;
  if (CDataUnknown* project = projectOf(factory)) project->GetSubObject(classId, id, &found);
  return XPtr<CDataUnknown>(XCast<CDataUnknown>(found.get()));
}

XPtr<CDataUnknown> cached(XDataFactory* factory, XProperty* property, LONG classId) {
  XDataUnknown* found = factory && property ? factory->GetCached(property, classId) : nullptr;
  return XPtr<CDataUnknown>(XCast<CDataUnknown>(found));
}

XPtr<XProperty> defaults(XDataFactory* factory, EXProperty kind) {
  XPtr<XProperty> value;
  if (XCreateProp(&value, kind)) FillDesignDefaults(value.get(), factory ? factory->GetProject() : nullptr);
  return value;
}

CString fieldName(XChFieldDef* field) {
  auto* object = XCast<XObject>(field);
  return object ? object->GetName() : CString();
}

}  // namespace

CL6Item::CL6Item(CDataUnknown* owner, LONG key, XChFieldDef* field)
    : CDataUnknown(owner, key), m_type(field ? kL6FieldItem : kL6TextItem),
      m_flags(key == kL6PictureTemplate ? kPictureFlag : kTextFlag) {
  if (field) m_content.SetObject(field);
  else m_content.SetString(u"");
  takeDefaults();
}

// Edges start without a border and the background without a fill, so that the box's own fill
// shows through.
XPtr<XProperty> CL6Item::edgeDefaults() const {
  XPtr<XProperty> edge = defaults(m_pFactory, XP_BOX);
  if (auto* box = edge ? XCast<CBoxStyle>(edge.get()) : nullptr) {
    box->style = BORDER_NONE;
    box->lineColor = CBackground::kNoColor;
    box->background = CBackground();
  }
  return edge;
}

XPtr<CDataUnknown> CL6Item::DefaultFrame() const { return cached(m_pFactory, edgeDefaults().get(), kBoxFmtClass); }

void CL6Item::takeDefaults() {
  XPtr<XProperty> text = defaults(m_pFactory, XP_TEXT), textShadow = defaults(m_pFactory, XP_TEXT_SHADOW);
  XPtr<XProperty> image = defaults(m_pFactory, XP_IMAGE), imageShadow = defaults(m_pFactory, XP_IMAGE_SHADOW);
  XPtr<XProperty> edge = edgeDefaults();
  m_records[kPictureSource] = projectObject(m_pFactory, kPictureUrlClass, 0);
  m_records[kPictureFormat] = cached(m_pFactory, image.get(), kPictureFmtClass);
  m_records[kPictureBack] = cached(m_pFactory, image.get(), kBckFmtClass);
  m_records[kPictureFrame] = cached(m_pFactory, image.get(), kBoxFmtClass);
  m_records[kPictureShadow] = cached(m_pFactory, imageShadow.get(), kShadowFmtClass);
  if (IsTextType()) {
    m_records[kFont] = cached(m_pFactory, text.get(), kFontFmtClass);
    m_records[kTextFormat] = cached(m_pFactory, text.get(), kTextFmtClass);
    m_records[kTextShadow] = cached(m_pFactory, textShadow.get(), kShadowFmtClass);
  }
  const XPtr<CDataUnknown> border = cached(m_pFactory, edge.get(), kBoxFmtClass);
  for (LONG which = kLeftEdge; which <= kBottomEdge; ++which) m_records[which] = border;
  m_records[kBackground] = cached(m_pFactory, edge.get(), kBckFmtClass);
  m_records[kShadow] = cached(m_pFactory, textShadow.get(), kShadowFmtClass);
}

bool CL6Item::GetValue(XVariant& value) {
  value = m_content;
  return true;
}

void CL6Item::SetValue(const XVariant& value) {
  if (IsTextType() && IsEditable()) m_content = value;
}

LONG CL6Item::GetFieldDef(XChFieldDef** out) {
  XPtr<XChFieldDef> field = m_content.GetFieldDef();
  if (!field) return XNoInterface(out), -1;
  if (out) XObjCopyRef(field.get(), out);
  return field->GetId();
}

CL6Cell* CL6Item::Cell() const { return XCast<CL6Cell>(m_pOwner); }

LONG CL6Item::Index() const { return Cell() ? m_key : -1; }

bool CL6Item::IsEditable() {
  CL6Cell* cell = Cell();
  return cell && cell->IsEditable();
}

bool CL6Item::IsEqual(const CL6Item& other) const {
  for (LONG which = 0; which < kRecordCount; ++which)
    if (m_records[which].get() != other.m_records[which].get()) return false;
  return m_type == other.m_type && m_flags == other.m_flags && m_profile.get() == other.m_profile.get() &&
         m_content == other.m_content && m_label == other.m_label;
}

bool CL6Item::CopyFrom(const CL6Item& other) {
  if (!IsEditable()) return false;
  m_flags = other.m_flags;
  m_records = other.m_records;
  m_profile = other.m_profile;
  m_content = other.m_content;
  m_label = other.m_label;
  return true;
}

void CL6Item::GetCaption(XVariant& out) const {
  // A picture is known by its file name or address.
  const auto* picture = XCast<const CPictureUrl>(m_records[kPictureSource].get());
  if ((m_flags & kPictureFlag) && m_type != kL6FieldItem && picture && !picture->GetText().empty())
    return out.SetString(picture->GetText().c_str());
  XPtr<XChFieldDef> field = m_content.GetFieldDef();
  if (field) {
    CString name = fieldName(field.get());
    if (IsTextType()) name += u":";
    out.SetString(name.GetString());
  } else if (m_content.Tag() == XVariant::kText) {
    out.SetString(m_content.GetText());
  } else {
    out.SetString(u"");
  }
}

bool CL6Item::IsEmpty() {
  CL6Cell* cell = Cell();
  return !cell || cell->IsEmpty();
}

bool CL6Item::IsEqual(vlxl6::ILSInfo* other) {
  auto* item = XCast<CL6Item>(other);
  return item && IsEqual(*item);
}

bool CL6Item::CopyFrom(vlxl6::ILSInfo* other) {
  auto* item = XCast<CL6Item>(other);
  return item && CopyFrom(*item);
}

bool CL6Item::RemoveFromCell() {
  CL6Cell* cell = Cell();
  return cell && cell->RemoveItem(m_key);
}

bool CL6Item::Shows(XChFieldDef* field) const {
  return IsTextType() && field && m_content.GetFieldDef().get() == field;
}

bool CL6Item::ForgetField(XChFieldDef* field) {
  if (!Shows(field)) return false;
  m_content.SetString(fieldName(field).GetString());
  return true;
}

// A field of another project is known here by its name only.
void CL6Item::showFieldNamed(const CString& name) {
  XPtr<XIterator> defs;
  if (XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr) project->EnumFieldDefs(&defs);
  for (XPtr<XObj> next; defs && defs->GetNext(&next) && next;)
    if (XPtr<XChFieldDef> def(next.get()); def && fieldName(def.get()) == name)
      return m_content.SetObject(static_cast<XDataUnknown*>(XCast<CDataUnknown>(def.get())));
  m_content.SetString(name.GetString());
}

void CL6Item::CopyInto(CL6Item& into) const {
  auto& self = const_cast<CL6Item&>(*this);
  for (EXProperty kind : {XP_L6_ITEM, XP_BOX, XP_BOX_SHADOW, XP_TEXT, XP_TEXT_SHADOW, XP_IMAGE, XP_IMAGE_SHADOW}) {
    XPtr<XProperty> look;
    if (!XCreateProp(&look, kind)) continue;
    look->SetMembers(look->GetAllMembers());
    if (self.ReadProp(look.get(), 0)) into.WriteProp(look.get());
  }
  for (LONG edge = 1; edge <= 4; ++edge) {
    CBoxStyle line(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE);
    if (self.GetEdgeStyle(edge, line)) into.SetEdgeStyle(edge, line);
  }
  if (m_type == kL6FieldItem) into.m_label = m_label;
  if (!IsTextType() || !into.IsTextType()) return;
  XPtr<XChFieldDef> shown = m_content.GetFieldDef();
  if (shown) into.showFieldNamed(fieldName(shown.get()));
  else into.m_content.SetString(m_content.Tag() == XVariant::kText ? m_content.GetText() : u"");
}

bool CL6Item::ForgetProfile(XDataUnknown* profile) {
  if (!profile || static_cast<XDataUnknown*>(m_profile.get()) != profile) return false;
  m_profile = XPtr<CDataUnknown>();
  return true;
}

CString CL6Item::defaultLabel() const {
  XVariant caption;
  GetCaption(caption);
  return CString(caption.GetText()) + u":";
}

void CL6Item::GetLabelText(XVariant& out) const {
  if (m_type != kL6FieldItem) return out.SetString(u"");
  out.SetString(m_label.IsEmpty() ? defaultLabel().GetString() : m_label.GetString());
}

bool CL6Item::GetLabelPrefix(XVariant& out) const {
  if (!(m_flags & kLabelFlag)) return out.SetString(u""), false;
  const CString label = m_label.IsEmpty() ? defaultLabel() : m_label;
  out.SetString((label + u" ").GetString());
  return true;
}

void CL6Item::SetLabelText(const WCHAR* text) {
  if (m_type != kL6FieldItem || !IsEditable()) return;
  m_label = !text || defaultLabel() == text ? CString() : CString(text);
}

void CL6Item::Recache(XRecache* recache) {
  RemapHeld(m_records[kPictureSource], recache);
  if (!IsTextType()) return;
  RemapHeld(m_records[kFont], recache);
  RemapHeld(m_records[kTextFormat], recache);
}

void CL6Item::OnLastRelease() {
  for (auto& record : m_records) record = XPtr<CDataUnknown>();
  m_profile = XPtr<CDataUnknown>();
  CDataUnknown::OnLastRelease();
}

// References first, then the values: readers resolve each id against what they have read.
void CL6Item::Enumerate(XAction* visitor) {
  if (!visitor) return;
  const DWORD* target = visitor->GetVersion();
  const DWORD version = target ? *target : kNewerVersion;
  writeRefs(visitor, version);
  writeValues(visitor, version);
  visitor->VisitValue(-1, nullptr, 0);
}

void CL6Item::writeRefs(XAction* visitor, DWORD version) const {
  if (XObj* content = m_content.GetObject()) visitor->VisitRef(content);
  for (LONG which = 0; which < kRecordCount; ++which) {
    if ((newerOnly(which) && version < kNewerVersion) || (textOnly(which) && !IsTextType())) continue;
    if (which == kLeftEdge && m_profile) visitor->VisitRef(static_cast<XDataUnknown*>(m_profile.get()));
    if (m_records[which]) visitor->VisitRef(static_cast<XDataUnknown*>(m_records[which].get()));
  }
}

void CL6Item::writeValues(XAction* visitor, DWORD version) const {
  visitor->VisitValue(kFlagsLowId, &m_flags, 0);
  visitor->VisitValue(kFlagsId, &m_flags, 0);
  for (LONG which = 0; which < kRecordCount; ++which) {
    if ((newerOnly(which) && version < kNewerVersion) || (textOnly(which) && !IsTextType())) continue;
    if (which == kLeftEdge) {
      const CString text = IsTextType() && m_content.GetFieldDef() ? fieldName(m_content.GetFieldDef().get())
                           : IsTextType()                         ? CString(m_content.GetText())
                                                                  : m_label;
      visitor->VisitValue(kTextId, text.GetString(), text.GetLength());
      if (IsTextType() && m_content.GetFieldDef()) {
        const LONG field = m_content.GetFieldDef()->GetId();
        visitor->VisitValue(kFieldId, &field, 0);
      }
      if (m_profile) {
        const LONG profile = idOf(m_profile);
        visitor->VisitValue(kProfileId, &profile, 0);
      }
    }
    const LONG id = idOf(m_records[which]);
    visitor->VisitValue(kRecords[which].valueId, &id, 0);
  }
}

void CL6Item::setFieldContent(LONG fieldId) {
  XPtr<CDataUnknown> field = projectObject(m_pFactory, kFieldDefClass, fieldId);
  if (field) m_content.SetObject(static_cast<XDataUnknown*>(field.get()));
  else m_content.SetString(u"");
}

bool CL6Item::readRecord(LONG valueId, const void* data) {
  for (LONG which = 0; which < kRecordCount; ++which) {
    if (kRecords[which].valueId != valueId) continue;
    LONG id = -1;
    m_records[which] = XPtr<CDataUnknown>();  // an id the project lacks leaves no record
    if (ReadStored(data, id)) m_records[which] = projectObject(m_pFactory, kRecords[which].classId, id);
    return true;
  }
  return false;
}

LONG CL6Item::SetValueById(LONG valueId, const void* data, LONG length) {
  LONG value = 0;
  if (readRecord(valueId, data)) return 0;
  switch (valueId) {
    case kFlagsLowId:
      if (ReadStored(data, value)) m_flags = static_cast<DWORD>(value) & kStoredLowFlags;
      break;
    case kFlagsId:
      if (ReadStored(data, value)) m_flags = static_cast<DWORD>(value);
      break;
    case kTextId: {
      if (!data) break;
      const auto* chars = static_cast<const WCHAR*>(data);
      const CString text = length > 0 ? CString(chars, length) : CString(chars);
      if (IsTextType()) m_content.SetString(text.GetString());
      else m_label = text;
      break;
    }
    case kFieldId:
      if (IsTextType() && ReadStored(data, value)) setFieldContent(value);
      break;
    case kProfileId:
      m_profile = ReadStored(data, value) ? projectObject(m_pFactory, kProfileClass, value) : XPtr<CDataUnknown>();
      break;
    case kOldSeparatorId:
      if (ReadStored(data, value)) takeOldSeparator(value);
      break;
    default: break;
  }
  return 0;
}

// Older files drew a line after an item: it becomes the item's right border and the next one's left.
void CL6Item::takeOldSeparator(LONG lineId) {
  XPtr<CDataUnknown> record = projectObject(m_pFactory, kLineFmtClass, lineId);
  XPtr<XProperty> line;
  if (!record || !XCreateProp(&line, XP_LINE)) return;
  line->SetMembers(CLineStyle::M_STYLE);
  XVariant value;
  value.SetObject(line.get());
  record->GetValue(value);
  if (dynamic_cast<const CLineStyle&>(*line).style == LINE_NONE) return;
  CBoxStyle border(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE);
  border.style = BORDER_SINGLE;
  border.lineColor = CBackground::kNoColor;
  border.lineStyle = LINE_SOLID;
  SetEdgeStyle(3, border);
  m_flags &= ~kSeparatedFlag;
  CL6Cell* cell = Cell();
  auto* next = cell ? XCast<CL6Item>(cell->GetItem(Index() + 1)) : nullptr;
  if (!next) return;
  next->SetEdgeStyle(1, border);
  next->m_flags &= ~kSeparatedFlag;
}

}  // namespace vlx

namespace {
vlx::TCreator<vlx::CL6Item, vlx::kLayoutCellItemClass> g_l6ItemCreator;
}
