#pragma once
// A refresh of the first merge side's chart from the second's: the second side stands for the
// project rebuilt from the data source, the mapping pairs fields of the two, and the log is kept
// in a scratch folder and read back line by line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MergeFixture.h"
#include "ZT5Wizard/ImportMaps.h"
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

// Import data that applies nothing but notes what it was asked, reports a change for the listed
// texts, and hands out the combine and group settings it is given.
class CFakeImportData : public IRfImportData {
public:
  struct TPeerSettings {
    bool enabled = false;
    LONG fieldId = -1;
  };
  CMapFormat* GetMapFormat() override { return &formats; }
  CMapSpecial* GetMapSpecial() override { return &chartFormats; }
  CMapBreakAt* GetMapBreakAt() override { return nullptr; }
  bool ApplySpecialValue(XObject* object, const CString& value) override {
    applied.push_back(ToUtf8(value.str()));
    return object && changing.count(ToUtf8(value.str()));
  }
  bool ApplySpecialValue(XObject*, const CString& name, const CString& value) override {
    applied.push_back(ToUtf8(name.str()) + "=" + ToUtf8(value.str()));
    return changing.count(ToUtf8(name.str()));
  }
  bool IsCombineEnabled() override { return combine.enabled; }
  LONG GetCombineFieldId() override { return combine.fieldId; }
  bool IsCombineLeafsOnly() override { return false; }
  bool IsCombineWithoutPeers() override { return false; }
  CExpression* GetCombineExpression() override { return nullptr; }
  int GetMultiRecordStyle() override { return 0; }
  bool IsFlatten() override { return false; }
  bool IsGroupEnabled() override { return group.enabled; }
  bool IsGroupLeafsOnly() override { return false; }
  bool IsGroupWithoutPeers() override { return false; }
  LONG GetGroupFieldId() override { return group.fieldId; }
  CExpression* GetGroupExpression() override { return nullptr; }
  int GetMessageCount() override { return 0; }
  bool GetMessage(int, CString&) override { return false; }

  CMapFormat formats;
  CMapSpecial chartFormats;
  std::set<std::string> changing;
  std::vector<std::string> applied;
  TPeerSettings combine, group;
};

class CImportDataResult : public CFakeImportResult {
public:
  IRfImportData* GetImportData() override { return &data; }
  CFakeImportData data;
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
