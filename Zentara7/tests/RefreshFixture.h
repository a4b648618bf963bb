#pragma once
// A refresh of the first merge side's chart from the second's: the second side stands for the
// project rebuilt from the data source, the mapping pairs fields of the two, and the log is kept
// in a scratch folder and read back line by line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "MergeFixture.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "tools/refresh/RefreshImpl.h"
#include "tools/refresh/RefreshLog.h"

namespace refreshfixture {

namespace fs = std::filesystem;

class CFakeImportResult : public IRfImportResult, public vlx::CObj {
public:
  int GetKind() override { return 0; }
  XProject* GetSourceProject() override { return source.get(); }
  IDMAP* GetIdMap() override { return &map; }
  IRfImportData* GetImportData() override { return nullptr; }
  IRfCollaborationData* GetCollaborationData() override { return nullptr; }
  XPtr<XProject> source;
  IDMAP map;
};

inline std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline std::string Utf16(const std::string& ascii) {
  std::string bytes;
  for (char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

struct RefreshFixture : mergefixture::MergeFixture {
  fs::path folder = fs::temp_directory_path() / ("refresh-" + std::to_string(::getpid()));
  XPtr<CFakeImportResult> result{new CFakeImportResult};
  Refresh::CRefreshLog log{FromUtf8((folder / "Sales.ztx").string())};

  RefreshFixture() {
    fs::create_directories(folder);
    result->source = two.project;
  }
  ~RefreshFixture() override { fs::remove_all(folder); }

  // The chart as an import leaves it, keyed by `key`, with each target field filled from the
  // source field of the pair.
  void MakeRefreshable(LONG key, std::initializer_list<std::pair<LONG, LONG>> fields = {}, XProject* project = nullptr) {
    StampHierarchies(project ? project : one.project.get(), MakeRefreshInfo(key, 45000.0, u"staff.csv", u"Text"));
    result->map.entries[key] = {key, true};
    for (const auto& [target, source] : fields) result->map.entries[target] = {source, true};
  }

  // The log's lines as saved, without the mark and the line ends.
  std::vector<std::string> LogLines() { return LogLines(log); }
  static std::vector<std::string> LogLines(Refresh::CRefreshLog& saved) {
    std::vector<std::string> lines;
    if (!saved.Save()) return lines;
    const std::string bytes = ReadAll(ToUtf8(saved.GetLogPath().str()));
    std::string line;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      if (bytes[i] == '\r') continue;
      if (bytes[i] == '\n') lines.push_back(std::exchange(line, {}));
      else line += bytes[i];
    }
    return lines;
  }
};

}  // namespace refreshfixture
