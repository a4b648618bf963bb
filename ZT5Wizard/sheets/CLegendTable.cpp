#include "sheets/CLegendTable.h"

#include "VLZtxx/records/CDrawingLegendItemStyle.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Messages.h"
#include "sheets/CXLegendProp.h"
#include "vlx/XChDrawing.h"
#include "vlx/XVariant.h"

namespace {

constexpr LONG kEntryUsesFormatName = 0x4000;

// The entry's link to a conditional format and the parts it takes from it.
struct CEntryLink {
  bool linked = false;
  LONG uses = 0;
};

CEntryLink EntryLinkOf(XChDrawingLegendItem* item) {
  CEntryLink link;
  XPtr<XProperty> property;
  if (!item || !XCreateProp(&property, XP_DRAWING_LEGEND_ITEM)) return link;
  property->SetMembers(property->AllMembers);
  auto* style = dynamic_cast<CDrawingLegendItemStyle*>(property.get());
  if (!style || !GetObjectProp(item, property.get())) return link;
  link.linked = style->entrySource != nullptr;
  link.uses = style->entryParts;
  return link;
}

ROWCOL LegendRowAt(CGXGridCore* grid, CPoint point) {
  ROWCOL row = 0, col = 0;
  return grid && grid->HitTest(point, &row, &col) == GX_CELLHIT ? row : 0;
}

}  // namespace

bool CLegendTable::CreateOver(CWnd* placeholder) {
  CRect place(0, 0, 300, 200);
  if (placeholder) {
    placeholder->GetWindowRect(&place);
    CPoint topLeft(place.left, place.top), bottomRight(place.right, place.bottom);
    m_page->ScreenToClient(&topLeft);
    m_page->ScreenToClient(&bottomRight);
    place = CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    placeholder->ShowWindow(SW_HIDE);
  }
  if (!Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, place, m_page, CXLegendProp::IDC_TABLE)) return false;
  Initialize();
  SetFocus();
  return true;
}

void CLegendTable::OnGridInitialUpdate() {
  CGXGridCore::OnGridInitialUpdate();
  GetParam()->SetLockUpdate(true);
  RegisterControl(kKeyCtl, new CLegendFmtCtl(this));
  RegisterControl(kLinkCtl, new CLegendIconCtl(this));
  GetParam()->m_bAllowSelection = false;
  ChangeStandardStyle(CGXStyle().SetFontWeight(400));
  CRect client;
  GetClientRect(&client);
  const int width = client.right - client.left - 1;
  SetColWidth(kLinkCol, kLinkCol, kLinkColWidth);
  SetColWidth(kKeyCol, kKeyCol, (width - kLinkColWidth) / 3);
  SetColWidth(kEntryCol, kEntryCol, (2 * width - 2 * kLinkColWidth) / 3);
  HideCols(0, 0);
  GetParam()->SetLockUpdate(false);
  Redraw();
}

ROWCOL CLegendTable::GetRowCount() { return ROWCOL(m_page->getItemCount()); }

XPtr<XChDrawingLegendItem> CLegendTable::getItemAt(ROWCOL row) const { return m_page->getItemAt(int(row)); }

XPtr<XChDrawingLegendItem> CLegendTable::getCurrentItem(ROWCOL* row) const {
  ROWCOL r = 0, c = 0;
  if (!GetCurrentCell(&r, &c) || r == 0) return {};
  if (row) *row = r;
  return getItemAt(r);
}

BOOL CLegendTable::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how, int type) {
  if (row == 0) {
    static const char16_t* const kHeaders[] = {u"", u"", u"Key", u"Entry"};
    if (col <= kEntryCol) style.SetValue(kHeaders[col]);
    return TRUE;
  }
  XPtr<XChDrawingLegendItem> item = getItemAt(row);
  if (!item || IsRowHidden(row)) return CGXGridWnd::GetStyleRowCol(row, col, style, how, type);
  const CEntryLink link = EntryLinkOf(item.get());
  switch (col) {
    case kLinkCol:
      style.SetControl(kLinkCtl).SetReadOnly(true).SetValue(link.linked ? u"1" : u"0");
      break;
    case kKeyCol:
      style.SetControl(kKeyCtl).SetReadOnly(true);
      break;
    case kEntryCol: {
      XVariant text;
      item->GetDisplayText(text);
      const bool named = link.linked && (link.uses & kEntryUsesFormatName);
      style.SetControl(named ? GX_IDS_CTRL_STATIC : GX_IDS_CTRL_EDIT).SetReadOnly(named).SetValue(text.GetText());
      break;
    }
    default:
      break;
  }
  return TRUE;
}

BOOL CLegendTable::StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType how, int type) {
  if (row > 0 && col == kEntryCol && style && style->GetIncludeValue()) {
    m_page->storeEntryText(int(row), style->GetValueRef());
    return TRUE;
  }
  return CGXGridWnd::StoreStyleRowCol(row, col, style, how, type);
}

void CLegendTable::leave(bool backwards) {
  SetFocus();
  m_page->SendMessage(WM_NEXTDLGCTL, backwards ? 1 : 0, 0);
}

BOOL CLegendTable::OnGridKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_TAB) return CGXGridWnd::OnGridKeyDown(key, repeat, flags);
  const bool backwards = GetKeyState(VK_SHIFT) < 0;
  const ROWCOL rows = GetRowCount();
  ROWCOL row = 0, col = 0;
  GetCurrentCell(&row, &col);
  if (rows == 0 || !row) {
    leave(backwards);
  } else if (!backwards && col == kEntryCol) {
    if (row >= rows) leave(false);
    else SetCurrentCell(row + 1, kLinkCol);
  } else if (backwards && col == kLinkCol) {
    if (row <= 1) leave(true);
    else SetCurrentCell(row - 1, kEntryCol);
  } else {
    SetCurrentCell(row, backwards ? col - 1 : col + 1);
  }
  OnChangedSelection();
  return TRUE;
}

void CLegendTable::OnChangedSelection() {
  m_page->updateArrowButtons();
  if (CXNewPropSheet* sheet = m_page->getOwner()) sheet->invalidatePreview();
}

void CLegendTable::openKeyProperties(ROWCOL row) {
  if (XPtr<XChDrawingLegendItem> item = row > 0 ? getItemAt(row) : XPtr<XChDrawingLegendItem>())
    m_page->showItemProperties(item.get(), CXLegendProp::eimKey);
}

void CLegendFmtCtl::Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) {
  CGXControl::Draw(dc, rect, row, col, style);
  if (CBoxStyle* key = m_table->getPage()->keyStyleAt(int(row))) {
    CRect inner = rect;
    inner.DeflateRect(3, 2);
    CZTBoxStyle::DrawPreview(dc, inner, *key, nullptr);
  }
}

BOOL CLegendFmtCtl::LButtonUp(UINT, CPoint point, UINT) {
  m_table->openKeyProperties(LegendRowAt(m_table, point));
  return TRUE;
}

void CLegendIconCtl::Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) {
  CGXControl::Draw(dc, rect, row, col, CGXStyle(style).SetValue(u""));
  if (!dc || style.GetValueRef() != CString(u"1")) return;
  // Two chain links, 16 pixels square, 6 pixels in from the cell's left edge.
  const int left = rect.left + 6, top = rect.top;
  dc->SelectStockObject(BLACK_PEN);
  dc->SelectStockObject(NULL_BRUSH);
  dc->Ellipse(left, top + 4, left + 10, top + 12);
  dc->Ellipse(left + 6, top + 4, left + 16, top + 12);
}

BOOL CLegendIconCtl::LButtonUp(UINT, CPoint point, UINT) {
  m_table->openKeyProperties(LegendRowAt(m_table, point));
  return TRUE;
}
