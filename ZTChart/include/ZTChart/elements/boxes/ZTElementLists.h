#pragma once
// The typed lists that the chart library passes elements around in: an owning list destroys its
// members when it is cleared or destroyed, a non-owning one only forgets them. The members change
// only through the list's own operations, so that it can keep an index of them for GetAt. The
// lists of engine objects hold one reference on each member.
#include "ZTChart/ZTChartApi.h"
#include <iterator>
#include <list>
#include <memory>
#include <type_traits>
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

// List is the derived list, which destroys a member (Destroy): only it knows their complete type.
// Items is std::list where callers keep positions across changes of other members, a vector where
// the list is indexed or many are held (a box's children).
template <class T, class List, class Items = std::list<T*>>
class ZTCHART_API CZTPtrList {
public:
  using iterator = typename Items::const_iterator;
  using const_iterator = typename Items::const_iterator;

  explicit CZTPtrList(bool owner) : m_bOwner(owner) {}
  CZTPtrList(const CZTPtrList&) = delete;
  CZTPtrList& operator=(const CZTPtrList&) = delete;
  void SetOwner(bool owner) { m_bOwner = owner; }
  bool IsOwner() const { return m_bOwner; }

  int GetCount() const { return static_cast<int>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  T* GetHead() const { return m_items.empty() ? nullptr : m_items.front(); }
  T* GetTail() const { return m_items.empty() ? nullptr : m_items.back(); }
  // The member at `index` (0 to GetCount() - 1), in constant time while the list stays as it is.
  T* GetAt(int index) const {
    if constexpr (kIndexed) {
      return m_items[static_cast<size_t>(index)];
    } else {
      if (!m_index) m_index = std::make_unique<std::vector<T*>>();
      if (m_index->size() != m_items.size()) m_index->assign(m_items.begin(), m_items.end());
      return (*m_index)[static_cast<size_t>(index)];
    }
  }
  // Makes room for `count` members in all, so that a list built to a known length holds no more.
  void Reserve(int count)
    requires std::random_access_iterator<const_iterator>
  {
    m_items.reserve(static_cast<size_t>(count));
  }
  void AddHead(T* item) {
    changed();
    m_items.insert(m_items.begin(), item);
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
    if (!m_items.empty()) m_items.erase(m_items.begin());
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
  ~CZTPtrList() = default;

  // Destroys the non-null members in list order when the list owns them, then forgets them all.
  void DestroyMembers() {
    Items members;
    changed();
    members.swap(m_items);
    if (!m_bOwner) return;
    for (T* member : members)
      if (member) List::Destroy(member);
  }

private:
  static constexpr bool kIndexed = std::random_access_iterator<const_iterator>;
  struct CNoIndex {};
  using Index = std::conditional_t<kIndexed, CNoIndex, std::unique_ptr<std::vector<T*>>>;

  void changed() {
    if constexpr (!kIndexed)
      if (m_index) m_index->clear();
  }

  template <class Insert>
  void transfer(T* item, Insert insert) {
    try {
      insert();
    } catch (...) {
      List::Destroy(item);
      throw;
    }
  }

  Items m_items;
  // The members of a linked list in order, made by GetAt (most lists are never indexed); empty
  // once they change.
  [[no_unique_address]] mutable Index m_index;
  bool m_bOwner;
};

class CZTBoxList;

class ZTCHART_API CZTElementList : public CZTPtrList<CZTElement, CZTElementList> {
public:
  explicit CZTElementList(bool owner) : CZTPtrList(owner) {}
  ~CZTElementList();
  // Appends the boxes in order; nothing changes hands.
  void Add(CZTBoxList& boxes);

private:
  friend CZTPtrList;
  static void Destroy(CZTElement* member);
};

class ZTCHART_API CZTBoxList : public CZTPtrList<CZTBox, CZTBoxList> {
public:
  explicit CZTBoxList(bool owner) : CZTPtrList(owner) {}
  ~CZTBoxList();
  bool HasBox(const CZTBox* box) const { return box && Contains(box); }

private:
  friend CZTPtrList;
  static void Destroy(CZTBox* member);
};

// A node's children: every node of the chart has one.
class ZTCHART_API CZTGroupBoxList : public CZTPtrList<CZTGroupBox, CZTGroupBoxList, std::vector<CZTGroupBox*>> {
public:
  explicit CZTGroupBoxList(bool owner) : CZTPtrList(owner) {}
  ~CZTGroupBoxList();

private:
  friend CZTPtrList;
  static void Destroy(CZTGroupBox* member);
};

class ZTCHART_API CZTFreeObjList : public CZTPtrList<CZTFreeObj, CZTFreeObjList> {
public:
  explicit CZTFreeObjList(bool owner) : CZTPtrList(owner) {}
  ~CZTFreeObjList();
  // Destroys the members when owning, leaving an empty list.
  void Clear() { DestroyMembers(); }

private:
  friend CZTPtrList;
  static void Destroy(CZTFreeObj* member);
};

class ZTCHART_API CZTAuxLineList : public CZTPtrList<CZTAuxLine, CZTAuxLineList> {
public:
  explicit CZTAuxLineList(bool owner) : CZTPtrList(owner) {}
  ~CZTAuxLineList();
  void Clear() { DestroyMembers(); }

private:
  friend CZTPtrList;
  static void Destroy(CZTAuxLine* member);
};

// A legend's items, which it owns.
class ZTCHART_API CZTLegendItemList : public CZTPtrList<CZTLegendItem, CZTLegendItemList> {
public:
  CZTLegendItemList() : CZTPtrList(true) {}
  ~CZTLegendItemList();
  void Clear() { DestroyMembers(); }

private:
  friend CZTPtrList;
  static void Destroy(CZTLegendItem* member);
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
