#include "mainframe/PaletteOutput.h"

#include "ZTViewCtrl/TableExport.h"

CPaletteOutput::CPaletteOutput() { Set(this); }

CPaletteOutput::~CPaletteOutput() {
  if (Get() == this) Set(nullptr);
}

void CPaletteOutput::ExportSubcharts(CChartsViewCtrl& palette, const std::vector<XChSubChart*>& subCharts, bool toExcel) {
  CTableExport::ExportSubcharts(palette, subCharts, toExcel);
}
