#pragma once
// An object's reference to another object of its project, set from a stored id: the look-up and
// the change recorded for undo.
#include "objects/core/CDataUnknown.h"
#include "vlx/XPtr.h"

namespace vlx {

// The project's object of the class with the id; none where the project has none.
XPtr<CDataUnknown> FindProjectObject(XDataFactory* factory, LONG classId, LONG id);

// Points place at next, the holder's factory recording the change of its reference at the value
// id; false where place held next already.
bool ReplaceReference(CDataUnknown& holder, LONG valueId, XPtr<CDataUnknown>& place, XPtr<CDataUnknown> next);

// ReplaceReference with the holder's project object of the class whose id the stored value at
// data holds; no object without data.
bool ReplaceStoredReference(CDataUnknown& holder, LONG valueId, XPtr<CDataUnknown>& place, LONG classId,
                            const void* data);

}  // namespace vlx
