// The HTML publisher's chart page of a chart made from a tree, one field a box: the time and memory
// per box of building and writing the page and its size, beside the chart's own PNG export.
// HtmlPageLoad.sh beside this file times Chromium loading and drawing the page written.
//
//   html_page_bench --random 10000 SEED [OUT]   a random tree of N boxes
//   html_page_bench FILE [OUT]                  a tree as the layout bench reads it
//   OUT: the folder the page and the picture are written to (the current one unless given)
#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "TreeProject.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "HtmlOut/ChartPage.h"

namespace {

void Print(const char* name, const Step& step, double boxes) {
  std::printf("%-32s %10.2f us/box %10.1f bytes/box at peak%s\n", name, step.seconds * 1e6 / boxes,
              double(step.peakKiB) * 1024 / boxes, step.ok ? "" : "  FAILED");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const bool random = argc > 1 && std::string(argv[1]) == "--random";
  const int treeArgs = random ? 4 : 2;
  CContourTree tree;
  if ((argc != treeArgs && argc != treeArgs + 1) || !LoadTree(treeArgs, argv, tree)) {
    std::cerr << "usage: html_page_bench FILE [OUT] | html_page_bench --random N SEED [OUT]\n";
    return 2;
  }
  const std::filesystem::path out = std::filesystem::absolute(argc > treeArgs ? argv[treeArgs] : ".");
  std::filesystem::create_directories(out);
  CNullHost host;
  TreeProject project = MakeTreeProject(host, tree, u"Name");
  const double n = static_cast<double>(tree.Size());
  auto chart = std::make_unique<CZTChart>(project.subChart.get());
  chart->Init(nullptr, nullptr);
  CLayoutInfo full(CLayoutInfo::kBoxes);
  chart->Layout(&full);

  // A page of an earlier run would be kept.
  for (const auto& entry : std::filesystem::directory_iterator(out))
    if (entry.path().extension() == ".html") std::filesystem::remove(entry.path());
  CString name;
  const Step written =
      Measure([&] { return WriteStandaloneChartPage(chart.get(), CString(out.u16string()) + u"/", name); });
  const std::filesystem::path page = out / std::u16string(name.str());
  const std::u16string png = (out / "chart.png").u16string();
  const Step picture = Measure(
      [&] { return CZTChart::CreatePicture(png.c_str(), project.subChart.get(), eflPng, true, nullptr, nullptr, nullptr); });

  std::error_code error;
  const auto bytes = std::filesystem::file_size(page, error);
  std::printf("boxes %zu, page %s: %llu bytes\n", tree.Size(), page.string().c_str(),
              static_cast<unsigned long long>(error ? 0 : bytes));
  Print("page built and written", written, n);
  Print("PNG (opened and laid out too)", picture, n);
  return written.ok && picture.ok ? 0 : 1;
}
