#pragma once
// A counted list of engine objects that is its own iterator: the boxes a report starts from.
#include <list>

#include "vlx/XIterator.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"

class CXARObjList : public XIterator, public vlx::CObj {
public:
  CXARObjList() = default;
  CXARObjList(const CXARObjList&) = delete;
  CXARObjList& operator=(const CXARObjList&) = delete;

  void Add(vlx::XObj* object);
  bool GetNext(vlx::XObj** out) override;
  bool Restart() override;
  LONG GetSize() override { return LONG(m_objects.size()); }
  bool Contains(const vlx::XObj* object) const;
  const std::list<XPtr<vlx::XObj>>& Objects() const { return m_objects; }

private:
  std::list<XPtr<vlx::XObj>> m_objects;
  std::list<XPtr<vlx::XObj>>::const_iterator m_next = m_objects.begin();
};
