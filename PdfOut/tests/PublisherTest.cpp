#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CPdfOut.h"
#include "CommandOutput.h"
#include "PageFixtures.h"
#include "PdfJobFake.h"
#include "platform/gdi/SolidBrush.h"
#include "platform/ui/DesktopOpener.h"

namespace fs = std::filesystem;
using namespace Gdiplus;

namespace {

// The outline of a file as qpdf reads it back, each entry's kids in parentheses.
std::string OutlineTree(const std::string& file) {
  return Shell("qpdf --json --json-key=outlines " + file +
               " | python3 -c 'import json,sys\n"
               "def t(es): return \" \".join(e[\"title\"] + (\"(\" + t(e[\"kids\"]) + \")\" if e[\"kids\"] else \"\") for e in es)\n"
               "print(t(json.load(sys.stdin)[\"outlines\"]), end=\"\")'");
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PublisherTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_folder = fs::temp_directory_path() / ("pdfout-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_folder);
    job.outputPath = (m_folder / "out.pdf").string();
  }
  void TearDown() override { fs::remove_all(m_folder); }

  // A page file with one filled box.
  CString Page(const std::string& name, const std::vector<uint8_t>& bytes = {}) {
    const auto emf = bytes.empty() ? RecordPage([](Graphics& g) {
      SolidBrush brush(Color(255, 0, 128, 0));
      g.FillRectangle(&brush, 20.0f, 20.0f, 80.0f, 40.0f);
    })
                                   : bytes;
    const fs::path path = m_folder / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(emf.data()), std::streamsize(emf.size()));
    return FromUtf8(path.string());
  }

  CPdfOut* Publisher() { return new CPdfOut(CDataInterfaceHolder(&job, nullptr, false)); }

  void AddSubcharts(CPdfOut* out, const std::vector<int>& levels) {
    for (size_t i = 0; i < levels.size(); ++i) {
      const LONGLONG id = LONGLONG(i + 1);
      job.subcharts[id] = {FromUtf8("S" + std::to_string(id)), levels[i]};
      job.parts[int(1000 + id)] = {Page("s" + std::to_string(id) + ".emf")};
      out->AddSubchart(id, job.subcharts[id].first, 0);
    }
  }

  std::string Output() const { return ReadFile(job.outputPath); }

  CPdfJobFake job;
  fs::path m_folder;
};

TEST(PdfPaperTest, ClampsToTwoHundredInchesKeepingTheRatio) {
  const struct {
    double w, h, cw, ch;
  } cases[] = {{250, 100, 200, 80}, {100, 300, 66.6667, 200}, {8.5, 11, 8.5, 11}, {200, 200, 200, 200}};
  for (const auto& c : cases) {
    double w = c.w, h = c.h;
    CPdfOut::ClampPaper(w, h);
    EXPECT_NEAR(w, c.cw, 0.001) << c.w << " x " << c.h;
    EXPECT_NEAR(h, c.ch, 0.001) << c.w << " x " << c.h;
  }
}

TEST(PdfTextStringTest, EscapesAsciiAndWritesWideTextAsUtf16) {
  EXPECT_EQ(CPdfOut::PdfTextString(u"Sales (EU)\\Q3"), "Sales \\(EU\\)\\\\Q3");
  EXPECT_EQ(CPdfOut::PdfTextString(u"\u00e9t\u00e9"), "\\376\\377\\000\\351\\000\\164\\000\\351");
  EXPECT_EQ(CPdfOut::PdfTextString(u""), "");
}

TEST_F(PublisherTest, PublishesEveryPartAsPagesWithAnOutlineTree) {
  job.paper = {8.5, 11};
  job.parts[0] = {Page("cover.emf")};
  job.parts[2] = {Page("contents1.emf"), Page("contents2.emf")};
  CPdfOut* out = Publisher();
  out->AddCoverPage();
  out->AddContents();
  AddSubcharts(out, {1, 2, 3, 2, 1});
  std::string dest;
  out->GetIndexDest(dest);
  EXPECT_EQ(dest, "") << "the index made no page";
  out->GetSubchartDest("3", dest);
  EXPECT_TRUE(dest.starts_with("/S /GoTo /D [")) << dest;
  EXPECT_TRUE(dest.ends_with(" 0 R /XYZ null null null]")) << dest;
  out->Release(true);

  EXPECT_EQ(job.stepsDone, 7);
  EXPECT_EQ(job.steps.front(), CString(u"Adding cover page"));
  EXPECT_EQ(job.steps.back(), CString(u"Adding \"S5\" sub-chart"));
  const std::string info = Shell("pdfinfo " + job.outputPath);
  EXPECT_NE(info.find("Pages:           8"), std::string::npos) << info;
  EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("PDF version:     1.2"), std::string::npos) << info;
  const std::string check = Shell("qpdf --check " + job.outputPath);
  EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;

  // The outline tree as qpdf reads it: titles with their kids in parentheses.
  EXPECT_EQ(OutlineTree(job.outputPath), "Cover Contents S1(S2(S3) S4) S5");
}

TEST_F(PublisherTest, WallModeWritesNoOutline) {
  job.wall = true;
  CPdfOut* out = Publisher();
  AddSubcharts(out, {1, 2});
  out->Release(true);
  const std::string file = Output();
  EXPECT_EQ(file.find("/Outlines"), std::string::npos);
  EXPECT_EQ(file.find("/UseOutlines"), std::string::npos);
  EXPECT_NE(Shell("pdfinfo " + job.outputPath).find("Pages:           2"), std::string::npos);
}

TEST_F(PublisherTest, OutlineTitlesAreEscaped) {
  job.parts[0] = {Page("cover.emf")};
  job.coverTitle = u"Sales (EU)\\Q3\r\nfinal";
  job.contentsTitle = u"r\u00e9sum\u00e9";
  job.parts[2] = {Page("contents.emf")};
  CPdfOut* out = Publisher();
  out->AddCoverPage();
  out->AddContents();
  out->Release(true);
  const std::string file = Output();
  EXPECT_NE(file.find("/Title (Sales \\(EU\\)\\\\Q3 final)"), std::string::npos);
  EXPECT_NE(file.find("/Title (\\376\\377\\000\\162\\000\\351"), std::string::npos);
}

TEST_F(PublisherTest, ARunWithoutPagesWritesNoFile) {
  Publisher()->Release(true);
  EXPECT_FALSE(fs::exists(job.outputPath));
}

TEST_F(PublisherTest, ACoverWithoutFilesStopsTheRun) {
  CPdfOut* out = Publisher();
  EXPECT_THROW(out->AddCoverPage(), CRunStopped);
  ASSERT_EQ(job.messages.size(), 1u);
  EXPECT_EQ(job.messages[0], CString(u"Document can't be published."));
  EXPECT_EQ(job.stepsDone, 1);
  out->Release(true);
  EXPECT_FALSE(fs::exists(job.outputPath));
}

TEST_F(PublisherTest, AFileThatCannotBeWrittenStopsTheRun) {
  const std::string blocker = (m_folder / "not-a-folder").string();
  std::ofstream(blocker) << "x";
  job.outputPath = blocker + "/out.pdf";
  CPdfOut* out = Publisher();
  AddSubcharts(out, {1});
  EXPECT_THROW(out->Release(true), CRunStopped);
  ASSERT_EQ(job.messages.size(), 1u);
  EXPECT_EQ(job.messages[0], CString(u"Can't create output file"));
  EXPECT_EQ(ReadFile(blocker), "x");
}

TEST_F(PublisherTest, ASubChartWithoutItsPageStopsTheRun) {
  CPdfOut* out = Publisher();
  AddSubcharts(out, {1});
  EXPECT_THROW(out->AddSubchart(7, u"Missing", 0), CRunStopped);
  out->Release(true);
  EXPECT_EQ(job.messages, std::vector<CString>{u"Document can't be published."});
  EXPECT_FALSE(fs::exists(job.outputPath));
}

TEST_F(PublisherTest, TheFileIsOpenedUnlessTheRunIsSilent) {
  job.launch = true;
  for (int option : {1, 0}) {
    std::vector<CString> opened;
    CDesktopOpenerScript opener([&](const CString& path) {
      opened.push_back(path);
      return TRUE;
    });
    CPdfOut* out = Publisher();
    AddSubcharts(out, {1});
    out->SetOption(option);
    out->Release(true);
    EXPECT_EQ(opened.size(), option ? 1u : 0u) << option;
    if (!opened.empty()) EXPECT_EQ(ToUtf8(opened[0].GetString()), job.outputPath);
  }
}

TEST_F(PublisherTest, UploadTargetsHandTheFileOver) {
  job.upload = true;
  CPdfOut* out = Publisher();
  AddSubcharts(out, {1});
  out->Release(true);
  ASSERT_EQ(job.uploads.size(), 1u);
  EXPECT_EQ(ToUtf8(job.uploads[0].GetString()), job.outputPath);
  EXPECT_EQ(job.temps, job.uploads);
}

}  // namespace
