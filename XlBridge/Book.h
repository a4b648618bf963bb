#pragma once
// The bridge's in-memory workbook: one sheet of cells (text, number, boolean, date) with the
// cells, rows and columns formatted as text, the column widths, and its two file writers.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class XLocaleInfo;

namespace xlb {

struct CCell {
  enum Kind { Text, Number, Boolean, Date };
  Kind kind = Text;
  double number = 0;  // a number, an OLE date, or 1 and 0 for a boolean
  std::u16string text;
};

struct CBook {
  std::map<int, std::map<int, CCell>> rows;  // 0-based row, then column
  std::set<int> textRows, textColumns;
  std::set<std::pair<int, int>> textCells;
  std::map<int, double> widths;  // column -> width in the default font's digit widths

  bool IsText(int row, int column) const {
    return textRows.count(row) || textColumns.count(column) || textCells.count({row, column});
  }
  // Pasted text from cell A1: rows end at CR LF, cells at tab; a cell that begins with a double
  // quote is quoted, with doubled quotes inside. Text-formatted cells keep the text; elsewhere the
  // locale's numbers and short dates convert. Nothing becomes a formula.
  void Paste(std::u16string_view text, XLocaleInfo& locale);
  // Every column with text gets the width of its widest cell.
  void AutoFit(XLocaleInfo& locale);
  // The text a cell shows, for measuring.
  std::u16string Shown(const CCell& cell, XLocaleInfo& locale) const;
};

// The workbook as file bytes; false with the reason.
bool WriteXlsx(const CBook& book, std::vector<uint8_t>& bytes, std::string& error);
bool WriteXls(const CBook& book, std::vector<uint8_t>& bytes, std::string& error);

// The cells of pasted text, split as a spreadsheet splits it.
std::vector<std::vector<std::u16string>> SplitPastedText(std::u16string_view text);

}  // namespace xlb
