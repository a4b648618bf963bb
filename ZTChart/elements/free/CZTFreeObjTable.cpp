// Free tables: the frame of a box with the table's cells drawn inside it, their texts aligned by
// their styles and the grid lines between them; resizing the frame scales the columns and rows.
#include <cmath>
#include <vector>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingTableStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "vlx/XProject.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "elements/free/FreeObjectGeometry.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/SolidBrush.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"
#include "vlx/XVariant.h"

using freeobj::ToRectF;

namespace {

// On the table: inside the cells, on a border between columns, between rows.
constexpr int kInCells = 24, kColumnBorder = 25, kRowBorder = 26;
constexpr COLORREF kUnset = 0xFF000000;

Gdiplus::Color ToColor(COLORREF c) { return Gdiplus::Color(0xFF, GetRValue(c), GetGValue(c), GetBValue(c)); }

// The vertical alignment of a cell's text: 0 top, 1 middle, 2 bottom.
int cellVerticalAlignment(uint8_t align) {
  switch (align & 0x18) {
    case 0x00: return 0;
    case 0x08: return 2;
    default: return 1;
  }
}

// The edges of the columns or rows, from the first edge, stretched by the scale.
std::vector<double> edges(double first, double scale, int count, double (*sizeOf)(const CDrawingTableStyle&, int),
                          const CDrawingTableStyle& style) {
  std::vector<double> at{first};
  for (int i = 0; i < count; ++i) at.push_back(at.back() + sizeOf(style, i) * scale);
  return at;
}

double columnWidth(const CDrawingTableStyle& style, int i) { return style.GetColumnWidth(DWORD(i)); }
double rowHeight(const CDrawingTableStyle& style, int i) { return style.GetRowHeight(DWORD(i)); }

double total(const CDrawingTableStyle& style, int count, double (*sizeOf)(const CDrawingTableStyle&, int)) {
  double sum = 0.0;
  for (int i = 0; i < count; ++i) sum += sizeOf(style, i);
  return sum;
}

}  // namespace

int CZTFreeObjTable::GetRowsCount() const {
  CDrawingTableStyle style(CDrawingTableStyle::M_ROW_COUNT);
  XChDrawingTable* table = GetXDrawing() ? GetXDrawing()->GetTable() : nullptr;
  return table && table->GetTableStyle(style) ? style.rowCount : 0;
}

int CZTFreeObjTable::GetColumnsCount() const {
  CDrawingTableStyle style(CDrawingTableStyle::M_COLUMN_COUNT);
  XChDrawingTable* table = GetXDrawing() ? GetXDrawing()->GetTable() : nullptr;
  return table && table->GetTableStyle(style) ? style.columnCount : 0;
}

bool CZTFreeObjTable::IsRenderTableViewThrowMetafile(CViewInfo* vi) const {
  return !vi || !m_pEditController || vi->IsDCMetafile() || vi->IsPrinting() || !IsSelect();
}

// Drawing

void CZTFreeObjTable::Render(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (!g || !IsVisible() || !g->IsVisible(ToRectF(GetDrawRect()))) return;
  CZTBoxStyle style(GetXDrawing(), GetZTChart());
  const CDRect frame = GetExtRect();
  bool ok = true;
  {
    freeobj::CLayerScope layer(vi);
    if (vi) {
      vi->SetRenderLayer(ezrlShadows);
      style.SetSolidShadow(true);
      ok = style.Draw(g, vi, frame, true);
      vi->SetRenderLayer(ezrlBoxes);
    }
    style.SetDrawMode(ezbdmNoBorder);
    ok = style.Draw(g, vi, frame, true) && ok;
  }
  // While the table is edited on screen, the controller's live grid lies over it.
  if (IsRenderTableViewThrowMetafile(vi)) ok = drawCells(g, vi) && ok;
  style.SetDrawMode(ezbdmNoBackground);
  ok = style.Draw(g, vi, frame, true) && ok;
  freeobj::MarkFailed(vi, ok);
}

bool CZTFreeObjTable::cellEdges(std::vector<double>& xs, std::vector<double>& ys) const {
  XChDrawingTable* table = GetXDrawing() ? GetXDrawing()->GetTable() : nullptr;
  CDrawingTableStyle layout;
  if (!table || !table->GetTableStyle(layout)) return false;
  const int rows = layout.rowCount, columns = layout.columnCount;
  const double width = total(layout, columns, columnWidth), height = total(layout, rows, rowHeight);
  // Sizes from a damaged file that are endless or not a number leave the cells undrawn.
  if (rows == 0 || columns == 0 || !(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height))
    return false;
  const CDRect inner = GetInnerRect();
  xs = edges(inner.left, inner.Width() / width, columns, columnWidth, layout);
  ys = edges(inner.top, inner.Height() / height, rows, rowHeight, layout);
  return true;
}

bool CZTFreeObjTable::drawCells(Gdiplus::Graphics* g, CViewInfo* vi) const {
  XChDrawing* drawing = GetXDrawing();
  XChDrawingTable* table = drawing->GetTable();
  std::vector<double> xs, ys;
  if (!cellEdges(xs, ys)) return true;
  const int columns = int(xs.size()) - 1, rows = int(ys.size()) - 1;
  const CDRect inner = GetInnerRect();

  CBoxStyle box;
  const bool framed = drawing->GetBoxStyle(box);
  const COLORREF background = framed && box.background.color != kUnset ? box.background.color : CBackground::kWhite;
  CLineStyle grid;
  table->GetLineStyle(grid);
  const COLORREF lines = grid.color != kUnset ? grid.color : (framed ? box.lineColor : 0);

  bool ok = true;
  Gdiplus::SolidBrush fill(ToColor(background));
  ok = g->FillRectangle(&fill, ToRectF(inner)) == Gdiplus::Ok;
  // One pixel of the view at its zoom, at least.
  const double zoom = vi ? vi->GetViewZoom() : 1.0;
  const double pixel = std::max(1.0, std::floor(zoom + 0.01)) / (CChartDrawing::GetDCResolution().cx * zoom);
  Gdiplus::Pen pen(ToColor(lines), Gdiplus::REAL(pixel));
  for (int c = 1; c < columns; ++c)
    ok = g->DrawLine(&pen, Gdiplus::REAL(xs[c]), Gdiplus::REAL(inner.top), Gdiplus::REAL(xs[c]), Gdiplus::REAL(inner.bottom)) ==
             Gdiplus::Ok && ok;
  for (int r = 1; r < rows; ++r)
    ok = g->DrawLine(&pen, Gdiplus::REAL(inner.left), Gdiplus::REAL(ys[r]), Gdiplus::REAL(inner.right), Gdiplus::REAL(ys[r])) ==
             Gdiplus::Ok && ok;

  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      XPtr<XChDrawingTableItem> item;
      if (!table->GetItem(r, c, &item) || !item) continue;
      XVariant text;
      item->GetText(text, true);
      if (!*text.GetText()) continue;
      CTextStyle style;
      CShadowStyle shadow;
      item->GetTextStyle(style);
      item->GetTextShadow(shadow);
      const CDRect cell(xs[c], ys[r], xs[c + 1], ys[r + 1]);
      CChartDrawing::DrawTextW(g, vi, CString(text.GetText()), ToRectF(cell), style, &shadow, style.wordWrap != 0,
                          cellVerticalAlignment(style.align), false, nullptr);
    }
  return ok;
}

// Resizing

void CZTFreeObjTable::ActionAfterResize(const CDRect& oldRect, XProject* project) {
  XChDrawingTable* table = GetXDrawing() ? GetXDrawing()->GetTable() : nullptr;
  if (!table || !project) return;
  const CDRect now = GetStoredRect();
  double sx = 1.0, sy = 1.0;
  if (std::abs(oldRect.Width()) > 1e-10) sx = std::abs(now.Width()) / std::abs(oldRect.Width());
  if (std::abs(oldRect.Height()) > 1e-10) sy = std::abs(now.Height()) / std::abs(oldRect.Height());
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_DRAWING_TABLE)) return;
  auto& style = dynamic_cast<CDrawingTableStyle&>(*property);
  if (!table->GetTableStyle(style)) return;
  const auto scale = [](XVariant& sizes, int count, double by) {
    double* at = sizes.GetArray();
    for (int i = 0; at && i < count && DWORD(i) < sizes.GetLength(); ++i) at[i] *= by;
  };
  scale(style.columnWidths, style.columnCount, sx);
  scale(style.rowHeights, style.rowCount, sy);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(table)));
}

// Hit tests

int CZTFreeObjTable::PtInSelector(const CDPoint& point, CViewInfo* vi) {
  IElementView* view = vi && vi->GetView() ? vi->GetView()->GetChartView() : nullptr;
  if (!IsSelect() || !view) return 0;
  if (const int handle = CZTFreeObjBox::PtInSelector(point, vi)) return handle;
  // The borders between columns and between rows, within a handle's reach; the frame's own
  // edges are the handles'.
  const CDSize reach = view->DPtoABS(3, 3);
  const CDRect inner = GetInnerRect();
  std::vector<double> xs, ys;
  if (cellEdges(xs, ys) && point.y >= inner.top && point.y < inner.bottom)
    for (size_t c = 1; c + 1 < xs.size(); ++c)
      if (std::abs(point.x - xs[c]) < reach.cx) return kColumnBorder;
  if (!ys.empty() && point.x >= inner.left && point.x < inner.right)
    for (size_t r = 1; r + 1 < ys.size(); ++r)
      if (std::abs(point.y - ys[r]) < reach.cy) return kRowBorder;
  return inner.PtInRect(point) ? kInCells : ehtNone;
}

CElHitTestInfo* CZTFreeObjTable::CreateElHitTestInfo(const CDPoint&, EHitTestType type, CViewInfo*) {
  return new CElHitTestInfo(type);
}
