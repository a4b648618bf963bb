// The report grid on paper: the report's name above every page in its title style, the report's
// paper and orientation, printing through the print dialog and the print preview.
#include <algorithm>
#include <optional>

#include "VLZtxx/records/CReportStyle.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "panels/reports/ReportCtrl.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/Printer.h"
#include "platform/ui/PrinterRecords.h"
#include "view/PagesPreview.h"
#include "view/PrintPreview.h"
#include "ZTViewCtrl/PrintThroughDialog.h"
#include "vlx/XData.h"

namespace {

constexpr int kPrintDpi = 96;

CRect PrintableArea(CPrinterDC& dc) {
  const int dpiX = dc.GetDeviceCaps(LOGPIXELSX), dpiY = dc.GetDeviceCaps(LOGPIXELSY);
  if (dpiX <= 0 || dpiY <= 0) return CRect();
  return CRect(0, 0, int(int64_t(dc.GetDeviceCaps(HORZRES)) * kPrintDpi / dpiX),
               int(int64_t(dc.GetDeviceCaps(VERTRES)) * kPrintDpi / dpiY));
}

// A report text style as a cell style of the page header or footer.
CGXStyle FrameCell(const CTextStyle& text) {
  CGXStyle cell;
  if (text.members & (CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT)) {
    LOGFONT font = text.font;
    font.lfHeight = -std::abs(font.lfHeight);
    cell.SetFont(font);
  }
  if (text.members & CTextStyle::M_COLOR) cell.SetTextColor(text.color);
  return cell;
}

}  // namespace


void CReportCtrl::ApplyPrintHeader() {
  CTextStyle title(CTextStyle::kAllMembers), footer(CTextStyle::kAllMembers);
  if (!m_report->GetPrintHeaderStyle(title)) title.members = 0;
  if (!m_report->GetPrintFooterStyle(footer)) footer.members = 0;
  auto* named = dynamic_cast<XObject*>(m_report.get());
  m_printFrame.header[CGXPrintFrame::kCentre] = FrameCell(title).SetValue(named ? named->GetName() : CString());
  m_printFrame.footer[CGXPrintFrame::kLeft] = FrameCell(footer);
  m_printFrame.footer[CGXPrintFrame::kRight] = FrameCell(footer);
  m_printFrame.top = 2 * std::abs(int(title.font.lfHeight)) + 57;
  m_printFrame.left = m_printFrame.right = 36;
  m_printFrame.bottom = std::abs(int(footer.font.lfHeight)) + 62;
}

bool CReportCtrl::CanPrint() { return m_report && GetRowCount() >= 1; }

bool CReportCtrl::ApplyPrintSetup() {
  IPrintDataHolder* holder = IPrintDataHolder::OfApp();
  if (!m_report || !holder) return true;
  // The holder keeps its blocks; a new one replaces the settings.
  HGLOBAL devMode = nullptr;
  holder->GetPrintData(&devMode, nullptr);
  std::optional<CDevMode> settings = CDevMode::FromBlock(devMode);
  if (!settings) return false;
  CReportStyle paper(CReportStyle::M_PAPER | CReportStyle::M_LANDSCAPE);
  m_report->GetReportStyle(paper);
  if ((paper.members & CReportStyle::M_PAPER) && paper.paperSize != 0) {
    settings->SetPaperSize(short(paper.paperSize));
    settings->SetFields(settings->Fields() | DM_PAPERSIZE);
  }
  const bool landscape = (paper.members & CReportStyle::M_LANDSCAPE) && paper.landscape;
  settings->SetOrientation(landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
  settings->SetFields(settings->Fields() | DM_ORIENTATION);
  holder->SetPrintData(settings->ToBlock(), nullptr);
  return true;
}

bool CReportCtrl::PrintTo(CPrinterDC& dc, const CPrintSettings* settings, const CString& file) {
  const CRect page = PrintableArea(dc);
  const std::vector<CGXRange> pages =
      page.IsRectEmpty() || GetRowCount() == 0 ? std::vector<CGXRange>() : CalcFramedPrintPages(*this, m_printFrame, page);
  auto* named = dynamic_cast<XObject*>(m_report.get());
  return PrintPages(dc, named ? named->GetName() : CString(), file, int(pages.size()), settings,
                    [&](int number) { PrintFramedPage(*this, m_printFrame, &dc, page, pages[size_t(number - 1)]); });
}

bool CReportCtrl::PrintReport() {
  if (!CanPrint() || !ApplyPrintSetup()) return false;
  return PrintThroughDialog(this, [this](CPrinterDC& dc, const CPrintSettings& settings, const CString& file) {
    return PrintTo(dc, &settings, file);
  });
}

void CReportCtrl::doPrintFromPreview() {
  if (CanPrint()) PrintReport();
}

CWnd* CReportCtrl::GetPreviewMainWnd() {
  XChartApp* app = m_owner ? m_owner->getXChartApp() : nullptr;
  if (CWnd* main = app ? app->getMainWnd() : nullptr) return main;
  if (CWnd* main = AfxGetMainWnd()) return main;
  return GetTopLevelParent();
}

bool CReportCtrl::PreviewReport() {
  if (!CanPrint()) return false;
  if (GetPreview()) return true;
  XChartApp* app = m_owner ? m_owner->getXChartApp() : nullptr;
  if (app) app->setIPrintFromPreviewOwner(this);
  if (!ApplyPrintSetup()) return false;
  if (!m_preview) m_preview = std::make_unique<CPagesPreview>();
  return m_preview->Open(GetPreviewMainWnd(), this);
}

CZTPrintPreview* CReportCtrl::GetPreview() const { return m_preview ? m_preview->Get() : nullptr; }

bool CReportCtrl::PreparePreviewPages(CPrintInfo* info) {
  CZTExtView::UseFilePrinterWithoutPrinter();
  if (!info->PrinterDC()) {
    IPrintDataHolder* holder = IPrintDataHolder::OfApp();
    if (!info->m_pd.hDevNames && holder) holder->GetPrintData(&info->m_pd.hDevMode, &info->m_pd.hDevNames);
    if (!info->CreatePrinterDC()) return false;
  }
  m_printPage = PrintableArea(*info->PrinterDC());
  m_printPages.clear();
  if (!m_printPage.IsRectEmpty() && GetRowCount() > 0) m_printPages = CalcFramedPrintPages(*this, m_printFrame, m_printPage);
  info->SetMinPage(1);
  info->SetMaxPage(UINT(std::max<size_t>(1, m_printPages.size())));
  if (CWinApp* app = AfxGetApp()) {
    if (m_printPages.size() < 2) app->m_nNumPreviewPages = 1;
    info->m_nNumPreviewPages = app->m_nNumPreviewPages;
  }
  return true;
}

void CReportCtrl::DrawPreviewPage(CDC* dc, CPrintInfo* info) {
  CPrinterDC* printer = info ? info->PrinterDC() : nullptr;
  if (!dc || !printer || info->m_nCurPage < 1 || info->m_nCurPage > m_printPages.size()) return;
  // The preview's device is the whole sheet; the printer's starts at its printable corner.
  const int dpiX = std::max(1, printer->GetDeviceCaps(LOGPIXELSX)), dpiY = std::max(1, printer->GetDeviceCaps(LOGPIXELSY));
  CRect page = m_printPage;
  page.OffsetRect(int(int64_t(printer->GetDeviceCaps(PHYSICALOFFSETX)) * kPrintDpi / dpiX),
                  int(int64_t(printer->GetDeviceCaps(PHYSICALOFFSETY)) * kPrintDpi / dpiY));
  PrintFramedPage(*this, m_printFrame, dc, page, m_printPages[info->m_nCurPage - 1]);
}

void CReportCtrl::EndPreview(CMFC6PreviewView*) {
  if (!GetPreview()) return;
  m_preview->Close();
  // A print from the preview still finds the grid as the owner.
  PostMessage(UM_PREVIEW_CLOSED, 0, LPARAM(this));
}

LRESULT CReportCtrl::OnPreviewClosed(WPARAM, LPARAM grid) {
  XChartApp* app = m_owner ? m_owner->getXChartApp() : nullptr;
  if (grid == LPARAM(this) && app && app->getIPrintFromPreviewOwner() == this) app->setIPrintFromPreviewOwner(nullptr);
  return 0;
}
