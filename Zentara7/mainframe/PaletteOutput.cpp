#include "mainframe/PaletteOutput.h"

#include "ZTViewCtrl/TableExport.h"
#include "app/ZentaraApp.h"
#include "platform/ui/Keyboard.h"
#include "view/ZentaraView.h"

CPaletteOutput::CPaletteOutput() { Set(this); }

CPaletteOutput::~CPaletteOutput() {
  if (Get() == this) Set(nullptr);
}

void CPaletteOutput::ExportSubcharts(CChartsViewCtrl& palette, const std::vector<XChSubChart*>& subCharts, bool toExcel) {
  CTableExport::ExportSubcharts(palette, subCharts, toExcel);
}

bool CPaletteOutput::DoPastePersonFromSearch(XChPosition* position, COleDataObject* data) {
  CZentaraApp* app = GetZentaraApp();
  CZentaraView* view = app ? app->GetActiveChartView() : nullptr;
  return view && data && view->DoPastePersonFromSearch(position, *data, GetKeyState(VK_CONTROL) < 0);
}
