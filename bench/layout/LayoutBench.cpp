// Lays a tree out with both layout passes over the in-memory contour tree and reports the time
// per node of each pass and the peak memory, so that the same tree file can be given to another
// layout program and the two compared.
//
//   layout_bench FILE                  a tree as text, one node a line "id parent width height"
//   layout_bench --random N SEED [OUT] a random tree of N nodes, written to OUT when given
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "ZTChart/layout/DoLayout.h"
#include "layout/ContourTree.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

int Usage() {
  std::cerr << "usage: layout_bench FILE | layout_bench --random N SEED [OUT]\n";
  return 2;
}

bool Load(int argc, char** argv, CContourTree& tree) {
  if (argc >= 4 && std::string(argv[1]) == "--random") {
    char* end = nullptr;
    const unsigned long long n = std::strtoull(argv[2], &end, 10);
    if (*end || n == 0 || n > 100000000ull)
      return false;
    tree.MakeRandom(static_cast<size_t>(n), static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)));
    if (argc >= 5) {
      std::ofstream out(argv[4]);
      tree.Write(out);
      if (!out) {
        std::cerr << "cannot write " << argv[4] << "\n";
        return false;
      }
    }
    return true;
  }
  if (argc != 2)
    return false;
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return false;
  }
  std::string error;
  if (!tree.Read(in, error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CContourTree tree;
  if (!Load(argc, argv, tree))
    return Usage();
  const double n = static_cast<double>(tree.Size());
  const auto t0 = std::chrono::steady_clock::now();
  nsLayout::DeleteLayout(nsLayout::DoLayout(&tree.Outline(), false));
  const auto t1 = std::chrono::steady_clock::now();
  nsLayout::CLayoutMaker* kept = nsLayout::DoLayout(&tree.Outline(), true);
  nsLayout::FinishLayout(kept);
  const auto t2 = std::chrono::steady_clock::now();
  nsLayout::DeleteLayout(kept);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("nodes %zu\nset-up pass %.1f ns/node\nfull pass %.1f ns/node\npeak memory %ld KiB\n", tree.Size(),
              Seconds(t1 - t0) * 1e9 / n, Seconds(t2 - t1) * 1e9 / n, usage.ru_maxrss);
  return 0;
}
