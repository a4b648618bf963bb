// The workbook readers over any bytes: an .xlsx package's workbook, shared strings, styles and
// sheets, or an .xls compound file's records, and every sheet's cells, each number shown through
// its own number format. Protected seeds open with the password they were made with, so that
// their encryption headers and deciphered records are read too.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "XlBridge/NumberFormat.h"
#include "XlBridge/Workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  bool refused = false;
  const std::unique_ptr<xls::CWorkbook> workbook =
      xls::OpenWorkbook(std::vector<uint8_t>(data, data + size), u"Geheim-42", error, refused);
  if (!workbook) return 0;
  for (size_t s = 0; s < workbook->Sheets().size(); ++s) {
    xls::CSheetCells cells;
    if (!workbook->ReadSheet(s, cells, error)) continue;
    FuzzCheck(cells.rowCount <= xls::CWorkbook::kMaxRows && cells.columnCount <= xls::CWorkbook::kMaxColumns,
              "a used range outside the grid");
    for (const auto& [row, columns] : cells.rows)
      for (const auto& [column, cell] : columns) {
        FuzzCheck(row >= cells.firstRow && row < cells.firstRow + cells.rowCount, "a cell outside the used range");
        if (cell.kind != xls::CSheetCell::Number) continue;
        xls::CNumberFormat::Display(cell.number, cell.format, workbook->Date1904());
        xls::CNumberFormat::IsDate(cell.format);
        xls::CNumberFormat::IsCurrency(cell.format);
        std::u16string symbol;
        xls::CNumberFormat::ParserSample(cell.format, symbol);
        FuzzCheck(symbol.size() <= 5, "a bracket symbol longer than five characters");
      }
  }
  return 0;
}
