#include "platform/ui/CmdTarget.h"

#include "platform/ui/Menu.h"
#include "platform/ui/Wnd.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY end{0, 0, 0, 0, nullptr, nullptr};
  static const AFX_MSGMAP map{nullptr, &end, 0};
  return &map;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT message, UINT code, UINT id) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (size_t i = 0; i < map->count; ++i) {
      const AFX_MSGMAP_ENTRY& entry = map->lpEntries[i];
      const UINT number = entry.pRegistered ? *entry.pRegistered : entry.nMessage;
      if (number != message || (entry.pRegistered && number == 0)) continue;
      if ((message == WM_COMMAND || message == WM_NOTIFY) &&
          (entry.nCode != code || id < entry.nID || id > entry.nLastID))
        continue;
      return &entry;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  const AFX_MSGMAP_ENTRY* entry = FindEntry(WM_COMMAND, UINT(code), id);
  if (!entry) return FALSE;
  if (info) {
    info->pTarget = this;
    return TRUE;
  }
  entry->thunk(*this, AFX_MSGCALL{WM_COMMAND, MAKEWPARAM(WORD(id), WORD(code)), 0, id, extra});
  return TRUE;
}

void CCmdUI::Enable(BOOL on) {
  m_bEnableChanged = TRUE;
  if (m_pMenu) m_pMenu->EnableMenuItem(m_nID, on ? MF_ENABLED : MF_GRAYED);
  if (m_pOther) m_pOther->EnableWindow(on);
}

void CCmdUI::SetCheck(int check) {
  if (m_pMenu) m_pMenu->CheckMenuItem(m_nID, check ? MF_CHECKED : MF_UNCHECKED);
}

void CCmdUI::SetText(LPCWSTR text) {
  if (m_pMenu) m_pMenu->ModifyMenu(m_nID, MF_STRING, m_nID, text);
  if (m_pOther) m_pOther->SetWindowText(CString(text));
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
  if (!target) return FALSE;
  // Separators and blank panes have no command.
  if (m_nID == 0) return TRUE;
  m_bEnableChanged = FALSE;
  m_bContinueRouting = FALSE;
  const BOOL handled = target->OnCmdMsg(m_nID, int(CN_UPDATE_COMMAND_UI), this, nullptr);
  if (handled && !m_bContinueRouting) return TRUE;
  if (disableIfNoHandler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info;
    Enable(target->OnCmdMsg(m_nID, int(CN_COMMAND), this, &info));
  }
  return handled;
}

BOOL IsCommandEnabled(CCmdTarget* target, UINT id) {
  struct CProbe : CCmdUI {
    BOOL enabled = TRUE;
    void Enable(BOOL on) override {
      m_bEnableChanged = TRUE;
      enabled = on;
    }
    void SetCheck(int) override {}
    void SetText(LPCWSTR) override {}
  } probe;
  probe.m_nID = id;
  probe.DoUpdate(target, TRUE);
  return probe.enabled;
}

CPoint AfxThunk::PointOf(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }

CWnd* AfxThunk::WndOf(WPARAM handle) { return CWnd::FromHandle(reinterpret_cast<HWND>(handle)); }
