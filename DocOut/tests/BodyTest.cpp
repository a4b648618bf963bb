// The body of a published document: cover, contents heading, one page per sub-chart, read back
// by zipfile and ElementTree and converted to PDF by LibreOffice.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <sstream>
#include <vector>

#include "CDocOut.h"
#include "office/OfficeRunTest.h"
#include "office/PackageFixtures.h"
#include "platform/gdi/GdiTypes.h"

namespace fs = std::filesystem;

namespace {

std::string Describe(const std::vector<docx::CRun>& runs) {
  std::string text;
  for (const auto& run : runs) text += run.lineBreak ? "|" : "[" + ToUtf8(run.text.GetString()) + "]";
  return text;
}

TEST(CoverTextTest, LineFeedsBecomeBreaksBeforeFurtherText) {
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"One", "[One]"},
      {u"One\r\nTwo", "[One]|[Two]"},
      {u"One\nTwo", "[One]|[Two]"},
      {u"One\r\n\r\nTwo", "[One]||[Two]"},
      {u"One\r\n", "[One]"},
      {u"", ""},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Describe(CDocOut::CoverRuns(text, {})), expected) << expected;
}

struct BodyTest : COfficeRunTest {
  void SetUp() override {
    PublishInto("docout", "chart.docx");
    job.coverTitle = u"Organisation\r\n2026";
    job.margins = CPubMargins{0.5, 0.5, 0.75, 0.75};
    job.pageHeaderFooters = {{5, {[] {
                                CHFTag page;
                                page.tag = 0;
                                return page;
                              }()}}};
    AddSubchart(11, u"Board", 0x3050C0);
    AddSubchart(12, u"Sales", 0x30A050);
    AddSubchart(13, u"Support", 0xC05030);
    job.names[14] = u"Unpublished";  // its picture could not be made
  }
  void AddSubchart(LONGLONG id, const char16_t* name, COLORREF colour) {
    const std::string path = (folder / ("chart" + std::to_string(id) + ".emf")).string();
    fixtures::WriteChart(path, colour, 0);
    job.metafiles[id] = FromUtf8(path);
    job.names[id] = name;
  }
  void Publish() {
    auto* publisher = new CDocOut(holder);
    publisher->AddCoverPage();
    publisher->AddContents();
    for (LONGLONG id : {11, 12, 13, 14}) publisher->AddSubchart(id, job.names[id].GetString(), 1);
    publisher->Release(true);
  }
  std::string Bookmarks() {
    return fixtures::Shell("/usr/bin/python3 -c \"import zipfile,re,sys; d=zipfile.ZipFile(sys.argv[1]).read('word/document.xml').decode();"
                           " print(' '.join(re.findall(r'w:bookmarkStart w:id=\\\"\\d+\\\" w:name=\\\"([^\\\"]+)\\\"', d)))\" '" +
                           job.outputPath + "'");
  }
};

TEST_F(BodyTest, EverySubchartHasItsOwnBookmarkedPage) {
  Publish();
  EXPECT_EQ(fixtures::XmlLint(job.outputPath, folder.string()), "");
  EXPECT_EQ(Bookmarks(), "__1__ __2__ __3__\n");
  if (!fixtures::HasSoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  const std::string pdf = fixtures::ToPdf(job.outputPath, folder.string());
  ASSERT_FALSE(pdf.empty());
  // Cover, contents, one page for each of the three published sub-charts.
  ASSERT_EQ(fixtures::PdfPages(pdf), 5);
  const char* titles[] = {"Organisation", "Contents", "Board", "Sales", "Support"};
  for (int page = 1; page <= 5; ++page) {
    const std::string text = fixtures::Shell("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                             " '" + pdf + "' -");
    EXPECT_NE(text.find(titles[page - 1]), std::string::npos) << page << ": " << text;
    // The footer's page number is on every page but the cover.
    if (page > 1) EXPECT_NE(text.find(std::to_string(page)), std::string::npos) << page << ": " << text;
  }
  // The chart fills the body: its box colour shows on its page.
  const QImage board = fixtures::PdfPage(pdf, 3, (folder / "board").string());
  bool boxShown = false;
  for (int y = 0; y < board.height() && !boxShown; y += 4)
    for (int x = 0; x < board.width() && !boxShown; x += 4) boxShown = board.pixel(x, y) == qRgb(0xC0, 0x50, 0x30);
  EXPECT_TRUE(boxShown);
}

// A page without a backdrop gets none: no picture of the document is empty.
TEST_F(BodyTest, EveryPictureHasContent) {
  Publish();
  const std::string sizes = fixtures::Shell(
      "/usr/bin/python3 -c \"import zipfile,sys; print(' '.join(str(i.file_size) for i in zipfile.ZipFile(sys.argv[1]).infolist()"
      " if i.filename.startswith('word/media/')))\" '" + job.outputPath + "'");
  std::istringstream in(sizes);
  std::vector<long> pictures{std::istream_iterator<long>(in), std::istream_iterator<long>()};
  EXPECT_EQ(pictures.size(), 3u) << sizes;
  for (long size : pictures) EXPECT_GT(size, 0) << sizes;
}

// A sub-chart's title of two lines heads its own page as one heading, and the contents name the
// sub-chart as the other publishers' contents do.
TEST_F(BodyTest, ATwoLineTitleHeadsItsPageAndTheContentsNameTheSubchart) {
  CHFTag title;
  title.text = u"Board of Directors\rAs of March";
  job.headerFooters[{11, 0}] = {title};
  Publish();
  const std::string document = fixtures::Shell(
      "/usr/bin/python3 -c \"import zipfile,sys; print(zipfile.ZipFile(sys.argv[1]).read('word/document.xml').decode())\" '" +
      job.outputPath + "'");
  EXPECT_EQ(document.find("&#13;"), std::string::npos) << "no carriage return inside a run";
  EXPECT_EQ(document.find('\r'), std::string::npos) << "no carriage return inside a run";
  if (!fixtures::HasSoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  const std::string pdf = fixtures::ToPdf(job.outputPath, folder.string());
  ASSERT_FALSE(pdf.empty());
  ASSERT_EQ(fixtures::PdfPages(pdf), 5);
  const auto page = [&](int number) {
    return fixtures::Shell("pdftotext -f " + std::to_string(number) + " -l " + std::to_string(number) + " '" + pdf + "' -");
  };
  const std::string contents = page(2), board = page(3);
  EXPECT_NE(contents.find("Board...."), std::string::npos) << contents;
  EXPECT_EQ(contents.find("Directors"), std::string::npos) << contents;
  EXPECT_EQ(board.find("Board of Directors"), 0u) << board;
  EXPECT_NE(board.find("As of March"), std::string::npos) << board;
}

TEST_F(BodyTest, WallChartsGetNoBookmarks) {
  job.wall = true;
  Publish();
  EXPECT_EQ(Bookmarks(), "\n");
}

TEST_F(BodyTest, AnUnreadablePictureIsReportedAndThePageStillWritten) {
  job.metafiles[12] = FromUtf8((folder / "gone.emf").string());
  Publish();
  EXPECT_EQ(Bookmarks(), "__1__ __2__\n");
  EXPECT_EQ(job.messages.size(), 1u);
  EXPECT_EQ(fixtures::XmlLint(job.outputPath, folder.string()), "");
}

TEST_F(BodyTest, ChartObjectsGoInAsPicturesWithOneMessage) {
  job.pictures = false;
  Publish();
  EXPECT_EQ(Bookmarks(), "__1__ __2__ __3__\n");
  ASSERT_EQ(job.messages.size(), 1u);
  EXPECT_NE(job.messages[0].str().find(u"cannot be embedded"), std::u16string::npos);
}

}  // namespace
