#include "platform/ui/Frame.h"

#include "platform/ui/WinApp.h"

BOOL CDocument::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  return CCmdTarget::OnCmdMsg(id, code, extra, info) || (m_pDocTemplate && m_pDocTemplate->OnCmdMsg(id, code, extra, info));
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  return CWnd::OnCmdMsg(id, code, extra, info) || (m_pDocument && m_pDocument->OnCmdMsg(id, code, extra, info));
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, extra, info)) return TRUE;
  if (CWnd::OnCmdMsg(id, code, extra, info)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(id, code, extra, info);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Menus and accelerators: a command that nothing enables is not run.
  if (lParam == 0) {
    struct CProbe : CCmdUI {
      BOOL enabled = TRUE;
      void Enable(BOOL on) override {
        m_bEnableChanged = TRUE;
        enabled = on;
      }
      void SetCheck(int) override {}
      void SetText(LPCWSTR) override {}
    } probe;
    probe.m_nID = LOWORD(wParam);
    probe.DoUpdate(this, TRUE);
    if (!probe.enabled) return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}
