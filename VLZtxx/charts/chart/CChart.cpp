#include "charts/chart/CChart.h"

#include <algorithm>
#include <memory>

#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/chart/XChartOrder.h"
#include "charts/designs/CDesignChanges.h"
#include "charts/formats/CRecordIndex.h"
#include "charts/designs/DesignDefaults.h"
#include "objects/core/CAutoUpdate.h"
#include "objects/core/XPlacePair.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "orgdata/TCreator.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/boxes/FormatPart.h"
#include "orgdata/boxes/XDesignFormats.h"
#include "orgdata/tree/CHierarchy.h"
#include "vlx/CClampingState.h"
#include "vlx/XCast.h"
#include "vlx/XChDesign.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChReports.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr UINT kDefaultName = 7034;
constexpr LONG kDrawingContentValue = 322;

LONGLONG MakeKey(LONG number) { return (static_cast<LONGLONG>(kProjectClass) << 32) | static_cast<ULONG>(number); }

template <class I>
XPtr<I> FirstOf(XIterator* list, bool (*accept)(I*) = nullptr) {
  if (!list) return {};
  list->Restart();
  for (XPtr<XObj> item; list->GetNext(&item) && item;) {
    XPtr<I> typed(item.get());
    if (typed && (!accept || accept(typed.get()))) return typed;
  }
  return {};
}

bool SelectableProfile(XChProfile* profile) {
  CProfileStyle style;
  return !profile->GetProfileStyle(style) || !(style.flags & CProfileStyle::M_EXCLUDE_FROM_SELECTOR);
}

XPtr<CDataUnknown> AsData(XObj* object) {
  XPtr<XDataUnknown> data(object);
  return XPtr<CDataUnknown>(dynamic_cast<CDataUnknown*>(data.get()));
}

void HandOutList(const std::vector<XPtr<CDataUnknown>>& items, XIterator** out) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (const auto& item : items) list->emplace_back(static_cast<XDataUnknown*>(item.get()));
  XObjCopyRef(static_cast<XIterator*>(list.get()), out);
}

}  // namespace

CChart::CMultiScope::CMultiScope(CChart& chart, bool multi) : m_chart(chart), m_old(chart.m_flags) {
  chart.m_flags = multi ? (m_old | kMultiSubCharts) : (m_old & ~kMultiSubCharts);
}

CChart::CMultiScope::~CMultiScope() { m_chart.m_flags = (m_chart.m_flags & ~kMultiSubCharts) | (m_old & kMultiSubCharts); }

CChart::CChart(CDataUnknown* owner, LONG key)
    : CDataTNamed(owner, key),
      m_hierarchy(dynamic_cast<XChHierarchy*>(owner)),
      m_keyNumber(m_pFactory ? m_pFactory->NextSerial() : 0),
      m_key64(MakeKey(m_keyNumber)) {
  if (XProject* p = project()) {
    XPtr<XIterator> list;
    p->EnumProfiles(&list);
    m_profile = AsData(FirstOf<XChProfile>(list.get(), &SelectableProfile).get());
    p->EnumReports(&list);
    m_report = AsData(FirstOf<XChReport>(list.get()).get());
    p->EnumIndexes(&list);
    m_index = AsData(FirstOf<XChIndex>(list.get()).get());
  }
  if (suspended()) TakeDefaultName(kDefaultName);
}

CChart::~CChart() = default;

XProject* CChart::project() const { return m_pFactory ? m_pFactory->GetProject() : nullptr; }

void CChart::announce(DWORD code) {
  if (m_pFactory && code) m_pFactory->NotifyChanged(this, code);
}

// --- Owners ---

LONG CChart::GetHierarchy(XChHierarchy** hierarchy) {
  XObjCopyRef(m_hierarchy, hierarchy);
  return m_hierarchy ? m_hierarchy->GetId() : -1;
}

LONG CChart::GetScenario(XChScenario** scenario) {
  XChScenario* found = XCast<XChScenario>(m_pOwner ? static_cast<XObj*>(m_pOwner->GetOwner()) : nullptr);
  XObjCopyRef(found, scenario);
  return found ? found->GetId() : -1;
}

// --- Designs and rules ---

void CChart::EnumBoxDesigns(XIterator** designs) { EnumRelated(kBoxDesignClass, designs); }

bool CChart::GetBoxDesign(LONG level, XChBoxDesign** design) {
  level = std::min(level, kMaxLevel);
  if (level < -1) return XNoInterface(design);
  if (!m_boxDesigns.count(level) && m_pFactory && project()) {
    CAutoUpdate update(project());
    if (level != -1) GetBoxDesign(level == 0 ? 1 : (level == 1 ? -1 : level - 1), nullptr);
    m_pFactory->Create(static_cast<XDataUnknown*>(this), kBoxDesignClass, level, nullptr);
  }
  const auto found = m_boxDesigns.find(level);
  if (found == m_boxDesigns.end()) return XNoInterface(design);
  XChBoxDesign* typed = found->second.typed;
  return typed ? XObjCopyRef(typed, design) : (XNoInterface(design), true);
}

CDataUnknown* CChart::GetDesignItem(LONG level, LONG key, LONG kind) { return GetDesignFormats(level, key, kind).item; }

// Found items stay while no design, list or item comes or goes; their values are read anew.
XChartTree::DesignFormats CChart::GetDesignFormats(LONG level, LONG key, LONG kind) {
  const DesignItemKey at{level, key, kind};
  if (m_designItemsAt == CDesignChanges::Count())
    if (const DesignFormats* found = m_designItems.find(at)) return *found;
  return findDesignFormats(at);
}

// A lookup the memo cannot answer: apart, so that the answered ones stay short.
XChartTree::DesignFormats CChart::findDesignFormats(const DesignItemKey& at) {
  XPtr<XChDesignItem> keep;
  CDataUnknown* item = FindDesignItem(this, at.level, at.key, at.kind, keep);  // may make the level's design
  if (m_designItemsAt != CDesignChanges::Count()) {
    m_designItems.clear();
    m_designItemsAt = CDesignChanges::Count();
  }
  const DesignFormats found{item, item ? XCast<XDesignFormats>(item) : nullptr};
  *m_designItems.emplace(at).first = found;
  return found;
}

const XChartTree::DefaultRecords* CChart::KeptDefaults(LONG level, LONG key, LONG kind) {
  return m_defaultsAt == CDesignChanges::Count() ? m_defaults.find({level, key, kind}) : nullptr;
}

void CChart::KeepDefaults(LONG level, LONG key, LONG kind, const DefaultRecords& records) {
  if (m_defaultsAt != CDesignChanges::Count()) {
    m_defaults.clear();
    m_defaultsAt = CDesignChanges::Count();
  }
  *m_defaults.emplace({level, key, kind}).first = records;
}

size_t CChart::EntryWriteHash::operator()(const EntryWrite& write) const {
  size_t hash = DesignItemHash()({write.level, write.key, write.kind}) ^ (static_cast<size_t>(write.shape) << 40);
  for (const void* record : write.records) hash = (hash ^ reinterpret_cast<std::uintptr_t>(record)) * 1099511628211ull;
  return hash;
}

std::uint64_t CChart::EntryWritesRevision() { return CDesignChanges::Count() + CRecordIndex::Changes(); }

bool CChart::WroteNothing(const EntryWrite& write) {
  return m_emptyWritesAt == EntryWritesRevision() && m_emptyWrites.contains(write);
}

void CChart::KeepWroteNothing(const EntryWrite& write, std::uint64_t revision) {
  // Boxes that hold records of their own make new keys: the table stays small.
  constexpr size_t kMostWrites = 4096;
  if (revision != EntryWritesRevision()) return;
  if (m_emptyWritesAt != revision || m_emptyWrites.size() >= kMostWrites) {
    m_emptyWrites.clear();
    m_emptyWritesAt = revision;
  }
  m_emptyWrites.insert(write);
}

std::vector<LONG> CChart::BoxDesignLevels() const {
  std::vector<LONG> levels;
  for (const auto& [level, design] : m_boxDesigns) levels.push_back(level);
  return levels;
}

// The rule item held gives way first, so that undo brings it back; the new one goes into the holder.
void CChart::CreateRuleItem(CClampingState& holder, XChBoxDesign** design) {
  XNoInterface(design);
  if (!m_pFactory) return;
  if (m_ruleItem) m_pFactory->Delete(static_cast<XDataUnknown*>(m_ruleItem.get()));
  m_pFactory->Create(static_cast<XDataUnknown*>(this), kClampingItemClass, 0, nullptr);
  holder.item = XPtr<XObj>(m_ruleItem ? static_cast<XObj*>(static_cast<XDataUnknown*>(m_ruleItem.get())) : nullptr);
  XPtr<XIterator> designs;
  if (m_ruleItem && m_ruleItem->GetSubObjects(kBoxDesignClass, &designs)) {
    XPtr<XChBoxDesign> first = FirstOf<XChBoxDesign>(designs.get());
    XObjCopyRef(first.get(), design);
  }
}

LONG CChart::GetClamping(XChClamping** clamping) {
  // Asked for several times a box in a layout: the chart's own reference covers the handing out,
  // and the typed pointer kept with it spares the cast.
  XObjCopyRef(m_clampingRules, clamping);
  return m_clamping ? m_clamping->GetKey() : -1;
}

// --- Sub-charts ---

CPosition* CChart::rootOf(CDataUnknown* subChart) const {
  XPtr<XChSubChart> typed(static_cast<XObj*>(static_cast<XDataUnknown*>(subChart)));
  return typed ? typed->GetTopBox() : nullptr;
}

void CChart::enumList(const SubChartList& list, XIterator** out) {
  XPtr<CStdListIterator> items(new CStdListIterator);
  const size_t count = (m_flags & kMultiSubCharts) ? list.subCharts.size() : std::min<size_t>(1, list.subCharts.size());
  for (size_t i = 0; i < count; ++i) items->emplace_back(static_cast<XDataUnknown*>(list.subCharts[i]));
  XObjCopyRef(static_cast<XIterator*>(items.get()), out);
}

bool CChart::findInList(const SubChartList& list, LONG id, XChSubChart** out) {
  if (!(m_flags & kMultiSubCharts) && id != m_key) return XNoInterface(out);
  for (CDataUnknown* subChart : list.subCharts) {
    if (subChart->GetKey() != id) continue;
    XPtr<XChSubChart> typed(static_cast<XObj*>(static_cast<XDataUnknown*>(subChart)));
    return typed ? XObjCopyRef(typed.get(), out) : XNoInterface(out);
  }
  return XNoInterface(out);
}

// The sub-chart that shows the list's root box is the box's owner.
bool CChart::mainOf(const SubChartList& list, XChSubChart** out) {
  if (!list.root) return XNoInterface(out);
  XPtr<XChSubChart> owner(static_cast<XObj*>(static_cast<XDataUnknown*>(list.root->GetOwner())));
  return owner ? XObjCopyRef(owner.get(), out) : XNoInterface(out);
}

void CChart::EnumSubCharts(XIterator** subCharts) { enumList(m_first, subCharts); }
bool CChart::GetSubChart(LONG id, XChSubChart** subChart) { return findInList(m_first, id, subChart); }
bool CChart::GetMainSubChart(XChSubChart** subChart) { return mainOf(m_first, subChart); }
void CChart::EnumSubCharts2(XIterator** subCharts) { enumList(m_second, subCharts); }
bool CChart::GetSubChart2(LONG id, XChSubChart** subChart) { return findInList(m_second, id, subChart); }
bool CChart::GetMainSubChart2(XChSubChart** subChart) { return mainOf(m_second, subChart); }

std::vector<LONG> CChart::SubChartIds(bool second) const {
  std::vector<LONG> ids;
  for (CDataUnknown* subChart : (second ? m_second : m_first).subCharts) ids.push_back(subChart->GetKey());
  return ids;
}

void CChart::DeleteExtraSubCharts() {
  XProject* p = project();
  if (!p) return;
  CAutoUpdate update(p);
  while (m_first.subCharts.size() > 1) {
    CDataUnknown* last = m_first.subCharts.back();
    deleteThroughProject(last);
    if (!m_first.subCharts.empty() && m_first.subCharts.back() == last) break;  // refused: never loop
  }
}

bool CChart::SetMultiSubCharts(bool multi) {
  const bool old = (m_flags & kMultiSubCharts) != 0;
  if (old != multi) {
    const DWORD next = multi ? (m_flags | kMultiSubCharts) : (m_flags & ~kMultiSubCharts);
    SetValueById(kFlagsValue, &next, 0);
  }
  return old;
}

LONG CChart::QueryMainSubChart2() {
  CMultiScope scope(*this, false);
  XPtr<XChSubChart> main;
  return GetMainSubChart2(&main) && main ? main->GetMaxLevel() : 0;
}

// --- References in use ---

LONG CChart::GetFilterGroup(XChExpGroup** group) {
  if (m_filterGroup) {
    XPtr<XChExpGroup> typed(static_cast<XObj*>(static_cast<XDataUnknown*>(m_filterGroup.get())));
    XObjCopyRef(typed.get(), group);
    return typed ? typed->GetId() : -1;
  }
  XProject* p = project();
  if (!p || !p->GetRefGroup(0, group)) XNoInterface(group);
  return 0;
}

namespace {

template <class I>
LONG HandOutRef(CDataUnknown* held, I** out) {
  XPtr<I> typed(held ? static_cast<XObj*>(static_cast<XDataUnknown*>(held)) : nullptr);
  XObjCopyRef(typed.get(), out);
  return held ? held->GetKey() : -1;
}

}  // namespace

LONG CChart::GetProfile(XChProfile** profile) { return HandOutRef(m_profile.get(), profile); }
LONG CChart::GetReport(XChReport** report) { return HandOutRef(m_report.get(), report); }
LONG CChart::GetIndex(XChIndex** index) { return HandOutRef(m_index.get(), index); }

// --- Drawings and auxiliary lines ---

void CChart::EnumDrawings(XIterator** drawings) { HandOutList(m_freeDrawings, drawings); }
void CChart::EnumBoundDrawings(XIterator** drawings) { HandOutList(m_boundDrawings, drawings); }
void CChart::EnumAuxLines(XIterator** lines) { HandOutList(m_auxLines, lines); }

LONG CChart::CreateDrawing(XChDrawing** drawing, XChSubChart* bindTo, LONG content) {
  XNoInterface(drawing);
  XProject* p = project();
  if (!p || !m_pFactory) return -1;
  CAutoUpdate update(p);
  if (p->GetMode() == 2) bindTo = nullptr;
  XPtr<XDataUnknown> made(m_pFactory->Create(static_cast<XDataUnknown*>(this), kDrawingClass,
                                             m_pFactory->NextKey(kDrawingClass), nullptr));
  auto* object = dynamic_cast<CDataUnknown*>(made.get());
  if (!object) return -1;
  XPtr<CPropT<CDrawingStyle, XP_DRAWING>> binding;
  if (CPropT<CDrawingStyle, XP_DRAWING>::Create(&binding)) {
    binding->binding = bindTo ? BIND_SUBCHART : BIND_NOTHING;
    binding->anchor = XPtr<XObj>(bindTo);
    binding->SetMembers(CDrawingStyle::M_BINDING);
    object->CallWriteProp(binding.get());
  }
  object->SetValueById(kDrawingContentValue, &content, 0);
  XPtr<XChDrawing> typed(static_cast<XObj*>(made.get()));
  XObjCopyRef(typed.get(), drawing);
  return object->GetKey();
}

bool CChart::CreateAuxLine(XChAuxLine** line) {
  auto* hierarchy = dynamic_cast<CHierarchy*>(m_pOwner);
  const LONG id = hierarchy ? hierarchy->CreateAuxLine(-1) : -1;
  XPtr<XDataUnknown> found;
  if (id == -1 || !FindRelated(kAuxLineClass, id, &found)) return XNoInterface(line);
  XPtr<XChAuxLine> typed(static_cast<XObj*>(found.get()));
  return typed ? XObjCopyRef(typed.get(), line) : XNoInterface(line);
}

// --- State ---

bool CChart::ShowsAllBoxes() { return suspended() || m_filterState < 2; }

bool CChart::TakeNewChartFlag() { return std::exchange(m_newChart, BYTE{0}) != 0; }

XChPosition* CChart::GetRootPosition() { return m_first.root; }

LONG CChart::GetBoxSpanValue(XChPosition* box, bool includeFiltered) {
  XPtr<XChart> own;
  const LONG kind = box ? box->GetKind() : 0;
  if (kind < 2 || kind > 4 || !box->GetChart(&own) || own.get() != static_cast<XChart*>(this)) return -1;
  return vlxutils::GetBranchSpan(box, includeFiltered);
}

// --- Attaching and deleting ---

void CChart::takeDefaults() {
  XProject* p = project();
  auto filled = [p](EXProperty kind) {
    XPtr<XProperty> made;
    if (XCreateProp(&made, kind)) FillDesignDefaults(made.get(), p);
    return made;
  };
  if (XPtr<XProperty> split = filled(XP_SPLIT)) {
    if (auto* style = dynamic_cast<CSplitStyle*>(split.get())) {
      m_splitMode = style->splitMode;
      m_splitParam = style->splitValue;
      m_splitRef = AsData(style->splitRef.get());
      m_splitExtra = style->splitParam;
    }
  }
  auto cache = [this](XProperty* property, LONG classId, Held& place) {
    if (!property || !m_pFactory) return;
    property->SetMembers(-1);
    place = XPtr<CDataUnknown>(dynamic_cast<CDataUnknown*>(m_pFactory->GetCached(property, classId)));
  };
  XPtr<XProperty> text = filled(XP_TEXT);
  cache(text.get(), kFontFmtClass, m_font);
  cache(text.get(), kTextFmtClass, m_textFmt);
  XPtr<XProperty> text2 = filled(XP_LABEL_TEXT);
  if (auto* style = dynamic_cast<CTextStyle*>(text2.get())) {
    style->SetFaceName(u"Tahoma");
    style->font.lfHeight = -8;
  }
  cache(text2.get(), kFontFmtClass, m_font2);
  cache(text2.get(), kTextFmtClass, m_textFmt2);
  XPtr<XProperty> shadow = filled(XP_LABEL_SHADOW);
  cache(shadow.get(), kShadowFmtClass, m_shadow);
}

void CChart::createParts() {
  auto* self = static_cast<XDataUnknown*>(this);
  m_pFactory->Create(self, kDefaultsClass, -41, nullptr);
  m_pFactory->Create(self, kClampingClass, m_key, nullptr);
  m_pFactory->Create(self, kSubChartClass, m_key, nullptr);
  // The unassigned sub-chart is no announced object: it enters directly.
  XPtr<XDataUnknown> unassigned;
  CDataHolder::CreateByClassId(this, kSubChartClass, -1, &unassigned);
  if (auto* object = dynamic_cast<CDataUnknown*>(unassigned.get())) object->Attach();
}

bool CChart::Attach() {
  DataUseGuard guard(this);
  if (m_pFactory && !replaying()) {
    takeDefaults();
    createParts();
  }
  if (!CDataTNamed::Attach()) return false;
  for (CDataUnknown* up = m_pOwner; up; up = up->GetOwner()) {
    if (up->GetClassId() != kScenarioClass) continue;
    if (auto* order = dynamic_cast<XChartOrder*>(up)) order->EnterChart(this);
    break;
  }
  return true;
}

void CChart::deleteThroughProject(CDataUnknown* object) {
  if (object && m_pFactory) m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(object));
}

void CChart::clearReferences() {
  const LONG none = -1;
  for (LONG id : {kField2Value, kField1Value})
    for (int guard = 0; guard < 2 && (id == kField1Value ? m_field1 : m_field2); ++guard) SetValueById(id, &none, 0);
  XPtr<XProperty> split;
  if (XCreateProp(&split, XP_SPLIT)) {
    FillDesignDefaults(split.get(), project());
    split->SetMembers(-1);
    WriteProp(split.get());
  }
  const std::pair<LONG, Held*> refs[] = {{kIndexValue, std::addressof(m_index)},
                                         {kReportValue, std::addressof(m_report)},
                                         {kProfileValue, std::addressof(m_profile)},
                                         {kFilterValue, std::addressof(m_filterGroup)}};
  for (const auto& [id, place] : refs)
    for (int guard = 0; guard < 2 && *place; ++guard) SetValueById(id, &none, 0);
}

namespace {

// Deletes from the back until the list is empty or refuses.
template <class List, class Last>
void DeleteAll(List& list, Last last, XDataFactory* factory) {
  while (!list.empty()) {
    const XPtr<CDataUnknown> item(last(list));
    factory->NotifyDeleted(static_cast<XDataUnknown*>(item.get()));
    if (!list.empty() && last(list) == item.get()) break;
  }
}

}  // namespace

void CChart::DropKey() {
  const XPtr<CDataUnknown> keep(this);
  CDataUnknown* scenario = m_pOwner ? m_pOwner->GetOwner() : nullptr;
  if (!replaying() && m_pFactory) {
    clearReferences();
    auto back = [](const HeldList& list) { return list.back().get(); };
    DeleteAll(m_auxLines, back, m_pFactory);
    DeleteAll(m_boundDrawings, back, m_pFactory);
    DeleteAll(m_freeDrawings, back, m_pFactory);
    DeleteAll(m_boxDesigns, [](const std::map<LONG, HeldDesign>& map) { return map.begin()->second.get(); }, m_pFactory);
    DeleteExtraSubCharts();
    ClearBoxGroups();
    const XPlacePair toEnd{static_cast<XDataUnknown*>(this), nullptr};
    if (scenario) scenario->SetValueById(kBefore, &toEnd, kChartClass);
  }
  if (auto* order = dynamic_cast<XChartOrder*>(scenario)) order->LeaveChart(this);
  if (!replaying() && m_pFactory) {
    deleteThroughProject(m_unassigned.get());
    for (int guard = 0; guard < 4 && !m_subCharts.empty(); ++guard) {
      auto main = m_subCharts.find(m_key);
      deleteThroughProject(main != m_subCharts.end() ? main->second.get() : m_subCharts.begin()->second.get());
    }
    deleteThroughProject(m_clamping.get());
    deleteThroughProject(m_subChartDesign.get());
  }
  DataChangeGuard guard(this);
  CDataTNamed::DropKey();
}

void CChart::AcceptKeyValue(LONG value) {
  m_keyNumber = value;
  ChangeKey(MakeKey(value), &m_key64);
}

// --- Children ---

bool CChart::holdsId(const HeldList& list, LONG id) { return findId(list, id) != nullptr; }

CDataUnknown* CChart::findId(const HeldList& list, LONG id) {
  const auto at = std::find_if(list.begin(), list.end(), [id](const Held& item) { return item->GetKey() == id; });
  return at == list.end() ? nullptr : at->get();
}

bool CChart::AcceptChild(CDataUnknown* child) {
  const LONG id = child->GetKey();
  switch (child->GetClassId()) {
    case kClampingItemClass:
      if (m_ruleItem) return false;  // never releases a live rule item
      m_ruleItem = child;
      return true;
    case kDefaultsClass:
      if (id != -41) return false;
      m_subChartDesign = child;
      return true;
    case kAuxLineClass:
      if (holdsId(m_auxLines, id)) return false;
      m_auxLines.emplace_back(child);
      return true;
    case kSubChartClass:
      if (id == -1) {
        if (m_unassigned) return false;
        m_unassigned = child;
        return true;
      }
      // A second sub-chart of an id would release a live one: it is refused.
      if (m_subCharts.count(id)) return false;
      m_subCharts[id] = child;
      if (id == m_key) m_first.root = m_second.root = rootOf(child);
      m_first.subCharts.push_back(child);
      m_second.subCharts.push_back(child);
      return true;
    case kDrawingClass:
      if (holdsId(m_freeDrawings, id)) return false;
      m_freeDrawings.emplace_back(child);
      return true;
    case kBoxDesignClass:
      if (m_boxDesigns.count(id)) return false;  // never releases a live design
      m_boxDesigns[id] = HeldDesign{Held(child), dynamic_cast<XChBoxDesign*>(child)};
      CDesignChanges::Note();
      return true;
    case kClampingClass:
      m_clamping = child;
      m_clampingRules = XCast<XChClamping>(child);
      return true;
    default: return false;
  }
}

bool CChart::removeFromList(HeldList& list, CDataUnknown* child) {
  const auto at = std::find(list.begin(), list.end(), child);
  if (at == list.end()) return false;
  const Held held = *at;
  list.erase(at);
  child->Detach();
  return true;
}

namespace {

void DropSlot(XPtr<CDataUnknown>& slot, CDataUnknown* child) {
  if (slot.get() != child) return;
  const XPtr<CDataUnknown> held = std::move(slot);
  child->Detach();
}

}  // namespace

void CChart::ChildRemoved(CDataUnknown* child) {
  switch (child->GetClassId()) {
    case kClampingItemClass: DropSlot(m_ruleItem, child); break;
    case kClampingClass:
      DropSlot(m_clamping, child);
      if (!m_clamping) m_clampingRules = nullptr;
      break;
    case kDefaultsClass: DropSlot(m_subChartDesign, child); break;
    case kAuxLineClass: removeFromList(m_auxLines, child); break;
    case kSubChartClass: {
      if (child->GetKey() == -1) {
        DropSlot(m_unassigned, child);
        break;
      }
      const auto at = m_subCharts.find(child->GetKey());
      if (at == m_subCharts.end() || at->second.get() != child) break;
      std::erase(m_second.subCharts, child);
      if (m_second.subCharts.empty()) m_filterState = 0, m_second.root = nullptr;
      std::erase(m_first.subCharts, child);
      if (m_first.subCharts.empty()) m_first.root = nullptr;
      if (child->GetKey() == m_key) m_first.root = m_second.root = nullptr;
      const Held held = std::move(at->second);
      m_subCharts.erase(at);
      child->Detach();
      break;
    }
    case kDrawingClass:
      if (!removeFromList(m_freeDrawings, child)) removeFromList(m_boundDrawings, child);
      break;
    case kBoxDesignClass: {
      const auto at = m_boxDesigns.find(child->GetKey());
      if (at == m_boxDesigns.end() || at->second.get() != child) break;
      const Held held = std::move(at->second.held);
      m_boxDesigns.erase(at);
      CDesignChanges::Note();
      child->Detach();
      break;
    }
    default: break;
  }
}

bool CChart::RefileSubChart(CDataUnknown* subChart, LONG id) {
  const auto at = m_subCharts.find(subChart->GetKey());
  if (at == m_subCharts.end() || at->second.get() != subChart || m_subCharts.count(id)) return false;
  const Held held = std::move(at->second);
  m_subCharts.erase(at);
  std::erase(m_first.subCharts, subChart);
  std::erase(m_second.subCharts, subChart);
  m_subCharts[id] = held;
  m_first.subCharts.push_back(subChart);
  m_second.subCharts.push_back(subChart);
  return true;
}

void CChart::TopBoxEntered(CDataUnknown* subChart) {
  const auto main = m_subCharts.find(m_key);
  if (main != m_subCharts.end() && main->second.get() == subChart) m_first.root = m_second.root = rootOf(subChart);
}

bool CChart::EnumRelated(LONG classId, XIterator** out) {
  switch (classId) {
    case kDefaultsClass: HandOutList(m_subChartDesign ? HeldList{m_subChartDesign} : HeldList{}, out); return true;
    case kAuxLineClass: HandOutList(m_auxLines, out); return true;
    case kSubChartClass: {
      CMultiScope scope(*this, true);
      EnumSubCharts(out);
      return true;
    }
    case kDrawingClass: {
      HeldList both = m_freeDrawings;
      both.insert(both.end(), m_boundDrawings.begin(), m_boundDrawings.end());
      HandOutList(both, out);
      return true;
    }
    case kBoxDesignClass: {
      HeldList designs;
      for (const auto& [level, design] : m_boxDesigns) designs.push_back(design);
      HandOutList(designs, out);
      return true;
    }
    case kClampingClass: HandOutList(m_clamping ? HeldList{m_clamping} : HeldList{}, out); return true;
    default: HandOutList({}, out); return true;
  }
}

bool CChart::FindRelated(LONG classId, LONG key, XDataUnknown** out) {
  CDataUnknown* found = nullptr;
  switch (classId) {
    case kDefaultsClass: found = key == -41 ? m_subChartDesign.get() : nullptr; break;
    case kAuxLineClass: found = findId(m_auxLines, key); break;
    case kSubChartClass: {
      const auto at = m_subCharts.find(key);
      found = at == m_subCharts.end() ? nullptr : at->second.get();
      break;
    }
    case kDrawingClass:
      found = findId(m_freeDrawings, key);
      if (!found) found = findId(m_boundDrawings, key);
      break;
    case kBoxDesignClass: {
      const auto at = m_boxDesigns.find(key);
      found = at == m_boxDesigns.end() ? nullptr : at->second.get();
      break;
    }
    case kClampingClass: found = m_clamping.get(); break;
    default: break;
  }
  return found ? XObjCopyRef(static_cast<XDataUnknown*>(found), out) : XNoInterface(out);
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CChart, vlx::kChartClass> g_creator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kChartClass));

}  // namespace
