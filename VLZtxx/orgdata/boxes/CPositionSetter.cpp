#include "orgdata/boxes/CPositionSetter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "VLZtxx/records/CL6PosStyle.h"
#include "objects/core/XPlacePair.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/boxes/CPositionProps.h"
#include "orgdata/boxes/FirstGenLayouts.h"
#include "orgdata/boxes/FormatPart.h"
#include "vlx/XCast.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace vlx {

namespace {

// What a change announces, for the box unless said otherwise.
constexpr DWORD kMoved = 0x10;            // the moved child
constexpr DWORD kStructure = 0x400;       // the chart
constexpr DWORD kLook = 0x1000;
constexpr DWORD kContent = 0x2000;
constexpr DWORD kCollapse = 0x4000;
constexpr DWORD kMovedInOut = 0x8000;     // a parent
constexpr DWORD kArrangement = 0x20000;
constexpr DWORD kLayout = 0x40000;
constexpr DWORD kColumns = 0x200000;      // the chart or a parent
constexpr DWORD kPlacement = 0x400000;    // a parent
constexpr DWORD kLine = 0x800;            // the box and its linked box
constexpr DWORD kContentLayout = 0x10000;  // the chart
constexpr LONG kOtherStyle = 53;  // stored for an assistants style that is not one

bool IsColumnStyle(LONG style) { return (style & 0xFF16) == 0x216 || (style & 0xFF16) == 0x316; }
LONG ColumnCount(LONG style) { return (style >> 15) & ~1; }
bool ChangesLayout(LONG style) { return (style >= 14 && style <= 19) || style == 0x75 || style == 0xF5; }

// A fixed-width value comes with a count of 0 from the editing code and the file, 1 from undo.
template <class T>
bool ReadValue(const void* data, LONG length, T& value) {
  if (!data || (length != 0 && length != 1)) return false;
  std::memcpy(&value, data, sizeof value);
  return true;
}

constexpr LONG kHighestFormatId = std::max_element(std::begin(CPosition::kFormatRefs), std::end(CPosition::kFormatRefs),
                                                   [](const auto& a, const auto& b) { return a.valueId < b.valueId; })->valueId;

// The format that each value id up to the highest names, or -1: looked up rather than searched
// for, since every format reference a box reads asks.
constexpr auto kFormatOfId = [] {
  std::array<int8_t, kHighestFormatId + 1> formats{};
  formats.fill(-1);
  for (int which = 0; which < CPosition::kFormatCount; ++which) formats[CPosition::kFormatRefs[which].valueId] = static_cast<int8_t>(which);
  return formats;
}();

}  // namespace

bool CPositionSetter::replaying() const { return !m_factory || m_factory->IsReplaying(); }

// A box in the making records and announces nothing: its creation is the change.
void CPositionSetter::notify(XObj* object, DWORD code) {
  if (m_factory && !m_box.IsNotAttached() && object && object->QueryData()) m_factory->NotifyChanged(object->QueryData(), code);
}

void CPositionSetter::notifyBoxAndLink(DWORD code) {
  notify(static_cast<XChPosition*>(&m_box), code);
  if (m_box.m_linkBox) notify(static_cast<XChPosition*>(m_box.m_linkBox), code);
}

void CPositionSetter::notifyChart(DWORD code) { notify(m_box.m_chart, code); }

template <class T>
void CPositionSetter::record(LONG id, const T& old, const T& next, LONG count) {
  if (m_factory && !m_box.IsNotAttached())
    m_factory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(&m_box), id,
                                                              static_cast<const void*>(&old),
                                                              static_cast<const void*>(&next), count, count);
}

// Each other child of the parent, the groups that stand first skipped.
template <class Fn>
void CPositionSetter::forEachSibling(Fn fn) {
  CPosition* parent = m_box.GetParentBox();
  if (!parent) return;
  const CPosition::Children siblings = parent->m_children;
  auto it = siblings.begin();
  if (it != siblings.end() && *it == parent->m_assistantsGroup) ++it;
  if (it != siblings.end() && *it == parent->m_coManagerGroup) ++it;
  for (; it != siblings.end(); ++it)
    if (*it != &m_box) fn(*it);
}

void CPositionSetter::setOn(CPosition* box, LONG id, LONG value) {
  if (box) box->SetValueById(id, &value, 0);
}

bool CPositionSetter::Set(LONG id, const void* data, LONG length) {
  LONG value = 0;
  // Most of a box's values are its format references, whose ids no other value has.
  if (const int which = formatOf(id); which >= 0) {
    if (ReadValue(data, length, value)) setFormat(CPosition::EFormat(which), lookUp(which, value));
    return true;
  }
  switch (id) {
    case CPosition::kFlagsValue:
      if (ReadValue(data, length, value)) setFlags(static_cast<DWORD>(value) & 0xFFFFFF);
      return true;
    case CPosition::kWholeFlagsValue:
      if (ReadValue(data, length, value)) setFlags(static_cast<DWORD>(value));
      return true;
    case CPosition::kAssistantsStyleValue:
      if (ReadValue(data, length, value)) setAssistantsStyle(value);
      return true;
    case CPosition::kBranchStyleValue:
      if (ReadValue(data, length, value)) setBranchStyle(value);
      return true;
    case CPosition::kSlotIndexValue:
    case CPosition::kGroupIndexValue:
      if (ReadValue(data, length, value)) setSlot(id, value);
      return true;
    case CPosition::kBoxSizeValue:
    case CPosition::kLayoutPairValue:
    case CPosition::kBranchPairValue:
      if (data && length == 2) {
        double values[2];
        std::memcpy(values, data, sizeof values);
        setPair(id, {values[0], values[1]});
      }
      return true;
    case CPosition::kRedrawValue:  // nothing stored: the box is looked at anew
      m_box.DropLayoutCache();
      record(id, 0, 0), notify(static_cast<XChPosition*>(&m_box), kContent);
      return true;
    case CPosition::kParentValue:
      reparent(XCast<CPosition>(static_cast<XDataUnknown*>(const_cast<void*>(data))));
      return true;
    case CPosition::kPlaceBeforeValue:
    case CPosition::kPlaceAfterValue:
      reorder(id, data, length);
      return true;
    case CPosition::kOldLayoutValue:
      if (ReadValue(data, length, value)) bindOldLayout(value);
      return true;
    case CPosition::kLayoutMemberValue: {
      auto* member = static_cast<XDataUnknown*>(const_cast<void*>(data));
      if (auto* other = XCast<CPosition>(member)) linkDotted(other);
      else CPositionProps(m_box).EditLayouts(member, length == 0);
      return true;
    }
    default: return false;
  }
}

bool CPositionSetter::SetRecord(LONG id, CDataUnknown* record) {
  const int which = formatOf(id);
  if (which < 0) return false;
  setFormat(CPosition::EFormat(which), record);
  return true;
}

// A dotted-line report: the other box joins this box's ring in the chart.
void CPositionSetter::linkDotted(CPosition* other) {
  CPosition* counterpart = other->FindCounterpart(m_box.m_chart);
  auto* chart = XCast<CDataUnknown>(m_box.m_chart);
  if (!m_box.IsReal() || !counterpart || !counterpart->IsReal() || !chart) return;
  const LONGLONG pair = (static_cast<LONGLONG>(m_box.GetKey()) << 32) | static_cast<ULONG>(counterpart->GetKey());
  chart->SetValueById(CPosition::kRingLinkValue, &pair, 0);
}

// ---- flags

void CPositionSetter::setFlags(DWORD value) {
  if (m_box.IsNotAttached()) {
    if ((m_box.m_flags ^ value) & CPosition::kOpensSubChart) CPosition::BranchesChanged();
    m_box.m_flags = value;  // a box in the making takes any word
    return;
  }
  if (m_box.IsReal()) setRealFlags(value);
  else if (m_box.m_kind == CPosition::kCoManagerGroup) setCoManagerGroupFlags(value);
  else if (m_box.m_kind == CPosition::kGroupNode) setGroupNodeFlags(value);
}

void CPositionSetter::setRealFlags(DWORD value) {
  const DWORD old = m_box.m_flags;
  const DWORD changed = (old ^ value) & CPosition::kBoxFlags;
  if (!changed) return;
  const DWORD next = (old & ~CPosition::kBoxFlags) | (value & CPosition::kBoxFlags);
  record(CPosition::kWholeFlagsValue, old, next);
  CPosition* link = m_box.m_linkBox;
  CPosition* parent = m_box.GetParentBox();
  auto mirror = [&](DWORD bit) {
    if (link) link->m_flags = (link->m_flags & ~bit) | (next & bit);
  };
  if (changed & 0x200) notifyChart(kColumns), notify(static_cast<XChPosition*>(&m_box), kArrangement);
  if (changed & 0x1001800) notify(static_cast<XChPosition*>(&m_box), kLayout);
  if (changed & 0x400) notify(static_cast<XChPosition*>(&m_box), kContent);
  if (changed & CPosition::kCollapsed) {
    notify(static_cast<XChPosition*>(&m_box), kCollapse);
    mirror(CPosition::kCollapsed);
    if (link) notify(static_cast<XChPosition*>(link), kCollapse);
  }
  if (changed & 0x2000) notifyChart(kColumns), mirror(0x2000);
  if (changed & 0x100000) {
    if (!(old & CPosition::kCollapsed)) notify(static_cast<XChPosition*>(&m_box), kCollapse);
    notify(static_cast<XChPosition*>(&m_box), kContent);
  }
  if (changed & CPosition::kCoBox) {
    mirror(CPosition::kCoBox);
    if (link) notify(static_cast<XChPosition*>(link->GetParentBox()), kMovedInOut);
    if (parent) notify(static_cast<XChPosition*>(parent), kMovedInOut), notify(static_cast<XChPosition*>(parent->m_linkBox), kMovedInOut);
  }
  m_box.m_flags = next;
  if (changed & 0x1001E00) m_box.DropLayoutCache();
  if ((changed & next & CPosition::kCoBox) && !replaying() && !m_box.Format(CPosition::kAltLayoutRoot)) ownSecondLayout();
}

// A new co-box keeps the layout its records are shown in, so that editing it changes only this box.
void CPositionSetter::ownSecondLayout() {
  XPtr<XProperty> second;
  if (!XCreateProp(&second, XP_L6_POS)) return;
  second->SetMembers(CL6PosStyle::M_LAYOUT2);
  CPositionProps props(m_box);
  if (props.Fill(second.get()) && (second->GetMembers() & CL6PosStyle::M_LAYOUT2)) props.Assign(second.get());
}

void CPositionSetter::setCoManagerGroupFlags(DWORD value) {
  const DWORD old = m_box.m_flags;
  if (!((old ^ value) & CPosition::kCollapsed)) return;
  const DWORD next = (old & ~CPosition::kCollapsed) | (value & CPosition::kCollapsed);
  record(CPosition::kWholeFlagsValue, old, next);
  m_box.m_flags = next;
  notify(static_cast<XChPosition*>(&m_box), kCollapse);
  forEachSibling([&](CPosition* mate) {
    setOn(mate, CPosition::kWholeFlagsValue, static_cast<LONG>((mate->m_flags & ~CPosition::kCollapsed) | (next & CPosition::kCollapsed)));
  });
}

void CPositionSetter::setGroupNodeFlags(DWORD value) {
  const DWORD old = m_box.m_flags;
  const DWORD changed = (old ^ value) & CPosition::kSideMask;
  if (!changed) return;
  if ((m_box.GetFlags(0) & 0x4000) && (changed & 0x4000) && !replaying()) setOn(&m_box, CPosition::kGroupIndexValue, -1);
  const DWORD next = (m_box.m_flags & ~CPosition::kSideMask) | (value & CPosition::kSideMask);
  record(CPosition::kWholeFlagsValue, m_box.m_flags, next);
  m_box.m_flags = next;
  notify(static_cast<XChPosition*>(m_box.GetParentBox()), kPlacement);
  notify(static_cast<XChPosition*>(&m_box), kLayout);
}

// ---- branch styles

void CPositionSetter::setAssistantsStyle(LONG value) {
  if ((value & 0x1F) != CPosition::kAssistantsStyle) value = kOtherStyle;
  if (m_box.m_kind == CPosition::kGroupNode || value == m_box.m_assistantsStyle) return;
  record(CPosition::kAssistantsStyleValue, m_box.m_assistantsStyle, value);
  m_box.m_assistantsStyle = value;
  if (m_box.m_linkBox) m_box.m_linkBox->m_assistantsStyle = value;
  if (!replaying()) {
    setOn(m_box.m_assistantsGroup, CPosition::kBranchStyleValue, value);
    if (m_box.m_kind == CPosition::kCoManagerGroup)
      forEachSibling([&](CPosition* mate) { setOn(mate, CPosition::kAssistantsStyleValue, value); });
  }
  notifyBoxAndLink(kArrangement);
}

void CPositionSetter::setBranchStyle(LONG value) {
  const LONG old = m_box.m_branchStyle;
  if (value == old) return;
  if (m_box.m_kind == CPosition::kGroupNode) {
    changeGroupRole(value);
  } else {
    record(CPosition::kBranchStyleValue, old, value);
    m_box.m_branchStyle = value;
    if (m_box.m_linkBox) m_box.m_linkBox->m_branchStyle = value;
    if (!replaying() && m_box.m_kind == CPosition::kCoManagerGroup) {
      const LONG handed = (value & 0x1F) == CPosition::kCoManagerStyle ? 0 : value;
      forEachSibling([&](CPosition* mate) { setOn(mate, CPosition::kBranchStyleValue, handed); });
      if (CPosition* link = m_box.m_linkBox)
        CPositionSetter(*link).forEachSibling([&](CPosition* mate) { setOn(mate, CPosition::kBranchStyleValue, handed); });
    }
  }
  if (!replaying()) numberColumns(old, value);
  notifyBoxAndLink(ChangesLayout(old) || ChangesLayout(value) ? kLayout : kArrangement);
}

// A group node between the assistants style and another one moves between the two roles.
void CPositionSetter::changeGroupRole(LONG value) {
  const LONG old = m_box.m_branchStyle;
  const bool wasAssistants = (old & 0x1F) == CPosition::kAssistantsStyle;
  const bool isAssistants = (value & 0x1F) == CPosition::kAssistantsStyle;
  CPosition* parent = m_box.GetParentBox();
  const bool roleChanges = parent && wasAssistants != isAssistants;
  const XPtr<CPosition> keep(&m_box);
  auto toFront = [&] {
    const XPlacePair pair{static_cast<XDataUnknown*>(&m_box), nullptr};
    parent->SetValueById(CPosition::kPlaceAfterValue, &pair, kPositionClass);
  };
  if (roleChanges) {
    if (!replaying() && isAssistants) {
      setOn(&m_box, CPosition::kWholeFlagsValue, static_cast<LONG>(m_box.m_flags & ~CPosition::kSideMask));
      toFront();
    }
    parent->unfileChild(&m_box);
  }
  record(CPosition::kBranchStyleValue, old, value);
  m_box.m_branchStyle = m_box.m_assistantsStyle = value;
  if (!roleChanges) return;
  parent->fileChildBox(&m_box);
  if (!replaying() && wasAssistants) toFront();
  if (!replaying() && isAssistants) setOn(parent, CPosition::kAssistantsStyleValue, value);
}

// Children are numbered into rows of the column count; leaving a column style clears the rows.
void CPositionSetter::numberColumns(LONG oldStyle, LONG newStyle) {
  CPosition::Children children(m_box.othersBegin(), m_box.m_children.cend());
  if (IsColumnStyle(oldStyle) && !IsColumnStyle(newStyle))
    for (CPosition* child : children) setOn(child, CPosition::kSlotIndexValue, -1);
  if (!IsColumnStyle(newStyle) || children.empty()) return;
  const LONG columns = ColumnCount(newStyle);
  LONG row = 0, inRow = 0, remembered = children.front()->m_slotIndex;
  for (CPosition* child : children) {
    if (child->m_slotIndex != remembered) {
      remembered = child->m_slotIndex;
      if (inRow > 0) ++row, inRow = 0;
    }
    setOn(child, CPosition::kSlotIndexValue, row);
    if (++inRow == columns) ++row, inRow = 0;
  }
}

// ---- plain values

void CPositionSetter::setPair(LONG id, const Pair& value) {
  Pair* target = id == CPosition::kBoxSizeValue ? &m_box.m_boxSize : id == CPosition::kLayoutPairValue ? &m_box.m_layoutPair : &m_box.m_branchPair;
  if ((id == CPosition::kBoxSizeValue && !m_box.IsReal()) || IsNearlyEqualPair(*target, value)) return;
  const double old[2] = {target->first, target->second};
  const double next[2] = {value.first, value.second};
  record(id, old, next, 2);
  *target = value;
  if (id == CPosition::kBoxSizeValue) {
    notify(static_cast<XChPosition*>(&m_box), kContent);
    m_box.DropLayoutCache();
    return;
  }
  if (id == CPosition::kBranchPairValue && m_box.m_kind == CPosition::kCoManagerGroup && !replaying())
    forEachSibling([&](CPosition* mate) { mate->SetValueById(CPosition::kBranchPairValue, next, 2); });
  notify(static_cast<XChPosition*>(&m_box), kArrangement);
}

void CPositionSetter::setSlot(LONG id, LONG value) {
  if (m_box.IsNotAttached()) {
    m_box.m_slotIndex = value;
    return;
  }
  const bool accepted = id == CPosition::kSlotIndexValue ? m_box.IsReal()
                                                          : m_box.m_kind == CPosition::kGroupNode && (m_box.GetFlags(0) & 0x4000);
  if (!accepted || value == m_box.m_slotIndex) return;
  record(id, m_box.m_slotIndex, value);
  m_box.m_slotIndex = value;
  if (id == CPosition::kSlotIndexValue) notify(static_cast<XChPosition*>(m_box.GetParentBox()), kColumns);
  notify(static_cast<XChPosition*>(&m_box), kLayout);
}

// ---- shared records

bool CPositionSetter::acceptsFormat(int which) const {
  switch (which) {
    case CPosition::kArrow1:
    case CPosition::kArrow2:
    case CPosition::kLine:
    case CPosition::kLineShadow: return true;
    case CPosition::kSpacing: return m_box.m_kind != CPosition::kGroupNode;
    default: return m_box.IsReal();
  }
}

// The format reference of the value id, or -1.
int CPositionSetter::formatOf(LONG id) { return id >= 0 && id <= kHighestFormatId ? kFormatOfId[static_cast<size_t>(id)] : -1; }

// An id that names no record of the class finds none.
CDataUnknown* CPositionSetter::lookUp(int which, LONG id) const {
  return FindFormatRecord(m_factory, CPosition::kFormatRefs[which].classId, id, m_box.m_formats[which].get());
}

void CPositionSetter::setFormat(CPosition::EFormat which, CDataUnknown* next) {
  if (!acceptsFormat(which)) return;
  // Only the second layout may be none: the writer relies on every other format of a box being
  // set, so an id that names no record keeps the one held. Undo and redo restore what was held.
  if (!next && which != CPosition::kAltLayoutRoot && !replaying()) return;
  XPtr<CDataUnknown>& slot = m_box.m_formats[which];
  const bool changed = next != slot.get();
  if (changed) {
    XPtr<CDataUnknown> kept(next);  // held across the notice
    if (m_factory && !m_box.IsNotAttached())
      m_factory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(static_cast<XDataUnknown*>(&m_box), CPosition::kFormatRefs[which].valueId,
                                                                       static_cast<XDataUnknown*>(slot.get()),
                                                                       static_cast<XDataUnknown*>(next));
    slot = std::move(kept);
  }
  CPosition* link = m_box.m_linkBox;
  switch (which) {
    case CPosition::kArrow1:
    case CPosition::kArrow2:
    case CPosition::kLine:
    case CPosition::kLineShadow:
      if (!changed) return;
      if (link) link->m_formats[which] = next, notify(static_cast<XChPosition*>(link), kLine);
      notify(static_cast<XChPosition*>(&m_box), kLine);
      return;
    case CPosition::kSpacing:
      if (changed) notify(static_cast<XChPosition*>(&m_box), kArrangement);
      if (replaying()) return;
      if (m_box.m_kind == CPosition::kCoManagerGroup)
        forEachSibling([&](CPosition* mate) {
          if (mate->m_formats[which].get() != next) mate->SetRecordById(CPosition::kFormatRefs[which].valueId, next);
        });
      if (link && link->m_formats[which].get() != next) link->SetRecordById(CPosition::kFormatRefs[which].valueId, next);
      return;
    case CPosition::kLayoutRoot:
    case CPosition::kAltLayoutRoot:
      if (!changed) return;
      notifyChart(kContentLayout), notifyChart(kColumns);
      notify(static_cast<XChPosition*>(&m_box), kContent);
      m_box.DropLayoutCache();
      return;
    default:
      // The box format's shape decides between a new look and a new layout; the records do not tell it yet.
      if (changed) m_box.DropResolvedStyle(which);
      if (changed) notify(static_cast<XChPosition*>(&m_box), which == CPosition::kBoxFormat ? kLayout : kLook);
      return;
  }
}

// A first-generation layout of an older file becomes the box's layout as a converted root.
void CPositionSetter::bindOldLayout(LONG id) {
  if (!m_factory || !m_factory->IsSuspended() || !m_box.IsReal() || id == 0) return;
  XPtr<CDataUnknown> old = FindFormatRecord(m_factory, kBoxLayoutClass, id);
  XPtr<CDataUnknown> root = old ? RootFromOldLayout(m_box, static_cast<XDataUnknown*>(old.get())) : XPtr<CDataUnknown>();
  XPtr<XProperty> property;
  if (!root || !XCreateProp(&property, XP_L6_POS)) return;
  auto& style = dynamic_cast<CL6PosStyle&>(*property);
  style.layout = XPtr<XObj>(static_cast<XObj*>(static_cast<XDataUnknown*>(root.get())));
  style.members = CL6PosStyle::M_LAYOUT;
  const LONG key = m_box.FindInOwner(property.get(), kLayoutRootClass, nullptr);
  if (key != -1) setFormat(CPosition::kLayoutRoot, lookUp(CPosition::kLayoutRoot, key));
}

// ---- structure

void CPositionSetter::reparent(CPosition* parent) {
  CPosition* old = m_box.GetParentBox();
  if (!parent || !old || parent == old) return;
  if (!replaying()) {
    const XPlacePair pair{static_cast<XDataUnknown*>(&m_box), nullptr};
    old->SetValueById(CPosition::kPlaceBeforeValue, &pair, kPositionClass);
  }
  const XPtr<CPosition> keep(&m_box);
  old->unfileChild(&m_box);
  m_box.m_pOwner = parent;
  m_box.m_parentBox = parent;
  CPosition::BranchesChanged();
  parent->fileChildBox(&m_box);
  if (m_factory)
    m_factory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(static_cast<XDataUnknown*>(&m_box), CPosition::kParentValue,
                                                                     static_cast<XDataUnknown*>(old),
                                                                     static_cast<XDataUnknown*>(parent));
  for (CPosition* each : {old, parent}) {
    const DWORD code = each->m_kind == CPosition::kCoManagerGroup || each->HasCoManagerLayout() ? CPosition::kCoManagersChanged : kMovedInOut;
    notify(static_cast<XChPosition*>(each), code);
    notify(static_cast<XChPosition*>(each->m_linkBox), code);
  }
  notifyChart(kStructure);
}

void CPositionSetter::reorder(LONG id, const void* data, LONG length) {
  if (!data || length != kPositionClass) return;
  const auto* pair = static_cast<const XPlacePair*>(data);
  auto* child = XCast<CPosition>(pair->object);
  auto* anchor = XCast<CPosition>(pair->anchor);
  if (!child || !m_box.placeChild(child, anchor, id == CPosition::kPlaceBeforeValue)) return;
  if (!replaying()) {
    if (IsColumnStyle(m_box.m_branchStyle)) {
      setOn(child, CPosition::kSlotIndexValue, anchor ? anchor->m_slotIndex : -1);
      notify(static_cast<XChPosition*>(&m_box), kColumns);
    }
    CPosition* link = child->m_linkBox;
    if (CPosition* linkParent = m_box.m_coManagerGroup && link ? link->GetParentBox() : nullptr) {
      const XPlacePair linked{static_cast<XDataUnknown*>(link),
                              anchor && anchor->m_linkBox ? static_cast<XDataUnknown*>(anchor->m_linkBox) : nullptr};
      linkParent->SetValueById(id, &linked, kPositionClass);
      notify(static_cast<XChPosition*>(link), kMoved);
    }
  }
  notify(static_cast<XChPosition*>(child), kMoved);
  notifyChart(kStructure);
  if (m_box.m_coManagerGroup && m_box.m_children.size() > 1) notifyChart(kColumns);
}

}  // namespace vlx
