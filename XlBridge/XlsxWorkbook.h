#pragma once
// An .xlsx workbook read as outside input: the package through the bounded package reader, its
// parts through platform/xml (no network, no entities). Cell references beyond the spreadsheet's
// grid are refused.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "XlBridge/Workbook.h"
#include "platform/ooxml/PackageReader.h"

namespace xls {

class CXlsxWorkbook : public CWorkbook {
public:
  // False, with the reason, for a file that is no workbook or breaks a limit.
  bool Open(const std::vector<uint8_t>& bytes, std::string& error);
  bool ReadSheet(size_t index, CSheetCells& cells, std::string& error) const override;

private:
  bool Load(std::string& error);
  bool LoadStrings(const std::string& part, std::string& error);
  bool LoadStyles(const std::string& part, std::string& error);

  ooxml::CPackageReader m_package;
  std::vector<std::u16string> m_strings;
  std::vector<std::u16string> m_cellFormats;  // by style index
};

// A cell reference ("B7") as 0-based row and column; false beyond the grid or for no reference.
bool ParseCellReference(std::string_view reference, int& row, int& column);

}  // namespace xls
