#pragma once
// The notices that the boxes showing an office get when what they show of it changes: the chart
// the given code, the box 0x2000 and its sub-chart 0x40. Each box looks itself up anew.
#include <type_traits>

#include "vlx/XChPosition.h"
#include "vlx/XDataFactory.h"
#include "vlx/XPtr.h"

namespace vlx {

// Hands each element of a live list to fn, holding it meanwhile. The walk steps on first, so
// that fn may take the element out of the list.
template <class List, class Fn>
void ForEachHeld(const List& list, Fn fn) {
  for (auto next = list.begin(); next != list.end();) {
    const XPtr<std::remove_pointer_t<typename List::value_type>> held(*next++);
    fn(held.get());
  }
}

void NotifyOfficeBoxes(XDataFactory* factory, XChOffice* office, DWORD chartCode);

}  // namespace vlx
