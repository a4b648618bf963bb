#pragma once
// The "%s" marks of a message text filled with its arguments.
#include <initializer_list>

#include "platform/CString.h"

// Each "%s" of the pattern, left to right, takes the next argument; an argument goes in as it
// stands, so a "%s" inside one is never filled.
inline CString FillArguments(CString pattern, std::initializer_list<CString> arguments) {
  int from = 0;
  for (const CString& argument : arguments) {
    const int at = pattern.Find(u"%s", from);
    if (at < 0) break;
    pattern = pattern.Left(at) + argument + pattern.Mid(at + 2);
    from = at + argument.GetLength();
  }
  return pattern;
}
