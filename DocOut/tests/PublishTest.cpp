// The publisher driven through its steps as the publisher program drives it, and the saved
// document read back by independent readers (python-docx, zipfile and ElementTree, xmllint).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "CDocOut.h"
#include "office/OfficeRunTest.h"
#include "platform/gdi/GdiTypes.h"
#include "office/PackageFixtures.h"

namespace fs = std::filesystem;
using fixtures::Lines;

namespace {

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool HasMessage(const COfficeJobFake& job, const char16_t* part) {
  return std::any_of(job.messages.begin(), job.messages.end(),
                     [&](const CString& message) { return message.str().find(part) != std::u16string::npos; });
}

CTextStyle Style(const char16_t* face, int points, int weight, COLORREF colour) {
  CTextStyle style;
  style.SetFaceName(face);
  style.font.lfHeight = -points;
  style.font.lfWeight = weight;
  style.color = colour;
  style.members = CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_WEIGHT | CTextStyle::M_COLOR;
  return style;
}

struct PublishTest : COfficeRunTest {
  void SetUp() override {
    PublishInto("docout", "chart.docx");
  }
  void Publish(bool success = true) {
    auto* publisher = new CDocOut(holder);
    publisher->AddCoverPage();
    publisher->AddContents();
    publisher->AddIndex();
    publisher->Release(success);
  }
  std::vector<std::string> Summary(const std::string& path) {
    return Lines(fixtures::Shell("/usr/bin/python3 DocOut/tests/docx_summary.py '" + path + "' 2>&1"));
  }
};

TEST_F(PublishTest, PageSetUpComesFromTheJob) {
  struct Case {
    bool landscape;
    CPubMargins margins;  // bottom, top, right, left in inches
    const char* section;
  };
  const Case cases[] = {
      {false, {0.5, 0.25, 1, 0.75},
       "section orient=portrait width=612 height=792 left=54 right=72 top=72 bottom=72 header=18 footer=36 titlepg=True"},
      {true, {1, 0.5, 0.5, 1.5},
       "section orient=landscape width=792 height=612 left=108 right=36 top=72 bottom=72 header=36 footer=72 titlepg=True"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    job.landscape = c.landscape;
    job.margins = c.margins;
    Publish();
    const auto lines = Summary(job.outputPath);
    EXPECT_TRUE(Has(lines, c.section)) << fixtures::Shell("/usr/bin/python3 DocOut/tests/docx_summary.py '" + job.outputPath + "' 2>&1");
    EXPECT_TRUE(Has(lines, "updateFields true"));
    EXPECT_EQ(fixtures::XmlLint(job.outputPath, folder.string()), "");
  }
}

TEST_F(PublishTest, HeadingStylesTakeTheJobsFonts) {
  job.titleFont = Style(u"Times New Roman", 20, 700, RGB(0, 0, 128));
  job.contentsFont = Style(u"", 14, 400, RGB(255, 255, 255));
  job.contents = {{1, u"Board", 1, {11}}, {1, u"Sales", 2, {12}}};
  Publish();
  const auto lines = Summary(job.outputPath);
  const std::string summary = fixtures::Shell("/usr/bin/python3 DocOut/tests/docx_summary.py '" + job.outputPath + "' 2>&1");
  EXPECT_TRUE(Has(lines, "style Heading 1 font=Times New Roman size=20 bold=True italic=False underline=False "
                         "colour=000080 centred=True pagebreak=True"))
      << summary;
  // No face name is Arial; white text is written black.
  EXPECT_TRUE(Has(lines, "style Heading 3 font=Arial size=14 bold=False italic=False underline=False colour=000000 "
                         "centred=True pagebreak=None"))
      << summary;
}

TEST_F(PublishTest, PageBackgroundIsTheJobsColour) {
  const std::pair<std::optional<CBackground>, const char*> cases[] = {
      {std::nullopt, "background FFFFFF"},
      {CBackground(), "background FFFFFF"},
  };
  for (const auto& [fill, line] : cases) {
    job.pageBackground = fill;
    Publish();
    EXPECT_TRUE(Has(Summary(job.outputPath), line)) << line;
  }
  CBackground solid;
  solid.SetStyle(CBackground::STYLE_SIMPLE);
  solid.color = RGB(0x20, 0x40, 0x80);
  job.pageBackground = solid;
  Publish();
  EXPECT_TRUE(Has(Summary(job.outputPath), "background 204080"));
}

TEST_F(PublishTest, DocPathIsWrittenAsDocxWithAMessage) {
  job.outputPath = (folder / "chart.DOC").string();
  Publish();
  EXPECT_TRUE(fs::exists(folder / "chart.DOCx"));
  EXPECT_FALSE(fs::exists(folder / "chart.DOC"));
  EXPECT_TRUE(HasMessage(job, u"saved as"));
  EXPECT_EQ(fixtures::XmlLint((folder / "chart.DOCx").string(), folder.string()), "");
}

TEST_F(PublishTest, NothingIsWrittenForAFailedOrCancelledRun) {
  Publish(false);
  EXPECT_FALSE(fs::exists(job.outputPath));
  job.cancelled = true;
  Publish(true);
  EXPECT_FALSE(fs::exists(job.outputPath));
}

TEST_F(PublishTest, AFailedSaveIsReportedAndKeepsNoPartialFile) {
  job.outputPath = (folder / "missing" / "chart.docx").string();
  Publish();
  EXPECT_FALSE(fs::exists(job.outputPath));
  EXPECT_TRUE(HasMessage(job, u"Word Error:\nCode = 80030003"));
}

}  // namespace
