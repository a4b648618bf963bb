// The field formats the toolbar applies through the application: to the fields of the selected
// boxes, or to the selected fields, in one step; while a field is edited in a box, to that field.
#include "VLZtxx/records/CBackground.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "app/FieldBorders.h"
#include "app/ZentaraApp.h"
#include "controllers/LayoutItems.h"
#include "controllers/TextEditController.h"
#include "ZTChart/editors/FieldRichEditor.h"
#include "view/ZentaraView.h"

namespace {

constexpr int kSelectTool = 0, kFieldsTool = 2;

// The view's selection while the select or the fields tool is current; null with another tool.
CZTSelection* SelectionOfItems(CZentaraView* view) {
  const int kind = view->GetViewport().GetActiveItem();
  return kind == kSelectTool || kind == kFieldsTool ? view->GetSelection() : nullptr;
}

// The layout items of that selection; false with another tool.
bool SelectedLayoutItems(CZentaraView* view, CLayoutItemMap& items) {
  CZTSelection* selection = SelectionOfItems(view);
  if (!selection) return false;
  if (!selection->IsEmpty()) CollectLayoutItemsOfSelection(selection->GetSelectionList(), items);
  return true;
}

CTextEditController* EditingController(CZentaraView* view) {
  auto* editor = dynamic_cast<CTextEditController*>(view->GetViewport().GetController());
  return editor && editor->IsEditing() ? editor : nullptr;
}

}  // namespace

void CZentaraApp::ApplyFieldFill(const CBackground* fill) {
  auto* view = dynamic_cast<CZentaraView*>(getActiveView());
  if (!fill || !view || !view->GetModel()) return;
  CLayoutItemMap items;
  if (SelectedLayoutItems(view, items)) ApplyFieldFillToBoxes(view->GetModel(), items, *fill);
  else if (CTextEditController* editor = EditingController(view)) editor->SetFieldBackgroundOfEditedField(*fill);
}

void CZentaraApp::ApplyFieldBorderToItem(int type) {
  auto* view = dynamic_cast<CZentaraView*>(getActiveView());
  if (!view || !view->GetModel()) return;
  CLayoutItemMap items;
  if (SelectedLayoutItems(view, items)) ApplyFieldBorderToBoxes(view->GetModel(), items, type);
  else if (CTextEditController* editor = EditingController(view)) editor->SetFieldBorderOfEditedField(type);
}

bool CZentaraApp::CanApplyFieldFormats() {
  auto* view = dynamic_cast<CZentaraView*>(getActiveView());
  if (!view || !view->GetModel()) return false;
  // Asked at every idle moment: it stops at the first element with an item.
  if (CZTSelection* selection = SelectionOfItems(view)) return SelectionHasLayoutItems(selection->GetSelectionList());
  CTextEditController* editor = EditingController(view);
  return editor && dynamic_cast<CZTFieldRichEditor*>(editor->GetEditor());
}
