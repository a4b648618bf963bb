#include "charts/designs/CKeyedChildren.h"

#include <climits>
#include <utility>

#include "charts/designs/CDesignChanges.h"

namespace vlx {

void CKeyedChildren::Accept(CDataUnknown* child) {
  CDesignChanges::Note();
  child->AddRef();
  if (CDataUnknown* old = std::exchange(m_items[child->GetKey()], child)) old->Release();
}

void CKeyedChildren::Remove(CDataUnknown* child) {
  const auto it = m_items.find(child->GetKey());
  if (it == m_items.end() || it->second != child) return;
  CDesignChanges::Note();
  m_items.erase(it);
  child->Detach();
  child->Release();
}

CDataUnknown* CKeyedChildren::Find(LONG key) const {
  const auto it = m_items.find(key);
  return it == m_items.end() ? nullptr : it->second;
}

bool CKeyedChildren::Enum(XObj* owner, XIterator** out) const {
  XPtr<XIterator> iterator(new CMapIterator<CDataUnknown>(owner, &m_items));
  iterator->Restart();
  return XObjCopyRef(iterator.get(), out);
}

bool CKeyedChildren::FindAs(LONG key, XDataUnknown** out) const {
  CDataUnknown* found = Find(key);
  if (!found) return XNoInterface(out);
  return XObjCopyRef(static_cast<XDataUnknown*>(found), out);
}

void CKeyedChildren::WriteBelow(XAction* writer, LONG limit) const {
  for (const auto& [key, child] : m_items)
    if (key < limit) writer->VisitChild(static_cast<XDataUnknown*>(child));
}

void CKeyedChildren::DeleteAll(XDataFactory* factory) {
  while (!m_items.empty() && factory) {
    const size_t before = m_items.size();
    factory->Delete(m_items.begin()->second);
    if (m_items.size() == before) Remove(m_items.begin()->second);  // never loop on a refusal
  }
}

void CKeyedChildren::Clear() {
  CDesignChanges::Note();
  Map items = std::move(m_items);
  m_items.clear();
  for (auto& [key, child] : items) child->Release();
}

}  // namespace vlx
