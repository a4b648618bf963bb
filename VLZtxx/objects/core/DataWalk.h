#pragma once
// Passes over a branch of data objects: each object before its children, the children in the
// order their owner enumerates them.
#include "vlx/XData.h"

namespace vlx {

class CDataUnknown;

// The action of a pass over the engine's own data objects alone.
class XOwnDataAction {
public:
  virtual void Apply(CDataUnknown* data) = 0;

protected:
  ~XOwnDataAction() = default;
};

// Applies the action to the top and then to every object below it.
void ForAllData(CDataUnknown* top, XDataAction* action);
// The same pass over the objects that `enters` lets in: an object it keeps out is not given to
// the action, and nothing below it is walked.
void ForAllDataWhere(CDataUnknown* top, XDataAction* action, bool (*enters)(XDataUnknown*));
// The same pass, the action given only the engine's own objects: the others are walked through.
// The action must release no object of the branch: the pass holds no references of its own.
void ForAllOwnData(CDataUnknown* top, XOwnDataAction* action);

}  // namespace vlx
