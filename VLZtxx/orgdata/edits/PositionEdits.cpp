// A box's editing operations: the box tree editor checks and makes them in every chart.
#include "objects/core/CAutoUpdate.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/edits/CBoxTreeEditor.h"
#include "orgdata/edits/CLevelFormats.h"

namespace vlx {

bool CPosition::CanDelete() { return CBoxTreeEditor::CanDelete(this); }

bool CPosition::CanInsert(LONG placement) { return CBoxTreeEditor::CanInsert(this, placement); }

bool CPosition::Insert(LONG placement, XChPosition** box) { return CBoxTreeEditor::Insert(this, placement, box); }

bool CPosition::CreateGroup(XChPosition** group, bool assistants) {
  return CBoxTreeEditor::CreateGroup(this, group, assistants);
}

bool CPosition::CanCreateSubChart(bool withoutChildren) { return CBoxTreeEditor::CanCreateSubChart(this, withoutChildren); }

bool CPosition::CreateSubChart(XChSubChart** subChart, bool withoutChildren) {
  return CBoxTreeEditor::CreateSubChart(this, subChart, withoutChildren);
}

bool CPosition::InsertSubordinate(XChPosition** box, LONG recordId, bool applyFormats) {
  return CBoxTreeEditor::InsertSubordinate(this, box, recordId, applyFormats);
}

void CPosition::ApplyLevelFormats(bool inEveryChart) {
  XChart* chart = inEveryChart ? nullptr : m_chart;
  CAutoUpdate update(static_cast<XChPosition*>(this));
  if (m_kind == kRoot || m_kind == kGroupNode) CLevelFormats::ApplyToGroupNode(this, chart);
  else CLevelFormats::Apply(this, chart);
}

}  // namespace vlx
