#pragma once
// Trims a context menu to what can be chosen now: commands the hub's window disables go (unless
// listed in `keep`), submenus left empty go, and no separator is left doubled or at the end.
// True when the menu keeps an item; a missing menu counts as kept. The chart tools trim their
// context menus with it too.
#include <list>

#include "platform/Types.h"

class CMenu;

bool ClearPopupMenu(CMenu* menu, std::list<UINT>* keep = nullptr);
