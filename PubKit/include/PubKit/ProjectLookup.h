#pragma once
// Engine objects by their 64-bit ids: the class id in the high half, the id in the low half.
#include "vlx/XCast.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace pubkit {

// -1 for an object without a data side.
inline LONGLONG ObjectId(vlx::XObj* object) {
  auto* data = vlx::XCast<XObject>(object);
  return data ? data->GetKey64() : -1;
}

template <class T>
T* FindById(XProject* project, LONGLONG id) {
  if (!project || id == -1) return nullptr;
  return vlx::XCast<T>(project->FindObject(static_cast<LONG>(id), static_cast<LONG>(id >> 32)));
}

// Calls visit(T*) for each element of an engine list that is a T.
template <class T, class Visit>
void ForEach(XIterator* list, Visit visit) {
  if (!list) return;
  list->Restart();
  XPtr<vlx::XObj> item;
  while (list->GetNext(&item)) {
    if (auto* typed = vlx::XCast<T>(item.get())) visit(typed);
    item = nullptr;
  }
}

// The name an engine object shows, or the text used where it has none.
inline CString ObjectName(vlx::XObj* object) {
  auto* data = vlx::XCast<XObject>(object);
  return data ? data->GetName() : CString(u"--invalid name--");
}

}  // namespace pubkit
