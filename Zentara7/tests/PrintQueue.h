#pragma once
// The files a CUPS-PDF queue of a private scheduler (testsupport/private-cups.sh) leaves in its
// output folder.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

namespace program {

inline std::set<std::filesystem::path> PdfFiles(const std::filesystem::path& folder) {
  std::set<std::filesystem::path> files;
  if (std::filesystem::is_directory(folder))
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".pdf") files.insert(entry.path());
  return files;
}

inline bool SchedulerIsIdle() {
  FILE* pipe = ::popen("lpstat -W not-completed -o 2>/dev/null", "r");
  if (!pipe) return false;
  char buffer[256];
  const bool idle = !std::fgets(buffer, sizeof buffer, pipe);
  ::pclose(pipe);
  return idle;
}

// The queue's new file, once the scheduler has no job left to finish; empty after `seconds`.
inline std::filesystem::path AwaitPrintedFile(const std::filesystem::path& folder,
                                              const std::set<std::filesystem::path>& before, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  do {
    if (SchedulerIsIdle())
      for (const std::filesystem::path& file : PdfFiles(folder))
        if (!before.count(file)) return file;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  } while (std::chrono::steady_clock::now() < end);
  return {};
}

}  // namespace program
