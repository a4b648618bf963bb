#pragma once
// An .xls workbook (Excel 97 and later) read as outside input: the records of the compound file's
// "Workbook" stream, every record and every string checked against what remains, shared strings
// followed across their continuation records.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "XlBridge/Workbook.h"

namespace xls {

class CBiffWorkbook : public CWorkbook {
public:
  // False, with the reason, for a stream that is no workbook of this format; an encrypted one is
  // deciphered with the password, `refused` telling when that is not the workbook's.
  bool Open(std::vector<uint8_t> stream, std::string& error);
  bool Open(std::vector<uint8_t> stream, std::u16string_view password, std::string& error, bool& refused);
  bool ReadSheet(size_t index, CSheetCells& cells, std::string& error) const override;

private:
  std::vector<uint8_t> m_stream;
  std::vector<std::u16string> m_strings;
  std::vector<std::u16string> m_cellFormats;  // by cell format (XF) index
};

}  // namespace xls
