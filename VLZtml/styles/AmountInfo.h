#pragma once
// `amountInfo`: the number or money format of an amount field, with the field's formula.
#include <string>
#include <vector>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "document/CXml.h"
#include "platform/CString.h"
#include "styles/ChCop.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"

class XChFieldDef;

namespace ZT4_WRITE {

class ChCopAmountInfo final : public ChCop {
public:
  static constexpr LONG kMoney = 0x1, kSeparators = 0x2, kOption = 0x4, kDigits = 0x10;
  explicit ChCopAmountInfo(XChFieldDef* fieldDef);
  bool IsEqual(const ChCop& other) const override;
  bool Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const override;
  const char* GetPrefix() const override { return "AmountInfo_"; }

private:
  template <class Style>
  void take(const Style& style);

  LONG m_flags = 0, m_digits = 2;
  CString m_decimal = u".", m_thousand = u",", m_currency = u"$";
  bool m_currencyBefore = true;
  std::vector<BYTE> m_formula;  // the field's formula as a stored record; empty for none
};

}  // namespace ZT4_WRITE

namespace ZT4 {

class CStyleReadContext;

class CAmt final : public CXml, public vlx::CObj {
public:
  using CXml::CXml;
  void Read(CStyleReadContext& context);
  bool IsMoney() const { return m_isMoney; }
  CPropT<CMoneyStyle, XP_MONEY>* Money() const { return m_money.get(); }
  CPropT<CAmountStyle, XP_AMOUNT>* Amount() const { return m_amount.get(); }

private:
  template <class Style>
  void readCommon(CStyleReadContext& context, Style& style, LONG flags, short defaultDigits);

  bool m_isMoney = false;
  XPtr<CPropT<CMoneyStyle, XP_MONEY>> m_money;
  XPtr<CPropT<CAmountStyle, XP_AMOUNT>> m_amount;
};

}  // namespace ZT4
