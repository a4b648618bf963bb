#include "import/hierarchy/HierarchyCheck.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "ZT5Wizard/CImportManager.h"
#include "import/hierarchy/ChartWalk.h"
#include "import/hierarchy/RecordValues.h"
#include "platform/ResModule.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr int kPositionField = 1016;
constexpr int kReportsToField = 1017;
constexpr int kEmptyHierarchy = 1154;
constexpr UINT kNoRecords = 4858, kNoPositionColumn = 4859, kNoReportsToColumn = 4862, kDuplicateId = 4880,
               kLoop = 4881, kUnknownManager = 4882;
constexpr size_t kNone = static_cast<size_t>(-1);
// So many records are named in one line at most.
constexpr size_t kNamedRecords = 20;

CString Decimal(size_t value) { return FromUtf8(std::to_string(value)); }

CString Fill(UINT id, const CString& first, const CString& second = CString()) {
  CString text;
  AfxLoadString(id, text);
  text.Replace(u"%1", first);
  text.Replace(u"%2", second);
  return text;
}

// "3 (E001), 9 (E001)": the records by number with their ids.
CString Records(const CHierarchyFindings& findings, const std::vector<size_t>& records) {
  CString text;
  for (size_t i = 0; i < records.size() && i < kNamedRecords; ++i) {
    if (i > 0) text += u", ";
    text += Decimal(records[i] + 1);
    if (!findings.ids[records[i]].IsEmpty()) text += u" (" + findings.ids[records[i]] + u")";
  }
  if (records.size() > kNamedRecords) text += u", ...";
  return text;
}

XPtr<XChFieldDef> Field(XProject* project, LONG id) {
  XPtr<XChFieldDef> field;
  if (id >= 0) project->GetFieldDef(id, &field);
  return field;
}

}  // namespace

std::vector<CString> CHierarchyFindings::FatalTexts() const {
  std::vector<CString> texts;
  if (records == 0) texts.push_back(Fill(kNoRecords, CString()));
  if (noPositionField) texts.push_back(Fill(kNoPositionColumn, CString()));
  if (noReportsToField) texts.push_back(Fill(kNoReportsToColumn, CString()));
  for (const auto& same : duplicates) texts.push_back(Fill(kDuplicateId, ids[same.front()], Records(*this, same)));
  for (const auto& loop : loops) texts.push_back(Fill(kLoop, Records(*this, loop)));
  return texts;
}

std::vector<CString> CHierarchyFindings::WarningTexts() const {
  std::vector<CString> texts;
  for (size_t record : unknownManagers) texts.push_back(Fill(kUnknownManager, Records(*this, {record}), managers[record]));
  return texts;
}

CHierarchyFindings CheckHierarchy(CImportManager& manager) {
  CHierarchyFindings findings;
  XProject* project = manager.GetXProject();
  const XPtr<XChScenario> scenario = project ? hierarchy::FirstScenario(project) : XPtr<XChScenario>();
  if (!scenario) return findings;
  std::vector<XPtr<XChOffice>> offices;
  XPtr<XIterator> list;
  scenario->EnumOffices(&list);
  for (XPtr<vlx::XObj> item; list && list->GetNext(&item);) offices.emplace_back(item.get());
  findings.records = offices.size();
  if (offices.empty() || manager.GetParamLong(kEmptyHierarchy, -1) != 0) return findings;
  const XPtr<XChFieldDef> position = Field(project, manager.GetParamLong(kPositionField, -1));
  const XPtr<XChFieldDef> reportsTo = Field(project, manager.GetParamLong(kReportsToField, -1));
  // One record needs no manager.
  findings.noPositionField = !position && offices.size() > 1;
  findings.noReportsToField = offices.size() > 1 && (!reportsTo || (position && position->GetId() == reportsTo->GetId()));
  if (!position || !reportsTo || findings.noReportsToField) return findings;

  const size_t count = offices.size();
  findings.ids.reserve(count);
  findings.managers.reserve(count);
  for (const XPtr<XChOffice>& office : offices) {
    findings.ids.push_back(OfficeFieldText(office.get(), position.get()));
    findings.managers.push_back(OfficeFieldText(office.get(), reportsTo.get()));
  }
  // Records by id, in order; an id several records share is a finding of its own.
  std::unordered_map<std::u16string, std::vector<size_t>> byId;
  std::vector<std::u16string> order;
  for (size_t i = 0; i < count; ++i) {
    if (findings.ids[i].IsEmpty()) continue;
    std::vector<size_t>& same = byId[findings.ids[i].str()];
    if (same.empty()) order.push_back(findings.ids[i].str());
    same.push_back(i);
  }
  for (const std::u16string& id : order)
    if (byId[id].size() > 1) findings.duplicates.push_back(byId[id]);
  // Each record's manager: the first record of that id. Oneself is no manager (a head may say so).
  std::vector<size_t> parent(count, kNone);
  for (size_t i = 0; i < count; ++i) {
    const CString& managerId = findings.managers[i];
    if (managerId.IsEmpty() || managerId == findings.ids[i]) continue;
    const auto found = byId.find(managerId.str());
    if (found == byId.end()) findings.unknownManagers.push_back(i);
    else parent[i] = found->second.front();
  }
  // Loops: walk up from each record not yet seen; a walk that meets itself closes a loop.
  std::vector<int> state(count, 0);  // 0 unseen, 1 on the current walk, 2 done
  for (size_t start = 0; start < count; ++start) {
    if (state[start] != 0) continue;
    std::vector<size_t> walk;
    size_t node = start;
    while (node != kNone && state[node] == 0) {
      state[node] = 1;
      walk.push_back(node);
      node = parent[node];
    }
    // The loop is the walk's tail from the record it met again.
    if (node != kNone && state[node] == 1)
      findings.loops.emplace_back(std::find(walk.begin(), walk.end(), node), walk.end());
    for (size_t visited : walk) state[visited] = 2;
  }
  return findings;
}
