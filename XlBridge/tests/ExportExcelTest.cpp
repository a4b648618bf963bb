// Sends into workbooks and sheets read back: pasted tables read by LibreOffice and by the bridge's
// own readers, the file format a saved name picks, the hand-over to the desktop and the value-map
// and security sheets.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Book.h"
#include "VLZtxx/CIcuLocaleInfo.h"
#include "XlBridge/ExportExcel.h"
#include "XlBridge/PwdDialog.h"
#include "XlBridge/Workbook.h"
#include "ZTViewCtrl/XCopyHelper.h"
#include "platform/Storage.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMode.h"
#include "platform/ui/WinApp.h"
#include "vlx/XIFHolder.h"

namespace {

namespace fs = std::filesystem;
using Table = std::vector<std::vector<std::string>>;

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

std::string FileBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string Utf8Of(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength()))); }

// An application whose host gives a named locale, as the program's does.
struct CLocaleApp : CWinApp, XIFHolder {
  explicit CLocaleApp(const std::string& name) : locale(name) {}
  XLocaleInfo* getLocaleInfo() const override { return &locale; }
  XUserInfo* getUserInfo() const override { return nullptr; }
  XRichText* getRichText() const override { return nullptr; }
  XBacking* getBacking() const override { return nullptr; }
  XNotify* getNotify() const override { return nullptr; }
  void getCmdLinePswd(std::string& password) const override { password.clear(); }
  CWnd* getPswdParent() const override { return nullptr; }
  XChartApp* getApp() const override { return nullptr; }
  mutable CIcuLocaleInfo locale;
};

// Keeps every box's text and answers OK.
struct CBoxes {
  std::vector<std::string> texts;
  CMessageBoxScript script{[this](const MessageBoxRequest& box) {
    texts.push_back(Utf8Of(box.text));
    return IDOK;
  }};
};

struct XlBridgeTest : ::testing::Test {
  fs::path folder;
  CLocaleApp app{"de-DE"};

  void SetUp() override {
    folder = fs::temp_directory_path() / ("xlbridge-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }

  // The first sheet as LibreOffice reads it, one row of texts per line.
  Table Csv(const fs::path& book) {
    const fs::path out = folder / "csv";
    fs::remove_all(out);
    Shell("timeout 180 soffice -env:UserInstallation=file://" + (folder / "profile").string() +
          " --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir '" + out.string() + "' '" +
          book.string() + "' >/dev/null 2>&1");
    const std::string text = FileBytes(out / (book.stem().string() + ".csv"));
    Table rows;
    std::string cell;
    bool quoted = false, fresh = true;
    for (size_t at = 0; at < text.size(); ++at) {
      const char c = text[at];
      if (fresh) rows.emplace_back(), fresh = false;
      if (quoted) {
        if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') cell += '"', ++at;
        else if (c == '"') quoted = false;
        else cell += c;
      } else if (c == '"') {
        quoted = true;
      } else if (c == ',') {
        rows.back().push_back(cell), cell.clear();
      } else if (c == '\n') {
        rows.back().push_back(cell), cell.clear();
        fresh = true;
      } else if (c != '\r') {
        cell += c;
      }
    }
    return rows;
  }

  static xls::CSheetCells Cells(const fs::path& book) {
    std::string error;
    xls::CSheetCells cells;
    const std::unique_ptr<xls::CWorkbook> workbook = xls::OpenWorkbook(book.string(), error);
    EXPECT_TRUE(workbook && workbook->ReadSheet(0, cells, error)) << book << ": " << error;
    return cells;
  }
};

void SetClipboard(const CString& text) {
  QGuiApplication::clipboard()->setText(QString(reinterpret_cast<const QChar*>(text.GetString()), text.GetLength()));
}

// A table as the panels copy it: the first column and the third formatted as text (the latter
// twice), a number in the German form, a formula-like text and a cell that begins with a quote.
const CString kTable = u"007\t1,5\t0042\r\n008\t=1+1\t0043\r\nx\t\"quoted\t2,25\r\n";
std::list<CAdvExportExcelInfo> TextFormats() { return {{-1, 0, 1}, {-1, 2, 1}, {-1, 2, 1}, {0, 1, 7}}; }

TEST_F(XlBridgeTest, PastedCellsKeepTheirTextOrBecomeNumbers) {
  const fs::path sent = folder / "sent.xlsx", pasted = folder / "pasted.xlsx";
  std::list<CAdvExportExcelInfo> formats = TextFormats();
  ASSERT_TRUE(g_fnDoXlPaste(false, CString(FromUtf8(sent.string())), &formats, false, true, kTable, false));
  {
    SetClipboard(CXCopyHelper::CorrectTextForExcel(kTable));
    CExportExcel excel;
    ASSERT_TRUE(excel.Open());
    ASSERT_TRUE(excel.Paste(&formats, true));
    ASSERT_TRUE(excel.Save(CString(FromUtf8(pasted.string()))));
    EXPECT_TRUE(excel.Close(0));
  }
  for (const fs::path& book : {sent, pasted}) {
    SCOPED_TRACE(book.string());
    EXPECT_EQ(Csv(book), (Table{{"007", "1.5", "0042"}, {"008", "=1+1", "0043"}, {"x", "\"quoted", "2,25"}}));
    const xls::CSheetCells cells = Cells(book);
    ASSERT_TRUE(cells.Find(0, 1) && cells.Find(1, 1) && cells.Find(0, 2));
    EXPECT_EQ(cells.Find(0, 1)->kind, xls::CSheetCell::Number) << "the kind of 7 (not text) was passed over";
    EXPECT_DOUBLE_EQ(cells.Find(0, 1)->number, 1.5);
    EXPECT_EQ(cells.Find(1, 1)->kind, xls::CSheetCell::Text);
    EXPECT_EQ(cells.Find(0, 2)->format, u"@");
  }
}

TEST(PastedTextTest, CellsSplitAsASpreadsheetSplitsThem) {
  struct Case {
    std::u16string text;
    std::vector<std::vector<std::u16string>> cells;
  };
  const Case cases[] = {
      {u"a\tb\r\nc\td\r\n", {{u"a", u"b"}, {u"c", u"d"}}},
      {u"a\t\r\n\tb", {{u"a", u""}, {u"", u"b"}}},
      {u"\"x\ty\r\nz\"\tw", {{u"x\ty\r\nz", u"w"}}},     // quotes hold tabs and line ends
      {u"\"\"\"\"q\t\"a\"\"b\"c", {{u"\"q", u"a\"bc"}}},  // doubled quotes, text after the closing one
      {u"\"open\tx", {{u"\"open", u"x"}}},              // no closing quote: the quote is text
  };
  for (const Case& c : cases) EXPECT_EQ(xlb::SplitPastedText(c.text), c.cells) << ToUtf8(c.text);
}

TEST_F(XlBridgeTest, TheNameChoosesTheFileFormat) {
  struct Case {
    const char* name;
    bool xls;
  };
  SetClipboard(u"Name\tCount\r\nAnn\t3\r\n");
  for (const Case& c : {Case{"book.XLS", true}, Case{"book.xlsx", false}, Case{"book", false}}) {
    SCOPED_TRACE(c.name);
    CExportExcel excel;
    ASSERT_TRUE(excel.Open());
    ASSERT_TRUE(excel.Paste(nullptr, false));
    const fs::path path = folder / c.name;
    ASSERT_TRUE(excel.Save(CString(FromUtf8(path.string()))));
    const std::string bytes = FileBytes(path);
    if (c.xls) {
      EXPECT_EQ(bytes.substr(0, 4), "\xD0\xCF\x11\xE0");
      IStorage* storage = nullptr;
      IStream* stream = nullptr;
      ASSERT_EQ(StgOpenStorage(CString(FromUtf8(path.string())), STGM_READ, &storage), S_OK);
      EXPECT_EQ(storage->OpenStream(u"Workbook", STGM_READ, &stream), S_OK);
      if (stream) stream->Release();
      storage->Release();
    } else {
      EXPECT_EQ(bytes.substr(0, 2), "PK");
    }
    EXPECT_EQ(Csv(path), (Table{{"Name", "Count"}, {"Ann", "3"}}));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 5) << "three books, LibreOffice's profile and csv";
}

TEST_F(XlBridgeTest, AFailedSaveAnswersFalseAndKeepsTheFile) {
  const fs::path existing = folder / "kept.xls";
  std::ofstream(existing) << "earlier";
  // An .xls sheet holds 65536 rows.
  std::u16string rows;
  for (int r = 0; r < 70000; ++r) rows += u"r\r\n";
  SetClipboard(CString(rows));
  CExportExcel excel;
  ASSERT_TRUE(excel.Open());
  ASSERT_TRUE(excel.Paste(nullptr, false));
  EXPECT_FALSE(excel.Save(CString(FromUtf8(existing.string()))));
  EXPECT_EQ(FileBytes(existing), "earlier");
  EXPECT_FALSE(excel.Save(CString(FromUtf8((folder / "missing" / "book.xlsx").string()))));
  EXPECT_FALSE(fs::exists(folder / "missing"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "no temporary file is left";
}

// A recording xdg-open first on the path, and the user's cache folder in the test's folder.
struct LeaveOpenTest : XlBridgeTest {
  std::string path = getenv("PATH") ? getenv("PATH") : "";
  fs::path record;

  void SetUp() override {
    XlBridgeTest::SetUp();
    record = folder / "opened";
    std::ofstream(folder / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record.string()
                                       << "'\nexit ${ZT_XDG_STATUS:-0}\n";
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    setenv("PATH", (folder.string() + ":" + path).c_str(), 1);
    setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", path.c_str(), 1);
    unsetenv("XDG_CACHE_HOME");
    unsetenv("ZT_XDG_STATUS");
  }
  std::vector<std::string> Opened() {
    std::ifstream file(record);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(LeaveOpenTest, TheDesktopGetsANewWorkbookOfTheExportsFolder) {
  ASSERT_TRUE(g_fnDoXlPaste(false, nullptr, nullptr, true, true, u"first\r\n", false));
  ASSERT_TRUE(g_fnDoXlPaste(false, nullptr, nullptr, true, true, u"second\r\n", false));
  const std::vector<std::string> opened = Opened();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_NE(opened[0], opened[1]) << "no export overwrites another";
  for (size_t n = 0; n < 2; ++n) {
    EXPECT_EQ(fs::path(opened[n]).parent_path(), folder / "cache" / "Zentara7" / "Exports");
    EXPECT_EQ(fs::path(opened[n]).extension(), ".xlsx");
    const xls::CSheetCells cells = Cells(opened[n]);
    ASSERT_TRUE(cells.Find(0, 0));
    EXPECT_EQ(cells.Find(0, 0)->text, n == 0 ? u"first" : u"second");
  }
  CExportExcel discarded;
  ASSERT_TRUE(discarded.Open());
  EXPECT_TRUE(discarded.Close(0));
  EXPECT_EQ(Opened().size(), 2u) << "Close(0) hands nothing over";
}

TEST_F(LeaveOpenTest, ALauncherThatFailsIsReported) {
  setenv("ZT_XDG_STATUS", "3", 1);
  CBoxes boxes;
  EXPECT_FALSE(g_fnDoXlPaste(false, nullptr, nullptr, true, true, u"a\r\n", false));
  CExportExcel excel;
  ASSERT_TRUE(excel.Open());
  EXPECT_FALSE(excel.Close(1));
  ASSERT_EQ(boxes.texts.size(), 2u);
  for (const std::string& text : boxes.texts) {
    EXPECT_EQ(text.rfind("Excel Error:\nCode = 00000003\nCode meaning = ", 0), 0u) << text;
    EXPECT_NE(text.find("\nSource = xdg-open\n"), std::string::npos) << text;
  }
}

struct CFiller : IHelpXlsFilling {
  CString file;
  bool header = true, mapping = true;
  Table rows;
  void AddRow(CString first, CString second, CString third, bool isDefault) override {
    rows.push_back({Utf8Of(first), Utf8Of(second), Utf8Of(third), isDefault ? "default" : ""});
  }
  bool HasHeaderRow() override { return header; }
  CString GetFileName() override { return file; }
  int GetKind() override { return 0; }
  bool IsMappingSheet() override { return mapping; }
};

TEST_F(XlBridgeTest, SheetsAreReadRowByRowByTheirHeaders) {
  std::u16string date;
  app.locale.FormatDate(date, 38047, u"%x", nullptr);
  struct Case {
    const char* file;
    bool header, mapping;
    Table rows;
  };
  const Case cases[] = {
      {"value-map.xlsx", true, true,
       {{"S1", "Sales", "=", "default"}, {"7", "Ops", "<", ""}, {"12,5€", ToUtf8(date), "", ""}}},
      {"value-map.xls", true, true,
       {{"S1", "Sales", "=", "default"}, {"7", "Ops", "<", ""}, {"12,5€", ToUtf8(date), "", ""}}},
      {"no-header.xlsx", false, true, {{"a1", "b1", "d1", ""}, {"a2", "b2", "d2", ""}}},
      {"security.xlsx", true, false, {{"ann", "s3cret", "", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CFiller filler;
    filler.file = CString(FromUtf8(std::string(ZT_TESTDATA "/xlbridge/") + c.file));
    filler.header = c.header;
    filler.mapping = c.mapping;
    CExportExcel excel;
    EXPECT_TRUE(excel.Read(&filler));
    EXPECT_EQ(filler.rows, c.rows);
  }
}

TEST_F(XlBridgeTest, AProtectedSheetIsReadAfterItsPassword) {
  CFiller filler;
  filler.file = CString(FromUtf8(ZT_TESTDATA "/xlbridge/protected.xlsx"));
  int asked = 0;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* dialog = dynamic_cast<CPwdDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    if (!dialog || !dialog->GetSafeHwnd()->isVisible()) return;
    ++asked;
    dialog->GetDlgItem(CPwdDialog::IDC_PASSWORD)->SetWindowText(u"Geheim-42");
    qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDOK)->GetSafeHwnd())->click();
  });
  watch.start(5);
  AfxSetUiMode(EUiMode::Interactive);
  CExportExcel excel;
  const bool read = excel.Read(&filler);
  AfxSetUiMode(EUiMode::Batch);
  EXPECT_TRUE(read);
  EXPECT_EQ(asked, 1);
  ASSERT_FALSE(filler.rows.empty());
  EXPECT_EQ(filler.rows[0], (std::vector<std::string>{"S1", "Sales", "=", "default"}));
}

TEST_F(XlBridgeTest, AnUnusableFileIsReportedWithTheReadersReason) {
  const std::string good = FileBytes(ZT_TESTDATA "/xlbridge/value-map.xlsx");
  const std::pair<const char*, std::string> files[] = {
      {"text.xlsx", "Value\tmaps to\n"},
      {"cut.xlsx", good.substr(0, good.size() / 2)},
      {"cut.xls", FileBytes(ZT_TESTDATA "/xlbridge/value-map.xls").substr(0, 3000)},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    std::ofstream(folder / name, std::ios::binary) << bytes;
    CBoxes boxes;
    CFiller filler;
    filler.file = CString(FromUtf8((folder / name).string()));
    CExportExcel excel;
    EXPECT_FALSE(excel.Read(&filler));
    EXPECT_TRUE(filler.rows.empty());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0].rfind("Excel Error:\nCode = 80004005\n", 0), 0u) << boxes.texts[0];
    EXPECT_EQ(boxes.texts[0].find("Description = \n"), std::string::npos) << "the reason is given";
  }
  CFiller none;
  CExportExcel excel;
  EXPECT_FALSE(excel.Read(&none)) << "no file name";
  EXPECT_FALSE(excel.Read(nullptr));
}

}  // namespace
