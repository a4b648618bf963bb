// The select controller's Select/Replace Picture: a box's picture field or a free picture.
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "controllers/SelectController.h"
#include "document/ZTModel.h"
#include "view/ZentaraView.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"

namespace {

CZTFreeObjBox* FreePicture(CZTElement* element) {
  auto* object = dynamic_cast<CZTFreeObjBox*>(element);
  return object && object->GetXDrawing() && object->GetDrawingType() == CZTFreeObj::kPicture ? object : nullptr;
}

// The project's empty picture and a picture without a file, address or bytes hold no image.
bool HoldsNoImage(vlxpu::IPUPicture* picture) { return picture && picture->GetKind() == 0; }

}  // namespace

bool CSelectController::CanEditPicture() const {
  return CanEditObjects() && (CSelController::CanEditPicture() || FreePicture(GetActiveElement()));
}

bool CSelectController::HasNoPicture() const {
  if (!CanEditPicture()) return false;
  CZTElement* active = GetActiveElement();
  if (CZTFreeObjBox* object = FreePicture(active)) {
    XPtr<vlxpu::IPUPicture> picture;
    object->GetXDrawing()->GetPicture(&picture);
    return HoldsNoImage(picture.get());
  }
  auto* box = dynamic_cast<CZTBox*>(active);
  CZTField* field = box ? FirstPictureField(box) : nullptr;
  return field && HoldsNoImage(field->GetPicture());
}

void CSelectController::EditPicture() {
  CZTElement* active = GetActiveElement();
  if (!active || !CanEditPicture()) return;
  if (CZTFreeObjBox* object = FreePicture(active)) {
    CZTModel* model = GetModel();
    if (model) model->ChangePicture(object, GetView());
    return;
  }
  if (active->GetType() == eztBox) CSelController::EditPicture();
}
