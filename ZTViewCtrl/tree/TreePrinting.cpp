// The Tree panel on paper: the rows as the tree shows them, under the header on every page, paged
// down and then across at the printer's resolution; printed through the print dialog on the
// printer chosen there, and previewed in the window chart views preview in.
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/TreeFrame.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "dialogs/PrintDlgEx.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/Docking.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/Printer.h"
#include "view/PagesPreview.h"
#include "view/PrintPreview.h"
#include "ZTViewCtrl/PrintThroughDialog.h"

namespace {

constexpr int kScreenDpi = 96;
constexpr int kCellInset = 6, kCellInsetRight = 5;
constexpr COLORREF kHeaderFill = 0xE0E0E0, kGridLine = 0xC0C0C0;

CWnd* TopLevelOf(CWnd* window) {
  CWnd* frame = window && window->GetSafeHwnd() ? window : nullptr;
  while (frame && frame->GetParent()) frame = frame->GetParent();
  return frame;
}

// The text, or as much of it as fits with an ellipsis after it.
CString FittedText(CDC& dc, const CString& text, int width) {
  if (int(dc.GetTextExtent(text.GetString(), text.GetLength()).cx) <= width) return text;
  for (int length = text.GetLength() - 1; length > 0; --length) {
    const CString shortened = text.Left(length) + u"\u2026";
    if (int(dc.GetTextExtent(shortened.GetString(), shortened.GetLength()).cx) <= width) return shortened;
  }
  return CString();
}

}  // namespace

// Laying out ------------------------------------------------------------------------------------

void CTreeView::TakePrintRows() {
  m_print = CPrintLayout();
  auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  m_print.indent = tree ? tree->indentation() : 20;
  for (int column = 0; column < GetColumnCount(); ++column) {
    m_print.captions.push_back(GetColumnCaption(column));
    m_print.widths.push_back(std::max(1, GetColumnWidth(column)));
    m_print.fonts.push_back(ColumnFont(column, false));
    m_print.headerFonts.push_back(ColumnFont(column, true));
    m_print.formats.push_back(ColumnFormat(column));
    m_print.colors.push_back(ColumnColor(column));
  }
  const auto shown = [&](HTREEITEM item) {
    for (HTREEITEM up = GetParentItem(item); up; up = GetParentItem(up))
      if (!IsExpanded(up)) return false;
    return true;
  };
  for (HTREEITEM item = GetRootItem(); item; item = GetNextRow(item)) {
    if (!shown(item)) continue;
    CPrintRow row;
    row.depth = GetItemDepth(item);
    for (int column = 0; column < GetColumnCount(); ++column) {
      CString text = GetItemText(item, column);
      row.cells.push_back(text.Trim().IsEmpty() ? CString() : GetItemText(item, column));
    }
    m_print.rows.push_back(std::move(row));
  }
}

std::vector<CTreeView::CPrintPage> CTreeView::PaginatePrint(int pageWidth, int pageHeight) const {
  std::vector<CPrintPage> pages;
  const int rowsPerPage = (pageHeight - kPrintHeaderHeight) / kPrintRowHeight;
  const int columns = int(m_print.widths.size());
  if (rowsPerPage < 1 || columns == 0 || m_print.rows.empty()) return pages;
  // Bands of whole columns side by side; a column wider than the page has a band of its own.
  std::vector<std::pair<int, int>> bands;
  for (int first = 0; first < columns;) {
    int last = first, width = m_print.widths[size_t(first)];
    while (last + 1 < columns && width + m_print.widths[size_t(last + 1)] <= pageWidth) width += m_print.widths[size_t(++last)];
    bands.emplace_back(first, last);
    first = last + 1;
  }
  const int rows = int(m_print.rows.size());
  for (const auto& [firstColumn, lastColumn] : bands)
    for (int first = 0; first < rows; first += rowsPerPage)
      pages.push_back({first, std::min(rows, first + rowsPerPage) - 1, firstColumn, lastColumn});
  return pages;
}

void CTreeView::DrawPrintPage(CDC& dc, const CPrintPage& page, int resolution, CPoint origin) const {
  const double scale = double(resolution) / kScreenDpi;
  const auto at = [scale](int pixels) { return int(pixels * scale + 0.5); };
  const int saved = dc.SaveDC();
  dc.SetBkMode(TRANSPARENT);
  CPen grid(PS_SOLID, std::max(1, at(1) / 2), kGridLine);
  CPen* oldPen = dc.SelectObject(&grid);
  const auto drawText = [&](const CString& text, LOGFONT face, COLORREF color, int format, const CRect& cell) {
    face.lfHeight = LONG(face.lfHeight * scale);
    CFont font;
    if (!font.CreateFontIndirect(&face)) return;
    CFont* old = dc.SelectObject(&font);
    dc.SetTextColor(color);
    const CRect inner(cell.left + at(kCellInset), cell.top, cell.right - at(kCellInsetRight), cell.bottom);
    if (inner.right > inner.left) {
      const CString shown = FittedText(dc, text, inner.Width());
      const CSize extent = dc.GetTextExtent(shown.GetString(), shown.GetLength());
      int x = inner.left;
      if (format == TLCFMT_RIGHT) x = inner.right - int(extent.cx);
      else if (format == TLCFMT_CENTER) x = inner.left + (inner.Width() - int(extent.cx)) / 2;
      dc.ExtTextOut(std::max(x, int(inner.left)), inner.top + (inner.Height() - int(extent.cy)) / 2, ETO_CLIPPED, &inner,
                    shown.GetString(), UINT(shown.GetLength()));
    }
    dc.SelectObject(old);
  };
  int left = origin.x;
  const int headerBottom = origin.y + at(kPrintHeaderHeight);
  for (int column = page.firstColumn; column <= page.lastColumn; ++column) {
    const CRect cell(left, origin.y, left + at(m_print.widths[size_t(column)]), headerBottom);
    dc.FillSolidRect(&cell, kHeaderFill);
    drawText(m_print.captions[size_t(column)], m_print.headerFonts[size_t(column)], 0x000000, TLCFMT_LEFT, cell);
    dc.MoveTo(cell.right, cell.top);
    dc.LineTo(cell.right, cell.bottom);
    left = cell.right;
  }
  for (int index = page.firstRow; index <= page.lastRow; ++index) {
    const CPrintRow& row = m_print.rows[size_t(index)];
    const int top = headerBottom + at((index - page.firstRow) * kPrintRowHeight);
    const int bottom = top + at(kPrintRowHeight);
    left = origin.x;
    for (int column = page.firstColumn; column <= page.lastColumn; ++column) {
      CRect cell(left, top, left + at(m_print.widths[size_t(column)]), bottom);
      left = cell.right;
      CRect text = cell;
      // The first column shows the row's depth as the tree indents it.
      if (column == 0) text.left += at(row.depth * m_print.indent + m_print.indent);
      if (size_t(column) < row.cells.size())
        drawText(row.cells[size_t(column)], m_print.fonts[size_t(column)], m_print.colors[size_t(column)],
                 m_print.formats[size_t(column)], text);
    }
    dc.MoveTo(origin.x, bottom);
    dc.LineTo(left, bottom);
  }
  dc.SelectObject(oldPen);
  dc.RestoreDC(saved);
}

// Printing ---------------------------------------------------------------------------------------

void CTreeView::PrepareForPrint() {
  DeselectAll();
  if (auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd())) {
    tree->horizontalScrollBar()->setValue(0);
    tree->viewport()->update();
  }
}

bool CTreeView::PrintTo(CPrinterDC& dc, const CPrintSettings* settings, const CString& file) {
  TakePrintRows();
  const int resolution = dc.GetDeviceCaps(LOGPIXELSX);
  if (resolution <= 0) return false;
  const int width = int(int64_t(dc.GetDeviceCaps(HORZRES)) * kScreenDpi / resolution);
  const int height = int(int64_t(dc.GetDeviceCaps(VERTRES)) * kScreenDpi / resolution);
  const std::vector<CPrintPage> pages = PaginatePrint(width, height);
  if (pages.empty()) return false;
  CString name;
  AfxLoadString(CTreeFrame::IDS_CAPTION, name);
  return PrintPages(dc, name, file, int(pages.size()), settings,
                    [&](int page) { DrawPrintPage(dc, pages[size_t(page - 1)], resolution, CPoint(0, 0)); });
}

bool CTreeView::doPrint() {
  PrepareForPrint();
  if (!HasRows()) return false;
  return PrintThroughDialog(this, [this](CPrinterDC& dc, const CPrintSettings& settings, const CString& file) {
    return PrintTo(dc, &settings, file);
  });
}

void CTreeView::doPrintFromPreview() { doPrint(); }

// Previewing ---------------------------------------------------------------------------------

CWnd* CTreeView::GetPreviewMainWnd() {
  if (CWnd* main = m_pApp ? m_pApp->getMainWnd() : nullptr) return main;
  if (CWnd* main = AfxGetMainWnd()) return main;
  return TopLevelOf(this);
}

bool CTreeView::PreparePreviewPages(CPrintInfo* info) {
  TakePrintRows();
  CZTExtView::UseFilePrinterWithoutPrinter();
  if (!info->PrinterDC()) {
    IPrintDataHolder* holder = IPrintDataHolder::OfApp();
    if (!info->m_pd.hDevNames && holder) holder->GetPrintData(&info->m_pd.hDevMode, &info->m_pd.hDevNames);
    if (!info->CreatePrinterDC()) return false;
  }
  CPrinterDC& dc = *info->PrinterDC();
  const int resolution = dc.GetDeviceCaps(LOGPIXELSX);
  if (resolution <= 0) return false;
  m_printPages = PaginatePrint(int(int64_t(dc.GetDeviceCaps(HORZRES)) * kScreenDpi / resolution),
                               int(int64_t(dc.GetDeviceCaps(VERTRES)) * kScreenDpi / resolution));
  info->SetMinPage(1);
  info->SetMaxPage(UINT(std::max<size_t>(1, m_printPages.size())));
  if (CWinApp* app = AfxGetApp()) {
    if (m_printPages.size() < 2) app->m_nNumPreviewPages = 1;
    info->m_nNumPreviewPages = app->m_nNumPreviewPages;
  }
  return true;
}

void CTreeView::DrawPreviewPage(CDC* dc, CPrintInfo* info) {
  CPrinterDC* printer = info ? info->PrinterDC() : nullptr;
  if (!dc || !printer || info->m_nCurPage < 1 || info->m_nCurPage > m_printPages.size()) return;
  // The preview's device is the whole sheet; the printer's starts at its printable corner.
  const int printerResolution = std::max(1, printer->GetDeviceCaps(LOGPIXELSX));
  const int resolution = dc->GetDeviceCaps(LOGPIXELSX);
  const CPoint origin(int(int64_t(printer->GetDeviceCaps(PHYSICALOFFSETX)) * resolution / printerResolution),
                      int(int64_t(printer->GetDeviceCaps(PHYSICALOFFSETY)) * resolution / printerResolution));
  DrawPrintPage(*dc, m_printPages[info->m_nCurPage - 1], resolution, origin);
}

bool CTreeView::doPrintPreview() {
  PrepareForPrint();
  if (GetPreview()) return true;
  if (!m_preview) m_preview = std::make_unique<CPagesPreview>();
  if (!m_preview->Open(GetPreviewMainWnd(), this)) return false;
  if (m_pApp) m_pApp->setIPrintFromPreviewOwner(this);
  return true;
}

CZTPrintPreview* CTreeView::GetPreview() const { return m_preview ? m_preview->Get() : nullptr; }

void CTreeView::EndPreview(CMFC6PreviewView*) { OnEndPrintPreview(); }

void CTreeView::OnEndPrintPreview() {
  if (!GetPreview()) return;
  m_preview->Close();
  // The print command that ended the preview still finds the tree as its owner.
  PostMessage(WM_UPDATE_STATE, 0, 0);
}

LRESULT CTreeView::OnUpdateState(WPARAM, LPARAM) {
  if (m_pApp && m_pApp->getIPrintFromPreviewOwner() == this) m_pApp->setIPrintFromPreviewOwner(nullptr);
  return 0;
}
