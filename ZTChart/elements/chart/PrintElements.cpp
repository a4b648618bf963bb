#include "ZTChart/elements/chart/PrintElements.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "elements/chart/DeviceGeometry.h"
#include "ZTChart/text/HyperLinks.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "platform/gdi/Graphics.h"

namespace {

constexpr double kTiny = 1e-6;
constexpr uint8_t kHorizontalBits = 6, kAlignRight = 2;

struct CMeasured {
  double height = 0.0;
  int lines = 1;
};

CMeasured Measure(const CString& text, const CTextStyle& style, double width) {
  int lines = 1;
  const CDSize size = CZTChart::GetTextSize(text, style, width, &lines);
  return {size.cy, std::max(1, lines)};
}

// The style the interface gives, or the default one.
template <class Getter>
CTextStyle StyleOf(IZTPubAdvancedDataInterface* data, Getter get) {
  CTextStyle style;
  if (data) (data->*get)(style);
  return style;
}

void Draw(Gdiplus::Graphics* g, CViewInfo* vi, const CString& text, const CDRect& rect, const CTextStyle& style) {
  CZTChart::DrawTextW(g, vi, text, ToRectF(rect), style, nullptr, true, 0, false, nullptr);
}

// The title on a page: "continue..." follows it from the second page on.
CString TitleOn(const CString& title, int page) { return page > 0 ? title + u" continue..." : title; }

// The name with dot leaders on the left of the rectangle and the page text on its right.
void DrawEntry(Gdiplus::Graphics* g, CViewInfo* vi, CString name, const CString& pages, const CDRect& rect,
               const CTextStyle& nameStyle, const CTextStyle& pageStyle) {
  if (!pages.IsEmpty()) {
    CZTPrintElem::ExtentName(name, rect.Width() - CZTChart::GetTextSize(pages, pageStyle, -1.0).cx, nameStyle);
    CTextStyle right = pageStyle;
    right.align = uint8_t((right.align & ~kHorizontalBits) | kAlignRight);
    Draw(g, vi, pages, rect, right);
  }
  CTextStyle left = nameStyle;
  left.align &= uint8_t(~kHorizontalBits);
  Draw(g, vi, name, rect, left);
}

// The pages of the sub-charts in the view's page sequence, joined by ", ".
CString PagesOf(IElementView* view, const std::vector<LONGLONG>& subCharts) {
  CString text;
  for (LONGLONG id : subCharts) {
    if (!text.IsEmpty()) text += u", ";
    text += FromUtf8(std::to_string(view->GetPageNumberBySubChartID(id)));
  }
  return text;
}

// The link records of one page, made while the page is recorded into a metafile.
class CPageLinks {
public:
  CPageLinks(const CZTPrintElem& page, Gdiplus::Graphics* g, CViewInfo* vi)
      : m_page(page), m_g(g), m_factory(CZTPrintElem::IsEnableGDIComment(vi) ? g_fnCreateIHLinkFactory() : nullptr) {}
  ~CPageLinks() {
    if (m_factory) m_factory->Release();
  }
  CPageLinks(const CPageLinks&) = delete;
  CPageLinks& operator=(const CPageLinks&) = delete;

  // Each page number of a page text drawn right-aligned in the rectangle leads to its sub-chart.
  void AddPageNumbers(IElementView* view, const std::vector<LONGLONG>& subCharts, const CDRect& rect,
                      const CTextStyle& style) {
    if (!m_factory) return;
    const double start = rect.right - Width(PagesOf(view, subCharts), style);
    CString before;
    for (LONGLONG id : subCharts) {
      if (!before.IsEmpty()) before += u", ";
      const double left = start + Width(before, style);
      before += FromUtf8(std::to_string(view->GetPageNumberBySubChartID(id)));
      Add(CDRect(left, rect.top, start + Width(before, style), rect.bottom),
          [&](const CDRect& area) { m_factory->AddSubChartLink(m_g, id, area); });
    }
  }
  // A contents entry leads to its sub-chart or book page.
  void AddEntry(int type, LONGLONG subChart, const CDRect& rect) {
    if (!m_factory) return;
    switch (type) {
      case CZTContent::kSubChartEntry:
        return Add(rect, [&](const CDRect& area) { m_factory->AddSubChartLink(m_g, subChart, area); });
      case CZTContent::kCoverEntry: return Add(rect, [&](const CDRect& area) { m_factory->AddTitleLink(m_g, area); });
      case CZTContent::kContentsEntry:
        return Add(rect, [&](const CDRect& area) { m_factory->AddContentsLink(m_g, area); });
      case CZTContent::kIndexEntry: return Add(rect, [&](const CDRect& area) { m_factory->AddIndexLink(m_g, area); });
      default: return;
    }
  }

private:
  static double Width(const CString& text, const CTextStyle& style) {
    return text.IsEmpty() ? 0.0 : CZTChart::GetTextSize(text, style, -1.0).cx;
  }
  template <class Record>
  void Add(CDRect area, Record record) {
    m_page.GetPFDRect(m_g, area);
    record(area);
  }

  const CZTPrintElem& m_page;
  Gdiplus::Graphics* m_g;
  IHLinkFactory* m_factory;
};

int ViewPage(CViewInfo* vi) {
  IElementView* view = vi ? vi->GetView() : nullptr;
  return view ? view->GetElementPage() : 0;
}

}  // namespace

double HeaderFooterPartWidth(int part, double width, bool sidesEmpty) {
  const bool centre = part == 2 || part == 5;
  if (!centre) return 0.25 * width;
  return sidesEmpty ? width : 0.5 * width;
}

CZTCover::CZTCover(const CDataInterfaceHolder& holder) {
  SetPubAdvancedDataInterface(holder);
  HeaderFooterLayout();
}

void CZTCover::Render(Gdiplus::Graphics* g, CViewInfo* vi) const {
  IZTPubAdvancedDataInterface* data = GetZTPubAdvancedDataInterface();
  if (!g || !vi || !data) return;
  if (!vi->GetPrintInfo()) GetZTPrintInfo();
  CString text;
  data->GetCoverPageText(text);
  Draw(g, vi, text, GetPublishRect(), StyleOf(data, &IZTPubAdvancedDataInterface::GetCoverPageFont));
  DrawHeaderFooter(g, vi, GetPublishRect(), nullptr);
}

CIndexGrid CZTIndex::ComputeGrid(double width, double areaHeight, double entryWidth, double rowHeight, int entries,
                                 int maxColumns) {
  CIndexGrid grid;
  const double usable = 0.9 * width;
  areaHeight -= 0.5 * rowHeight;
  grid.columns = entryWidth > kTiny ? int((0.1 * entryWidth + usable) / (1.1 * entryWidth)) : 1;
  grid.columns = std::max(1, std::min(grid.columns, maxColumns > 0 ? maxColumns : 2));
  grid.rows = rowHeight > kTiny ? std::max(1, int(areaHeight / rowHeight)) : 1;
  grid.perPage = std::max(1, grid.rows * grid.columns);
  grid.columnWidth = usable / ((grid.columns - 1) * 0.1 + grid.columns);
  grid.pitch = 1.1 * grid.columnWidth;
  grid.rowHeight = rowHeight;
  grid.pages = std::max(1, (entries + grid.perPage - 1) / grid.perPage);
  return grid;
}

std::pair<int, int> CZTIndex::EntryCell(int k, int onPage, int columns, bool downThenOver) {
  columns = std::max(1, columns);
  if (!downThenOver) return {k / columns, k % columns};
  const int usedRows = std::max(1, (onPage + columns - 1) / columns);
  return {k % usedRows, k / usedRows};
}

CZTIndex::CZTIndex(const CDataInterfaceHolder& holder) {
  SetPubAdvancedDataInterface(holder);
  Layout();
}

void CZTIndex::Layout() {
  HeaderFooterLayout();
  IZTPubAdvancedDataInterface* data = GetZTPubAdvancedDataInterface();
  const CDRect page = GetPublishRect();
  const double width = page.Width();
  CString title;
  if (data) data->GetIndexTitle(title);
  const CMeasured titled = Measure(title, StyleOf(data, &IZTPubAdvancedDataInterface::GetTitleFont), width);
  const double gap = 0.5 * titled.height / titled.lines;
  m_areaTop = page.top + titled.height + 2 * gap;
  const CTextStyle entryStyle = StyleOf(data, &IZTPubAdvancedDataInterface::GetIndexFont);
  const int entries = data ? data->GetIndexRecordsCount() : 0;
  double widest = 0.0, tallest = 0.0;
  for (int i = 0; i < entries; ++i) {
    CString text;
    std::vector<LONGLONG> pages;
    if (!data->GetIndexText(i, text, pages, false)) continue;
    for (size_t p = 0; p < pages.size(); ++p) text += u"000,";
    const CDSize size = CZTChart::GetTextSize(text, entryStyle, width);
    widest = std::max(widest, size.cx);
    tallest = std::max(tallest, size.cy);
  }
  m_grid = ComputeGrid(width, page.bottom - m_areaTop, widest, tallest, entries, data ? data->GetIndexColumnsCount() : 2);
  m_iPageCount = m_grid.pages;
}

void CZTIndex::Render(Gdiplus::Graphics* g, CViewInfo* vi) const {
  IZTPubAdvancedDataInterface* data = GetZTPubAdvancedDataInterface();
  if (!g || !vi || !vi->GetView() || !data) return;
  const int page = ViewPage(vi);
  const CDRect rect = GetPublishRect();
  const double width = rect.Width();
  CString title;
  data->GetIndexTitle(title);
  const CTextStyle titleStyle = StyleOf(data, &IZTPubAdvancedDataInterface::GetTitleFont);
  Draw(g, vi, TitleOn(title, page), CDRect(rect.left, rect.top, rect.right, m_areaTop), titleStyle);
  const CTextStyle entryStyle = StyleOf(data, &IZTPubAdvancedDataInterface::GetIndexFont);
  const double entryWidth = std::min(0.9 * width, m_grid.columnWidth);
  const double offset = std::max(0.0, (0.9 * width - m_grid.columns * m_grid.pitch) / 2);
  const int count = data->GetIndexRecordsCount();
  const int first = page * m_grid.perPage, last = std::min(count, first + m_grid.perPage);
  const double rowHeight = m_grid.rowHeight;
  CPageLinks links(*this, g, vi);
  for (int i = first; i < last; ++i) {
    CString name;
    std::vector<LONGLONG> pages;
    if (!data->GetIndexText(i, name, pages, false)) continue;
    const auto [row, column] = EntryCell(i - first, last - first, m_grid.columns, data->IsOrderDownOver());
    const double x = rect.left + 0.05 * width + offset + column * m_grid.pitch;
    const double y = m_areaTop + row * rowHeight;
    const CDRect entry(x, y, x + entryWidth, y + rowHeight);
    DrawEntry(g, vi, name, PagesOf(vi->GetView(), pages), entry, entryStyle, entryStyle);
    links.AddPageNumbers(vi->GetView(), pages, entry, entryStyle);
  }
  DrawHeaderFooter(g, vi, rect, nullptr);
}

double CZTContent::Indent(int level, double width) {
  const int indentLevel = level > 1 ? level - 1 : 0;
  return std::min(indentLevel * width / 40 + width / 20, width / 2);
}

int CZTContent::EntriesPerPage(double areaHeight, double lineHeight) {
  return lineHeight > kTiny ? std::max(1, int((areaHeight - 0.5 * lineHeight) / lineHeight)) : 1;
}

CZTContent::CZTContent(const CDataInterfaceHolder& holder) {
  SetPubAdvancedDataInterface(holder);
  Layout();
}

void CZTContent::Layout() {
  HeaderFooterLayout();
  IZTPubAdvancedDataInterface* data = GetZTPubAdvancedDataInterface();
  const CDRect page = GetPublishRect();
  const CMeasured first = Measure(u"|", StyleOf(data, &IZTPubAdvancedDataInterface::GetContents1Font), -1.0);
  const CMeasured deeper = Measure(u"|", StyleOf(data, &IZTPubAdvancedDataInterface::GetContents2Font), -1.0);
  m_lineHeight = std::max(first.height, deeper.height);
  CString title;
  if (data) data->GetContentsTitle(title);
  const CMeasured titled = Measure(title, StyleOf(data, &IZTPubAdvancedDataInterface::GetTitleFont), page.Width());
  m_areaTop = page.top + titled.height + titled.height / titled.lines;
  m_iPerPage = EntriesPerPage(page.bottom - m_areaTop, m_lineHeight);
  const int entries = data ? data->GetContentsCount() : 0;
  m_iPageCount = std::max(1, (entries + m_iPerPage - 1) / m_iPerPage);
}

void CZTContent::Render(Gdiplus::Graphics* g, CViewInfo* vi) const {
  IZTPubAdvancedDataInterface* data = GetZTPubAdvancedDataInterface();
  if (!g || !vi || !vi->GetView() || !data) return;
  const int page = ViewPage(vi);
  const CDRect rect = GetPublishRect();
  const double width = rect.Width();
  CString title;
  data->GetContentsTitle(title);
  Draw(g, vi, TitleOn(title, page), CDRect(rect.left, rect.top, rect.right, m_areaTop),
       StyleOf(data, &IZTPubAdvancedDataInterface::GetTitleFont));
  const CTextStyle firstStyle = StyleOf(data, &IZTPubAdvancedDataInterface::GetContents1Font);
  const CTextStyle deeperStyle = StyleOf(data, &IZTPubAdvancedDataInterface::GetContents2Font);
  const int count = data->GetContentsCount();
  const int first = page * m_iPerPage, last = std::min(count, first + m_iPerPage);
  int running = first + 1;
  CPageLinks links(*this, g, vi);
  for (int i = first; i < last; ++i) {
    CString text;
    int level = 1;
    data->GetContentsItemText(i, text);
    data->GetContentsItemLevel(i, level);
    text.Replace(u"\r\n", u" ");
    text.Replace(u"\r", u" ");
    text.Replace(u"\n", u" ");
    const double y = m_areaTop + (i - first) * m_lineHeight;
    const CDRect entry(rect.left + Indent(level, width), y, rect.right - width / 20, y + m_lineHeight);
    const CString pages = PageText(vi->GetView(), i, running);
    DrawEntry(g, vi, text, pages, entry, level <= 1 ? firstStyle : deeperStyle, firstStyle);
    if (pages.IsEmpty()) continue;
    std::vector<LONGLONG> subCharts;
    data->GetContentsItemSubcharts(i, subCharts);
    links.AddEntry(data->GetContentsItemType(i), subCharts.empty() ? 0 : subCharts.front(), entry);
  }
  DrawHeaderFooter(g, vi, rect, nullptr);
}

CString CZTContent::PageText(IElementView* view, int entry, int& running) const {
  IZTPubAdvancedDataInterface* data = GetZTPubAdvancedDataInterface();
  const int type = data->GetContentsItemType(entry);
  if (view->GetRenderObjects() <= 1) {
    if (type == kNoPageEntry || type == kNoPageEntry2) return {};
    return FromUtf8(std::to_string(running++));
  }
  switch (type) {
    case kSubChartEntry: {
      std::vector<LONGLONG> subCharts;
      data->GetContentsItemSubcharts(entry, subCharts);
      return PagesOf(view, subCharts);
    }
    case kCoverEntry:
    case kContentsEntry:
    case kIndexEntry:
      return FromUtf8(std::to_string(view->GetPageNumberByType(type)));
    default:
      return {};
  }
}
