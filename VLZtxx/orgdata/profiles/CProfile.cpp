#include "orgdata/profiles/CProfile.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "objects/core/CAutoUpdate.h"
#include "objects/core/StoredValue.h"
#include "objects/core/XPlacePair.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "orgdata/TCreator.h"
#include "orgdata/XOrgProject.h"
#include "orgdata/boxes/FormatPart.h"
#include "orgdata/profiles/ViewListing.h"
#include "orgdata/profiles/XProfileVisibility.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace vlx {

using namespace viewlisting;

namespace {

constexpr UINT kDefaultName = 7038;
constexpr DWORD kVersion6 = 0x600F2;
constexpr DWORD kVersion7 = 0x700F2;

struct FormatRef {
  LONG valueId;
  LONG classId;
};
// Box fill, box frame, box shadow, then the heading font, text format and text shadow.
constexpr FormatRef kFormats[6] = {{CProfile::kFillValue, kBckFmtClass},     {CProfile::kFrameValue, kBoxFmtClass},
                                   {CProfile::kShadowValue, kShadowFmtClass}, {CProfile::kFontValue, kFontFmtClass},
                                   {CProfile::kTextFormatValue, kTextFmtClass}, {CProfile::kTextShadowValue, kShadowFmtClass}};
enum { fFill, fFrame, fShadow, fFont, fTextFormat, fTextShadow };

// The formats that make up each property kind a profile fills and applies, with their members.
struct FormatPart {
  int format;
  LONG members;
};
struct KindParts {
  EXProperty kind;
  LONG defaultMembers;
  std::vector<FormatPart> parts;
};
const std::vector<KindParts>& FormatKinds() {
  static const std::vector<KindParts> kinds = {{XP_BOX, 0x1F, {{fFill, 0x2}, {fFrame, 0x1D}}},
                                               {XP_BOX_SHADOW, 0x3F, {{fShadow, 0x3F}}},
                                               {XP_TEXT, 0x3FF, {{fFont, 0x41}, {fTextFormat, 0x3BE}}},
                                               {XP_TEXT_SHADOW, 0x3F, {{fTextShadow, 0x3F}}}};
  return kinds;
}
const KindParts* PartsOf(XProperty* property) {
  for (const KindParts& kind : FormatKinds())
    if (property && property->GetPropId() == kind.kind) return &kind;
  return nullptr;
}

// The profile-style member of each flag bit.
constexpr LONG kFlagMembers[7] = {CProfileStyle::M_SHOW_GRID,         CProfileStyle::M_EXCLUDE_FROM_SELECTOR,
                                  CProfileStyle::M_TOP_BOX_PROFILE,   CProfileStyle::M_COMPOSITE_ROWS,
                                  CProfileStyle::M_FIXED_WIDTH_COLUMNS, CProfileStyle::M_COMPOSITE_OPTION,
                                  CProfileStyle::M_PROFILE_OPTION};

struct WidthPair {
  LONG id;
  LONG width;
};

template <class Fn>
void ForEachChart(XProject* project, Fn fn) {
  XPtr<XIterator> scenarios;
  if (project) project->EnumScenarios(&scenarios);
  XPtr<XObj> scenario;
  while (scenarios && scenarios->GetNext(&scenario)) {
    XPtr<XIterator> hierarchies;
    if (XPtr<XChScenario> as(scenario.get()); as) as->EnumHierarchies(&hierarchies);
    XPtr<XObj> hierarchy;
    while (hierarchies && hierarchies->GetNext(&hierarchy)) {
      XPtr<XIterator> charts;
      if (XPtr<XChHierarchy> as(hierarchy.get()); as) as->EnumCharts(&charts);
      XPtr<XObj> chart;
      while (charts && charts->GetNext(&chart))
        if (XPtr<XChart> as(chart.get()); as) fn(as.get());
    }
  }
}

}  // namespace

void CProfile::announce(DWORD code) {
  if (m_pFactory) m_pFactory->NotifyChanged(this, code);
}

template <class T>
void CProfile::recordValue(LONG id, const T& old, const T& next) {
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), id, static_cast<const void*>(&old),
                                                              static_cast<const void*>(&next), 0, 0);
}

CProfile* CProfile::profileById(LONG id) const {
  XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
  XPtr<XChProfile> found;
  if (!project || id == -1 || !project->GetProfile(id, &found)) return nullptr;
  return dynamic_cast<CProfile*>(found.get());  // the project keeps it
}

std::vector<XPtr<CProfileItem>>::iterator CProfile::findItem(LONG id) {
  return std::find_if(m_items.begin(), m_items.end(), [id](const XPtr<CProfileItem>& item) { return item->GetKey() == id; });
}

std::vector<LONG> CProfile::ItemIds() const {
  std::vector<LONG> ids;
  if (m_kind == kStandard)
    for (const auto& item : m_items) ids.push_back(item->GetKey());
  return ids;
}

std::vector<LONG> CProfile::PartIds(bool tabs) const {
  std::vector<LONG> ids;
  if (m_kind == kComposite)
    for (const auto& part : tabs ? m_tabs : m_parts) ids.push_back(part->GetKey());
  return ids;
}

LONG CProfile::PartWidth(LONG profileId) const {
  const auto it = m_widths.find(profileId);
  return it == m_widths.end() || it->second < 0 ? -1 : it->second;
}

// Walks every list, composite or not, so that a part that later became composite still counts;
// each profile is visited once, so a cycle read from elsewhere cannot make it run away.
bool CProfile::Shows(const CProfile* other) const {
  std::set<const CProfile*> seen;
  std::vector<const CProfile*> open{this};
  while (!open.empty()) {
    const CProfile* at = open.back();
    open.pop_back();
    if (!seen.insert(at).second) continue;
    for (const Parts* list : {&at->m_parts, &at->m_tabs})
      for (const auto& part : *list) {
        if (part.get() == other) return true;
        open.push_back(part.get());
      }
  }
  return false;
}

DWORD CProfile::LossesFor(DWORD version) const {
  DWORD losses = 0;
  if (Before(version, kVersion7)) {
    if (m_kind == kComposite && (!m_parts.empty() || !m_tabs.empty())) losses |= kLosesComposite;
    if (m_formats[fShadow] || (m_flags & 0x7C)) losses |= kLosesShadowFlags;
  }
  if (Before(version, kVersion6)) {
    if (m_formats[fFrame] || (m_flags & kExcluded)) losses |= kLosesFrame;
    XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
    for (LONG id : ItemIds())
      if (!project || !project->GetFieldDef(id, nullptr)) losses |= kLosesItems;
  }
  return losses;
}

// ---- XChProfile

bool CProfile::GetProfileStyle(CProfileStyle& style) {
  XPtr<CPropT<CProfileStyle, XP_PROFILE>> read;
  if (!CPropT<CProfileStyle, XP_PROFILE>::Create(&read)) return false;
  read->SetMembers(style.members);
  if (!ReadProp(read.get(), 0)) return false;
  style = *read;
  style.members = read->members;
  return style.members != 0;
}

void CProfile::EnumProfileItems(XIterator** items) { EnumRelated(kProfileItemClass, items); }

bool CProfile::CreateProfileItem(XChProfileItem** out, LONG fieldId, XChProfileItem* before) {
  if (!m_pFactory) return XNoInterface(out);
  CAutoUpdate update(m_pFactory->GetProject());
  if (m_kind == kComposite) setKind(kEmpty);
  XPtr<XDataUnknown> item;
  if (fieldId == -1 || !FindRelated(kProfileItemClass, fieldId, &item)) {
    const LONG id = fieldId == -1 ? m_pFactory->NextKey(kProfileItemClass) : fieldId;
    item = m_pFactory->Create(static_cast<XDataUnknown*>(this), kProfileItemClass, id, nullptr);
  }
  if (!item) return XNoInterface(out);
  const XPlacePair place{item.get(), before ? dynamic_cast<XDataUnknown*>(static_cast<XObj*>(before)) : nullptr};
  SetValueById(kBeforeValue, &place, kProfileItemClass);
  return XObjCopyRef(dynamic_cast<XChProfileItem*>(static_cast<XObj*>(item.get())), out);
}

// The conditional rules that would leave parts out for a box are not held yet: a real box sees
// every part.
void CProfile::EnumCompositeParts(bool tabs, XIterator** out, XChPosition* box) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  const LONG kind = box ? box->GetKind() : 0;
  const std::set<int32_t> leftOut = m_kind == kComposite && box ? m_rules.LeftOutFor(box) : std::set<int32_t>();
  if (m_kind == kComposite && (!box || (kind >= 2 && kind <= 4)))
    for (const auto& part : listOf(tabs))
      if (!leftOut.count(part->GetKey())) list->emplace_back(static_cast<XChProfile*>(part.get()));
  XObjCopyRef(static_cast<XIterator*>(list.get()), out);
}

void CProfile::AddCompositePart(bool tabs, XChProfile* part) {
  auto* profile = dynamic_cast<CProfile*>(part);
  if (!profile || profile->m_kind == kComposite || !m_pFactory) return;
  CAutoUpdate update(m_pFactory->GetProject());
  SetValueById(kMemberValue, static_cast<XDataUnknown*>(profile), 1);
  if (m_kind != kComposite) setKind(kEmpty);
  const LONG id = profile->GetKey();
  SetValueById(tabs ? kTabValue : kPartValue, &id, 0);
}

void CProfile::MoveCompositePart(XChProfile* part, XChProfile* before) {
  if (!m_pFactory) return;
  CAutoUpdate update(m_pFactory->GetProject());
  const XPlacePair place{dynamic_cast<XDataUnknown*>(static_cast<XObj*>(part)),
                         before ? dynamic_cast<XDataUnknown*>(static_cast<XObj*>(before)) : nullptr};
  SetValueById(kBeforeValue, &place, kProfileClass);
}

template <class Style, EXProperty N>
void CProfile::styleFor(Style& style, XChPosition* box) {
  XPtr<CPropT<Style, N>> read;
  if (!CPropT<Style, N>::Create(&read)) return;
  ReadProp(read.get(), 0);
  m_rules.ApplyFor(read.get(), box);
  style = *read;
}

void CProfile::GetShadowStyleFor(CShadowStyle& style, XChPosition* box) { styleFor<CShadowStyle, XP_BOX_SHADOW>(style, box); }
void CProfile::GetBoxStyleFor(CBoxStyle& style, XChPosition* box) { styleFor<CBoxStyle, XP_BOX>(style, box); }

// ---- properties

LONG CProfile::GetPropIds(const EXProperty** ids) { return XGetProfilePropIds(ids, -1); }

bool CProfile::ReadProp(XProperty* property, LONG) {
  if (const KindParts* kind = PartsOf(property)) {
    const LONG wanted = property->GetMembers() ? property->GetMembers() : property->GetAllMembers();
    LONG filled = 0;
    for (const FormatPart& part : kind->parts)
      filled |= FillFormatPart(dynamic_cast<CDataUnknown*>(m_formats[part.format].get()), property, wanted & part.members);
    property->SetMembers(filled);
    return true;
  }
  auto* style = dynamic_cast<CProfileStyle*>(property);
  if (!style) return property && (property->SetMembers(0), false);
  const LONG wanted = style->members ? style->members : CProfileStyle::kAllMembers;
  LONG filled = 0;
  style->flags = 0;
  for (int bit = 0; bit < 7; ++bit)
    if (wanted & kFlagMembers[bit]) {
      style->flags |= m_flags & (1u << bit);
      filled |= kFlagMembers[bit];
    }
  if (wanted & CProfileStyle::M_PROFILE_TYPE) style->profileType = m_kind, filled |= CProfileStyle::M_PROFILE_TYPE;
  if (wanted & CProfileStyle::M_HTML_PROFILE) {
    style->htmlProfile.Reset();
    if (m_kind == kHtml) style->htmlProfile.SetString(m_html.GetString());
    if (m_kind == kComposite) {
      std::vector<LONG> widths;
      for (const auto& part : m_parts) widths.push_back(PartWidth(part->GetKey()));
      style->htmlProfile.SetBytes(static_cast<DWORD>(widths.size() * sizeof(LONG)), widths.data());
    }
    filled |= CProfileStyle::M_HTML_PROFILE;
  }
  style->members = filled;
  return true;
}

void CProfile::WriteProp(XProperty* property) {
  if (const KindParts* kind = PartsOf(property)) {
    for (const FormatPart& part : kind->parts)
      ApplyProp(property, dynamic_cast<XObject*>(m_formats[part.format].get()), kFormats[part.format].valueId,
                kFormats[part.format].classId, part.members);
    return;
  }
  auto* style = dynamic_cast<CProfileStyle*>(property);
  if (!style) return;
  const LONG members = style->members;
  for (int bit = 0; bit < 7; ++bit) {
    if (!(members & kFlagMembers[bit])) continue;
    const BYTE mask = static_cast<BYTE>(1u << bit);
    const BYTE next = static_cast<BYTE>((m_flags & ~mask) | (style->flags & mask));
    SetValueById(bit < 2 ? kLowFlagsValue : kHighFlagsValue, &next, 0);
  }
  if (!(members & CProfileStyle::M_HTML_PROFILE)) return;
  const XVariant& value = style->htmlProfile;
  if (value.Tag() == XVariant::kText) SetValueById(kHtmlValue, value.GetText(), 0);
  if (value.Tag() != XVariant::kBytes || !value.GetBytes()) return;
  const size_t count = std::min<size_t>(value.GetLength() / sizeof(LONG), m_parts.size());
  for (size_t i = 0; i < count; ++i) {
    WidthPair pair{m_parts[i]->GetKey(), 0};
    std::memcpy(&pair.width, value.GetBytes() + i * sizeof(LONG), sizeof(LONG));
    SetValueById(kWidthValue, &pair, 0);
  }
}

bool CProfile::EnumRelated(LONG classId, XIterator** out) {
  if (classId == kClampingClass) return m_rules.Enumerate(out), true;
  XPtr<CStdListIterator> list(new CStdListIterator);
  if (classId == kProfileItemClass && m_kind == kStandard)
    for (const auto& item : m_items) list->emplace_back(static_cast<XChProfileItem*>(item.get()));
  return XObjCopyRef(static_cast<XIterator*>(list.get()), out);
}

bool CProfile::FindRelated(LONG classId, LONG key, XDataUnknown** out) {
  if (classId == kClampingClass) return m_rules.Find(key, out);
  const auto at = classId == kProfileItemClass && m_kind == kStandard ? findItem(key) : m_items.end();
  if (at == m_items.end()) return XNoInterface(out);
  return XObjCopyRef(static_cast<XDataUnknown*>(at->get()), out);
}

// ---- the setter

LONG CProfile::SetValueById(LONG valueId, const void* data, LONG length) {
  switch (valueId) {
    case kHtmlValue: setHtml(data, length); return 0;
    case kLowFlagsValue:
    case kHighFlagsValue: if (data) setFlags(valueId, StoredValue<BYTE>(data)); return 0;
    case kKindValue: if (data) setKind(StoredValue<BYTE>(data)); return 0;
    case kPartValue:
    case kTabValue: if (data) toggle(valueId == kTabValue, StoredValue<LONG>(data)); return 0;
    case kWidthValue: setWidth(data); return 0;
    case kPartMoveValue: replayPartMove(data, length); return 0;
    case kBeforeValue:
    case kAfterValue:
      if (length == kProfileItemClass) moveItem(data, length, valueId == kBeforeValue);
      else if (length == kProfileClass) movePart(data, valueId == kBeforeValue);
      return 0;
    case kMemberValue: removePart(static_cast<XDataUnknown*>(const_cast<void*>(data)), length); return 0;
    default: break;
  }
  for (int which = 0; which < 6; ++which)
    if (kFormats[which].valueId == valueId) return setFormat(which, data), 0;
  if (const LONG code = CDataTNamed::SetValueById(valueId, data, length); code != 0) announce(static_cast<DWORD>(code));
  return 0;
}

void CProfile::setKind(BYTE kind) {
  if (kind == m_kind) return;
  recordValue(kKindValue, m_kind, kind);
  m_kind = kind;
  announce();
}

// The text is kept exactly as given; placing box values into it is the viewer's job.
void CProfile::setHtml(const void* data, LONG length) {
  const auto* text = static_cast<const WCHAR*>(data);
  const CString next = !text ? CString() : length > 0 ? CString(text, length) : CString(text);
  if (next == m_html) return;
  if (m_kind == kComposite) setKind(kEmpty);
  if (m_kind == kStandard) setKind(kEmpty);
  if (m_kind == kEmpty) setKind(kHtml);
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kHtmlValue, m_html.GetString(),
                                                              next.GetString(), m_html.GetLength(), next.GetLength());
  m_html = next;
  announce();
}

void CProfile::setFlags(LONG valueId, BYTE value) {
  const BYTE low = valueId == kLowFlagsValue ? 0x3 : 0xFC;
  const BYTE next = static_cast<BYTE>((m_flags & ~low) | (value & low));
  if (next == m_flags) return;
  const bool exclusion = ((next ^ m_flags) & kExcluded) && !replaying();
  if (exclusion) tellCharts(true);
  recordValue(valueId, m_flags, next);
  m_flags = next;
  announce();
  if (exclusion) tellCharts(false);
}

// Each chart follows the change itself: before an exclusion a chart showing this profile picks
// another, after an inclusion a chart without one takes this one.
void CProfile::tellCharts(bool before) {
  ForEachChart(m_pFactory ? m_pFactory->GetProject() : nullptr, [&](XChart* chart) {
    if (auto* shown = dynamic_cast<XProfileVisibility*>(chart))
      shown->FollowProfileVisibility(static_cast<XDataUnknown*>(this), before);
  });
}

void CProfile::setFormat(int which, const void* data) {
  XPtr<XDataUnknown> next;
  auto* project = m_pFactory ? dynamic_cast<CDataUnknown*>(m_pFactory->GetProjectObject()) : nullptr;
  if (data && project) project->GetSubObject(kFormats[which].classId, StoredValue<LONG>(data), &next);
  XPtr<XDataUnknown>& held = m_formats[which];
  if (next.get() == held.get()) return;
  m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(static_cast<XDataUnknown*>(this), kFormats[which].valueId,
                                                                   held.get(), next.get());
  held = next;
  announce();
}

// A profile that shows this one, directly or through its own parts, is refused as a part or
// tab: a cycle would have the views show profiles inside themselves without end. A toggle that
// toggles nothing leaves the kind alone: a file keeps a composite profile only through its parts.
void CProfile::toggle(bool tabs, LONG id) {
  CProfile* part = profileById(id);
  if (!part) return;
  Parts& list = listOf(tabs);
  const bool out = !list.empty() && list.back().get() == part;
  if (!out && (part == this || part->Shows(this))) return;
  if (m_kind == kEmpty) setKind(kComposite);
  if (out) {
    if (!replaying()) m_rules.Forget(id);
    if (!tabs) {
      const WidthPair zero{id, 0};
      setWidth(&zero);
      m_widths.erase(id);
    }
    list.pop_back();
    // A profile is composite through its parts and tabs alone (the kind is never stored): without
    // either it is empty again, as it would open from a file.
    if (m_parts.empty() && m_tabs.empty()) setKind(kEmpty);
  } else {
    list.emplace_back(part);
    if (!tabs) m_widths[id] = 0;
  }
  const XPtr<CProfile> keep(part);
  m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(static_cast<XDataUnknown*>(this), tabs ? kTabValue : kPartValue,
                                                                   static_cast<XDataUnknown*>(part), static_cast<XDataUnknown*>(part));
  announce();
}

void CProfile::setWidth(const void* data) {
  if (!data) return;
  WidthPair pair;
  std::memcpy(&pair, data, sizeof pair);
  const auto it = m_widths.find(pair.id);
  if (it == m_widths.end() || it->second == pair.width) return;
  const WidthPair old{pair.id, it->second};
  recordValue(kWidthValue, old, pair);
  it->second = pair.width;
  announce();
}

void CProfile::moveItem(const void* data, LONG, bool before) {
  if (!data) return;
  const auto& place = *static_cast<const XPlacePair*>(data);
  auto* item = dynamic_cast<CProfileItem*>(place.object);
  CProfileItem* predecessor = nullptr;
  if (!MoveInList(m_items, item, dynamic_cast<CProfileItem*>(place.anchor), before, predecessor)) return;
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceSwap>(static_cast<XDataUnknown*>(item), before ? kBeforeValue : kAfterValue,
                                                                   place.anchor, static_cast<XDataUnknown*>(predecessor));
  announce();
}

void CProfile::movePart(const void* data, bool before) {
  if (!data) return;
  const auto& place = *static_cast<const XPlacePair*>(data);
  auto* part = dynamic_cast<CProfile*>(place.object);
  auto* anchor = dynamic_cast<CProfile*>(place.anchor);
  Parts& list = std::find(m_parts.begin(), m_parts.end(), part) != m_parts.end() ? m_parts : m_tabs;
  CProfile* predecessor = nullptr;
  if (!part || !MoveInList(list, part, anchor, before, predecessor)) return;
  const LONG redo[3] = {part->GetKey(), before ? kBeforeValue : kAfterValue, anchor ? anchor->GetKey() : -1};
  const LONG undo[3] = {part->GetKey(), kAfterValue, predecessor ? predecessor->GetKey() : -1};
  if (m_pFactory) {
    m_pFactory->NotifyIfActive<&XDataFactory::RecordNewValue>(static_cast<XDataUnknown*>(this), kPartMoveValue, redo, 3);
    m_pFactory->NotifyIfActive<&XDataFactory::RecordOldValue>(static_cast<XDataUnknown*>(this), kPartMoveValue, undo, 3);
  }
  announce();
}

void CProfile::replayPartMove(const void* data, LONG length) {
  if (!data || length != 3) return;
  LONG triple[3];
  std::memcpy(triple, data, sizeof triple);
  CProfile* part = profileById(triple[0]);
  if (!part || (triple[1] != kBeforeValue && triple[1] != kAfterValue)) return;
  const XPlacePair place{static_cast<XDataUnknown*>(part), static_cast<XDataUnknown*>(profileById(triple[2]))};
  SetValueById(triple[1], &place, kProfileClass);
}

void CProfile::removePart(XDataUnknown* object, LONG length) {
  auto* part = dynamic_cast<CProfile*>(object);
  if (length != 1 || m_kind != kComposite || !part) return;
  const XPtr<CProfile> keep(part);
  const LONG id = part->GetKey();
  for (bool tabs : {false, true}) {
    Parts& list = listOf(tabs);
    if (std::find(list.begin(), list.end(), part) == list.end()) continue;
    const XPlacePair toEnd{object, nullptr};
    SetValueById(kBeforeValue, &toEnd, kProfileClass);
    SetValueById(tabs ? kTabValue : kPartValue, &id, 0);
  }
}

// ---- life cycle

bool CProfile::Attach() {
  DataUseGuard guard(this);
  if (!replaying() && m_pFactory) {
    m_rules.Make();
    if (m_pFactory->IsSuspended()) TakeDefaultName(kDefaultName);
    takeDefaults();
  }
  return CDataTNamed::Attach();
}

// The project's default profile style gives the flags, its default box, shadow and text
// properties the six formats; a new profile announces nothing besides its creation.
void CProfile::takeDefaults() {
  XOrgProject* project = OrgProjectOf(m_pFactory);
  if (!project) return;
  XPtr<CPropT<CProfileStyle, XP_PROFILE>> style;
  if (CPropT<CProfileStyle, XP_PROFILE>::Create(&style)) {
    project->FillDesignDefaults(style.get());
    m_flags = static_cast<BYTE>(style->flags & 0x7F);
  }
  for (const KindParts& kind : FormatKinds()) {
    XPtr<XProperty> defaults;
    if (!XCreateProp(&defaults, kind.kind)) continue;
    project->FillDesignDefaults(defaults.get());
    for (const FormatPart& part : kind.parts) {
      defaults->SetMembers(kind.defaultMembers & part.members);
      m_formats[part.format] = m_pFactory->GetCached(defaults.get(), kFormats[part.format].classId);
    }
  }
}

void CProfile::DropKey() {
  if (!replaying() && m_pFactory) {
    const XPlacePair toEnd{static_cast<XDataUnknown*>(this), nullptr};
    if (m_pOwner) m_pOwner->SetValueById(kBeforeValue, &toEnd, kProfileClass);
    if (m_kind != kComposite) {
      while (!m_items.empty()) {
        XPtr<CProfileItem> last = m_items.back();
        m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(last.get()));
        if (!m_items.empty() && m_items.back() == last.get()) m_items.pop_back();  // never loops on a refused removal
      }
    } else {
      for (Parts* list : {&m_parts, &m_tabs})
        while (!list->empty()) {
          const size_t before = list->size();
          SetValueById(kMemberValue, static_cast<XDataUnknown*>(list->back().get()), 1);
          if (list->size() == before) list->pop_back();
        }
    }
  }
  DataChangeGuard guard(this);
  if (!replaying() && m_pFactory) m_rules.Delete();
  CDataTNamed::DropKey();
}

bool CProfile::AcceptChild(CDataUnknown* child) {
  auto* item = dynamic_cast<CProfileItem*>(child);
  if (!item) return m_rules.Accept(child);
  if (m_kind == kHtml) {
    setHtml(nullptr, 0);
    setKind(kEmpty);
  }
  if (m_kind == kEmpty) setKind(kStandard);
  if (findItem(item->GetKey()) != m_items.end()) return false;
  m_items.emplace_back(item);
  if (!replaying()) m_rules.TellAll([item](CDataUnknown* rules) { rules->OnWatchedCreated(static_cast<XDataUnknown*>(item)); });
  announce();
  return true;
}

void CProfile::ChildRemoved(CDataUnknown* child) {
  if (m_rules.Removed(child)) return;
  const auto at = dynamic_cast<CProfileItem*>(child) ? findItem(child->GetKey()) : m_items.end();
  if (at == m_items.end()) return;
  XPtr<CProfileItem> item = *at;
  if (!replaying()) m_rules.TellAll([&item](CDataUnknown* rules) { rules->OnWatchedDeleted(static_cast<XDataUnknown*>(item.get())); });
  m_items.erase(at);
  item->Detach();
  announce();
}

void CProfile::OnWatchedCreated(XDataUnknown* created) {
  if (created && created->GetClassId() == kCriteriaClass)
    m_rules.Tell([created](CDataUnknown* clamping) { clamping->OnWatchedCreated(created); });
}

void CProfile::OnWatchedDeleted(XDataUnknown* deleted) {
  if (!deleted || !m_pFactory) return;
  if (deleted->GetClassId() == kCriteriaClass) {
    m_rules.Tell([deleted](CDataUnknown* clamping) { clamping->OnWatchedDeleted(deleted); });
  } else if (deleted->GetClassId() == kFieldDefClass) {
    XPtr<XDataUnknown> item;
    if (FindRelated(kProfileItemClass, deleted->GetKey(), &item)) m_pFactory->NotifyDeleted(item.get());
    const std::vector<XPtr<CProfileItem>> rest(m_items.begin(), m_items.end());
    for (const auto& other : rest) other->OnWatchedDeleted(deleted);  // icons that showed the field
  } else if (auto* profile = dynamic_cast<CProfile*>(deleted); profile && profile != this && m_kind == kComposite &&
                                                                 profile->m_kind != kComposite) {
    SetValueById(kMemberValue, deleted, 1);
  }
}

void CProfile::OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) {
  XPtr<XChFieldDef> field(static_cast<XObj*>(fieldDef));
  const auto at = field ? findItem(fieldDef->GetKey()) : m_items.end();
  if (at == m_items.end()) return;
  const XPtr<CProfileItem> item = *at;
  m_rules.TellFieldKindChanged(fieldDef, oldWord);
  item->OnFieldSchemaChanged(field.get(), oldWord);
}

// ---- writing

void CProfile::EnumRefs(XAction* visitor) {
  const DWORD version = VersionOf(visitor);
  auto ref = [&](int which) {
    if (m_formats[which]) visitor->VisitRef(m_formats[which].get());
  };
  ref(fFill);
  if (!Before(version, kVersion6)) ref(fFrame);
  if (Before(version, kVersion7)) return;
  ref(fShadow);
  if (m_kind != kComposite) return;
  for (const Parts* list : {&m_parts, &m_tabs})
    for (const auto& part : *list) visitor->VisitRef(static_cast<XChProfile*>(part.get()));
  ref(fFont), ref(fTextFormat), ref(fTextShadow);
}

void CProfile::Recache(XRecache* recache) {
  for (XPtr<XDataUnknown>& format : m_formats) RemapHeld(format, recache);
}

void CProfile::EnumValues(XAction* visitor) {
  const DWORD version = VersionOf(visitor);
  auto format = [&](int which) {
    const LONG id = m_formats[which] ? m_formats[which]->GetKey() : -1;
    visitor->VisitValue(kFormats[which].valueId, &id, 0);
  };
  format(fFill);
  if (m_kind == kHtml) visitor->VisitValue(kHtmlValue, m_html.GetString(), m_html.GetLength());
  const BYTE low = static_cast<BYTE>(m_flags & (Before(version, kVersion6) ? 0x1 : 0x3));
  visitor->VisitValue(kLowFlagsValue, &low, 0);
  if (!Before(version, kVersion6)) format(fFrame);
  if (!Before(version, kVersion7)) {
    format(fShadow);
    const BYTE high = static_cast<BYTE>(m_flags & 0xFC);
    visitor->VisitValue(kHighFlagsValue, &high, 0);
    if (m_kind == kComposite) {
      for (const auto& part : m_parts) {
        const WidthPair pair{part->GetKey(), PartWidth(part->GetKey())};
        visitor->VisitValue(kPartValue, &pair.id, 0);
        visitor->VisitValue(kWidthValue, &pair, 0);
      }
      for (const auto& tab : m_tabs) {
        const LONG id = tab->GetKey();
        visitor->VisitValue(kTabValue, &id, 0);
      }
      format(fFont), format(fTextFormat), format(fTextShadow);
    }
  }
  CDataTNamed::EnumValues(visitor);
}

void CProfile::EnumChildren(XAction* visitor) {
  const DWORD version = VersionOf(visitor);
  const bool old = Before(version, kVersion6);
  XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
  if (m_kind == kStandard)
    for (const auto& item : m_items)
      if (!old || (project && project->GetFieldDef(item->GetKey(), nullptr))) visitor->VisitChild(static_cast<XChProfileItem*>(item.get()));
  if (!Before(version, kVersion7)) m_rules.Tell([visitor](CDataUnknown* clamping) { visitor->VisitChild(static_cast<XDataUnknown*>(clamping)); });
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CProfile, vlx::kProfileClass> g_profileCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kProfileClass));

}  // namespace
