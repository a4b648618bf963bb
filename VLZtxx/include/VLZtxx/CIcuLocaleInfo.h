#pragma once
// The locale data of a named locale ("de-DE", "fr_CH"), from ICU: numbers, money
// in the locale's currency, percentages, separators and number orders, short dates, times, month
// and day names and name order follow that locale; short dates are read strictly, and the ISO
// form yyyy-MM-dd is a date in every locale. The name
// is always given: nothing here reads the process locale or its time zone (dates are wall-clock
// values). What the locale data does not cover (link colours, name formats, special texts, picture
// references) is the fixed en-US data's.
#include <memory>
#include <string>

#include "VLZtxx/CFixedLocaleInfo.h"

class CIcuLocaleInfo : public CFixedLocaleInfo {
public:
  // An unknown name falls back to ICU's root locale data, never to the process locale.
  explicit CIcuLocaleInfo(const std::string& name);
  ~CIcuLocaleInfo();

  bool LocaleInfo(std::u16string& text, LCTYPE type) override;
  void FormatMoney(std::u16string& text, CY value, CMoneyStyle* style) override;
  void FormatAmount(std::u16string& text, double value, CAmountStyle* style) override;
  int CompareNames(const WCHAR* a, const WCHAR* b) override;
  bool ParsePercent(const WCHAR* text, CY& value) override;
  bool ParseAmount(const WCHAR* text, double& value, CAmountStyle* style) override;
  bool ParseMoney(const WCHAR* text, CY& value, CMoneyStyle* style) override;
  bool ParseDate(const WCHAR* text, double& date) override;
  void QueryLocaleText(std::u16string& text) override;

protected:
  const DateNames& GetDateNames() override;

private:
  struct Formats;
  std::unique_ptr<Formats> m_formats;
};
