#include "charts/designs/CDesignMap.h"

#include "charts/designs/CDesignList.h"
#include "charts/designs/CDrawingDefaults.h"
#include "charts/designs/CFieldCtgDefaults.h"
#include "charts/designs/CPositionDesign.h"
#include "charts/designs/CSubChartDesign.h"
#include <climits>

#include "objects/core/CDataHolder.h"
#include "objects/core/XPlacePair.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {

constexpr LONG kPlaceBefore = -20;

}  // namespace

bool CDesignMap::GetAsPosition(XChPosition** box) {
  if (GetClassId() != kBoxDesignClass) return XNoInterface(box);
  return XObjCopyRef(static_cast<XChPosition*>(this), box);
}

bool CDesignMap::GetDesignList(LONG id, XChDesignList** list) {
  auto* found = XCast<CDesignList>(m_lists.Find(id));
  if (!found) return XNoInterface(list);
  return XObjCopyRef(static_cast<XChDesignList*>(found), list);
}

bool CDesignMap::EnumRelated(LONG, XIterator** out) { return m_lists.Enum(static_cast<XChBoxDesign*>(this), out); }

bool CDesignMap::FindRelated(LONG, LONG key, XDataUnknown** out) { return m_lists.FindAs(key, out); }

bool CDesignMap::Attach() {
  bool attached = false;
  {
    DataChangeGuard guard(this);
    attached = CDataTNamed::Attach();
  }
  if (attached && m_pFactory && !m_pFactory->IsReplaying()) Seed();
  return attached;
}

void CDesignMap::DropKey() {
  if (m_pFactory && !m_pFactory->IsReplaying()) {
    // The project records the old place, so that undo puts the design back there.
    if (m_pOwner && m_pOwner->GetClassId() == kProjectClass) {
      const XPlacePair toEnd{static_cast<XDataUnknown*>(this), nullptr};
      m_pOwner->SetValueById(kPlaceBefore, &toEnd, GetClassId());
    }
    m_lists.DeleteAll(m_pFactory);
  }
  DataChangeGuard guard(this);
  CDataTNamed::DropKey();
}

bool CDesignMap::AcceptChild(CDataUnknown* child) {
  if (!XCast<CDesignList>(child)) return false;
  m_lists.Accept(child);
  return true;
}

void CDesignMap::ChildRemoved(CDataUnknown* child) { m_lists.Remove(child); }

void CDesignMap::EnumChildren(XAction* visitor) { m_lists.WriteBelow(visitor, INT32_MAX); }

CDesignList* CDesignMap::AddList(LONG key) {
  return m_pFactory ? XCast<CDesignList>(m_pFactory->Create(this, kDesignListClass, key, nullptr)) : nullptr;
}

namespace {

// The project's two default stores and plain design maps share the class id; the key says which.
class CDesignMapCreator : public CDataHolder::Creator {
public:
  CDesignMapCreator() : Creator(kDefaultsClass) {}
  bool Create(CDataUnknown* owner, LONG key, XDataUnknown** out) override {
    if (key == CDrawingDefaults::kStoreId) return CreateObject<CDrawingDefaults>(owner, key, out);
    if (key == CFieldCtgDefaults::kStoreId) return CreateObject<CFieldCtgDefaults>(owner, key, out);
    if (key == CSubChartDesign::kStoreId) return CreateObject<CSubChartDesign>(owner, key, out);
    return CreateObject<CDesignMap>(owner, key, out);
  }
} g_creator;

// A chart's box designs are its level designs.
class CBoxDesignCreator : public CDataHolder::Creator {
public:
  CBoxDesignCreator() : Creator(kBoxDesignClass) {}
  bool Create(CDataUnknown* owner, LONG key, XDataUnknown** out) override {
    if (owner && owner->GetClassId() == kChartClass) return CreateObject<CPositionDesign>(owner, key, out);
    return CreateObject<CBoxDesign>(owner, key, out);
  }
} g_boxDesignCreator;

}  // namespace

}  // namespace vlx
