// A project of N boxes with two text fields a box: made through the commands (one undo step per
// box, as a user's edits), saved and opened again, per box; beside the plain-Qt baseline's PDF time
// for the same boxes when its program is given, with the ratios the engine aims at.
//
//   project_bench [--n 1000,10000,100000] [--runs R] [--baseline PATH/pdf_boxes] [--files DIR]
//
// Each N: the tree (every box under a box made before it, chosen at random with a fixed seed), then
// a chain of N boxes, each the subordinate of the last, also saved and opened again. Medians of R
// runs, interleaved with the
// baseline's runs. Each N also prints digests of the saved file and of the opened project saved
// again, so that the files that two builds save can be compared; --files keeps both files of the
// last run of each N in DIR ("N.ztx", "N-again.ztx").
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "TreeProject.h"
#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "vlx/XChart.h"

namespace {

using Clock = std::chrono::steady_clock;

double MicrosPerBox(Clock::duration d, size_t boxes) {
  return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(boxes);
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// parent[i] < i; parent[0] is -1.
std::vector<int> RandomTree(size_t n) {
  std::mt19937 random(12345);
  std::vector<int> parent(n, -1);
  for (size_t i = 1; i < n; ++i) parent[i] = static_cast<int>(random() % i);
  return parent;
}

std::vector<int> Chain(size_t n) {
  std::vector<int> parent(n);
  for (size_t i = 0; i < n; ++i) parent[i] = static_cast<int>(i) - 1;
  return parent;
}

std::u16string Text(const char* prefix, size_t i) {
  const std::string text = prefix + std::to_string(i);
  return std::u16string(text.begin(), text.end());
}

XChPosition* RootBox(XProject& project) {
  XPtr<XChScenario> scenario;
  XPtr<XChHierarchy> hierarchy;
  XPtr<XChart> chart;
  project.CreateScenario(&scenario, nullptr);
  if (scenario) scenario->CreateHierarchy(&hierarchy);
  if (hierarchy) hierarchy->CreateChart(&chart);
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
  return tree ? tree->GetRootPosition() : nullptr;
}

// Each box inserted and given its Name and Title in one undo step.
XPtr<XProject> Make(CNullHost& host, const std::vector<int>& parent) {
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  XChPosition* root = project ? RootBox(*project) : nullptr;
  if (!root) return XPtr<XProject>();
  const LONG name = MakeField(*project, u"Name");
  const LONG title = MakeField(*project, u"Title");
  std::vector<XPtr<XChPosition>> boxes(parent.size());
  for (size_t i = 0; i < parent.size(); ++i) {
    project->BeginUpdate(0, 0, true);
    (parent[i] < 0 ? root : boxes[parent[i]].get())->Insert(2, &boxes[i]);
    if (boxes[i]) {
      SetValue(*project, boxes[i].get(), name, Text("First Last ", i));
      SetValue(*project, boxes[i].get(), title, Text("Title #", i));
    }
    project->EndUpdate(0, false);
    if (!boxes[i]) return XPtr<XProject>();
  }
  return project;
}

// A project's dates come from its host's clock: pinned, two runs save the same bytes.
class CPinnedClock : public CFixedLocaleInfo {
public:
  double CurrentDate() override { return 46000.5; }
};

class CBenchHost : public CNullHost {
public:
  XLocaleInfo* getLocaleInfo() const override { return &m_clock; }

private:
  mutable CPinnedClock m_clock;
};

// FNV-1a over the file's bytes.
uint64_t Digest(const std::vector<BYTE>& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (const BYTE byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

struct Figures {
  std::vector<double> make, chain, chainSave, chainOpen, save, open, held, baseline;
  size_t bytes = 0;
  uint64_t digest = 0, savedAgain = 0;
  std::vector<BYTE> file, fileAgain;
  bool failed = false;
};

void WriteFile(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void RunEngine(size_t n, const std::vector<int>& tree, Figures& out) {
  CBenchHost host;
  auto t0 = Clock::now();
  XPtr<XProject> made = Make(host, tree);
  auto t1 = Clock::now();
  if (!made) {
    out.failed = true;
    return;
  }
  const std::vector<BYTE> file = SaveToMemory(made.get());
  auto t2 = Clock::now();
  made = XPtr<XProject>();
  malloc_trim(0);
  const size_t before = mallinfo2().uordblks;
  auto t3 = Clock::now();
  XPtr<XProject> opened = OpenFromMemory(host, file);
  auto t4 = Clock::now();
  const size_t held = mallinfo2().uordblks - before;
  if (!opened) out.failed = true;
  else out.fileAgain = SaveToMemory(opened.get());
  opened = XPtr<XProject>();
  auto t5 = Clock::now();
  XPtr<XProject> chain = Make(host, Chain(n));
  auto t6 = Clock::now();
  if (!chain) {
    out.failed = true;
    return;
  }
  const std::vector<BYTE> chainFile = SaveToMemory(chain.get());
  auto t7 = Clock::now();
  chain = XPtr<XProject>();
  auto t8 = Clock::now();
  XPtr<XProject> chainOpened = OpenFromMemory(host, chainFile);
  auto t9 = Clock::now();
  if (!chainOpened) out.failed = true;
  out.chainSave.push_back(MicrosPerBox(t7 - t6, n));
  out.chainOpen.push_back(MicrosPerBox(t9 - t8, n));
  out.make.push_back(MicrosPerBox(t1 - t0, n));
  out.save.push_back(MicrosPerBox(t2 - t1, n));
  out.open.push_back(MicrosPerBox(t4 - t3, n));
  out.chain.push_back(MicrosPerBox(t6 - t5, n));
  out.held.push_back(static_cast<double>(held) / static_cast<double>(n));
  out.bytes = file.size();
  out.digest = Digest(file);
  out.savedAgain = Digest(out.fileAgain);
  out.file = file;
}

// The same boxes as a tree file of the baseline, "id parent width height", in a folder of its own
// where the baseline also writes its output.
std::string WriteTree(const std::vector<int>& parent) {
  char folder[] = "/tmp/project_bench_XXXXXX";
  if (!mkdtemp(folder)) return std::string();
  std::ofstream file(std::string(folder) + "/tree.txt");
  for (size_t i = 0; i < parent.size(); ++i) file << i << ' ' << parent[i] << " 1.5 0.5\n";
  return folder;
}

// The baseline's "qpdf N=...: X ms" in microseconds per box; negative when it did not run.
double RunBaseline(const std::string& program, const std::string& folder, size_t n) {
  const std::string command = "QT_QPA_PLATFORM=offscreen '" + program + "' --runs 1 --read '" + folder + "/tree.txt' --out '" +
                              folder + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  double ms = -1;
  char line[512];
  while (std::fgets(line, sizeof line, pipe))
    if (std::strncmp(line, "qpdf N=", 7) == 0)
      if (const char* colon = std::strchr(line, ':')) ms = std::atof(colon + 1);
  pclose(pipe);
  return ms < 0 ? -1 : ms * 1000 / static_cast<double>(n);
}

std::vector<size_t> Sizes(const char* list) {
  std::vector<size_t> sizes;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');)
    if (const unsigned long long n = std::strtoull(item.c_str(), nullptr, 10); n > 0) sizes.push_back(n);
  return sizes;
}

void Goal(const char* what, double ours, double baseline, double most) {
  if (baseline <= 0) return;
  const double ratio = ours / baseline;
  std::printf("  %-44s %.3fx (goal <= %.2fx) %s\n", what, ratio, most, ratio <= most ? "met" : "not met");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<size_t> sizes{1000, 10000, 100000};
  int runs = 3;
  std::string baseline, files;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--n") sizes = Sizes(argv[i + 1]);
    else if (option == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    else if (option == "--baseline") baseline = argv[i + 1];
    else if (option == "--files") files = argv[i + 1];
    else {
      std::fprintf(stderr, "usage: project_bench [--n N,N...] [--runs R] [--baseline PATH] [--files DIR]\n");
      return 2;
    }
  }
  std::printf("%9s %12s %12s %12s %12s %12s %12s %12s %10s %12s\n", "boxes", "make us/box", "save us/box", "open us/box",
              "chain us/box", "chain save", "chain open", "held B/box", "file B/box", "qpdf us/box");
  for (const size_t n : sizes) {
    const std::vector<int> tree = RandomTree(n);
    const std::string folder = baseline.empty() ? std::string() : WriteTree(tree);
    Figures figures;
    for (int run = 0; run < runs && !figures.failed; ++run) {
      RunEngine(n, tree, figures);
      if (!folder.empty())
        if (const double us = RunBaseline(baseline, folder, n); us > 0) figures.baseline.push_back(us);
    }
    if (!folder.empty()) std::filesystem::remove_all(folder);
    if (!files.empty()) {
      WriteFile(files + "/" + std::to_string(n) + ".ztx", figures.file);
      WriteFile(files + "/" + std::to_string(n) + "-again.ztx", figures.fileAgain);
    }
    if (figures.failed) {
      std::printf("%9zu the engine failed to make, save or open the project\n", n);
      continue;
    }
    const double pdf = Median(figures.baseline);
    std::printf("%9zu %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f %12.0f %10.1f %12.2f\n", n, Median(figures.make),
                Median(figures.save), Median(figures.open), Median(figures.chain), Median(figures.chainSave),
                Median(figures.chainOpen), Median(figures.held), double(figures.bytes) / double(n), pdf);
    Goal("open / baseline PDF", Median(figures.open), pdf, 0.1);
    Goal("save / baseline PDF", Median(figures.save), pdf, 0.05);
    Goal("make through the commands / baseline PDF", Median(figures.make), pdf, 0.2);
    std::printf("  %-44s %.2fx (goal about 1x)\n", "chain insert / tree insert", Median(figures.chain) / Median(figures.make));
    std::printf("  %-44s %.0f B/box (goal <= 2048) %s\n", "held after open", Median(figures.held),
                Median(figures.held) <= 2048 ? "met" : "not met");
    std::printf("  %-44s %016llx, saved again after open %016llx\n", "file digest", static_cast<unsigned long long>(figures.digest),
                static_cast<unsigned long long>(figures.savedAgain));
  }
  return 0;
}
