// The field formats the toolbar applies through the application.
#include "app/ZentaraApp.h"
#include "controllers/TextEditController.h"
#include "view/ZentaraView.h"

void CZentaraApp::ApplyFieldFill(const CBackground* fill) {
  auto* view = dynamic_cast<CZentaraView*>(getActiveView());
  if (!fill || !view || !view->GetModel()) return;
  // The fields of selected boxes wait for the field controllers' per-item editing; until then
  // only a field edited in a box takes the fill (its edit ends in one undo step).
  auto* editor = dynamic_cast<CTextEditController*>(view->GetViewport().GetController());
  if (editor && editor->IsEditing()) editor->SetFieldBackgroundOfEditedField(*fill);
}

void CZentaraApp::ApplyFieldBorderToItem(int type) {
  auto* view = dynamic_cast<CZentaraView*>(getActiveView());
  if (!view || !view->GetModel()) return;
  // As for the fill: until per-item editing arrives only a field edited in a box takes it.
  auto* editor = dynamic_cast<CTextEditController*>(view->GetViewport().GetController());
  if (editor && editor->IsEditing()) editor->SetFieldBorderOfEditedField(type);
}
