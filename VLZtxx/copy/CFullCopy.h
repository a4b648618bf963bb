#pragma once
// Copies a data object with everything it owns onto a target of the same class, in one project
// or between projects: the source plays itself into the copy as into a file writer, and the copy
// finds or makes each child's counterpart below the target and gives it the child's values.
#include "objects/core/CDataUnknown.h"
#include "vlx/XAction.h"
#include "vlx/XPtr.h"

namespace vlx {

class CFullCopy : public XAction {
public:
  explicit CFullCopy(XObj* target);
  virtual ~CFullCopy() = default;
  CFullCopy(const CFullCopy&) = delete;
  CFullCopy& operator=(const CFullCopy&) = delete;

  void Prepare(XObj* source);
  // Values that a copy into another project left out because they point into the source.
  LONG DroppedCount() const { return m_dropped; }

  void VisitValue(LONG id, const void* data, LONG length) override;
  void VisitOnDemand(XOnDmnd* value) override;
  void VisitChild(XObj* child) override;

  // The owner's sub-object of the class and id, found or made inside an update of its project
  // (id -1 takes a new id); null when it can be neither.
  static XPtr<CDataUnknown> ObtainChild(CDataUnknown* owner, LONG classId, LONG id);
  // Report items with negative ids exist only once the report made them.
  static void MakeReportItem(CDataUnknown* report, LONG classId, LONG id);

protected:
  // The rule for one child: its counterpart below the target receives a full copy of it.
  void CopyChild(XObj* child);
  // Copies the source onto the target with a fresh full copy, counting what it dropped.
  void CopyInto(CDataUnknown* target, XObj* source);
  CDataUnknown* Target() const { return m_target.get(); }

private:
  XPtr<CDataUnknown> counterpart(CDataUnknown* child);

  XPtr<CDataUnknown> m_target;
  bool m_crossProject = false;
  LONG m_dropped = 0;
};

}  // namespace vlx
