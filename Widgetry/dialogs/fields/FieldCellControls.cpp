// The cell controls of grids that show field definitions.
#include <string>

#include "Widgetry/DefineFieldsDlg.h"
#include "dialogs/fields/FieldTable.h"
#include "dialogs/WidgetryStrings.h"
#include "platform/SysColors.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/Messages.h"

namespace {

int IntegerOf(const CString& text) {
  int value = 0;
  for (int i = 0; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9' && value < 100000; ++i)
    value = value * 10 + (text[i] - u'0');
  return value;
}

// The border widths of the system's metrics.
constexpr int kBorderX = 1, kBorderY = 1;

void DrawTitle(CDC* dc, const CRect& rect, const CString& title) {
  if (title.IsEmpty() || rect.IsRectEmpty()) return;
  LOGFONT logfont{};
  logfont.lfHeight = -11;  // Arial 8 points at 96 pixels per inch
  logfont.lfWeight = 400;
  const std::u16string_view face = u"Arial";
  std::copy(face.begin(), face.end(), logfont.lfFaceName);
  CFont font;
  font.CreateFontIndirect(&logfont);
  const int saved = dc->SaveDC();
  dc->SelectObject(&font);
  dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  dc->SetBkMode(TRANSPARENT);
  const int height = dc->GetTextExtent(u"X", 1).cy;
  CRect clip = rect;
  dc->ExtTextOut(rect.left, rect.top + (rect.Height() - height) / 2, ETO_CLIPPED, &clip, title.GetString(),
                 UINT(title.GetLength()));
  dc->RestoreDC(saved);
}

}  // namespace

// Names

BOOL CFldNameCtl::OnValidate(ROWCOL row, ROWCOL col) {
  CGXGridCore* grid = Grid();
  if (!grid) return TRUE;
  if (grid->EditingText().IsEmpty()) return FALSE;
  return CGXEditControl::OnValidate(row, col);
}

// Type icons and headers

void CFldTypeIconCtl::Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) {
  auto* table = dynamic_cast<CFldTbl*>(Grid());
  if (!table || !dc) return;
  if (row >= 1) {
    CGXStyle background = style;
    background.SetValue(CString());
    CGXControl::Draw(dc, rect, row, col, background);
    table->getImgList().Draw(dc, IntegerOf(style.GetValueRef()), CPoint(rect.left + 6, rect.top), ILD_TRANSPARENT);
    return;
  }
  dc->FillSolidRect(&rect, GetSysColor(COLOR_BTNSHADOW));
  const CRect face(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
  dc->FillSolidRect(&face, GetSysColor(COLOR_BTNFACE));
  const CString title = style.GetValueRef();
  bool ascending = true;
  CRect text = face;
  if (table->needMarkCol(CFldTbl::EColNum(col), ascending)) {
    text.top += 4 * kBorderY;
    text.bottom -= 4 * kBorderY;
    const int side = std::max(0, int(text.Height()) & ~1);
    const int left = text.left + 2 * kBorderX;
    const CRect square(left, text.top, left + side, text.top + side);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
    // A triangle of 1-pixel lines: up for ascending, down for descending.
    for (int i = 0; i < side; ++i) {
      const int half = ascending ? i / 2 : (side - 1 - i) / 2;
      const int y = square.top + i;
      const int centre = square.left + side / 2;
      dc->FillSolidRect(centre - half, y, 1, 1, dark);
      dc->FillSolidRect(centre + half, y, 1, 1, light);
    }
    dc->FillSolidRect(square.left, ascending ? square.bottom - 1 : square.top, side, 1, ascending ? light : dark);
    text.left = left + side + 2 * kBorderX;
  } else {
    text.left += 1;
    text.right -= 1;
  }
  DrawTitle(dc, text, title);
}

// Format and formula buttons

CFldFmtFrmlCtl::CFldFmtFrmlCtl(CGXGridCore* grid) : CGXControl(grid), m_pButton(new CXBrowseBtn(this)) {
  AddChild(m_pButton);
}

CRect CFldFmtFrmlCtl::doCalcBtnRect(const CRect& cell) const {
  constexpr int kScrollWidth = 16;
  CRect button = cell;
  button.left = std::max<LONG>(cell.left, cell.right - (kScrollWidth + 1));
  button.right = std::max<LONG>(button.left, cell.right - 1);
  button.bottom = std::max<LONG>(button.top, cell.bottom - 1);
  return button;
}

void CFldFmtFrmlCtl::OnInitChildren(ROWCOL row, ROWCOL col, const CRect& rect) {
  m_row = row;
  m_col = col;
  m_pButton->SetRect(doCalcBtnRect(rect));
}

void CFldFmtFrmlCtl::Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) {
  CGXStyle background = style;
  background.SetValue(CString());
  CGXControl::Draw(dc, rect, row, col, background);
  auto* table = dynamic_cast<CFldTbl*>(Grid());
  if (!table) return;
  const int picture = col == CFldTbl::ecnOptions ? IntegerOf(style.GetValueRef()) : 3;
  table->getImgList().Draw(dc, picture, CPoint(rect.left + 4, rect.top), ILD_TRANSPARENT);
}

BOOL CFldFmtFrmlCtl::LButtonUp(UINT flags, CPoint point, UINT hit) {
  const BOOL handled = CGXControl::LButtonUp(flags, point, hit);
  CGXGridCore* grid = Grid();
  ROWCOL row = 0, col = 0;
  if (!grid || grid->HitTest(point, &row, &col) != GX_CELLHIT) return handled;
  if (doCalcBtnRect(grid->CalcRectFromRowCol(row, col, row, col)).PtInRect(point)) {
    m_row = row;
    m_col = col;
    doBrowse();
  }
  return handled;
}

BOOL CFldFmtFrmlCtl::KeyPressed(UINT message, UINT key, UINT, UINT) {
  static bool browsing = false;
  if (browsing || message != WM_CHAR || key != u' ') return FALSE;
  CGXGridCore* grid = Grid();
  if (!grid || !grid->GetCurrentCell(&m_row, &m_col)) return FALSE;
  browsing = true;
  doBrowse();
  browsing = false;
  return TRUE;
}

void CFldFmtFrmlCtl::doBrowse() {
  auto* table = dynamic_cast<CFldTbl*>(Grid());
  if (!table) return;
  if (m_col == CFldTbl::ecnOptions) {
    CCmnFieldDef* field = table->getFldDef(m_row);
    if (field && field->isMap() && table->getDialog())
      table->getDialog()->doMappedField(field, true, true);
    else
      table->doFormula(m_row);
  } else {
    table->doFormat(m_row);
  }
}

void CFldFmtFrmlCtl::doCheckMapped() {
  auto* table = dynamic_cast<CFldTbl*>(Grid());
  CCmnFieldDef* field = table ? table->getFldDef(m_row) : nullptr;
  if (field && table->getDialog()) table->getDialog()->doMappedField(field, !field->isMap(), true);
}

// Type and category lists

BOOL CFldTableCombobox::KeyPressed(UINT message, UINT key, UINT, UINT) {
  CGXGridCore* grid = Grid();
  ROWCOL row = 0, col = 0;
  if (message != WM_KEYDOWN || !grid || !grid->GetCurrentCell(&row, &col) || grid->IsEditing()) return FALSE;
  const CGXStyle style = grid->ComposeStyleRowCol(row, col);
  const auto choices = Choices(style);
  if (choices.empty()) return FALSE;
  if (row != m_row || col != m_col) {
    m_row = row;
    m_col = col;
    m_pending = -1;
  }
  int at = m_pending;
  if (at < 0)
    for (size_t i = 0; i < choices.size(); ++i)
      if (choices[i].second == style.GetValueRef()) at = int(i);
  const int count = int(choices.size());
  switch (key) {
    case VK_UP: m_pending = at <= 0 ? count - 1 : at - 1; break;
    case VK_DOWN: m_pending = at < 0 || at >= count - 1 ? 0 : at + 1; break;
    case VK_RETURN: {
      if (m_pending < 0) return TRUE;
      const CGXStyle value = CGXStyle().SetValue(choices[size_t(m_pending)].second);
      m_pending = -1;
      grid->StoreStyleRowCol(row, col, &value, gxOverride);
      break;
    }
    case VK_LEFT: case VK_RIGHT: return TRUE;
    default: return FALSE;
  }
  grid->Redraw();
  return TRUE;
}

void CFldTableCombobox::Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) {
  CGXStyle shown = style;
  const auto choices = Choices(style);
  if (row == m_row && col == m_col && m_pending >= 0 && size_t(m_pending) < choices.size() && Grid() &&
      Grid()->IsCurrentCell(row, col))
    shown.SetValue(choices[size_t(m_pending)].second);
  CGXTabbedComboBoxWnd::Draw(dc, rect, row, col, shown);
}
