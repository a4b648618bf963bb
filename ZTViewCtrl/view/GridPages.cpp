#include "view/GridPages.h"

#include <algorithm>
#include <cstdint>

#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/grid/GridCore.h"
#include "view/PagesPreview.h"
#include "view/PrintPreview.h"
#include "ZTViewCtrl/PrintThroughDialog.h"

namespace {

constexpr int kGridPagesDpi = 96;

}  // namespace

CGridPages::CGridPages(CGXGridCore& grid, XChartApp* app, std::function<void()> ended)
    : m_grid(grid), m_app(app), m_ended(std::move(ended)) {}

CGridPages::~CGridPages() = default;

CRect CGridPages::PageOf(CPrinterDC& dc) {
  const int dpiX = dc.GetDeviceCaps(LOGPIXELSX), dpiY = dc.GetDeviceCaps(LOGPIXELSY);
  if (dpiX <= 0 || dpiY <= 0) return CRect();
  return CRect(0, 0, int(int64_t(dc.GetDeviceCaps(HORZRES)) * kGridPagesDpi / dpiX),
               int(int64_t(dc.GetDeviceCaps(VERTRES)) * kGridPagesDpi / dpiY));
}

bool CGridPages::PrintTo(CPrinterDC& dc, const CString& name, const CPrintSettings* settings, const CString& file) {
  const CRect page = PageOf(dc);
  const std::vector<CGXRange> pages =
      page.IsRectEmpty() || m_grid.GetRowCount() == 0 ? std::vector<CGXRange>() : m_grid.CalcPrintPages(page);
  return PrintPages(dc, name, file, int(pages.size()), settings,
                    [&](int number) { m_grid.PrintPage(&dc, page, pages[size_t(number - 1)]); });
}

bool CGridPages::Print(CWnd* owner, const CString& name) {
  return PrintThroughDialog(owner, [&](CPrinterDC& dc, const CPrintSettings& settings, const CString& file) {
    return PrintTo(dc, name, &settings, file);
  });
}

CWnd* CGridPages::GetPreviewMainWnd() {
  if (CWnd* main = m_app ? m_app->getMainWnd() : nullptr) return main;
  if (CWnd* main = AfxGetMainWnd()) return main;
  return m_grid.GridWnd() ? m_grid.GridWnd()->GetTopLevelParent() : nullptr;
}

bool CGridPages::PreparePreviewPages(CPrintInfo* info) {
  CZTExtView::UseFilePrinterWithoutPrinter();
  if (!info->PrinterDC()) {
    IPrintDataHolder* holder = IPrintDataHolder::OfApp();
    if (!info->m_pd.hDevNames && holder) holder->GetPrintData(&info->m_pd.hDevMode, &info->m_pd.hDevNames);
    if (!info->CreatePrinterDC()) return false;
  }
  m_page = PageOf(*info->PrinterDC());
  m_pages.clear();
  if (!m_page.IsRectEmpty() && m_grid.GetRowCount() > 0) m_pages = m_grid.CalcPrintPages(m_page);
  info->SetMinPage(1);
  info->SetMaxPage(UINT(std::max<size_t>(1, m_pages.size())));
  if (CWinApp* app = AfxGetApp()) {
    if (m_pages.size() < 2) app->m_nNumPreviewPages = 1;
    info->m_nNumPreviewPages = app->m_nNumPreviewPages;
  }
  return true;
}

void CGridPages::DrawPreviewPage(CDC* dc, CPrintInfo* info) {
  CPrinterDC* printer = info ? info->PrinterDC() : nullptr;
  if (!dc || !printer || info->m_nCurPage < 1 || info->m_nCurPage > m_pages.size()) return;
  // The preview's device is the whole sheet; the printer's starts at its printable corner.
  const int dpiX = std::max(1, printer->GetDeviceCaps(LOGPIXELSX)), dpiY = std::max(1, printer->GetDeviceCaps(LOGPIXELSY));
  CRect page = m_page;
  page.OffsetRect(int(int64_t(printer->GetDeviceCaps(PHYSICALOFFSETX)) * kGridPagesDpi / dpiX),
                  int(int64_t(printer->GetDeviceCaps(PHYSICALOFFSETY)) * kGridPagesDpi / dpiY));
  m_grid.PrintPage(dc, page, m_pages[info->m_nCurPage - 1]);
}

bool CGridPages::Preview() {
  if (GetPreview()) return true;
  if (!m_preview) m_preview = std::make_unique<CPagesPreview>();
  return m_preview->Open(GetPreviewMainWnd(), this);
}

CZTPrintPreview* CGridPages::GetPreview() const { return m_preview ? m_preview->Get() : nullptr; }

void CGridPages::ClosePreview() {
  if (!GetPreview()) return;
  m_preview->Close();
  if (m_ended) m_ended();
}

void CGridPages::EndPreview(CMFC6PreviewView*) { ClosePreview(); }
