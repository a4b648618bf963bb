// The .xls record reader over small hand-made streams: shared strings continued across records
// with a change of character width, and records that claim more than the stream holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BiffWorkbook.h"
#include "platform/CString.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& out, uint16_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}
void Put32(Bytes& out, uint32_t value) {
  Put16(out, uint16_t(value));
  Put16(out, uint16_t(value >> 16));
}
void PutRecord(Bytes& out, uint16_t type, const Bytes& data) {
  Put16(out, type);
  Put16(out, uint16_t(data.size()));
  out.insert(out.end(), data.begin(), data.end());
}
Bytes Bof(uint16_t kind) {
  Bytes data;
  Put16(data, 0x0600);
  Put16(data, kind);
  data.resize(16);
  return data;
}

// One sheet "S" whose two cells are the shared strings; the first string's characters go on in a
// continuation record, there as 16-bit characters.
Bytes Stream(uint32_t sheetOffsetShift = 0) {
  Bytes sst, more, sheet, globals;
  Put32(sst, 2);
  Put32(sst, 2);
  Put16(sst, 6);
  sst.push_back(0);
  sst.insert(sst.end(), {'a', 'b', 'c'});
  more.push_back(1);
  for (const char16_t c : std::u16string(u"d\u00E9f")) Put16(more, c);
  Put16(more, 2);
  more.push_back(0);
  more.insert(more.end(), {'o', 'k'});
  for (uint16_t column = 0; column < 2; ++column) {
    Bytes cell;
    Put16(cell, 0);
    Put16(cell, column);
    Put16(cell, 0);
    Put32(cell, column);
    PutRecord(sheet, 0x00FD, cell);
  }
  PutRecord(sheet, 0x000A, {});
  const size_t boundSheetSize = 4 + 4 + 2 + 3;
  const size_t offset = (4 + 16) + boundSheetSize + (4 + sst.size()) + (4 + more.size()) + 4;
  Bytes bound;
  Put32(bound, uint32_t(offset) + sheetOffsetShift);
  bound.insert(bound.end(), {0, 0, 1, 0, 'S'});
  PutRecord(globals, 0x0809, Bof(0x0005));
  PutRecord(globals, 0x0085, bound);
  PutRecord(globals, 0x00FC, sst);
  PutRecord(globals, 0x003C, more);
  PutRecord(globals, 0x000A, {});
  PutRecord(globals, 0x0809, Bof(0x0010));
  globals.insert(globals.end(), sheet.begin(), sheet.end());
  return globals;
}

TEST(BiffRecordsTest, SharedStringsContinueAcrossRecords) {
  xls::CBiffWorkbook book;
  std::string error;
  ASSERT_TRUE(book.Open(Stream(), error)) << error;
  ASSERT_EQ(book.Sheets().size(), 1u);
  EXPECT_EQ(ToUtf8(book.Sheets()[0].name), "S");
  xls::CSheetCells cells;
  ASSERT_TRUE(book.ReadSheet(0, cells, error)) << error;
  ASSERT_NE(cells.Find(0, 0), nullptr);
  EXPECT_EQ(ToUtf8(cells.Find(0, 0)->text), "abcd\u00E9f");
  EXPECT_EQ(ToUtf8(cells.Find(0, 1)->text), "ok");
  EXPECT_EQ(cells.columnCount, 2);
}

TEST(BiffRecordsTest, RecordsBeyondTheStreamAreRefused) {
  std::string error;
  Bytes cut = Stream();
  cut.resize(30);  // inside the sheet list record
  xls::CBiffWorkbook book;
  EXPECT_FALSE(book.Open(cut, error));
  xls::CBiffWorkbook shifted;
  ASSERT_TRUE(shifted.Open(Stream(5000), error)) << error;
  xls::CSheetCells cells;
  EXPECT_FALSE(shifted.ReadSheet(0, cells, error)) << "a sheet offset past the stream";
  Bytes encrypted;
  PutRecord(encrypted, 0x0809, Bof(0x0005));
  PutRecord(encrypted, 0x002F, Bytes(54));
  xls::CBiffWorkbook locked;
  EXPECT_FALSE(locked.Open(encrypted, error));
  EXPECT_EQ(error, "the workbook's kind of protection is not read") << "a FILEPASS of zeros is XOR obfuscation";
}

}  // namespace
