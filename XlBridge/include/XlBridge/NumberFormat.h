#pragma once
// Workbook number formats ("0.00%", "[$€-407]#,##0.00", "hh:mm:ss", "m/d/yyyy") as a spreadsheet
// shows a cell with them: the displayed text of a number, and what kind of value the format
// makes of it. Texts follow the en-US conventions of the formats themselves.
#include <string>
#include <string_view>

namespace xls {

class CNumberFormat {
public:
  // The text the format shows for the number; `date1904` picks the workbook's date base.
  static std::u16string Display(double value, std::u16string_view code, bool date1904);
  // The format shows a calendar date (a year, month or day code outside quotes and brackets).
  static bool IsDate(std::u16string_view code);
  // The format shows a money amount: a "[$symbol-locale]" bracket or a currency sign.
  static bool IsCurrency(std::u16string_view code);
  // The number with up to 15 significant digits, "." before the decimals, exponents beyond them.
  static std::u16string NumberText(double value);
  // The OLE date (days since 1899-12-30) of a workbook's serial day number.
  static double OleDate(double serial, bool date1904);
  // The code as the spreadsheet shows it: escapes and quotes dropped around characters that stand
  // for themselves anyway ("00000\-0000" is "00000-0000").
  static std::u16string Canonical(std::u16string_view code);
  // The positive section reduced to a sample a number parser can read ("[$€-407]#,##0.00" gives
  // "€0000.00"); a "[$symbol-locale]" bracket's symbol, cut to 5 characters, is given back.
  static std::u16string ParserSample(std::u16string_view code, std::u16string& bracketSymbol);
  // The code of a format the workbook names by a built-in id; empty for an unknown id.
  static std::u16string BuiltIn(int id);
};

}  // namespace xls
