// The chart's phases on a tree of the tidy-tree baseline, each box showing the two lines of the
// plain-Qt baseline's labels: the project is made through the commands and saved once; each run
// opens it, builds the chart and lays it out, lays it out again unchanged and after one box's text
// changed (the top box's, then a leaf's in the middle of the tree), and exports it to PNG and EMF.
// Each phase reports its time and peak memory per box; given the baselines' programs, they run on
// the same tree between the chart's runs, and the medians of the runs are set against each other,
// the process's peak against the plain-Qt program's (read through /usr/bin/time).
//
//   chart_phase_bench TREE LABELS [--runs R] [--relayouts K] [--tidy PROGRAM] [--qt PROGRAM] [--out DIR]
//   chart_phase_bench TREE --makers-only [--runs R] [--tidy PROGRAM]
//
// TREE: "id parent width height" lines (tidy_tree --write); LABELS: "id<TAB>line1<TAB>line2"
// lines (pdf_boxes --write-labels). PROGRAM: a built tidy_tree or pdf_boxes. K: the unchanged
// relayout and the relayouts after an edit are each repeated K times a run and the fastest taken
// (1 unless given), for a profile of them.
// Apart from the chart, the layout makers lay the same tree out alone on their packed input (the
// tree's own box sizes, no project), warm, the fastest of several layouts a run, each as after an
// edit in the chart; --makers-only runs them and the tidy-tree baseline alone, for a profile of
// the makers.
#include <QGuiApplication>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TreeProject.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/CViewUpdateInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/ChartExporter.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/layout/DoLayout.h"
#include "ZTChart/layout/PackedTree.h"
#include "layout/ContourTree.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

namespace fs = std::filesystem;

namespace {

// One box of the tree file with its two label lines.
struct Node {
  long long id = 0;
  long long parent = -1;
  std::u16string name, title;
};

std::u16string FromUtf8(const std::string& text) { return QString::fromStdString(text).toStdU16String(); }

bool ReadTree(const std::string& treePath, const std::string& labelsPath, std::vector<Node>& nodes) {
  std::ifstream tree(treePath), labels(labelsPath);
  if (!tree || !labels) return false;
  std::map<long long, size_t> index;
  for (std::string line; std::getline(tree, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Node node;
    double width = 0, height = 0;
    if (!(fields >> node.id >> node.parent >> width >> height)) return false;
    index[node.id] = nodes.size();
    nodes.push_back(node);
  }
  for (std::string line; std::getline(labels, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t a = line.find('\t'), b = line.find('\t', a + 1);
    if (a == std::string::npos || b == std::string::npos) return false;
    const auto found = index.find(std::atoll(line.substr(0, a).c_str()));
    if (found == index.end()) continue;
    nodes[found->second].name = FromUtf8(line.substr(a + 1, b - a - 1));
    nodes[found->second].title = FromUtf8(line.substr(b + 1));
  }
  return !nodes.empty();
}

struct Project {
  XPtr<XProject> project;
  LONG nameField = 0;
  LONG titleField = 0;
};

XChPosition* RootPosition(XProject& project, XChSubChart** subChart) {
  XPtr<XIterator> scenarios;
  project.EnumScenarios(&scenarios);
  XPtr<vlx::XObj> firstScenario;
  if (scenarios) scenarios->GetNext(&firstScenario);
  XPtr<XChScenario> scenario(firstScenario.get());
  if (!scenario) return nullptr;
  XPtr<XIterator> charts;
  scenario->EnumCharts(&charts);
  XPtr<vlx::XObj> first;
  if (charts) charts->GetNext(&first);
  XPtr<XChart> chart(first.get());
  if (!chart) return nullptr;
  if (subChart) chart->GetMainSubChart(subChart);
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
  return tree ? tree->GetRootPosition() : nullptr;
}

// The tree as a project made through the commands, every box showing its two lines.
Project MakeProject(CNullHost& host, const std::vector<Node>& nodes) {
  Project made;
  XCreateProject(&made.project, &host, false, nullptr);
  XPtr<XChScenario> scenario;
  made.project->CreateNamedScenario(&scenario, u"", false);
  XChPosition* root = RootPosition(*made.project, nullptr);
  if (!root) return made;
  made.nameField = MakeField(*made.project, u"Name");
  made.titleField = MakeField(*made.project, u"Title");
  const XPtr<vlxl6::ILSBoxLayout> layout = TwoFieldLayout(*made.project, made.nameField, made.titleField);
  std::map<long long, std::vector<size_t>> children;
  size_t top = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].parent < 0) top = i;
    else children[nodes[i].parent].push_back(i);
  }
  made.project->BeginUpdate(0, 0, false);
  std::vector<std::pair<size_t, XPtr<XChPosition>>> pending{{top, XPtr<XChPosition>(root)}};
  while (!pending.empty()) {
    auto [at, parent] = std::move(pending.back());
    pending.pop_back();
    XPtr<XChPosition> box;
    parent->Insert(2, &box);
    if (!box) continue;
    SetValue(*made.project, box.get(), made.nameField, nodes[at].name);
    SetValue(*made.project, box.get(), made.titleField, nodes[at].title);
    ShowLayout(*made.project, box.get(), layout.get());
    const auto& kids = children[nodes[at].id];
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) pending.emplace_back(*it, box);
  }
  made.project->EndUpdate(0, false);
  return made;
}

enum EPhase { kOpen, kInit, kRelayout, kEdited, kEditedLeaf, kPng, kEmf, kPhases };
const char* const kPhaseNames[kPhases] = {"open (project file)",     "element model + first layout (Init)",
                                          "relayout, unchanged",     "relayout after one edit",
                                          "relayout after a leaf's edit", "PNG (SavePicture)",
                                          "EMF (SaveAsMetafile)"};

struct ChartRun {
  Step phases[kPhases];
  long processPeakKiB = 0;
  double emfBytes = 0;
  int pngWidth = 0, pngHeight = 0;
};

// The PNG's size: the export frame at 96 dpi, its longer side 16384 pixels at most, as the plain-Qt
// baseline draws.
void PictureSize(CZTChart& chart, int& width, int& height) {
  chart.RemoveViewMargins();
  const CDRect frame = CChartExporter::Frame(chart);
  chart.RestoreViewMargins();
  const double scale = std::min(96.0, 16384.0 / std::max({frame.Width(), frame.Height(), 1e-9}));
  width = std::max(1, int(std::lround(frame.Width() * scale)));
  height = std::max(1, int(std::lround(frame.Height() * scale)));
}

// The chart's change notice of one box whose text changed, and nothing else.
void NoticeChanged(CZTChart& chart, XChPosition* position) {
  CViewUpdateInfo info;
  XPtr<CStdListIterator> changed(new CStdListIterator);
  changed->emplace_back(position);
  info.GetInitInfo().SetChangedPositions(changed.get());
  info.GetInitInfo().SetContentOnly(true);
  info.GetLayoutInfo().SetLayoutKind(CLayoutInfo::kBoxes);
  chart.Reconstruct(info);
}

// The tree as a saved project file; the tree, its labels and the made project are gone when it
// returns, so that the runs' peaks are those of a process that only opens the file.
bool SaveTreeProject(const std::string& treePath, const std::string& labelsPath, const std::u16string& file,
                     size_t& boxes, LONG& nameField) {
  std::vector<Node> nodes;
  if (!ReadTree(treePath, labelsPath, nodes)) return false;
  boxes = nodes.size();
  CNullHost host;
  Project made = MakeProject(host, nodes);
  nameField = made.nameField;
  const bool saved = XSaveProjectFile(made.project.get(), file.c_str(), eflProject7, false) == 0;
  if (!saved) std::cerr << "not saved\n";
  return saved;
}

// The first box without children at or after the middle of the boxes in the chart's order.
XChPosition* MiddleLeaf(CZTBoxList& boxes) {
  const size_t middle = size_t(boxes.GetCount()) / 2;
  size_t at = 0;
  for (CZTBox* box : boxes)
    if (at++ >= middle && !box->HasChilds()) return box->GetXPosition();
  return nullptr;
}

// The fastest of the relayouts after edits of the box. Repeated, the edit takes turns between two
// texts, so that each relayout follows a change; the box is left with the longer text, as a single
// edit leaves it.
Step MeasureEdits(XProject& project, CZTChart& chart, XChPosition* edited, LONG nameField, int relayouts) {
  Step fastest;
  for (int i = 0; i < relayouts; ++i) {
    if (edited) SetValue(project, edited, nameField, i % 2 ? u"Edited name" : u"Edited name of this box");
    const Step step = Measure([&] {
      if (edited) NoticeChanged(chart, edited);
      return edited != nullptr;
    });
    const long high = std::max(step.highKiB, fastest.highKiB);
    if (i == 0 || step.seconds < fastest.seconds) fastest = step;
    fastest.highKiB = high;
  }
  if (edited && relayouts % 2 == 0) {
    SetValue(project, edited, nameField, u"Edited name of this box");
    NoticeChanged(chart, edited);
  }
  return fastest;
}

ChartRun RunChart(const std::u16string& file, LONG nameField, const fs::path& out, int relayouts) {
  ChartRun run;
  const std::u16string png = (out / "chart.png").u16string(), emf = (out / "chart.emf").u16string();
  CNullHost host;
  // The heap that making the project left free goes back before the open.
  malloc_trim(0);
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  run.phases[kOpen] = Measure([&] {
    return XOpenProjectFile(&project, &host, file.c_str(), eflByExtension, ettNone) == 0 &&
           RootPosition(*project, &subChart) && subChart != nullptr;
  });
  if (!subChart) return run;
  std::unique_ptr<CZTChart> chart;
  run.phases[kInit] = Measure([&] {
    chart = std::make_unique<CZTChart>(subChart.get());
    chart->Init(nullptr, nullptr);
    return chart->GetRootGroupBox() != nullptr;
  });
  CLayoutInfo full(CLayoutInfo::kBoxes);
  for (int i = 0; i < relayouts; ++i) {
    const Step step = Measure([&] {
      chart->Layout(&full);
      return true;
    });
    const long high = std::max(step.highKiB, run.phases[kRelayout].highKiB);
    if (i == 0 || step.seconds < run.phases[kRelayout].seconds) run.phases[kRelayout] = step;
    run.phases[kRelayout].highKiB = high;
  }
  // The edits go through a command; the chart learns of them as the view's update tells it. The
  // top box, whose new width moves no other box, and a leaf in the middle of the tree, whose
  // siblings and the branches beside its managers move.
  CZTBoxList boxes(false);
  chart->GetBoxList(&boxes, 0);
  XChPosition* top = boxes.IsEmpty() ? nullptr : (*boxes.begin())->GetXPosition();
  XChPosition* leaf = MiddleLeaf(boxes);
  for (auto [edited, phase] : {std::pair{top, kEdited}, std::pair{leaf, kEditedLeaf}})
    run.phases[phase] = MeasureEdits(*project, *chart, edited, nameField, relayouts);
  PictureSize(*chart, run.pngWidth, run.pngHeight);
  run.phases[kPng] = Measure([&] { return chart->SavePicture(png.c_str(), UINT(run.pngWidth), UINT(run.pngHeight), IMG_PNG); });
  run.phases[kEmf] = Measure([&] { return chart->SaveAsMetafile(emf.c_str(), true, nullptr); });
  std::error_code ignored;
  run.emfBytes = double(fs::file_size(fs::path(emf), ignored));
  // Each step starts the high-water mark afresh, so the process peak is the highest of theirs.
  for (const Step& step : run.phases) run.processPeakKiB = std::max(run.processPeakKiB, step.highKiB);
  return run;
}

struct MakersRun {
  double warmMs = NAN;
  double packedBytes = NAN;  // what the packed tree holds when it is made
  double peakBytes = NAN;    // beyond it, what the first layout took at most (the tree's records of it too)
  // Of the peak, the connector pieces the stand-in boxes made: in the chart they are its own
  // elements, so the makers' bytes leave them out.
  double pieceBytes = NAN;
};

// The set-up pass (or what it told the boxes before) and the full pass on the packed tree, as the
// chart runs them.
void LayOutPacked(nsLayout::CPackedTree& packed) {
  if (!packed.ReplaySetup()) {
    packed.BeginPass(true);
    nsLayout::DeleteLayout(nsLayout::DoLayout(&packed, false));
    packed.TakeBack();
  }
  packed.BeginPass();
  nsLayout::CLayoutMaker* kept = nsLayout::DoLayout(&packed, true);
  packed.TakeBack();
  nsLayout::FinishLayout(kept);
  nsLayout::DeleteLayout(kept);
}

MakersRun RunMakers(const std::string& treePath) {
  constexpr int kWarmLayouts = 5;
  MakersRun run;
  CContourTree tree;
  std::ifstream in(treePath);
  std::string error;
  if (!in || !tree.Read(in, error)) return run;
  nsLayout::CPackedTree packed;
  packed.Build(tree.Outline());
  const double n = double(packed.BoxCount());
  run.packedBytes = double(packed.HeldBytes()) / n;
  // The heap the reading left free goes back, so that the layout's own memory shows.
  malloc_trim(0);
  const size_t piecesBefore = tree.ConnectorBytes();
  const Step first = Measure([&] {
    LayOutPacked(packed);
    return true;
  });
  run.peakBytes = double(first.peakKiB) * 1024 / n;
  run.pieceBytes = double(tree.ConnectorBytes() - piecesBefore) / n;
  const nsLayout::IContour* root = tree.Outline().RootContour();
  for (int i = 0; i < kWarmLayouts; ++i) {
    // As after an edit in the chart: the box is read again, which leaves no pass to record or
    // replay, so every warm layout runs the makers alike.
    packed.Renew(root);
    const Step warm = Measure([&] {
      LayOutPacked(packed);
      return true;
    });
    if (i == 0 || warm.seconds * 1e3 < run.warmMs) run.warmMs = warm.seconds * 1e3;
  }
  return run;
}

// A baseline's output, one line a run.
std::string RunProgram(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
  }
  return output;
}

// The numbers a pattern captures in the output, or NaN.
double Capture(const std::string& text, const std::string& pattern, int group = 1) {
  std::smatch match;
  if (!std::regex_search(text, match, std::regex(pattern))) return NAN;
  return std::atof(match[size_t(group)].str().c_str());
}

struct BaselineRun {
  double tidyWarmMs = NAN, tidyColdMs = NAN, tidyBytes = NAN;
  double qtRenderMs = NAN, qtPngMs = NAN, qtPdfMs = NAN, qtPdfMB = NAN;
  double qtPeakKiB = NAN;  // the plain-Qt process's resident high-water mark
};

std::string Quoted(const std::string& text) { return "'" + std::regex_replace(text, std::regex("'"), "'\\''") + "'"; }

BaselineRun RunBaselines(const std::string& tidy, const std::string& qt, const std::string& tree, const fs::path& out) {
  BaselineRun run;
  if (!tidy.empty()) {
    const std::string text = RunProgram(Quoted(tidy) + " --read " + Quoted(tree));
    run.tidyWarmMs = Capture(text, R"(tidy N=\d+: ([0-9.]+) ms)");
    run.tidyBytes = Capture(text, R"(tidy N=\d+: [0-9.]+ ms, [0-9.]+ ns/node, ([0-9.]+) bytes/node)");
    run.tidyColdMs = Capture(text, R"(cold=([0-9.]+))");
  }
  if (!qt.empty()) {
    // The process's peak comes from time(1), on the same stream as the program's own lines.
    const std::string text = RunProgram("QT_QPA_PLATFORM=offscreen /usr/bin/time -f 'qt-maxrss=%M' " + Quoted(qt) +
                                        " --read " + Quoted(tree) + " --out " + Quoted(out.string()) + " 2>&1");
    run.qtPeakKiB = Capture(text, R"(qt-maxrss=(\d+))");
    run.qtPdfMs = Capture(text, R"(qpdf N=\d+: ([0-9.]+) ms)");
    run.qtPdfMB = Capture(text, R"(qpdf N=\d+: [0-9.]+ ms, file ([0-9.]+) MB)");
    run.qtRenderMs = Capture(text, R"(qimage N=\d+: render ([0-9.]+) ms)");
    run.qtPngMs = Capture(text, R"(qimage N=\d+: render [0-9.]+ ms, png ([0-9.]+) ms)");
  }
  return run;
}

double Median(std::vector<double> values) {
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return std::isnan(v); }), values.end());
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const size_t m = values.size() / 2;
  return values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
}

template <class Run, class F>
double MedianOf(const std::vector<Run>& runs, F value) {
  std::vector<double> values;
  for (const Run& run : runs) values.push_back(value(run));
  return Median(values);
}

// One goal: the chart's figure against a bound on the baseline's figure.
void PrintGoal(const char* what, double ours, double baseline, double bound) {
  const double ratio = ours / baseline;
  std::printf("  %-58s %10.1f ms vs %9.1f ms  ratio %8.2fx  goal <= %gx  %s\n", what, ours, baseline, ratio, bound,
              std::isnan(ratio) ? "no baseline" : ratio <= bound ? "met" : "NOT met");
}

double MakersMs(const std::vector<MakersRun>& runs) {
  return MedianOf(runs, [](const MakersRun& run) { return run.warmMs; });
}

// The makers' line; returns their bytes per box.
double PrintMakers(const std::vector<MakersRun>& runs, double n) {
  const double ms = MakersMs(runs);
  const double bytes =
      MedianOf(runs, [](const MakersRun& run) { return run.packedBytes + run.peakBytes - run.pieceBytes; });
  std::printf("%-40s %10.2f ms %9.3f us/box %9.0f bytes/box (packed %.0f + layout peak %.0f less the stand-in "
              "boxes' pieces %.0f)\n",
              "makers alone on packed input, warm", ms, ms * 1e3 / n, bytes,
              MedianOf(runs, [](const MakersRun& run) { return run.packedBytes; }),
              MedianOf(runs, [](const MakersRun& run) { return run.peakBytes; }),
              MedianOf(runs, [](const MakersRun& run) { return run.pieceBytes; }));
  return bytes;
}

void PrintMakersGoals(double ms, double bytes, double tidyWarm) {
  PrintGoal("makers alone on packed input, warm, against tidy-tree warm", ms, tidyWarm, 3);
  std::printf("  %-58s %10.0f bytes/box  goal <= 256  %s\n", "makers alone on packed input", bytes,
              bytes <= 256 ? "met" : "NOT met");
}

// The makers and the tidy-tree baseline alone.
int RunMakersOnly(const std::string& tree, const std::string& tidy, int runs) {
  std::vector<MakersRun> makersRuns;
  std::vector<double> tidyWarm;
  for (int r = 0; r < runs; ++r) {
    makersRuns.push_back(RunMakers(tree));
    tidyWarm.push_back(RunBaselines(tidy, "", tree, {}).tidyWarmMs);
  }
  CContourTree counted;
  std::ifstream in(tree);
  std::string error;
  if (!in || !counted.Read(in, error)) return 2;
  const double n = double(counted.Size());
  std::printf("boxes %.0f, %d interleaved runs, medians\n", n, runs);
  const double bytes = PrintMakers(makersRuns, n);
  std::printf("baseline: tidy-tree warm %.3f ms\ngoals:\n", Median(tidyWarm));
  PrintMakersGoals(MakersMs(makersRuns), bytes, Median(tidyWarm));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::vector<std::string> positional;
  std::string tidy, qt;
  fs::path out = fs::temp_directory_path() / "chart_phase_bench";
  int runs = 3, relayouts = 1;
  bool makersOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--runs" && hasValue) runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--relayouts" && hasValue) relayouts = std::max(1, std::atoi(argv[++i]));
    else if (a == "--tidy" && hasValue) tidy = argv[++i];
    else if (a == "--qt" && hasValue) qt = argv[++i];
    else if (a == "--out" && hasValue) out = argv[++i];
    else if (a == "--makers-only") makersOnly = true;
    else positional.push_back(a);
  }
  if (makersOnly && positional.size() == 1) return RunMakersOnly(positional[0], tidy, runs);
  fs::create_directories(out);
  const std::u16string file = (out / "chart.ztx").u16string();
  size_t boxes = 0;
  LONG nameField = 0;
  if (positional.size() != 2 || !SaveTreeProject(positional[0], positional[1], file, boxes, nameField)) {
    std::cerr << "usage: chart_phase_bench TREE LABELS [--runs R] [--relayouts K] [--tidy PROGRAM] [--qt PROGRAM] [--out DIR]\n"
                 "       chart_phase_bench TREE --makers-only [--runs R] [--tidy PROGRAM]\n";
    return 2;
  }
  std::vector<ChartRun> chartRuns;
  std::vector<BaselineRun> baselineRuns;
  std::vector<MakersRun> makersRuns;
  for (int r = 0; r < runs; ++r) {
    chartRuns.push_back(RunChart(file, nameField, out, relayouts));
    makersRuns.push_back(RunMakers(positional[0]));
    baselineRuns.push_back(RunBaselines(tidy, qt, positional[0], out));
  }
  const double n = double(boxes);
  std::printf("boxes %zu, %d interleaved runs, medians; PNG %d x %d px\n", boxes, runs,
              chartRuns.back().pngWidth, chartRuns.back().pngHeight);
  double ms[kPhases];
  bool ok = true;
  for (int p = 0; p < kPhases; ++p) {
    ms[p] = MedianOf(chartRuns, [p](const ChartRun& run) { return run.phases[p].seconds * 1e3; });
    const double peak = MedianOf(chartRuns, [p](const ChartRun& run) { return double(run.phases[p].peakKiB); });
    bool phaseOk = true;
    for (const ChartRun& run : chartRuns) phaseOk = phaseOk && run.phases[p].ok;
    ok = ok && phaseOk;
    std::printf("%-40s %10.1f ms %9.2f us/box %9.0f bytes/box at peak%s\n", kPhaseNames[p], ms[p], ms[p] * 1e3 / n,
                peak * 1024 / n, phaseOk ? "" : "  FAILED");
  }
  const double processPeak = MedianOf(chartRuns, [](const ChartRun& run) { return double(run.processPeakKiB); });
  const double emfBytes = MedianOf(chartRuns, [](const ChartRun& run) { return run.emfBytes; });
  std::printf("process peak %.0f bytes/box; EMF %.0f bytes/box\n", processPeak * 1024 / n, emfBytes / n);
  const double makersMs = MakersMs(makersRuns);
  const double makersBytes = PrintMakers(makersRuns, n);

  const auto base = [&](auto value) { return MedianOf(baselineRuns, value); };
  const double tidyWarm = base([](const BaselineRun& b) { return b.tidyWarmMs; });
  const double qtRender = base([](const BaselineRun& b) { return b.qtRenderMs; });
  const double qtRenderPng = base([](const BaselineRun& b) { return b.qtRenderMs + b.qtPngMs; });
  const double qtPdf = base([](const BaselineRun& b) { return b.qtPdfMs; });
  std::printf("baselines: tidy-tree warm %.2f ms, cold %.2f ms, %.0f bytes/node; plain Qt render %.0f ms, "
              "render + PNG %.0f ms, QPdfWriter %.0f ms, %.1f MB\n",
              tidyWarm, base([](const BaselineRun& b) { return b.tidyColdMs; }),
              base([](const BaselineRun& b) { return b.tidyBytes; }), qtRender, qtRenderPng, qtPdf,
              base([](const BaselineRun& b) { return b.qtPdfMB; }));
  std::printf("goals:\n");
  PrintGoal("open against the plain-Qt render", ms[kOpen], qtRender, 0.2);
  PrintGoal("element model + first layout (Init) against the plain-Qt render", ms[kInit], qtRender, 0.25);
  PrintGoal("open + Init + PNG against the plain-Qt render + PNG", ms[kOpen] + ms[kInit] + ms[kPng], qtRenderPng, 1);
  PrintGoal("relayout, unchanged, against tidy-tree warm", ms[kRelayout], tidyWarm, 10);
  PrintGoal("relayout after one edit against tidy-tree warm", ms[kEdited], tidyWarm, 20);
  PrintGoal("relayout after a leaf's edit against tidy-tree warm", ms[kEditedLeaf], tidyWarm, 20);
  PrintGoal("PNG against the plain-Qt render + PNG", ms[kPng], qtRenderPng, 2);
  PrintGoal("EMF against QPdfWriter", ms[kEmf], qtPdf, 1);
  std::printf("  %-58s %10.0f bytes/box  goal <= 1024  %s\n", "EMF file", emfBytes / n,
              emfBytes / n <= 1024 ? "met" : "NOT met");
  PrintMakersGoals(makersMs, makersBytes, tidyWarm);
  std::printf("  %-58s %10.0f bytes/box  goal <= 4096  %s\n", "process peak", processPeak * 1024 / n,
              processPeak * 1024 / n <= 4096 ? "met" : "NOT met");
  const double qtPeak = base([](const BaselineRun& b) { return b.qtPeakKiB; });
  const double peakRatio = processPeak / qtPeak;
  std::printf("  %-58s %10.0f bytes/box vs %6.0f bytes/box  ratio %8.2fx  goal <= 1x  %s\n",
              "process peak against the plain-Qt process", processPeak * 1024 / n, qtPeak * 1024 / n, peakRatio,
              std::isnan(peakRatio) ? "no baseline" : peakRatio <= 1 ? "met" : "NOT met");
  return ok ? 0 : 1;
}
