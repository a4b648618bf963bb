#pragma once
// A report list that prints itself: a title above, the column headers, the rows and a footer
// below, cut into pages down by rows and across by columns, with a font and colour per column
// header. A row taller than a page gets a page of its own, clipped, and the rows after it follow.
#include <memory>
#include <vector>

#include "ZTViewCtrl/CustomDrawListCtrl.h"
#include "ZTViewCtrl/SimpleTextPrinter.h"
#include "platform/LogFont.h"
#include "platform/gdi/CFont.h"

class CDC;
class CPrintListCtrl;
class CPrinterDC;
class CPrintSettings;

// A font (its height in points) with a text colour.
struct CListTextStyle {
  LOGFONT font;
  COLORREF color = 0;
};
// Arial, 8 points, normal weight, character set 1, black.
CListTextStyle DefaultListTextStyle();

// A column header's font: the height in points made screen pixels, a value of the caller's and
// a text colour.
class CHdrFnt {
public:
  CHdrFnt(const LOGFONT& font, COLORREF color, int value);
  CFont m_font;
  int m_value;
  COLORREF m_color;
};

class CHdr : public CCustomDrawHeaderCtrl {
public:
  explicit CHdr(CPrintListCtrl* list) : m_list(list) {}

  // False for a column outside the fonts; the header's own font follows the tallest column font.
  bool SetColumnFont(int column, const LOGFONT& font, COLORREF color, int value);
  // One font for the header: every column font goes, column 0 gets this one.
  void ResetColumnFonts(const LOGFONT& font, COLORREF color, int value);
  // Column 0's beyond the fonts, none for a negative column or without fonts.
  CHdrFnt* ColumnFont(int column) const;
  COLORREF ColumnColor(int column) const;
  // 6 centred, 2 right-aligned, 0 otherwise or for no column.
  int ColumnAlignment(int column) const;
  // The header's own font: the tallest column font; null without column fonts.
  CFont* OwnFont() const { return m_ownFont.get(); }

  bool IsNotifyItemDraw() override { return true; }
  CFont* GetFontForItem(int item, LPARAM) override;
  COLORREF GetFgColorForItem(int item, LPARAM) override;

private:
  void MakeOwnFont();

  std::vector<std::unique_ptr<CHdrFnt>> m_fonts;
  CPrintListCtrl* m_list;
  std::unique_ptr<CFont> m_ownFont;
};

// Which rows and which band of columns one page holds.
struct CListPageSlot {
  int firstRow;
  int lastRow;
  int offsetX;  // screen pixels from the left of the first column
};

// One printed page.
class CRepPrintPage {
public:
  CRepPrintPage(CPrintListCtrl* list, const CListPageSlot& slot);
  // Draws the page on the printer's context; false when a row's cells cannot be had.
  bool Print(CPrinterDC& dc);

  CPrintListCtrl* m_list;
  CHdr* m_header;
  int m_firstRow, m_lastRow, m_offsetX;
  double m_scale = 1.0;
  int m_columns = 0;
  int m_top = 0, m_bottom = 0, m_left = 0, m_right = 0;
  int m_headerHeight = 0, m_titleHeight = 0, m_footerHeight = 0;

private:
  int m_pageWidth = 0;  // the printable width in screen pixels while printing
  void PrintBand(CDC& dc, const CString& text, const CListTextStyle& style, int top, int height) const;
  void PrintHeader(CDC& dc) const;
  bool PrintRows(CDC& dc) const;
};

class CPrintListCtrl : public CCustomDrawListCtrl, public CSimpleTextPrinter {
public:
  // The page figures pagination works with: the printer's printable area in its pixels and the
  // printer's density over the screen's.
  struct CPageFigures {
    int printableWidth = 0;
    int printableHeight = 0;
    double scale = 1.0;
    bool operator==(const CPageFigures&) const = default;
  };

  CPrintListCtrl();
  ~CPrintListCtrl() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL SubclassDlgItem(int id, CWnd* dialog);

  // The print job under the document's name ("Zentara5 List" without one), through the print
  // dialog. Without a printer it says so and answers true, as if done.
  bool PrintList(const WCHAR* documentName);
  bool DoPrint(const WCHAR* title) override { return PrintList(title); }

  void SetHeaderFont(const LOGFONT& font, COLORREF color, int value);
  CHdr& GetHdr() { return m_header; }

  void SetPageTitle(const CString& text) { m_title = text; }
  void SetPageFooter(const CString& text) { m_footer = text; }
  const CString& GetPageTitle() const { return m_title; }
  const CString& GetPageFooter() const { return m_footer; }
  CListTextStyle& TitleStyle() { return m_titleStyle; }
  CListTextStyle& FooterStyle() { return m_footerStyle; }
  void SetGridLines(bool vertical, bool horizontal) {
    m_verticalGrid = vertical;
    m_horizontalGrid = horizontal;
  }
  bool VerticalGrid() const { return m_verticalGrid; }
  bool HorizontalGrid() const { return m_horizontalGrid; }

  // Screen pixels of the title and footer bands: 0 for an empty text.
  int GetPageHeaderHeight() const;
  int GetPageFooterHeight() const;
  // The header's height when some column has a heading, else 0.
  int HeaderBandHeight();
  int TotalColumnWidth() const;

  // The pages for the figures (none without a printer); kept for printing.
  const std::vector<CRepPrintPage>& MakePages(const CPageFigures& figures);
  const std::vector<CRepPrintPage>& Pages() const { return m_pages; }
  // The pages of rows of these heights on pages of that height, each band of rows cut across
  // into pages of that width.
  static std::vector<CListPageSlot> Paginate(const std::vector<int>& rowHeights, int pageHeight, int totalWidth,
                                             int pageWidth);
  // One job of the pages the settings choose (all without settings), made again first when the
  // context's figures are not those the pages were made for; false when a step failed.
  bool PrintPages(CPrinterDC& dc, const CString& name, const CString& file, const CPrintSettings* settings);
  const CPageFigures& Figures() const { return m_figures; }
  CPageFigures FiguresOf(CPrinterDC& dc) const;
  // The font of cells that the custom-drawn list gives none: the default text style's.
  const CFont& ListFont();

private:
  void TakeHeader();

  CHdr m_header;
  CString m_title, m_footer;
  CListTextStyle m_titleStyle, m_footerStyle;
  bool m_verticalGrid = true, m_horizontalGrid = true;
  std::vector<CRepPrintPage> m_pages;
  CPageFigures m_figures;
  std::unique_ptr<CFont> m_listFont;
};
