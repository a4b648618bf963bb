// The chart view's table exports: Export Data and Send to Excel.
#include "VLZtsm/TSysData.h"
#include "ZTViewCtrl/CopyTableInfo.h"
#include "platform/ui/CmdTarget.h"
#include "view/ZentaraView.h"

void CZentaraView::OnExportData() { ExportTable(CCopyTableInfo::ettNotChosen, eemNormal); }

void CZentaraView::OnSendToExcel() { ExportTable(CCopyTableInfo::ettExcel, eemQuick); }

void CZentaraView::OnUpdateSendToExcel(CCmdUI* ui) {
  ui->Enable(!GetMasterPageMode() && TSysData::GetSigletonSysData().GetExcelVersion() > 0);
}
