// A refresh of a chart of 10,000 boxes (by default) whose source changed 1% of its records: every
// step on (200 sub-chart breaks, 500 auxiliary lines, 2,000 dotted-line rings, combined records
// and groups) against the structure step alone, the baseline. Time and peak memory of each.
// Argument: [boxes].
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FixedLocaleHost.h"
#include "TreeProject.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZT5Wizard/ImportMaps.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "tools/refresh/RefreshChart.h"
#include "tools/refresh/RefreshImpl.h"
#include "tools/refresh/RefreshLog.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace {

constexpr int kBreaks = 200, kAuxLines = 500, kRings = 2000, kTeams = 50;

// One side of the refresh: a tree of boxes, five to a box, with an id, a note and a team.
struct CSide {
  CFixedLocaleHost host;
  XPtr<XProject> project;
  XPtr<XChart> chart;
  std::vector<XPtr<XChPosition>> boxes;
  LONG id = -1, note = -1, team = -1;

  LONG Field(const char16_t* name, EFieldSchema schema) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::M_SCHEMA);
    style.schema = schema;
    project->ExecuteCommand(XCommand(&style, static_cast<vlx::XObj*>(field.get())));
    return field->GetId();
  }
  void Set(XChPosition* box, LONG field, const XVariant& value) {
    XPtr<XChField> shown;
    if (!box->GetField(field, &shown) || !shown) return;
    XCommand assign(kAssignCode, nullptr, shown.get());
    assign.value = value;
    project->ExecuteCommand(assign);
  }
  CSide(int count, bool changed) {
    XCreateProject(&project, &host, false, nullptr);
    XPtr<XChScenario> scenario;
    project->CreateNamedScenario(&scenario, u"", true);
    XPtr<XChSubChart> main;
    project->GetFirstSubChart(&main);
    main->GetChart(&chart);
    project->BeginUpdate(0, 0, true);
    id = Field(u"Id", efsNumber);
    note = Field(u"Note", efsGeneral);
    team = Field(u"Team", efsGeneral);
    XPtr<XIterator> tops;
    dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition()->EnumChildren(&tops);
    XPtr<vlx::XObj> first;
    if (tops) tops->GetNext(&first);
    const XPtr<XChPosition> top(first.get());
    for (int i = 0; i < count; ++i) {
      XPtr<XChPosition> box;
      (i == 0 ? top : boxes[size_t((i - 1) / 5)])->InsertSubordinate(&box, -1, true);
      XVariant number, text, group;
      number.SetDouble(i + 1);
      text.SetString(FromUtf8((changed && i % 100 == 7 ? "changed " : "note ") + std::to_string(i)).GetString());
      group.SetString(FromUtf8("team " + std::to_string(i % kTeams)).GetString());
      Set(box.get(), id, number);
      Set(box.get(), note, text);
      Set(box.get(), team, group);
      boxes.push_back(box);
    }
    for (int i = 0; i < kAuxLines && 2 * i + 1 < count; ++i) AuxLine(boxes[size_t(2 * i)].get(), boxes[size_t(2 * i + 1)].get());
    for (int i = 0; i < kRings && 3 * i + 2 < count; ++i) {
      XPtr<CStdListIterator> members(new CStdListIterator);
      members->emplace_back(boxes[size_t(3 * i + 2)].get());
      project->ExecuteCommand(XCommand(kAddMembersCode, static_cast<vlx::XObj*>(static_cast<XIterator*>(members.get())),
                                       static_cast<vlx::XObj*>(boxes[size_t(3 * i + 1)].get())));
    }
    project->EndUpdate(0, false);
  }
  void AuxLine(XChPosition* from, XChPosition* to) {
    XPtr<XChRecord> one, two;
    XPtr<XChAuxLine> line;
    if (!from->GetRecord(&one) || !to->GetRecord(&two) || !chart->CreateAuxLine(&line) || !line) return;
    XPropAuto<CPropT<CAuxLineStyle, XP_AUX_LINE>> style(CAuxLineStyle::M_EDGE_ONE | CAuxLineStyle::M_POSITION_ONE |
                                                        CAuxLineStyle::M_EDGE_TWO | CAuxLineStyle::M_POSITION_TWO);
    style.edgeOne = style.edgeTwo = EDGE_BOTTOM;
    style.positionOne = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(one.get()));
    style.positionTwo = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(two.get()));
    project->ExecuteCommand(XCommand(&style, static_cast<vlx::XObj*>(line.get())));
  }
};

// The import's side of the refresh: the source's breaks, and its team field for the combined
// records and the groups.
class CBenchImportData : public IRfImportData {
public:
  CMapFormat* GetMapFormat() override { return nullptr; }
  CMapSpecial* GetMapSpecial() override { return nullptr; }
  CMapBreakAt* GetMapBreakAt() override { return &breaks; }
  bool ApplySpecialValue(XObject*, const CString&) override { return false; }
  bool ApplySpecialValue(XObject*, const CString&, const CString&) override { return false; }
  bool IsCombineEnabled() override { return true; }
  LONG GetCombineFieldId() override { return team; }
  bool IsCombineLeafsOnly() override { return false; }
  bool IsCombineWithoutPeers() override { return false; }
  CExpression* GetCombineExpression() override { return nullptr; }
  int GetMultiRecordStyle() override { return 0; }
  bool IsFlatten() override { return false; }
  bool IsGroupEnabled() override { return true; }
  bool IsGroupLeafsOnly() override { return false; }
  bool IsGroupWithoutPeers() override { return false; }
  LONG GetGroupFieldId() override { return team; }
  CExpression* GetGroupExpression() override { return nullptr; }
  int GetMessageCount() override { return 0; }
  bool GetMessage(int, CString&) override { return false; }
  CMapBreakAt breaks;
  LONG team = -1;
};

class CBenchResult : public IRfImportResult, public vlx::CObj {
public:
  int GetKind() override { return 0; }
  XProject* GetSourceProject() override { return source.get(); }
  IDMAP* GetIdMap() override { return &map; }
  IRfImportData* GetImportData() override { return &data; }
  IRfCollaborationData* GetCollaborationData() override { return nullptr; }
  XPtr<XProject> source;
  IDMAP map;
  CBenchImportData data;
};

// One refresh of a fresh pair of sides with the steps; the sides are made outside the measure.
Step RefreshOnce(int count, DWORD steps) {
  CSide target(count, false), source(count, true);
  XVariant columns, on;
  columns.SetTag5((1 << 1) | (1 << 6) | (1 << 8));
  on.SetTag5(1);
  target.project->SetParameterValue(1204, 5, columns);
  target.project->SetParameterValue(1204, 10, on);
  StampHierarchies(target.project.get(), MakeRefreshInfo(target.id, 45000.0, u"staff.csv", u"Text"));
  XPtr<CBenchResult> result(new CBenchResult);
  result->source = source.project;
  for (const LONG field : {target.id, target.note, target.team}) result->map.entries[field] = {field, true};
  result->data.team = source.team;
  for (int i = 0; i < kBreaks; ++i) result->data.breaks.Values()[source.boxes[size_t(5 + 47 * i) % source.boxes.size()]->GetId()] = CString();
  return Measure([&] {
    Refresh::CImportRefreshImpl refresh(target.project.get(), result.get());
    // Never saved: the bench measures the refresh, not the log file.
    Refresh::CRefreshLog log(u"refresh-bench.ztx");
    refresh.SetLog(&log);
    XPtr<XChScenario> targetScenario, sourceScenario;
    target.chart->GetScenario(&targetScenario);
    source.chart->GetScenario(&sourceScenario);
    Refresh::CRefreshChart to(target.project.get(), target.chart.get(), &refresh, targetScenario.get(), target.id);
    Refresh::CRefreshChart from(source.project.get(), source.chart.get(), &refresh, sourceScenario.get(), source.id);
    target.project->BeginUpdate(0, 0, true);
    to.RefreshFrom(from, steps);
    if (steps != 0x01) to.UpdateSubChartBreaks(from);
    target.project->EndUpdate(0, false);
    return true;
  });
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  if (count < 10) return 2;
  const Step baseline = RefreshOnce(count, 0x01);
  const Step all = RefreshOnce(count, 0xFF);
  std::printf("%d boxes, 1%% changed\n", count);
  std::printf("structure only: %.3f s, peak %ld KiB\n", baseline.seconds, baseline.peakKiB);
  std::printf("every step:     %.3f s, peak %ld KiB\n", all.seconds, all.peakKiB);
  if (baseline.seconds > 0) std::printf("ratio: %.2f\n", all.seconds / baseline.seconds);
  return baseline.ok && all.ok ? 0 : 1;
}
