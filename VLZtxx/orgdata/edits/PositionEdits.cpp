// A box's editing operations: the box tree editor checks and makes them in every chart.
#include "orgdata/boxes/CPosition.h"
#include "orgdata/edits/CBoxTreeEditor.h"

namespace vlx {

bool CPosition::CanDelete() { return CBoxTreeEditor::CanDelete(this); }

bool CPosition::CanInsert(LONG placement) { return CBoxTreeEditor::CanInsert(this, placement); }

bool CPosition::Insert(LONG placement, XChPosition** box) { return CBoxTreeEditor::Insert(this, placement, box); }

bool CPosition::CreateGroup(XChPosition** group, bool assistants) {
  return CBoxTreeEditor::CreateGroup(this, group, assistants);
}

bool CPosition::InsertSubordinate(XChPosition** box, LONG recordId, bool) {
  return CBoxTreeEditor::InsertSubordinate(this, box, recordId);
}

}  // namespace vlx
