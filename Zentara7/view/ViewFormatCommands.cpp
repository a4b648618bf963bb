// The chart view's format sheets of the whole chart and of lines, and the general Properties
// command that picks the sheet the current tool and selection call for (a lone legend or table
// its own). The sheets apply through
// the property panel's model, whose agent is the current tool, each apply one undo step.
#include <memory>
#include <vector>

#include "ZT5Wizard/DialogBasedProp.h"
#include "ZT5Wizard/FormatSheets.h"
#include "ZT5Wizard/LineChartSheets.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "Widgetry/XPropInfo.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "controllers/ListPropAnalyzer.h"
#include "controllers/PropPreview.h"
#include "document/ModelProperties.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/CmdTarget.h"
#include "view/ZentaraView.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"

namespace {

// The chart sheet's page each chart command opens at (0: the page of the kind last active).
struct CChartSheetPage {
  UINT id;
  int page;
};
constexpr CChartSheetPage kChartSheetPages[] = {{33008, 0},  {33014, 0},  {33048, 1}, {33049, 3},
                                                {33108, 13}, {33175, 14}, {33047, 15}};
// The chart record's fields the sheet edits: all but its two flags.
constexpr LONG kChartSheetMembers = 0xFC;
constexpr int kLineShadowPage = 3;

bool HoldsLines(const CZTSelection* selection) {
  return selection && (selection->IsConnectors() || selection->IsFreeLines() || selection->IsAuxLines());
}

}  // namespace

void CZentaraView::OnChartFormat(UINT id) {
  XChSubChart* subChart = GetXSubChart();
  XChart* chart = GetXChart();
  if (!subChart || !chart) return;
  CStdPropList list;
  list.SetEvent(GetGlobalPropInfo());
  CListPropAnalyzer analyzer(list);
  if (auto* proped = dynamic_cast<XProped*>(subChart)) proped->GetProps(0, &analyzer, nullptr);
  CChartStyle style(kChartSheetMembers);
  chart->GetChartStyle(style);
  list.Add(MakeProperty(XP_CHART, style).get());
  CTextStyle text;
  chart->GetTextStyle(text);
  list.Add(MakeProperty(XP_TEXT, text).get());
  if (GetToolKind() != ektSelect) SendMessage(UM_SETTOOL, 0, 0);
  int page = 0;
  for (const CChartSheetPage& row : kChartSheetPages)
    if (row.id == id) page = row.page;
  CXPropPreview preview(GetXProject());
  DoXChartPropSheetModal(&list, this, page, 0, &preview);
  list.ClearEvent();
}

void CZentaraView::DoLineProperties(int page) {
  SendMessage(UM_SETTOOL, 0, 0);
  const bool linesOnly = IsSelectionShown() && HoldsLines(GetSelection());
  DoXLinePropSheetModal(GetGlobalPropInfo(), AfxGetMainWnd(), page, 0, false, linesOnly);
}

void CZentaraView::OnLineProperties() { DoLineProperties(0); }

void CZentaraView::OnLineShadow() { DoLineProperties(kLineShadowPage); }

void CZentaraView::OnFormatProperties() {
  const CZTSelection* selection = GetSelection();
  const int kind = GetToolKind();
  if (kind != ektSelect) {
    if (selection && selection->HasPictureFields()) OnPictureProperties();
    else DoXPropSheetModal(GetGlobalPropInfo(), nullptr, this, 0, 0, nullptr, 0, false, false, nullptr, GetXProject());
    return;
  }
  if (!selection || selection->IsEmpty()) return;
  if (HoldsLines(selection)) {
    DoXLinePropSheetModal(GetGlobalPropInfo(), this, 0, 0, false, true);
    return;
  }
  if (!selection->IsFreeBoxes() && !selection->IsComments() && !selection->IsPositions()) return;
  // A lone legend or table opens its own sheet.
  if (!selection->IsPositions() && selection->GetSelectionList().GetCount() == 1) {
    CZTElement* only = selection->GetSelectionList().GetHead();
    if (dynamic_cast<CZTLegend*>(only)) return OnLegendProperties();
    if (dynamic_cast<CZTFreeObjTable*>(only)) return OnTableProperties();
  }
  DoBoxProperties(0);
}

// The spacing dialog edits the selection's spacing alone and applies it through the panel's model.
void CZentaraView::OnSpacing() {
  CXPropInfo* info = GetGlobalPropInfo();
  std::unique_ptr<CStdPropList> list(info ? info->createStdPropList(nullptr, true, nullptr) : nullptr);
  if (!list) return;
  std::vector<EXProperty> others;
  list->ForEach([&others](XProperty* property) {
    if (property->GetPropId() != XP_SPACING) others.push_back(property->GetPropId());
  });
  for (EXProperty kind : others) list->Remove(kind);
  list->SetEvent(info);
  DoXDialogBasedProperty(list.get(), XP_SPACING, this, 0, nullptr);
  list->ClearEvent();
}

void CZentaraView::OnUpdateSpacing(CCmdUI* ui) {
  CXPropInfo* info = GetGlobalPropInfo();
  const CXPropCtgr* spacing = info ? info->getSpacingCtgr() : nullptr;
  ui->Enable(spacing && !spacing->isPassiveCategory() && !GetMasterPageMode());
}
