// The one cell painter of the kit: screen, metafiles and printed pages draw cells through it.
#include <algorithm>
#include <vector>

#include "GridTable.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridCore.h"
#include "platform/ui/grid/GridWordWrap.h"

namespace {

constexpr COLORREF kHighlight = 0xD77800, kHighlightText = 0xFFFFFF, kHeaderFace = 0xF0F0F0;

int penWidth(const CGXPen& pen) { return pen.lopnStyle == PS_NULL ? 0 : std::max(pen.lopnWidth, 1); }

void drawBorder(CDC* dc, const CGXPen& pen, const CRect& line) {
  if (penWidth(pen) && !line.IsRectEmpty()) dc->FillSolidRect(&line, pen.lopnColor);
}

}  // namespace

void CGXControl::Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) {
  dc->FillSolidRect(&rect, style.GetInterior());
  CGXGridCore* grid = Grid();
  // Each side's line, inside the cell; the shared line between two cells is the left (upper) one's.
  const CGXPen left = style.GetBorders(gxBorderLeft), top = style.GetBorders(gxBorderTop);
  const CGXPen right = style.GetBorders(gxBorderRight), bottom = style.GetBorders(gxBorderBottom);
  const auto neighbourHasNone = [&](ROWCOL r, ROWCOL c, GXBorderType side) {
    return penWidth(grid->ComposeStyleRowCol(r, c).GetBorders(side)) == 0;
  };
  const bool firstCol = col == 0 || (col == 1 && grid->IsColHidden(0));
  const bool firstRow = row == 0 || (row == 1 && grid->IsRowHidden(0));
  CRect inner = rect;
  if (firstCol || neighbourHasNone(row, col - 1, gxBorderRight)) {
    drawBorder(dc, left, CRect(rect.left, rect.top, rect.left + penWidth(left), rect.bottom));
    inner.left += penWidth(left);
  }
  if (firstRow || neighbourHasNone(row - 1, col, gxBorderBottom)) {
    drawBorder(dc, top, CRect(rect.left, rect.top, rect.right, rect.top + penWidth(top)));
    inner.top += penWidth(top);
  }
  drawBorder(dc, right, CRect(rect.right - penWidth(right), rect.top, rect.right, rect.bottom));
  drawBorder(dc, bottom, CRect(rect.left, rect.bottom - penWidth(bottom), rect.right, rect.bottom));
  inner.right -= penWidth(right);
  inner.bottom -= penWidth(bottom);

  const CString& value = style.GetValueRef();
  if (value.IsEmpty()) return;
  const CRect text = grid->GetCellTextRect(row, col, CRect(inner.left + kGridTextMargin, inner.top, inner.right - kGridTextMargin, inner.bottom));
  if (text.IsRectEmpty()) return;
  const LOGFONT logfont = style.GetPixelFont();
  CFont font;
  font.CreateFontIndirect(&logfont);
  // Saved and restored whole: a context that had no font selected must not keep this one, which
  // dies with the call.
  const int saved = dc->SaveDC();
  dc->SelectObject(&font);
  dc->SetTextColor(style.GetTextColor());
  dc->SetBkMode(TRANSPARENT);
  const std::vector<CString> all = GridTextLines(dc, value, style.GetWrapText(), text.Width());
  const int lineHeight = dc->GetTextExtent(u"X", 1).cy;
  const int height = lineHeight * int(all.size());
  const UINT vert = style.GetVerticalAlignment(), horz = style.GetHorizontalAlignment();
  int y = vert & DT_BOTTOM    ? text.bottom - height
          : vert & DT_VCENTER ? text.top + (text.Height() - height) / 2
                              : text.top;
  for (const CString& line : all) {
    const int width = dc->GetTextExtent(line.GetString(), line.GetLength()).cx;
    const int x = horz & DT_RIGHT    ? text.right - width
                  : horz & DT_CENTER ? text.left + (text.Width() - width) / 2
                                     : text.left;
    dc->ExtTextOut(x, y, ETO_CLIPPED, &text, line.GetString(), UINT(line.GetLength()));
    y += lineHeight;
  }
  dc->RestoreDC(saved);
}

CRect CGXGridCore::GetCellTextRect(ROWCOL, ROWCOL, const CRect& text) { return text; }

void CGXGridCore::drawCell(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, bool screen) {
  CGXStyle style = ComposeStyleRowCol(row, col);
  const bool header = row == 0 || col == 0;
  if (header) {
    CGXStyle face;
    face.SetInterior(kHeaderFace).SetHorizontalAlignment(DT_CENTER).SetVerticalAlignment(DT_VCENTER);
    face.SetBorders(gxBorderRight, CGXPen(PS_SOLID, 1, 0x808080))
        .SetBorders(gxBorderBottom, CGXPen(PS_SOLID, 1, 0x808080));
    CGXStyle own;
    GetStyleRowCol(row, col, own);
    face.ChangeStyle(own, gxOverride);
    style = face;
  }
  const bool current = screen && IsCurrentCell(row, col) && m_pTable && m_pTable->hasFocus();
  if (screen && !current && !header && IsCellSelected(row, col))
    style.SetInterior(kHighlight).SetTextColor(kHighlightText);
  // A header cell shows its text, unless its own style names a control that draws it.
  CGXControl* control = header ? GetRegisteredControl(GX_IDS_CTRL_STATIC) : GetControl(row, col);
  if (CGXStyle own; header && GetStyleRowCol(row, col, own) && own.GetIncludeControl())
    if (CGXControl* named = GetRegisteredControl(own.GetControl())) control = named;
  if (control) control->Draw(dc, rect, row, col, style);
  if (control && screen && !control->Children().empty()) {
    control->OnInitChildren(row, col, rect);
    control->DrawChildren(dc, row, col);
  }
  if (current) {
    CPen dotted(PS_DOT, 1, style.GetTextColor());
    CPen* was = dc->SelectObject(&dotted);
    const POINT frame[] = {{rect.left + 1, rect.top + 1},
                           {rect.right - 2, rect.top + 1},
                           {rect.right - 2, rect.bottom - 2},
                           {rect.left + 1, rect.bottom - 2},
                           {rect.left + 1, rect.top + 1}};
    dc->Polyline(frame, 5);
    dc->SelectObject(was);
  }
}
