#include "wizard/profiles/ProfilePage.h"

#include <QWidget>

#include "platform/ui/MsgMap.h"

BEGIN_MESSAGE_MAP(CProfilePage, CHelpDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

CProfilePage::CProfilePage(const DLGTEMPLATE& dialog, CWnd* parent, SIZE smallest) : CHelpDlg(dialog, parent), m_smallest(smallest) {}

bool CProfilePage::Create(CWnd* parent) {
  if (!CHelpDlg::Create(parent)) return false;
  ShowWindow(SW_SHOW);
  return true;
}

BOOL CProfilePage::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  // The dialog around the page has the grip.
  m_layout.ShowSizeGrip(false);
  m_layout.Attach(this);
  // Made at its template's fixed size, the page takes the size its place-holder gives it.
  GetSafeHwnd()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  return TRUE;
}

void CProfilePage::Grow(std::initializer_list<Growth> rules) {
  for (const Growth& rule : rules) m_layout.AddItem(rule.id, rule.left, rule.top, rule.right, rule.bottom);
  Arrange();
}

void CProfilePage::Arrange() {
  if (m_layout.IsAttached()) m_layout.Layout();
}

void CProfilePage::OnSize(UINT, int, int) { Arrange(); }

void CProfilePage::Move(const RECT* rect) {
  if (!GetSafeHwnd() || !rect) return;
  MoveWindow(*rect, TRUE);
  // A hidden page hears of its new size only when it shows: its controls are placed now.
  Arrange();
}

bool CProfilePage::GetMinSize(SIZE* out) {
  if (!out) return false;
  *out = GetSafeHwnd() ? m_smallest : SIZE{0, 0};
  return true;
}
