// Printing from the command line, without a window: into a PDF file through the port "FILE:", and
// to the default printer, a CUPS-PDF queue of a private scheduler (testsupport/private-cups.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRectF>

#include "ImgKit/ImageProvider.h"
#include "NullHost.h"
#include "PrintQueue.h"
#include "ProgramRun.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTChart/host/ZTIFHolderFake.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

namespace fs = std::filesystem;
using program::AwaitPrintedFile;
using program::CProgramFolders;
using program::PdfFiles;

const std::string kSample = fs::absolute(ZT_TESTDATA "/sample/sample.ztx").string();

std::string CommandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  ::pclose(pipe);
  return output;
}

// The first page of the PDF as poppler draws it, in grey.
QImage FirstPage(const fs::path& pdf, const fs::path& folder) {
  const std::string command = "pdftoppm -r 50 -f 1 -l 1 -gray -png '" + pdf.string() + "' '" + (folder / "page").string() + "'";
  if (std::system(command.c_str()) != 0) return {};
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind("page", 0) == 0) return QImage(QString::fromStdString(entry.path().string()));
  return {};
}

int PageCount(const fs::path& pdf) {
  const std::string info = CommandOutput("pdfinfo '" + pdf.string() + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The cells of a grid over the picture's inked area that hold ink.
std::vector<bool> InkCells(const QImage& picture, int cells) {
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  QRect inked;
  for (int y = 0; y < grey.height(); ++y)
    for (int x = 0; x < grey.width(); ++x)
      if (qGray(grey.pixel(x, y)) < 160) inked |= QRect(x, y, 1, 1);
  std::vector<bool> ink(size_t(cells * cells), false);
  for (int y = inked.top(); y <= inked.bottom(); ++y)
    for (int x = inked.left(); x <= inked.right(); ++x)
      if (qGray(grey.pixel(x, y)) < 160)
        ink[size_t((y - inked.top()) * cells / (inked.height() + 1) * cells + (x - inked.left()) * cells / (inked.width() + 1))] = true;
  return ink;
}

TEST(ProgramPrintTest, PrintsTheSampleIntoAPdfFileWithoutAWindow) {
  CProgramFolders folders;
  const fs::path pdf = folders.Root() / "sample.pdf";
  const program::Outcome printed = folders.Run({"-pt", kSample, "ZT", "ZT", "FILE:" + pdf.string()});
  ASSERT_EQ(printed.status, 0) << printed.errors;
  EXPECT_EQ(PageCount(pdf), 1) << "the sample's chart fits one page";

  // The page shows the chart as its picture export does: ink in the same places of its area, on a
  // grid coarse enough that the page's own title and margins do not count.
  CNullHost host;
  XPtr<XProject> project;
  const std::u16string input = fs::path(kSample).u16string();
  ASSERT_EQ(XOpenProjectFile(&project, &host, input.c_str(), eflAny, ettNone), 0);
  XPtr<XChSubChart> subChart;
  ASSERT_TRUE(project->GetFirstSubChart(&subChart));
  const fs::path png = folders.Root() / "sample.png";
  ASSERT_TRUE(CZTChart::CreatePicture(png.u16string().c_str(), subChart, eflPng, true, nullptr, nullptr, nullptr));
  const QImage page = FirstPage(pdf, folders.Root());
  ASSERT_FALSE(page.isNull());
  constexpr int kCells = 6;
  const std::vector<bool> exported = InkCells(QImage(QString::fromStdString(png.string())), kCells);
  const std::vector<bool> onPage = InkCells(page, kCells);
  int missing = 0, inked = 0;
  for (size_t i = 0; i < exported.size(); ++i) {
    inked += exported[i];
    missing += exported[i] && !onPage[i];
  }
  EXPECT_GT(inked, kCells * kCells / 4);
  EXPECT_LE(missing, inked / 5) << missing << " of " << inked << " inked cells are blank on the page";
}

// A run without a window writes only the program's own messages on stderr: none when all goes
// well, on a machine without a runtime folder too, with or without a display.
TEST(ProgramPrintTest, ABatchRunLeavesStderrToItsOwnMessages) {
  CProgramFolders folders;
  const fs::path pdf = folders.Root() / "quiet.pdf";
  for (const bool display : {false, true}) {
    std::map<std::string, std::string> env = folders.Environment(display);
    env.erase("XDG_RUNTIME_DIR");
    const program::Outcome printed =
        folders.RunWith(ZT_PROGRAM, {"-pt", kSample, "ZT", "ZT", "FILE:" + pdf.string()}, env, 120);
    EXPECT_EQ(printed.status, 0) << display;
    EXPECT_EQ(printed.errors, "") << display;
  }
}

// The services the program's hub gives a project: the chart library's own and the image library's
// pictures, so that a picture export draws the chart as the program does.
class CProgramServicesHost : public CNullHost {
public:
  CProgramServicesHost() { CZTIFHolderFake::Startup(nullptr, true); }
  ~CProgramServicesHost() override { CZTIFHolderFake::Shutdown(); }
  CProgramServicesHost(const CProgramServicesHost&) = delete;
  CProgramServicesHost& operator=(const CProgramServicesHost&) = delete;
  XLocaleInfo* getLocaleInfo() const override { return &services; }
  XRichText* getRichText() const override { return services.GetRichText(); }
  XBacking* getBacking() const override { return &services; }
  vlxpu::IPUImageProvider* createImageProvider() const override { return g_fnCreateImageProvider(); }
  mutable CZTIFHolderFake services{*const_cast<CProgramServicesHost*>(this)};
};

// An application whose printer prints into PDF files, as the program's printing does: the chart
// then takes the page setup the printed one takes.
class CPdfPrinterApp : public CWinApp, public CPrintDataHolder {
public:
  CPdfPrinterApp() {
    initInstance(this);
    const CDevNames names = AfxFilePrinter();
    SetPrintData(AfxDefaultDevMode(names.device).ToBlock(), names.ToBlock());
  }
  ~CPdfPrinterApp() override { exitInstance(); }
  CPdfPrinterApp(const CPdfPrinterApp&) = delete;
  CPdfPrinterApp& operator=(const CPdfPrinterApp&) = delete;
};

// What a picture of a chart shows, measured inside its inked area so that the page's margins and
// scale drop out: rectangles and centres are fractions of that area.
class CShownChart {
public:
  explicit CShownChart(const QImage& picture) : m_image(picture.convertToFormat(QImage::Format_RGB32)) {
    for (int y = 0; y < m_image.height(); ++y)
      for (int x = 0; x < m_image.width(); ++x)
        if (qGray(m_image.pixel(x, y)) < 245) m_ink |= QRect(x, y, 1, 1);
  }
  bool IsEmpty() const { return m_ink.isEmpty(); }
  double Aspect() const { return double(m_ink.width()) / m_ink.height(); }
  // The part of the inked area in the colour, and the bounding box of those pixels.
  double Share(QColor colour, QRectF* box = nullptr, double topPart = 1.0) const {
    int count = 0;
    QRect found;
    const int bottom = m_ink.top() + int(m_ink.height() * topPart);
    for (int y = m_ink.top(); y <= std::min(m_ink.bottom(), bottom); ++y)
      for (int x = m_ink.left(); x <= m_ink.right(); ++x)
        if (Near(QColor(m_image.pixel(x, y)), colour)) ++count, found |= QRect(x, y, 1, 1);
    if (box)
      *box = found.isEmpty() ? QRectF()
                             : QRectF(double(found.left() - m_ink.left()) / m_ink.width(),
                                      double(found.top() - m_ink.top()) / m_ink.height(),
                                      double(found.width()) / m_ink.width(), double(found.height()) / m_ink.height());
    return double(count) / (double(m_ink.width()) * m_ink.height());
  }

private:
  static bool Near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= 30;
  }
  QImage m_image;
  QRect m_ink;
};

// The sample's chart asks for its comments on paper, as a user sets it in the page setup.
void PrintCommentsToo(XProject* project) {
  XPtr<XChSubChart> subChart, master;
  XPtr<XChart> chart;
  ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart && subChart->GetChart(&chart) && chart);
  ASSERT_TRUE(chart->GetMasterPage(&master) && master);
  XPtr<XProperty> property;
  ASSERT_TRUE(XCreateProp(&property, XP_SUBCHART));
  auto& style = dynamic_cast<CSubChartStyle&>(*property);
  style.pageFlags = CSubChartStyle::F_PRINT_COMMENTS;
  property->SetMembers(CSubChartStyle::M_PAGE_OPTIONS);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(master.get())));
}

// The printed sample, drawn by poppler, against the chart's own picture export scaled onto it:
// the same proportions, the photo and the comment in the same place, the title centred, and
// the box fills and shadows in like amounts. Places agree within 2 % of the chart's extent and
// amounts within a fifth (shadows, thin and softened by the page's resolution, within a half).
TEST(ProgramPrintTest, ThePrintedPageShowsWhatTheChartsPictureShows) {
  CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx", pdf = folders.Root() / "sample.pdf",
                 exported = folders.Root() / "sample.png";
  CPdfPrinterApp printing;
  CProgramServicesHost host;
  {
    XPtr<XProject> opened;
    ASSERT_EQ(XOpenProjectFile(&opened, &host, fs::path(kSample).u16string().c_str(), eflAny, ettNone), 0);
    PrintCommentsToo(opened.get());
    ASSERT_EQ(XSaveProjectFile(opened.get(), project.u16string().c_str(), eflProject7, true), 0);
    XPtr<XChSubChart> subChart;
    ASSERT_TRUE(opened->GetFirstSubChart(&subChart));
    ASSERT_TRUE(
        CZTChart::CreatePicture(exported.u16string().c_str(), subChart, eflPng, true, nullptr, nullptr, nullptr));
  }
  const program::Outcome printed = folders.Run({"-pt", project.string(), "ZT", "ZT", "FILE:" + pdf.string()});
  ASSERT_EQ(printed.status, 0) << printed.errors;
  const std::string render = "pdftoppm -r 150 -f 1 -l 1 -singlefile -png '" + pdf.string() + "' '" +
                             (folders.Root() / "page").string() + "'";
  ASSERT_EQ(std::system(render.c_str()), 0);
  const CShownChart page(QImage(QString::fromStdString((folders.Root() / "page.png").string())));
  const CShownChart picture(QImage(QString::fromStdString(exported.string())));
  ASSERT_FALSE(page.IsEmpty());
  ASSERT_FALSE(picture.IsEmpty());
  EXPECT_NEAR(page.Aspect(), picture.Aspect(), 0.03 * picture.Aspect());

  constexpr double kPlace = 0.02;
  const auto expectSamePlace = [&](const char* what, QColor colour, double topPart = 1.0) {
    QRectF onPage, inPicture;
    page.Share(colour, &onPage, topPart);
    picture.Share(colour, &inPicture, topPart);
    ASSERT_FALSE(inPicture.isEmpty()) << what << " is not in the picture";
    EXPECT_FALSE(onPage.isEmpty()) << what << " is not on the page";
    EXPECT_NEAR(onPage.center().x(), inPicture.center().x(), kPlace) << what;
    EXPECT_NEAR(onPage.center().y(), inPicture.center().y(), kPlace) << what;
    EXPECT_NEAR(onPage.width(), inPicture.width(), kPlace) << what;
    EXPECT_NEAR(onPage.height(), inPicture.height(), kPlace) << what;
  };
  expectSamePlace("the photo", QColor(70, 110, 170));
  expectSamePlace("the comment's header", QColor(255, 130, 132));
  // The title's dark blue, in the band above the boxes.
  expectSamePlace("the title", QColor(31, 56, 100), 0.08);
  // Its rich text names no alignment, so it stands centred as the chart's title style says.
  for (const CShownChart* shown : {&page, &picture}) {
    QRectF title;
    shown->Share(QColor(31, 56, 100), &title, 0.08);
    EXPECT_NEAR(title.center().x(), 0.5, 0.05) << (shown == &page ? "on the page" : "in the picture");
  }

  const auto expectLikeAmount = [&](const char* what, QColor colour, double tolerance) {
    const double inPicture = picture.Share(colour);
    ASSERT_GT(inPicture, 0.001) << what << " is not in the picture";
    EXPECT_NEAR(page.Share(colour), inPicture, tolerance * inPicture) << what;
  };
  expectLikeAmount("the management fill", QColor(189, 215, 238), 0.2);
  expectLikeAmount("the staff fill", QColor(255, 242, 204), 0.2);
  expectLikeAmount("the fill of the fourth level", QColor(213, 239, 213), 0.2);
  expectLikeAmount("the box shadows", QColor(127, 127, 127), 0.5);
}

TEST(ProgramPrintTest, PrintsTheSampleOnTheDefaultPrinter) {
  const char* out = std::getenv("ZT_CUPS_OUT");
  if (!out || !std::getenv("CUPS_SERVER")) GTEST_SKIP() << "runs under testsupport/private-cups.sh";
  CProgramFolders folders;
  fs::copy_file(kSample, folders.Root() / "sample.ztx");
  const fs::path reference = folders.Root() / "reference.pdf";
  const program::Outcome intoFile = folders.Run({"-pt", "sample.ztx", "ZT", "ZT", "FILE:" + reference.string()}, true);
  ASSERT_EQ(intoFile.status, 0) << intoFile.errors;
  const int pages = PageCount(reference);
  ASSERT_GT(pages, 0);

  const std::set<fs::path> before = PdfFiles(out);
  const program::Outcome printed = folders.Run({"-p", "sample.ztx"}, true);
  ASSERT_EQ(printed.status, 0) << printed.errors;
  const fs::path file = AwaitPrintedFile(out, before, 120);
  ASSERT_FALSE(file.empty()) << "no PDF in " << out;
  EXPECT_EQ(PageCount(file), pages);
}

}  // namespace
