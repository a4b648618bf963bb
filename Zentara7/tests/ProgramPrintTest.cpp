// Printing from the command line, without a window: into a PDF file through the port "FILE:", and
// to the default printer, a CUPS-PDF queue of a private scheduler (testsupport/private-cups.sh).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <QImage>

#include "NullHost.h"
#include "ProgramRun.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "vlx/XProject.h"

namespace {

namespace fs = std::filesystem;
using program::CProgramFolders;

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

std::set<fs::path> PdfFiles(const fs::path& folder) {
  std::set<fs::path> files;
  if (fs::is_directory(folder))
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".pdf") files.insert(entry.path());
  return files;
}

// The queue's new file, once the scheduler has no job left to finish; empty after `seconds`.
fs::path AwaitPrintedFile(const fs::path& folder, const std::set<fs::path>& before, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  do {
    if (CommandOutput("lpstat -W not-completed -o 2>/dev/null").empty())
      for (const fs::path& file : PdfFiles(folder))
        if (!before.count(file)) return file;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  } while (std::chrono::steady_clock::now() < end);
  return {};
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
