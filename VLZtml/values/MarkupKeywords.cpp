#include "values/MarkupKeywords.h"

namespace ZT4 {

const char* WordOf(std::span<const Keyword> table, LONG value, const char* fallback) {
  for (const Keyword& entry : table)
    if (entry.value == value) return entry.word;
  return fallback;
}

bool ValueOf(std::span<const Keyword> table, std::string_view word, LONG& value) {
  for (const Keyword& entry : table)
    if (word == entry.word) {
      value = entry.value;
      return true;
    }
  return false;
}

}  // namespace ZT4
