#pragma once
// The context menus of the docking area: the palette toggles of menu 537, then for the bars the
// toolbars by name (the predefined ones, then the user's) and "Customize...", for a docking
// window "Close". Built afresh each time it opens.
#include <map>
#include <vector>

#include "platform/ui/Menu.h"

class CControlBar;

// The first and last command of the toolbar items.
constexpr UINT ID_FIRST_TOOLBAR_ITEM = 53249, ID_LAST_TOOLBAR_ITEM = 53503;
// Toolbars with lower ids are the program's own.
constexpr UINT kFirstUserToolbarId = 0xE820;
constexpr UINT kStandardToolbarId = 0xE800;

// The toolbars among the bars in the list's order: the program's toolbars by title, then the
// user's by title, exact comparison; the Standard toolbar keeps its place.
std::vector<CControlBar*> ListedToolbars(const std::vector<CControlBar*>& bars);

// One item per listed toolbar at the end of the menu, checked when it shows, with ids from
// ID_FIRST_TOOLBAR_ITEM; the map learns each item's toolbar.
void AppendToolbarItems(CMenu& menu, const std::vector<CControlBar*>& bars, std::map<UINT, CControlBar*>& toolbarMap);

class CBarContextMenu {
public:
  // Without menu 537 the menu is empty.
  CBarContextMenu();
  CMenu* GetPopup() const { return m_popup; }
  // One item per listed toolbar, checked when it shows; the map learns each item's toolbar.
  void AppendToolbars(const std::vector<CControlBar*>& bars, std::map<UINT, CControlBar*>& toolbarMap);
  // A separator and "Customize...".
  void AppendCustomize();
  // "Close" of the docking window the menu is for.
  void AppendClose();

private:
  CMenu m_menu;
  CMenu m_empty;
  CMenu* m_popup = nullptr;
};
