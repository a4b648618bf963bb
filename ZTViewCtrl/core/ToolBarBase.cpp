#include "ZTViewCtrl/ToolBarBase.h"

#include <QCursor>
#include <QDateTime>
#include <QWidget>

#include <algorithm>

#include "platform/SysColors.h"
#include "platform/ui/ToolBarManagerKit.h"

namespace {

constexpr COLORREF kTransparent = RGB(192, 192, 192);

bool Hidden(const SECStdBtn* button) { return (button->m_nStyle & TBBS_HIDDEN) != 0; }

}  // namespace

BOOL CZTBmpMgr::LoadBitmap(BmpInfo* info, BOOL reload) {
  if (reload) {
    info->color.reset();
    info->mask.reset();
  }
  if (!info->color && !LoadColorBitmap(info)) return FALSE;
  return info->mask || LoadMaskBitmap(info);
}

BOOL CZTBmpMgr::AddToolbarResource(LPCWSTR toolbarRes, LPCWSTR bitmapRes, int) {
  CToolBarResource resource;
  if (!ReadToolBarResource(toolbarRes, resource)) return FALSE;
  if (IsEmpty()) m_szAlt = CSize(resource.imageWidth, resource.imageHeight);
  return AddBitmap(bitmapRes, resource.ids, resource.imageWidth, resource.imageHeight);
}

CZTBmpMgr& CZTStdBtn::Bitmaps() const { return static_cast<CZTToolBarBase*>(m_pToolBar)->GetZTBmpMgr(); }

void CZTStdBtn::LoadItemBitmap(SECBtnDrawData& data) {
  CZTBmpMgr& bitmaps = Bitmaps();
  const BOOL alternate = bitmaps.m_bAltImages;
  if ((m_nStyle & TBBS_DISABLED) && !m_pToolBar->IsCustomizing()) bitmaps.m_bAltImages = FALSE;
  SECStdBtn::LoadItemBitmap(data);
  bitmaps.m_bAltImages = alternate;
}

// The background of a disabled button: a checked one in the .NET colour, grown by 1 at the left
// and top and by 2 at the right and bottom; another one in the .NET colour or the gradient.
void CZTStdBtn::FillCheckedOrFace(CDC& dc, bool gradient) {
  if (m_nStyle & TBBS_CHECKED) {
    dc.FillSolidRect(m_x - 1, m_y - 1, m_cx + 3, m_cy + 3, RWGetDNETColor(9));
  } else if (gradient) {
    RWPaintGradientRect(&dc, CRect(m_x, m_y, m_x + m_cx, m_y + m_cy), RWGetO2K3Color(0), RWGetO2K3Color(1),
                        m_bVertical);
  } else {
    dc.FillSolidRect(m_x, m_y, m_cx, m_cy, RWGetDNETColor(9));
  }
}

// The classic look greys the image over the bar's face, as the menus do, so that a disabled
// button still shows where it is.
void CZTStdBtn::DrawDisabled(SECBtnDrawData& data, int x, int y, int, int) {
  const ESECLook look = SECGetLook();
  if (look != ESECLook::Classic) FillCheckedOrFace(*data.dc, look == ESECLook::Office2003);
  const int width = m_pToolBar->GetImageWidth(), height = m_pToolBar->GetImageHeight();
  const COLORREF toward = GetSysColor(look == ESECLook::Classic ? COLOR_BTNFACE : COLOR_WINDOW);
  RWDrawDCHighlightedImage(data.dc, x + 3, y + 3, width, height, data.image, width * m_nImage, 0, kTransparent, toward,
                           look == ESECLook::Office2003 ? 178 : 130);
}

void CZTStdBtn::DrawIndeterminate(SECBtnDrawData& data, int x, int y, int cx, int cy) {
  if (SECGetLook() == ESECLook::DotNet) {
    SECStdBtn::DrawIndeterminate(data, x, y, cx, cy);
    return;
  }
  const int width = m_pToolBar->GetImageWidth(), height = m_pToolBar->GetImageHeight();
  RWDrawDCFullImageShadow(data.dc, x + 3, y + 3, width, height, data.image, width * m_nImage, 0, kTransparent,
                          RWGetDNETColor(31));
}

void CZTStdBtn::OnDrawFaceBlt(int x, int y, int cx, int cy, SECBtnDrawData& data, int srcX, int srcY) {
  CDC* dc = data.dc;
  switch (SECGetLook()) {
    case ESECLook::DotNet:
      if (m_nStyle & SEC_TBBS_RAISED) {
        if (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) {
          RWTransparentBlt(dc, x + 1, y + 1, cx, cy, data.image, srcX, srcY, kTransparent);
        } else {
          RWDrawDCFlatImageShadow(dc, x + 2, y + 2, cx, cy, data.image, srcX, srcY, kTransparent,
                                  RWGetDNETColor(30));
          RWTransparentBlt(dc, x, y, cx, cy, data.image, srcX, srcY, kTransparent);
        }
      } else if ((m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) || m_pToolBar->IsCustomizing()) {
        RWTransparentBlt(dc, x + 1, y + 1, cx, cy, data.image, srcX, srcY, kTransparent);
      } else if (!(m_nStyle & TBBS_DISABLED)) {
        RWDrawDCHighlightedImage(dc, x + 1, y + 1, cx, cy, data.image, srcX, srcY, kTransparent,
                                 GetSysColor(COLOR_WINDOW), 220);
      }
      break;
    case ESECLook::Office2003:
      RWTransparentBlt(dc, x + 1, y + 1, cx, cy, data.image, srcX, srcY, kTransparent);
      break;
    case ESECLook::Classic:
      if (RWIsAppThemed()) {
        RWTransparentBlt(dc, x + 1, y + 1, cx, cy, data.image, srcX, srcY, GetSysColor(COLOR_BTNFACE));
      } else {
        RWDrawDCImage(dc, x + 1, y + 1, cx, cy, data.image, srcX, srcY);
      }
      break;
  }
}

BOOL CZTStdBtn::OnDrawButtonAsSeparator(CDC& dc) {
  if (!(m_nStyle & TBBS_SEPARATOR)) return FALSE;
  const bool horizontal = !m_pToolBar->IsVertical();
  const ESECLook look = SECGetLook();
  if (!m_pToolBar->IsFlatLook() || (horizontal && (m_nStyle & TBBS_WRAPPED)) || look == ESECLook::Classic)
    return TRUE;
  const CRect rect(m_x, m_y, m_x + m_cx, m_y + m_cy);
  if (look == ESECLook::DotNet) {
    dc.FillSolidRect(&rect, RWGetDNETColor(0));
    if (horizontal) dc.FillSolidRect(m_x + m_cx / 2, m_y, 1, m_cy, RWGetDNETColor(1));
    return TRUE;
  }
  RWPaintGradientRect(&dc, rect, RWGetO2K3Color(0), RWGetO2K3Color(1), !horizontal);
  if (horizontal) {
    const int middle = m_x + m_cx / 2;
    dc.FillSolidRect(middle, m_y + 4, 1, m_cy - 9, RWGetO2K3Color(8));
    dc.FillSolidRect(middle + 1, m_y + 5, 1, m_cy - 11, RWGetO2K3Color(9));
  } else {
    const int middle = m_y + m_cy / 2;
    dc.FillSolidRect(m_x + 4, middle, m_cx - 9, 1, RWGetO2K3Color(8));
    dc.FillSolidRect(m_x + 5, middle + 1, m_cx - 11, 1, RWGetO2K3Color(9));
  }
  return TRUE;
}

int CZTToolBarBase::m_bUseToolTipsFltr = 0;

BEGIN_MESSAGE_MAP(CZTToolBarBase, SECCustomToolBar)
ON_MESSAGE(WM_CREATE, OnCreate)
END_MESSAGE_MAP()

CZTToolBarBase::CZTToolBarBase() : SECCustomToolBar(std::make_unique<CZTBmpMgr>()) { m_bGripper = TRUE; }

BOOL CZTToolBarBase::LoadToolBar(LPCWSTR toolbarRes, LPCWSTR bitmapRes, LPCWSTR layoutRes) {
  if (!GetZTBmpMgr().AddToolbarResource(toolbarRes, bitmapRes)) return FALSE;
  CToolBarResource layout;
  if (!ReadToolBarResource(layoutRes ? layoutRes : toolbarRes, layout)) return FALSE;
  SetButtons(layout.ids.data(), int(layout.ids.size()));
  return TRUE;
}

BOOL CZTToolBarBase::LoadToolBar(UINT toolbarId, UINT bitmapId, UINT layoutId) {
  return LoadToolBar(MAKEINTRESOURCEW(toolbarId), MAKEINTRESOURCEW(bitmapId),
                     layoutId ? MAKEINTRESOURCEW(layoutId) : nullptr);
}

BOOL CZTToolBarBase::EnableButton(int commandId, BOOL enable) {
  const int index = CommandToIndex(UINT(commandId));
  if (index >= 0) {
    const UINT style = GetButtonStyle(index);
    SetButtonStyle(index, enable ? (style & ~TBBS_DISABLED) : (style | TBBS_DISABLED));
  }
  return TRUE;
}

BOOL CZTToolBarBase::CheckButton(int commandId, BOOL check) {
  const int index = CommandToIndex(UINT(commandId));
  if (index >= 0) {
    const UINT style = GetButtonStyle(index) | TBBS_CHECKBOX;
    SetButtonStyle(index, check ? (style | TBBS_CHECKED) : (style & ~TBBS_CHECKED));
  }
  return TRUE;
}

SECStdBtn* CZTToolBarBase::CreateButton(UINT commandId, SECCustomToolBar* owner) {
  const SECButtonMap& first = m_pManager ? m_pManager->m_btnMap : m_btnMap;
  auto found = first.find(commandId);
  SECButtonFactory factory = found != first.end() ? found->second : nullptr;
  if (!factory) {
    const SECButtonMap& second = GetDefaultButtonMap();
    found = second.find(commandId);
    if (found != second.end()) factory = found->second;
  }
  SECStdBtn* button = factory ? factory() : new CZTStdBtn;
  button->m_nID = commandId;
  button->m_nImage = button->m_nType == SECStdBtn::kNoImageKind ? 0 : std::max(0, GetBmpMgr()->GetImageIndex(commandId));
  button->m_pToolBar = owner ? owner : this;
  button->m_nDisplayMode = button->m_pToolBar->m_nDisplayMode;
  return button;
}

SECStdBtn* CZTToolBarBase::CreateSeparator(SECCustomToolBar* owner) {
  auto* button = new CZTStdBtn;
  button->m_nStyle = TBBS_SEPARATOR;
  button->m_cx = GetSeparatorWidth();
  button->m_cy = GetButtonHeight();
  button->m_pToolBar = owner ? owner : this;
  return button;
}

int CZTToolBarBase::GetImageWidth() const { return GetZTBmpMgr().GetImageSize().cx; }

int CZTToolBarBase::GetImageHeight() const { return GetZTBmpMgr().GetImageSize().cy; }

int CZTToolBarBase::FullLength(DWORD mode, int length) const {
  if (mode & LM_HORZDOCK) {
    CWnd* owner = GetParent();
    if (!owner) return length;
    CRect client;
    owner->GetClientRect(&client);
    return client.Width() - (IsOwnerHost() ? 12 : 0);
  }
  if (mode & LM_VERTDOCK) {
    CWnd* frame = GetTopLevelParent();
    length = 0;
    for (UINT id : {AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT}) {
      CWnd* bar = frame ? frame->GetDlgItem(int(id)) : nullptr;
      if (!bar || length != 0) continue;
      CRect window;
      bar->GetWindowRect(&window);
      length = window.Height();
    }
  }
  return length;
}

// Wraps the buttons for the width the mode and the bar's sizing ask for, and places them when the
// layout is committed (or the owner lays its bars out itself). The buttons' size comes back.
CSize CZTToolBarBase::LayOutButtons(DWORD mode, int length, const CRect& inside) {
  const bool commit = (mode & LM_COMMIT) || IsOwnerHost();
  const BOOL horz = (mode & LM_HORZ) != 0;
  int width = horz ? 32767 : 0;
  BOOL wrapHorz = horz;
  if (m_dwStyle & CBRS_SIZE_FIXED) {
    width = 32767;
    wrapHorz = !(m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT));
  } else if (m_dwStyle & CBRS_SIZE_DYNAMIC) {
    if ((mode & LM_MRUWIDTH) || (length == -1 && IsFloating())) {
      width = m_nMRUWidth;
    } else if (length != -1) {
      width = length + ((mode & LM_LENGTHY) ? inside.Height() : inside.Width());
      wrapHorz = !(mode & LM_LENGTHY);
    }
  }
  const CSize buttons = WrapButtons(width, wrapHorz);
  if (commit) PlaceButtons(true, inside.TopLeft());
  return buttons;
}

CSize CZTToolBarBase::CalcLayout(DWORD mode, int length) {
  const std::vector<SECStdBtn*> all = m_btns;
  std::erase_if(m_btns, Hidden);
  const BOOL horz = (mode & LM_HORZ) != 0;
  CRect inside(0, 0, 0, 0);
  CalcInsideRect(inside, horz);
  const CSize margins(-inside.Width(), -inside.Height());
  const bool fullLength = (m_dwExStyle & kFullLength) != 0;
  if (fullLength) length = FullLength(mode, length);
  CSize size;
  if (m_btns.empty()) {
    size = CSize(GetButtonWidth() + margins.cx, GetButtonHeight() + margins.cy);
    if (fullLength && (mode & LM_HORZDOCK)) size.cx = length;
    if (fullLength && (mode & LM_VERTDOCK)) size.cy = length;
  } else {
    if (mode & LM_STRETCH) length = int(m_fRowShare * float(length));
    const CSize buttons = LayOutButtons(mode, length, inside);
    size = CSize(buttons.cx + margins.cx, buttons.cy + margins.cy);
    SECStdBtn& last = *m_btns.back();
    if (mode & LM_HORZDOCK) {
      if (fullLength) size.cx = length;
      if (fullLength && last.m_nType == SECStdBtn::kTrailingKind) last.m_x = size.cx - 2 - last.m_cx;
      m_szHorz = size;
      m_bHorzDirty = FALSE;
    } else if (mode & LM_VERTDOCK) {
      if (fullLength) {
        if (!(mode & LM_LENGTHY) && (m_dwExStyle & kWideVertical)) size.cx = 2 * size.cy;
        size.cy = length;
        if (last.m_nType == SECStdBtn::kTrailingKind) last.m_y = size.cy - 2 - last.m_cy;
      }
      m_szVert = size;
      m_bVertDirty = FALSE;
    } else {
      m_szFloat = size;
      if (!(mode & LM_LENGTHY)) m_nMRUWidth = buttons.cx;
      m_bFloatDirty = FALSE;
    }
  }
  if (IsFloating()) size = CSize(size.cx - 2, size.cy - 2);
  m_btns = all;
  return size;
}

namespace {

void PaintGripper(CDC* dc, const SECCustomToolBar& bar, const CRect& rect) {
  const auto dot = [dc](int x, int y) {
    dc->FillSolidRect(x, y, 2, 2, GetSysColor(COLOR_BTNHIGHLIGHT));
    dc->FillSolidRect(x - 1, y - 1, 2, 2, RWGetO2K3Color(8));
  };
  if (bar.GetBarStyle() & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) {
    if (rect.Height() - 6 < 11) return;
    const int count = (rect.Height() - 12) / 4 + 1;
    for (int i = 0; i < count; ++i) dot(rect.left + 4, rect.top + 6 + 4 * i);
  } else {
    for (int x = rect.left + 3; x + 2 <= rect.right - 5; x += 4) dot(x, rect.top + 3);
  }
}

}  // namespace

void ZTPaintBarBackground(CDC* dc, const SECCustomToolBar& bar, bool gripper) {
  CRect rect;
  bar.GetClientRect(&rect);
  rect.left += 1;
  if (bar.m_bFlatBackground) {
    dc->FillSolidRect(&rect, RWGetO2K3Color(2));
  } else {
    const int w = rect.Width(), h = rect.Height();
    const int corner = std::min(h / (2 * w < h ? 4 : 6), w / (2 * h < w ? 4 : 6));
    RWPaintGradientRect(dc, rect, RWGetO2K3Color(0), RWGetO2K3Color(1), bar.IsVertical(), corner);
  }
  if (gripper) PaintGripper(dc, bar, rect);
}

void CZTToolBarBase::DoPaint(CDC* dc) {
  if (SECGetLook() != ESECLook::Office2003) {
    SECCustomToolBar::DoPaint(dc);
    return;
  }
  ZTPaintBarBackground(dc, *this, m_bGripper && !IsFloating());
  if (!m_btns.empty()) DrawButtons(dc);
}

LRESULT CZTToolBarBase::OnCreate(WPARAM, LPARAM) {
  m_filtered = m_bUseToolTipsFltr != 0;
  // A press on a bar leaves the focus where it is, so that a text being edited keeps it.
  GetSafeHwnd()->setFocusPolicy(Qt::NoFocus);
  return 0;
}

LRESULT CZTToolBarBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_filtered) {
    if (AFX_TOOLTIP_FILTER filter = AfxGetToolTipFilter()) {
      MSG record;
      record.hwnd = GetSafeHwnd();
      record.message = message;
      record.wParam = wParam;
      record.lParam = lParam;
      const QPoint where = QCursor::pos();
      record.time = DWORD(QDateTime::currentMSecsSinceEpoch());
      record.pt = POINT{where.x(), where.y()};
      filter(&record, this);
    }
  }
  return SECCustomToolBar::WindowProc(message, wParam, lParam);
}
