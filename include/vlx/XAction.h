#pragma once
// The visitor of passes over a project or a branch, and the selectors used when properties and
// fields are copied between projects.
#include "vlx/XObj.h"

enum EXProperty : int;  // the property kinds, defined with the property model

namespace vlx {

// The version of the file format a pass writes or reads when it gives none.
constexpr DWORD kCurrentFileVersion = 0x700F2;

class XAction {
public:
  // A value produced only when a visitor asks for it (a stored expression, a picture's bytes).
  class XOnDmnd {
  public:
    // Delivers the value through the visitor's VisitValue, in the form its version asks for.
    virtual void Deliver(XAction* visitor) = 0;

  protected:
    ~XOnDmnd() = default;
  };

  // An object the current object refers to, before its values.
  virtual void VisitRef(XObj*) {}
  // One value of the current object; id -1 with no data closes the object's value list.
  virtual void VisitValue(LONG /*id*/, const void* /*data*/, LONG /*length*/) {}
  virtual void VisitOnDemand(XOnDmnd*) {}
  virtual void VisitChild(XObj*) {}
  // The pass's file version, or null for the current one.
  virtual const DWORD* GetVersion() { return nullptr; }
  // The schemas a write has given the field definitions so far: a field definition enters the one
  // it wrote, a field value reads it back; false when the pass keeps no such table or lacks the id.
  virtual void NoteWrittenSchema(LONG /*fieldId*/, LONG /*schema*/) {}
  virtual bool GetWrittenSchema(LONG /*fieldId*/, LONG& /*schema*/) { return false; }
  // The first-generation layouts a write for files before 6.0 puts in place of second-generation
  // layout roots, by root id: the first writer of a root enters its layout, later ones look it up;
  // false when the pass keeps no such map or lacks the root.
  virtual void NoteOldLayout(LONG /*rootId*/, LONG /*layoutId*/) {}
  virtual bool GetOldLayout(LONG /*rootId*/, LONG& /*layoutId*/) { return false; }

protected:
  ~XAction() = default;
};

}  // namespace vlx

class IXPropSelector : public virtual vlx::XObj {
public:
  // The kinds the selector admits; returns the array's length.
  virtual LONG getPropIds(const EXProperty*& ids) {
    ids = nullptr;
    return 0;
  }
  // Whether the property takes part.
  virtual bool preAnalyze(XProperty*) { return true; }
  virtual bool hasPropId(EXProperty kind) {
    const EXProperty* ids = nullptr;
    for (LONG i = getPropIds(ids) - 1; i >= 0; --i)
      if (ids[i] == kind) return true;
    return false;
  }
};

// Maps a field definition's identifier of the source project to the one to use in the target.
class IXFieldAssigner {
public:
  virtual LONG AssignField(LONG sourceId) { return sourceId; }

protected:
  ~IXFieldAssigner() = default;
};
