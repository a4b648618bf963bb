#include "charts/rules/CClamping.h"

#include <algorithm>

#include "charts/rules/CClampingItem.h"
#include "objects/core/CAutoUpdate.h"
#include "objects/core/XPlacePair.h"
#include "orgdata/TCreator.h"
#include "orgdata/profiles/ViewListing.h"
#include "vlx/XChReports.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr DWORD kNewFileVersion = 0x700F2;

// The id of a criterion that rule items follow; 0 for anything else.
LONG criterionId(XDataUnknown* object) {
  if (!object || object->GetClassId() != kCriteriaClass) return 0;
  return object->GetKey();
}

}  // namespace

CClampingItem* CClamping::find(LONG id) const {
  const auto at = std::find_if(m_items.begin(), m_items.end(), [id](const XPtr<CClampingItem>& item) { return item->GetKey() == id; });
  return at == m_items.end() ? nullptr : at->get();
}

bool CClamping::GetItem(LONG id, XChClampingItem** item) {
  CClampingItem* found = find(id);
  return found ? XObjCopyRef(static_cast<XChClampingItem*>(found), item) : XNoInterface(item);
}

// A new criterion brings every group of the project a new item; this group's one is placed.
bool CClamping::AddItem(XChClampingItem** item, XChClampingItem* before) {
  XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
  if (!project) return XNoInterface(item);
  CAutoUpdate update(project);
  const LONG id = project->CreateCriteria(nullptr, -1);
  CClampingItem* made = find(id);
  if (!made) return XNoInterface(item);
  const XPlacePair pair{static_cast<XDataUnknown*>(made), before ? dynamic_cast<XDataUnknown*>(before) : nullptr};
  SetValueById(kPlaceBeforeValue, &pair, kClampingItemClass);
  return XObjCopyRef(static_cast<XChClampingItem*>(made), item);
}

XChClampingItem* CClamping::GetRuleAt(size_t index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }

bool CClamping::IsRuleAtEnabled(size_t index) const {
  return index < m_items.size() && m_items[index]->IsEnabled();
}

bool CClamping::AnyRuleEnabled() const {
  if (m_anyEnabled < 0) m_anyEnabled = XRuleList::AnyRuleEnabled() ? 1 : 0;
  return m_anyEnabled != 0;
}

bool CClamping::EnumRelated(LONG, XIterator** out) {
  XPtr<CStdListIterator> items(new CStdListIterator);
  for (const auto& item : m_items) items->emplace_back(static_cast<XObj*>(static_cast<XDataUnknown*>(item.get())));
  return XObjCopyRef(static_cast<XIterator*>(items.get()), out);
}

bool CClamping::FindRelated(LONG, LONG key, XDataUnknown** out) {
  CClampingItem* found = find(key);
  return found ? XObjCopyRef(static_cast<XDataUnknown*>(found), out) : XNoInterface(out);
}

LONG CClamping::SetValueById(LONG valueId, const void* data, LONG length) {
  if (valueId == kPlaceAfterValue || valueId == kPlaceBeforeValue) {
    if (length == kClampingItemClass && data) place(data, valueId == kPlaceBeforeValue);
    return 0;
  }
  if (valueId == kCountValue) return 0;
  const LONG changed = CDataTNamed::SetValueById(valueId, data, length);
  if (changed && m_pFactory && !IsNotAttached()) m_pFactory->NotifyChanged(static_cast<XDataUnknown*>(this), static_cast<DWORD>(changed));
  return changed;
}

void CClamping::place(const void* data, bool before) {
  const auto& pair = *static_cast<const XPlacePair*>(data);
  auto* item = dynamic_cast<CClampingItem*>(pair.object);
  CClampingItem* predecessor = nullptr;
  if (!viewlisting::MoveInList(m_items, item, dynamic_cast<CClampingItem*>(pair.anchor), before, predecessor)) return;
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceSwap>(static_cast<XDataUnknown*>(item), before ? kPlaceBeforeValue : kPlaceAfterValue,
                                                                   pair.anchor, static_cast<XDataUnknown*>(predecessor));
  TellChart();
}

void CClamping::TellChart() {
  m_anyEnabled = -1;
  if (!m_pFactory || !m_pOwner || m_pOwner->GetClassId() != kChartClass) return;
  m_pFactory->NotifyChanged(static_cast<XDataUnknown*>(m_pOwner), kRulesChanged);
  m_pFactory->NotifyChanged(static_cast<XDataUnknown*>(m_pOwner), kLookChanged);
}

void CClamping::makeItem(LONG id) { m_pFactory->Create(static_cast<XDataUnknown*>(this), kClampingItemClass, id, nullptr); }

bool CClamping::Attach() {
  bool attached = false;
  {
    DataUseGuard guard(this);
    attached = CDataTNamed::Attach();
  }
  XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
  if (!attached || !project || m_pFactory->IsReplaying()) return attached;
  XPtr<XIterator> criteria;
  project->EnumCriteria(&criteria);
  XPtr<XObj> next;
  while (criteria && criteria->GetNext(&next))
    if (XPtr<XChCriteria> criterion(next.get()); criterion) makeItem(criterion->GetId());
  return attached;
}

void CClamping::DropKey() {
  if (m_pFactory && !m_pFactory->IsReplaying())
    while (!m_items.empty()) {
      const size_t before = m_items.size();
      m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(m_items.front().get()));
      if (m_items.size() == before) break;  // an item that does not leave would loop for ever
    }
  DataChangeGuard guard(this);
  CDataTNamed::DropKey();
}

// One item per criterion: a second item with the same id (a damaged file) is refused.
bool CClamping::AcceptChild(CDataUnknown* child) {
  TellChart();
  auto* item = dynamic_cast<CClampingItem*>(child);
  if (!item || find(item->GetKey())) return false;
  m_items.emplace_back(item);
  m_anyEnabled = -1;
  return true;
}

void CClamping::ChildRemoved(CDataUnknown* child) {
  TellChart();
  const auto at = std::find_if(m_items.begin(), m_items.end(), [child](const XPtr<CClampingItem>& item) {
    return static_cast<CDataUnknown*>(item.get()) == child;
  });
  if (at == m_items.end()) return;
  XPtr<CClampingItem> held = *at;
  m_items.erase(at);
  m_anyEnabled = -1;
  held->Detach();
}

void CClamping::OnWatchedCreated(XDataUnknown* created) {
  if (const LONG id = criterionId(created); id != 0 && m_pFactory) makeItem(id);
  std::vector<XPtr<CClampingItem>> items = m_items;
  for (const auto& item : items) item->OnWatchedCreated(created);
}

void CClamping::OnWatchedDeleted(XDataUnknown* deleted) {
  if (const LONG id = criterionId(deleted); id != 0 && m_pFactory)
    if (CClampingItem* item = find(id)) m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(item));
  std::vector<XPtr<CClampingItem>> items = m_items;
  for (const auto& item : items) item->OnWatchedDeleted(deleted);
}

void CClamping::OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) {
  std::vector<XPtr<CClampingItem>> items = m_items;
  for (const auto& item : items) item->OnFieldKindChanged(fieldDef, oldWord);
}

// The group's name is never written; older readers want the item count.
void CClamping::EnumValues(XAction* visitor) {
  if (!viewlisting::Before(viewlisting::VersionOf(visitor), kNewFileVersion)) return;
  const LONG count = static_cast<LONG>(m_items.size());
  visitor->VisitValue(kCountValue, &count, 0);
}

void CClamping::EnumChildren(XAction* visitor) {
  for (const auto& item : m_items) visitor->VisitChild(static_cast<XObj*>(static_cast<XDataUnknown*>(item.get())));
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CClamping, vlx::kClampingClass> g_clampingCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kClampingClass));

}  // namespace
