#pragma once
// The locale service: dates, special texts, person names, money and amounts are formatted over the
// user's locale; amounts, money, percentages and dates are read in any form of the user's or the
// system's locale, with the common currency symbols as fallbacks. A host configures it with the two
// locales' data, which must outlive the service; by default both are the fixed en-US data, which is
// also what a project without a host locale gets.
#include <span>
#include <string>

#include "vlx/XLocaleInfo.h"

class CLocaleService : public XLocaleInfo {
public:
  CLocaleService();
  CLocaleService(XLocaleInfo& userLocale, XLocaleInfo& systemLocale);

  COLORREF GetURLLinkColor() override;
  COLORREF GetURLLinkVisitedColor() override;
  bool LocaleInfo(std::u16string& text, LCTYPE type) override;
  void FormatDate(std::u16string& text, double date, const WCHAR* format, XChDrawing* drawing) override;
  void FormatText(std::u16string& text, const WCHAR* value, int schema) override;
  void FormatName(std::u16string& text, const WCHAR* name, int code) override;
  void FormatMoney(std::u16string& text, CY value, CMoneyStyle* style) override;
  void FormatAmount(std::u16string& text, double value, CAmountStyle* style) override;
  int CompareNames(const WCHAR* a, const WCHAR* b) override;
  EImgStgType ParsePicture(const WCHAR* text, std::u16string& location) override;
  bool ParsePercent(const WCHAR* text, CY& value) override;
  bool ParseAmount(const WCHAR* text, double& value, CAmountStyle* style) override;
  // Beyond the currency range the value is the overflow marker (the smallest 64-bit number), which
  // FormatMoney shows as "#Overflow".
  bool ParseMoney(const WCHAR* text, CY& value, CMoneyStyle* style) override;
  bool ParseDate(const WCHAR* text, double& date) override;
  double CurrentDate() override;
  void QueryLocaleText(std::u16string& text) override;

private:
  // A number in any money, percent or plain form of the user's or the system's locale.
  bool ParseAnyNumber(const WCHAR* text, double& value);
  bool ParseAnyNumber(const WCHAR* text, CY& value);
  std::span<XLocaleInfo* const> readingLocales() const;

  XLocaleInfo& m_userLocale;
  XLocaleInfo& m_systemLocale;
  XLocaleInfo* const m_readingLocales[2];
};
