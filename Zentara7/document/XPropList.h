#pragma once
// Properties handed to a change operation as one list, which the engine walks as an iterator.
// Neither the list's entries nor the list itself are counted: it lives on the stack.
#include <vector>

#include "vlx/XIterator.h"

class XProperty;
enum EXProperty : int;

class CXPropList : public XIterator {
public:
  CXPropList() = default;
  explicit CXPropList(XProperty* property) { Add(property); }
  CXPropList(const CXPropList&) = delete;
  CXPropList& operator=(const CXPropList&) = delete;
  virtual ~CXPropList() = default;

  void Add(XProperty* property) { m_entries.push_back(property); }
  bool IsEmpty() const { return m_entries.empty(); }
  // The first property of the kind; null when the list has none.
  XProperty* Find(EXProperty kind) const;

  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }
  // False once the walk is over, until Restart; a null entry is handed out as null.
  bool GetNext(vlx::XObj** out) override;
  bool Restart() override;
  LONG GetSize() override { return static_cast<LONG>(m_entries.size()); }

private:
  std::vector<XProperty*> m_entries;
  // One past the walk: not started.
  size_t m_position = static_cast<size_t>(-1);
};

// One object as a list of one, holding a reference to it.
class CXObjOneList : public XIterator {
public:
  explicit CXObjOneList(vlx::XObj* object) : m_object(object) {}
  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }
  bool GetNext(vlx::XObj** out) override;
  bool Restart() override {
    m_done = false;
    return true;
  }
  LONG GetSize() override { return 1; }

private:
  XPtr<vlx::XObj> m_object;
  bool m_done = false;
};

// Objects as a list, each held with a reference.
class CXObjVector : public XIterator {
public:
  CXObjVector() = default;
  void Add(vlx::XObj* object) { m_objects.emplace_back(object); }
  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }
  bool GetNext(vlx::XObj** out) override;
  bool Restart() override {
    m_position = 0;
    return !m_objects.empty();
  }
  LONG GetSize() override { return static_cast<LONG>(m_objects.size()); }

private:
  std::vector<XPtr<vlx::XObj>> m_objects;
  size_t m_position = 0;
};
