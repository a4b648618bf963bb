#include "controllers/SelController.h"

#include <QChar>

#include "VLZtxx/records/CFormula6.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "document/ScratchDocuments.h"
#include "document/ZTModel.h"
#include "document/ZTSrvrItem.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/Cursor.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"

namespace {

// Visible characters only: a blank of any kind or a control character starts no editing.
bool IsGraphic(UINT character) {
  const QChar typed{char16_t(character)};
  return character <= 0xFFFF && typed.isPrint() && !typed.isSpace();
}

// Free texts (drawing kinds 3 and 4) are typed into; other drawings are not.
bool IsTypedInto(CZTElement* element) {
  auto* object = dynamic_cast<CZTFreeObj*>(element);
  const int kind = object ? object->GetDrawingType() : 0;
  return kind == 3 || kind == 4;
}

// The function codes of formulas that map or reference another field's value: three letters,
// the first one highest.
constexpr int32_t kMapFunction = 0x6D6170, kRefFunction = 0x726566;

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

void CSelController::EditPicture() {
  if (CZentaraView* view = GetView()) EditFieldPicture(view->GetActiveBox(), CPoint(0, 0));
}

int CSelController::OnElementCommand(CZTElement*, const CHitTestInfo&, int, int) { return 1; }

void CSelController::OnChar(UINT character, UINT repeat, UINT flags) {
  CZTElement* active = GetActiveElement();
  if (!IsGraphic(character) || !active) return;
  const int type = active->GetType();
  if (type == eztBox || type == eztField || (type == eztFreeObj && IsTypedInto(active)))
    EditElementText(active, CPoint(0, 0), WCHAR(character), (flags << 16) | repeat, 0);
}

bool CSelController::IsMappedOrRefField(CZTField* field) const {
  if (!field) {
    CZTSelection* selection = GetSelection();
    if (!selection) return false;
    for (CZTElement* element : selection->GetSelectionList())
      if (element->GetType() == eztField && IsMappedOrRefField(static_cast<CZTField*>(element))) return true;
    return false;
  }
  XChField* data = field->GetXField();
  XPtr<XChFieldDef> definition;
  if (!data || !data->GetFieldDef(&definition) || !definition || definition->GetKind() != efoComputed) return false;
  CFormula6 formula;
  if (!definition->GetFormula6(formula)) return false;
  return formula.function == kMapFunction || formula.function == kRefFunction;
}

CZTField* CSelController::FirstPictureField(CZTBox* box) {
  for (CZTLabel* item = box->GetFirstField(); item;
       item = box->GetNextLabelOrField(item, false, nullptr, nullptr, 0, false)) {
    auto* field = dynamic_cast<CZTField*>(item);
    if (field && field->GetFieldType() == eftPicture) return field;
  }
  return nullptr;
}

bool CSelController::EditFieldPicture(CZTElement* element, CPoint point) {
  CZentaraView* view = GetView();
  CZTModel* model = GetModel();
  if (!view || !model || !element || IsMappedOrRefField(nullptr)) return false;
  CZTField* field = dynamic_cast<CZTField*>(element);
  if (auto* box = dynamic_cast<CZTBox*>(element); box && element->GetType() == eztBox) {
    if (point.x != 0 || point.y != 0) {
      CDPoint at(point.x, point.y);
      view->DPtoABS(at);
      field = box->GetField(at, nullptr);
    } else {
      field = FirstPictureField(box);
    }
  } else if (field && IsMasterPageMode()) {
    return false;
  }
  return field && model->ChangePicture(field, view);
}

bool CSelController::PasteCopiedBoxes(const COleDataObject& data, CLIPFORMAT format,
                                      bool (CZentaraView::*paste)(XProject*)) {
  CZentaraView* view = GetView();
  CZTSelection* selection = GetSelection();
  if (!view || !selection || !selection->IsPositions() || IsMasterPageMode() || !format || !data.IsDataAvailable(format))
    return false;
  CWaitCursor wait;
  const CScratchDocPtr scratch = NewScratchDocument();
  CZTSrvrItem item(scratch.get(), false, false, false, format, nullptr);
  return view->LoadChartItemFromDataObject(data, item) && (view->*paste)(scratch->GetXProject());
}

bool CSelController::PasteContents(const COleDataObject& data) {
  return PasteCopiedBoxes(data, CZentaraDocBase::m_cfContent, &CZentaraView::PasteContentsFromDoc);
}

bool CSelController::PasteFormat(const COleDataObject& data) {
  return PasteCopiedBoxes(data, CZentaraDocBase::m_cfSetup, &CZentaraView::PasteSetupFromDoc);
}
