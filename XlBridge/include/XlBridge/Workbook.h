#pragma once
// A workbook read as outside input, whatever its file format: the worksheets' names and
// visibility, their cells' values, each cell's number format and the workbook's date base.
// Every reader checks each length, count and offset against what remains.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
  // Keeps a cell that holds a value and widens the used range over it.
  void Add(int row, int column, CSheetCell cell);
};

class CWorkbook {
public:
  static constexpr int kMaxRows = 1048576;
  static constexpr int kMaxColumns = 16384;

  struct Sheet {
    std::u16string name;
    bool hidden = false;
    std::string part;  // where the sheet's cells are: a package part, or a stream offset
  };

  virtual ~CWorkbook() = default;
  const std::vector<Sheet>& Sheets() const { return m_sheets; }
  bool Date1904() const { return m_date1904; }
  // The sheet the workbook was saved with in front; past the end when none of its worksheets.
  size_t ActiveSheet() const { return m_active; }
  // False, with the reason, when the worksheet's cells are damaged.
  virtual bool ReadSheet(size_t index, CSheetCells& cells, std::string& error) const = 0;

protected:
  std::vector<Sheet> m_sheets;
  bool m_date1904 = false;
  size_t m_active = size_t(-1);
};

// The workbook in the file, .xlsx or .xls by its content; none, with the reason, for a file that
// is no workbook, is protected by a password or breaks a limit.
std::unique_ptr<CWorkbook> OpenWorkbook(const std::string& path, std::string& error);
std::unique_ptr<CWorkbook> OpenWorkbook(const std::vector<uint8_t>& file, std::string& error);
// The same for a workbook that may be protected by a password: `refused` tells that the password
// (empty when none is known) does not open it.
std::unique_ptr<CWorkbook> OpenWorkbook(const std::string& path, std::u16string_view password, std::string& error,
                                        bool& refused);
std::unique_ptr<CWorkbook> OpenWorkbook(const std::vector<uint8_t>& file, std::u16string_view password,
                                        std::string& error, bool& refused);

}  // namespace xls
