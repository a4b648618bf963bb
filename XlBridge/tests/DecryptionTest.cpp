// Protected workbooks opened with their password: .xlsx with agile and standard encryption, .xls
// with RC4 and RC4 CryptoAPI, a wrong password refused before anything is read, and encryption headers
// that lie about their sizes or ask for endless key derivation.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Decryption.h"
#include "XlBridge/Workbook.h"
#include "platform/CString.h"
#include "platform/Storage.h"

namespace {

constexpr const char16_t* kPassword = u"Geheim-42";

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

std::vector<uint8_t> StreamBytes(IStorage* storage, const char16_t* name) {
  IStream* stream = nullptr;
  std::vector<uint8_t> bytes;
  if (storage->OpenStream(name, STGM_READ, &stream) != S_OK) return bytes;
  uint8_t buffer[4096];
  for (ULONG read = 0; stream->Read(buffer, sizeof buffer, &read) == S_OK && read > 0;)
    bytes.insert(bytes.end(), buffer, buffer + read);
  stream->Release();
  return bytes;
}

std::string MapValue(const std::vector<uint8_t>& file, std::u16string_view password, bool& refused) {
  std::string error;
  const std::unique_ptr<xls::CWorkbook> book = xls::OpenWorkbook(file, password, error, refused);
  if (!book) return "(none: " + error + ")";
  xls::CSheetCells cells;
  if (book->ActiveSheet() >= book->Sheets().size() || !book->ReadSheet(book->ActiveSheet(), cells, error))
    return "(no sheet: " + error + ")";
  const xls::CSheetCell* value = cells.Find(1, 3);
  return value ? ToUtf8(value->text) : "(empty)";
}

class ProtectedWorkbookTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ProtectedWorkbookTest, OnlyTheRightPasswordOpensIt) {
  const std::vector<uint8_t> file = ReadAll(std::string(ZT_TESTDATA "/xlbridge/") + GetParam());
  bool refused = false;
  EXPECT_EQ(MapValue(file, kPassword, refused), "S1");
  EXPECT_FALSE(refused);
  for (const std::u16string_view wrong : {std::u16string_view(), std::u16string_view(u"geheim-42")}) {
    std::string error;
    EXPECT_FALSE(xls::OpenWorkbook(file, wrong, error, refused));
    EXPECT_TRUE(refused) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(FourKinds, ProtectedWorkbookTest,
                         ::testing::Values("protected.xlsx", "protected-standard.xlsx", "protected.xls",
                                           "protected-cryptoapi.xls"));

// The agile header with one attribute replaced.
std::vector<uint8_t> AgileInfo(const std::string& from, const std::string& to) {
  IStorage* storage = nullptr;
  EXPECT_EQ(StgOpenStorage(CString(FromUtf8(ZT_TESTDATA "/xlbridge/protected.xlsx")), STGM_READ, &storage), S_OK);
  std::vector<uint8_t> info = StreamBytes(storage, u"EncryptionInfo");
  storage->Release();
  std::string text(info.begin(), info.end());
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(DamagedEncryptionTest, HeadersThatLieAreRefusedAsDamaged) {
  IStorage* storage = nullptr;
  ASSERT_EQ(StgOpenStorage(CString(FromUtf8(ZT_TESTDATA "/xlbridge/protected.xlsx")), STGM_READ, &storage), S_OK);
  const std::vector<uint8_t> info = StreamBytes(storage, u"EncryptionInfo"), package = StreamBytes(storage, u"EncryptedPackage");
  storage->Release();
  std::vector<uint8_t> plain;
  std::string error;
  ASSERT_EQ(xls::DecryptPackage(info, package, kPassword, plain, error), xls::EDecryption::kDecrypted) << error;

  std::vector<uint8_t> huge(package);
  huge[7] = 0x7F;  // a package size far beyond the stream
  struct Case {
    const char* what;
    std::vector<uint8_t> info, package;
  };
  const Case cases[] = {
      {"endless key derivation", AgileInfo("spinCount=\"100000\"", "spinCount=\"4000000000\""), package},
      {"a salt shorter than it says", AgileInfo("saltSize=\"16\"", "saltSize=\"17\""), package},
      {"an unknown hash", AgileInfo("hashAlgorithm=\"SHA512\"", "hashAlgorithm=\"MD2\""), package},
      {"a cut header", std::vector<uint8_t>(info.begin(), info.begin() + 40), package},
      {"a package size beyond the stream", info, huge},
      {"a cut package", info, std::vector<uint8_t>(package.begin(), package.begin() + 5)},
      {"an unknown version", std::vector<uint8_t>{9, 0, 9, 0, 0, 0, 0, 0}, package},
  };
  for (const Case& c : cases) {
    error.clear();
    EXPECT_EQ(xls::DecryptPackage(c.info, c.package, kPassword, plain, error), xls::EDecryption::kDamaged) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(DamagedEncryptionTest, AFilePassRecordThatLiesIsRefused) {
  // BOF, then FILEPASS records of RC4 whose bodies are cut or of an unknown kind.
  const std::vector<std::vector<uint8_t>> streams = {
      {0x2F, 0x00, 0x08, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00},  // RC4 without its verifier
      {0x2F, 0x00, 0x06, 0x00, 0x00, 0x00, 0x34, 0x12, 0x00, 0x00},              // XOR obfuscation
      {0x2F, 0x00, 0x20, 0x00, 0x01, 0x00},                                      // longer than the stream
  };
  for (std::vector<uint8_t> stream : streams) {
    std::string error;
    EXPECT_EQ(xls::DecryptBiff(stream, 0, kPassword, error), xls::EDecryption::kDamaged);
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
