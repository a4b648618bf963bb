#include <iterator>

#include "platform/ui/Menu.h"
#include "res/MainResourceParts.h"
#include "res/MainResources.h"

namespace {

// An item's keys follow a tab. The Toolbars, Chart List and the first part of Groups are filled
// while they open; the Chart Styles items are drawn by the chart-style helper in four columns
// (read down each column), named by their places.
constexpr char kMainMenu[] = R"(
{ &File
  57600 &New...	Ctrl+N
  33033 New &Org Chart
  57601 &Open...	Ctrl+O
  57602 &Close
  273 &Close All Projects
  -
  57603 &Save	Ctrl+S
  57604 Save &As...
  32929 Protect Pro&ject
  132 Pro&ject Properties...
  -
  { Publish &To
    302 &PowerPoint...
    303 &Word...
    32874 &Zentara Plug-in...
    304 &HTML...
    305 P&DF...
    306 P&rinter...
  }
  131 Launch Pu&blish Wizard...
  57612 Sen&d as E-Mail...
  -
  57606 Pa&ge Setup...
  57606 P&rint Setup...
  57609 Print Pre&view
  57607 &Print...	Ctrl+P
  -
  57616 Recent File
  -
  57665 E&xit	Ctrl+Q
}
{ &Edit
  33092 &Undo	Ctrl+Z
  33093 &Redo	Ctrl+Y
  -
  57635 Cu&t	Ctrl+X
  57634 &Copy	Ctrl+C
  32921 Copy C&ontents
  32899 Cop&y Format	Ctrl+Shift+C
  57637 &Paste	Ctrl+V
  33156 Paste As Ne&w Document
  150 De&lete	Del
  -
  { &Select
    154 &All	Ctrl+A
    155 All Assis&tants
    156 All &Co-Managers
    157 All &Managers
    158 All &Non-Managers
    32967 &Direct Reports
    159 &Peers	Ctrl+G
    160 &Branch	Ctrl+B
    161 &Lowest Level
    -
    33196 All Loc&ked Boxes
    32963 All H&idden Boxes
    162 All C&onnecting Lines
    163 All &Hidden Connecting Lines
    32910 All &Free Floating Objects
    164 All Ancho&red Objects
    33204 All Multi-Record Bo&xes
    -
    33172 &Select Boxes with Similar Formatting
  }
  342 Select F&ields...
  165 Select Le&vels...
  -
  166 &Find...	Ctrl+F
  32932 Find &Next
  167 R&eplace...	Ctrl+R
  344 Find by P&hoto...	Ctrl+E
}
{ &View
  170 &Normal
  172 F&ull Screen
  32991 Master Pa&ge
  -
  32777 &Fit to Window	F8
  32934 Fit to &Width
  32935 &Actual Size
  32779 &Zoom To...
  32775 Zoom &In	Num +
  32776 Zoom &Out	Num -
  32800 Zoom &Rectangle
  32801 &Pan	F6
  33243 Zoom W&heel
  32778 Show Thum&bnail	Ctrl+H
  -
  { T&oolbars
  }
  { Pan&els
    33089 &Welcome
    33056 &Templates
    33052 &Directory
    33053 &Profile
    33055 &Reports
    33051 &Sub-charts
    33154 Se&arch
    33158 &Quick Chart
    33254 &Comments
    33251 Tr&ee
  }
  { Show &Levels
    1571 1
    1572 2
    1573 3
    1574 4
    1575 5
    1576 6
    1577 7
    1578 8
    1579 9
    1580 10
    1581 11
    1582 12
    1583 13
    1584 14
    1585 15
    1586 16
    183 Show Levels &Select...
  }
  -
  181 Show Hidden &Boxes
  179 Show Hidden Connecting Li&nes
  175 Show Hidden Fiel&ds
  176 Show Page Lin&es
  177 Show S&ymbols
  33237 Show Gr&id
  33238 Show Ruler
  33242 Show &Comments
}
{ &Insert
  186 &Subordinate	F2
  246 &Left Co-worker	Shift+F4
  247 &Right Co-worker	F4
  188 &Manager	Shift+F2
  185 &Assistant	F3
  -
  32933 &New Chart...
  { Sub-&charts
    400 &Insert Sub-chart Break
    401 &Remove Sub-chart Break
    399 &Create Sub-charts...
    33039 Remove &all Breaks
    402 &Up
    -
    404 &Peers and Above for New Splitted Sub-chart
  }
  -
  { L&ines
    249 &Diagonal
    248 &Horizontal or Vertical
    250 &Auxiliary
  }
  { S&hapes
    252 &Rectangle
    253 Rounde&d Rectangle
    254 &Octagon
  }
  195 &Text Box
  199 Pict&ure
  33179 Le&gend...
  33109 Ta&ble...
  { AutoT&ext Elements
    70 &Page #
    71 Page&s
    86 Sub-cha&rt #
    72 &Today
    73 &Created
    74 &Modified
    75 &Last Printed
    76 Current T&ime
    77 Pat&h
    78 &File Name
    79 &Author
    80 Author &E-mail
    81 Su&b-chart Name
    82 S&ub-chart Path
    83 Chart &Name
    84 &Group
    85 &Refreshed
  }
  -
  169 Ancho&r
  33011 U&nanchor
  198 Co&mment
  33218 H&yperlink...
}
{ F&ormat
  32802 &Font...	Ctrl+J
  33061 &Box Properties...	F12
  33062 &Line Properties...	Ctrl+L
  32936 For&mat Fields...
  428 Co&nditional Formatting...	Ctrl+K
  -
  { Ch&art Styles
    636 1
    600 2
    604 3
    608 4
    612 5
    616 6
    620 7
    636 8
    622 9
    626 10
    637 11
    637 12
    636 13
    601 14
    605 15
    609 16
    613 17
    617 18
    621 19
    636 20
    623 21
    627 22
    637 23
    637 24
    636 25
    602 26
    606 27
    610 28
    614 29
    618 30
    637 31
    636 32
    624 33
    628 34
    634 35
    635 36
    632 37
    603 38
    607 39
    611 40
    615 41
    619 42
    637 43
    633 44
    625 45
    629 46
    630 47
    631 48
  }
  207 &Spacing...
  { Chart &Rules
    33141 &Manage Rules...
  }
  { C&hart Properties
    33047 &Color and Lines...
    33049 &Shadow...
    33108 &Orientation...
    33175 Sub-chart &Arrows...
  }
  -
  { Or&der
    382 Bring to Fron&t
    383 Send to Bac&k
    32911 Bring &Forward
    32912 Send &Backward
  }
  { Al&ign
    33112 &Left
    33114 &Center
    33115 &Right
    33116 &Top
    33117 &Middle
    33118 &Bottom
  }
  418 &Hide
  419 Sho&w
  -
  33084 &Picture Properties...
  33180 Le&gend Properties...
  33184 Table Pr&operties...
  { Legend &Key
    33187 &Format Key...
    33192 &Clear
  }
}
{ &Tools
  335 &Spell Check...	F7
  135 &Sort...
  -
  32923 Sc&heduler...	Ctrl+U
  33029 &Publisher...
  -
  200 &Customize...
  242 &Options...
}
{ &Data
  138 &Define Fields...	Ctrl+D
  33174 De&fine Constants...
  33032 Photo &Manager...	Ctrl+M
  -
  310 &Import Data...	Ctrl+I
  32918 &Export Data...	Ctrl+T
  32898 Send to &Excel
  33223 P&ush Data...
  -
  133 &Refresh Data
  32992 Refresh &Properties
  32917 &Auto Recalculation
  32916 Re&calculate Formulas
  -
  33155 Consoli&dation...
}
{ &Chart
  32919 &Optimize Branch Styles
  32942 Center &Up/Down
  32943 Center &Left/Right
  32993 &Apply Template File...
  -
  { &Groups
    -
    319 &Manage Groups...
    32870 &Create Group
    33038 Edi&t Group
    33240 &E-mail Group...
    -
    32867 &Previous Group
    32868 &Next Group
  }
  { Re&structure
    33143 Group &Left
    33144 Group &Right
    33145 D&emote Left
    33146 &Demote Right
    33147 &Promote
    33148 &Ungroup
    33149 Demo&te Box
    33150 &Promote Box
  }
  33182 Sna&p To Chart
  -
  33065 &Rename Chart...
  32949 &Delete Chart
  -
  { C&hart List
  }
  -
  33178 Com&pare Charts...
  33257 &Merge Charts...
}
{ &Window
  57648 &New Window
  57650 &Cascade
  57651 &Tile
  32994 &Stack
  -
  440 C&lose All Windows
}
{ &Help
  140 &Index	F1
  141 &Keyboard
  142 &Commands
  143 Usi&ng Help
  -
  144 Zentara &Guided Tour
  145 Zentara &Tutorials
  148 &Zentara Online Support
  32987 &Resource Center
  146 My &Account
  -
  149 &System Info...
  57664 &About Zentara 7...
}
)";

// The palette toggles; the frame appends the toolbars and "Customize..." or "Close".
constexpr char kBarContextMenu[] = R"(
{ Bar Context
  33089 &Welcome
  33056 &Templates
  33052 &Directory
  33053 &Profile
  33055 &Reports
  33051 &Sub-charts
  33154 Se&arch
  33158 &Quick Chart
  33254 &Comments
  33251 Tr&ee
  -
}
)";

constexpr char kChartTabsMenu[] = R"(
{ Chart Tabs Context
  32933 &New Chart...
  32949 &Delete Chart
  33065 &Rename Chart...
}
)";

// The Templates palette's menus: its apply button's, and its lists' by the active list.
constexpr char kApplyPopupMenu[] = R"(
{ Apply Popup
  32887 Apply To &Selection
  32880 Apply To S&ub-chart
  32883 Apply To Entire &Chart
}
)";

constexpr char kTemplateContextMenu[] = R"(
{ Template Context
  32880 Apply To S&ub-chart
  32883 Apply To Entire &Chart
}
)";

constexpr char kBoxTemplateContextMenu[] = R"(
{ Template Context
  32887 Apply To &Selection
  32880 Apply To S&ub-chart
  32883 Apply To Entire &Chart
}
)";

}  // namespace

std::span<const ResData> MainMenuResources() {
  static const ResData menus[] = {MenuResource(IDR_MAIN_MENU, kMainMenu), MenuResource(IDR_BAR_CONTEXT, kBarContextMenu),
                                  MenuResource(IDR_CHART_TABS, kChartTabsMenu),
                                  MenuResource(IDR_TEMPLATE_APPLY, kApplyPopupMenu),
                                  MenuResource(IDR_TEMPLATE_CONTEXT, kTemplateContextMenu),
                                  MenuResource(IDR_BOX_TEMPLATE_CONTEXT, kBoxTemplateContextMenu)};
  return menus;
}

BOOL LoadMainMenu(UINT id, CMenu& menu) {
  if (id != IDR_MAIN_MENU && id != IDR_BAR_CONTEXT && id != IDR_CHART_TABS && id != IDR_TEMPLATE_APPLY &&
      id != IDR_TEMPLATE_CONTEXT && id != IDR_BOX_TEMPLATE_CONTEXT)
    return FALSE;
  GetMainResources();
  return menu.LoadMenu(id);
}
