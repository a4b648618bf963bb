#pragma once
// The objects an engine iterator hands out, of the type asked for.
#include <vector>

#include "vlx/XIterator.h"
#include "vlx/XPtr.h"

namespace PhotoManager {

template <class T>
std::vector<XPtr<T>> Listed(XIterator* list) {
  std::vector<XPtr<T>> items;
  XPtr<vlx::XObj> next;
  while (list && list->GetNext(&next)) {
    if (auto* item = dynamic_cast<T*>(next.get())) items.emplace_back(item);
    next = nullptr;
  }
  return items;
}

}  // namespace PhotoManager
