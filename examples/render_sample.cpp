// Renders the first chart of a project file to a PNG picture, an enhanced metafile and a Windows
// metafile, and each sub-chart split off from it to a PNG picture of its own, and prints where
// they are: render_sample PROJECT.ztx OUTPUT-FOLDER
#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ImageHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PROJECT.ztx OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  // Text is measured with the installed fonts; no window is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const std::filesystem::path out = std::filesystem::absolute(argv[2]);
  std::filesystem::create_directories(out);
  CImageHost host;
  XPtr<XProject> project;
  const std::u16string input = std::filesystem::path(argv[1]).u16string();
  if (XOpenProjectFile(&project, &host, input.c_str(), eflAny, ettNone) != 0 || !project) {
    std::fprintf(stderr, "%s could not be opened\n", argv[1]);
    return 1;
  }
  XPtr<XChSubChart> subChart;
  if (!project->GetFirstSubChart(&subChart) || !subChart) {
    std::fprintf(stderr, "%s holds no chart\n", argv[1]);
    return 1;
  }
  const std::string stem = std::filesystem::path(argv[1]).stem().string();
  const std::filesystem::path png = out / (stem + ".png"), emf = out / (stem + ".emf"), wmf = out / (stem + ".wmf");
  // The pictures show the lists of further managers in the boxes, as a published chart may.
  CZTChartAttr shown;
  shown.includeShowManagers = true;
  CZTChart chart(subChart, &shown);
  chart.Init(nullptr, nullptr);
  const bool ok = CZTChart::CreatePicture(png.u16string().c_str(), subChart, eflPng, true, &shown, nullptr, nullptr) &&
                  chart.SaveAsMetafile(emf.u16string().c_str(), true, nullptr) &&
                  chart.SaveAsWMF(wmf.u16string().c_str(), true);
  if (!ok) {
    std::fprintf(stderr, "the chart could not be drawn or written\n");
    return 1;
  }
  std::printf("%s\n%s\n%s\n", png.c_str(), emf.c_str(), wmf.c_str());
  // The sub-charts split off, named by the box they start at.
  XPtr<XChart> owner;
  XPtr<XIterator> parts;
  if (subChart->GetChart(&owner) && owner) owner->EnumSubCharts(&parts);
  for (XPtr<vlx::XObj> item; parts && parts->GetNext(&item) && item;) {
    auto* part = dynamic_cast<XChSubChart*>(item.get());
    if (!part || part == subChart.get()) continue;
    const std::filesystem::path picture = out / (stem + "-" + std::to_string(part->GetId()) + ".png");
    if (!CZTChart::CreatePicture(picture.u16string().c_str(), part, eflPng, true, &shown, nullptr, nullptr)) {
      std::fprintf(stderr, "a sub-chart could not be drawn or written\n");
      return 1;
    }
    std::printf("%s\n", picture.c_str());
  }
  return 0;
}
