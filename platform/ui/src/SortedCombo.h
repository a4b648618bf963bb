#pragma once
// The mark a combo box made with CBS_SORT carries: its AddString keeps the entries sorted.
inline constexpr char kSortedProperty[] = "ztSorted";
