#include "orgdata/tree/CBackBoneDown.h"

#include "orgdata/tree/CRecord.h"
#include "vlx/XChart.h"

namespace vlx {

namespace {

void AppendRecord(CStdListIterator& list, XChPosition* box) {
  XPtr<XChRecord> record;
  if (box && box->GetRecord(&record)) list.push_back(record.get());
}

// A box that opens a sub-chart keeps its children there, under the box that stands in for it
// below the sub-chart's top box; the top box itself only holds that stand-in.
XPtr<XChPosition> ChildHolder(XChPosition* box) {
  XPtr<XChSubChart> subChart, parent;
  XPtr<XChPosition> top, standIn;
  if (!box->HasSubChart() || !box->GetOpenedSubChart(&subChart, &top) || !subChart) return XPtr<XChPosition>(box);
  if (subChart->GetParent(&parent, &standIn) && standIn) return standIn;
  return top ? top : XPtr<XChPosition>(box);
}

void AppendGroup(CStdListIterator& list, XChPosition* group) {
  XPtr<XChPosition> member;
  if (group->GetChildAll(0, &member) == 1) {
    AppendRecord(list, member);
    return;
  }
  for (LONG i = 0; group->GetChildAll(i, &member) != -1; ++i) AppendRecord(list, member);
}

}  // namespace

CBackBoneDown::CBackBoneDown(CRecord& record) {
  if (record.Boxes().empty()) return;
  const XPtr<XChPosition> holder = ChildHolder(record.Boxes().front());
  LONG assistants = 0;
  const LONG children = holder->GetChildCountAll(&assistants);
  for (LONG i = 0; i < assistants; ++i) {
    XPtr<XChPosition> assistant;
    holder->GetAssistantAll(i, &assistant);
    AppendRecord(*this, assistant);
  }
  for (LONG i = 0; i < children; ++i) {
    XPtr<XChPosition> child;
    const LONG kind = holder->GetChildAll(i, &child);
    if (!child || kind == 2) continue;
    if (kind == 6) AppendGroup(*this, child);
    else AppendRecord(*this, child);
  }
}

}  // namespace vlx
