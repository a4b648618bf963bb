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
constexpr char kRecordMenu[] = R"(
{ MRBChild Controller Context
  57635 Cu&t	Ctrl+X
  57634 &Copy	Ctrl+C
  32921 Copy C&ontents
  32899 Cop&y Format
  -
  32802 Font...
  33061 &Box Properties...	F12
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
// The menus of one selected element: a box, a comment, and free tables, pictures, texts and
// legends.
constexpr char kBoxMenu[] = R"(
{ Box Context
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
  198 Co&mment
  33250 &Edit Comment
  33248 &Delete Comment
  33259 Sho&w Comment
  -
  33031 Format &Date...
}
)";
constexpr char kCommentMenu[] = R"(
{ Comment Context
  459 Edit &Text
  -
  33250 &Edit Comment
  33248 &Delete Comment
  33259 Sho&w Comment
}
)";
constexpr char kFreeTableMenu[] = R"(
{ Free Table Controller Context
  57635 Cu&t	Ctrl+X
  57634 &Copy	Ctrl+C
  57637 &Paste	Ctrl+V
  150 De&lete	Del
  -
  459 Edit &Text
  -
  382 Bring to Fron&t
  383 Send to Bac&k
  32911 Bring &Forward
  32912 Send &Backward
  -
  33184 Table Pr&operties...
}
)";
constexpr char kFreePictureMenu[] = R"(
{ Free Picture Controller Context
  57635 Cu&t	Ctrl+X
  57634 &Copy	Ctrl+C
  57637 &Paste	Ctrl+V
  150 De&lete	Del
  -
  462 Select/Replace P&icture...
  -
  32813 Edit Hyper&link...
  32814 &Open Hyperlink
  33088 &Copy Hyperlink
  33220 &Remove Hyperlink
  -
  382 Bring to Fron&t
  383 Send to Bac&k
  32911 Bring &Forward
  32912 Send &Backward
  -
  169 Ancho&r
  33011 U&nanchor
}
)";
constexpr char kFreeTextMenu[] = R"(
{ Free Text Controller Context
  57635 Cu&t	Ctrl+X
  57634 &Copy	Ctrl+C
  57637 &Paste	Ctrl+V
  150 De&lete	Del
  -
  459 Edit &Text
  32990 Format &Date...
  -
  32813 Edit Hyper&link...
  32814 &Open Hyperlink
  33088 &Copy Hyperlink
  33220 &Remove Hyperlink
  -
  382 Bring to Fron&t
  383 Send to Bac&k
  32911 Bring &Forward
  32912 Send &Backward
  -
  169 Ancho&r
  33011 U&nanchor
}
)";
constexpr char kLegendMenu[] = R"(
{ Legend Context
  57635 Cu&t	Ctrl+X
  57634 &Copy	Ctrl+C
  57637 &Paste	Ctrl+V
  150 De&lete	Del
  -
  382 Bring to Fron&t
  383 Send to Bac&k
  32911 Bring &Forward
  32912 Send &Backward
  -
  169 Ancho&r
  33011 U&nanchor
  -
  33180 Le&gend Properties...
}
)";
constexpr char kLegendKeyMenu[] = R"(
{ Legen controller context
  33187 &Format Key...
  -
  33192 &Clear
}
)";
constexpr char kFreeFormMenu[] = R"(
{ Free Form Context
  { &Connect
    33207 &Top
    33208 &Bottom
    33205 &Left
    33206 &Right
  }
  33209 &Flip Connecting Lines
  -
  33182 Sna&p To Chart
}
)";
constexpr char kFieldsMenu[] = R"(
{ Fields Controller Context
  57635 Cu&t	Ctrl+X
  57634 &Copy	Ctrl+C
  57637 &Paste	Ctrl+V
  150 De&lete	Del
  -
  33092 &Undo	Ctrl+Z
  33093 &Redo	Ctrl+Y
  -
  459 Edit &Text
  462 Select/Replace P&icture...
  -
  32813 Edit Hyper&link...
  32814 &Open Hyperlink
  33088 &Copy Hyperlink
}
)";
constexpr char kPictureFieldMenu[] = R"(
{ Picture Field Controller Context
  57635 Cu&t	Ctrl+X
  57634 &Copy	Ctrl+C
  57637 &Paste	Ctrl+V
  150 De&lete	Del
  -
  33092 &Undo	Ctrl+Z
  33093 &Redo	Ctrl+Y
  -
  462 Select/Replace P&icture...
  { &Hyperlink
    32813 Edit Hyper&link...
    32814 &Open Hyperlink
    33088 &Copy Hyperlink
  }
  -
  33084 Picture P&roperties...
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
  static const ResData menus[] = {
      MenuResource(240, kSelectMenu),      MenuResource(241, kNewMenu),       MenuResource(243, kPersonMenu),
      MenuResource(245, kTextEditorMenu),  MenuResource(246, kSubChartMenu),  MenuResource(644, kBoxMenu),
      MenuResource(796, kCommentMenu),     MenuResource(759, kFreeTableMenu), MenuResource(642, kFreePictureMenu),
      MenuResource(643, kFreeTextMenu),    MenuResource(765, kLegendMenu),
      MenuResource(768, kFreeFormMenu),    MenuResource(247, kFieldsMenu),    MenuResource(538, kPictureFieldMenu),
      MenuResource(773, kRecordMenu),      MenuResource(760, kLegendKeyMenu)};
  static CResModule module("Zentara7Menus", nullptr, 0, menus, std::size(menus));
  static CLibraryResources entry(&module, u"ZT7Res");
  return menu.LoadMenu(id);
}
