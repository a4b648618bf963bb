#pragma once
// The print preview of a view that paginates (a chart view, the Tree panel): a window over the
// view's frame that renders each page through the view's own page preparation and page printing
// into a picture at the paper's size,
// and shows one or two pages with page navigation and zoom. CZTPrintPreview adds the page-setup
// command that rebuilds the preview in place, the print command that closes it and prints, and
// the status text naming the chart and sub-chart, and a context menu with the preview commands.
// Its tool bar is a dialog bar over the frame whose buttons send the same commands.
#include <QImage>
#include <QPointer>

#include <functional>
#include <memory>

#include "ZTViewCtrl/PreviewPages.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Docking.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

class QScrollBar;
class CZTExtView;
class CZTView;
class CZTPreviewDialogBar;

// The preview commands.
constexpr UINT ID_PREVIEW_CLOSE = 58112, ID_PREVIEW_NUMPAGE = 58113, ID_PREVIEW_NEXT = 58114,
               ID_PREVIEW_PREV = 58115, ID_PREVIEW_PRINT = 58116, ID_PREVIEW_ZOOMIN = 58117,
               ID_PREVIEW_ZOOMOUT = 58118;

class CMFC6PreviewView : public CWnd {
public:
  static constexpr int kMaxZoom = 2;
  // The most pages shown side by side.
  static constexpr UINT kMaxPages = 2;
  static constexpr int kPreviewDpi = 96;
  // The tool bar whose images the context menu shows.
  static constexpr UINT IDR_COMMANDS = 12640;

  CMFC6PreviewView();
  ~CMFC6PreviewView() override;

  // Prepares the view's printing for the preview and shows its first page; false when it cannot.
  bool SetPrintView(CZTExtView* view);
  // The same for any view that paginates.
  bool SetPrintPages(IPreviewPages* pages);
  CZTExtView* GetPrintView() const { return m_pPrintView; }
  IPreviewPages* GetPrintPages() const { return m_pPages; }
  CPrintInfo& PrintInfo() { return m_info; }
  // From 1.
  UINT GetCurrentPage() const { return m_nCurrentPage; }
  UINT GetLastPage() const;
  UINT GetPagesShown() const { return m_nPages; }
  int GetZoom() const { return m_iZoom; }
  bool IsPageSetupAllowed() const { return m_bPageSetupAllowed; }
  void AllowPageSetup(bool allowed) { m_bPageSetupAllowed = allowed; }
  // The bar whose buttons follow the commands' states; not owned.
  void SetDialogBar(CZTPreviewDialogBar* bar);
  // The bar along the right edge that pages through the document, and scrolls the zoomed pages
  // up and down; null before the window shows a print view.
  QScrollBar* GetPageScrollBar() const;
  // The bar along the bottom edge that scrolls the zoomed pages sideways; hidden unless they are
  // wider than the window.
  QScrollBar* GetSideScrollBar() const;
  // The page as it prints, at the preview's resolution.
  QImage RenderPage(UINT page);

  // Whether a command may run now.
  bool IsCommandEnabled(UINT command) const;
  void OnNextPage();
  void OnPrevPage();
  void OnNumPageChange();
  void OnZoomIn();
  void OnZoomOut();
  // Closes the preview: the view restores what the preview changed.
  void OnPreviewClose();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
  // The status text of the page (pages) shown.
  virtual void OnDisplayPageNumber(UINT page, UINT pagesShown);
  // Shows as many pages as the print information asks, within what the preview can show, and
  // sets the page bar over the document's page range.
  void TakePageCount();
  void ShowPages();
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  // Unzoomed, a notch turns a page; zoomed, it scrolls the pages.
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  // The preview commands at the point (screen coordinates), greyed where they cannot run.
  void OnContextMenu(CWnd* window, CPoint point);
  DECLARE_MESSAGE_MAP()

  CZTExtView* m_pPrintView = nullptr;
  IPreviewPages* m_pPages = nullptr;
  // A chart view's pages as the preview asks for them.
  class CViewPages;
  std::unique_ptr<CViewPages> m_pViewPages;
  CPrintInfo m_info;
  UINT m_nCurrentPage = 1;
  UINT m_nPages = 1;
  int m_iZoom = 0;
  bool m_bPageSetupAllowed = false;
  CZTPreviewDialogBar* m_pDialogBar = nullptr;

private:
  void SetPageScrollBar();
  void PlacePageScrollBar();
  void OnPageScrolled(int page);
  // The pages' size on the sheet of one page, at the preview's resolution, as RenderPage makes it.
  QSize PageSize(UINT page);
  // The scale from the page pictures to the window: the page's height fits, times the zoom.
  double Magnification(const QSize& page) const;
  // The size all shown pages take in the window, with the gaps around them.
  QSize ContentSize();
  // Zoomed: the bars take the range by which the pages exceed the window.
  void SetScrollRanges();

  QPointer<QScrollBar> m_pPageBar;
  QPointer<QScrollBar> m_pSideBar;
};

class CZTPrintPreview : public CMFC6PreviewView {
public:
  static constexpr UINT IDS_PAGE_FORMAT = 12637;

  CZTPrintPreview();
  CZTView* GetZTView() const;
  // Builds the pages again after the page settings changed; false for a view that is no chart
  // view or when printing cannot be prepared.
  bool Update();
  void OnPageSetup();
  void OnPreviewPrint();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The last status text.
  const CString& GetStatusText() const { return m_status; }

protected:
  void OnDisplayPageNumber(UINT page, UINT pagesShown) override;

private:
  CString m_format;
  CString m_status;
};

// The preview's tool bar: the buttons of template 12636 across the top of the frame; each sends
// its command to the preview.
class CZTPreviewDialogBar : public CDialog {
public:
  static constexpr UINT IDD = 12636;
  static constexpr DWORD kBarStyle = 0x2800;
  static constexpr UINT kBarId = 0xE802;

  CZTPreviewDialogBar();
  // A child of the frame along its top edge; the commands go to the preview.
  BOOL Create(CWnd* frame, CMFC6PreviewView* preview);
  int GetHeight() const;
  // Each button enabled as its command is, the page-count button named by the pages shown.
  void UpdateButtons(const CMFC6PreviewView& preview);
  // The bar's own keys first, then those of the frames from the preview upwards.
  BOOL PreTranslateMessage(MSG* message) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  CMFC6PreviewView* m_pPreview = nullptr;
};

// The framework's "Command failed." message, shown when a preview cannot open.
constexpr UINT IDP_COMMAND_FAILURE = 0xF109;

// Makes the preview over the frame's client area below its bar (a window of its own without a
// frame) and lets `show` hand it its pages. With a frame, the bar drives the preview and the
// frame's title, kept in `frameTitle`, gains the preview's suffix. False, with the windows gone,
// when one cannot be made or `show` fails.
bool OpenPreviewWindow(CWnd* frame, CZTPrintPreview& preview, CZTPreviewDialogBar& bar,
                       const std::function<bool()>& show, CString& frameTitle);
