#pragma once
// What one committed update changed (handed to observers) and the undo steps of a project.
#include <map>

#include "platform/Types.h"
#include "vlx/XObj.h"

class XIterator;
class XProject;
class XDataUnknown;
namespace vlx {
class CTypeChange;
}

// The change description as observers receive it.
class XUpdateInfo : public virtual vlx::XObj {};

// Change masks are 32-bit: bit 1 created, bit 2 deleted, the other bits class-specific.
class XUpdator : public XUpdateInfo {
public:
  // 0 for an object of another project or without an entry.
  virtual DWORD GetObjectFlags(vlx::XObj* object) = 0;
  // Masks 1 and 2: the created or deleted objects of the class; any other mask: the changed objects
  // whose mask shares a bit with it.
  virtual bool EnumChanged(DWORD mask, LONG classId, XIterator** objects) = 0;
  virtual XProject* GetProject() = 0;  // no reference added
  virtual bool HasChanges() = 0;
  // Adds one entry per field definition whose type changed; the records live until Clear.
  virtual bool GetTypeChanges(std::map<vlx::XObj*, vlx::CTypeChange*>& changes) = 0;
  virtual LONG GetHint() = 0;
  virtual LONG GetResult() = 0;  // the project's result of the last command
  virtual LPARAM GetSource() = 0;
  // Copies the changed area (four doubles) into the argument and answers it.
  virtual double* GetArea(double area[4]) = 0;
  // Empties the description for the next update; observers call it when done.
  virtual void Clear() = 0;

  // The union of the masks recorded for the objects of a class; 0 when none. Callers compile it inline.
  DWORD GetChangeFlags(LONG classId) const {
    const auto found = m_classFlags.find(classId);
    return found == m_classFlags.end() ? 0 : found->second;
  }

protected:
  std::map<LONG, DWORD> m_classFlags;
};

// One undo step: what an outermost update changed, played back by undo and redo.
class XChDoing : public virtual vlx::XObj {
public:
  // Receives the objects a step touched.
  class XTouchVisitor {
  public:
    virtual void Touched(XDataUnknown* object, DWORD word) = 0;
    virtual void CreatedOrDeleted(XDataUnknown* object, bool created) = 0;

  protected:
    ~XTouchVisitor() = default;
  };

  // Both texts live as long as the step (the step's name is its menu text).
  virtual const WCHAR* GetName() = 0;
  virtual const WCHAR* GetDescription() = 0;
  // The restore values first, then the change records from the newest to the oldest.
  virtual void EnumTouched(XTouchVisitor* visitor) = 0;
};
