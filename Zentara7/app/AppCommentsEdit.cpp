// The Comments panel's changes of comments: each an undo step of the active chart view's document.
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "app/ZentaraApp.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace {

CZTBox* SelectedBox(CZentaraView* view) {
  CZTSelection* selection = view ? view->GetSelection() : nullptr;
  return selection ? selection->GetActiveBox() : nullptr;
}

}  // namespace

bool CZentaraApp::hasComment() {
  CZTBox* box = SelectedBox(GetActiveChartView());
  return box && box->GetXPosition() && !XGetKind7Item(box->GetXPosition());
}

bool CZentaraApp::insertComment(XChDrawing** comment) {
  if (comment) *comment = nullptr;
  CZentaraView* view = GetActiveChartView();
  CZTModel* model = GetActiveModel();
  if (!hasComment() || !model || !model->InsertComment(view->GetZTChart(), SelectedBox(view), 0)) return false;
  auto* made = dynamic_cast<XChDrawing*>(model->GetLastInsertedObject());
  if (comment && made) XObjCopyRef(made, comment);
  return true;
}

void CZentaraApp::deleteComment(CXObjList& comments) {
  CZTModel* model = GetActiveModel();
  if (!model || comments.GetCount() == 0) return;
  CZTTransaction step(model, ViewString(IDS_STEP_DELETE_COMMENT));
  comments.Restart();
  for (XPtr<vlx::XObj> next; comments.GetNext(&next);) {
    if (!dynamic_cast<XChDrawing*>(next.get())) continue;
    CZTCommand remove(next.get());
    remove.kind = kDeleteCode;
    if (model->DoCommand(remove) != 0) {
      step.Rollback();
      return;
    }
  }
}

bool CZentaraApp::changeCommentText(XChDrawing* comment, const WCHAR* text, XProperty* style) {
  CZTModel* model = GetActiveModel();
  if (!model || !comment || !text) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_TEXT));
  XVariant contents;
  contents.SetString(text);
  if ((style && !model->ApplyProperty(comment, style, 0, 0)) || !model->ChangeContents(contents, comment, 0, 0)) {
    step.Rollback();
    return false;
  }
  return true;
}

bool CZentaraApp::editCommentFont(CStdPropList* properties) {
  if (!properties || !GetActiveChartView()) return false;
  // The font sheet comes with a later layer.
  TellNotAvailable();
  return false;
}
