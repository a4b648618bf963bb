#pragma once
// Menus over QMenu: items by command id, popups, and TrackPopupMenu's modal choice.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/ResModule.h"
#include "platform/Types.h"

#include <QMetaObject>
#include <QPointer>

class QMenu;
class QAction;
class CWnd;

constexpr UINT MF_STRING = 0x0000, MF_ENABLED = 0x0000, MF_GRAYED = 0x0001, MF_DISABLED = 0x0002,
               MF_UNCHECKED = 0x0000, MF_CHECKED = 0x0008, MF_POPUP = 0x0010, MF_SEPARATOR = 0x0800,
               MF_BYCOMMAND = 0x0000, MF_BYPOSITION = 0x0400, MF_MENUBARBREAK = 0x0020, MF_OWNERDRAW = 0x0100;
constexpr UINT TPM_LEFTALIGN = 0x0000, TPM_RIGHTBUTTON = 0x0002, TPM_NONOTIFY = 0x0080, TPM_RETURNCMD = 0x0100;

// A menu resource is UTF-8 text, one item a line, leading blanks ignored: "<id> <text>" is a
// command, "-" a separator, "{ <text>" opens a popup that a line "}" closes.
inline const LPCWSTR RT_MENU = MAKEINTRESOURCEW(4);

// The resource entry of a menu text.
template <std::size_t N>
ResData MenuResource(UINT id, const char (&text)[N]) {
  return {4, nullptr, id, nullptr, reinterpret_cast<const BYTE*>(text), DWORD(N - 1)};
}

class CMenu {
public:
  CMenu();
  ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  BOOL CreatePopupMenu();
  BOOL DestroyMenu();
  // Builds the menu of the resource (along the resource chain); false when it is missing or
  // malformed (with a warning on stderr), the menu then left unmade.
  BOOL LoadMenu(UINT id);
  // `id` is the command id, or with MF_POPUP the address of a CMenu that this menu then owns.
  // MF_OWNERDRAW items are measured and drawn by the menu-bar feature attached to the menu, in a
  // grid after the other items; MF_MENUBARBREAK starts a new column of that grid.
  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCWSTR text = nullptr);
  BOOL ModifyMenu(UINT item, UINT flags, UINT_PTR id, LPCWSTR text);
  // A new command item or separator before the item (at the end when there is none).
  BOOL InsertMenu(UINT item, UINT flags, UINT_PTR id = 0, LPCWSTR text = nullptr);
  // A command item or separator; popups stay.
  BOOL DeleteMenu(UINT item, UINT flags);
  // Takes any item out of the menu, a popup too (which this menu still owns, unshown).
  BOOL RemoveMenu(UINT item, UINT flags);
  // The item's text; 0 and an empty text when there is no such item.
  int GetMenuString(UINT item, CString& text, UINT flags) const;
  // The previous state (MF_ENABLED or MF_GRAYED), -1 when there is no such item.
  UINT EnableMenuItem(UINT item, UINT flags);
  UINT CheckMenuItem(UINT item, UINT flags);
  UINT GetMenuState(UINT item, UINT flags) const;
  int GetMenuItemCount() const;
  UINT GetMenuItemID(int position) const;
  CMenu* GetSubMenu(int position) const;
  // Shows the menu at the screen point after the owner's update pass over its items (commands
  // without a handler are disabled); the highlighted item's prompt is the main window's status
  // text (WM_SETMESSAGESTRING with its id), and the idle message once the menu closes after one. With TPM_RETURNCMD answers the chosen id (0 for none);
  // otherwise posts the choice to the owner as WM_COMMAND and answers TRUE when one was made.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const void* unused = nullptr);
  QMenu* GetQMenu() const { return m_menu.get(); }

private:
  QAction* Find(UINT item, UINT flags) const;
  // The menu's items, without the grid that shows its owner-drawn ones.
  QList<QAction*> Items() const;
  void UpdateItems(CWnd* owner, BOOL disableIfNoHandler);
  void ConnectPrompts(std::vector<QMetaObject::Connection>& connections, bool& prompted,
                      QPointer<QAction>& picked) const;

  std::unique_ptr<QMenu> m_menu;
  std::vector<std::unique_ptr<CMenu>> m_popups;
  std::vector<std::unique_ptr<CMenu>> m_removed;
};

using HMENU = CMenu*;
