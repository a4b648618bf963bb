#pragma once
// The save visitor: walks an object and everything it holds, each object once, and tells an
// object storage of each object with its values and children. Writers and the copy code use it.
//
// It runs in two passes: Select marks the objects to write (with what they refer to and what
// they hold, as far as the storage lets the walk go in); WriteSelected then walks the whole
// source and hands only the marked objects to the storage.
#include <cstdint>
#include <map>

#include "copy/XStorage.h"
#include "objects/core/CFlatSet.h"
#include "vlx/XAction.h"
#include "vlx/XData.h"

namespace vlx {

class CMarker final : public XAction {
public:
  CMarker(XStorage* sink, DWORD version) : m_sink(sink), m_version(version) {}

  // Marking pass: the sink's BeginObject with output false decides whether the object is taken.
  void Select(XObj* object);
  bool IsSelected(XObj* object) const;
  // Writing pass from the root: unmarked objects are passed through without calls.
  void WriteSelected(XObj* root);
  // The source object the writing pass is in, for storages that need more than its class and id.
  XDataUnknown* Writing() const { return m_writing; }

  void VisitRef(XObj* object) override;
  void VisitValue(LONG id, const void* data, LONG length) override;
  void VisitOnDemand(XOnDmnd* value) override;
  void VisitChild(XObj* child) override;
  const DWORD* GetVersion() override { return &m_version; }
  // Kept for the whole walk, so every pass names the same layout for a root.
  void NoteOldLayout(LONG rootId, LONG layoutId) override { m_oldLayouts[rootId] = layoutId; }
  bool GetOldLayout(LONG rootId, LONG& layoutId) override;

private:
  enum class EPass { kSelect, kWrite };
  void write(XDataUnknown* data);
  bool marked(XDataUnknown* data) const;

  XStorage* const m_sink;
  const DWORD m_version;
  // Each object met, with whether it is marked and whether this writing pass has written it: one
  // lookup for both when an object is written.
  enum : uint8_t { kMarked = 1, kWritten = 2 };
  CFlatMap<XDataUnknown*, uint8_t> m_met;
  std::map<LONG, LONG> m_oldLayouts;
  EPass m_pass = EPass::kSelect;
  bool m_deliver = true;  // the values of the object being walked go to the sink
  XDataUnknown* m_writing = nullptr;
};

}  // namespace vlx
