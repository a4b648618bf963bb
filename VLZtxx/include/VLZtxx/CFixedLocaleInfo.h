#pragma once
// Fixed en-US locale data, the same on every machine and independent of the process locale; the
// locale service composes it where no host gives a locale, and tests inject it. Called directly:
//  - dates: "M/d/yyyy" for an empty pattern or "%x"; patterns use d dd ddd dddd M MM MMM MMMM
//    y yy yyyy h hh H HH m mm s ss t tt and 'quoted' literals, and the C-runtime conversions
//    %d %m %b %B %a %A %y %Y %H %I %M %S %p %x %X %% ("#" after "%" drops the leading zero); a
//    line feed separates a date part from a time part, shown with a blank between them; parsing
//    reads M/d/y (a "." counts as "/"; two-digit years 30..99 are 19xx, 00..29 are 20xx) and
//    the ISO form yyyy-MM-dd; a day the month does not have is no date;
//  - money "$1,234.56" and "($1,234.56)"; amounts "1,234.57" and "-1,234.57"; a value beyond
//    the currency range gives "#Overflow"; the money and amount styles are not consulted;
//  - numbers parse with an optional sign or parentheses, "$", grouping commas and a fraction;
//  - names: codes 1 to 62 decode "First Middle Last Suffix" or "Last, First Middle"; code 15
//    and the other comma forms (15 to 28, 43 to 62) give "Last, First Middle Suffix", every other
//    code "First Middle Last Suffix"; code 0 or one outside 1..62 leaves the name as it is;
//  - special texts: ZIP 01234, ZIP+4 12345-6789, phone (123) 456-7890 or 456-7890, social
//    security 123-45-6789, when the value is digits only and fits; otherwise unchanged.
#include "vlx/XLocaleInfo.h"

class CFixedLocaleInfo : public XLocaleInfo {
public:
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
  bool ParseMoney(const WCHAR* text, CY& value, CMoneyStyle* style) override;
  bool ParseDate(const WCHAR* text, double& date) override;
  // The clock of platform/OleDate.h, so that tests can fix it.
  double CurrentDate() override;
  void QueryLocaleText(std::u16string& text) override;

  // "yyyy-MM-dd" (outer blanks aside), a date in every locale; false for any other text and for
  // a day the month does not have.
  static bool ParseIsoDate(const WCHAR* text, double& date);

  // The names that dates are written with.
  struct DateNames {
    std::u16string months[12], shortMonths[12], days[7], shortDays[7], am, pm;
  };

protected:
  virtual const DateNames& GetDateNames();
};
