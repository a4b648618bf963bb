#include "platform/ui/ToolBarKit.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/ByteIO.h"
#include "platform/SysColors.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/ToolTipNotice.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr COLORREF kTransparent = RGB(192, 192, 192);
constexpr int kImageWidth = 16, kImageHeight = 15;

bool Transparent(QRgb pixel) { return qAlpha(pixel) < 128 || (pixel & 0xFFFFFF) == 0xC0C0C0; }

AFX_TOOLTIP_FILTER& ToolTipFilter() {
  static AFX_TOOLTIP_FILTER filter = nullptr;
  return filter;
}

}  // namespace

CString SECToolTipText(UINT id) {
  CString text;
  const int tip = AfxLoadString(id, text) ? text.Find(u'\n') : -1;
  return tip >= 0 ? text.Mid(tip + 1) : CString();
}

void AfxSetToolTipFilter(AFX_TOOLTIP_FILTER filter) { ToolTipFilter() = filter; }
AFX_TOOLTIP_FILTER AfxGetToolTipFilter() { return ToolTipFilter(); }

bool ReadToolBarResource(LPCWSTR name, CToolBarResource& resource) {
  const HINSTANCE module = AfxFindResourceHandle(name, RT_TOOLBAR);
  const ResData* data = module ? FindResource(module, name, RT_TOOLBAR) : nullptr;
  if (!data) return false;
  CByteReader reader(data->data, data->size);
  uint16_t version = 0, width = 0, height = 0, count = 0;
  if (!reader.U16(version) || !reader.U16(width) || !reader.U16(height) || !reader.U16(count) || version != 1 ||
      reader.Remaining() < size_t(count) * 2) {
    const std::string which = IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<uintptr_t>(name))
                                                   : ToUtf8(std::u16string_view(name));
    std::fprintf(stderr, "toolbar resource %s is damaged; it is not used\n", which.c_str());
    return false;
  }
  resource.imageWidth = width;
  resource.imageHeight = height;
  resource.ids.assign(count, 0);
  for (UINT& id : resource.ids) {
    uint16_t word = 0;
    reader.U16(word);
    id = word;
  }
  return true;
}

BOOL SECBmpMgr::AddBitmap(LPCWSTR bitmapRes, const std::vector<UINT>& ids, int width, int height) {
  auto strip = std::make_unique<BmpInfo>();
  if (IS_INTRESOURCE(bitmapRes)) {
    strip->id = UINT(reinterpret_cast<uintptr_t>(bitmapRes));
  } else {
    strip->name = bitmapRes;
  }
  strip->width = width;
  strip->height = height;
  if (width <= 0 || height <= 0 || !LoadBitmap(strip.get(), FALSE)) return FALSE;
  const SIZE size = strip->color->GetBitmapDimension();
  const auto images = size_t(std::count_if(ids.begin(), ids.end(), [](UINT id) { return id != 0; }));
  if (size.cy < height || size_t(size.cx / width) < images) return FALSE;
  int index = 0;
  for (UINT id : ids)
    if (id) m_images[id] = {strip.get(), index++};
  m_strips.push_back(std::move(strip));
  return TRUE;
}

BOOL SECBmpMgr::LoadColorBitmap(BmpInfo* info) {
  auto color = std::make_unique<CBitmap>();
  if (!color->LoadBitmap(info->Name())) return FALSE;
  info->color = std::move(color);
  return TRUE;
}

BOOL SECBmpMgr::LoadMaskBitmap(BmpInfo* info) {
  if (!info->color) return FALSE;
  const QImage& color = info->color->Pixels();
  QImage mask(color.size(), QImage::Format_RGB32);
  for (int y = 0; y < color.height(); ++y)
    for (int x = 0; x < color.width(); ++x)
      mask.setPixel(x, y, Transparent(color.pixel(x, y)) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  auto bitmap = std::make_unique<CBitmap>();
  if (!bitmap->CreateFromPixels(mask)) return FALSE;
  info->mask = std::move(bitmap);
  return TRUE;
}

BOOL SECBmpMgr::GetImage(UINT id, const BmpInfo*& strip, int& index) {
  const auto found = m_images.find(id);
  if (found == m_images.end()) return FALSE;
  if (!found->second.first->color && !LoadBitmap(found->second.first, FALSE)) return FALSE;
  strip = found->second.first;
  index = found->second.second;
  return TRUE;
}

BOOL SECBmpMgr::UseThemeIcon(UINT id, const char* iconName) {
  const auto found = m_images.find(id);
  const QString name = QString::fromUtf8(iconName ? iconName : "");
  if (found == m_images.end() || name.isEmpty() || !QIcon::hasThemeIcon(name)) return FALSE;
  BmpInfo* strip = found->second.first;
  if (!strip->color && !LoadBitmap(strip, FALSE)) return FALSE;
  const QImage icon = QIcon::fromTheme(name).pixmap(QSize(strip->width, strip->height), 1.0).toImage();
  if (icon.isNull()) return FALSE;
  QImage& pixels = strip->color->Pixels();
  if (!pixels.hasAlphaChannel()) pixels = pixels.convertToFormat(QImage::Format_ARGB32);
  const QRect cell(found->second.second * strip->width, 0, strip->width, strip->height);
  QPainter painter(&pixels);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(cell, Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawImage(cell.x() + (cell.width() - icon.width()) / 2, cell.y() + (cell.height() - icon.height()) / 2, icon);
  painter.end();
  strip->mask.reset();
  return LoadMaskBitmap(strip);
}

int SECBmpMgr::GetImageIndex(UINT id) const {
  const auto found = m_images.find(id);
  return found == m_images.end() ? -1 : found->second.second;
}

void SECStdBtn::Draw(SECBtnDrawData& data) {
  CDC& dc = *data.dc;
  if (m_nStyle & TBBS_SEPARATOR) {
    OnDrawButtonAsSeparator(dc);
    return;
  }
  if (SECGetLook() == ESECLook::Classic) DrawEdge(dc);
  if (m_nType == kNoImageKind) return;
  LoadItemBitmap(data);
  if (data.image.isNull()) return;
  if (m_nStyle & TBBS_DISABLED) {
    DrawDisabled(data, m_x, m_y, m_cx, m_cy);
  } else if (m_nStyle & TBBS_INDETERMINATE) {
    DrawIndeterminate(data, m_x, m_y, m_cx, m_cy);
  } else {
    const int width = m_pToolBar->GetImageWidth(), height = m_pToolBar->GetImageHeight();
    OnDrawFaceBlt(m_x + 2, m_y + 2, width, height, data, width * m_nImage, 0);
  }
  // A small arrow in the lower right corner marks the drop-down.
  if (m_nStyle & BTNS_WHOLEDROPDOWN) {
    const COLORREF arrow = GetSysColor((m_nStyle & TBBS_DISABLED) ? COLOR_BTNSHADOW : COLOR_BTNTEXT);
    for (int row = 0; row < 3; ++row) dc.FillSolidRect(m_x + m_cx - 8 + row, m_y + m_cy - 6 + row, 5 - 2 * row, 1, arrow);
  }
}

int SECStdBtn::GetWidth() const { return m_pToolBar->GetButtonWidth(); }

void SECStdBtn::LoadItemBitmap(SECBtnDrawData& data) {
  const SECBmpMgr::BmpInfo* strip = nullptr;
  int index = 0;
  data.strip = nullptr;
  data.image = QImage();
  if (!m_pToolBar->GetBmpMgr()->GetImage(m_nID, strip, index)) return;
  data.strip = strip;
  data.image = strip->color->Pixels();
}

void SECStdBtn::DrawIndeterminate(SECBtnDrawData& data, int x, int y, int, int) {
  const int width = m_pToolBar->GetImageWidth(), height = m_pToolBar->GetImageHeight();
  RWDrawDCHighlightedImage(data.dc, x + 3, y + 3, width, height, data.image, width * m_nImage, 0, kTransparent,
                           GetSysColor(COLOR_BTNFACE), 128);
}

void SECStdBtn::DrawEdge(CDC& dc) {
  const bool sunken = m_nStyle & (TBBS_PRESSED | TBBS_CHECKED);
  if (!sunken && !(m_nStyle & SEC_TBBS_RAISED)) return;
  const COLORREF light = GetSysColor(sunken ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
  const COLORREF dark = GetSysColor(sunken ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
  dc.FillSolidRect(m_x, m_y, m_cx, 1, light);
  dc.FillSolidRect(m_x, m_y, 1, m_cy, light);
  dc.FillSolidRect(m_x, m_y + m_cy - 1, m_cx, 1, dark);
  dc.FillSolidRect(m_x + m_cx - 1, m_y, 1, m_cy, dark);
}

BOOL SECStdBtn::BtnPressDown(CPoint) {
  m_nStyle |= TBBS_PRESSED;
  return TRUE;
}

void SECStdBtn::BtnPressMouseMove(CPoint point) {
  m_nStyle = GetRect().PtInRect(point) ? (m_nStyle | TBBS_PRESSED) : (m_nStyle & ~TBBS_PRESSED);
}

void SECStdBtn::BtnPressCancel() { m_nStyle &= ~TBBS_PRESSED; }

UINT SECStdBtn::BtnPressUp(CPoint point) {
  BtnPressCancel();
  return GetRect().PtInRect(point) ? m_nID : 0;
}

INT_PTR SECStdBtn::OnToolHitTest(TOOLINFO* info) const {
  info->uId = m_nID;
  info->rect = GetRect();
  info->lpszText = SECToolTipText(m_nID);
  return INT_PTR(m_nID);
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL horz) const {
  const int gripper = m_bGripper ? 6 : 0;
  rect.left += 2 + (horz ? gripper : 0);
  rect.top += m_cyTopBorder + (horz ? 0 : gripper);
  rect.right -= 2;
  rect.bottom -= m_cyBottomBorder;
}

BEGIN_MESSAGE_MAP(SECCustomToolBar, CControlBar)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

SECCustomToolBar::SECCustomToolBar(std::unique_ptr<SECBmpMgr> bitmaps) : m_pBmpMgr(std::move(bitmaps)) {}

SECCustomToolBar::~SECCustomToolBar() {
  for (SECStdBtn* button : m_btns) delete button;
}

SECButtonMap& SECCustomToolBar::GetDefaultButtonMap() {
  static SECButtonMap map;
  return map;
}

int SECCustomToolBar::CommandToIndex(UINT id) const {
  for (size_t i = 0; i < m_btns.size(); ++i)
    if (m_btns[i]->m_nID == id && !(m_btns[i]->m_nStyle & TBBS_SEPARATOR)) return int(i);
  return -1;
}

void SECCustomToolBar::SetButtonStyle(int index, UINT style) {
  SECStdBtn* button = m_btns.at(size_t(index));
  // Every idle step sets the styles again: only a change repaints.
  if (button->m_nStyle == style) return;
  if ((button->m_nStyle ^ style) & TBBS_HIDDEN) m_bHorzDirty = m_bVertDirty = m_bFloatDirty = TRUE;
  button->SetStyle(style);
  if (GetSafeHwnd()) Invalidate();
}

namespace {

// The update of one button: its style follows the handler's answers.
class SECToolCmdUI : public CCmdUI {
public:
  explicit SECToolCmdUI(SECCustomToolBar& bar) : m_bar(bar) { m_pOther = &bar; }
  void Enable(BOOL on) override {
    m_bEnableChanged = TRUE;
    const UINT style = m_bar.GetButtonStyle(int(m_nIndex)) & ~TBBS_DISABLED;
    m_bar.SetButtonStyle(int(m_nIndex), on ? style : (style | TBBS_DISABLED) & ~TBBS_PRESSED);
  }
  // 1 checks the button, 2 shows it indeterminate; either way it becomes a check box.
  void SetCheck(int check) override {
    UINT style = m_bar.GetButtonStyle(int(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (check == 1) style |= TBBS_CHECKED;
    else if (check == 2) style |= TBBS_INDETERMINATE;
    m_bar.SetButtonStyle(int(m_nIndex), style | TBBS_CHECKBOX);
  }
  // Buttons show no text.
  void SetText(LPCWSTR) override {}

private:
  SECCustomToolBar& m_bar;
};

}  // namespace

void SECCustomToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  SECToolCmdUI state(*this);
  for (int i = 0; i < GetBtnCount(); ++i) {
    if (GetButtonStyle(i) & TBBS_SEPARATOR) continue;
    state.m_nIndex = UINT(i);
    state.m_nID = GetButton(i)->m_nID;
    if (CCmdTarget::OnCmdMsg(state.m_nID, int(CN_UPDATE_COMMAND_UI), &state, nullptr)) continue;
    state.DoUpdate(target, disableIfNoHandler);
  }
}

BOOL SECCustomToolBar::SetButtons(const UINT* ids, int count) {
  for (SECStdBtn* button : m_btns) delete button;
  m_btns.clear();
  for (int i = 0; i < count; ++i) m_btns.push_back(ids[i] ? CreateButton(ids[i], this) : CreateSeparator(this));
  m_bHorzDirty = m_bVertDirty = m_bFloatDirty = TRUE;
  return TRUE;
}

int SECCustomToolBar::GetImageWidth() const { return kImageWidth; }
int SECCustomToolBar::GetImageHeight() const { return kImageHeight; }

CSize SECCustomToolBar::WrapButtons(int width, BOOL horz) {
  m_bVertical = !horz;
  int x = 0;
  for (size_t i = 0; i < m_btns.size(); ++i) {
    SECStdBtn& button = *m_btns[i];
    const bool separator = button.m_nStyle & TBBS_SEPARATOR;
    button.m_nStyle &= ~TBBS_WRAPPED;
    button.m_bVertical = !horz;
    button.m_cx = separator ? m_cxSeparator : button.GetWidth();
    button.m_cy = separator ? (horz ? GetButtonHeight() : 0) : GetButtonHeight();
    if (!horz) {
      button.m_nStyle |= TBBS_WRAPPED;
      continue;
    }
    if (i > 0 && x > 0 && x + button.m_cx > width) {
      m_btns[i - 1]->m_nStyle |= TBBS_WRAPPED;
      x = 0;
    }
    x += button.m_cx;
  }
  return PlaceButtons(false, CPoint(0, 0));
}

CSize SECCustomToolBar::PlaceButtons(bool commit, CPoint origin) {
  const bool vertDock = m_bVertical && !IsFloating();
  CPoint point = origin;
  int rowHeight = 0, right = origin.x, bottom = origin.y;
  size_t rowStart = 0;
  for (size_t i = 0; i < m_btns.size(); ++i) {
    SECStdBtn& button = *m_btns[i];
    if (commit) button.SetPos(point.x, point.y);
    rowHeight = std::max(rowHeight, button.m_cy);
    right = std::max(right, int(point.x + button.m_cx));
    if (!(button.m_nStyle & TBBS_WRAPPED)) {
      point.x += button.m_cx;
      continue;
    }
    if (commit) AlignRow(rowStart, i, rowHeight);
    point.x = origin.x;
    point.y += rowHeight;
    if (button.m_nStyle & TBBS_SEPARATOR) {
      if (vertDock) {
        if (commit) button.SetPos(point.x, point.y);
        point.y += button.m_cx;
      } else {
        point.y += m_cxSeparator * 2 / 3;
      }
    }
    bottom = point.y;
    rowHeight = 0;
    rowStart = i + 1;
  }
  if (rowStart < m_btns.size()) {
    if (commit) AlignRow(rowStart, m_btns.size() - 1, rowHeight);
    bottom = point.y + rowHeight;
  }
  return CSize(right - origin.x, bottom - origin.y);
}

void SECCustomToolBar::AlignRow(size_t first, size_t last, int rowHeight) {
  for (size_t i = first; i <= last && i < m_btns.size(); ++i) {
    SECStdBtn& button = *m_btns[i];
    if ((button.m_nStyle & TBBS_SEPARATOR) && !m_bVertical) {
      button.m_cy = rowHeight;
    } else {
      button.SetPos(button.m_x, button.m_y + (rowHeight - button.m_cy) / 2);
    }
  }
}

CSize SECCustomToolBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
  return CalcLayout((stretch ? LM_STRETCH : 0) | (horz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK));
}

CSize SECCustomToolBar::CalcDynamicLayout(int length, DWORD mode) { return CalcLayout(mode, length); }

void SECCustomToolBar::RecalcLayout() {
  CWnd* parent = GetParent();
  if (!parent || !GetSafeHwnd()) return;
  CRect client;
  parent->GetClientRect(&client);
  const CSize size = CalcLayout(LM_HORZ | LM_HORZDOCK | LM_COMMIT, client.Width());
  MoveWindow(0, 0, size.cx, size.cy);
  Invalidate();
}

bool SECCustomToolBar::IsOwnerHost() const { return dynamic_cast<SECToolBarHostWnd*>(GetParent()) != nullptr; }

void SECCustomToolBar::DoPaint(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  DrawButtons(dc);
}

void SECCustomToolBar::DrawButtons(CDC* dc) {
  SECBtnDrawData data;
  data.dc = dc;
  for (SECStdBtn* button : m_btns)
    if (!(button->m_nStyle & TBBS_HIDDEN)) button->Draw(data);
}

void SECCustomToolBar::OnPaint() {
  CPaintDC dc(this);
  DoPaint(&dc);
}

int SECCustomToolBar::HitTestButton(CPoint point) const {
  for (size_t i = 0; i < m_btns.size(); ++i)
    if (!(m_btns[i]->m_nStyle & TBBS_HIDDEN) && m_btns[i]->GetRect().PtInRect(point)) return int(i);
  return -1;
}

void SECCustomToolBar::UpdateButton(int index) {
  if (index >= 0 && index < GetBtnCount() && GetSafeHwnd()) Invalidate();
}

INT_PTR SECCustomToolBar::OnToolHitTest(CPoint point, TOOLINFO* info) const {
  const int index = HitTestButton(point);
  if (!(m_dwStyle & CBRS_TOOLTIPS) || index < 0 || (m_btns[size_t(index)]->m_nStyle & TBBS_SEPARATOR)) return -1;
  info->hwnd = GetSafeHwnd();
  const INT_PTR tool = m_btns[size_t(index)]->OnToolHitTest(info);
  // The owner may name what the button would do now.
  if (CWnd* owner = tool > 0 ? GetOwner() : nullptr) {
    TOOLTIPTEXTW notice;
    notice.hdr.hwndFrom = GetSafeHwnd();
    notice.hdr.idFrom = UINT_PTR(tool);
    notice.hdr.code = TTN_NEEDTEXTW;
    notice.lpszText = info->lpszText;
    owner->SendMessage(WM_NOTIFY, WPARAM(tool), LPARAM(&notice));
    info->lpszText = notice.lpszText;
  }
  return tool;
}

BOOL SECCustomToolBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  for (SECStdBtn* button : m_btns) {
    auto* combo = dynamic_cast<SECComboBtn*>(button);
    if (combo && lParam && combo->GetSafeHwnd() == reinterpret_cast<HWND>(lParam)) {
      combo->OnBoxNotify(HIWORD(wParam));
      return TRUE;
    }
  }
  return CControlBar::OnCommand(wParam, lParam);
}

void SECCustomToolBar::OnLButtonDown(UINT, CPoint point) {
  const int index = HitTestButton(point);
  if (index < 0) return;
  SECStdBtn* button = m_btns[size_t(index)];
  if ((button->m_nStyle & (TBBS_SEPARATOR | TBBS_DISABLED)) || !button->BtnPressDown(point)) return;
  m_pressed = index;
  UpdateButton(index);
}

bool SECCustomToolBar::NotifyDropDown(const SECStdBtn& button, UINT command) {
  CWnd* owner = GetOwner();
  if (!(button.m_nStyle & BTNS_WHOLEDROPDOWN) || !owner) return false;
  NMTOOLBAR notice;
  notice.hdr.hwndFrom = GetSafeHwnd();
  notice.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
  notice.hdr.code = TBN_DROPDOWN;
  notice.iItem = int(command);
  notice.rcButton = button.GetRect();
  owner->SendMessage(WM_NOTIFY, WPARAM(notice.hdr.idFrom), LPARAM(&notice));
  return true;
}

void SECCustomToolBar::OnLButtonUp(UINT, CPoint point) {
  if (m_pressed < 0) return;
  const int index = m_pressed;
  SECStdBtn* pressed = m_btns.at(size_t(index));
  m_pressed = -1;
  const UINT command = pressed->BtnPressUp(point);
  UpdateButton(index);
  if (!command || !GetOwner()) return;
  if (NotifyDropDown(*pressed, command)) return;
  GetOwner()->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(command), 0), LPARAM(GetSafeHwnd()));
}

void SECCustomToolBar::OnMouseMove(UINT, CPoint point) {
  if (m_pressed >= 0) {
    m_btns[size_t(m_pressed)]->BtnPressMouseMove(point);
    Invalidate();
    return;
  }
  const int index = HitTestButton(point);
  const SECStdBtn* hot = index >= 0 && !(m_btns[size_t(index)]->m_nStyle & TBBS_SEPARATOR) ? m_btns[size_t(index)]
                                                                                            : nullptr;
  bool changed = false;
  for (SECStdBtn* button : m_btns) {
    const UINT style = button == hot ? (button->m_nStyle | SEC_TBBS_RAISED) : (button->m_nStyle & ~SEC_TBBS_RAISED);
    changed |= style != button->m_nStyle;
    button->m_nStyle = style;
  }
  if (changed) Invalidate();
  ShowPrompt(hot ? hot->m_nID : 0);
}

void SECCustomToolBar::ShowPrompt(UINT id) {
  if (!(m_dwStyle & CBRS_FLYBY) || id == m_nPrompt) return;
  m_nPrompt = id;
  CWnd* main = AfxGetMainWnd();
  if (main && main->GetSafeHwnd()) main->SendMessage(WM_SETMESSAGESTRING, id ? id : AFX_IDS_IDLEMESSAGE);
}

LRESULT SECCustomToolBar::OnMouseLeave(WPARAM, LPARAM) {
  OnMouseMove(0, CPoint(-1, -1));
  return 0;
}
