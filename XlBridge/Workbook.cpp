#include "XlBridge/Workbook.h"

#include <cstring>

#include "BiffWorkbook.h"
#include "Decryption.h"
#include "XlsxWorkbook.h"
#include "platform/AtomicFile.h"
#include "platform/Storage.h"
#include "platform/Stream.h"

namespace xls {
namespace {

// A workbook file beyond this is refused before it is read.
constexpr size_t kLargestFile = size_t(128) << 20;
constexpr uint8_t kCompoundFile[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

std::vector<uint8_t> StreamBytes(IStorage* storage, const WCHAR* name, bool& found) {
  IStream* stream = nullptr;
  std::vector<uint8_t> bytes;
  found = storage->OpenStream(name, STGM_READ, &stream) == S_OK;
  if (!found) return bytes;
  uint8_t buffer[65536];
  for (ULONG read = 0; stream->Read(buffer, sizeof buffer, &read) == S_OK && read > 0;)
    bytes.insert(bytes.end(), buffer, buffer + read);
  stream->Release();
  return bytes;
}

std::unique_ptr<CWorkbook> OpenCompoundFile(const std::vector<uint8_t>& file, std::u16string_view password,
                                            std::string& error, bool& refused) {
  IStorage* storage = nullptr;
  if (StgOpenStorageOnMemory(file.data(), file.size(), &storage) != S_OK || !storage) {
    error = "the compound file is damaged";
    return nullptr;
  }
  bool encrypted = false, found = false;
  const std::vector<uint8_t> info = StreamBytes(storage, u"EncryptionInfo", encrypted);
  const std::vector<uint8_t> package = encrypted ? StreamBytes(storage, u"EncryptedPackage", found) : std::vector<uint8_t>();
  std::vector<uint8_t> stream = encrypted ? std::vector<uint8_t>() : StreamBytes(storage, u"Workbook", found);
  storage->Release();
  if (encrypted) {
    std::vector<uint8_t> plain;
    const EDecryption decrypted = found ? DecryptPackage(info, package, password, plain, error) : EDecryption::kDamaged;
    if (!found) error = "the encrypted package is missing";
    refused = decrypted == EDecryption::kRefused;
    if (decrypted != EDecryption::kDecrypted) return nullptr;
    auto book = std::make_unique<CXlsxWorkbook>();
    if (!book->Open(plain, error)) return nullptr;
    return book;
  }
  if (!found) {
    error = "the file is no workbook of Excel 97 or later";
    return nullptr;
  }
  auto book = std::make_unique<CBiffWorkbook>();
  if (!book->Open(std::move(stream), password, error, refused)) return nullptr;
  return book;
}

}  // namespace

const CSheetCell* CSheetCells::Find(int row, int column) const {
  const auto cells = rows.find(row);
  if (cells == rows.end()) return nullptr;
  const auto cell = cells->second.find(column);
  return cell == cells->second.end() ? nullptr : &cell->second;
}

void CSheetCells::Add(int row, int column, CSheetCell cell) {
  if (cell.kind == CSheetCell::Empty) return;
  const int lastRow = firstRow + rowCount - 1, lastColumn = firstColumn + columnCount - 1;
  if (rows.empty()) {
    firstRow = row;
    firstColumn = column;
    rowCount = columnCount = 1;
  } else {
    const int top = std::min(firstRow, row), left = std::min(firstColumn, column);
    rowCount = std::max(lastRow, row) - top + 1;
    columnCount = std::max(lastColumn, column) - left + 1;
    firstRow = top;
    firstColumn = left;
  }
  rows[row][column] = std::move(cell);
}

std::unique_ptr<CWorkbook> OpenWorkbook(const std::string& path, std::string& error) {
  bool refused = false;
  return OpenWorkbook(path, std::u16string_view(), error, refused);
}

std::unique_ptr<CWorkbook> OpenWorkbook(const std::vector<uint8_t>& file, std::string& error) {
  bool refused = false;
  return OpenWorkbook(file, std::u16string_view(), error, refused);
}

std::unique_ptr<CWorkbook> OpenWorkbook(const std::string& path, std::u16string_view password, std::string& error,
                                        bool& refused) {
  refused = false;
  std::vector<uint8_t> file;
  if (!CAtomicFile::Read(path, file, kLargestFile)) {
    error = "the file cannot be read or is too large";
    return nullptr;
  }
  return OpenWorkbook(file, password, error, refused);
}

std::unique_ptr<CWorkbook> OpenWorkbook(const std::vector<uint8_t>& file, std::u16string_view password,
                                        std::string& error, bool& refused) {
  refused = false;
  if (file.size() >= sizeof kCompoundFile && std::memcmp(file.data(), kCompoundFile, sizeof kCompoundFile) == 0)
    return OpenCompoundFile(file, password, error, refused);
  auto book = std::make_unique<CXlsxWorkbook>();
  if (!book->Open(file, error)) return nullptr;
  return book;
}

}  // namespace xls
