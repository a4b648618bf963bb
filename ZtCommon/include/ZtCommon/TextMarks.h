#pragma once
// The resource texts carry printf-style marks; these fill them one at a time, in order, so a
// text without the mark comes back unchanged.
#include <string>

#include "platform/CString.h"

// The first mark of the text replaced by the value.
inline CString FillMark(const CString& text, const char16_t* mark, const CString& value) {
  std::u16string filled(text.GetString());
  const size_t at = filled.find(mark);
  if (at != std::u16string::npos) filled.replace(at, std::char_traits<char16_t>::length(mark), value.GetString());
  return CString(filled.c_str());
}

// The first "%d" replaced by the number.
inline CString FillNumber(const CString& text, long number) {
  const std::string digits = std::to_string(number);
  return FillMark(text, u"%d", CString(std::u16string(digits.begin(), digits.end()).c_str()));
}
