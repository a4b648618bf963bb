#include "ZTDatabase/DbQuery.h"

#include "dbbackend/IDbBackend.h"

CDbCondition& CDbCondition::add(const char* column, const char* op, CDbValue value) {
  m_terms.push_back({column, op, std::move(value)});
  return *this;
}

CDbCondition& CDbCondition::EqualIgnoringCase(const char* column, CDbValue value) {
  m_terms.push_back({column, "=", std::move(value), nullptr, true});
  return *this;
}

CDbCondition& CDbCondition::OwnedBy(const char* column, const char* parentTable, LONG userId) {
  m_terms.push_back({column, "in", int64_t{userId}, parentTable});
  return *this;
}

CString CDbCondition::Render(const IDbBackend& backend, CDbParams& params) const {
  CString text;
  for (const Term& term : m_terms) {
    text += text.IsEmpty() ? u" WHERE " : u" AND ";
    const CString column = backend.quoteIdent(FromUtf8(term.column));
    if (term.caseless) {
      text += u"lower(" + column + u") = lower(?)";
    } else if (term.parentTable) {
      text += column + u" IN (SELECT " + backend.quoteIdent(u"ID") + u" FROM " +
              backend.quoteIdent(FromUtf8(term.parentTable)) + u" WHERE " + backend.quoteIdent(u"UserID") + u" = ?)";
    } else {
      text += column + u" " + FromUtf8(term.op) + u" ?";
    }
    params.push_back(term.value);
  }
  return text;
}

CString CDbOrder::Render(const IDbBackend& backend) const {
  CString text;
  for (const Key& key : m_keys) {
    text += text.IsEmpty() ? u" ORDER BY " : u", ";
    text += backend.quoteIdent(FromUtf8(key.column));
    if (key.descending) text += u" DESC";
  }
  return text;
}
