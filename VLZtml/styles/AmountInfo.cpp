#include "styles/AmountInfo.h"

#include <cstdio>

#include "styles/CStyleReadContext.h"
#include "styles/StyleWriteContext.h"
#include "VLZtxx/records/CFormula6.h"
#include "platform/FixedText.h"
#include "values/MarkupFormula.h"
#include "values/MarkupNumbers.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"

namespace {

constexpr LONG kNumberDefaults = 0x0904, kMoneyDefaults = 0x0A03;

template <class Style>
bool create(XPtr<Style>& out) {
  Style* made = nullptr;
  const bool created = Style::Create(&made);
  out.Attach(made);
  return created;
}

}  // namespace

namespace ZT4_WRITE {

template <class Style>
void ChCopAmountInfo::take(const Style& style) {
  m_flags |= kDigits;
  m_digits = style.numDigits;
  m_decimal = CString(FixedTextView(style.decimalSep).substr(0, 3));
  m_thousand = CString(FixedTextView(style.thousandSep).substr(0, 3));
  if (!m_decimal.IsEmpty() || !m_thousand.IsEmpty()) m_flags |= kSeparators;
  if (style.noLeadingZero) m_flags |= kOption;
}

ChCopAmountInfo::ChCopAmountInfo(XChFieldDef* fieldDef) {
  if (fieldDef->GetType() == eftMoney) {
    CMoneyStyle money(0x1FF);
    fieldDef->GetMoneyStyle(money);
    m_flags |= kMoney;
    take(money);
    m_currency = CString(FixedTextView(money.currencySymbol).substr(0, 6));
    m_currencyBefore = money.positiveOrder == 0;
  } else {
    CAmountStyle amount(0x7F);
    fieldDef->GetAmountStyle(amount);
    take(amount);
  }
  CFormula6 formula;
  if (fieldDef->GetFormula6(formula)) m_formula = ZT4::StoredFormula(formula);
}

bool ChCopAmountInfo::IsEqual(const ChCop& other) const {
  const auto* o = dynamic_cast<const ChCopAmountInfo*>(&other);
  return o && o->m_flags == m_flags && o->m_digits == m_digits && o->m_decimal.str() == m_decimal.str() &&
         o->m_thousand.str() == m_thousand.str() && o->m_currency.str() == m_currency.str() &&
         o->m_currencyBefore == m_currencyBefore && o->m_formula == m_formula;
}

bool ChCopAmountInfo::Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const {
  xmlNodePtr element = AppendRecord(context, section, "amountInfo", indent);
  char flags[16];
  std::snprintf(flags, sizeof flags, "%X", static_cast<unsigned>(m_flags));
  context.SetAttribute(element, "format", flags);
  if (m_flags & kDigits) context.SetIntAttribute(element, "iDigits", m_digits);
  if (m_flags & kSeparators) {
    context.SetAttribute(element, "sDecimal", m_decimal);
    context.SetAttribute(element, "sThousand", m_thousand);
  }
  if (m_flags & kMoney) {
    context.SetAttribute(element, "sCurrency", m_currency);
    context.SetAttribute(element, "cyBefore", m_currencyBefore ? "true" : "false");
  }
  if (!m_formula.empty()) {
    xmlNodePtr formula = context.CreateElement("formula");
    xmlAddChild(element, formula);
    context.SetA85Text(formula, std::string_view(reinterpret_cast<const char*>(m_formula.data()), m_formula.size()));
  }
  return true;
}

}  // namespace ZT4_WRITE

namespace ZT4 {

// Digits, separators and the option; the option is on where the format names it.
template <class Style>
void CAmt::readCommon(CStyleReadContext& context, Style& style, LONG flags, short defaultDigits) {
  using Write = ZT4_WRITE::ChCopAmountInfo;
  if (flags & Write::kDigits) {
    LONG digits = defaultDigits;
    context.ReadIntAttribute(Node(), "@iDigits", digits);
    style.numDigits = static_cast<int16_t>(digits);
    style.members |= Style::M_NUM_DIGITS;
  }
  CString text;
  if ((flags & Write::kSeparators) && context.ReadChildText(Node(), "@sDecimal", text)) {
    style.SetDecimalSep(std::u16string_view(text.str()).substr(0, 3));
    style.members |= Style::M_DECIMAL_SEP;
  }
  if ((flags & Write::kSeparators) && context.ReadChildText(Node(), "@sThousand", text)) {
    style.SetThousandSep(std::u16string_view(text.str()).substr(0, 3));
    style.members |= Style::M_THOUSAND_SEP;
  }
  if (flags & Write::kOption) {
    style.noLeadingZero = -1;
    style.members |= Style::M_NO_LEADING_ZERO;
  }
}

void CAmt::Read(CStyleReadContext& context) {
  if (!create(m_money) || !create(m_amount)) return;
  if (!Node()) {
    m_amount->SetMembers(0x7F);
    m_money->SetMembers(0x1FF);
    context.Project()->GetCategoryDefault(kNumberDefaults, m_amount.get());
    context.Project()->GetCategoryDefault(kMoneyDefaults, m_money.get());
    return;
  }
  std::string word;
  DWORD flags = 0;
  if (context.ReadKeyword(Node(), "@format", word)) ParseHex(word, flags);
  m_isMoney = flags & ZT4_WRITE::ChCopAmountInfo::kMoney;
  CAmt* fallback = context.amounts.Default();
  if (!m_isMoney) {
    readCommon(context, *m_amount, static_cast<LONG>(flags), 3);
    if (fallback && fallback != this) m_amount->CompleteFrom(*fallback->m_amount, 0);
    return;
  }
  readCommon(context, *m_money, static_cast<LONG>(flags), 2);
  if (context.ReadKeyword(Node(), "@cyBefore", word)) {
    if (word == "true" || word == "false") {
      m_money->positiveOrder = word == "true" ? 0 : 1;
      m_money->negativeOrder = word == "true" ? 2 : 5;
    }
    m_money->members |= CMoneyStyle::M_POSITIVE_ORDER | CMoneyStyle::M_NEGATIVE_ORDER;
  }
  CString symbol;
  if (context.ReadChildText(Node(), "@sCurrency", symbol)) {
    m_money->SetCurrencySymbol(std::u16string_view(symbol.str()).substr(0, 6));
    m_money->members |= CMoneyStyle::M_CURRENCY_SYMBOL;
  }
  if (fallback && fallback != this) m_money->CompleteFrom(*fallback->m_money, 0);
}

}  // namespace ZT4
