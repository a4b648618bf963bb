// The project's stored values, its relations set through negative ids, its enumeration by file
// version, and the choice of its key field definitions.
#include <algorithm>
#include <cstring>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "project/CDependencyOrder.h"
#include "project/CDoing.h"
#include "project/CProject.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"

namespace vlx {

namespace {

constexpr LONG kSerialValue = 0x14;
constexpr LONG kOriginValue = 0x24;
constexpr LONG kProductValue = 0x63;
constexpr LONG kPrintedValue = 0x38;
constexpr LONG kCreatedValue = 0x48;
constexpr LONG kModifiedValue = 0x58;
constexpr LONG kDateFlagsValue = 0x61;
constexpr LONG kPlaceBefore = -20;
constexpr LONG kPlaceAfter = -36;
constexpr LONG kAddMembers = -52;
constexpr LONG kLinkCurrent = -68;
constexpr LONG kMarkedFieldDef = -86;
constexpr DWORD kIdentityChanged = 0x100000;
constexpr DWORD kMarkedChanged = 0x200000;
constexpr DWORD kMoved = 0x10;
constexpr DWORD kKeyFieldsChanged = 0x8000;
constexpr DWORD kCurrentSubChartChanged = 0x4000;
constexpr LONG kImportMode = 3;
constexpr DWORD kPreviousVersion = 0x600F2;
constexpr LONG kFormulaRole = 3;
constexpr LONG kNewestProfileType = 3;
constexpr LONG kFormatOrder[] = {-32, -31, -30, -29, -26, -25, -28, -27, -24, -23, -22, -20, -21};
constexpr LONG kMovableLists[] = {kFieldDefClass, kScenarioClass, kEasyDesignClass, kBoxDesignClass,
                                  kRefGroupClass, kProfileClass, kReportClass, kIndexClass};

// A profile of the kind that older files cannot hold.
bool IsNewestProfile(CDataUnknown* profile) {
  XPtr<XChProfile> typed(static_cast<XObj*>(static_cast<XDataUnknown*>(profile)));
  CProfileStyle style(CProfileStyle::M_PROFILE_TYPE);
  return typed && typed->GetProfileStyle(style) && style.profileType == kNewestProfileType;
}

template <class T>
T read(const void* data) {
  T value{};
  if (data) std::memcpy(&value, data, sizeof value);
  return value;
}

bool usesFormulaField(CDataUnknown* group) {
  auto* expGroup = dynamic_cast<XChExpGroup*>(group);
  XPtr<XIterator> used;
  if (!expGroup || !expGroup->EnumFieldDefs(&used) || !used) return false;
  XPtr<XObj> item;
  for (used->Restart(); used->GetNext(&item);)
    if (auto* fieldDef = dynamic_cast<XChFieldDef*>(item.get()); fieldDef && fieldDef->GetKind() == kFormulaRole) return true;
  return false;
}

}  // namespace

LONG CProject::SetValueById(LONG valueId, const void* data, LONG length) {
  switch (valueId) {
    case kSerialValue: m_highestSerial = read<LONG>(data); break;
    case kOriginValue: m_identity.SetOriginWord(read<LONG>(data)); break;
    case kPrintedValue: setDate(CProjectIdentity::kLastPrinted, data); break;
    case kCreatedValue:
      if (IsSuspended()) setDate(CProjectIdentity::kCreated, data);
      break;
    case kModifiedValue: setDate(CProjectIdentity::kLastModified, data); break;
    case kDateFlagsValue:
      m_identity.SetDateFlags(static_cast<const BYTE*>(data));
      NotifyChanged(this, kIdentityChanged);
      break;
    case kPlaceBefore:
    case kPlaceAfter:
      if (data) moveChild(*static_cast<const XPlacePair*>(data), valueId == kPlaceBefore, length);
      break;
    case kAddMembers:
      for (LONG cls : {kEasyDesignClass, kBoxDesignClass, kScenarioClass}) {
        const List& listed = m_registry.Listed(cls);
        const std::vector<Held> receivers(listed.begin(), listed.end());
        for (const Held& receiver : receivers) receiver->SetValueById(kAddMembers, data, length);
      }
      break;
    case kLinkCurrent:
      if (length == kSubChartClass) setCurrentSubChart(static_cast<XDataUnknown*>(const_cast<void*>(data)));
      break;
    case kMarkedFieldDef: setMarkedFieldDef(data); break;
    default: break;
  }
  return 0;
}

void CProject::setDate(CProjectIdentity::Date which, const void* data) {
  m_identity.SetDate(which, read<double>(data));
  NotifyChanged(this, kIdentityChanged);
}

void CProject::setCurrentSubChart(XDataUnknown* subChart) {
  CDataUnknown* next = subChart ? dynamic_cast<CDataUnknown*>(subChart) : nullptr;
  if (next == m_currentSubChart.get()) return;
  NotifyIfActive<&XDataFactory::RecordReferenceChange>(static_cast<XDataUnknown*>(this), kLinkCurrent,
                                                       static_cast<XDataUnknown*>(m_currentSubChart.get()),
                                                       static_cast<XDataUnknown*>(next));
  m_currentSubChart = next;
  if (!IsSuspended()) OnPropChanged(this, kCurrentSubChartChanged);
}

void CProject::setMarkedFieldDef(const void* data) {
  XPtr<XDataUnknown> found;
  if (data) GetSubObject(kFieldDefClass, read<LONG>(data), &found);
  CDataUnknown* next = Own(found);
  if (next == m_markedFieldDef.get()) return;
  NotifyIfActive<&XDataFactory::RecordReferenceChange>(static_cast<XDataUnknown*>(this), kMarkedFieldDef,
                                                       static_cast<XDataUnknown*>(m_markedFieldDef.get()),
                                                       static_cast<XDataUnknown*>(next));
  m_markedFieldDef = next;
  NotifyChanged(this, kMarkedChanged);
}

// A move never loses the object: an anchor outside the list puts it at an end. An object that is
// not in the list is not the project's child and is left alone.
void CProject::moveChild(const XPlacePair& place, bool before, LONG cls) {
  if (std::find(std::begin(kMovableLists), std::end(kMovableLists), cls) == std::end(kMovableLists)) return;
  List& list = *m_registry.ListOf(cls);
  auto* object = dynamic_cast<CDataUnknown*>(place.object);
  auto* anchor = dynamic_cast<CDataUnknown*>(place.anchor);
  const auto at = std::find(list.begin(), list.end(), object);
  if (!object || at == list.end() || object == anchor) return;
  const bool fieldDefs = cls == kFieldDefClass;
  CDataUnknown* const predecessor = at == list.begin() ? nullptr : *std::prev(at);
  if (!fieldDefs) {
    const auto anchorAt = anchor ? std::find(list.begin(), list.end(), anchor) : list.end();
    const bool inPlace = before ? std::next(at) == anchorAt : (anchorAt == list.end() ? at == list.begin() : predecessor == anchor);
    if (inPlace) return;
  }
  list.erase(at);
  const auto anchorAt = anchor ? std::find(list.begin(), list.end(), anchor) : list.end();
  if (before) list.insert(anchorAt, object);
  else if (!anchor) list.insert(list.begin(), object);
  else if (anchorAt == list.end()) list.insert(fieldDefs ? list.end() : list.begin(), object);
  else list.insert(std::next(anchorAt), object);
  NotifyIfActive<&XDataFactory::RecordReferenceSwap>(static_cast<XDataUnknown*>(object), before ? kPlaceBefore : kPlaceAfter,
                                                     place.anchor, static_cast<XDataUnknown*>(predecessor));
  NotifyChanged(object, kMoved);
  if (fieldDefs && GetMode() == kImportMode) UpdateKeyFieldDefs();
}

void CProject::UpdateKeyFieldDefs() {
  constexpr LONG kNameRole = 1, kTitleRole = 2, kTextType = 1, kNameType = 2, kTitleCategory = 6;
  const auto choose = [this](LONG role, auto&& preferred) {
    CDataUnknown *first = nullptr, *chosen = nullptr;
    for (CDataUnknown* item : m_registry.Listed(kFieldDefClass)) {
      auto* fieldDef = dynamic_cast<XChFieldDef*>(item);
      if (!fieldDef || fieldDef->GetKind() != role) continue;
      if (!first) first = item;
      if (preferred(fieldDef)) return item;
      if (!chosen && fieldDef->GetType() == kTextType) chosen = item;
    }
    return chosen ? chosen : first;
  };
  CDataUnknown* const name = choose(kNameRole, [](XChFieldDef* f) { return f->GetType() == kNameType; });
  CDataUnknown* const title =
      choose(kTitleRole, [](XChFieldDef* f) { return ((static_cast<DWORD>(f->GetSchema()) >> 8) & 0xFF) == kTitleCategory; });
  bool changed = false;
  CDataUnknown* const chosen[2] = {name, title};
  for (int role = 0; role < 2; ++role) {
    if (m_roleFieldDefs[role].get() == chosen[role]) continue;
    m_roleFieldDefs[role] = chosen[role];
    changed = true;
  }
  if (changed && !IsSuspended() && m_cycle.Level() > 0)
    m_cycle.Info().SetClassFlags(kFieldDefClass, m_cycle.Info().GetChangeFlags(kFieldDefClass) | kKeyFieldsChanged);
}

void CProject::OrderFieldDefsByDependency() {
  const auto list = [this] {
    CDependencyOrder::Items items;
    for (CDataUnknown* item : m_registry.Listed(kFieldDefClass)) items.push_back(static_cast<XDataUnknown*>(item));
    return items;
  };
  const auto dependsOn = [](XObj* item, std::set<XObj*>& uses) {
    auto* fieldDef = dynamic_cast<XChFieldDef*>(item);
    CFormula6 formula;
    if (!fieldDef || !fieldDef->GetFormula6(formula)) return true;
    std::set<XChFieldDef*> basic;
    const bool clear = XGetBasicFieldDefs(basic, &formula, true, true, true, fieldDef);
    for (XChFieldDef* used : basic)
      if (XPtr<XDataUnknown> data; XObjQueryData(used, &data)) uses.insert(static_cast<XObj*>(data.get()));
    return clear;
  };
  const auto moveAfter = [this](XObj* item, XObj* anchor) {
    const XPlacePair pair{dynamic_cast<XDataUnknown*>(item), dynamic_cast<XDataUnknown*>(anchor)};
    SetValueById(kPlaceAfter, &pair, kFieldDefClass);
  };
  CDependencyOrder::Run(list, dependsOn, moveAfter);
}

// A group whose condition reaches a filtering formula field can no longer be applied.
void CProject::RefreshGroupFlags() {
  const List& listed = m_registry.Listed(kRefGroupClass);
  const std::vector<Held> groups(listed.begin(), listed.end());
  for (const Held& item : groups) {
    XPtr<XChExpGroup> group(static_cast<XObj*>(item.get()));
    if (!group) continue;
    CExpGroupStyle current(CExpGroupStyle::M_ACTIVE);
    group->GetExpGroupStyle(current);
    XPtr<CPropT<CExpGroupStyle, XP_EXP_GROUP>> style;
    CPropT<CExpGroupStyle, XP_EXP_GROUP>::Create(&style);
    style->active = group->UsesFilteringFormula() ? 0 : current.active;
    style->members = CExpGroupStyle::M_ACTIVE;
    item->CallWriteProp(style.get());
  }
}

void CProject::Enumerate(XAction* visitor) {
  const DWORD* asked = visitor->GetVersion();
  const DWORD version = asked ? *asked : kCurrentFileVersion;
  const bool current = version >= kCurrentFileVersion, previous = version >= kPreviousVersion;
  enumValues(visitor);
  visitor->VisitValue(-1, nullptr, 0);
  const auto child = [visitor](CDataUnknown* object) {
    if (object) visitor->VisitChild(static_cast<XDataUnknown*>(object));
  };
  const auto list = [&](LONG cls) { for (CDataUnknown* object : m_registry.Listed(cls)) child(object); };
  const auto map = [&](LONG cls) { for (auto& [id, object] : m_registry.Keyed(cls)) child(object); };
  list(kAuthorClass);
  for (LONG cls : kFormatOrder) map(cls);
  if (previous) map(kConstantClass);
  list(kFieldDefClass);
  if (current) map(kCriteriaClass);
  for (CDataUnknown* group : m_registry.Listed(kRefGroupClass))
    if (current || !usesFormulaField(group)) child(group);
  // Profiles of the newest kind follow the others and reach only current files.
  for (const bool newest : {false, true})
    for (CDataUnknown* profile : m_registry.Listed(kProfileClass))
      if (IsNewestProfile(profile) == newest && (current || !newest)) child(profile);
  list(kReportClass);
  if (current) child(m_registry.BuiltInIndex(1));
  if (previous) child(m_registry.BuiltInIndex(0));
  list(kIndexClass);
  map(kBoxLayoutClass);
  if (previous) map(kLayoutRootClass);
  child(m_registry.GetCategoryDefaults());
  child(m_registry.GetDrawingDefaults());
  list(kEasyDesignClass);
  list(kBoxDesignClass);
  list(kScenarioClass);
  for (auto& [key, object] : m_registry.GetPairs()) child(object);
}

void CProject::enumValues(XAction* visitor) {
  const LONG origin = m_identity.GetStoredOrigin();
  const WCHAR* product = CProjectIdentity::kProductName;
  visitor->VisitValue(kSerialValue, &m_highestSerial, 4);
  visitor->VisitValue(kOriginValue, &origin, 4);
  visitor->VisitValue(kProductValue, product, static_cast<LONG>(std::char_traits<WCHAR>::length(product)));
  visitor->VisitValue(kPrintedValue, &m_identity.GetDate(CProjectIdentity::kLastPrinted), 8);
  visitor->VisitValue(kCreatedValue, &m_identity.GetDate(CProjectIdentity::kCreated), 8);
  visitor->VisitValue(kModifiedValue, &m_identity.GetDate(CProjectIdentity::kLastModified), 8);
  visitor->VisitValue(kDateFlagsValue, m_identity.GetDateFlags(), 2);
}

}  // namespace vlx
