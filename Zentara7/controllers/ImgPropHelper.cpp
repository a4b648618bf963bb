#include "controllers/ImgPropHelper.h"

#include "Widgetry/XPropInfo.h"
#include "document/ModelStrings.h"
#include "document/ZTModel.h"
#include "platform/ui/MessageBox.h"
#include "view/ZentaraView.h"

CImgPropHelper::CImgPropHelper(CZentaraView* view)
    : m_model(view ? view->GetModel() : nullptr), m_propInfo(CXPropInfo::getGlobalPropInfo()) {
  if (!m_propInfo) return;
  m_savedAgent = m_propInfo->getPropAgent();
  m_propInfo->setPropAgent(nullptr);
}

CImgPropHelper::~CImgPropHelper() {
  if (m_propInfo) m_propInfo->setPropAgent(m_savedAgent.get());
}

bool RunReplacePictureDialog(CZTModel* model, CWnd* parent, CImgCBData& record) {
  if (!model) return false;
  CPictureRequest request;
  request.target = record.ownerKind == CPictureRequest::kFieldTarget ? CPictureRequest::kFieldTarget
                                                                     : CPictureRequest::kFreePictureTarget;
  if (!model->SelectPicture(&request, parent)) {
    // The sheet keeps the picture it shows; the user learns why the choice did not take.
    if (request.unreadable) AfxMessageBox(ModelString(IDS_PICTURE_UNREADABLE), MB_ICONEXCLAMATION);
    return false;
  }
  record.picture = request.picture;
  record.reserved = 0;
  return true;
}

bool CImgPropHelper::doReplacePicture(CWnd* parent, CImgCBData* record) {
  return record && RunReplacePictureDialog(m_model, parent, *record);
}

CListPictureHelper::CListPictureHelper(CZentaraView* view, CStdPropList* list)
    : m_helper(view), m_list(list), m_previous(list ? list->GetEvent() : nullptr) {
  if (m_list) m_list->SetEvent(&m_helper);
}

CListPictureHelper::~CListPictureHelper() {
  if (m_list) m_list->SetEvent(m_previous);
}
