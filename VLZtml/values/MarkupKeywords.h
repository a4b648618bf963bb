#pragma once
// Keyword attributes: words that stand for engine values, matched exactly, case counting.
#include <span>
#include <string_view>

#include "platform/Types.h"

namespace ZT4 {

struct Keyword {
  const char* word;
  LONG value;
};

// The word of the value, or the fallback word for a value the table does not hold.
const char* WordOf(std::span<const Keyword> table, LONG value, const char* fallback);
// False, leaving the value, for a word the table does not hold.
bool ValueOf(std::span<const Keyword> table, std::string_view word, LONG& value);

}  // namespace ZT4
