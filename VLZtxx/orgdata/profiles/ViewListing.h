#pragma once
// What profiles and reports share: the file version a pass writes and the moves within an
// ordered list of counted parts.
#include <algorithm>
#include <vector>

#include "vlx/XAction.h"
#include "vlx/XPtr.h"

namespace vlx::viewlisting {

inline DWORD VersionOf(XAction* visitor) {
  const DWORD* version = visitor->GetVersion();
  return version ? *version : kCurrentFileVersion;
}

inline bool Before(DWORD version, DWORD than) { return static_cast<LONG>(version) < static_cast<LONG>(than); }

// Moves the element before the anchor (the end without one) or after it (the front without
// one); answers whether the list changed, and the former predecessor.
template <class T>
bool MoveInList(std::vector<XPtr<T>>& list, T* element, T* anchor, bool before, T*& predecessor) {
  const auto at = std::find(list.begin(), list.end(), element);
  if (!element || at == list.end() || element == anchor) return false;
  if (anchor && std::find(list.begin(), list.end(), anchor) == list.end()) anchor = nullptr;
  const size_t index = static_cast<size_t>(at - list.begin());
  predecessor = index > 0 ? list[index - 1].get() : nullptr;
  T* successor = index + 1 < list.size() ? list[index + 1].get() : nullptr;
  if (before ? successor == anchor : predecessor == anchor) return false;
  XPtr<T> held(element);
  list.erase(at);
  auto to = anchor ? std::find(list.begin(), list.end(), anchor) : (before ? list.end() : list.begin());
  if (anchor && !before) ++to;
  list.insert(to, held);
  return true;
}

}  // namespace vlx::viewlisting
