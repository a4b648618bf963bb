#pragma once
// The typed lists that the chart library passes elements around in: an owning list destroys its
// members when it is cleared or destroyed, a non-owning one only forgets them. The members change
// only through the list's own operations, so that it can keep an index of them for GetAt. The
// lists of engine objects hold one reference on each member.
#include "ZTChart/ZTChartApi.h"
#include <list>
#include <memory>
#include <vector>

#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

class CZTElement;
class CZTGroupBox;
class CZTBox;
class CZTFreeObj;
class CZTAuxLine;
class CZTLegendItem;

template <class T>
class ZTCHART_API CZTPtrList {
public:
  using iterator = typename std::list<T*>::const_iterator;
  using const_iterator = typename std::list<T*>::const_iterator;

  explicit CZTPtrList(bool owner) : m_bOwner(owner) {}
  CZTPtrList(const CZTPtrList&) = delete;
  CZTPtrList& operator=(const CZTPtrList&) = delete;
  // The derived list destroys its members: only it knows their complete type.
  virtual ~CZTPtrList() = default;

  void SetOwner(bool owner) { m_bOwner = owner; }
  bool IsOwner() const { return m_bOwner; }

  int GetCount() const { return static_cast<int>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  T* GetHead() const { return m_items.empty() ? nullptr : m_items.front(); }
  T* GetTail() const { return m_items.empty() ? nullptr : m_items.back(); }
  // The member at `index` (0 to GetCount() - 1), in constant time while the list stays as it is.
  T* GetAt(int index) const {
    if (!m_index) m_index = std::make_unique<std::vector<T*>>();
    if (m_index->size() != m_items.size()) m_index->assign(m_items.begin(), m_items.end());
    return (*m_index)[static_cast<size_t>(index)];
  }
  void AddHead(T* item) {
    changed();
    m_items.push_front(item);
  }
  void AddTail(T* item) {
    changed();
    m_items.push_back(item);
  }
  iterator InsertBefore(iterator at, T* item) {
    changed();
    return m_items.insert(at, item);
  }
  iterator InsertAfter(iterator at, T* item) {
    changed();
    return m_items.insert(std::next(at), item);
  }
  T* RemoveHead() {
    T* head = GetHead();
    changed();
    if (!m_items.empty()) m_items.pop_front();
    return head;
  }
  T* RemoveTail() {
    T* tail = GetTail();
    changed();
    if (!m_items.empty()) m_items.pop_back();
    return tail;
  }
  iterator RemoveAt(iterator at) {
    changed();
    return m_items.erase(at);
  }
  // Forgets the members without destroying them.
  void RemoveAll() {
    changed();
    m_items.clear();
  }
  iterator Find(const T* item) const {
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
      if (*it == item) return it;
    return m_items.end();
  }
  bool Contains(const T* item) const {
    for (const T* member : m_items)
      if (member == item) return true;
    return false;
  }

  // The insertions that take ownership: when the insertion itself fails, the element handed in
  // is destroyed and the error passed on.
  void TransferAddHead(T* item) {
    transfer(item, [&] { AddHead(item); });
  }
  void TransferAddTail(T* item) {
    transfer(item, [&] { AddTail(item); });
  }
  iterator TransferInsertBefore(iterator at, T* item) {
    iterator made{};
    transfer(item, [&] { made = InsertBefore(at, item); });
    return made;
  }
  iterator TransferInsertAfter(iterator at, T* item) {
    iterator made{};
    transfer(item, [&] { made = InsertAfter(at, item); });
    return made;
  }

  const_iterator begin() const { return m_items.begin(); }
  const_iterator end() const { return m_items.end(); }
  auto rbegin() const { return m_items.rbegin(); }
  auto rend() const { return m_items.rend(); }

protected:
  // Destroys the non-null members in list order when the list owns them, then forgets them all.
  void DestroyMembers() {
    std::list<T*> members;
    changed();
    members.swap(m_items);
    if (!m_bOwner) return;
    for (T* member : members)
      if (member) Destroy(member);
  }

private:
  virtual void Destroy(T* member) = 0;
  void changed() {
    if (m_index) m_index->clear();
  }

  template <class Insert>
  void transfer(T* item, Insert insert) {
    try {
      insert();
    } catch (...) {
      Destroy(item);
      throw;
    }
  }

  std::list<T*> m_items;
  // The members in order, made by GetAt (most lists are never indexed); empty once they change.
  mutable std::unique_ptr<std::vector<T*>> m_index;
  bool m_bOwner;
};

class CZTBoxList;

class ZTCHART_API CZTElementList : public CZTPtrList<CZTElement> {
public:
  explicit CZTElementList(bool owner) : CZTPtrList(owner) {}
  ~CZTElementList() override;
  // Appends the boxes in order; nothing changes hands.
  void Add(CZTBoxList& boxes);

private:
  void Destroy(CZTElement* member) override;
};

class ZTCHART_API CZTBoxList : public CZTPtrList<CZTBox> {
public:
  explicit CZTBoxList(bool owner) : CZTPtrList(owner) {}
  ~CZTBoxList() override;
  bool HasBox(const CZTBox* box) const { return box && Contains(box); }

private:
  void Destroy(CZTBox* member) override;
};

class ZTCHART_API CZTGroupBoxList : public CZTPtrList<CZTGroupBox> {
public:
  explicit CZTGroupBoxList(bool owner) : CZTPtrList(owner) {}
  ~CZTGroupBoxList() override;

private:
  void Destroy(CZTGroupBox* member) override;
};

class ZTCHART_API CZTFreeObjList : public CZTPtrList<CZTFreeObj> {
public:
  explicit CZTFreeObjList(bool owner) : CZTPtrList(owner) {}
  ~CZTFreeObjList() override;
  // Destroys the members when owning, leaving an empty list.
  void Clear() { DestroyMembers(); }

private:
  void Destroy(CZTFreeObj* member) override;
};

class ZTCHART_API CZTAuxLineList : public CZTPtrList<CZTAuxLine> {
public:
  explicit CZTAuxLineList(bool owner) : CZTPtrList(owner) {}
  ~CZTAuxLineList() override;
  void Clear() { DestroyMembers(); }

private:
  void Destroy(CZTAuxLine* member) override;
};

// A legend's items, which it owns.
class ZTCHART_API CZTLegendItemList : public CZTPtrList<CZTLegendItem> {
public:
  CZTLegendItemList() : CZTPtrList(true) {}
  ~CZTLegendItemList() override;
  void Clear() { DestroyMembers(); }

private:
  void Destroy(CZTLegendItem* member) override;
};

// Engine objects, each member holding one reference taken when it was added.
template <class T, class Container>
class ZTCHART_API CXRefCollection {
public:
  CXRefCollection() = default;
  CXRefCollection(const CXRefCollection&) = delete;
  CXRefCollection& operator=(const CXRefCollection&) = delete;
  ~CXRefCollection() { Clear(); }

  // A null object is ignored.
  void AddItemRef(T* object) {
    if (!object) return;
    static_cast<vlx::XObj*>(object)->AddRef();
    m_items.push_back(object);
  }
  // Releases every member in order, then empties the collection.
  void Clear() {
    Container members;
    members.swap(m_items);
    for (T* member : members) static_cast<vlx::XObj*>(member)->Release();
  }
  int GetCount() const { return static_cast<int>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

private:
  Container m_items;
};

class ZTCHART_API CXPositionList : public CXRefCollection<XChPosition, std::list<XChPosition*>> {};
class ZTCHART_API CXRecordList : public CXRefCollection<XChRecord, std::list<XChRecord*>> {};

template <class T>
class ZTCHART_API CXRefArray : public CXRefCollection<T, std::vector<T*>> {
public:
  int GetSize() const { return this->GetCount(); }
  T* GetAt(int index) const { return *(this->begin() + index); }
};

class ZTCHART_API CXPositionArray : public CXRefArray<XChPosition> {};
class ZTCHART_API CXSubChartArray : public CXRefArray<XChSubChart> {};
class ZTCHART_API CXFieldArray : public CXRefArray<XChField> {};
