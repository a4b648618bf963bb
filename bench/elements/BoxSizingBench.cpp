// Sizes 10,000 boxes of two fields each from their box-content layout, as the chart layout does
// before the makers place them, and reports per box the time and the number of text
// measurements, beside measuring the same strings with QFontMetricsF alone.
//
//   box_sizing_bench [N]     N boxes (10,000 unless given), below one top box
#include <dlfcn.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TreeProject.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "platform/gdi/Graphics.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

long g_measurements = 0;

}  // namespace

// Every text measurement of the chart library ends in this overload; the bench stands in front of
// the drawing layer's own to count them.
Gdiplus::Status Gdiplus::Graphics::MeasureString(const WCHAR* text, int length, const Font* font, const RectF& layout,
                                                 const StringFormat* format, RectF* bounds, int* fitted,
                                                 int* lines) const {
  using Real = Status (*)(const Graphics*, const WCHAR*, int, const Font*, const RectF&, const StringFormat*, RectF*,
                          int*, int*);
  static const Real real = reinterpret_cast<Real>(
      dlsym(RTLD_NEXT, "_ZNK7Gdiplus8Graphics13MeasureStringEPKDsiPKNS_4FontERKNS_5RectFEPKNS_12StringFormatEPS6_PiSD_"));
  ++g_measurements;
  return real(this, text, length, font, layout, format, bounds, fitted, lines);
}

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Project {
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  XPtr<vlxl6::ILSBoxLayout> layout;
  std::vector<std::pair<std::u16string, std::u16string>> values;
};

Project Make(CNullHost& host, int boxes) {
  Project made;
  XCreateProject(&made.project, &host, false, nullptr);
  XPtr<XChScenario> scenario;
  made.project->CreateNamedScenario(&scenario, u"", false);
  XPtr<XIterator> charts;
  scenario->EnumCharts(&charts);
  XPtr<vlx::XObj> first;
  charts->GetNext(&first);
  XPtr<XChart> chart(first.get());
  chart->GetMainSubChart(&made.subChart);
  XChPosition* root = dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition();
  const LONG name = MakeField(*made.project, u"Name");
  const LONG title = MakeField(*made.project, u"Title");
  made.layout = TwoFieldLayout(*made.project, name, title);
  made.project->BeginUpdate(0, 0, false);
  XPtr<XChPosition> top;
  root->Insert(2, &top);
  for (int i = 0; i < boxes; ++i) {
    XPtr<XChPosition> box;
    top->Insert(2, &box);
    const std::string n = std::to_string(i);
    made.values.emplace_back(u"Firstname Name " + std::u16string(n.begin(), n.end()),
                             u"Position title " + std::u16string(n.begin(), n.end()));
    SetValue(*made.project, box.get(), name, made.values.back().first);
    SetValue(*made.project, box.get(), title, made.values.back().second);
  }
  made.project->EndUpdate(0, false);
  return made;
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int boxes = argc > 1 ? std::atoi(argv[1]) : 10000;
  if (boxes <= 0) {
    std::fprintf(stderr, "usage: box_sizing_bench [N]\n");
    return 2;
  }
  CNullHost host;
  Project project = Make(host, boxes);
  CZTChart chart(project.subChart.get());
  chart.Init(nullptr, nullptr);
  CZTGroupBox* root = chart.GetRootGroupBox();

  CLayoutInfo request(CLayoutInfo::kBoxes);
  request.SetLSBoxLayout(project.layout.get());
  const auto t0 = std::chrono::steady_clock::now();
  int deepest = 0;
  root->CountChildsBox(deepest, true, 0);
  request.InitAdjustedInfo(deepest);
  g_measurements = 0;
  root->CalcChildrenSizes(&request);
  const long sizingMeasurements = g_measurements;
  const auto t1 = std::chrono::steady_clock::now();
  root->PeerColumnSize(&request);
  root->AutoAdjustSize(&request, false);
  root->AutoAdjustSize(&request, true);
  const long allMeasurements = g_measurements;
  const auto t2 = std::chrono::steady_clock::now();

  // The same strings through Qt alone: one font, two bounding rectangles per box.
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(10);
  const QFontMetricsF metrics(font);
  double pixels = 0;
  const auto q0 = std::chrono::steady_clock::now();
  for (const auto& [name, title] : project.values) {
    pixels += metrics.boundingRect(QString::fromStdU16String(name)).width();
    pixels += metrics.boundingRect(QString::fromStdU16String(title)).width();
  }
  const auto q1 = std::chrono::steady_clock::now();

  const double n = boxes + 1.0;  // the top box too
  std::printf("boxes %d (two fields each)\n", boxes);
  std::printf("sizing each box %.1f us/box, %.1f text measurements/box\n", Seconds(t1 - t0) * 1e6 / n,
              double(sizingMeasurements) / n);
  std::printf("all four passes %.1f us/box, %.1f text measurements/box\n", Seconds(t2 - t0) * 1e6 / n,
              double(allMeasurements) / n);
  std::printf("QFontMetricsF alone, the same two strings %.1f us/box (%.0f pixels of text)\n",
              Seconds(q1 - q0) * 1e6 / boxes, pixels);
  return 0;
}
