#include "wizard/CProgressDlg.h"

#include <chrono>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr UINT IDS_IMPORTED_RECORDS = 4379;
// Steps come far faster than anyone reads them: the events and the count are taken this often.
constexpr auto kRefreshInterval = std::chrono::milliseconds(50);

CString CountText(int count) {
  CString text;
  AfxLoadString(IDS_IMPORTED_RECORDS, text);
  text.Replace(u"%d", FromUtf8(std::to_string(count)));
  return text;
}

}  // namespace

IImportProgress* DoXImportProgress(CWnd* parent, bool cancellable) {
  auto* dialog = new CProgressDlg;
  if (!dialog->Open(parent, cancellable)) {
    delete dialog;
    return nullptr;
  }
  return dialog;
}

CProgressDlg::CProgressDlg() : CDialog(IDD) {}

bool CProgressDlg::Open(CWnd* parent, bool cancellable) {
  if (!Create(parent) || !GetSafeHwnd()) return false;
  CWnd* cancel = GetDlgItem(IDCANCEL);
  CWnd* bar = GetDlgItem(IDC_PROGRESS);
  if (!cancellable && cancel && bar) {
    cancel->ShowWindow(SW_HIDE);
    CRect cancelPlace, barPlace;
    cancel->GetWindowRect(&cancelPlace);
    bar->GetWindowRect(&barPlace);
    CPoint topLeft(barPlace.left, barPlace.top);
    ScreenToClient(&topLeft);
    bar->MoveWindow(topLeft.x, topLeft.y, cancelPlace.right - barPlace.left, barPlace.Height());
  }
  CentreOn(parent);
  ShowWindow(SW_SHOW);
  UpdateWindow();
  return true;
}

void CProgressDlg::CentreOn(CWnd* parent) {
  if (!parent || !parent->GetSafeHwnd()) return;
  CRect outer, own;
  parent->GetWindowRect(&outer);
  GetWindowRect(&own);
  MoveWindow(outer.left + (outer.Width() - own.Width()) / 2, outer.top + (outer.Height() - own.Height()) / 2,
             own.Width(), own.Height());
}

void CProgressDlg::Close() {
  DestroyWindow();
  delete this;
}

void CProgressDlg::Start(bool counted, int total) {
  m_counted = counted;
  CWnd* bar = GetDlgItem(IDC_PROGRESS);
  CWnd* count = GetDlgItem(IDC_COUNT);
  if (!bar || !count) return;
  count->ShowWindow(counted ? SW_HIDE : SW_SHOW);
  bar->ShowWindow(counted ? SW_SHOW : SW_HIDE);
  if (counted) {
    CProgressCtrl progress(bar->GetSafeHwnd());
    progress.SetRange32(0, total);
    progress.SetStep(1);
    progress.SetPos(0);
  }
}

bool CProgressDlg::DueForRefresh() {
  const auto now = std::chrono::steady_clock::now();
  if (now - m_lastRefresh < kRefreshInterval) return false;
  m_lastRefresh = now;
  return true;
}

bool CProgressDlg::Step(int count) {
  const bool refresh = DueForRefresh();
  if (refresh) AfxPumpWaitingMessages();
  if (!GetSafeHwnd()) return !m_canceled;
  if (m_counted) {
    // The bar counts every step, so that it ends where the work does.
    if (CWnd* bar = GetDlgItem(IDC_PROGRESS)) CProgressCtrl(bar->GetSafeHwnd()).StepIt();
  } else if (refresh) {
    if (CWnd* text = GetDlgItem(IDC_COUNT)) text->SetWindowText(CountText(count));
  }
  return !m_canceled;
}

void CProgressDlg::HideBar() {
  if (CWnd* bar = GetDlgItem(IDC_PROGRESS)) bar->ShowWindow(SW_HIDE);
}
