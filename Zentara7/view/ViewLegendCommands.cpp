// The view's legend and table commands: their property sheets over the one legend or table
// among the selected free objects, and the legend-keys tool's Format Key and Clear.
#include <memory>

#include "Widgetry/XPropInfo.h"
#include "ZT5Wizard/FormatSheets.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "controllers/LegendItmPropEvent.h"
#include "controllers/LegendPropEvent.h"
#include "controllers/TablePropEvent.h"
#include "controllers/ZTController.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/MessageBox.h"
#include "view/SelectedElements.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"
#include "vlx/XIterator.h"

namespace {

// The first selected free object of the kind, when it is the only one of its kind, the selection
// holds no boxes and the chart may be edited.
template <class Kind>
XChDrawing* TheOneSelected(const CZentaraView& view, const CZTController* controller) {
  const CZTSelection* selection = view.GetSelection();
  if (!controller || controller->IsChartLocked() || !selection || selection->IsPositions() || !view.IsSelectionShown())
    return nullptr;
  const std::vector<Kind*> found = SelectedOf<Kind>(selection);
  return found.size() == 1 ? dynamic_cast<XChDrawing*>(found.front()->GetXObj()) : nullptr;
}

}  // namespace

void CZentaraView::OnLegendProperties() {
  XChDrawing* legend = TheOneSelected<CZTLegend>(*this, m_viewport.GetController());
  if (!legend || !legend->GetLegend() || !GetModel()) return;
  CLegendPropEvent event(GetModel(), legend, nullptr, nullptr);
  event.DoProperties(this);
}

void CZentaraView::OnUpdateLegendProperties(CCmdUI* ui) {
  ui->Enable(TheOneSelected<CZTLegend>(*this, m_viewport.GetController()) != nullptr);
}

void CZentaraView::OnTableProperties() {
  XChDrawing* table = TheOneSelected<CZTFreeObjTable>(*this, m_viewport.GetController());
  if (!table || !table->GetTable() || !GetModel()) return;
  CTablePropEvent event(GetModel(), table);
  event.DoProperties(this);
}

void CZentaraView::OnUpdateTableProperties(CCmdUI* ui) {
  ui->Enable(TheOneSelected<CZTFreeObjTable>(*this, m_viewport.GetController()) != nullptr);
}

namespace {

// The active legend key of the legend-keys tool, with its legend's drawing and its place there.
struct CActiveKey {
  CZTLegendItem* element = nullptr;
  XChDrawing* legend = nullptr;
  LONG index = -1;
};

CActiveKey ActiveKeyOf(const CZentaraView& view) {
  CActiveKey key;
  const CZTSelection* selection = view.GetSelection();
  key.element = selection ? dynamic_cast<CZTLegendItem*>(selection->GetActiveElement()) : nullptr;
  auto* entry = key.element ? dynamic_cast<XChDrawingLegendItem*>(key.element->GetXObj()) : nullptr;
  key.legend = entry && key.element->GetZTLegend() ? dynamic_cast<XChDrawing*>(key.element->GetZTLegend()->GetXObj())
                                                    : nullptr;
  if (!key.legend || !key.legend->GetLegend()) return {};
  key.index = entry->GetId();
  return key;
}

LONG KeyCount(XChDrawingLegend* legend) {
  XPtr<XIterator> keys;
  legend->EnumItems(&keys);
  return keys ? keys->GetSize() : 0;
}

}  // namespace

void CZentaraView::OnFormatLegendKey() {
  const CActiveKey key = ActiveKeyOf(*this);
  if (!key.legend || !GetModel()) return;
  CLegendItmPropEvent event(key.legend, key.index, GetModel(), false, 0);
  event.DoProperties(this);
}

void CZentaraView::OnUpdateFormatLegendKey(CCmdUI* ui) {
  ui->Enable(GetToolKind() == ektLegendKeys && ActiveKeyOf(*this).legend != nullptr);
}

void CZentaraView::OnClearLegendKey() {
  if (GetToolKind() != ektLegendKeys) return;
  if (AfxMessageBox(ViewString(IDS_DELETE_LEGEND_KEY), MB_YESNO) != IDYES) return;
  const CActiveKey key = ActiveKeyOf(*this);
  CZTModel* model = GetModel();
  if (!key.legend || !model) return;
  XChDrawingLegend* legend = key.legend->GetLegend();
  const LONG count = KeyCount(legend);
  // The last key stays.
  if (count < 2) return;
  XPtr<XChDrawingLegendItem> doomed, neighbour;
  legend->GetItem(key.index, &doomed);
  legend->GetItem(key.index + 1 < count ? key.index + 1 : key.index - 1, &neighbour);
  if (!doomed || !neighbour) return;
  {
    CZTTransaction step(model, ViewString(IDS_STEP_DELETE_LEGEND_ITEM));
    XCommand remove(static_cast<vlx::XObj*>(doomed.get()));
    model->DoCommand(CZTCommand(remove, 0, 6));
  }
  CZTChart* chart = GetZTChart();
  if (CZTElement* next = chart ? chart->Find(neighbour.get(), true) : nullptr) SetActiveElement(next, true, true, true);
}

void CZentaraView::OnUpdateClearLegendKey(CCmdUI* ui) {
  const CActiveKey key = GetToolKind() == ektLegendKeys ? ActiveKeyOf(*this) : CActiveKey{};
  ui->Enable(key.legend && KeyCount(key.legend->GetLegend()) > 1);
}

// The box sheet "Legend Key Properties" over the property panel's properties; what it applies
// goes to the active key. The panel has no agent while the sheet runs.
void CZentaraView::DoLegendKeyBoxProperties(int page) {
  constexpr int kKeySheetPage = 3;
  CXPropInfo* panel = GetGlobalPropInfo();
  if (!panel) return;
  std::unique_ptr<CStdPropList> list(panel->createStdPropList(nullptr, false, nullptr));
  if (!list) return;
  XPtr<IXPropAgent> saved(panel->getPropAgent());
  panel->setPropAgent(nullptr);
  const CActiveKey key = ActiveKeyOf(*this);
  std::unique_ptr<CLegendItmPropEvent> event;
  if (key.legend && GetModel()) {
    event = std::make_unique<CLegendItmPropEvent>(key.legend, key.index, GetModel(), false, kKeySheetPage);
    event->BindView(this);
    list->SetEvent(event.get());
  }
  // The sheet finds its caption in the resource chain, which the view's texts join on first use.
  ViewString(IDS_LEGEND_KEY_PROPERTIES);
  DoXBoxPropSheetModal(list.get(), this, page, IDS_LEGEND_KEY_PROPERTIES, true, true, false, false);
  list->ClearEvent();
  event.reset();
  list.reset();
  panel->setPropAgent(saved.get());
}
