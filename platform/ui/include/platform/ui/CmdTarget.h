#pragma once
// Objects that take commands through their message maps, and the update pass that asks them
// whether a command is enabled, checked or named before a menu or a toolbar shows it.
#include "platform/ui/MsgMap.h"

// Given to OnCmdMsg to ask whether a handler exists, without running it.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget = nullptr;
};

class CCmdTarget {
public:
  virtual ~CCmdTarget() = default;
  // Runs the handler of the command (or its update handler, for CN_UPDATE_COMMAND_UI with the
  // CCmdUI as `extra`); FALSE when this object has none. Derived classes route further.
  virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info);

protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }
  // The first entry of the maps (this class's first, then its bases') for the message and code
  // whose id range holds `id`.
  const AFX_MSGMAP_ENTRY* FindEntry(UINT message, UINT code, UINT id) const;
};

class CMenu;
class CWnd;

// One item being updated: a menu item, a toolbar button or another user-interface element.
class CCmdUI {
public:
  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL on = TRUE);
  virtual void SetCheck(int check = 1);
  virtual void SetRadio(BOOL on = TRUE) { SetCheck(on ? 1 : 0); }
  virtual void SetText(LPCWSTR text);
  void ContinueRouting() { m_bContinueRouting = TRUE; }
  // Routes the update to the target; without an update handler the item is enabled when the
  // target has a handler for the command, and disabled when `disableIfNoHandler` says so. An item
  // without a command (id 0) is left as it is.
  BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CMenu* m_pMenu = nullptr;
  CWnd* m_pOther = nullptr;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
};

// Whether the target's update pass enables the command, as a menu item would show it.
BOOL IsCommandEnabled(CCmdTarget* target, UINT id);
