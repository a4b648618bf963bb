#include "controllers/SelController.h"

#include <QChar>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/view/CZTSelection.h"
#include "view/ZentaraView.h"

namespace {

// Visible characters only: a blank of any kind or a control character starts no editing.
bool IsGraphic(UINT character) {
  const QChar typed{char16_t(character)};
  return character <= 0xFFFF && typed.isPrint() && !typed.isSpace();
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
