#include "wizard/CTabCtrlEx.h"

#include <algorithm>

#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/PropertySheet.h"

namespace {

// Where a tab's text starts: further in on the selected tab, lower on the others.
constexpr int kSelectedIndent = 7, kIndent = 4, kLowered = 2;

}  // namespace

BEGIN_MESSAGE_MAP(CTabCtrlEx, CTabCtrl)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

BOOL CTabCtrlEx::IsTabEnabled(int index) const {
  return IsInside(index) && std::find(m_disabled.begin(), m_disabled.end(), WORD(index)) == m_disabled.end();
}

int CTabCtrlEx::NextEnabledTab(int start, bool forward) const {
  const int count = GetItemCount();
  for (int step = 0; step < count; ++step) {
    const int index = ((forward ? start + step : start - step) % count + count) % count;
    if (IsTabEnabled(index)) return index;
  }
  return -1;
}

BOOL CTabCtrlEx::EnableTab(int index, BOOL enable) {
  if (!IsInside(index)) return FALSE;
  if (bool(IsTabEnabled(index)) == bool(enable)) return TRUE;
  if (enable) {
    m_disabled.erase(std::find(m_disabled.begin(), m_disabled.end(), WORD(index)));
  } else {
    if (index == GetCurSel()) {
      const int next = NextEnabledTab(index + 1 < GetItemCount() ? index + 1 : 0, true);
      if (next < 0 || next == index || !SelectTabNotifying(next)) return FALSE;
    }
    m_disabled.push_back(WORD(index));
  }
  Invalidate(FALSE);
  return TRUE;
}

bool CTabCtrlEx::ActivePageAgrees() const {
  auto* sheet = dynamic_cast<CPropertySheet*>(GetParent());
  CPropertyPage* page = sheet ? sheet->GetActivePage() : nullptr;
  return !page || page->OnKillActive();
}

BOOL CTabCtrlEx::SelectTabNotifying(int index) {
  if (!IsInside(index) || !ActivePageAgrees()) return FALSE;
  CTabCtrl::DefWindowProc(TCM_SETCURSEL, WPARAM(index), 0);
  Notify(TCN_SELCHANGE);
  return TRUE;
}

void CTabCtrlEx::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const bool back = key == VK_LEFT || key == VK_UP, ahead = key == VK_RIGHT || key == VK_DOWN;
  if (!back && !ahead) return CTabCtrl::OnKeyDown(key, repeat, flags);
  const int count = GetItemCount(), current = GetCurSel();
  if (count == 0 || current < 0) return;
  const int target = back ? NextEnabledTab(current > 0 ? current - 1 : count - 1, false)
                          : NextEnabledTab(current + 1 < count ? current + 1 : 0, true);
  if (target >= 0 && target != current) SelectTabNotifying(target);
}

LRESULT CTabCtrlEx::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const int target = int(wParam);
  if (message != TCM_SETCURSEL || !IsInside(target) || IsTabEnabled(target))
    return CTabCtrl::DefWindowProc(message, wParam, lParam);
  // A disabled tab is passed over only by a move of one tab, or one that wraps between the ends.
  const int current = GetCurSel(), last = GetItemCount() - 1;
  const bool forward = target == current + 1 || (current == last && target == 0);
  const bool backward = target == current - 1 || (current == 0 && target == last);
  if (!forward && !backward) return -1;
  const int next = NextEnabledTab(target, forward);
  return next < 0 ? -1 : CTabCtrl::DefWindowProc(message, WPARAM(next), lParam);
}

BOOL CTabCtrlEx::OnSelChanging() {
  const int pressed = HitTest(m_lastPress);
  return !IsTabEnabled(pressed) || !ActivePageAgrees();
}

void CTabCtrlEx::DrawItem(DRAWITEMSTRUCT* item) {
  CDC& dc = *item->hDC;
  const int index = int(item->itemID);
  const bool selected = item->itemState & ODS_SELECTED;
  const CRect place = item->rcItem;
  dc.FillSolidRect(&place, GetSysColor(COLOR_BTNFACE));
  const CString text = GetItemText(index);
  const CSize extent = dc.GetTextExtent(text.GetString(), text.GetLength());
  const int x = place.left + (selected ? kSelectedIndent : kIndent);
  const int y = place.top + (place.Height() - extent.cy) / 2 + (selected ? 0 : kLowered);
  dc.SetBkMode(TRANSPARENT);
  const COLORREF previous = dc.GetTextColor();
  if (IsTabEnabled(index)) {
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  } else {
    dc.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.ExtTextOut(x + 1, y + 1, 0, nullptr, text.GetString(), UINT(text.GetLength()));
    dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
  }
  dc.ExtTextOut(x, y, 0, nullptr, text.GetString(), UINT(text.GetLength()));
  dc.SetTextColor(previous);
}
