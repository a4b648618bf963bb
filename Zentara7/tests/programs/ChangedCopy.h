#pragma once
// A changed copy of a project file for the runs that compare or merge two charts: of the first top
// box's leaves, the first gets another note, the second goes, the third moves under the fourth,
// and a new box with its own key joins below the top box.
#include <filesystem>
#include <vector>

#include "ChartWindowRun.h"
#include "NullHost.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace runchecks {

// The leaves below the position, in tree order.
inline void Leaves(XChPosition* position, std::vector<XPtr<XChPosition>>& leaves) {
  const std::vector<XPtr<XChPosition>> children = Children(position);
  if (children.empty()) leaves.emplace_back(position);
  for (const auto& child : children) Leaves(child.get(), leaves);
}

inline void Assign(XProject* project, XChPosition* box, LONG field, const char16_t* text) {
  XPtr<XChField> shown;
  if (!box->GetField(field, &shown) || !shown) return;
  XCommand assign(kAssignCode, nullptr, shown.get());
  assign.value.SetString(text);
  project->ExecuteCommand(assign);
}

// The changed copy of the project file: the key field it is compared by, and a text field it updates.
struct TChangedCopy {
  LONG key = -1;
  LONG note = -1;
  bool made = false;
};

inline TChangedCopy MakeChangedCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
  TChangedCopy copy;
  CNullHost host;
  XPtr<XProject> project;
  if (XOpenProjectFile(&project, &host, from.u16string().c_str(), eflAny, ettNone) != 0 || !project) return copy;
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  if (!project->GetFirstSubChart(&subChart) || !subChart) return copy;
  subChart->GetChart(&chart);
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
  XPtr<XChHierarchy> hierarchy;
  if (!tree || (chart->GetHierarchy(&hierarchy), !hierarchy)) return copy;
  copy.key = GetRefreshFieldId(project.get());
  if (copy.key == -1) copy.key = GetMostUniqueField(project.get(), hierarchy.get());
  LONG& note = copy.note;
  XPtr<XIterator> definitions;
  project->EnumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);) {
    auto* definition = dynamic_cast<XChFieldDef*>(item.get());
    if (definition && definition->GetId() != copy.key && definition->GetType() == eftText && definition->GetKind() != 3) {
      note = definition->GetId();
      break;
    }
  }
  const std::vector<XPtr<XChPosition>> tops = Children(tree->GetRootPosition());
  std::vector<XPtr<XChPosition>> leaves;
  if (!tops.empty()) Leaves(tops.front().get(), leaves);
  if (copy.key == -1 || note == -1 || leaves.size() < 4) return copy;
  XProject* p = project.get();
  Assign(p, leaves[0].get(), note, u"Changed in the copy");                        // Update
  p->ExecuteCommand(XCommand(leaves[1].get()));                                      // the Compare side adds it
  p->ExecuteCommand(XCommand(kAttachCode, leaves[2].get(), leaves[3].get()));       // Move
  XPtr<XChPosition> added;
  tops.front()->InsertSubordinate(&added, -1, true);
  if (added) Assign(p, added.get(), copy.key, u"ONLY-IN-THE-COPY");                 // the Compare side deletes it
  copy.made = added && XSaveProjectFile(p, to.u16string().c_str(), eflProject7, true) == 0;
  return copy;
}

}  // namespace runchecks
