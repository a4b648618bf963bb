#include <gtest/gtest.h>

#include <sys/resource.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <QImage>
#include <fstream>
#include <sstream>

#include "CPdfOut.h"
#include "ZTChart/text/HyperLinks.h"
#include "platform/ByteIO.h"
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

// The annotations of the first page as qpdf reads them, one a line: the rectangle, then the
// address or the number of the page the link leads to.
std::string FirstPageLinks(const std::string& file) {
  return Shell("qpdf --json --json-key=pages --json-key=qpdf " + file +
               " | python3 -c 'import json,sys\n"
               "d=json.load(sys.stdin); o=d[\"qpdf\"][1]; pages=[p[\"object\"] for p in d[\"pages\"]]\n"
               "v=lambda r: o[\"obj:\"+r][\"value\"]\n"
               "for a in v(pages[0]).get(\"/Annots\", []):\n"
               "  a=v(a); act=a.get(\"/A\", {}); r=\" \".join(str(x) for x in a[\"/Rect\"])\n"
               "  t=act[\"/URI\"][2:] if \"/URI\" in act else act[\"/F\"][2:] if \"/F\" in act else \"page %d\" % (pages.index(act[\"/D\"][0])+1)\n"
               "  print(a[\"/Subtype\"], a[\"/Border\"], r, act[\"/S\"], t)'");
}

// A link record of the chart library to an address.
void AddAddressLink(Graphics& g, const std::u16string& address, const CDRect& area) {
  CByteWriter out;
  out.U32(0x00314159);
  out.U32(0);
  for (double v : {area.left, area.top, area.right, area.bottom}) out.F64(v);
  out.U8(0xFF);
  out.U16(0xFFFE);
  out.U8(uint8_t(address.size()));
  for (char16_t c : address) out.U16(c);
  g.AddMetafileComment(out.Data().data(), UINT(out.Size()));
}

TEST_F(PublisherTest, LinkRecordsBecomeLinkAnnotationsOfTheirPage) {
  job.parts[0] = {Page("cover.emf", RecordPage([](Graphics& g) {
                         IHLinkFactory* links = g_fnCreateIHLinkFactory();
                         links->AddTitleLink(&g, CDRect(0, 1, 1, 0.5));
                         links->AddContentsLink(&g, CDRect(1, 1, 2, 0.5));
                         links->AddIndexLink(&g, CDRect(2, 1, 3, 0.5));  // no index is published
                         links->AddSubChartLink(&g, 2, CDRect(3, 1, 4, 0.5));
                         links->AddSubChartLink(&g, 9, CDRect(3, 2, 4, 1.5));  // not published
                         links->Release();
                         AddAddressLink(g, u"https://example.com/team a", CDRect(0.5, 1.5, 1.5, 1.25));
                         AddAddressLink(g, u"ann@example.com", CDRect(1.5, 1.5, 2.5, 1.25));
                         AddAddressLink(g, u"javascript:alert(1)", CDRect(2.5, 1.5, 3.5, 1.25));
                       }))};
  job.parts[2] = {Page("contents.emf")};
  CPdfOut* out = Publisher();
  out->AddCoverPage();
  out->AddContents();
  AddSubcharts(out, {1, 1});
  out->Release(true);
  EXPECT_EQ(FirstPageLinks(job.outputPath),
            "/Link [0, 0, 0] 0 72 72 36 /GoTo page 1\n"
            "/Link [0, 0, 0] 72 72 144 36 /GoTo page 2\n"
            "/Link [0, 0, 0] 216 72 288 36 /GoTo page 4\n"
            "/Link [0, 0, 0] 36 108 108 90 /URI https://example.com/team%20a\n"
            "/Link [0, 0, 0] 108 108 180 90 /URI mailto:ann@example.com\n");
  const std::string check = Shell("qpdf --check " + job.outputPath);
  EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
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
  ASSERT_EQ(job.messages.size(), 2u);
  EXPECT_EQ(job.messages[0], CString(u"Document can't be published."));
  EXPECT_EQ(job.messages[1].Find(u"The page of the cover page was not made"), 0) << ToUtf8(job.messages[1].str());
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
  ASSERT_EQ(job.messages.size(), 2u);
  EXPECT_EQ(job.messages[0], CString(u"Can't create output file"));
  EXPECT_EQ(ToUtf8(job.messages[1].str()), job.outputPath + " could not be written: Not a directory");
  EXPECT_EQ(ReadFile(blocker), "x");
}

TEST_F(PublisherTest, ASubChartWithoutItsPageStopsTheRun) {
  CPdfOut* out = Publisher();
  AddSubcharts(out, {1});
  EXPECT_THROW(out->AddSubchart(7, u"Missing", 0), CRunStopped);
  out->Release(true);
  ASSERT_EQ(job.messages.size(), 2u);
  EXPECT_EQ(job.messages[0], CString(u"Document can't be published."));
  EXPECT_EQ(job.messages[1].Find(u"The page of \"Missing\" was not made"), 0) << ToUtf8(job.messages[1].str());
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

// Cancelled before it was released, or while it finished: an older document stays as it was,
// and nothing is opened or left beside it.
TEST_F(PublisherTest, ACancelledRunLeavesAnOlderDocumentAsItWasAndOpensNothing) {
  job.launch = true;
  std::ofstream(job.outputPath) << "%PDF-1.4 older";
  std::vector<CString> opened;
  CDesktopOpenerScript opener([&](const CString& path) {
    opened.push_back(path);
    return TRUE;
  });
  for (const bool releasedComplete : {false, true}) {
    job.cancelled = releasedComplete;
    CPdfOut* out = Publisher();
    AddSubcharts(out, {1, 2});
    out->Release(releasedComplete);
    EXPECT_EQ(Output(), "%PDF-1.4 older") << releasedComplete;
  }
  EXPECT_TRUE(opened.empty());
  for (const auto& entry : fs::directory_iterator(m_folder))
    EXPECT_TRUE(entry.path() == job.outputPath || entry.path().extension() == ".emf") << entry.path();
}

// The pages go to the file as they are made; a file that stops taking them (here: past the
// process's file size limit) stops the run at its end with the reason, and the older document
// stays as it was, with nothing left beside it.
TEST_F(PublisherTest, AWriteThatFailsMidwayLeavesAnOlderDocumentAsItWas) {
  std::ofstream(job.outputPath) << "%PDF-1.4 older";
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit small{2000, limit.rlim_max};
  void (*was)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  CPdfOut* out = Publisher();
  try {
    AddSubcharts(out, {1, 2, 2, 1});
    out->Release(true);
  } catch (const CRunStopped&) {
  }
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, was);
  ASSERT_EQ(job.messages.size(), 2u);
  EXPECT_EQ(job.messages[0], CString(u"Can't create output file"));
  EXPECT_EQ(ToUtf8(job.messages[1].str()), job.outputPath + " could not be written: File too large");
  EXPECT_EQ(Output(), "%PDF-1.4 older");
  for (const auto& entry : fs::directory_iterator(m_folder))
    EXPECT_TRUE(entry.path() == job.outputPath || entry.path().extension() == ".emf") << entry.path();
}

// Also when the job would open the file afterwards: a file made for the server goes there.
TEST_F(PublisherTest, UploadTargetsHandTheFileOver) {
  job.upload = true;
  job.launch = true;
  std::vector<CString> opened;
  CDesktopOpenerScript opener([&](const CString& path) {
    opened.push_back(path);
    return TRUE;
  });
  CPdfOut* out = Publisher();
  AddSubcharts(out, {1});
  out->Release(true);
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(job.uploads.size(), 1u);
  EXPECT_EQ(ToUtf8(job.uploads[0].GetString()), job.outputPath);
  EXPECT_EQ(job.temps, job.uploads);
}

}  // namespace

namespace {

// The rectangle of the page's non-white pixels at 72 dpi (left, top, right, bottom, top down).
std::array<int, 4> InkBox(const std::string& pdf, const fs::path& folder) {
  const fs::path png = folder / "ink";
  Shell("pdftoppm -r 72 -singlefile -png " + pdf + " " + png.string());
  const QImage image(QString::fromStdString(png.string() + ".png"));
  std::array<int, 4> box{image.width(), image.height(), 0, 0};
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGreen(image.pixel(x, y)) < 200)
        box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1), std::max(box[3], y + 1)};
  return box;
}

}  // namespace

// The job's margins keep their part of the paper free: the drawing and its links fill the rest;
// margins that leave nothing of the paper are not kept.
TEST_F(PublisherTest, MarginsKeepTheirPartOfThePaperFree) {
  const struct {
    CPubMargins margins;  // bottom, top, right, left
    std::array<int, 4> ink;
    const char* link;
  } cases[] = {
      {{1.5, 0.5, 2, 1}, {72, 36, 468, 684}, "72 756 468 108"},
      {{0, 0, 5, 5}, {0, 0, 612, 792}, "0 792 612 0"},
  };
  for (const auto& c : cases) {
    job.paper = {8.5, 11};
    job.margins = c.margins;
    // The drawing fills its whole frame; the link covers the whole paper.
    job.parts[0] = {Page("cover.emf", RecordPage([](Graphics& g) {
                           SolidBrush brush(Color(255, 0, 0, 255));
                           g.FillRectangle(&brush, -10.0f, -10.0f, 5000.0f, 5000.0f);
                           AddAddressLink(g, u"https://example.com/", CDRect(0, 11, 8.5, 0));
                         }))};
    CPdfOut* out = Publisher();
    out->AddCoverPage();
    out->Release(true);
    EXPECT_NE(Shell("pdfinfo " + job.outputPath).find("612 x 792 pts"), std::string::npos);
    EXPECT_EQ(InkBox(job.outputPath, m_folder), c.ink) << c.link;
    EXPECT_EQ(FirstPageLinks(job.outputPath), "/Link [0, 0, 0] " + std::string(c.link) + " /URI https://example.com/\n");
  }
}
