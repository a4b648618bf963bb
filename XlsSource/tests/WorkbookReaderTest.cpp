// The workbook reader as its receivers see it: sheets, used ranges, cell texts in both modes,
// number formats of the first rows, limits and unusable files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RefreshProgressRecorder.h"
#include "WorkbookFixture.h"
#include "ZT5Wizard/CRPSingleton.h"
#include "XlBridge/Workbook.h"
#include "platform/Storage.h"
#include "platform/Stream.h"

namespace {

using Row = std::vector<std::string>;

struct WorkbookReaderTest : WorkbookFixture, ::testing::WithParamInterface<const char*> {};

TEST_P(WorkbookReaderTest, EverySheetIsBegunWithItsUsedRange) {
  const CRecordingReciever read = Read(GetParam(), {}, false);
  ASSERT_EQ(read.sheets.size(), 5u);
  const std::vector<std::string> names = {"Staff", "Old", "Notes", "Offset", "Zip"};
  for (size_t s = 0; s < names.size(); ++s) {
    EXPECT_EQ(read.sheets[s].name, names[s]) << "a hidden sheet is read like the others";
    EXPECT_EQ(read.sheets[s].number, int(s) + 1);
  }
  EXPECT_EQ(read.sheets[0].rows, 41);
  EXPECT_EQ(read.sheets[0].columns, 12);
  EXPECT_EQ(read.sheets[2].columns, 1);
  EXPECT_EQ(read.sheets[3].rows, 4) << "the used range of the Offset sheet is C4:D7";
  EXPECT_EQ(read.sheets[3].columns, 2);
  EXPECT_EQ(read.readErrors, 0);
}

TEST_P(WorkbookReaderTest, ValuesAreTextsInTheUserLocale) {
  const CRecordingReciever read = Read(GetParam(), {0}, false);
  ASSERT_EQ(read.sheets.size(), 1u);
  const auto& cells = read.sheets[0].cells;
  ASSERT_EQ(cells.size(), 41u);
  EXPECT_EQ(cells[0], (Row{"id", "name", "managerid", "hire date", "salary", "isassistant", "zip", "zip4", "phone", "ssn",
                           "share", "start"}));
  // A date loses its time, money carries the locale's symbol, a time shows as displayed.
  EXPECT_EQ(cells[1], (Row{"1", "Bob Carter 1", "", "3/2/2004", "40250.5$", "FALSE", "2101", "210001235", "6175550101",
                           "78051121", "0.25", "16:30:00"}));
  EXPECT_EQ(cells[40], (Row{"40", "Ann Baker 40", "4", "3/13/2004", "50020$", "FALSE", "2140", "210001274",
                            "6175550140", "78051160", "0.025", "16:30:00"}))
      << "the time rule holds past row 21 too";
  xls::CSheetCells staff;
  std::string error;
  const std::unique_ptr<xls::CWorkbook> book = xls::OpenWorkbook(GetParam(), error);
  ASSERT_TRUE(book && book->ReadSheet(0, staff, error)) << error;
  EXPECT_NEAR(staff.Find(1, 3)->number, 38048 + 15.5 / 24, 1e-6) << "the hire date 3/2/2004 is a date-time";
  EXPECT_EQ(read.sheets[0].formats[1][6], "00000");
  EXPECT_EQ(read.sheets[0].formats[1][8], "[<=9999999]###-####;(###) ###-####");
  EXPECT_EQ(read.sheets[0].formats[20][7], "00000-0000") << "row 21 still has its format";
  EXPECT_EQ(read.sheets[0].formats[21][7], "(none)") << "row 22 has none";
}

TEST_P(WorkbookReaderTest, DisplayedTextsFollowTheFormats) {
  const CRecordingReciever read = Read(GetParam(), {0}, true);
  ASSERT_EQ(read.sheets.size(), 1u);
  EXPECT_EQ(read.sheets[0].cells[1], (Row{"1", "Bob Carter 1", "", "3/2/2004", "\u20AC40,250.50", "FALSE", "02101",
                                          "21000-1235", "(617) 555-0101", "078-05-1121", "25%", "16:30:00"}));
}

TEST_P(WorkbookReaderTest, DisplayedTextsEqualLibreOfficesText) {
  const CRecordingReciever read = Read(GetParam(), {0}, true);
  ASSERT_EQ(read.sheets.size(), 1u);
  std::ifstream text(ZT_TESTDATA "/import/staff.csv");
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(read.sheets[0].cells.size(), lines.size());
  for (size_t r = 0; r < lines.size(); ++r) {
    std::string joined;
    for (const std::string& cell : read.sheets[0].cells[r])
      joined += (joined.empty() && &cell == &read.sheets[0].cells[r][0] ? "" : ",") +
                (cell.find(',') != std::string::npos ? "\"" + cell + "\"" : cell);
    EXPECT_EQ(joined, lines[r]) << "row " << r;
  }
}

TEST_P(WorkbookReaderTest, EmptyRowsAreSkippedAndCellTextsCleaned) {
  const CRecordingReciever read = Read(GetParam(), {3}, false);
  ASSERT_EQ(read.sheets.size(), 1u);
  EXPECT_EQ(read.sheets[0].cells, (std::vector<Row>{{"id", "name"}, {"1", "Ann Baker"}, {"2", "Bob"}}));
}

TEST_P(WorkbookReaderTest, LimitsCountRowsForTheReceiverAndRecordsForTheImport) {
  manager->SetImportLimit(10);
  CRecordingReciever limited = Read(GetParam(), {0}, false);
  EXPECT_EQ(limited.sheets[0].cells.size(), 10u);
  manager->SetImportLimit(2);
  limited = Read(GetParam(), {3}, false);
  EXPECT_EQ(limited.sheets[0].cells.size(), 2u) << "the empty row of the Offset sheet is not counted";
  manager->SetImportLimit(-1);
  Source(GetParam());
  CXlsSource source(manager.get());
  CRecordingReciever preview;
  preview.rowLimit = 25;
  const int32_t staff = 0;
  source.ReadSheets(&preview, &staff, 1, true);
  EXPECT_EQ(preview.sheets[0].cells.size(), 25u);
}

TEST_P(WorkbookReaderTest, ARefreshStepsEveryRowAndMayBeAborted) {
  CIPInfo run;
  manager->GetIPInfo(run);
  run.m_nTarget = EIPTarget(100);
  manager->SetIPInfo(run);
  {
    CRefreshProgressRecorder progress;
    const CRecordingReciever read = Read(GetParam(), {3}, false);
    ASSERT_EQ(read.sheets.size(), 1u);
    std::vector<std::string> expected{progress.calls.empty() ? "" : progress.calls[0],
                                      "steps " + std::to_string(read.sheets[0].rows)};
    expected.insert(expected.end(), size_t(read.sheets[0].rows), "step");
    EXPECT_EQ(progress.calls, expected) << "the empty row is a step too";
    EXPECT_EQ(read.sheets[0].cells.size(), size_t(read.sheets[0].rows - 1));
  }
  CRefreshProgressRecorder progress;
  CRPSingleton::instance().Abort();
  EXPECT_THROW(Read(GetParam(), {3}, false), CRefreshAbortException);
}

INSTANTIATE_TEST_SUITE_P(ThreeFiles, WorkbookReaderTest, ::testing::Values(kWriterBook, kOfficeBook, kOfficeXls));

struct UnusableWorkbookTest : WorkbookFixture {};

TEST_F(UnusableWorkbookTest, DamagedFilesGiveCantOpenAndNoSheet) {
  const auto bytes = [](const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  const auto flipped = [](std::string copy, size_t from) {
    for (size_t i = from; i < copy.size(); i += 97) copy[i] = char(copy[i] ^ 0x5A);
    return copy;
  };
  const std::string book = bytes(kWriterBook), xls = bytes(kOfficeXls);
  const std::pair<const char*, std::string> files[] = {
      {"truncated.xlsx", book.substr(0, book.size() / 2)},
      {"flipped.xlsx", flipped(book, 40)},
      {"truncated.xls", xls.substr(0, xls.size() / 2)},
      {"flipped.xls", flipped(xls, 600)},
      {"text.xlsx", "id,name\n1,Ann\n"},
      {"empty.xlsx", ""},
  };
  for (const auto& [name, bytes] : files) {
    Fresh();
    const std::string path = Write(name, bytes).string();
    const CRecordingReciever read = Read(path, {}, false);
    EXPECT_TRUE(read.sheets.empty()) << name;
    EXPECT_EQ(read.readErrors, 1) << name;
    ASSERT_FALSE(Messages().empty()) << name;
    EXPECT_EQ(Messages().back(), "Can't open file\n" + path) << name;
  }
}

TEST_F(UnusableWorkbookTest, ADamagedEncryptionHeaderGivesCantOpen) {
  // Office keeps an encrypted package in a compound file beside the description of its encryption;
  // here the description is cut short.
  const std::string path = (folder / "locked.xlsx").string();
  IStorage* storage = nullptr;
  ASSERT_EQ(StgCreateDocfile(FromUtf8(path), STGM_CREATE | STGM_READWRITE, &storage), S_OK);
  for (const WCHAR* name : {u"EncryptionInfo", u"EncryptedPackage"}) {
    IStream* stream = nullptr;
    ASSERT_EQ(storage->CreateStream(name, STGM_CREATE | STGM_READWRITE, &stream), S_OK);
    const char bytes[64] = {4, 0, 4, 0};
    stream->Write(bytes, sizeof bytes, nullptr);
    stream->Release();
  }
  ASSERT_EQ(storage->Commit(STGC_DEFAULT), S_OK);
  storage->Release();
  std::string error;
  EXPECT_EQ(xls::OpenWorkbook(path, error), nullptr);
  EXPECT_EQ(error, "the encryption header is damaged");
  const CRecordingReciever read = Read(path, {}, false);
  EXPECT_EQ(read.readErrors, 1);
  EXPECT_EQ(Messages().back(), "Can't open file\n" + path);
}

TEST_F(UnusableWorkbookTest, AMissingFileCancelsTheRunWithoutAReadError) {
  const std::string path = (folder / "missing.xlsx").string();
  const CRecordingReciever read = Read(path, {}, false);
  EXPECT_EQ(read.readErrors, 0);
  EXPECT_TRUE(manager->IsCanceled());
  EXPECT_EQ(Messages().back(), "Can't open file\n" + path);
}

}  // namespace
