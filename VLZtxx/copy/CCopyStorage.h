#pragma once
// Copies a chosen part of one project into another (usually a new one) over the save walk: the
// objects to copy are marked in the source, then the marker walks the source and hands each
// marked object, with its class id, id and values, to the storage, which finds or creates the
// counterpart in the target. Ids stay the same; nothing is renumbered.
#include <vector>

#include "copy/CMarker.h"
#include "copy/XStorage.h"
#include "objects/core/CDataUnknown.h"
#include "vlx/XPtr.h"

namespace vlx {

class CProject;

class CCopyStorage : public XStorage, public CObj {
public:
  static constexpr LONG kRefused = -5;    // no source project, or an object refused
  static constexpr LONG kNoTarget = -1;   // no target project could be made

  // Without a target a new empty project is made. The target stays in a bulk update until the
  // storage goes.
  CCopyStorage(XProject* source, bool unmarkFirst, XProject* target);
  ~CCopyStorage() override;

  bool BeginObject(LONG classId, LONG id, bool write) override;
  void PutValue(LONG id, const void* data, LONG extra) override;
  void EndObject(LONG classId, LONG id, bool write) override;
  void AddObject(XObj* object) override;
  LONG CopyTo(XProject** out) override;

  LONG GetResult() const { return m_result; }
  // Values left out because they point into the source project.
  LONG DroppedCount() const { return m_dropped; }
  // The target's project settings are finished when the storage goes.
  void SetFinishing(bool finishing) { m_finishing = finishing; }

protected:
  // The current target object: the counterpart of the last object handed over.
  CDataUnknown* Current() const { return m_current.empty() ? nullptr : m_current.back().get(); }
  void Enter(CDataUnknown* object);
  // The object takes the current target's place, so that the walk goes on in it.
  void Replace(CDataUnknown* object) {
    if (!m_current.empty() && object) m_current.back() = XPtr<CDataUnknown>(object);
  }
  CProject* Source() const { return m_source.get(); }
  CProject* TargetProject() const { return m_target.get(); }
  void Fail() { m_result = kRefused; }
  bool IsMarked(XObj* object) const { return m_marker.IsSelected(object); }
  // The source object of the writing pass.
  CDataUnknown* Writing() const { return dynamic_cast<CDataUnknown*>(m_marker.Writing()); }
  void Mark(XObj* object);
  // A person link of a scenario's chart cache: the persons it links need not come along.
  bool IsCachePersonLink(LONG id) const;
  // The counterpart of (class, id) below the current target object, found or created.
  CDataUnknown* FindOrCreate(LONG classId, LONG id);

private:
  CMarker m_marker;
  std::vector<XPtr<CDataUnknown>> m_current;
  XPtr<CProject> m_source;
  XPtr<CProject> m_target;
  LONG m_result = 0;
  LONG m_dropped = 0;
  bool m_finishing = false;
};

}  // namespace vlx
