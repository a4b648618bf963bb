#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DeltaReportFixture.h"
#include "tools/deltareports/Reporters.h"

namespace {

namespace fs = std::filesystem;
using namespace DeltaReports;
using deltafixture::FileBytes;

CString Wide(const fs::path& path) { return FromUtf8(path.string()); }

struct DeltaReportersTest : ::testing::Test {
  fs::path folder;
  void SetUp() override {
    char name[] = "/tmp/zt-reporters-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder = name;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  // Two titles, a header and two rows, one of them with cells that need quoting in text.
  static void Report(IReporter& reporter) {
    reporter.WriteTitle(u"Compare: a.ztx,Chart");
    reporter.WriteTitle(u"To: b.ztx,Chart");
    reporter.WriteRow({u"Change", u"Position", u"ReportsTo"});
    reporter.WriteRow({u"Add", u"00123", u"a;b"});
    reporter.WriteRow({u"Update", u"say \"hi\"", u"two\r\nlines"});
  }
};

TEST_F(DeltaReportersTest, TextFormsKeepEveryCellInItsColumn) {
  const struct {
    const char* name;
    WCHAR separator;
    bool unicode;
    std::string bytes;
  } cases[] = {
      {"tab", u'\t', false,
       "Compare: a.ztx,Chart\r\nTo: b.ztx,Chart\r\nChange\tPosition\tReportsTo\r\nAdd\t00123\ta;b\r\n"
       "Update\t\"say \"\"hi\"\"\"\t\"two\r\r\nlines\"\r\n"},
      {"semicolon", u';', false,
       "Compare: a.ztx,Chart\r\nTo: b.ztx,Chart\r\nChange;Position;ReportsTo\r\nAdd;00123;\"a;b\"\r\n"
       "Update;\"say \"\"hi\"\"\";\"two\r\r\nlines\"\r\n"},
  };
  for (const auto& c : cases) {
    const fs::path path = folder / (std::string(c.name) + ".txt");
    IReporter* reporter = new CTxtReporter(c.separator, c.unicode);
    ASSERT_TRUE(reporter->Open(Wide(path)));
    Report(*reporter);
    EXPECT_TRUE(reporter->Close());
    reporter->Release();
    EXPECT_EQ(FileBytes(path), c.bytes) << c.name;
  }
}

TEST_F(DeltaReportersTest, UnicodeReportsStartWithTheMarkAndEndLinesWithCrLf) {
  const fs::path path = folder / "unicode.txt";
  IReporter* reporter = new CTxtReporter(u'\t', true);
  ASSERT_TRUE(reporter->Open(Wide(path)));
  reporter->WriteRow({u"\u0141\u00F3d\u017A", u"x"});
  EXPECT_TRUE(reporter->Close());
  EXPECT_EQ(reporter->LossyCells(), 0);
  reporter->Release();
  EXPECT_EQ(FileBytes(path), std::string("\xFF\xFE\x41\x01\xF3\x00\x64\x00\x7A\x01\x09\x00\x78\x00\x0D\x00\x0A\x00", 18));
}

TEST_F(DeltaReportersTest, AnAnsiReportCountsTheCellsThatLoseCharacters) {
  const fs::path path = folder / "ansi.txt";
  IReporter* reporter = new CTxtReporter(u'\t', false);
  ASSERT_TRUE(reporter->Open(Wide(path)));
  reporter->WriteRow({u"\u0141\u00F3d\u017A", u"caf\u00E9", u"\u6771\u4EAC"});
  EXPECT_TRUE(reporter->Close());
  EXPECT_EQ(reporter->LossyCells(), 2) << "only the Polish and the Japanese cells";
  reporter->Release();
  EXPECT_EQ(FileBytes(path), "?\xF3" "d?\tcaf\xE9\t??\r\n");
}

TEST_F(DeltaReportersTest, AReporterThatIsNotClosedLeavesTheEarlierReport) {
  const fs::path path = folder / "earlier.txt";
  std::ofstream(path) << "earlier";
  for (bool workbook : {false, true}) {
    IReporter* reporter = workbook ? static_cast<IReporter*>(new CXlsReporter) : new CTxtReporter(u'\t', false);
    ASSERT_TRUE(reporter->Open(Wide(workbook ? folder / "earlier.xlsx" : path)));
    Report(*reporter);
    reporter->Release();
  }
  EXPECT_EQ(FileBytes(path), "earlier");
  EXPECT_FALSE(fs::exists(folder / "earlier.xlsx"));
  CTxtReporter missing(u'\t', false);
  EXPECT_FALSE(static_cast<IReporter&>(missing).Open(Wide(folder / "no-such-folder" / "r.txt")));
  CXlsReporter workbook;
  EXPECT_FALSE(static_cast<IReporter&>(workbook).Open(Wide(folder)));
}

TEST_F(DeltaReportersTest, TheWorkbookHoldsTitlesAboveTheTableAndEveryCellAsText) {
  const fs::path asked = folder / "report.XLS";  // a binary name gets the Open XML one
  IReporter* reporter = new CXlsReporter;
  ASSERT_TRUE(reporter->Open(Wide(asked)));
  Report(*reporter);
  reporter->WriteLine(u"Delete\t42\tTopOfChart");
  EXPECT_TRUE(reporter->Close());
  reporter->Release();
  const fs::path saved = folder / "report.XLSx";
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_FALSE(fs::exists(asked));
  const std::string script =
      "import openpyxl,sys\n"
      "s=openpyxl.load_workbook(sys.argv[1]).active\n"
      "v=lambda c:c.value.replace('_x000D_','\\r') if isinstance(c.value,str) else c.value\n"  // this reader leaves CR escaped
      "for r in s.iter_rows():\n"
      "  print('|'.join('' if c.value is None else '%s:%s'%(c.data_type,v(c)) for c in r))\n"
      "print(s.column_dimensions['A'].width>len('Update') and s.column_dimensions['A'].width<len('Compare: a.ztx,Chart'))\n";
  std::ofstream(folder / "read.py") << script;
  const std::string command = "/usr/bin/python3 '" + (folder / "read.py").string() + "' '" + saved.string() + "' > '" +
                              (folder / "cells.txt").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(FileBytes(folder / "cells.txt"),
            "s:Compare: a.ztx,Chart||\n"
            "s:To: b.ztx,Chart||\n"
            "s:Change|s:Position|s:ReportsTo\n"
            "s:Add|s:00123|s:a;b\n"
            "s:Update|s:say \"hi\"|s:two\r\nlines\n"
            "s:Delete|s:42|s:TopOfChart\n"
            "True\n");
}

TEST(WorkbookPathTest, OnlyBinaryWorkbookNamesChange) {
  const struct {
    std::u16string in, out;
  } cases[] = {{u"/r/a.xls", u"/r/a.xlsx"}, {u"/r/a.XlS", u"/r/a.XlSx"}, {u"/r/a.xlsx", u"/r/a.xlsx"}, {u"/r/a.txt", u"/r/a.txt"}};
  for (const auto& c : cases) EXPECT_EQ(WorkbookPath(c.in.c_str()).str(), c.out);
}

}  // namespace
