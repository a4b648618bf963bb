// The program end to end on projects of N boxes: the start-up to a shown main window with the
// project open (offscreen), and a print-to run into a PDF file, each as a whole process, with the
// process's peak memory. The projects are trees made at random through the engine's commands.
//
//   program_bench [N ...]            10^3, 10^4 and 10^5 boxes by default
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TreeProject.h"
#include "layout/ContourTree.h"
#include "vlx/XChart.h"

namespace {

namespace fs = std::filesystem;

struct Run {
  double seconds = 0;
  long peakKiB = 0;
  int status = -1;
};

// One run of the program in the folder, with its own registry root.
Run RunProcess(const char* program, const std::vector<std::string>& arguments, const fs::path& folder) {
  std::vector<char*> argv{const_cast<char*>(program)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("ZT_REGISTRY_ROOT", (folder / "registry").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    // The program's warnings would bury the table.
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDERR_FILENO);
    ::execv(program, argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  Run run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKiB = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The best of three runs, as the time and memory of the fastest.
Run Best(const char* program, const std::vector<std::string>& arguments, const fs::path& folder) {
  Run best;
  for (int i = 0; i < 3; ++i) {
    const Run run = RunProcess(program, arguments, folder);
    if (i == 0 || run.seconds < best.seconds) best = run;
  }
  return best;
}

bool WriteProject(int boxes, const fs::path& file) {
  CContourTree tree;
  std::string count = std::to_string(boxes), seed = "7";
  char* argv[] = {const_cast<char*>("program_bench"), const_cast<char*>("--random"), count.data(), seed.data()};
  if (!LoadTree(4, argv, tree)) return false;
  CNullHost host;
  const TreeProject made = MakeTreeProject(host, tree, u"Name");
  const std::vector<BYTE> bytes = SaveToMemory(made.project.get());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return !bytes.empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {1000, 10000, 100000};
  char scratch[] = "/tmp/zt-program-bench-XXXXXX";
  if (!::mkdtemp(scratch)) return 2;
  const fs::path folder = scratch;
  std::printf("%8s %14s %10s %14s %10s %6s\n", "boxes", "start-up s", "peak MB", "print-to s", "peak MB", "status");
  for (const int boxes : sizes) {
    const fs::path project = folder / ("tree-" + std::to_string(boxes) + ".ztx");
    if (!WriteProject(boxes, project)) return 2;
    const Run shown = Best(ZT_STARTUP_PROBE, {project.string()}, folder);
    const Run printed = Best(ZT_PROGRAM, {"-pt", project.string(), "ZT", "ZT", "FILE:" + (folder / "out.pdf").string()}, folder);
    std::printf("%8d %14.2f %10.1f %14.2f %10.1f %3d/%d\n", boxes, shown.seconds, shown.peakKiB / 1024.0, printed.seconds,
                printed.peakKiB / 1024.0, shown.status, printed.status);
    std::fflush(stdout);
  }
  fs::remove_all(folder);
  return 0;
}
