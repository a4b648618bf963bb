#pragma once
// The main frame's palettes: which palette it makes for an id, the docking windows of a new
// workspace, and the commands that show and toggle palettes.
//
// The frame makes the palettes whose classes exist (Welcome, Sub-charts, Tree); a maker set here
// makes every palette in their place, as the tests do with palettes of their own. Ids outside the
// palette ids (and 103) make none.
#include <functional>
#include <span>
#include <vector>

#include "ZTViewCtrl/PaletteManager.h"

enum EPaletteId : unsigned {
  kProfilePalette = 100,
  kSubChartsPalette = 101,
  kReportsPalette = 102,
  kDirectoryPalette = 104,
  kTemplatesPalette = 105,
  kFindByPhotoPalette = 106,
  kWelcomePalette = 107,
  kSearchPalette = 108,
  kQuickChartPalette = 109,
  kTreePalette = 110,
  kCommentsPalette = 111,
};

// A new palette with its window under the parent, or null.
using PaletteMaker = std::function<CZTPalette*(unsigned id, IPaletteManager* manager, CWnd* parent)>;
// An empty maker makes the frame's own palettes again.
void SetPaletteMaker(PaletteMaker maker);
CZTPalette* MakePalette(unsigned id, IPaletteManager* manager, CWnd* parent);

// The docking windows of a first start: Welcome and Templates (the other side palettes hidden) on
// the right, Find by Photo floating and hidden, Comments at the bottom and hidden.
std::vector<TZTDockBar> InitialDockBars();

// A frame command that shows (or toggles) a palette.
struct PaletteCommand {
  UINT id;
  unsigned palette;
  bool toggle;
};
std::span<const PaletteCommand> PaletteCommands();
const PaletteCommand* FindPaletteCommand(UINT id);

// The docking-window commands of the dock context menu.
constexpr UINT ID_FLOAT_ACTIVE_WND = 33042, ID_DOCK_ACTIVE_WND = 33044, ID_CLOSE_ACTIVE_WND = 33046,
               ID_CLOSE_ACTIVE_PALETTE = 33057;
// The toggle that is also enabled when its palette cannot be made.
constexpr UINT ID_WELCOME_TO_ZENTARA = 33063;
