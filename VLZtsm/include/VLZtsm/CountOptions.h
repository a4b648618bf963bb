#pragma once
// The options that an expression's text comparisons use; copied by value as a whole.

namespace expression {

struct CountOptions {
  bool m_bCaseSensitive = false;  // text comparisons, LIKE and CONTAINS respect case
  bool m_bWholeWord = false;      // CONTAINS matches whole words only
};

}  // namespace expression
