// The Quick Chart panel's two HTML pages: the descriptions its balloon shows, one element per
// description number, and the Design section's text with its three template links.
#include <span>
#include <string_view>

#include "res/MainResourceParts.h"

namespace {

constexpr UINT kHtmlType = 23;

constexpr std::string_view kDescriptionPage = R"(<html>
<head><style>
body { background-color: #dcebfe; color: #000000; font-size: 8pt; font-family: Verdana, Arial; margin: 0px; }
a { color: #0000ff; }
</style></head>
<body scroll="no" style="cursor: default">
<div id="mes_0">The Quick Chart panel is a great tool for first time users or users that want to create simple charts. <a href="<ClickVL>" target="_blank">Click here</a> to visit the Zentara Resource Center.</div>
<div id="mes_lft">Insert a box to the left of the selected box.</div>
<div id="mes_rgt">Insert a box to the right of the selected box.</div>
<div id="mes_ass">Add an assistant below and to the right of the selected box.</div>
<div id="mes_mngr">Insert a manager above the selected box.</div>
<div id="mes_sbrd">Insert a subordinate below the selected box.</div>
<div id="mes_dlt">Delete the selected box.</div>
<div id="mes_mv_lft">Move the selected box one position to the left. For vertical styles, boxes are moved up one position.</div>
<div id="mes_mv_rght">Move the selected box on position to the right. For vertical styles, boxes are moved down one position.</div>
<div id="mes_mv_up_lft">Move the selected box up one level and position it to the left of its current manager.</div>
<div id="mes_mv_up_rght">Move the selected box up one level and position it to the right of its current manager.</div>
<div id="mes_mv_dn_lft">Move the selected box down one level and position it on the left.</div>
<div id="mes_mv_dn_rght">Move the selected box down one level and position it on the right.</div>
<div id="mes_cont">Enter data into chart boxes.</div>
<div id="mes_lay">Rearrange, display or hide fields within the selected box.</div>
<div id="mes_form">Change the shape, color or border style of the selected box.</div>
<div id="mes_fld">Define additional fields for display within your chart.</div>
<div id="mes_sect_move">Rearrange boxes in your chart.</div>
<div id="mes_sect_add">Add boxes to your chart.</div>
<div id="mes_sect_fmt">Format and edit chart boxes.</div>
<div id="mes_sect_tmpl">Use one of the predefined Zentara templates to format your chart.</div>
<div id="mes_dsgn_box">Box templates change only the format of boxes; the content of boxes remains unchanged.</div>
<div id="mes_brnch">Branch templates reformat the layout of your chart.</div>
<div id="mes_templ">Design templates change the "look and feel" of your chart.</div>
</body>
</html>
)";

constexpr std::string_view kDesignPage = R"(<html>
<head><style>
body { background-color: #dcebfe; font-size: 8pt; font-family: Verdana, Arial; margin: 0px; }
a { color: #0000ff; text-decoration: underline; }
</style></head>
<body id="body_id" scroll="no">
<div>Use Zentara templates to format <a id="boxes_id" href="#boxes_id">boxes</a>, specify <a id="branch_id" href="#branch_id">branch styles</a> and to set the background of your <a id="chart_id" href="#chart_id">chart</a>.</div>
</body>
</html>
)";

const BYTE* Bytes(std::string_view text) { return reinterpret_cast<const BYTE*>(text.data()); }

}  // namespace

std::span<const ResData> MainQuickChartPages() {
  static const ResData pages[] = {
      {kHtmlType, nullptr, 790, nullptr, Bytes(kDescriptionPage), DWORD(kDescriptionPage.size())},
      {kHtmlType, nullptr, 788, nullptr, Bytes(kDesignPage), DWORD(kDesignPage.size())},
  };
  return pages;
}
