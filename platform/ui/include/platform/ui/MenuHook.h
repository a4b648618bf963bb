#pragma once
// Sees each left-button press, at its screen point, while a popup menu of this thread runs its
// loop (TrackPopupMenu); a handler that answers true has ended the menu and the press goes no
// further. One hook is installed at a time: a second one stays uninstalled.
#include <functional>

#include "platform/gdi/GdiTypes.h"

class CMenuPressHook {
public:
  using Handler = std::function<bool(POINT screen)>;
  explicit CMenuPressHook(Handler handler);
  ~CMenuPressHook();
  CMenuPressHook(const CMenuPressHook&) = delete;
  CMenuPressHook& operator=(const CMenuPressHook&) = delete;
  bool IsInstalled() const { return m_installed; }
  // The handler of the installed hook, or none.
  static const Handler* Current();

private:
  Handler m_handler;
  bool m_installed = false;
};
