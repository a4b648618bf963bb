// The chart view's Align and Bind To commands, which the current tool carries out.
#include <vector>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "controllers/ZTController.h"
#include "view/SelectedElements.h"
#include "view/ZentaraView.h"

namespace {

// Align's commands and modes; 33113 has no item and does nothing.
constexpr struct {
  UINT id;
  int mode;
} kAlignCommands[] = {{33112, 1}, {33114, 2}, {33115, 3}, {33116, 4}, {33117, 5}, {33118, 6}};

int AlignModeOf(UINT id) {
  for (const auto& row : kAlignCommands)
    if (row.id == id) return row.mode;
  return 0;
}

// Bind To's commands run from Top Left to Bottom Right, three places to a band.
constexpr UINT kFirstBindTo = CZentaraView::kFirstBindToCommand;
LONG HorizontalOf(UINT id) { return LONG((id - kFirstBindTo) % 3); }
LONG VerticalOf(UINT id) { return LONG((id - kFirstBindTo) / 3 * 0x10); }
bool IsTitleBand(UINT id) { return VerticalOf(id) == 0x10; }

}  // namespace

void CZentaraView::OnAlign(UINT id) {
  if (CZTController* controller = m_viewport.GetController(); controller && AlignModeOf(id))
    controller->AlignFreeObjects(AlignModeOf(id));
}

void CZentaraView::OnUpdateAlign(CCmdUI* ui) {
  CZTController* controller = m_viewport.GetController();
  const CZTSelection* selection = GetSelection();
  if (!controller || controller->IsChartLocked() || !selection || !AlignModeOf(ui->m_nID)) return ui->Enable(FALSE);
  int objects = 0, freeForm = 0;
  for (CZTElement* element : selection->GetSelectionList()) {
    int flags = 0;
    if (dynamic_cast<CZTFreeObj*>(element)) ++objects;
    else if (auto* box = dynamic_cast<CZTBox*>(element); box && box->IsFreeForm(flags)) ++freeForm;
  }
  ui->Enable(objects >= 2 || (objects >= 1 && objects + freeForm >= 2));
}

void CZentaraView::OnBindTo(UINT id) {
  if (CZTController* controller = m_viewport.GetController()) controller->AnchorFreeObjects(HorizontalOf(id), VerticalOf(id));
}

void CZentaraView::OnUpdateBindTo(CCmdUI* ui) {
  CZTController* controller = m_viewport.GetController();
  const CZTSelection* selection = GetSelection();
  if (!controller || controller->isBusy() || !SelectedOf<CZTBox>(selection).empty() ||
      (GetMasterPageMode() && IsTitleBand(ui->m_nID)))
    return ui->Enable(FALSE);
  std::vector<CZTFreeObj*> unbound;
  for (CZTFreeObj* object : SelectedOf<CZTFreeObj>(selection))
    if (!object->IsAnchorToPosition()) unbound.push_back(object);
  ui->Enable(!unbound.empty());
  int horizontal = 0, vertical = 0, kind = 0;
  ui->SetCheck(unbound.size() == 1 && unbound.front()->GetBinding(horizontal, vertical, kind, nullptr) &&
                       horizontal == HorizontalOf(ui->m_nID) && vertical == VerticalOf(ui->m_nID)
                   ? 1
                   : 0);
}
