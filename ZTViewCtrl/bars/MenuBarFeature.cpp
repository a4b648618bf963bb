#include "ZTViewCtrl/MenuBarFeature.h"

#include <QColor>
#include <QMenu>

#include "platform/SysColors.h"

namespace {

constexpr COLORREF kTransparent = RGB(192, 192, 192);
// The text starts this far right of the icon column in the looks, and stops short of the right.
constexpr int kLookIndent = 4, kRightRoom = 23;

COLORREF N(int index) { return RWGetDNETColor(index); }
COLORREF O(int index) { return RWGetO2K3Color(index); }

COLORREF Darkened(COLORREF color, double by) {
  QColor hsl = QColor(GetRValue(color), GetGValue(color), GetBValue(color)).toHsl();
  hsl.setHslF(hsl.hslHueF(), hsl.hslSaturationF(), hsl.lightnessF() * (1.0 - by));
  const QColor rgb = hsl.toRgb();
  return RGB(rgb.red(), rgb.green(), rgb.blue());
}

void Frame(CDC& dc, const CRect& rect, COLORREF color) {
  dc.FillSolidRect(rect.left, rect.top, rect.Width(), 1, color);
  dc.FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, color);
  dc.FillSolidRect(rect.left, rect.top, 1, rect.Height(), color);
  dc.FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), color);
}

// The classic raised or sunken edge.
void Edge(CDC& dc, const CRect& rect, bool sunken) {
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
  dc.FillSolidRect(rect.left, rect.top, rect.Width(), 1, sunken ? dark : light);
  dc.FillSolidRect(rect.left, rect.top, 1, rect.Height(), sunken ? dark : light);
  dc.FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, sunken ? light : dark);
  dc.FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), sunken ? light : dark);
}

struct ItemState {
  bool selected, disabled, checked;
  explicit ItemState(const DRAWITEMSTRUCT& item)
      : selected(item.itemState & ODS_SELECTED), disabled(item.itemState & ODS_GRAYED),
        checked(item.itemState & ODS_CHECKED) {}
};

}  // namespace

CZTMenuBarFeature::CZTMenuBarFeature() {
  auto mark = std::make_unique<CBitmap>();
  if (mark->LoadBitmap(IDB_CHECKMARK)) m_checkMark = std::move(mark);
}

CZTMenuBarFeature::~CZTMenuBarFeature() = default;

CSize CZTMenuBarFeature::GetImageSize() const { return m_pImages ? m_pImages->GetImageSize() : CSize(16, 15); }

BOOL CZTMenuBarFeature::OnDrawItem(int, DRAWITEMSTRUCT* item) {
  if (item->CtlType != ODT_MENU || !qobject_cast<QMenu*>(item->hwndItem) || !item->itemData ||
      m_foreignItems.count(item->itemID))
    return FALSE;
  CDC& dc = *CDC::FromHandle(item->hDC);
  CRect rect(item->rcItem);
  if (item->itemID == UINT(-1)) {
    if (SECGetLook() == ESECLook::Classic) return FALSE;
    DrawSeparator(dc, rect);
    return TRUE;
  }
  const ESECLook look = SECGetLook();
  const int column = GetImageSize().cx + 4;
  if (look == ESECLook::DotNet) {
    dc.FillSolidRect(rect.left, rect.top, column, rect.Height(), N(25));
    dc.FillSolidRect(rect.left + column, rect.top, rect.Width() - column, rect.Height(), N(15));
  } else if (look == ESECLook::Office2003) {
    RWPaintGradientRect(&dc, CRect(rect.left, rect.top, rect.left + column, rect.bottom), O(0), O(1), true);
  }
  const bool hasImage = m_pImages && m_pImages->GetImageIndex(item->itemID) >= 0;
  DrawIcon(item, dc, rect);
  DrawText(item, dc, rect, hasImage);
  return TRUE;
}

void CZTMenuBarFeature::DrawSeparator(CDC& dc, const CRect& rect) {
  const int column = GetImageSize().cx + 5;
  if (SECGetLook() == ESECLook::DotNet) {
    dc.FillSolidRect(rect.left, rect.top, column, rect.Height(), N(25));
  } else {
    RWPaintGradientRect(&dc, CRect(rect.left, rect.top, rect.left + column, rect.bottom), O(0), O(1), true);
  }
  dc.FillSolidRect(rect.left + column, rect.top, rect.Width() - column, rect.Height(), N(15));
  dc.FillSolidRect(rect.left + column + kLookIndent, rect.top + rect.Height() / 2,
                   rect.Width() - column - kLookIndent, 1, N(27));
}

void CZTMenuBarFeature::DrawIcon(DRAWITEMSTRUCT* item, CDC& dc, CRect& rect) {
  const CSize size = GetImageSize();
  const SECBmpMgr::BmpInfo* strip = nullptr;
  int index = -1;
  if (m_pImages) {
    // A disabled item shows its normal image, which the drawing greys.
    const BOOL alternate = m_pImages->m_bAltImages;
    if (item->itemState & ODS_GRAYED) m_pImages->m_bAltImages = FALSE;
    if (!m_pImages->GetImage(item->itemID, strip, index)) strip = nullptr;
    m_pImages->m_bAltImages = alternate;
  }
  if (strip) {
    DrawButton(item, dc, rect, strip->color.get(), index, size.cx, size.cy);
  } else if (item->itemState & ODS_CHECKED) {
    CBitmap* mark = m_checkMark ? m_checkMark.get() : &SECGetSystemCheckMark();
    DrawButton(item, dc, rect, mark, 0, size.cx, size.cy);
  } else {
    DrawButton(item, dc, rect, nullptr, -1, size.cx, size.cy);
  }
}

void CZTMenuBarFeature::DrawText(DRAWITEMSTRUCT* item, CDC& dc, const CRect& rect, bool hasImage) {
  const ESECLook look = SECGetLook();
  const bool classic = look == ESECLook::Classic;
  const ItemState state(*item);
  const int column = GetImageSize().cx + 4;
  if (classic && !RWIsAppThemed()) {
    const bool highlight = state.selected && !hasImage;
    dc.FillSolidRect(rect.left + column, rect.top, 1, rect.Height(), GetSysColor(highlight ? COLOR_HIGHLIGHT : COLOR_MENU));
  }
  COLORREF back = classic ? GetSysColor(COLOR_MENU) : N(15);
  if (state.selected) {
    back = classic ? GetSysColor(COLOR_HIGHLIGHT) : state.disabled ? N(15) : look == ESECLook::DotNet ? N(19) : O(5);
  }
  const CRect text(rect.left + column + 1 + (classic ? 0 : kLookIndent), rect.top, rect.right - kRightRoom, rect.bottom);
  dc.FillSolidRect(text.left, rect.top, rect.right - text.left, rect.Height(), back);

  const auto& record = *reinterpret_cast<const ItemRecord*>(item->itemData);
  const int tab = record.text.Find(u'\t');
  const CString label = SECShownMenuText(tab >= 0 ? record.text.Left(tab) : record.text);
  const CString accelerator = tab >= 0 ? record.text.Mid(tab + 1) : CString();
  dc.SelectObject(&GetMenuFont((item->itemState & ODS_DEFAULT) != 0));
  dc.SetBkMode(TRANSPARENT);
  const auto draw = [&](int dx, int dy, COLORREF color) {
    dc.SetTextColor(color);
    const CSize labelSize = dc.GetTextExtent(label.GetString(), label.GetLength());
    const int y = text.top + (text.Height() - labelSize.cy) / 2 + dy;
    dc.TextOut(text.left + dx, y, label.GetString(), label.GetLength());
    const CSize acceleratorSize = dc.GetTextExtent(accelerator.GetString(), accelerator.GetLength());
    dc.TextOut(text.right - acceleratorSize.cx + dx, y, accelerator.GetString(), accelerator.GetLength());
  };
  if (!state.disabled) {
    draw(0, 0, state.selected ? (classic ? GetSysColor(COLOR_HIGHLIGHTTEXT) : N(21))
                              : (classic ? GetSysColor(COLOR_MENUTEXT) : N(16)));
  } else if (state.selected || look == ESECLook::DotNet) {
    draw(0, 0, classic ? GetSysColor(COLOR_GRAYTEXT) : N(18));
  } else {
    draw(1, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    draw(0, 0, GetSysColor(COLOR_GRAYTEXT));
  }
  if (!classic && state.selected && !state.disabled) Frame(dc, rect, N(20));
}

void CZTMenuBarFeature::DrawButton(DRAWITEMSTRUCT* item, CDC& dc, CRect& rect, CBitmap* image, int index, int width,
                                   int height) {
  const ESECLook look = SECGetLook();
  const ItemState state(*item);
  const bool lit = state.selected && !state.disabled;
  const CRect column(rect.left, rect.top, rect.left + width + 4, rect.bottom);
  const int boxTop = rect.top + (rect.Height() - (height + 4)) / 2;
  const CRect box(column.left, boxTop, column.right, boxTop + height + 4);
  if (!image || index < 0) {
    if (look == ESECLook::DotNet) {
      dc.FillSolidRect(&column, N(lit ? 19 : 25));
    } else if (look == ESECLook::Office2003) {
      if (lit) {
        dc.FillSolidRect(&column, O(5));
      } else {
        RWPaintGradientRect(&dc, column, O(0), O(1), true);
      }
    } else {
      dc.FillSolidRect(&column, GetSysColor(state.selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    }
    return;
  }
  if (look == ESECLook::Classic) {
    dc.FillSolidRect(&column, GetSysColor(RWIsAppThemed() && state.selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  } else {
    dc.FillSolidRect(&column, look == ESECLook::DotNet ? N(lit ? 19 : 25) : lit ? O(5) : N(25));
  }
  if (look == ESECLook::DotNet && state.checked) {
    dc.FillSolidRect(&box, N(state.selected ? 13 : 11));
    Frame(dc, box, N(state.selected ? 14 : 12));
  } else if (look == ESECLook::Office2003) {
    if (state.selected) {
      if (state.checked || !state.disabled) {
        dc.FillSolidRect(&box, O(5));
      } else {
        RWPaintGradientRect(&dc, box, O(0), O(1), true);
      }
    }
    if (state.checked) {
      RWPaintGradientRect(&dc, box, O(3), state.selected ? Darkened(O(3), 0.55) : O(1), false);
      Frame(dc, box, O(7));
    }
  } else if (look == ESECLook::Classic && !RWIsAppThemed()) {
    if (state.checked) Edge(dc, box, true);
    else if (lit) Edge(dc, box, false);
  }
  const QImage& pixels = image->Pixels();
  const int x = box.left + 2, y = box.top + 2, srcX = width * index;
  if (state.disabled) {
    RWDrawDCHighlightedImage(&dc, x - 1, y + 1, width, height, pixels, srcX, 0, kTransparent,
                             GetSysColor(COLOR_WINDOW), 130);
  } else if (look != ESECLook::DotNet) {
    RWTransparentBlt(&dc, x, y, width, height, pixels, srcX, 0, kTransparent);
  } else if (state.selected && !state.checked) {
    RWDrawDCFlatImageShadow(&dc, x, y + 2, width, height, pixels, srcX, 0, kTransparent, N(30));
    RWTransparentBlt(&dc, x - 2, y, width, height, pixels, srcX, 0, kTransparent);
  } else if (state.checked) {
    RWTransparentBlt(&dc, x - 1, y + 1, width, height, pixels, srcX, 0, kTransparent);
  } else {
    RWDrawDCHighlightedImage(&dc, x - 1, y + 1, width, height, pixels, srcX, 0, kTransparent,
                             GetSysColor(COLOR_WINDOW), 220);
  }
}
