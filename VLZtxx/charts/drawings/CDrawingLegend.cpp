#include "charts/drawings/CDrawingLegend.h"

#include <algorithm>
#include <iterator>

#include "charts/drawings/CDrawing.h"
#include "charts/drawings/CDrawingLegendItem.h"
#include "charts/drawings/DrawingRecords.h"
#include "objects/core/CAutoUpdate.h"
#include "objects/core/CDataHolder.h"
#include "objects/core/XPlacePair.h"
#include "orgdata/TCreator.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

using drawing::kPlaceAfter;
using drawing::kPlaceBefore;

// Hands every value an object writes to another object's setter: a copy through the stored form.
class CValueCopy : public XAction {
public:
  explicit CValueCopy(CDataUnknown& target) : m_target(target) {}
  void VisitValue(LONG id, const void* data, LONG length) override {
    if (id >= 0) m_target.SetValueById(id, data, length);
  }

private:
  CDataUnknown& m_target;
};

}  // namespace

CDrawingLegend::CEditScope::CEditScope(const CDrawingLegend& legend, bool always) {
  if (!(always || legend.IsWorkingCopy()) || !legend.GetFactory()) return;
  m_project = legend.GetFactory()->GetProject();
  if (!m_project) return;
  m_paused = m_project->SetQuietFlag(true);
  m_project->BeginUpdate(0, 0, true);
}

CDrawingLegend::CEditScope::~CEditScope() {
  if (!m_project) return;
  m_project->EndUpdate(0, false);
  m_project->SetQuietFlag(m_paused);
}

CDrawingLegend::~CDrawingLegend() {
  for (CDataUnknown* item : m_items) item->Release();
}

bool CDrawingLegend::IsWorkingCopy() const { return m_pOwner && m_pOwner->GetClassId() == kClassId; }

CDrawing* CDrawingLegend::Drawing() const { return dynamic_cast<CDrawing*>(drawing::Ancestor(*this, kDrawingClass)); }

void CDrawingLegend::notifyDrawing() {
  if (CDrawing* shown = Drawing()) shown->NotifyAnchorSide();
}

bool CDrawingLegend::BeginEdit(XChDrawingLegend** copy) {
  if (IsWorkingCopy() || !m_pFactory) return XNoInterface(copy);
  CEditScope scope(*this, true);
  if (m_copy) m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(m_copy.get()));
  XPtr<XDataUnknown> made;
  CDataHolder::CreateByClassId(this, kClassId, m_key, &made);
  if (made) m_pFactory->NotifyCreated(made.get());
  if (m_copy) m_copy->copyItemsOf(*this);
  return XObjCopyRef(static_cast<XChDrawingLegend*>(m_copy.get()), copy);
}

bool CDrawingLegend::CancelEdit(XChDrawingLegend* copy) {
  if (!m_copy || copy != static_cast<XChDrawingLegend*>(m_copy.get())) return false;
  CEditScope scope(*this, true);
  m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(m_copy.get()));
  return true;
}

// One update: the whole commit is one undo step.
bool CDrawingLegend::CommitEdit(XChDrawingLegend* copy) {
  if (!m_copy || copy != static_cast<XChDrawingLegend*>(m_copy.get())) return false;
  CAutoUpdate update(m_pFactory->GetProject());
  XPtr<CDrawingLegend> source = m_copy;
  deleteItems();
  copyItemsOf(*source);
  return true;
}

CDataUnknown* CDrawingLegend::makeItem() {
  XPtr<XDataUnknown> made;
  CDataHolder::CreateByClassId(this, kLegendItemClass, -1, &made);
  if (!made || !m_pFactory) return nullptr;
  m_pFactory->NotifyCreated(made.get());
  auto* item = dynamic_cast<CDataUnknown*>(made.get());
  return item && !item->IsDeleted() ? item : nullptr;
}

void CDrawingLegend::copyItemsOf(CDrawingLegend& source) {
  for (CDataUnknown* from : std::list<CDataUnknown*>(source.m_items)) {
    CDataUnknown* to = makeItem();
    if (!to) continue;
    CValueCopy copy(*to);
    from->DoEnum(&copy);
  }
}

void CDrawingLegend::deleteItems() {
  while (!m_items.empty()) m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(m_items.front()));
}

bool CDrawingLegend::AddItem(XChDrawingLegendItem** item) {
  CAutoUpdate update(GetProject());
  CEditScope scope(*this);
  return XObjCopyRef(dynamic_cast<XChDrawingLegendItem*>(static_cast<XObj*>(makeItem())), item);
}

bool CDrawingLegend::RemoveItem(XChDrawingLegendItem* item) {
  auto* data = dynamic_cast<CDataUnknown*>(item);
  if (!data || data->GetOwner() != this || data->IsDeleted() || !m_pFactory) return false;
  CAutoUpdate update(GetProject());
  CEditScope scope(*this);
  m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(data));
  return true;
}

bool CDrawingLegend::GetItem(LONG id, XChDrawingLegendItem** item) {
  return XObjCopyRef(dynamic_cast<XChDrawingLegendItem*>(static_cast<XObj*>(find(id))), item);
}

CDataUnknown* CDrawingLegend::find(LONG key) const {
  const auto it = std::find_if(m_items.begin(), m_items.end(), [&](CDataUnknown* item) { return item->GetKey() == key; });
  return it == m_items.end() ? nullptr : *it;
}

bool CDrawingLegend::EnumRelated(LONG, XIterator** out) {
  XPtr<XIterator> items(new CListIterator<CDataUnknown>(static_cast<XChDrawingLegend*>(this), &m_items));
  return XObjCopyRef(items.get(), out);
}

bool CDrawingLegend::FindRelated(LONG, LONG key, XDataUnknown** out) {
  return XObjCopyRef(static_cast<XDataUnknown*>(find(key)), out);
}

LONG CDrawingLegend::SetValueById(LONG valueId, const void* data, LONG length) {
  if (valueId == kCountValue && data) {
    const auto count = drawing::ReadValue<LONG>(data);
    if (count < 0 || count + static_cast<LONG>(m_items.size()) > kMaxItems) {
      if (m_pFactory) m_pFactory->SetStatus(-4, false);
      return 0;
    }
    for (LONG i = 0; i < count; ++i)
      if (!makeItem()) break;
    renumber();
  } else if ((valueId == kPlaceBefore || valueId == kPlaceAfter) && length == kLegendItemClass && data) {
    const auto pair = drawing::ReadValue<XPlacePair>(data);
    CEditScope scope(*this);
    move(valueId, dynamic_cast<CDataUnknown*>(pair.object), dynamic_cast<CDataUnknown*>(pair.anchor));
  }
  return 0;
}

void CDrawingLegend::move(LONG valueId, CDataUnknown* item, CDataUnknown* target) {
  CDataUnknown* predecessor = nullptr;
  if (!drawing::PlaceInList(m_items, valueId, item, target, predecessor)) return;
  drawing::RecordMove(*item, valueId, target, predecessor);
  notifyDrawing();
  renumber();
}

void CDrawingLegend::renumber() {
  LONG position = 0;
  for (CDataUnknown* item : m_items)
    if (auto* entry = dynamic_cast<CDrawingLegendItem*>(item)) entry->SetPosition(position++);
}

bool CDrawingLegend::Attach() {
  DataUseGuard guard(this);
  return CDataHolded::Attach();
}

void CDrawingLegend::DropKey() {
  if (m_copy) CancelEdit(m_copy.get());
  if (m_pFactory && !m_pFactory->IsReplaying()) deleteItems();
  DataChangeGuard guard(this);
  CDataHolded::DropKey();
}

bool CDrawingLegend::AcceptChild(CDataUnknown* child) {
  if (child->GetClassId() == kClassId) {
    m_copy = XPtr<CDrawingLegend>(dynamic_cast<CDrawingLegend*>(child));
    return m_copy != nullptr;
  }
  if (child->GetClassId() != kLegendItemClass || find(child->GetKey())) return false;
  notifyDrawing();
  child->AddRef();
  m_items.push_back(child);
  renumber();
  return true;
}

void CDrawingLegend::ChildRemoved(CDataUnknown* child) {
  if (child == static_cast<CDataUnknown*>(m_copy.get())) {
    XPtr<CDrawingLegend> copy = std::move(m_copy);
    child->Detach();
    return;
  }
  notifyDrawing();
  const auto it = std::find(m_items.begin(), m_items.end(), child);
  if (it == m_items.end()) return;
  m_items.erase(it);
  child->Detach();
  child->Release();
  renumber();
}

void CDrawingLegend::OnWatchedDeleted(XDataUnknown* deleted) {
  if (!deleted || deleted->GetClassId() != kCriteriaClass || !m_pFactory) return;
  for (CDataUnknown* item : std::list<CDataUnknown*>(m_items)) {
    auto* entry = dynamic_cast<CDrawingLegendItem*>(item);
    if (entry && entry->RuleId() == deleted->GetKey()) m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(item));
  }
  if (m_copy) m_copy->OnWatchedDeleted(deleted);
}

void CDrawingLegend::EnumValues(XAction* visitor) {
  const LONG count = static_cast<LONG>(m_items.size());
  visitor->VisitValue(kCountValue, &count, 0);
}

void CDrawingLegend::EnumChildren(XAction* visitor) {
  for (CDataUnknown* item : m_items) visitor->VisitChild(static_cast<XDataUnknown*>(item));
}

}  // namespace vlx

namespace {
vlx::TCreator<vlx::CDrawingLegend, vlx::kLegendClass> g_drawingLegendCreator;
}
