#include "orgdata/edits/CColumnRows.h"

#include <vector>

#include "orgdata/edits/CChartBoxOps.h"

namespace vlx {

namespace {

void SetRow(CPosition* box, LONG row) { box->SetValueById(CPosition::kSlotIndexValue, &row, 0); }

// The children after a leading assistants group and a leading co-manager group.
std::vector<CPosition*> Laid(CPosition& box) {
  std::vector<CPosition*> out;
  CPosition* assistants = CChartBoxOps::AssistantsGroup(&box);
  bool leading = true;
  for (CPosition* child : box.ChildrenInOrder()) {
    if (leading && (child == assistants || child->GetKind() == CPosition::kCoManagerGroup)) continue;
    leading = false;
    out.push_back(child);
  }
  return out;
}

LONG RoundUpEven(LONG count) { return (count + 1) & ~1; }

}  // namespace

void CColumnRows::Number(CPosition& box) {
  const LONG style = box.BranchStyleWord();
  XDataFactory* factory = box.GetFactory();
  const std::vector<CPosition*> children = Laid(box);
  if (children.empty() || (factory && factory->IsReplaying()) || !IsColumnStyle(style)) return;
  const LONG stored = ColumnCount(style);
  LONG columns = stored;
  LONG row = children.front()->GetColumnRow() < 0 ? 0 : children.front()->GetColumnRow();
  LONG count = 0;
  size_t at = 0;
  for (; at < children.size(); ++at) {
    const LONG own = children[at]->GetColumnRow();
    if (own == row) {
      ++count;
      continue;
    }
    if (count > columns) columns = RoundUpEven(count);
    if (own < 0) break;
    row = own;
    count = 1;
  }
  if (at == children.size() && count > columns) columns = RoundUpEven(count);
  columns = std::min(columns, kMaxColumns);
  if (columns <= 0) return;
  for (LONG place = count % columns; at < children.size(); ++at) {
    SetRow(children[at], row);
    if (++place == columns) place = 0, ++row;
  }
  if (columns != stored) {
    const LONG next = (style & 0xFF76) | ((columns & ~1) << 15);
    box.SetValueById(CPosition::kBranchStyleValue, &next, 0);
    return;
  }
  LONG current = 0, place = 0, previous = children.front()->GetColumnRow();
  for (CPosition* child : children) {
    const LONG before = child->GetColumnRow();
    if (before != previous && place != 0) place = 0, ++current;
    previous = before;
    SetRow(child, current);
    if (++place == columns) place = 0, ++current;
  }
}

}  // namespace vlx
