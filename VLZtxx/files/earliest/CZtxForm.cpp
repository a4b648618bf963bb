#include "files/earliest/CZtxForm.h"

#include <cfloat>
#include <initializer_list>

namespace ZTX {
namespace {

constexpr std::initializer_list<int32_t> kFunctions = {ef6Max, ef6Min, ef6Prd, ef6Std, ef6Sum,
                                                       ef6Var, ef6Avg, ef6Cmp, ef6Cnt};
constexpr std::initializer_list<int32_t> kScopes = {ef6RangeAll, ef6RangeAme, ef6RangeAmi, ef6RangeBre,
                                                    ef6RangeBrn, ef6RangeLvl, ef6RangeMgr, ef6RangeSib,
                                                    ef6RangeSub, ef6RangeSui, ef6RangeTop};

bool listed(std::initializer_list<int32_t> codes, int32_t code) {
  for (int32_t known : codes)
    if (known == code) return true;
  return false;
}

char lower(BYTE c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c); }

}  // namespace

class CZtxForm::CParser {
public:
  CParser(CZtxForm& form, const BYTE* text, size_t length) : m_form(form), m_text(text), m_length(length) {}

  void Parse() {
    skipBlanks();
    if (m_at >= m_length) return;
    if (m_text[m_at] == 1) share();
    else if (m_text[m_at] == '@') aggregate();
  }

private:
  void skipBlanks() {
    while (m_at < m_length && m_text[m_at] == ' ') ++m_at;
  }
  bool take(BYTE expected) {
    if (m_at >= m_length || m_text[m_at] != expected) return false;
    ++m_at;
    return true;
  }
  int32_t code() {
    if (m_length - m_at < 3) return 0;
    const int32_t made = FormulaCode(lower(m_text[m_at]), lower(m_text[m_at + 1]), lower(m_text[m_at + 2]));
    m_at += 3;
    return made;
  }

  void share() {
    ++m_at;
    if (m_at >= m_length || m_text[m_at] == 0xFF) return;
    const int8_t part = static_cast<int8_t>(m_text[m_at++]);
    skipBlanks();
    if (!take('/')) return;
    Parse();
    if (part == m_form.field && m_form.function == ef6Sum) m_form.function = ef6Fot;
  }

  void aggregate() {
    ++m_at;
    skipBlanks();
    int32_t function = code();
    if (function == FormulaCode('a', 'm', 't')) function = ef6Sum;
    if (!listed(kFunctions, function)) return;
    skipBlanks();
    if (!take('(')) return;
    skipBlanks();
    const int32_t scope = code();
    if (!listed(kScopes, scope)) return;
    skipBlanks();
    if (!(function == ef6Cnt && take(')')) && !fieldThenClose()) return;
    if (m_stored) return store(function, scope);
    skipBlanks();
    if (m_at < m_length && m_text[m_at] != 0) return;
    store(function, scope);
  }

  // ", <1><f> )"; a field 0 ends the formula at once and counts as stored.
  bool fieldThenClose() {
    if (!take(',')) return false;
    skipBlanks();
    if (!take(1) || m_at >= m_length) return false;
    m_form.field = static_cast<int8_t>(m_text[m_at++]);
    if (m_form.field == 0) return m_stored = true;
    if (m_at >= m_length) return false;
    skipBlanks();
    return take(')');
  }

  void store(int32_t function, int32_t scope) {
    m_form.function = function;
    m_form.range = scope;
  }

  CZtxForm& m_form;
  const BYTE* m_text;
  size_t m_length;
  size_t m_at = 0;
  bool m_stored = false;
};

CZtxForm::CZtxForm(const BYTE* data, size_t length) {
  Clear();
  if (data && length > 5) CParser(*this, data + 5, length - 5).Parse();
  if (TakesNoField(function)) field = -1;
}

bool CZtxForm::TakesNoField(int32_t code) {
  return code == ef6None || code == ef6Alc || code == ef6Cnt || code == FormulaCode('l', 'v', 'l') || code == ef6Ocr ||
         code == ef6Slv;
}

void CZtxForm::Clear() {
  function = ef6None, range = ef6None, numberKey = 0, number = 0.0;
  lowerBound = -DBL_MAX, upperBound = DBL_MAX;
  fieldRef = nullptr;
}

}  // namespace ZTX
