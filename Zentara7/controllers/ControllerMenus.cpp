#include "controllers/ControllerMenus.h"

#include <iterator>

#include "platform/ResModule.h"
#include "platform/ui/Menu.h"

namespace {

// An item's accelerator text follows a tab.
constexpr char kSelectMenu[] = R"(
{ Select Controller Context
  57635 Cu&t	Ctrl+X
  57634 &Copy	Ctrl+C
  57637 &Paste	Ctrl+V
  150 De&lete	Del
  -
  459 Edit &Text
  462 Select/Replace P&icture...
  -
  32813 Edit Hyper&link...
  32814 &Open Hyperlink
  33088 &Copy Hyperlink
  33220 &Remove Hyperlink
  -
  33250 &Edit Comment
  33248 &Delete Comment
  33259 Sho&w Comment
  -
  32990 Format &Date...
}
)";
constexpr char kNewMenu[] = R"(
{ New Controller Context
  33092 &Undo	Ctrl+Z
  33093 &Redo	Ctrl+Y
}
)";
constexpr char kPersonMenu[] = R"(
{ Person Controller Context
  57635 Cu&t	Ctrl+X
  57634 &Copy	Ctrl+C
  57637 &Paste	Ctrl+V
  -
  33092 &Undo	Ctrl+Z
  33093 &Redo	Ctrl+Y
  -
  459 Edit &Text
  462 Select P&icture...
}
)";
constexpr char kTextEditorMenu[] = R"(
{ Text Editor Context
  33092 &Undo	Ctrl+Z
  -
  57635 Cu&t	Ctrl+X
  57634 &Copy	Ctrl+C
  57637 &Paste	Ctrl+V
  -
  425 &Edit Date
}
)";
constexpr char kSubChartMenu[] = R"(
{ Select Controller Sub-chart Context
  57637 &Paste	Ctrl+V
  -
  33092 &Undo	Ctrl+Z
  33093 &Redo	Ctrl+Y
}
)";

}  // namespace

bool LoadControllerMenu(UINT id, CMenu& menu) {
  static const ResData menus[] = {MenuResource(240, kSelectMenu), MenuResource(241, kNewMenu),
                                  MenuResource(243, kPersonMenu), MenuResource(245, kTextEditorMenu),
                                  MenuResource(246, kSubChartMenu)};
  static CResModule module("Zentara7Menus", nullptr, 0, menus, std::size(menus));
  static CLibraryResources entry(&module, u"ZT7Res");
  return menu.LoadMenu(id);
}
