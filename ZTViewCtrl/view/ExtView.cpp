// The extended view as a class: its messages, the find keys, units and the dotted-line balloon.
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTViewCtrl/CalloutDlg.h"
#include "ZTViewCtrl/FindHolder.h"
#include "ZTViewCtrl/RegSettings.h"
#include "ZTViewCtrl/TooltipManager.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "platform/ui/Keyboard.h"
#include "view/PrintPreview.h"

BEGIN_MESSAGE_MAP(CZTExtView, CZTView)
ON_WM_KEYDOWN()
ON_MESSAGE(UM_FIND_FINISH, OnFindFinish)
ON_MESSAGE(UM_SELECT_FIELD, OnUmSelectField)
ON_MESSAGE(UM_REFRESH_STATE, OnRefreshState)
END_MESSAGE_MAP()

CZTExtView::CZTExtView() : m_pTooltipManager(CTooltipManager::Make()) {}

CZTExtView::~CZTExtView() {
  ClearUniformList();
  if (m_bCopyListOwned)
    for (CZTPrintElem* element : m_copyList) delete element;
}

void CZTExtView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CZTView::OnKeyDown(key, repeat, flags);
  if (!(GetKeyState(VK_CONTROL) & 0x8000)) return;
  if (key == 'E') {
    ShowFindByFace();
  } else if (key == 'F') {
    ShowFindDialog(true, nullptr, true);
  } else if (key == 'G') {
    if (GetKeyState(VK_SHIFT) & 0x8000) FindPrev();
    else FindNext();
  }
}

bool CZTExtView::IsInchUnit() const {
  static const bool inches = InternationalOption(u"iMeasure") != CString(u"0");
  return inches;
}

bool CZTExtView::IsTableEditorActive() const {
  XChartApp* hub = getXChartApp();
  return hub && hub->GetActiveTableEditor();
}

int CZTExtView::GetCalloutOrder(CZTBox* box) {
  if (!box) return -1;
  std::vector<CString> positions;
  box->GetAllDottedPositions(positions);
  CCalloutDlg balloon(this, box, positions, this);
  balloon.DoModal();
  return balloon.GetPicked();
}
