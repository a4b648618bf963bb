#include "view/PrintListCtrl.h"

#include <algorithm>
#include <cstdlib>

#include "ZTViewCtrl/PrintThroughDialog.h"
#include "platform/FixedText.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printer.h"

namespace {

constexpr COLORREF kPrintGridColor = 0xE0E0E0, kPrintBlack = 0x000000;
constexpr int kTrueTypeOnly = 7;
constexpr int kListAlignRight = 2, kListAlignCentre = 6;
constexpr int kRightInset = 3;
constexpr const WCHAR* kNoPrinterText = u"Default printer is absent";
constexpr const WCHAR* kNoPrinterCaption = u"Print";
constexpr const WCHAR* kListDocumentName = u"Zentara5 List";

int Scaled(int value, double scale) { return int(value * scale); }

RECT ScaledRect(const RECT& r, double scale) {
  return RECT{Scaled(r.left, scale), Scaled(r.top, scale), Scaled(r.right, scale), Scaled(r.bottom, scale)};
}

// The font at the printer's scale: a height in screen pixels times the scale, TrueType output.
std::unique_ptr<CFont> PrinterFont(LOGFONT face, int screenHeight, double scale) {
  face.lfHeight = -std::abs(Scaled(screenHeight, scale));
  face.lfOutPrecision = kTrueTypeOnly;
  auto font = std::make_unique<CFont>();
  font->CreateFontIndirect(&face);
  return font;
}

// A font selected for one piece of text; the context's earlier state comes back before the font goes.
class CPrintFontScope {
public:
  CPrintFontScope(CDC& dc, std::unique_ptr<CFont> font) : m_dc(dc), m_font(std::move(font)), m_saved(dc.SaveDC()) {
    if (m_font) dc.SelectObject(m_font.get());
  }
  ~CPrintFontScope() { m_dc.RestoreDC(m_saved); }
  CPrintFontScope(const CPrintFontScope&) = delete;
  CPrintFontScope& operator=(const CPrintFontScope&) = delete;

private:
  CDC& m_dc;
  std::unique_ptr<CFont> m_font;
  int m_saved;
};

// One line, vertically centred, aligned as the column is (right-aligned text kept 3 scaled pixels
// in from the right edge), clipped to the rectangle.
void PrintCellText(CDC& dc, const CString& text, const RECT& cell, int alignment, double scale) {
  if (text.IsEmpty()) return;
  const CSize extent = dc.GetTextExtent(text.GetString(), text.GetLength());
  int x = cell.left;
  if (alignment == kListAlignCentre) x = (cell.left + cell.right - int(extent.cx)) / 2;
  else if (alignment == kListAlignRight) x = cell.right - Scaled(kRightInset, scale) - int(extent.cx);
  const int y = (cell.top + cell.bottom - int(extent.cy)) / 2;
  dc.ExtTextOut(x, y, ETO_CLIPPED, &cell, text.GetString(), UINT(text.GetLength()));
}

void PrintLine(CDC& dc, int x1, int y1, int x2, int y2, int width, COLORREF color) {
  CPen pen(PS_SOLID, width, color);
  const int saved = dc.SaveDC();
  dc.SelectObject(&pen);
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
  dc.RestoreDC(saved);
}

}  // namespace

CListTextStyle DefaultListTextStyle() {
  CListTextStyle style{};
  style.font.lfHeight = 8;
  style.font.lfWeight = FW_NORMAL;
  style.font.lfCharSet = DEFAULT_CHARSET;
  SetFixedText(style.font.lfFaceName, u"Arial");
  return style;
}

// Column fonts ----------------------------------------------------------------------------------

CHdrFnt::CHdrFnt(const LOGFONT& font, COLORREF color, int value) : m_value(value), m_color(color) {
  LOGFONT screen = font;
  screen.lfHeight = -CSimpleTextPrinter::LogToScreen(std::abs(int(font.lfHeight)));
  m_font.CreateFontIndirect(&screen);
}

bool CHdr::SetColumnFont(int column, const LOGFONT& font, COLORREF color, int value) {
  if (column < 0 || column >= int(m_fonts.size())) return false;
  m_fonts[size_t(column)] = std::make_unique<CHdrFnt>(font, color, value);
  MakeOwnFont();
  return true;
}

void CHdr::ResetColumnFonts(const LOGFONT& font, COLORREF color, int value) {
  m_fonts.clear();
  m_fonts.resize(size_t(std::max(1, GetSafeHwnd() ? GetItemCount() : 0)));
  m_fonts[0] = std::make_unique<CHdrFnt>(font, color, value);
  MakeOwnFont();
}

CHdrFnt* CHdr::ColumnFont(int column) const {
  if (column < 0 || m_fonts.empty()) return nullptr;
  CHdrFnt* own = column < int(m_fonts.size()) ? m_fonts[size_t(column)].get() : nullptr;
  return own ? own : m_fonts[0].get();
}

COLORREF CHdr::ColumnColor(int column) const {
  const CHdrFnt* font = ColumnFont(column);
  return font ? font->m_color : CLR_DEFAULT;
}

int CHdr::ColumnAlignment(int column) const {
  switch (GetSafeHwnd() ? GetItemFormat(column) : -1) {
    case HDF_CENTER: return kListAlignCentre;
    case HDF_RIGHT: return kListAlignRight;
    default: return 0;
  }
}

CFont* CHdr::GetFontForItem(int item, LPARAM) {
  CHdrFnt* font = ColumnFont(item);
  return font ? &font->m_font : nullptr;
}

COLORREF CHdr::GetFgColorForItem(int item, LPARAM) { return ColumnColor(item); }

void CHdr::MakeOwnFont() {
  const CHdrFnt* tallest = nullptr;
  for (const auto& font : m_fonts)
    if (font && (!tallest || std::abs(font->m_font.LogFont().lfHeight) > std::abs(tallest->m_font.LogFont().lfHeight)))
      tallest = font.get();
  m_ownFont.reset();
  if (!tallest) return;
  LOGFONT own = tallest->m_font.LogFont();
  own.lfHeight = -std::abs(own.lfHeight);
  m_ownFont = std::make_unique<CFont>();
  m_ownFont->CreateFontIndirect(&own);
  UpdateItemFonts();
}

// Pages --------------------------------------------------------------------------------------------

CRepPrintPage::CRepPrintPage(CPrintListCtrl* list, const CListPageSlot& slot)
    : m_list(list), m_header(&list->GetHdr()), m_firstRow(slot.firstRow), m_lastRow(slot.lastRow), m_offsetX(slot.offsetX) {}

bool CRepPrintPage::Print(CPrinterDC& dc) {
  const int screen = m_list->GetDesctopResX() > 0 ? m_list->GetDesctopResX() : 96;
  m_scale = double(dc.GetDeviceCaps(LOGPIXELSX)) / screen;
  const int width = int(dc.GetDeviceCaps(HORZRES) / m_scale), height = int(dc.GetDeviceCaps(VERTRES) / m_scale);
  m_pageWidth = width;
  const int saved = dc.SaveDC();
  dc.IntersectClipRect(Scaled(m_left, m_scale), Scaled(m_top, m_scale), Scaled(width - m_right, m_scale),
                       Scaled(height - m_bottom, m_scale));
  dc.SetWindowOrg(Scaled(m_offsetX - m_left, m_scale), Scaled(-m_top, m_scale));
  dc.SetBkMode(TRANSPARENT);
  PrintBand(dc, m_list->GetPageTitle(), m_list->TitleStyle(), 0, m_titleHeight);
  PrintHeader(dc);
  const bool printed = PrintRows(dc);
  PrintBand(dc, m_list->GetPageFooter(), m_list->FooterStyle(), height - m_bottom - m_top - m_footerHeight,
            m_footerHeight);
  dc.RestoreDC(saved);
  return printed;
}

void CRepPrintPage::PrintBand(CDC& dc, const CString& text, const CListTextStyle& style, int top, int height) const {
  if (text.IsEmpty() || height <= 0) return;
  const int width = m_pageWidth - m_left - m_right;
  CPrintFontScope font(dc, PrinterFont(style.font, CSimpleTextPrinter::LogToScreen(std::abs(int(style.font.lfHeight))), m_scale));
  dc.SetTextColor(style.color);
  const RECT band = ScaledRect(RECT{m_offsetX, top, m_offsetX + width, top + height}, m_scale);
  PrintCellText(dc, text, band, kListAlignCentre, m_scale);
}

void CRepPrintPage::PrintHeader(CDC& dc) const {
  if (m_headerHeight <= 0) return;
  for (int column = 0; column < m_columns; ++column) {
    RECT item{};
    if (!m_header->GetItemRect(column, &item)) continue;
    item.top += m_titleHeight;
    item.bottom = item.top + m_headerHeight;
    const RECT scaled = ScaledRect(item, m_scale);
    if (column > 0 && m_list->VerticalGrid())
      PrintLine(dc, scaled.left - Scaled(2, m_scale), scaled.top, scaled.left - Scaled(2, m_scale), scaled.bottom, 1,
                kPrintGridColor);
    // A column without a font of its own keeps the font already selected.
    const CHdrFnt* own = m_header->ColumnFont(column);
    CPrintFontScope font(dc, own ? PrinterFont(own->m_font.LogFont(), std::abs(int(own->m_font.LogFont().lfHeight)), m_scale)
                                 : nullptr);
    const COLORREF color = m_header->ColumnColor(column);
    dc.SetTextColor(color == CLR_DEFAULT ? kPrintBlack : color);
    PrintCellText(dc, m_header->GetItemText(column), scaled, m_header->ColumnAlignment(column), m_scale);
  }
  const int under = Scaled(m_titleHeight + m_headerHeight, m_scale);
  PrintLine(dc, 0, under, Scaled(m_list->TotalColumnWidth(), m_scale), under, int(m_scale + 0.5), kPrintBlack);
}

bool CRepPrintPage::PrintRows(CDC& dc) const {
  const COLORREF gridColor = m_scale != 1.0 ? kPrintGridColor : kPrintBlack;
  const int total = m_list->TotalColumnWidth();
  int top = m_titleHeight + m_headerHeight;
  for (int row = m_firstRow; row <= m_lastRow; ++row) {
    RECT bounds{};
    if (!m_list->GetItemRect(row, &bounds, LVIR_LABEL)) return false;
    const int height = int(bounds.bottom - bounds.top);
    if (row != m_firstRow && m_list->HorizontalGrid())
      PrintLine(dc, 0, Scaled(top, m_scale), Scaled(total, m_scale), Scaled(top, m_scale), 1, gridColor);
    int left = 0;
    for (int column = 0; column < m_columns; ++column) {
      const int width = m_list->GetColumnWidth(column);
      const RECT cell = ScaledRect(RECT{left, top, left + width, top + height}, m_scale);
      left += width;
      if (column > 0 && m_list->VerticalGrid()) PrintLine(dc, cell.left, cell.top, cell.left, cell.bottom, 1, gridColor);
      const CCustomDrawListCtrl::CellLook look = m_list->GetCellLook(row, column);
      const CFont& shown = look.font ? *look.font : m_list->ListFont();
      CPrintFontScope font(dc, PrinterFont(shown.LogFont(), std::abs(int(shown.LogFont().lfHeight)), m_scale));
      dc.SetTextColor(look.text == CLR_DEFAULT ? kPrintBlack : look.text);
      PrintCellText(dc, m_list->GetItemText(row, column), cell, m_header->ColumnAlignment(column), m_scale);
    }
    top += height;
  }
  return true;
}

// The list -----------------------------------------------------------------------------------------

CPrintListCtrl::CPrintListCtrl()
    : m_header(this), m_titleStyle(DefaultListTextStyle()), m_footerStyle(DefaultListTextStyle()) {}

CPrintListCtrl::~CPrintListCtrl() = default;

const CFont& CPrintListCtrl::ListFont() {
  if (!m_listFont) {
    LOGFONT face = DefaultListTextStyle().font;
    face.lfHeight = -LogToScreen(std::abs(int(face.lfHeight)));
    m_listFont = std::make_unique<CFont>();
    m_listFont->CreateFontIndirect(&face);
  }
  return *m_listFont;
}

BOOL CPrintListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CCustomDrawListCtrl::Create(style, rect, parent, id)) return FALSE;
  TakeHeader();
  return TRUE;
}

BOOL CPrintListCtrl::SubclassDlgItem(int id, CWnd* dialog) {
  if (!CCustomDrawListCtrl::SubclassDlgItem(id, dialog)) return FALSE;
  TakeHeader();
  return TRUE;
}

void CPrintListCtrl::TakeHeader() {
  if (m_header.GetSafeHwnd() != GetHeaderHwnd()) m_header.SubclassWindow(GetHeaderHwnd());
}

void CPrintListCtrl::SetHeaderFont(const LOGFONT& font, COLORREF color, int value) {
  TakeHeader();
  m_header.ResetColumnFonts(font, color, value);
}

int CPrintListCtrl::GetPageHeaderHeight() const {
  return m_title.IsEmpty() ? 0 : LogToScreen(std::abs(int(m_titleStyle.font.lfHeight)));
}

int CPrintListCtrl::GetPageFooterHeight() const {
  return m_footer.IsEmpty() ? 0 : LogToScreen(std::abs(int(m_footerStyle.font.lfHeight)));
}

int CPrintListCtrl::HeaderBandHeight() {
  TakeHeader();
  bool headed = false;
  for (int column = 0; column < GetColumnCount() && !headed; ++column) headed = !GetColumnHeading(column).IsEmpty();
  RECT item{};
  return headed && m_header.GetItemRect(0, &item) ? int(item.bottom - item.top) : 0;
}

int CPrintListCtrl::TotalColumnWidth() const {
  int total = 0;
  for (int column = 0; column < GetColumnCount(); ++column) total += GetColumnWidth(column);
  return total;
}

std::vector<CListPageSlot> CPrintListCtrl::Paginate(const std::vector<int>& rowHeights, int pageHeight, int totalWidth,
                                                    int pageWidth) {
  std::vector<CListPageSlot> slots;
  if (pageHeight < 1 || totalWidth <= 0 || pageWidth <= 0) return slots;
  const int rows = int(rowHeights.size());
  for (int first = 0; first < rows;) {
    int last = first - 1, remainder = pageHeight;
    for (int row = first; row < rows; ++row) {
      remainder -= rowHeights[size_t(row)];
      if (remainder < 1) {
        if (remainder == 0) last = row;
        break;
      }
      last = row;
    }
    // A row taller than the page gets a page of its own, clipped, so that no later row is lost.
    if (last < first) last = first;
    for (int across = 0; across <= totalWidth / pageWidth; ++across) slots.push_back({first, last, across * pageWidth});
    first = last + 1;
  }
  return slots;
}

CPrintListCtrl::CPageFigures CPrintListCtrl::FiguresOf(CPrinterDC& dc) const {
  const int screen = GetDesctopResX() > 0 ? GetDesctopResX() : 96;
  return {dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES), double(dc.GetDeviceCaps(LOGPIXELSX)) / screen};
}

const std::vector<CRepPrintPage>& CPrintListCtrl::MakePages(const CPageFigures& figures) {
  m_pages.clear();
  m_figures = figures;
  if (!IsPrinter() || figures.scale <= 0) return m_pages;
  const int title = GetPageHeaderHeight(), footer = GetPageFooterHeight(), header = HeaderBandHeight();
  const int top = GetTopOffset(), bottom = GetBottomOffset(), left = GetLeftOffset(), right = GetRightOffset();
  const int pageHeight = int(figures.printableHeight / figures.scale) - footer - title - header - bottom - top;
  const int pageWidth = int(figures.printableWidth / figures.scale) - right - left;
  std::vector<int> heights;
  for (int row = 0; row < GetItemCount(); ++row) {
    RECT bounds{};
    GetItemRect(row, &bounds, LVIR_LABEL);
    heights.push_back(int(bounds.bottom - bounds.top));
  }
  for (const CListPageSlot& slot : Paginate(heights, pageHeight, TotalColumnWidth(), pageWidth)) {
    CRepPrintPage& page = m_pages.emplace_back(this, slot);
    page.m_columns = GetColumnCount();
    page.m_top = top;
    page.m_bottom = bottom;
    page.m_left = left;
    page.m_right = right;
    page.m_headerHeight = header;
    page.m_titleHeight = title;
    page.m_footerHeight = footer;
  }
  return m_pages;
}

bool CPrintListCtrl::PrintPages(CPrinterDC& dc, const CString& name, const CString& file, const CPrintSettings* settings) {
  // The printer chosen in the dialog may lay the pages out otherwise than the one they were made for.
  if (const CPageFigures figures = FiguresOf(dc); !(figures == m_figures)) MakePages(figures);
  bool drawn = true;
  const bool printed = ::PrintPages(dc, name, file, int(m_pages.size()), settings, [&](int page) {
    if (drawn) drawn = m_pages[size_t(page - 1)].Print(dc);
  });
  return printed && drawn;
}

bool CPrintListCtrl::PrintList(const WCHAR* documentName) {
  if (!IsPrinter()) {
    AfxShowMessageBox(this, kNoPrinterText, kNoPrinterCaption, MB_OK | MB_ICONERROR);
    return true;
  }
  CRect margins;
  GetPrinterMargins(margins);
  MakePages({GetPrnPageWidth(), GetPrnPageHeight(), GetScreenPrintZoom()});
  const CString name = documentName && *documentName ? CString(documentName) : CString(kListDocumentName);
  return PrintThroughDialog(this, [&](CPrinterDC& dc, const CPrintSettings& settings, const CString& file) {
    return PrintPages(dc, name, file, &settings);
  });
}
