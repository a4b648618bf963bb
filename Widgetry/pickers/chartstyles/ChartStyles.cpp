#include "pickers/chartstyles/ChartStyles.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "VLZtsm/TSysData.h"
#include "Widgetry/CellPopup.h"
#include "dialogs/WidgetryStrings.h"
#include "pickers/chartstyles/ChartStylePictures.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MenuBarKit.h"
#include "platform/ui/ToolBarKit.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kFrame = RGB(8, 36, 107);
constexpr COLORREF kChecked = RGB(214, 215, 222);
constexpr int kAdvancedStyle = 22, kLastBranchStyle = 24;

struct ChartStyle {
  int style;
  UINT name;
};

// The branch styles (rows 0 to 21), the assistant styles (22 to 29) and the co-manager entry.
constexpr ChartStyle kStyles[] = {
    {0, 5710},   {2, 5711},   {1, 5712},   {3, 5713},   {5, 5714},   {4, 5715},   {6, 5716},   {7, 5717},
    {8, 5718},   {9, 5719},   {10, 5720},  {11, 5721},  {12, 5722},  {13, 5723},  {14, 5724},  {15, 5725},
    {16, 5726},  {18, 5727},  {17, 5728},  {19, 5729},  {23, 5730},  {24, 5731},  {53, 5732},  {21, 5733},
    {85, 5734},  {117, 5735}, {149, 5736}, {181, 5737}, {213, 5738}, {245, 5739}, {20, 5740},
};
constexpr int kBranchCount = 22, kAssistantCount = 8, kCoManagerRow = 30;
constexpr UINT IDS_ADVANCED_STYLES = 5741, IDS_CHART_STYLES_HEADER = 5742, IDS_ASSISTANT_STYLES = 5743;

// Item kinds: 0 spacer, 1 "Chart Styles:", 2 branch style, 3 "Assistant Styles", 4 assistant
// style, 5 empty, 6 "Co-Manager Styles", 7 co-manager, 8 "Advanced Styles", 9 advanced, 10 filler.
struct Item {
  int kind = 5;
  int style = -1;
  UINT name = 0;
};

bool IsStyleCell(int kind) { return kind == 2 || kind == 4 || kind == 7 || kind == 9; }
bool IsHeader(int kind) { return kind == 1 || kind == 3 || kind == 6 || kind == 8; }

class CChartStyleHelperImp : public IChartStyleHelper {
public:
  CChartStyleHelperImp(IChrtStFontCallBack* fonts, UINT first, UINT assistant, UINT special)
      : m_fonts(fonts), m_first(first), m_assistant(assistant), m_special(special),
        m_edge(std::max(0, TSysData::GetSigletonSysData().m_edgeWidth)) {}

  void MeasureItem(MEASUREITEMSTRUCT* item, CDC* dc) override {
    if (!item || item->CtlType != ODT_MENU) return;
    if (!m_measured) Measure(dc);
    const Item what = Classify(item->itemID);
    item->itemWidth = UINT(m_cellWidth);
    switch (what.kind) {
      case 2: case 4: case 6: case 7: case 8: case 9: item->itemHeight = UINT(m_cellHeight); break;
      case 5: case 10:
        item->itemHeight = UINT(m_cellHeight);
        item->itemWidth = 0;
        break;
      default:
        item->itemHeight = UINT(m_headerHeight);
        item->itemWidth = 0;
        break;
    }
  }

  void DrawItem(DRAWITEMSTRUCT* item) override {
    if (!item || item->CtlType != ODT_MENU || !item->hDC) return;
    CDC* dc = CDC::FromHandle(item->hDC);
    const Item what = Classify(item->itemID);
    const bool selected = item->itemState & 0x1, disabled = item->itemState & 0x4, checked = item->itemState & 0x8;
    CRect rect(item->rcItem);
    const COLORREF background = CellPopupTint();
    if (IsStyleCell(what.kind) && HasChartStylePicture(what.style)) {
      dc->FillSolidRect(rect.left, rect.top, rect.Width() + 6, rect.Height(), background);
      CRect cell(rect);
      cell.DeflateRect(2, 2);
      if (!disabled && (selected || checked)) {
        dc->FillSolidRect(&cell, selected ? (checked ? RGB(132, 146, 181) : RGB(181, 190, 214)) : kChecked);
        CellPopupFrame(dc, cell, kFrame);
      }
      cell.DeflateRect(m_edge - 1, m_edge - 1);
      const int x = cell.Width() > 32 ? cell.left + (cell.Width() - 32) / 2 : cell.left;
      const QImage picture = ChartStylePicture(what.style, false);
      if (disabled) {
        RWDrawDCFlatImageShadow(dc, x, cell.top, 32, 32, picture, 0, 0, kMagenta, GetSysColor(COLOR_GRAYTEXT));
      } else if (selected) {
        RWDrawDCFlatImageShadow(dc, x, cell.top, 32, 32, picture, 0, 0, kMagenta, GetSysColor(COLOR_BTNSHADOW));
        RWTransparentBlt(dc, x - 2, cell.top - 2, 32, 32, picture, 0, 0, kMagenta);
      } else if (checked) {
        RWTransparentBlt(dc, x, cell.top, 32, 32, picture, 0, 0, kMagenta);
      } else {
        RWDrawDCHighlightedImage(dc, x, cell.top, 32, 32, picture, 0, 0, kMagenta, kChecked, 178);
      }
    } else if (IsHeader(what.kind)) {
      const bool wide = what.kind == 6 || what.kind == 8;
      CRect band(rect);
      band.left -= wide ? 2 * (m_cellWidth + 6) : 3 * (m_cellWidth + 4);
      dc->FillSolidRect(band.left, band.top, band.Width() + 6, band.Height(), background);
      const CString text = WidgetryString(what.name);
      if (!text.IsEmpty() && wide && m_wideWidth <= rect.Width()) band.OffsetRect(m_cellWidth + 4, 0);
      CFont* font = m_fonts ? ((item->itemState & ODS_DEFAULT) ? m_fonts->getMenuDefaultFont() : m_fonts->getMenuFont())
                            : nullptr;
      CFont* old = font ? dc->SelectObject(font) : nullptr;
      dc->SetBkMode(TRANSPARENT);
      dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
      const CSize extent = dc->GetTextExtent(text.GetString(), text.GetLength());
      dc->TextOut(band.left + (band.Width() - extent.cx) / 2, band.top + (band.Height() - extent.cy) / 2,
                  text.GetString(), text.GetLength());
      if (old) dc->SelectObject(old);
    } else if (what.kind == 10) {
      dc->FillSolidRect(&rect, background);
    }
    // The branch styles' last row ends with the space beside its last cell.
    if (what.style == kLastBranchStyle && what.kind == 2)
      dc->FillSolidRect(rect.right, rect.top, 2 * rect.Width() + 10, rect.Height(), background);
  }

  bool GetItemStyle(int& style, UINT command, CString* name) override {
    const Item what = Classify(command);
    style = what.style;
    if (name) *name = what.name ? WidgetryString(what.name) : CString();
    return style >= 0;
  }

private:
  Item Classify(UINT command) const {
    Item what;
    if (command < m_first) return what;
    if (command < m_assistant && command - m_first < UINT(kBranchCount)) {
      const ChartStyle& row = kStyles[command - m_first];
      return {2, row.style, row.name};
    }
    if (command >= m_assistant && command < m_special && command - m_assistant < UINT(kAssistantCount)) {
      const ChartStyle& row = kStyles[kBranchCount + (command - m_assistant)];
      return {4, row.style, row.name};
    }
    if (command < m_special) return what;
    switch (command - m_special) {
      case 0: return {7, kStyles[kCoManagerRow].style, kStyles[kCoManagerRow].name};
      case 1: return {9, kAdvancedStyle, IDS_ADVANCED_STYLES};
      case 2: return {1, -1, IDS_CHART_STYLES_HEADER};
      case 3: return {3, -1, IDS_ASSISTANT_STYLES};
      case 4: return {6, -1, kStyles[kCoManagerRow].name};
      case 5: return {8, -1, IDS_ADVANCED_STYLES};
      case 6: return {0, -1, 0};
      case 7: return {5, -1, 0};
      case 8: return {10, -1, 0};
      default: return what;
    }
  }

  void Measure(CDC* dc) {
    m_measured = true;
    const int s = m_edge + 16;
    m_cellWidth = m_cellHeight = 2 * s;
    m_headerHeight = s;
    m_wideWidth = 2 * s;
    CFont* font = m_fonts ? m_fonts->getMenuFont() : nullptr;
    CFont* old = dc && font ? dc->SelectObject(font) : nullptr;
    const auto extent = [dc](UINT id) {
      const CString text = WidgetryString(id);
      return dc ? dc->GetTextExtent(text.GetString(), text.GetLength()) : CSize(0, 0);
    };
    for (UINT id : {IDS_CHART_STYLES_HEADER, IDS_ASSISTANT_STYLES}) {
      const CSize text = extent(id);
      m_cellHeight = std::max(m_cellHeight, int(text.cy));
      m_headerHeight = std::max(m_headerHeight, int(text.cy));
      m_cellWidth = std::max(m_cellWidth, int((text.cx + 3) / 4));
    }
    m_wideWidth = m_cellWidth;
    for (UINT id : {kStyles[kCoManagerRow].name, IDS_ADVANCED_STYLES}) {
      const CSize text = extent(id);
      m_cellHeight = std::max(m_cellHeight, int(text.cy));
      m_headerHeight = std::max(m_headerHeight, int(text.cy));
      if (int((text.cx + 1) / 2) > m_cellWidth) {
        m_wideWidth = std::max(m_wideWidth, int((text.cx + 1) / 2));
        m_cellWidth = std::max(m_cellWidth, int((text.cx + 2) / 3));
      }
    }
    if (old) dc->SelectObject(old);
    m_cellWidth += 2;
    m_cellHeight += 2;
    m_headerHeight += 2;
  }

  IChrtStFontCallBack* m_fonts;
  UINT m_first, m_assistant, m_special;
  int m_edge;
  bool m_measured = false;
  int m_cellWidth = 0, m_cellHeight = 0, m_headerHeight = 0, m_wideWidth = 0;
};

}  // namespace

bool HasChartStylePicture(int style) {
  if (style == kAdvancedStyle) return true;
  return std::any_of(std::begin(kStyles), std::end(kStyles), [style](const ChartStyle& s) { return s.style == style; });
}

// The style's pictogram on magenta: boxes and their connectors in the arrangement's shape.
QImage ChartStylePicture(int style, bool small) {
  const int size = small ? 16 : 32;
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(QColor(255, 0, 255));
  QPainter painter(&image);
  painter.scale(size / 32.0, size / 32.0);
  const QColor ink(0, 0, 0), fill(255, 255, 255), accent(255, 255, 160);
  auto box = [&](int x, int y, int w = 8, int h = 6, bool marked = false) {
    painter.fillRect(x, y, w, h, marked ? accent : fill);
    painter.setPen(ink);
    painter.drawRect(x, y, w - 1, h - 1);
  };
  auto line = [&](int x1, int y1, int x2, int y2) {
    painter.setPen(ink);
    painter.drawLine(x1, y1, x2, y2);
  };
  const int base = style & 31;
  const bool assistant = style == 21 || style > 31;
  if (style == kAdvancedStyle) {
    for (int i = 0; i < 4; ++i) box(4 + (i % 2) * 14, 4 + (i / 2) * 14, 10, 10, i == 0);
  } else if (style == 20) {
    box(4, 2, 10, 6, true), box(18, 2, 10, 6, true), line(9, 8, 9, 12), line(23, 8, 23, 12), line(9, 12, 23, 12);
    line(16, 12, 16, 16), line(4, 16, 28, 16);
    for (int x : {1, 12, 23}) line(x + 4, 16, x + 4, 20), box(x, 20);
  } else if (assistant) {
    box(12, 1, 8, 6, true), line(16, 7, 16, 22), line(16, 12, 22, 12), box(22, 9, 8, 6);
    line(4, 22, 28, 22);
    for (int x : {0, 12, 24}) line(x + 4, 22, x + 4, 25), box(x, 25);
  } else if (base <= 5) {
    // Trees: the children beside each other, one side only, or staggered.
    const bool stagger = base >= 3;
    const int side = base == 1 || base == 4 ? 1 : base == 2 || base == 5 ? -1 : 0;
    const int rootX = side == 0 ? 12 : side > 0 ? 2 : 22;
    box(rootX, 2, 8, 6, true);
    line(rootX + 4, 8, rootX + 4, 13);
    const int from = side == 0 ? 4 : side > 0 ? rootX + 4 : 4, to = side == 0 ? 28 : side > 0 ? 28 : rootX + 4;
    line(from, 13, to, 13);
    const int lefts[] = {side < 0 ? 0 : side > 0 ? 8 : 0, side < 0 ? 8 : side > 0 ? 16 : 12, side < 0 ? 16 : 24};
    for (int i = 0; i < 3; ++i) {
      const int top = stagger && i % 2 ? 23 : 17;
      line(lefts[i] + 4, 13, lefts[i] + 4, top), box(lefts[i], top);
    }
  } else if (base <= 9) {
    // Columns: the children in one or two columns under the manager.
    box(12, 1, 8, 6, true), line(16, 7, 16, 30);
    const bool four = base >= 8, tree = base == 7 || base == 9;
    for (int row = 0; row < 3; ++row) {
      const int y = 10 + row * 7;
      line(tree ? 12 : 10, y + 3, tree ? 20 : 22, y + 3);
      box(four ? 0 : 2, y), box(four ? 24 : 22, y);
    }
  } else if (base == 14 || base == 15) {
    // Lists: the children as lines of text under the manager.
    box(base == 14 ? 12 : 2, 2, 10, 6, true);
    for (int row = 0; row < 4; ++row) line(base == 14 ? 8 : 6, 12 + row * 5, base == 14 ? 26 : 24, 12 + row * 5);
  } else if (base >= 16 && base <= 19) {
    // Box lists: the children inside one box under the manager.
    box(12, 1, 8, 6, true), line(16, 7, 16, 11);
    const int left = base == 18 ? 2 : base == 17 ? 8 : 5;
    box(left, 11, 20, 19, base == 19);
    for (int row = 0; row < 3; ++row) line(left + 3, 16 + row * 5, left + 16, 16 + row * 5);
  } else {
    // One column: the children under each other, beside the manager's stem or on its edge.
    const bool leftSide = base == 11 || base == 13 || base == 24;
    const bool centred = base == 12 || base == 13;
    const bool edge = base == 23 || base == 24;
    const int stem = edge ? (leftSide ? 25 : 6) : leftSide ? 22 : 10;
    box(centred ? 12 : stem - 4, 2, 8, 6, true);
    line(stem, 8, stem, 28);
    for (int row = 0; row < 3; ++row) {
      const int y = 10 + row * 7;
      const int x = leftSide ? stem - 12 : stem + 4;
      line(leftSide ? x + 8 : stem, y + 3, leftSide ? stem : x, y + 3), box(x, y);
    }
  }
  return image;
}

IChartStyleHelper* g_fnCreateIChartStyleHelper(IChrtStFontCallBack* fonts, UINT firstBranch, UINT firstAssistant,
                                               UINT firstSpecial) {
  return new CChartStyleHelperImp(fonts, firstBranch, firstAssistant, firstSpecial);
}

bool CChrtStPopup::drawChrtStyle(CDC* dc, int style, const CRect& rect, bool small) {
  if (!dc || !HasChartStylePicture(style)) return true;
  const int size = small ? 16 : 32;
  RWTransparentBlt(dc, rect.left, rect.top, size, size, ChartStylePicture(style, small), 0, 0, kMagenta);
  return true;
}
