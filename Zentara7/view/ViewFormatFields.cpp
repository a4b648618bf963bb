// Format Fields: the fonts and shadows of chosen fields in the boxes of the chart, set at once in
// the format-fields sheet over the formats the boxes have in common.
#include <memory>

#include "ZT5Wizard/FormatFieldsSheet.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "platform/ui/CmdTarget.h"
#include "view/FormatFieldsHelper.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

// The first field of the project the sheet can format is checked when it opens.
void CheckFirstFormattableField(XProject* project, TFormatFieldsHelper& helper) {
  XPtr<XIterator> definitions;
  if (project) project->EnumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);) {
    auto* definition = dynamic_cast<XChFieldDef*>(item.get());
    if (!definition || definition->GetType() == eftPicture) continue;
    helper.GetCheckedIds().AddUnique(DWORD(definition->GetId()));
    return;
  }
}

}  // namespace

void CZentaraView::OnFormatFields() {
  const CZTSelection* selection = GetSelection();
  if (!selection || selection->GetSelectionType() != eslInnerBoxes) SendMessage(UM_SETTOOL, ektSelect, 0);
  auto helper = std::make_unique<TFormatFieldsHelper>(this);
  CheckFirstFormattableField(GetXProject(), *helper);
  DoXFormatFieldsModal(helper.get(), helper->GetFieldFormats(), this);
}

void CZentaraView::OnUpdateFormatFields(CCmdUI* ui) {
  const CZTSelection* selection = GetSelection();
  CZTElementList freeObjects(false);
  CZTBoxList boxes(false);
  const bool onlyFreeObjects = selection && selection->GetFreeObjects(freeObjects) && !freeObjects.IsEmpty() &&
                               !(selection->GetBoxList(boxes) && !boxes.IsEmpty());
  ui->Enable(CanEditWithTool() && !onlyFreeObjects && TFormatFieldsHelper::ShowsFormattableField(GetXProject(), GetXSubChart()));
}

LRESULT CZentaraView::OnReopenFormatFields(WPARAM, LPARAM) {
  OnFormatFields();
  return 1;
}
