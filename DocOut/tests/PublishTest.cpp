// The publisher driven through its steps as the publisher program drives it, and the saved
// document read back by independent readers (python-docx, zipfile and ElementTree, xmllint).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <QImage>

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

CBackground Gradient(int32_t code, int32_t kind, uint8_t variant, COLORREF second) {
  CBackground fill;
  fill.SetStyle(CBackground::STYLE_GRADIENT);
  fill.color = RGB(0xFF, 0, 0);
  fill.gradStyle = code;
  fill.gradType = kind;
  fill.gradVar = variant;
  fill.gradColor2 = second;
  return fill;
}

TEST_F(PublishTest, GradientBackgroundsReachWordAsItsGradientFills) {
  const COLORREF blue = RGB(0, 0, 0xFF);
  const std::pair<CBackground, const char*> cases[] = {
      {Gradient(0x000, 0x8000, 0, blue), "fill angle=0 color2=#0000FF focus=100% type=gradient"},
      {Gradient(0x100, 0x8000, 1, blue), "fill angle=-90 color2=#0000FF focus=0% type=gradient"},
      // Diagonal styles count their first two variants the other way round.
      {Gradient(0x300, 0x8000, 1, blue), "fill angle=-45 color2=#0000FF focus=50% type=gradient"},
      {Gradient(0x200, 0x8000, 3, blue), "fill angle=-135 color2=#0000FF focus=-50% type=gradient"},
      {Gradient(0x400, 0x8000, 0, blue), "fill color2=#0000FF focus=100% focusposition=0,0 focussize=0,0 type=gradientRadial"},
      {Gradient(0x500, 0x8000, 0, blue), "fill color2=#0000FF focus=0% focusposition=.5,.5 focussize=0,0 type=gradientRadial"},
      // An unknown direction runs horizontally.
      {Gradient(0x700, 0x8000, 0, blue), "fill angle=0 color2=#0000FF focus=100% type=gradient"},
      // One colour: bits 16 to 23 of the second colour say how far it runs to black or white.
      {Gradient(0x000, 0, 0, 0x400000), "fill angle=0 color2=fill darken(128) focus=100% type=gradient"},
      {Gradient(0x000, 0, 0, 0xFF0000), "fill angle=0 color2=fill lighten(0) focus=100% type=gradient"},
  };
  for (const auto& [fill, line] : cases) {
    job.pageBackground = fill;
    Publish();
    const std::vector<std::string> summary = Summary(job.outputPath);
    EXPECT_TRUE(Has(summary, "background FF0000")) << line;
    EXPECT_TRUE(Has(summary, line)) << line;
  }
  EXPECT_EQ(fixtures::XmlLint(job.outputPath, folder.string()), "");
  // A gradient of a kind Word has not leaves the page white.
  job.pageBackground = Gradient(0x000, 2, 0, blue);
  Publish();
  EXPECT_TRUE(Has(Summary(job.outputPath), "background none"));
}

TEST_F(PublishTest, TexturesAndPicturesFillThePageFromTheirFile) {
  const fs::path picture = folder / "tile";
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(qRgb(0, 0x80, 0));
  ASSERT_TRUE(image.save(QString::fromStdString(picture.string()), "PNG"));
  const std::string stored = "picture=/word/media/picture1.png:" + std::to_string(fs::file_size(picture));
  const std::pair<int32_t, std::string> cases[] = {
      {CBackground::STYLE_TEXTURE, "fill " + stored + " type=tile"},
      {CBackground::STYLE_PICTURE, "fill " + stored + " recolor=t type=frame"},
  };
  for (const auto& [kind, line] : cases) {
    CBackground fill;
    fill.SetStyle(kind);
    fill.color = RGB(0x20, 0x40, 0x80);
    job.pageBackground = fill;
    job.pageBackgroundPicture = CString(picture.u16string().c_str());
    Publish();
    const std::vector<std::string> summary = Summary(job.outputPath);
    EXPECT_TRUE(Has(summary, line)) << line << "\n" << ::testing::PrintToString(summary);
    EXPECT_EQ(fixtures::XmlLint(job.outputPath, folder.string()), "");
    // Without a picture file, or with one that cannot be read, the page takes the colour.
    for (const char16_t* missing : {u"", u"/nonexistent/tile"}) {
      job.messages.clear();
      job.pageBackgroundPicture = missing;
      Publish();
      const std::vector<std::string> plain = Summary(job.outputPath);
      EXPECT_TRUE(Has(plain, "background 204080"));
      EXPECT_TRUE(Has(plain, "fill none"));
      EXPECT_EQ(HasMessage(job, u"The picture could not be read"), *missing != 0);
    }
  }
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

// Cancelled before the release, or while the document is made: an older one stays as it was.
TEST_F(PublishTest, ACancelledRunLeavesAnOlderDocumentAsItWas) {
  std::ofstream(job.outputPath) << "older";
  Publish(false);
  EXPECT_EQ(fixtures::FileBytes(job.outputPath), "older");
  job.cancelAtStep = 1;  // the first step of the finish
  Publish();
  EXPECT_EQ(fixtures::FileBytes(job.outputPath), "older");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// The failed save fails the run, so that no caller takes it for a document written.
TEST_F(PublishTest, AFailedSaveIsReportedAndKeepsNoPartialFile) {
  job.outputPath = (folder / "missing" / "chart.docx").string();
  EXPECT_THROW(Publish(), CRunStopped);
  EXPECT_FALSE(fs::exists(job.outputPath));
  EXPECT_TRUE(HasMessage(job, u"Word Error:\nCode = 80030003"));
}

}  // namespace
