#include "ZTViewCtrl/PrintPreview.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "controls/NumberText.h"
#include "platform/ResModule.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Printer.h"

namespace {

constexpr int kPageGap = 8;

// The "%u" marks of a format, each replaced by the next number.
CString FormatPages(CString format, std::initializer_list<int> numbers) {
  format.Replace(u"%u", u"%d");
  return FormatNumbers(format, numbers);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMFC6PreviewView, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CMFC6PreviewView::CMFC6PreviewView() { m_info.m_bPreview = TRUE; }

CMFC6PreviewView::~CMFC6PreviewView() = default;

bool CMFC6PreviewView::SetPrintView(CZTExtView* view) {
  m_pPrintView = view;
  if (!view || !view->OnPreparePrinting(&m_info)) return false;
  m_nCurrentPage = 1;
  m_nPages = 1;
  ShowPages();
  return true;
}

UINT CMFC6PreviewView::GetLastPage() const { return m_pPrintView ? UINT(std::max(1, m_pPrintView->GetCountPages())) : 1; }

QImage CMFC6PreviewView::RenderPage(UINT page) {
  CPrinterDC* printer = m_info.PrinterDC();
  if (!m_pPrintView || !printer) return QImage();
  const double dpi = printer->GetDeviceCaps(LOGPIXELSX);
  const int width = int(printer->GetDeviceCaps(PHYSICALWIDTH) * kPreviewDpi / dpi + 0.5);
  const int height = int(printer->GetDeviceCaps(PHYSICALHEIGHT) * kPreviewDpi / dpi + 0.5);
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    CPainterDevice device(&image, kPreviewDpi, kPreviewDpi, true);
    CDC dc(&device, true);
    m_info.m_nCurPage = page;
    m_pPrintView->OnPrepareDC(&dc, &m_info);
    m_pPrintView->OnStartPage(&dc, &m_info);
    m_pPrintView->OnPrint(&dc, &m_info);
  }
  return image;
}

bool CMFC6PreviewView::IsCommandEnabled(UINT command) const {
  const UINT last = GetLastPage();
  switch (command) {
    case ID_PREVIEW_NEXT: return m_nCurrentPage + m_nPages - 1 < last;
    case ID_PREVIEW_PREV: return m_nCurrentPage > 1;
    case ID_PREVIEW_NUMPAGE: return m_iZoom == 0 && !(last < 2 && m_nPages == 1);
    case ID_PREVIEW_ZOOMIN: return m_iZoom < kMaxZoom;
    case ID_PREVIEW_ZOOMOUT: return m_iZoom > 0;
    case ID_FILE_PAGE_SETUP: return m_bPageSetupAllowed;
    default: return true;
  }
}

void CMFC6PreviewView::OnNextPage() {
  if (!IsCommandEnabled(ID_PREVIEW_NEXT)) return;
  ++m_nCurrentPage;
  ShowPages();
}

void CMFC6PreviewView::OnPrevPage() {
  if (!IsCommandEnabled(ID_PREVIEW_PREV)) return;
  --m_nCurrentPage;
  ShowPages();
}

void CMFC6PreviewView::OnNumPageChange() {
  if (!IsCommandEnabled(ID_PREVIEW_NUMPAGE)) return;
  m_nPages = m_nPages == 1 ? 2 : 1;
  if (m_nCurrentPage + m_nPages - 1 > GetLastPage() && m_nCurrentPage > 1) --m_nCurrentPage;
  ShowPages();
}

void CMFC6PreviewView::OnZoomIn() {
  if (!IsCommandEnabled(ID_PREVIEW_ZOOMIN)) return;
  ++m_iZoom;
  ShowPages();
}

void CMFC6PreviewView::OnZoomOut() {
  if (!IsCommandEnabled(ID_PREVIEW_ZOOMOUT)) return;
  --m_iZoom;
  ShowPages();
}

void CMFC6PreviewView::OnPreviewClose() {
  if (m_pPrintView) m_pPrintView->OnEndPrintPreview(this);
}

BOOL CMFC6PreviewView::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (UINT(wParam & 0xFFFF)) {
    case ID_PREVIEW_NEXT: OnNextPage(); return TRUE;
    case ID_PREVIEW_PREV: OnPrevPage(); return TRUE;
    case ID_PREVIEW_NUMPAGE: OnNumPageChange(); return TRUE;
    case ID_PREVIEW_ZOOMIN: OnZoomIn(); return TRUE;
    case ID_PREVIEW_ZOOMOUT: OnZoomOut(); return TRUE;
    case ID_PREVIEW_CLOSE: OnPreviewClose(); return TRUE;
    default: return CWnd::OnCommand(wParam, lParam);
  }
}

void CMFC6PreviewView::ShowPages() {
  OnDisplayPageNumber(m_nCurrentPage, m_nPages);
  if (GetSafeHwnd()) Invalidate();
}

void CMFC6PreviewView::OnDisplayPageNumber(UINT, UINT) {}

void CMFC6PreviewView::OnPaint() {
  QWidget* window = GetSafeHwnd();
  if (!window) return;
  QPainter painter(window);
  painter.fillRect(window->rect(), QColor(128, 128, 128));
  const UINT last = GetLastPage();
  const double magnify = 1.0 + m_iZoom;
  int x = kPageGap;
  for (UINT page = m_nCurrentPage; page < m_nCurrentPage + m_nPages && page <= last; ++page) {
    const QImage image = RenderPage(page);
    if (image.isNull()) continue;
    const double fit = double(window->height() - 2 * kPageGap) / image.height() * magnify;
    const QRectF place(x, kPageGap, image.width() * fit, image.height() * fit);
    painter.drawImage(place, image);
    x += int(place.width()) + kPageGap;
  }
}

CZTPrintPreview::CZTPrintPreview() {
  m_bPageSetupAllowed = true;
  AfxLoadString(IDS_PAGE_FORMAT, m_format);
}

CZTView* CZTPrintPreview::GetZTView() const { return m_pPrintView; }

bool CZTPrintPreview::Update() {
  if (!GetZTView()) return false;
  m_info.DeletePrinterDC();
  m_info.m_bPreview = TRUE;
  if (!m_pPrintView->OnPreparePrinting(&m_info)) return false;
  const UINT last = GetLastPage();
  m_nCurrentPage = std::min(m_nCurrentPage, last);
  if (m_nPages == 2 && last < 2) m_nPages = 1;
  if (m_nPages == 2 && m_nCurrentPage > 1) --m_nCurrentPage;
  ShowPages();
  return true;
}

void CZTPrintPreview::OnPageSetup() {
  CZTView* view = GetZTView();
  if (!view) return;
  const int result = view->DoFilePageSetup();
  if (result == 1) Update();
  else if (result == 10) OnPreviewPrint();
}

void CZTPrintPreview::OnPreviewPrint() {
  CZTExtView* view = m_pPrintView;
  OnPreviewClose();
  if (CWnd* main = view ? view->myAfxGetMainWnd() : nullptr) main->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
}

BOOL CZTPrintPreview::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (UINT(wParam & 0xFFFF)) {
    case ID_FILE_PAGE_SETUP: OnPageSetup(); return TRUE;
    case ID_PREVIEW_PRINT: OnPreviewPrint(); return TRUE;
    default: return CMFC6PreviewView::OnCommand(wParam, lParam);
  }
}

void CZTPrintPreview::OnDisplayPageNumber(UINT page, UINT pagesShown) {
  const int split = m_format.Find(u'\n');
  const CString one = split < 0 ? m_format : m_format.Left(split), two = split < 0 ? m_format : m_format.Mid(split + 1);
  const int last = int(GetLastPage());
  const CString pages = pagesShown == 1 ? FormatPages(one, {int(page), last})
                                        : FormatPages(two, {int(page), int(page + pagesShown - 1), last});
  CZTView* view = GetZTView();
  CZTChart* chart = view ? view->GetZTChart() : nullptr;
  if (view && !chart) return;
  m_status = pages;
}
