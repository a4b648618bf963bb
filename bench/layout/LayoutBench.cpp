// Lays trees out as the chart root does (set-up pass, full pass, finish, delete) over the
// in-memory contour tree, checks the result and reports time and memory per box, first and warm,
// beside the tidy-tree baseline's figures for the same tree file when its program is given.
//
//   layout_bench [--runs R] [--pairs P] [--baseline PROGRAM] FILE...
//       FILE: one node a line "id parent width height", "#" starting a comment line. With
//       PROGRAM, P pairs (5 by default) of a baseline run and our warm layouts alternate, and the
//       median ratio is printed.
//   layout_bench --model-calls [--runs R] FILE...
//       times only the calls into the model that any layout through the box interfaces makes
//       (ModelCalls.h), no makers: the floor under the makers' figures
//   layout_bench --shape chain|star N OUT    writes a chain of N boxes, or a box with N - 1
//                                            subordinates, in that form
//   layout_bench --random N SEED [OUT]       lays out a random tree of N nodes
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "MakerLayout.h"
#include "ModelCalls.h"

// ---- heap accounting, as the baseline counts it: live and peak usable bytes of operator new ----

namespace {
size_t g_live = 0;
size_t g_peak = 0;

void* CountedAlloc(size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p)
    throw std::bad_alloc();
  g_live += malloc_usable_size(p);
  g_peak = std::max(g_peak, g_live);
  return p;
}

void CountedFree(void* p) noexcept {
  if (!p)
    return;
  g_live -= malloc_usable_size(p);
  std::free(p);
}
}  // namespace

void* operator new(size_t n) { return CountedAlloc(n); }
void* operator new[](size_t n) { return CountedAlloc(n); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, size_t) noexcept { CountedFree(p); }

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

int Usage() {
  std::cerr << "usage: layout_bench [--runs R] [--pairs P] [--baseline PROGRAM] FILE...\n"
               "       layout_bench --model-calls [--runs R] FILE...\n"
               "       layout_bench --shape chain|star N OUT\n"
               "       layout_bench --random N SEED [OUT]\n";
  return 2;
}

struct CResult {
  size_t boxes = 0;
  double firstMs = 0;
  double warmMs = 0;
  double setupMs = 0;  // of the warm layouts, the set-up pass
  std::vector<double> inRow;
  double addedBytes = 0;  // per box, at the peak of the first layout
  double keptBytes = 0;   // per box, what the model holds afterwards for its connector pieces
  std::string problems;
};

// Pairs of boxes whose rectangles overlap, by a sweep over y with the x intervals open at y.
size_t Overlaps(const CContourTree& tree) {
  struct Event {
    double y;
    bool open;
    size_t box;
  };
  std::vector<Event> events;
  for (size_t i = 0; i < tree.Size(); ++i) {
    const auto& e = tree.Node(i).extents;
    events.push_back({e.t, true, i});
    events.push_back({e.b, false, i});
  }
  // Closing first where a box ends at the top of the next: touching is not overlapping.
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.y != b.y ? a.y < b.y : (a.open != b.open ? !a.open : a.box < b.box);
  });
  auto byLeft = [&](size_t a, size_t b) {
    const auto &ea = tree.Node(a).extents, &eb = tree.Node(b).extents;
    return ea.l != eb.l ? ea.l < eb.l : a < b;
  };
  std::set<size_t, decltype(byLeft)> open(byLeft);
  size_t overlaps = 0;
  for (const Event& ev : events) {
    if (!ev.open) {
      open.erase(ev.box);
      continue;
    }
    const auto& e = tree.Node(ev.box).extents;
    if (e.t == e.b)
      continue;
    auto it = open.insert(ev.box).first;
    if (it != open.begin() && tree.Node(*std::prev(it)).extents.r > e.l)
      ++overlaps;
    if (std::next(it) != open.end() && tree.Node(*std::next(it)).extents.l < e.r)
      ++overlaps;
  }
  return overlaps;
}

// Every box placed, finite, of its own size in layout units, none over another.
std::string Check(const CContourTree& tree, const std::vector<std::pair<double, double>>& sizes) {
  size_t unplaced = 0, infinite = 0, resized = 0;
  for (size_t i = 0; i < tree.Size(); ++i) {
    const CTestContour& c = tree.Node(i);
    const auto& e = c.extents;
    unplaced += !c.placed;
    infinite += !(std::isfinite(e.l) && std::isfinite(e.t) && std::isfinite(e.r) && std::isfinite(e.b));
    const double w = nsLayout::SizeToLayoutUnits(sizes[i].first) / 144.0;
    const double h = nsLayout::SizeToLayoutUnits(sizes[i].second) / 144.0;
    resized += std::fabs(e.r - e.l - w) > 1e-9 || std::fabs(e.b - e.t - h) > 1e-9;
  }
  const size_t overlaps = Overlaps(tree);
  if (!unplaced && !infinite && !resized && !overlaps)
    return "";
  return "unplaced=" + std::to_string(unplaced) + " infinite=" + std::to_string(infinite) +
         " resized=" + std::to_string(resized) + " overlaps=" + std::to_string(overlaps);
}

int RunsFor(size_t n, int runs) { return runs > 0 ? runs : static_cast<int>(std::clamp(2e6 / n, 5.0, 201.0)); }

// The first layout pays the page faults of a fresh process; the warm ones run in memory the
// process already has. With modelCalls, only the model calls of a layout are timed (no makers,
// nothing to check).
CResult Measure(CContourTree& tree, int runs, bool modelCalls = false) {
  CResult r;
  r.boxes = tree.Size();
  const double n = static_cast<double>(r.boxes);
  std::vector<std::pair<double, double>> sizes;
  for (size_t i = 0; i < tree.Size(); ++i)
    sizes.emplace_back(tree.Node(i).width, tree.Node(i).height);
  malloc_trim(0);
  const size_t before = g_live, piecesBefore = tree.ConnectorBytes();
  g_peak = g_live;
  const auto t0 = Clock::now();
  modelCalls ? CallModelOnce(tree) : LayOutOnce(tree);
  r.firstMs = MsSince(t0);
  r.addedBytes = static_cast<double>(g_peak - before) / n;
  // Told by the model rather than read off the heap: the layout's own pools stay in the process too.
  r.keptBytes = static_cast<double>(tree.ConnectorBytes() - piecesBefore) / n;
  if (!modelCalls)
    r.problems = Check(tree, sizes);
  std::vector<double> whole, setup;
  for (int i = 0; i < RunsFor(r.boxes, runs); ++i) {
    const auto a = Clock::now();
    if (modelCalls) {
      CallModelOnce(tree);
      whole.push_back(MsSince(a));
      continue;
    }
    nsLayout::DeleteLayout(nsLayout::DoLayout(&tree.Outline(), false));
    setup.push_back(MsSince(a));
    nsLayout::CLayoutMaker* kept = nsLayout::DoLayout(&tree.Outline(), true);
    nsLayout::FinishLayout(kept);
    nsLayout::DeleteLayout(kept);
    whole.push_back(MsSince(a));
  }
  r.warmMs = Median(whole);
  r.setupMs = setup.empty() ? 0 : Median(setup);
  r.inRow.assign(whole.begin(), whole.begin() + std::min<size_t>(whole.size(), 10));
  return r;
}

struct CBaseline {
  bool ok = false;
  double warmMs = 0;
  double firstMs = 0;
  double bytes = 0;
};

CBaseline RunBaseline(const std::string& program, const std::string& file) {
  CBaseline b;
  const std::string command = "'" + program + "' --read '" + file + "'";
  FILE* p = popen(command.c_str(), "r");
  if (!p)
    return b;
  char line[4096];
  bool summary = false, detail = false;
  while (std::fgets(line, sizeof line, p)) {
    int n = 0;
    double nsPerNode = 0;
    if (std::sscanf(line, "tidy N=%d: %lf ms, %lf ns/node, %lf bytes/node", &n, &b.warmMs, &nsPerNode, &b.bytes) == 4)
      summary = true;
    if (const char* cold = std::strstr(line, " cold="); cold && std::strncmp(line, "tidy-detail", 11) == 0)
      detail = std::sscanf(cold, " cold=%lf", &b.firstMs) == 1;
  }
  b.ok = pclose(p) == 0 && summary && detail;
  return b;
}

void PrintModelCalls(const std::string& file, const CResult& r) {
  const double n = static_cast<double>(r.boxes);
  std::printf("model-calls N=%zu (%s): first %.3f ms = %.1f ns/box; warm %.3f ms = %.1f ns/box; the model keeps %.0f "
              "bytes/box (connector pieces)\n",
              r.boxes, file.c_str(), r.firstMs, r.firstMs * 1e6 / n, r.warmMs, r.warmMs * 1e6 / n, r.keptBytes);
}

void Print(const std::string& file, const CResult& r) {
  const double n = static_cast<double>(r.boxes);
  std::printf("layout N=%zu (%s): first %.3f ms = %.1f ns/box; warm %.3f ms = %.1f ns/box (set-up pass %.1f ns/box)\n",
              r.boxes, file.c_str(), r.firstMs, r.firstMs * 1e6 / n, r.warmMs, r.warmMs * 1e6 / n,
              r.setupMs * 1e6 / n);
  std::printf("layout-detail N=%zu: adds %.0f bytes/box at its peak, of which the model keeps %.0f (connector "
              "pieces), the makers %.0f; ten in a row (ms):",
              r.boxes, r.addedBytes, r.keptBytes, r.addedBytes - r.keptBytes);
  for (double t : r.inRow)
    std::printf(" %.3f", t);
  std::printf("; checks %s\n", r.problems.empty() ? "passed" : r.problems.c_str());
}

bool WriteShape(const std::string& shape, const char* count, const char* out) {
  char* end = nullptr;
  const unsigned long long n = std::strtoull(count, &end, 10);
  if (*end || n == 0 || n > 100000000ull || (shape != "chain" && shape != "star"))
    return false;
  std::ofstream file(out);
  file << "# " << shape << " of " << n << " boxes: id parent width height\n";
  uint64_t s = 1;
  auto below = [&](uint64_t k) {  // a plain LCG: the same sizes on every machine
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return (s >> 33) % k;
  };
  for (unsigned long long i = 0; i < n; ++i) {
    const long long parent = i == 0 ? -1 : (shape == "chain" ? static_cast<long long>(i) - 1 : 0);
    file << i << ' ' << parent << ' ' << (64 + below(97)) / 64.0 << ' ' << (39 + below(38)) / 64.0 << '\n';
  }
  return file.good();
}

bool Load(const std::string& path, CContourTree& tree) {
  std::ifstream in(path);
  std::string error;
  if (!in || !tree.Read(in, error)) {
    std::cerr << path << ": " << (in ? error : "cannot read") << "\n";
    return false;
  }
  return true;
}

int Random(int argc, char** argv) {
  char* end = nullptr;
  const unsigned long long n = std::strtoull(argv[2], &end, 10);
  if (*end || n == 0 || n > 100000000ull)
    return Usage();
  CContourTree tree;
  tree.MakeRandom(static_cast<size_t>(n), static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)));
  if (argc >= 5) {
    std::ofstream out(argv[4]);
    tree.Write(out);
    if (!out) {
      std::cerr << "cannot write " << argv[4] << "\n";
      return 1;
    }
  }
  const CResult r = Measure(tree, 0);
  Print("random", r);
  return r.problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Freed memory stays in the process, as in the baseline's program.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  if (argc >= 5 && std::string(argv[1]) == "--shape")
    return WriteShape(argv[2], argv[3], argv[4]) ? 0 : Usage();
  if (argc >= 4 && std::string(argv[1]) == "--random")
    return Random(argc, argv);
  int runs = 0, pairs = 5;
  bool modelCalls = false;
  std::string baseline;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--runs" || a == "--pairs" || a == "--baseline") && i + 1 < argc) {
      const char* v = argv[++i];
      if (a == "--runs")
        runs = std::atoi(v);
      else if (a == "--pairs")
        pairs = std::max(1, std::atoi(v));
      else
        baseline = v;
    } else if (a == "--model-calls") {
      modelCalls = true;
    } else if (!a.empty() && a[0] != '-') {
      files.push_back(a);
    } else {
      return Usage();
    }
  }
  if (files.empty())
    return Usage();
  bool ok = true;
  for (const std::string& file : files) {
    CContourTree tree;
    if (!Load(file, tree))
      return 1;
    if (modelCalls) {
      PrintModelCalls(file, Measure(tree, runs, true));
      continue;
    }
    const CResult r = Measure(tree, runs);
    Print(file, r);
    ok = ok && r.problems.empty();
    if (baseline.empty())
      continue;
    std::vector<double> ratios, firstRatios;
    for (int p = 0; p < pairs; ++p) {
      const CBaseline b = RunBaseline(baseline, file);
      if (!b.ok) {
        std::cerr << baseline << " failed on " << file << "\n";
        return 1;
      }
      const CResult again = p == 0 ? r : Measure(tree, runs);
      ratios.push_back(again.warmMs / b.warmMs);
      // Only the process's first layout is cold: later "first" layouts run in memory it has.
      firstRatios.push_back(r.firstMs / b.firstMs);
      if (p == 0)
        std::printf("tidy   N=%zu: first %.3f ms = %.1f ns/box; warm %.3f ms = %.1f ns/box; %.0f bytes/box\n", r.boxes,
                    b.firstMs, b.firstMs * 1e6 / r.boxes, b.warmMs, b.warmMs * 1e6 / r.boxes, b.bytes);
    }
    std::printf("ratio  N=%zu: warm %.2f, first %.2f (medians of %d interleaved pairs; first: the one cold layout)\n",
                r.boxes, Median(ratios), Median(firstRatios), pairs);
  }
  return ok ? 0 : 1;
}
