#pragma once
// Copies a data object with everything it owns onto a target of the same class, in one project
// or between projects: the source plays itself into the copy as into a file writer, and the copy
// finds or makes each child's counterpart below the target and gives it the child's values.
#include <memory>
#include <vector>

#include "objects/core/CDataUnknown.h"
#include "vlx/XAction.h"
#include "vlx/XPtr.h"

class IXFieldAssigner;

namespace vlx {

class CCopyTranslator;

class CFullCopy : public XAction {
public:
  // Into another project the assigner names the target's fields; without one, what shows or holds
  // a field of the source is left out.
  explicit CFullCopy(XObj* target, IXFieldAssigner* assigner = nullptr);
  virtual ~CFullCopy();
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
  // Decides whether the copy goes into another project and, for a part of a project, sets up the
  // translation of its references; Prepare does this itself.
  void Begin(XObj* source);
  // Into another project a part of a project takes new ids, so that nothing it makes meets an
  // object of the target under the same id; the translator knows what was made for what.
  bool TakesNewIds() const { return m_crossProject && m_translator; }
  CCopyTranslator* Translator() const { return m_translator.get(); }
  // The owner's counterpart of the source, of its class: under the source's id, or a new one when
  // the copy takes new ids.
  XPtr<CDataUnknown> MakeCopyOf(CDataUnknown* owner, CDataUnknown* source);
  // The rule for one child: its counterpart below the target receives a full copy of it.
  void CopyChild(XObj* child);
  // Copies the source onto the target with a fresh full copy, counting what it dropped.
  void CopyInto(CDataUnknown* target, XObj* source);
  CDataUnknown* Target() const { return m_target.get(); }
  // A copy of a child goes on with this copy's assigner and its way with references.
  void PassOn(CFullCopy& child) const;
  // What a finished child copy dropped counts here too.
  void Absorb(const CFullCopy& child) { m_dropped += child.m_dropped; }
  // The key of the child's counterpart: a field's own key becomes the target's field; false
  // (counted) when the child cannot go there.
  bool CounterpartKey(CDataUnknown* child, LONG& key);

private:
  // A copy in two halves, so that a walk can copy what lies below in between: the source's values
  // and then its children (queued while the copy is part of a walk); then what needs the children.
  void open(CDataUnknown* from);
  void close();
  // Copies the child onto its counterpart below the target and everything below it, keeping the
  // copies in progress on a stack of its own, so that any depth is copied.
  void copyBelow(CDataUnknown* child);
  XPtr<CDataUnknown> counterpart(CDataUnknown* child);
  void copyFormulasAgain(XProject* target, XProject* source);
  // A value naming an object that the copy made anew names the new object; one naming an object
  // the copy did not make is left out (counted) rather than bound to whatever the target holds
  // under that id.
  void setNamingValue(LONG id, LONG namedClass, LONG named);
  // Ids that name objects of the source mean other objects in the target: a part copied into
  // another project takes its properties again, so that format records come by their looks and
  // fields through the assigner.
  void translateRefs(CDataUnknown* source);

  XPtr<CDataUnknown> m_target;
  IXFieldAssigner* m_assigner;
  bool m_crossProject = false;
  // A whole project keeps every id, so nothing needs translating below it.
  bool m_idsKept = false;
  std::shared_ptr<CCopyTranslator> m_translator;
  LONG m_dropped = 0;
  // The source between open and close.
  XPtr<CDataUnknown> m_source;
  XDataFactory* m_rebuiltBy = nullptr;
  bool m_wholeProject = false;
  // Where a copy inside a walk leaves the children it meets, for the walk to copy them next.
  std::vector<XPtr<CDataUnknown>>* m_queue = nullptr;
};

}  // namespace vlx
