// The publisher driven through its steps as the publisher program drives it, and the saved
// package read back by an independent reader (Python's zipfile and ElementTree, xmllint) and, where
// LibreOffice is installed, converted to PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "CSlidesOut.h"
#include "office/OfficeRunTest.h"
#include "office/PackageFixtures.h"
#include "platform/ooxml/Package.h"

namespace fs = std::filesystem;
using fixtures::Lines;

namespace {

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool HasMessage(const COfficeJobFake& job, const char16_t* part) {
  for (const auto& message : job.messages)
    if (message.str().find(part) != std::u16string::npos) return true;
  return false;
}

struct PublishTest : COfficeRunTest {
  void SetUp() override {
    PublishInto("slidesout", "chart.pptx");
  }
  void AddSubchart(LONGLONG id, const char16_t* name, COLORREF colour, LONGLONG linkTo) {
    const std::string path = (folder / ("chart" + std::to_string(id) + ".emf")).string();
    fixtures::WriteChart(path, colour, linkTo);
    job.metafiles[id] = FromUtf8(path);
    job.names[id] = name;
  }
  // The book: cover, contents, three sub-charts, index.
  void SampleJob() {
    job.coverTitle = u"Organisation 2026";
    AddSubchart(11, u"Board", 0x3050C0, 12);
    AddSubchart(12, u"Sales", 0x30A050, 99);
    AddSubchart(13, u"Support", 0xC05030, 11);
    job.contents = {{4, u"Organisation 2026", 1, {}}, {5, u"Contents", 1, {}}, {1, u"Board", 1, {11}},
                    {1, u"Sales", 2, {12}},           {1, u"Support", 2, {13}},  {6, u"Index", 1, {}}};
    job.index = {{u"Ann Archer", {11}}, {u"Bob Baker", {12, 13}}, {u"Cid Cooper", {}}};
    job.indexColumns = 1;
  }
  void Publish() {
    auto* publisher = new CSlidesOut(holder);
    publisher->SetOption(0);
    publisher->AddCoverPage();
    publisher->AddContents();
    for (const auto& [id, name] : job.names) publisher->AddSubchart(id, name.GetString(), 1);
    if (!job.index.empty()) publisher->AddIndex();
    publisher->Release(true);
  }
};

TEST_F(PublishTest, TheBookIsOneSlidePerPartWithEveryLinkReachingItsSlide) {
  SampleJob();
  Publish();
  const std::string output = job.outputPath;
  ASSERT_TRUE(fs::exists(output));
  EXPECT_EQ(fixtures::XmlLint(output, folder.string()), "");
  const auto lines = Lines(fixtures::Summary(output));
  for (const auto& line : lines) EXPECT_NE(line.rfind("error:", 0), 0u) << line;
  EXPECT_TRUE(Has(lines, "title|Organisation 2026"));
  EXPECT_TRUE(Has(lines, "size|720|540"));
  // Cover, contents, the sub-charts in the order they were announced, the index.
  EXPECT_TRUE(Has(lines, "1|Organisation 2026||"));
  EXPECT_TRUE(Has(lines, "2|Contents||"));
  EXPECT_TRUE(Has(lines, "6|Index||"));
  // Every contents entry with the number of its slide, linked to it.
  for (const auto& [text, slide] : std::vector<std::pair<std::string, int>>{{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6}})
    EXPECT_TRUE(Has(lines, "2|" + text + "||slide " + std::to_string(slide))) << text;
  // Index numbers: Ann on the Board's slide, Bob on Sales' and Support's.
  EXPECT_TRUE(Has(lines, "6|3||slide 3"));
  EXPECT_TRUE(Has(lines, "6|4, ||slide 4"));
  EXPECT_TRUE(Has(lines, "6|5||slide 5"));
  for (int slide = 3; slide <= 5; ++slide) {
    const std::string n = std::to_string(slide);
    EXPECT_TRUE(Has(lines, n + "||picture|")) << n;
    EXPECT_TRUE(Has(lines, n + "|Contents||slide 2")) << n;
    EXPECT_TRUE(Has(lines, n + "|Index||slide 6")) << n;
  }
  // The link areas over the charts: Board to Sales, Support to Board; Sales' goes to a sub-chart
  // that was not published and is left out, and the run says so.
  EXPECT_TRUE(Has(lines, "3|||slide 4"));
  EXPECT_TRUE(Has(lines, "5|||slide 3"));
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("4|||", 0) == 0; }));
  EXPECT_TRUE(HasMessage(job, u"1 links to sub-charts that were not published were left out."));
  // The hidden text holders keep the entries' texts.
  EXPECT_TRUE(Has(lines, "2|Organisation 2026\\nContents\\nBoard\\nSales\\nSupport\\nIndex\\n|hidden|"));

  if (!fixtures::HasSoffice()) GTEST_SKIP() << "LibreOffice (libreoffice-impress-nogui) is not installed";
  const std::string pdf = fixtures::ToPdf(output, folder.string());
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(fixtures::PdfPages(pdf), 6);
  const std::string text = fixtures::Shell("pdftotext -layout '" + pdf + "' -");
  for (const char* shown : {"Organisation 2026", "Contents", "Board", "Sales", "Support", "Index", "Ann Archer", "Bob Baker"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  // Each chart slide shows its chart's box in its colour.
  const COLORREF colours[] = {0x3050C0, 0x30A050, 0xC05030};
  for (int slide = 3; slide <= 5; ++slide) {
    const QImage page = fixtures::PdfPage(pdf, slide, (folder / ("slide-" + std::to_string(slide))).string());
    ASSERT_FALSE(page.isNull());
    const COLORREF colour = colours[slide - 3];
    long matching = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QRgb p = page.pixel(x, y);
        matching += std::abs(qRed(p) - int(GetRValue(colour))) < 24 && std::abs(qGreen(p) - int(GetGValue(colour))) < 24 &&
                    std::abs(qBlue(p) - int(GetBValue(colour))) < 24;
      }
    EXPECT_GT(matching, 2000) << "slide " << slide << " in " << folder;
  }
}

TEST_F(PublishTest, WithoutAnIndexTheSubChartSlidesAreBuiltAtTheFinish) {
  SampleJob();
  job.index.clear();
  job.indexIncluded = false;
  job.contents.pop_back();
  Publish();
  const auto lines = Lines(fixtures::Summary(job.outputPath));
  EXPECT_TRUE(Has(lines, "2|5||slide 5"));
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return line.find("|Index|") != std::string::npos; }));
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("6|", 0) == 0; }));
}

TEST_F(PublishTest, ACancelledRunWritesNothing) {
  SampleJob();
  auto* publisher = new CSlidesOut(holder);
  publisher->AddCoverPage();
  publisher->AddSubchart(11, u"Board", 1);
  publisher->Release(false);
  EXPECT_FALSE(fs::exists(job.outputPath));
}

// Cancelled before the release, or once the last part is in while the presentation is finished:
// an older presentation stays as it was.
TEST_F(PublishTest, ACancelledRunLeavesAnOlderPresentationAsItWas) {
  SampleJob();
  std::ofstream(job.outputPath) << "older";
  auto* publisher = new CSlidesOut(holder);
  publisher->AddCoverPage();
  publisher->Release(false);
  EXPECT_EQ(fixtures::FileBytes(job.outputPath), "older");
  job.cancelAtStep = 3;  // cover, contents and index are in
  Publish();
  EXPECT_EQ(fixtures::FileBytes(job.outputPath), "older");
  // Beside it only the three charts and the empty page file the job made.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 5);
}

// A presentation that cannot be written fails the run with the reason, so that no caller takes it
// for a document written.
TEST_F(PublishTest, APresentationThatCannotBeWrittenFailsTheRun) {
  SampleJob();
  std::ofstream(folder / "plain") << "a file where a folder should be";
  job.outputPath = (folder / "plain" / "chart.pptx").string();
  EXPECT_THROW(Publish(), CRunStopped);
  EXPECT_TRUE(HasMessage(job, u"PowerPoint Error:\nCode = 80030003"));
  EXPECT_FALSE(fs::exists(job.outputPath));
}

TEST_F(PublishTest, APptPathGivesAPptxBesideItAndTheRunSaysSo) {
  SampleJob();
  job.outputPath = (folder / "chart.ppt").string();
  Publish();
  EXPECT_FALSE(fs::exists(folder / "chart.ppt"));
  EXPECT_TRUE(fs::exists(folder / "chart.pptx"));
  EXPECT_TRUE(HasMessage(job, u"the presentation is saved as")) << ToUtf8(job.messages.front().str());
}

TEST_F(PublishTest, ChartObjectsAreInsertedAsPicturesAndTheRunSaysSoOnce) {
  SampleJob();
  job.pictures = false;
  Publish();
  int notes = 0;
  for (const auto& message : job.messages) notes += message.str().find(u"Chart objects") != std::u16string::npos;
  EXPECT_EQ(notes, 1);
  const auto lines = Lines(fixtures::Summary(job.outputPath));
  EXPECT_TRUE(Has(lines, "3||picture|"));
  // No link areas without pictures.
  EXPECT_FALSE(Has(lines, "3|||slide 4"));
}

TEST_F(PublishTest, TheDesignTemplateGivesItsSizeMasterAndTitleFont) {
  SampleJob();
  job.templatePath = u"testdata/slides/template.potx";
  Publish();
  const auto lines = Lines(fixtures::Summary(job.outputPath));
  for (const auto& line : lines) EXPECT_NE(line.rfind("error:", 0), 0u) << line;
  EXPECT_TRUE(Has(lines, "size|720|405"));
  EXPECT_EQ(job.messages.size(), 1u);  // the dropped link only
  EXPECT_EQ(fixtures::XmlLint(job.outputPath, folder.string()), "");
  if (!fixtures::HasSoffice()) GTEST_SKIP() << "LibreOffice (libreoffice-impress-nogui) is not installed";
  const std::string pdf = fixtures::ToPdf(job.outputPath, folder.string());
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(fixtures::PdfPages(pdf), 6);
  const std::string fonts = fixtures::Shell("pdffonts '" + pdf + "'");
  EXPECT_NE(fonts.find("LiberationSerif"), std::string::npos) << fonts;
  // The template's light blue background on the cover and the contents.
  for (int slide : {1, 2}) {
    const QImage page = fixtures::PdfPage(pdf, slide, (folder / ("design-" + std::to_string(slide))).string());
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.pixel(5, page.height() - 5) & 0xFFFFFF, 0xCFE3F7u) << slide;
  }
}

TEST_F(PublishTest, TemplatesThatCannotBeReadAreLeftOutAndThePresentationStillWritten) {
  ooxml::CPackageWriter climbing;
  climbing.AddPart("ppt/../../evil.xml", "application/xml", "<a/>");
  std::string error;
  const std::string bad = (folder / "climbing.potx").string();
  ASSERT_TRUE(climbing.Save(bad, error));
  const std::string binary = (folder / "design.pot").string();
  fs::copy_file("testdata/slides/template.potx", binary);
  const std::pair<std::string, const char16_t*> cases[] = {
      {binary, u"is a binary PowerPoint template"},
      {bad, u"Failed to apply template from file"},
      {(folder / "missing.potx").string(), u"Failed to apply template from file"},
  };
  for (const auto& [path, text] : cases) {
    job = COfficeJobFake();
    SampleJob();
    job.outputPath = (folder / "chart.pptx").string();
    fs::remove(job.outputPath);
    job.templatePath = FromUtf8(path);
    Publish();
    EXPECT_TRUE(HasMessage(job, text)) << path;
    EXPECT_TRUE(fs::exists(job.outputPath)) << path;
    EXPECT_TRUE(Has(Lines(fixtures::Summary(job.outputPath)), "size|720|540")) << path;
  }
}

TEST_F(PublishTest, TextsAreEscapedAndCharactersXmlDoesNotAllowAreLeftOut) {
  SampleJob();
  job.coverTitle = u"R&D <Labs> \"2026\"\x01\x1F";
  Publish();
  EXPECT_EQ(fixtures::XmlLint(job.outputPath, folder.string()), "");
  const auto lines = Lines(fixtures::Summary(job.outputPath));
  EXPECT_TRUE(Has(lines, "1|R&D <Labs> \"2026\"||"));
  EXPECT_TRUE(Has(lines, "title|R&D <Labs> \"2026\""));
}

}  // namespace
