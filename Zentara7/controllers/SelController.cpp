#include "controllers/SelController.h"

#include <QChar>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/view/CZTSelection.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"

namespace {

// Visible characters only: a blank of any kind or a control character starts no editing.
bool IsGraphic(UINT character) {
  const QChar typed{char16_t(character)};
  return character <= 0xFFFF && typed.isPrint() && !typed.isSpace();
}

// The box's first label or field, in tab order, that is not a picture field.
CZTLabel* FirstTextTarget(CZTBox* box) {
  CZTLabel* target = box->GetFirstField();
  while (target) {
    auto* field = dynamic_cast<CZTField*>(target);
    if (!field || field->GetFieldType() != eftPicture) return target;
    target = box->GetNextLabelOrField(target, false, nullptr, nullptr, 0, false);
  }
  return nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSelController, CZTController)
ON_WM_CHAR()
END_MESSAGE_MAP()

bool CSelController::CanEditText() const {
  auto* box = dynamic_cast<CZTBox*>(GetActiveElement());
  return box && box->GetType() == eztBox && box->HasTextFieldOrLabel(nullptr);
}

bool CSelController::CanEditPicture() const {
  auto* box = dynamic_cast<CZTBox*>(GetActiveElement());
  return box && box->GetType() == eztBox && box->HasPictureField(nullptr);
}

void CSelController::EditText() {
  if (CZentaraView* view = GetView()) EditElementText(view->GetActiveBox(), CPoint(0, 0), 0, 0, 0);
}

void CSelController::OnChar(UINT character, UINT repeat, UINT flags) {
  CZTElement* active = GetActiveElement();
  if (!IsGraphic(character) || !active) return;
  const int type = active->GetType();
  if (type == eztBox || type == eztField) EditElementText(active, CPoint(0, 0), WCHAR(character), (flags << 16) | repeat, 0);
}

int CSelController::EditElementText(CZTElement* element, CPoint point, WCHAR character, UINT keyData, int mode) {
  CZentaraView* view = GetView();
  if (!view || !GetZTChart() || !element) return 0;
  CZTElement* target = element;
  const bool atPoint = point.x != 0 || point.y != 0;
  if (auto* box = dynamic_cast<CZTBox*>(element); box && element->GetType() == eztBox) {
    if (atPoint) {
      CDPoint at(point.x, point.y);
      view->DPtoABS(at);
      target = box->GetFieldOrLabel(at, nullptr, false);
    } else {
      target = FirstTextTarget(box);
    }
    if (!target) return 0;
  }
  if (auto* field = dynamic_cast<CZTField*>(target); field && field->GetXField()) {
    const EFieldType type = field->GetFieldType();
    if (type == eftPicture || type == eftNone) return 0;
  }
  if (mode == 0 && !atPoint) mode = 2;
  return StartTextEditor(target, point, mode, int(character), int(keyData));
}
