#pragma once
// An .xlsx workbook read as outside input: the package through the bounded package reader, its
// parts through platform/xml (no network, no entities). Kept is what an import needs: the
// worksheets' names and visibility, their cells' values, the shared strings, each cell's number
// format and the workbook's date base. Cell references beyond the spreadsheet's grid are refused.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ooxml/PackageReader.h"

namespace xls {

struct CSheetCell {
  enum Kind { Empty, Number, Text, Boolean, Error };
  Kind kind = Empty;
  double number = 0;    // a number, or 1 and 0 for a boolean
  std::u16string text;  // a text, or the error's code ("#N/A")
  std::u16string format;
};

// The cells of one worksheet by row and column, 0-based over the whole grid. The used range spans
// the cells that hold a value.
struct CSheetCells {
  std::map<int, std::map<int, CSheetCell>> rows;
  int firstRow = 0, firstColumn = 0, rowCount = 0, columnCount = 0;
  const CSheetCell* Find(int row, int column) const;
};

class CXlsxWorkbook {
public:
  static constexpr int kMaxRows = 1048576;
  static constexpr int kMaxColumns = 16384;

  struct Sheet {
    std::u16string name;
    bool hidden = false;
    std::string part;
  };

  // False, with the reason, for a file that is no workbook or breaks a limit.
  bool OpenFile(const std::string& path, std::string& error);
  bool Open(const std::vector<uint8_t>& bytes, std::string& error);
  const std::vector<Sheet>& Sheets() const { return m_sheets; }
  bool Date1904() const { return m_date1904; }
  // False, with the reason, when the worksheet's part is damaged.
  bool ReadSheet(size_t index, CSheetCells& cells, std::string& error) const;

private:
  bool Load(std::string& error);
  bool LoadStrings(const std::string& part, std::string& error);
  bool LoadStyles(const std::string& part, std::string& error);

  ooxml::CPackageReader m_package;
  std::vector<Sheet> m_sheets;
  std::vector<std::u16string> m_strings;
  std::vector<std::u16string> m_cellFormats;  // by style index
  bool m_date1904 = false;
};

// A cell reference ("B7") as 0-based row and column; false beyond the grid or for no reference.
bool ParseCellReference(std::string_view reference, int& row, int& column);

}  // namespace xls
