// The job's headers and footers as the saved document holds them, read back by zipfile and
// ElementTree (DocOut/tests/docx_summary.py).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "CDocOut.h"
#include "office/OfficeJobFake.h"
#include "office/PackageFixtures.h"

namespace fs = std::filesystem;

namespace {

CHFTag Piece(const char16_t* text, int tag = -1, std::optional<uint8_t> align = std::nullopt) {
  CHFTag piece;
  piece.text = text;
  piece.tag = tag;
  if (align) {
    piece.style.align = *align;
    piece.style.members |= CTextStyle::M_ALIGN;
  }
  return piece;
}

// The summary's header and footer lines.
std::string HeaderFooterLines(const std::string& path) {
  std::string lines;
  for (const auto& line : fixtures::Lines(fixtures::Shell("/usr/bin/python3 DocOut/tests/docx_summary.py '" + path + "' 2>&1")))
    if (line.rfind("header", 0) == 0 || line.rfind("footer", 0) == 0 || line.find("Error") != std::string::npos)
      lines += line + "\n";
  return lines;
}

TEST(HeaderFooterTest, PartsBecomeAParagraphOrAOneRowTable) {
  struct Case {
    const char* name;
    std::map<int, std::vector<CHFTag>> parts;
    std::string expected;
  };
  const Case cases[] = {
      {"nothing", {}, "header none\nfooter none\n"},
      {"right part only", {{3, {Piece(u"Right")}}}, "header paragraph align=right text=Right\nfooter none\n"},
      {"right part styled centred", {{3, {Piece(u"Right", -1, 6)}}}, "header paragraph align=center text=Right\nfooter none\n"},
      {"right part styled left", {{3, {Piece(u"Right", -1, 0)}}}, "header paragraph align=left text=Right\nfooter none\n"},
      {"centre part styled right", {{2, {Piece(u"Centre", -1, 2)}}}, "header paragraph align=right text=Centre\nfooter none\n"},
      {"footer left and centre",
       {{4, {Piece(u"Left")}}, {5, {Piece(u"Centre")}}},
       "header none\nfooter table cells=2 borders=none\n"
       "footer cell align=left valign=bottom width=40% text=Left\n"
       "footer cell align=left valign=bottom width=60% text=Centre\n"},
      {"header centre and right",
       {{2, {Piece(u"Centre")}}, {3, {Piece(u"Right")}}},
       "header table cells=2 borders=none\n"
       "header cell align=right valign=top width=60% text=Centre\n"
       "header cell align=right valign=top width=40% text=Right\n"
       "footer none\n"},
      {"header left and right",
       {{1, {Piece(u"Left")}}, {3, {Piece(u"Right")}}},
       "header table cells=2 borders=none\n"
       "header cell align=left valign=top width=auto text=Left\n"
       "header cell align=right valign=top width=auto text=Right\n"
       "footer none\n"},
      {"all three header parts",
       {{1, {Piece(u"L")}}, {2, {Piece(u"C")}}, {3, {Piece(u"R")}}},
       "header table cells=3 borders=none\n"
       "header cell align=left valign=top width=auto text=L\n"
       "header cell align=center valign=top width=auto text=C\n"
       "header cell align=right valign=top width=auto text=R\n"
       "footer none\n"},
      {"fields, the sub-chart number and an unknown field",
       {{5, {Piece(u"Page "), Piece(u"#", 0), Piece(u" of "), Piece(u"##", 1), Piece(u"[sub-chart]", 16),
             Piece(u" <Dept>", 9)}}},
       "header none\nfooter paragraph align=center text=Page {PAGE=1} of {NUMPAGES=1} <Dept>\n"},
  };
  const fs::path folder = fs::temp_directory_path() / "docout-headers";
  fs::create_directories(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COfficeJobFake job;
    CDataInterfaceHolder holder{&job, nullptr, false};
    job.outputPath = (folder / "chart.docx").string();
    fs::remove(job.outputPath);
    job.pageHeaderFooters = c.parts;
    (new CDocOut(holder))->Release(true);
    EXPECT_EQ(HeaderFooterLines(job.outputPath), c.expected);
    EXPECT_EQ(fixtures::XmlLint(job.outputPath, folder.string()), "");
  }
}

TEST(HeaderFooterTest, DateAndTimeAreFieldsWithTodaysResult) {
  COfficeJobFake job;
  CDataInterfaceHolder holder{&job, nullptr, false};
  const fs::path folder = fs::temp_directory_path() / "docout-dates";
  fs::create_directories(folder);
  job.outputPath = (folder / "chart.docx").string();
  job.pageHeaderFooters = {{1, {Piece(u"", 2), Piece(u" "), Piece(u"", 6)}}};
  (new CDocOut(holder))->Release(true);
  const std::string lines = HeaderFooterLines(job.outputPath);
  EXPECT_NE(lines.find("text={DATE="), std::string::npos) << lines;
  EXPECT_NE(lines.find("} {TIME="), std::string::npos) << lines;
  EXPECT_NE(lines.find("M}"), std::string::npos) << lines;  // AM or PM
}

}  // namespace
