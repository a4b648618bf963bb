#pragma once
// The main window's authored resources: the menu bar (menu 129), the docking-area menu (537), the
// chart-tab menu (641), accelerator table 128, the strings of the frame, its menus and the
// application commands, the eleven toolbars with their picture strips, and the application
// commands whose subsystems come in later layers.
#include <span>

#include "platform/ResModule.h"
#include "platform/Types.h"
#include "platform/ui/Accelerators.h"

class CMenu;

// Resource ids.
constexpr UINT IDR_MAINFRAME = 128, IDR_MAIN_MENU = 129, IDR_BAR_CONTEXT = 537, IDR_CHART_TABS = 641;
constexpr UINT IDR_TEMPLATE_APPLY = 421, IDR_TEMPLATE_CONTEXT = 423, IDR_BOX_TEMPLATE_CONTEXT = 476;

// Places in menu 129 that the dynamic menus rely on (positions count separators).
constexpr int kFileMenu = 0, kRecentFilePosition = 20;
constexpr int kWindowMenu = 8;
constexpr int kViewMenu = 2, kToolbarsSubMenu = 15;
constexpr int kFormatMenu = 4, kChartStylesSubMenu = 6, kChartRulesSubMenu = 8;
constexpr int kChartMenu = 7, kGroupsSubMenu = 5, kChartListSubMenu = 12;

// Makes the main program's resources the program's own, searched first (once), and gives their module.
HINSTANCE GetMainResources();

// Builds menu 129, 537 or 641; false for another id.
BOOL LoadMainMenu(UINT id, CMenu& menu);
// Accelerator table 128; the caller destroys it.
HACCEL LoadMainAccelerators();

// One toolbar as the frame hands it to its toolbar manager. Its title is the string of its id;
// the toolbar resource holds `buttons`, the strip one 16 x 16 picture per button that is not a
// separator.
struct MainToolbar {
  UINT id;
  UINT resource;
  UINT strip;
  std::span<const WORD> buttons;  // 0 is a separator
  DWORD alignment;
  UINT dockBar;
  UINT dockNextTo;  // 0: none
  bool docked;
  bool visible;
};
std::span<const MainToolbar> MainToolbars();
constexpr int kToolbarImageSize = 16;

// The commands whose pictures the desktop's icon theme names (freedesktop icon names); the
// program's own pictures stay for the others and where the theme has no such icon.
struct ThemeIcon {
  UINT id;
  const char* name;
};
std::span<const ThemeIcon> MainThemeIcons();
