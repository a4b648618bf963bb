#pragma once
// The view range stored with the current hierarchy: two ids, two reals, two texts and flags.
#include "platform/CString.h"
#include "platform/Types.h"

struct CHierarchyRange {
  LONG first = -1, second = -1;
  double from = 0.0, to = 0.0;
  CString text1, text2;
  DWORD flags = 0;

  void Reset() { *this = CHierarchyRange{}; }
};
