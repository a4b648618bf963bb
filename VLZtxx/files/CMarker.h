#pragma once
// The save visitor: walks an object and everything it holds, each object once, and tells an
// object storage of each object with its values and children. Writers and the copy code use it.
#include <set>

#include "files/XStorage.h"
#include "vlx/XAction.h"
#include "vlx/XData.h"

namespace vlx {

class CMarker final : public XAction {
public:
  CMarker(XStorage* sink, DWORD version) : m_sink(sink), m_version(version) {}

  // Hands the object and its content to the sink unless it was marked before.
  void Mark(XObj* object);

  void VisitValue(LONG id, const void* data, LONG length) override;
  void VisitOnDemand(XOnDmnd* value) override;
  void VisitChild(XObj* child) override { Mark(child); }
  const DWORD* GetVersion() override { return &m_version; }

private:
  XStorage* const m_sink;
  const DWORD m_version;
  std::set<XDataUnknown*> m_marked;
};

}  // namespace vlx
