#pragma once
// Values, conditions and orders of the settings database's statements. Every value travels as a
// bound parameter and every column name through the back end's quoting, so no text a user typed
// ever becomes part of a statement.
#include <cstdint>
#include <variant>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

// A date and time as an OLE date (days since 30 December 1899).
struct CDbDate {
  double value = 0;
};

// Null, a whole number, a floating-point number, a text or a date.
using CDbValue = std::variant<std::monostate, int64_t, double, CString, CDbDate>;
using CDbParams = std::vector<CDbValue>;

class IDbBackend;

// Terms joined with "and".
class CDbCondition {
public:
  CDbCondition& Equal(const char* column, CDbValue value) { return add(column, "=", std::move(value)); }
  // Equal in the letter case the database folds.
  CDbCondition& EqualIgnoringCase(const char* column, CDbValue value);
  CDbCondition& AtLeast(const char* column, CDbValue value) { return add(column, ">=", std::move(value)); }
  CDbCondition& AtMost(const char* column, CDbValue value) { return add(column, "<=", std::move(value)); }
  // The column names a row of the parent table that belongs to the user.
  CDbCondition& OwnedBy(const char* column, const char* parentTable, LONG userId);
  bool IsEmpty() const { return m_terms.empty(); }
  // " where ..." or nothing; the values are appended to params.
  CString Render(const IDbBackend& backend, CDbParams& params) const;

private:
  struct Term {
    const char* column;
    const char* op;
    CDbValue value;
    const char* parentTable = nullptr;
    bool caseless = false;
  };
  CDbCondition& add(const char* column, const char* op, CDbValue value);
  std::vector<Term> m_terms;
};

// Columns to sort by, in order.
class CDbOrder {
public:
  CDbOrder() = default;
  CDbOrder(const char* column, bool descending = false) { Then(column, descending); }
  CDbOrder& Then(const char* column, bool descending = false) {
    m_keys.push_back({column, descending});
    return *this;
  }
  // " order by ..." or nothing.
  CString Render(const IDbBackend& backend) const;

private:
  struct Key {
    const char* column;
    bool descending;
  };
  std::vector<Key> m_keys;
};
