#include "platform/ui/grid/GridPrintFrame.h"

namespace {

constexpr int kScreenDpi = 96;

int PointsToPixels(int points) { return points * kScreenDpi / 72; }

// The three cells of a row across the band, each a third of its width; the centre cell's text
// centred, the right cell's right-aligned.
void DrawBand(CGXGridCore& grid, CDC* dc, const CRect& band, const std::array<CGXStyle, 3>& cells) {
  CGXControl* painter = grid.GetRegisteredControl(GX_IDS_CTRL_STATIC);
  if (!painter || band.IsRectEmpty()) return;
  const int third = band.Width() / 3;
  const UINT aligns[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
  for (int i = 0; i < 3; ++i) {
    if (!cells[size_t(i)].GetIncludeValue() || cells[size_t(i)].GetValueRef().IsEmpty()) continue;
    CGXStyle style = cells[size_t(i)];
    if (style.GetHorizontalAlignment() == DT_LEFT) style.SetHorizontalAlignment(aligns[i]);
    style.SetVerticalAlignment(DT_VCENTER);
    // The centre cell may use the whole band: a long title is not cut at a third.
    const CRect rect = i == 1 ? band : CRect(band.left + i * third, band.top, band.left + (i + 1) * third, band.bottom);
    painter->Draw(dc, rect, 0, 0, style);
  }
}

}  // namespace

CRect CGXPrintFrame::CellArea(const CRect& page) const {
  CRect area(page.left + PointsToPixels(left), page.top + PointsToPixels(top), page.right - PointsToPixels(right),
             page.bottom - PointsToPixels(bottom));
  if (area.right < area.left) area.right = area.left;
  if (area.bottom < area.top) area.bottom = area.top;
  return area;
}

std::vector<CGXRange> CalcFramedPrintPages(CGXGridCore& grid, const CGXPrintFrame& frame, const CRect& page) {
  return grid.CalcPrintPages(frame.CellArea(page));
}

void PrintFramedPage(CGXGridCore& grid, const CGXPrintFrame& frame, CDC* dc, const CRect& page, const CGXRange& range) {
  const CRect cells = frame.CellArea(page);
  grid.PrintPage(dc, cells, range);
  const int saved = dc->SaveDC();
  const int dpiX = dc->GetDeviceCaps(LOGPIXELSX), dpiY = dc->GetDeviceCaps(LOGPIXELSY);
  if (dpiX > 0 && dpiY > 0 && (dpiX != kScreenDpi || dpiY != kScreenDpi)) {
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(kScreenDpi, kScreenDpi);
    dc->SetViewportExt(dpiX, dpiY);
  }
  DrawBand(grid, dc, CRect(cells.left, page.top, cells.right, cells.top), frame.header);
  DrawBand(grid, dc, CRect(cells.left, cells.bottom, cells.right, page.bottom), frame.footer);
  dc->RestoreDC(saved);
}
