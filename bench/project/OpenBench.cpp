// Opening one saved project file alone, so that a profiler sees the open and nothing else: the
// file is read into memory once, then opened R times (each opened project closed before the next).
//
//   project_open_bench FILE [--runs R] [--boxes N]
//
// Prints the median time of an open and the memory the opened project holds, per box when the
// file's box count is given (project_bench --files writes such files).
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TreeProject.h"

int main(int argc, char** argv) {
  if (argc < 2 || (argc % 2) != 0) {
    std::fprintf(stderr, "usage: project_open_bench FILE [--runs R] [--boxes N]\n");
    return 2;
  }
  int runs = 1;
  double boxes = 1;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    else if (option == "--boxes") boxes = std::max(1.0, std::atof(argv[i + 1]));
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<BYTE> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (file.empty()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  CNullHost host;
  std::vector<double> micros;
  size_t held = 0;
  for (int run = 0; run < runs; ++run) {
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    const auto start = std::chrono::steady_clock::now();
    XPtr<XProject> opened = OpenFromMemory(host, file);
    const auto end = std::chrono::steady_clock::now();
    held = mallinfo2().uordblks - before;
    if (!opened) {
      std::fprintf(stderr, "the engine could not open %s\n", argv[1]);
      return 1;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(micros.begin(), micros.end());
  const char* unit = boxes > 1 ? "box" : "file";
  std::printf("open %.2f us/%s, held %.0f B/%s\n", micros[micros.size() / 2] / boxes, unit, static_cast<double>(held) / boxes, unit);
  return 0;
}
