// The chart view's Align and Bind To commands, which the current tool carries out.
#include <vector>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "controllers/MoveControllers.h"
#include "controllers/ZTController.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ViewStrings.h"
#include "view/SelectedElements.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChPosition.h"
#include "vlx/XVariant.h"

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

// The free-form line flags

namespace {

// Each command sets its bit; a side replaces the other sides, Flip turns its bit over.
constexpr DWORD kFlipBit = 0x80, kSideBits = 0xF00;
constexpr struct {
  UINT id;
  DWORD bit;
} kFreeFormLineCommands[] = {{33205, 0x100}, {33207, 0x200}, {33206, 0x400}, {33208, 0x800}, {33209, kFlipBit}};

DWORD FreeFormBitOf(UINT id) {
  for (const auto& row : kFreeFormLineCommands)
    if (row.id == id) return row.bit;
  return 0;
}

XChPosition* ContextPosition(CZTController* controller) {
  auto* tool = dynamic_cast<CFreeFormController*>(controller);
  CZTBox* box = tool ? tool->GetContextBox(false) : nullptr;
  return box ? box->GetXPosition() : nullptr;
}

}  // namespace

bool CZentaraView::GetFreeFormLineFlags(DWORD& flags) const {
  XChPosition* position = ContextPosition(m_viewport.GetController());
  XPtr<XProperty> line;
  if (!position || !XCreateProp(&line, XP_LINE)) return false;
  // The member is a box's own: a line asked for all of its members leaves it out.
  line->SetMembers(CLineStyle::M_FREE_FORM);
  if (!GetObjectProp(position, line.get()) || !(line->GetMembers() & CLineStyle::M_FREE_FORM)) return false;
  flags = DWORD(dynamic_cast<const CLineStyle&>(*line).lineKind) & CLineStyle::kFreeFormBits;
  return true;
}

void CZentaraView::SetFreeFormLineFlags(DWORD flags) {
  CZTController* controller = m_viewport.GetController();
  XChPosition* position = ContextPosition(controller);
  CZTModel* model = GetModel();
  if (!position || !model) return;
  XPtr<XProperty> line;
  if (!XCreateProp(&line, XP_LINE)) return;
  dynamic_cast<CLineStyle&>(*line).lineKind = int32_t(flags & CLineStyle::kFreeFormBits);
  // Set after the record: its own mask keeps only the members every line has.
  line->SetMembers(CLineStyle::M_FREE_FORM);
  CZTTransaction step(model, ViewString(IDS_STEP_SET_FREE_FORM_PROPERTIES));
  if (!model->DoCommandOnObject(position, line.get(), 6, 0)) step.Rollback();
  dynamic_cast<CFreeFormController&>(*controller).GetContextBox(true);
}

void CZentaraView::OnFreeFormLineFlag(UINT id) {
  const DWORD bit = FreeFormBitOf(id);
  DWORD flags = 0;
  if (!bit || !GetFreeFormLineFlags(flags)) return;
  SetFreeFormLineFlags(bit == kFlipBit ? flags ^ kFlipBit : (flags & ~kSideBits) | bit);
}

void CZentaraView::OnUpdateFreeFormLineFlag(CCmdUI* ui) {
  DWORD flags = 0;
  if (!GetFreeFormLineFlags(flags)) return;
  ui->Enable(TRUE);
  ui->SetCheck((flags & FreeFormBitOf(ui->m_nID)) != 0 ? 1 : 0);
}

// Removing a free object's hyperlink

namespace {

// The first selected free object when it is a hyperlink drawn as a drawing, with its link texts.
vlx::XObj* HyperlinkDrawing(const CZTSelection* selection) {
  const std::vector<CZTFreeObj*> objects = SelectedOf<CZTFreeObj>(selection);
  if (objects.empty() || !objects.front()->IsFreeFormElement() || !objects.front()->IsHyperLink()) return nullptr;
  vlx::XObj* object = objects.front()->GetXObj();
  return dynamic_cast<XChDrawing*>(object) ? object : nullptr;
}

}  // namespace

void CZentaraView::OnRemoveHyperlink() {
  CZTController* controller = m_viewport.GetController();
  vlx::XObj* drawing = HyperlinkDrawing(GetSelection());
  CZTModel* model = GetModel();
  if (!controller || controller->isBusy() || !drawing || !model) return;
  CDrawingStyle cleared(CDrawingStyle::M_LINK_TITLE | CDrawingStyle::M_LINK_ADDRESS);
  cleared.linkTitle.SetString(u"");
  cleared.linkAddress.SetString(u"");
  model->DoCommandOnObject(drawing, MakeProperty(XP_DRAWING, cleared).get(), 6, 0);
}

void CZentaraView::OnUpdateRemoveHyperlink(CCmdUI* ui) {
  CZTController* controller = m_viewport.GetController();
  vlx::XObj* drawing = controller && !controller->isBusy() ? HyperlinkDrawing(GetSelection()) : nullptr;
  XPtr<XProperty> links;
  if (drawing && XCreateProp(&links, XP_DRAWING)) {
    links->SetMembers(CDrawingStyle::M_LINK_TITLE | CDrawingStyle::M_LINK_ADDRESS);
    if (!GetObjectProp(drawing, links.get())) links.Release();
  }
  const auto* style = links ? dynamic_cast<const CDrawingStyle*>(links.get()) : nullptr;
  auto filled = [](const XVariant& text) { return text.Tag() == XVariant::kText && !CString(text.GetText()).IsEmpty(); };
  ui->Enable(style && (filled(style->linkTitle) || filled(style->linkAddress)));
}
