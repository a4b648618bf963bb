#pragma once
// The owner-drawn menu kit's popup menu: a menu whose items show the images of a toolbar. The
// toolbar resource and the bitmap strip of one id give each command its image, as the toolbar kit
// reads them (ToolBarKit.h); the images go to the items the menu holds when they are loaded.
#include "platform/ui/Menu.h"

class CNewMenu : public CMenu {
public:
  // The images of the toolbar and bitmap resources of this id for the menu's items, popups
  // included; false when either resource is missing or the strip holds too few images.
  BOOL LoadToolBar(UINT toolbarId);
};
