// The extended view's keys, units and dotted-line balloon.
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTViewCtrl/CalloutDlg.h"
#include "ZTViewCtrl/RegSettings.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "platform/ui/Keyboard.h"

void CZTExtView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CZTView::OnKeyDown(key, repeat, flags);
  if (!(GetKeyState(VK_CONTROL) & 0x8000)) return;
  if (key == 'G') {
    if (GetKeyState(VK_SHIFT) & 0x8000) FindPrev();
    else FindNext();
  }
}

// Without the application's find service there is nothing to search.
void CZTExtView::FindNext() {}

void CZTExtView::FindPrev() {}

bool CZTExtView::IsInchUnit() const {
  static const bool inches = InternationalOption(u"iMeasure") != CString(u"0");
  return inches;
}

int CZTExtView::GetCalloutOrder(CZTBox* box) {
  if (!box) return -1;
  std::vector<CString> positions;
  box->GetAllDottedPositions(positions);
  CCalloutDlg balloon(this, box, positions, this);
  balloon.DoModal();
  return balloon.GetPicked();
}
