// The PDF publish of a chart of a tidy-tree baseline's tree, each box showing the two lines of the
// plain-Qt baseline's labels, beside that baseline's QPdfWriter drawing the same boxes and beside
// the main program's print-to run of the same chart. The project is made through the commands and
// saved once; each run, interleaved:
//   - `zentara7 -q -ppdf chart.ztx out.pdf` and `zentara7 -pt chart.ztx ZT ZT FILE:print.pdf`, each
//     a process, with its peak memory (that of the Publisher program the publish starts included);
//   - in this process, the chart's page recorded as a metafile, and the PDF publisher's part: the
//     PDF file written from that page, plain and with the fonts embedded;
//   - given the baseline's program, its QPdfWriter time on the same tree (the median of its runs).
// The medians of the runs are set against each other; each figure comes with its peak memory per
// box.
//
//   pdf_publish_bench TREE LABELS [TREE LABELS ...] [--runs R] [--qt PROGRAM] [--out DIR] [--keep DIR]
//
// TREE: "id parent width height" lines (tidy_tree --write); LABELS: "id<TAB>line1<TAB>line2"
// lines (pdf_boxes --write-labels); PROGRAM: a built pdf_boxes. R: 3 unless given. DIR of --keep
// keeps each size's project, page metafile and documents, to compare them between builds.
#include <QGuiApplication>
#include <QString>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "PdfOut/PdfFromMetafiles.h"
#include "TreeProject.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTChartAttr.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

namespace fs = std::filesystem;

namespace {

struct Node {
  long long id = 0;
  long long parent = -1;
  std::u16string name, title;
};

std::u16string FromUtf8Text(const std::string& text) { return QString::fromStdString(text).toStdU16String(); }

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
    const size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
    if (b == std::string::npos) return false;
    const auto found = index.find(std::atoll(line.substr(0, a).c_str()));
    if (found == index.end()) continue;
    nodes[found->second].name = FromUtf8Text(line.substr(a + 1, b - a - 1));
    nodes[found->second].title = FromUtf8Text(line.substr(b + 1));
  }
  return !nodes.empty();
}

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

// The tree as a saved project made through the commands, every box showing its two lines.
bool SaveTreeProject(const std::vector<Node>& nodes, const fs::path& file) {
  CNullHost host;
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  XPtr<XChScenario> scenario;
  project->CreateNamedScenario(&scenario, u"", false);
  XChPosition* root = RootPosition(*project, nullptr);
  if (!root) return false;
  const LONG name = MakeField(*project, u"Name"), title = MakeField(*project, u"Title");
  const XPtr<vlxl6::ILSBoxLayout> layout = TwoFieldLayout(*project, name, title);
  std::map<long long, std::vector<size_t>> children;
  size_t top = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].parent < 0) top = i;
    else children[nodes[i].parent].push_back(i);
  }
  project->BeginUpdate(0, 0, false);
  std::vector<std::pair<size_t, XPtr<XChPosition>>> pending{{top, XPtr<XChPosition>(root)}};
  while (!pending.empty()) {
    auto [at, parent] = std::move(pending.back());
    pending.pop_back();
    XPtr<XChPosition> box;
    parent->Insert(2, &box);
    if (!box) continue;
    SetValue(*project, box.get(), name, nodes[at].name);
    SetValue(*project, box.get(), title, nodes[at].title);
    ShowLayout(*project, box.get(), layout.get());
    const auto& kids = children[nodes[at].id];
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) pending.emplace_back(*it, box);
  }
  project->EndUpdate(0, false);
  return XSaveProjectFile(project.get(), file.u16string().c_str(), eflProject7, false) == 0;
}

struct ProcessRun {
  double seconds = NAN;
  long peakKiB = 0;
  int status = -1;
};

// One run of the program in the folder, with its own registry root and settings.
ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& arguments, const fs::path& folder) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("ZT_REGISTRY_ROOT", (folder / "registry").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    // The programs' warnings would bury the table.
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDERR_FILENO);
    ::dup2(quiet, STDOUT_FILENO);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  ProcessRun run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The high-water mark of the program and of every program it waited for.
  run.peakKiB = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Quoted(const std::string& text) { return "'" + std::regex_replace(text, std::regex("'"), "'\\''") + "'"; }

// The baseline's QPdfWriter time on the tree, in seconds, and its file's size.
double QtPdfSeconds(const std::string& program, const std::string& tree, const fs::path& out, double& megabytes) {
  megabytes = NAN;
  if (program.empty()) return NAN;
  const std::string command = "QT_QPA_PLATFORM=offscreen " + Quoted(program) + " --read " + Quoted(tree) +
                              " --runs 3 --out " + Quoted(out.string()) + " 2>/dev/null";
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
    pclose(pipe);
  }
  std::smatch match;
  if (!std::regex_search(text, match, std::regex(R"(qpdf N=\d+: ([0-9.]+) ms, file ([0-9.]+) MB)"))) return NAN;
  megabytes = std::atof(match[2].str().c_str());
  return std::atof(match[1].str().c_str()) / 1e3;
}

enum EFigure { kPublish, kPrint, kRecord, kPlain, kEmbedded, kQt, kFigures };
const char* const kFigureNames[kFigures] = {"publish, zentara7 -q -ppdf (process)", "print, zentara7 -pt (process)",
                                            "page metafile recorded (in process)",
                                            "PDF from the page, named fonts (in process)",
                                            "PDF from the page, fonts embedded (in process)",
                                            "QPdfWriter, plain-Qt baseline"};

struct Figure {
  double seconds = NAN;
  double peakKiB = NAN;
  double bytes = NAN;
  bool ok = true;
};

double FileBytes(const fs::path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  return error ? NAN : double(size);
}

bool Wrote(const ProcessRun& run, const fs::path& document) { return run.status == 0 && FileBytes(document) > 0; }

// The chart's page as a metafile, and the PDF publisher's writing of it, in this process.
void RunInProcess(const fs::path& project, const fs::path& folder, Figure* figures) {
  CNullHost host;
  XPtr<XProject> opened;
  XPtr<XChSubChart> subChart;
  if (XOpenProjectFile(&opened, &host, project.u16string().c_str(), eflByExtension, ettNone) != 0 ||
      !RootPosition(*opened, &subChart) || !subChart) {
    figures[kRecord].ok = figures[kPlain].ok = figures[kEmbedded].ok = false;
    return;
  }
  const fs::path page = folder / "page.emf";
  malloc_trim(0);
  const Step recorded = Measure([&] {
    CZTChartAttr attributes;
    CDSize size(0, 0);
    double scale = 1;
    return CZTChart::CreateMetafile(page.u16string().c_str(), subChart.get(), false, &attributes, &size, &scale);
  });
  figures[kRecord] = {recorded.seconds, double(recorded.peakKiB), FileBytes(page), recorded.ok};
  opened = nullptr;
  subChart = nullptr;
  for (const bool embed : {false, true}) {
    const fs::path pdf = folder / (embed ? "embedded.pdf" : "plain.pdf");
    malloc_trim(0);
    const Step written = Measure([&] { return PdfFileFromMetafiles({page.string()}, pdf.string(), true, embed); });
    figures[embed ? kEmbedded : kPlain] = {written.seconds, double(written.peakKiB), FileBytes(pdf), written.ok};
  }
}

double Median(std::vector<double> values) {
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return std::isnan(v); }), values.end());
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const size_t m = values.size() / 2;
  return values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
}

void PrintGoal(const char* what, double ours, double baseline, double bound) {
  const double ratio = ours / baseline;
  std::printf("  %-62s %9.3f s vs %8.3f s  ratio %7.2fx  goal <= %gx  %s\n", what, ours, baseline, ratio, bound,
              std::isnan(ratio) ? "no baseline" : ratio <= bound ? "met" : "NOT met");
}

int RunSize(const std::string& tree, const std::string& labels, int runs, const std::string& qt, const fs::path& out,
            const fs::path& keep) {
  std::vector<Node> nodes;
  if (!ReadTree(tree, labels, nodes)) {
    std::cerr << tree << ", " << labels << ": not a tree with its labels\n";
    return 2;
  }
  const double n = double(nodes.size());
  const fs::path folder = out / std::to_string(nodes.size());
  fs::create_directories(folder);
  const fs::path project = folder / "chart.ztx";
  if (!SaveTreeProject(nodes, project)) {
    std::cerr << "the project was not saved\n";
    return 1;
  }
  nodes.clear();
  nodes.shrink_to_fit();
  std::vector<Figure> figures[kFigures];
  double qtMegabytes = NAN;
  const fs::path published = folder / "published.pdf", printed = folder / "printed.pdf";
  for (int r = 0; r < runs; ++r) {
    // A run counts only with its own document: a publisher that writes none (a test publisher left
    // in the program's folder takes the PDF target) must not pass for a fast one.
    std::error_code stale;
    fs::remove(published, stale);
    fs::remove(printed, stale);
    const ProcessRun publish = RunProcess(ZT_PROGRAM, {"-q", "-NoSave", "-ppdf", project.string(), published.string()}, folder);
    figures[kPublish].push_back({publish.seconds, double(publish.peakKiB), FileBytes(published), Wrote(publish, published)});
    const ProcessRun print = RunProcess(ZT_PROGRAM, {"-pt", project.string(), "ZT", "ZT", "FILE:" + printed.string()}, folder);
    figures[kPrint].push_back({print.seconds, double(print.peakKiB), FileBytes(printed), Wrote(print, printed)});
    Figure inProcess[kFigures];
    RunInProcess(project, folder, inProcess);
    for (int f : {kRecord, kPlain, kEmbedded}) figures[f].push_back(inProcess[f]);
    const double qtSeconds = QtPdfSeconds(qt, tree, folder / "qt", qtMegabytes);
    figures[kQt].push_back({qtSeconds, NAN, qtMegabytes * 1e6, true});
  }
  if (!keep.empty()) {
    fs::create_directories(keep);
    const std::string size = std::to_string(size_t(n));
    std::error_code ignored;
    fs::copy_file(project, keep / ("chart-" + size + ".ztx"), fs::copy_options::overwrite_existing, ignored);
    fs::copy_file(folder / "page.emf", keep / ("page-" + size + ".emf"), fs::copy_options::overwrite_existing, ignored);
    for (const auto& [from, name] : {std::pair{published, "published"}, std::pair{printed, "printed"},
                                     std::pair{folder / "plain.pdf", "plain"}, std::pair{folder / "embedded.pdf", "embedded"}})
      fs::copy_file(from, keep / (std::string(name) + "-" + size + ".pdf"), fs::copy_options::overwrite_existing, ignored);
  }
  double seconds[kFigures];
  std::printf("boxes %.0f, %d interleaved runs, medians\n", n, runs);
  std::printf("  %-52s %10s %10s %12s %12s\n", "", "seconds", "us/box", "peak B/box", "file B/box");
  bool ok = true;
  for (int f = 0; f < kFigures; ++f) {
    const auto median = [&](double Figure::*member) {
      std::vector<double> values;
      for (const Figure& figure : figures[f]) values.push_back(figure.*member);
      return Median(values);
    };
    seconds[f] = median(&Figure::seconds);
    bool figureOk = true;
    for (const Figure& figure : figures[f]) figureOk = figureOk && figure.ok;
    ok = ok && figureOk;
    std::printf("  %-52s %10.3f %10.2f %12.0f %12.0f%s\n", kFigureNames[f], seconds[f], seconds[f] * 1e6 / n,
                median(&Figure::peakKiB) * 1024 / n, median(&Figure::bytes) / n, figureOk ? "" : "  FAILED");
  }
  std::printf("goals:\n");
  PrintGoal("PDF from the page, named fonts, against QPdfWriter", seconds[kPlain], seconds[kQt], 1);
  PrintGoal("PDF from the page, fonts embedded, against QPdfWriter", seconds[kEmbedded], seconds[kQt], 1);
  PrintGoal("page recorded + PDF, named fonts, against QPdfWriter", seconds[kRecord] + seconds[kPlain], seconds[kQt], 1);
  std::printf("ratios: publish process %.2fx the print process, %.2fx QPdfWriter\n", seconds[kPublish] / seconds[kPrint],
              seconds[kPublish] / seconds[kQt]);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::vector<std::string> positional;
  std::string qt;
  fs::path out = fs::temp_directory_path() / "pdf_publish_bench", keep;
  int runs = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--runs" && hasValue) runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--qt" && hasValue) qt = argv[++i];
    else if (a == "--out" && hasValue) out = argv[++i];
    else if (a == "--keep" && hasValue) keep = argv[++i];
    else positional.push_back(a);
  }
  if (positional.empty() || positional.size() % 2) {
    std::cerr << "usage: pdf_publish_bench TREE LABELS [TREE LABELS ...] [--runs R] [--qt PROGRAM] [--out DIR] [--keep DIR]\n";
    return 2;
  }
  int status = 0;
  for (size_t i = 0; i < positional.size(); i += 2) status = std::max(status, RunSize(positional[i], positional[i + 1], runs, qt, out, keep));
  fs::remove_all(out);
  return status;
}
