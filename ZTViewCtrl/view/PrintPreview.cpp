#include "view/PrintPreview.h"

#include <QPainter>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTViewCtrl/PrintFromPreviewOwner.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "controls/NumberText.h"
#include "platform/ResModule.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NewMenu.h"
#include "platform/ui/Printer.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"

namespace {

constexpr int kPageGap = 8;
// The pixels a line of scrolling moves the zoomed pages.
constexpr int kScrollStep = 20;

// The preview commands in the order of the context menu and the tool bar.
struct PreviewCommand {
  UINT id;
  const WCHAR* text;
};
constexpr PreviewCommand kCommands[] = {
    {ID_PREVIEW_PRINT, u"&Print..."},     {ID_FILE_PAGE_SETUP, u"&Setup..."}, {ID_PREVIEW_NEXT, u"&Next Page"},
    {ID_PREVIEW_PREV, u"Pre&v Page"},     {ID_PREVIEW_NUMPAGE, nullptr},      {ID_PREVIEW_ZOOMIN, u"Zoom &In"},
    {ID_PREVIEW_ZOOMOUT, u"Zoom &Out"}, {ID_PREVIEW_CLOSE, u"&Close"},
};
CString NameOf(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named ? named->GetName() : CString();
}

// What the page-count command turns to.
const WCHAR* NumPageText(UINT pagesShown) { return pagesShown == 1 ? u"&Two page" : u"&One page"; }

constexpr DLGITEMTEMPLATE kBarItems[] = {
    {EDlgItemKind::Button, ID_PREVIEW_PRINT, u"&Print...", 2, 2, 44, 14, WS_TABSTOP},
    {EDlgItemKind::Button, ID_FILE_PAGE_SETUP, u"&Setup...", 48, 2, 44, 14, WS_TABSTOP},
    {EDlgItemKind::Button, ID_PREVIEW_NEXT, u"&Next Page", 94, 2, 44, 14, WS_TABSTOP},
    {EDlgItemKind::Button, ID_PREVIEW_PREV, u"Pre&v Page", 140, 2, 44, 14, WS_TABSTOP},
    {EDlgItemKind::Button, ID_PREVIEW_NUMPAGE, u"&Two page", 186, 2, 44, 14, WS_TABSTOP},
    {EDlgItemKind::Button, ID_PREVIEW_ZOOMIN, u"Zoom &In", 232, 2, 44, 14, WS_TABSTOP},
    {EDlgItemKind::Button, ID_PREVIEW_ZOOMOUT, u"Zoom &Out", 278, 2, 44, 14, WS_TABSTOP},
    {EDlgItemKind::Button, ID_PREVIEW_CLOSE, u"&Close", 324, 2, 44, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kBarTemplate{CZTPreviewDialogBar::IDD, nullptr, WS_CHILD, 370, 18, u"MS Shell Dlg", 8,
                                   kBarItems, std::size(kBarItems)};

// The "%u" marks of a format, each replaced by the next number.
CString FormatPages(CString format, std::initializer_list<int> numbers) {
  format.Replace(u"%u", u"%d");
  return FormatNumbers(format, numbers);
}

}  // namespace

class CMFC6PreviewView::CViewPages final : public IPreviewPages {
public:
  explicit CViewPages(CZTExtView* view) : m_view(view) {}
  ~CViewPages() = default;
  bool PreparePreviewPages(CPrintInfo* info) override { return m_view->OnPreparePrinting(info); }
  int GetPreviewPageCount() override { return m_view->GetCountPages(); }
  void PreparePreviewPage(CDC* dc, CPrintInfo* info) override {
    m_view->OnPrepareDC(dc, info);
    m_view->OnStartPage(dc, info);
  }
  void DrawPreviewPage(CDC* dc, CPrintInfo* info) override {
    PreparePreviewPage(dc, info);
    m_view->OnPrint(dc, info);
  }
  void EndPreview(CMFC6PreviewView* preview) override { m_view->OnEndPrintPreview(preview); }
  CWnd* GetPreviewMainWnd() override { return m_view->myAfxGetMainWnd(); }

private:
  CZTExtView* m_view;
};

BEGIN_MESSAGE_MAP(CMFC6PreviewView, CWnd)
ON_WM_PAINT()
ON_WM_CONTEXTMENU()
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CMFC6PreviewView::CMFC6PreviewView() { m_info.m_bPreview = TRUE; }

CMFC6PreviewView::~CMFC6PreviewView() = default;

bool CMFC6PreviewView::SetPrintView(CZTExtView* view) {
  m_pPrintView = view;
  m_pViewPages = view ? std::make_unique<CViewPages>(view) : nullptr;
  return SetPrintPages(m_pViewPages.get());
}

bool CMFC6PreviewView::SetPrintPages(IPreviewPages* pages) {
  m_pPages = pages;
  if (!pages || !pages->PreparePreviewPages(&m_info)) return false;
  m_nCurrentPage = 1;
  TakePageCount();
  ShowPages();
  return true;
}

void CMFC6PreviewView::TakePageCount() {
  m_nPages = std::clamp(m_info.m_nNumPreviewPages, 1u, kMaxPages);
  SetPageScrollBar();
}

void CMFC6PreviewView::SetPageScrollBar() {
  QWidget* window = GetSafeHwnd();
  if (!window) return;
  if (!m_pPageBar) {
    m_pPageBar = new QScrollBar(Qt::Vertical, window);
    QObject::connect(m_pPageBar.data(), &QAbstractSlider::valueChanged, m_pPageBar.data(),
                     [this](int page) { OnPageScrolled(page); });
  }
  if (!m_pSideBar) {
    m_pSideBar = new QScrollBar(Qt::Horizontal, window);
    m_pSideBar->hide();
    QObject::connect(m_pSideBar.data(), &QAbstractSlider::valueChanged, m_pSideBar.data(), [this](int) { Invalidate(); });
  }
  if (m_iZoom > 0) {
    SetScrollRanges();
    return;
  }
  m_pSideBar->hide();
  const UINT first = m_info.GetMinPage(), last = std::max(m_info.GetMaxPage(), first);
  {
    const QSignalBlocker quiet(m_pPageBar.data());
    m_pPageBar->setRange(int(first), int(last));
    m_pPageBar->setPageStep(1);
    m_pPageBar->setSingleStep(1);
    m_pPageBar->setValue(int(m_nCurrentPage));
  }
  // A bar cannot hold a range past 0x7FFF; one page needs no bar.
  m_pPageBar->setVisible(!(last & 0x8000) && last - first <= 0x7FFF && last > first);
  PlacePageScrollBar();
}

void CMFC6PreviewView::SetScrollRanges() {
  QWidget* window = GetSafeHwnd();
  if (!window || !m_pPageBar || !m_pSideBar) return;
  const QSize content = ContentSize();
  const int across = std::max(0, content.width() - window->width() + m_pPageBar->sizeHint().width());
  const int down = std::max(0, content.height() - window->height() + m_pSideBar->sizeHint().height());
  for (QScrollBar* bar : {m_pPageBar.data(), m_pSideBar.data()}) {
    const int range = bar == m_pSideBar ? across : down;
    const QSignalBlocker quiet(bar);
    bar->setRange(0, range);
    bar->setPageStep(std::max(1, bar == m_pSideBar ? window->width() : window->height()));
    bar->setSingleStep(kScrollStep);
    bar->setVisible(range > 0);
  }
  PlacePageScrollBar();
}

QScrollBar* CMFC6PreviewView::GetPageScrollBar() const { return m_pPageBar; }

QScrollBar* CMFC6PreviewView::GetSideScrollBar() const { return m_pSideBar; }

void CMFC6PreviewView::PlacePageScrollBar() {
  QWidget* window = GetSafeHwnd();
  if (!window || !m_pPageBar) return;
  const int extent = m_pPageBar->sizeHint().width();
  const int below = m_pSideBar && m_pSideBar->isVisible() ? m_pSideBar->sizeHint().height() : 0;
  m_pPageBar->setGeometry(window->width() - extent, 0, extent, window->height() - below);
  if (m_pSideBar) m_pSideBar->setGeometry(0, window->height() - below, window->width() - extent, below);
}

void CMFC6PreviewView::OnSize(UINT, int, int) {
  if (m_iZoom > 0) SetScrollRanges();
  PlacePageScrollBar();
}

BOOL CMFC6PreviewView::OnMouseWheel(UINT, short delta, CPoint) {
  const int notches = delta / WHEEL_DELTA;
  if (!notches) return FALSE;
  if (m_iZoom == 0) {
    for (int i = 0; i < std::abs(notches); ++i) notches > 0 ? OnPrevPage() : OnNextPage();
    return TRUE;
  }
  QScrollBar* bar = m_pPageBar && m_pPageBar->isVisible() ? m_pPageBar.data() : m_pSideBar.data();
  if (!bar || !bar->isVisible()) return FALSE;
  bar->setValue(bar->value() - notches * 3 * kScrollStep);
  return TRUE;
}

void CMFC6PreviewView::OnPageScrolled(int page) {
  // Zoomed, the bar scrolls the pages shown.
  if (m_iZoom > 0) {
    Invalidate();
    return;
  }
  const UINT target = std::clamp(UINT(std::max(page, 1)), 1u, GetLastPage());
  if (target == m_nCurrentPage) return;
  m_nCurrentPage = target;
  ShowPages();
}

UINT CMFC6PreviewView::GetLastPage() const { return m_pPages ? UINT(std::max(1, m_pPages->GetPreviewPageCount())) : 1; }

// The page's element puts its sheet into the printer first, as a print's page start does: the
// picture then has the size and turn of the page that Print prints.
QSize CMFC6PreviewView::PageSize(UINT page) {
  CPrinterDC* printer = m_info.PrinterDC();
  if (!m_pPages || !printer) return QSize();
  m_info.m_nCurPage = page;
  m_pPages->PreparePreviewPage(printer, &m_info);
  const double dpi = printer->GetDeviceCaps(LOGPIXELSX);
  return QSize(std::max(1, int(printer->GetDeviceCaps(PHYSICALWIDTH) * kPreviewDpi / dpi + 0.5)),
               std::max(1, int(printer->GetDeviceCaps(PHYSICALHEIGHT) * kPreviewDpi / dpi + 0.5)));
}

double CMFC6PreviewView::Magnification(const QSize& page) const {
  const QWidget* window = GetSafeHwnd();
  if (!window || page.isEmpty()) return 1.0;
  return double(std::max(1, window->height() - 2 * kPageGap)) / page.height() * (1.0 + m_iZoom);
}

QSize CMFC6PreviewView::ContentSize() {
  int width = kPageGap, height = 0;
  const UINT last = GetLastPage();
  for (UINT page = m_nCurrentPage; page < m_nCurrentPage + m_nPages && page <= last; ++page) {
    const QSize size = PageSize(page);
    const double fit = Magnification(size);
    width += int(size.width() * fit) + kPageGap;
    height = std::max(height, int(size.height() * fit) + 2 * kPageGap);
  }
  return QSize(width, height);
}

QImage CMFC6PreviewView::RenderPage(UINT page) {
  const QSize size = PageSize(page);
  if (size.isEmpty()) return QImage();
  const int width = size.width(), height = size.height();
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    CPainterDevice device(&image, kPreviewDpi, kPreviewDpi, true);
    CDC dc(&device, true);
    m_info.m_nCurPage = page;
    m_pPages->DrawPreviewPage(&dc, &m_info);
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
  if (CWinApp* app = AfxGetApp()) app->m_nNumPreviewPages = m_nPages;
  if (m_nCurrentPage + m_nPages - 1 > GetLastPage() && m_nCurrentPage > 1) --m_nCurrentPage;
  ShowPages();
}

void CMFC6PreviewView::OnZoomIn() {
  if (!IsCommandEnabled(ID_PREVIEW_ZOOMIN)) return;
  ++m_iZoom;
  SetPageScrollBar();
  ShowPages();
}

void CMFC6PreviewView::OnZoomOut() {
  if (!IsCommandEnabled(ID_PREVIEW_ZOOMOUT)) return;
  --m_iZoom;
  SetPageScrollBar();
  ShowPages();
}

void CMFC6PreviewView::OnPreviewClose() {
  if (m_pPages) m_pPages->EndPreview(this);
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
  if (m_iZoom > 0) {
    SetScrollRanges();
  } else if (m_pPageBar) {
    const QSignalBlocker quiet(m_pPageBar.data());
    m_pPageBar->setValue(int(m_nCurrentPage));
  }
  if (m_pDialogBar) m_pDialogBar->UpdateButtons(*this);
  if (GetSafeHwnd()) Invalidate();
}

void CMFC6PreviewView::SetDialogBar(CZTPreviewDialogBar* bar) {
  m_pDialogBar = bar;
  if (bar) bar->UpdateButtons(*this);
}

void CMFC6PreviewView::OnContextMenu(CWnd*, CPoint point) {
  CNewMenu menu;
  menu.CreatePopupMenu();
  for (const PreviewCommand& command : kCommands) {
    if (command.id == ID_FILE_PAGE_SETUP && !m_bPageSetupAllowed) continue;
    const UINT state = IsCommandEnabled(command.id) ? MF_ENABLED : MF_GRAYED;
    menu.AppendMenu(MF_STRING | state, command.id, command.text ? command.text : NumPageText(m_nPages));
  }
  menu.LoadToolBar(IDR_COMMANDS);
  // The states are set here, so the menu asks no window for them.
  if (const UINT chosen = UINT(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, nullptr)))
    OnCommand(chosen, 0);
}

void CMFC6PreviewView::OnDisplayPageNumber(UINT, UINT) {}

void CMFC6PreviewView::OnPaint() {
  QWidget* window = GetSafeHwnd();
  if (!window) return;
  QPainter painter(window);
  painter.fillRect(window->rect(), QColor(128, 128, 128));
  const UINT last = GetLastPage();
  // Zoomed pages move under the bars' scrolling.
  const bool zoomed = m_iZoom > 0;
  const int left = zoomed && m_pSideBar && m_pSideBar->isVisible() ? m_pSideBar->value() : 0;
  const int top = zoomed && m_pPageBar && m_pPageBar->isVisible() ? m_pPageBar->value() : 0;
  int x = kPageGap - left;
  for (UINT page = m_nCurrentPage; page < m_nCurrentPage + m_nPages && page <= last; ++page) {
    const QImage image = RenderPage(page);
    if (image.isNull()) continue;
    const double fit = Magnification(image.size());
    const QRectF place(x, kPageGap - top, image.width() * fit, image.height() * fit);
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
  if (!m_pPages) return false;
  m_info.DeletePrinterDC();
  m_info.m_bPreview = TRUE;
  if (!m_pPages->PreparePreviewPages(&m_info)) return false;
  TakePageCount();
  const UINT last = GetLastPage();
  m_nCurrentPage = std::min(m_nCurrentPage, last);
  if (m_nPages == 2 && last < 2) {
    m_nPages = 1;
    if (CWinApp* app = AfxGetApp()) app->m_nNumPreviewPages = 1;
  }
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
  // A panel's pages print through the panel; the main window's print command prints the chart.
  auto* owner = dynamic_cast<IPrintFromPreviewOwner*>(m_pPages);
  CWnd* main = m_pPages ? m_pPages->GetPreviewMainWnd() : nullptr;
  OnPreviewClose();
  if (owner) owner->doPrintFromPreview();
  else if (main) main->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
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
  if (chart) {
    XPtr<XChart> shown = chart->GetXChart();
    XChSubChart* subChart = view->GetXSubChart();
    const CString chartName = shown ? NameOf(shown.get()) : CString();
    m_status = (chartName.IsEmpty() ? CString() : chartName + u": ") + (subChart ? NameOf(subChart) : CString()) +
               u": " + pages;
  }
  if (CWnd* main = m_pPages ? m_pPages->GetPreviewMainWnd() : nullptr)
    main->SendMessage(WM_SETMESSAGESTRING, 0, LPARAM(m_status.GetString()));
}

CZTPreviewDialogBar::CZTPreviewDialogBar() : CDialog(kBarTemplate) {}

BOOL CZTPreviewDialogBar::Create(CWnd* frame, CMFC6PreviewView* preview) {
  m_pPreview = preview;
  m_pParentWnd = frame;
  if (!frame || !CreateDialogWindow(frame->GetSafeHwnd(), true)) return FALSE;
  CRect place;
  frame->GetClientRect(&place);
  MoveWindow(0, 0, place.Width(), GetHeight());
  GetSafeHwnd()->show();
  return TRUE;
}

int CZTPreviewDialogBar::GetHeight() const {
  RECT size{0, 0, 0, kBarTemplate.cy};
  MapDialogRect(&size);
  return size.bottom;
}

void CZTPreviewDialogBar::UpdateButtons(const CMFC6PreviewView& preview) {
  for (const PreviewCommand& command : kCommands) {
    CWnd* button = GetDlgItem(int(command.id));
    if (!button) continue;
    button->EnableWindow(preview.IsCommandEnabled(command.id));
    if (command.id == ID_PREVIEW_NUMPAGE) button->SetWindowText(NumPageText(preview.GetPagesShown()));
  }
}

BOOL CZTPreviewDialogBar::PreTranslateMessage(MSG* message) {
  if (CDialog::PreTranslateMessage(message)) return TRUE;
  for (CWnd* window = m_pPreview ? static_cast<CWnd*>(m_pPreview) : GetParent(); window; window = window->GetParent())
    if (window->PreTranslateMessage(message)) return TRUE;
  return FALSE;
}

BOOL CZTPreviewDialogBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_pPreview) return m_pPreview->OnCommand(wParam & 0xFFFF, lParam);
  return CDialog::OnCommand(wParam, lParam);
}

bool OpenPreviewWindow(CWnd* frame, CZTPrintPreview& preview, CZTPreviewDialogBar& bar,
                       const std::function<bool()>& show, CString& frameTitle) {
  constexpr DWORD kPreviewStyle = 0x50800000;
  constexpr UINT kPreviewPaneId = 0xE900, IDS_PREVIEW_TITLE = 12819;
  CRect place(0, 0, 800, 600);
  if (frame) frame->GetClientRect(&place);
  const bool barMade = !frame || bar.Create(frame, &preview);
  if (frame && barMade) place.top += bar.GetHeight();
  const bool made =
      barMade &&
      preview.Create(nullptr, u"", frame ? kPreviewStyle : WS_OVERLAPPEDWINDOW | WS_VISIBLE, place, frame, kPreviewPaneId) &&
      show();
  if (!made) {
    if (preview.GetSafeHwnd()) preview.DestroyWindow();
    if (bar.GetSafeHwnd()) bar.DestroyWindow();
    return false;
  }
  if (frame) {
    frameTitle = frame->GetWindowText();
    CString suffix;
    AfxLoadString(IDS_PREVIEW_TITLE, suffix);
    frame->SetWindowText(frameTitle + suffix);
    preview.SetDialogBar(&bar);
  }
  return true;
}
