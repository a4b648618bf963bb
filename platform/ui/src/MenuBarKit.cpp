#include "platform/ui/MenuBarKit.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

#include "OwnerDrawnGrid.h"
#include "platform/SysColors.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Tracker.h"

namespace {

// The room a menu button leaves on either side of its text, and a popup item for its arrow.
constexpr int kTextMargin = 7, kArrowRoom = 23;

CSize TextSize(CFont* font, const CString& text) {
  CDC measure;
  measure.CreateCompatibleDC(nullptr);
  if (font) measure.SelectObject(font);
  return measure.GetTextExtent(text.GetString(), text.GetLength());
}

CString FromQt(const QString& text) { return CString(reinterpret_cast<const WCHAR*>(text.utf16()), int(text.size())); }

}  // namespace

// Hands the drawing and measuring of menu items to the feature.
class SECMenuItemStyle : public QProxyStyle {
public:
  explicit SECMenuItemStyle(SECMenuBarFeature& feature) : m_feature(feature) {}

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const auto* menu = qobject_cast<const QMenu*>(widget);
    if (element != CE_MenuItem || !item || !menu || !Draw(*item, *menu, *painter))
      QProxyStyle::drawControl(element, option, painter, widget);
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !item) return QProxyStyle::sizeFromContents(type, option, size, widget);
    const SECMenuBarFeature::ItemRecord record{FromQt(item->text)};
    const CSize measured = m_feature.MeasureItem(record, item->menuItemType == QStyleOptionMenuItem::Separator);
    return QSize(measured.cx, measured.cy);
  }

private:
  bool Draw(const QStyleOptionMenuItem& item, const QMenu& menu, QPainter& painter) const {
    const bool separator = item.menuItemType == QStyleOptionMenuItem::Separator;
    QAction* action = menu.actionAt(item.rect.center());
    SECMenuBarFeature::ItemRecord record{FromQt(item.text)};
    UINT state = 0;
    if (item.state & QStyle::State_Selected) state |= ODS_SELECTED;
    if (!(item.state & QStyle::State_Enabled)) state |= ODS_GRAYED | ODS_DISABLED;
    if (item.checked) state |= ODS_CHECKED;
    if (action && action == menu.defaultAction()) state |= ODS_DEFAULT;
    QImage canvas(item.rect.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    BOOL drawn = FALSE;
    {
      CPainterDevice device(&canvas);
      CDC dc(&device);
      DRAWITEMSTRUCT draw{ODT_MENU, 0, separator ? UINT(-1) : action ? action->data().toUInt() : 0,
                          ODA_DRAWENTIRE, state, const_cast<QMenu*>(&menu), &dc,
                          RECT{0, 0, item.rect.width(), item.rect.height()}, DWORD_PTR(&record)};
      drawn = m_feature.OnDrawItem(0, &draw);
    }
    if (!drawn) return false;
    painter.drawImage(item.rect.topLeft(), canvas);
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
      QStyleOption arrow(item);
      arrow.rect = QRect(item.rect.right() - kArrowRoom + 8, item.rect.top(), 9, item.rect.height());
      QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, &painter, &menu);
    }
    return true;
  }

  SECMenuBarFeature& m_feature;
};

int SECMenuBtn::GetWidth() const {
  return TextSize(nullptr, SECShownMenuText(m_text)).cx + 2 * kTextMargin;
}

void SECMenuBtn::Draw(SECBtnDrawData& data) {
  CDC& dc = *data.dc;
  const CRect rect = GetRect();
  const bool active = m_nStyle & (SEC_TBBS_RAISED | TBBS_PRESSED);
  if (active && SECGetLook() != ESECLook::Classic) {
    dc.FillSolidRect(&rect, RWGetDNETColor(19));
    const COLORREF frame = RWGetDNETColor(20);
    dc.FillSolidRect(rect.left, rect.top, rect.Width(), 1, frame);
    dc.FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, frame);
    dc.FillSolidRect(rect.left, rect.top, 1, rect.Height(), frame);
    dc.FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), frame);
  } else if (active) {
    DrawEdge(dc);
  }
  const CString text = SECShownMenuText(m_text);
  const CSize size = dc.GetTextExtent(text.GetString(), text.GetLength());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor((m_nStyle & TBBS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  dc.TextOut(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2, text.GetString(),
             text.GetLength());
}

BEGIN_MESSAGE_MAP(SECMDIMenuBar, SECCustomToolBar)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

SECMDIMenuBar::SECMDIMenuBar(std::unique_ptr<SECBmpMgr> bitmaps) : SECCustomToolBar(std::move(bitmaps)) {}

BOOL SECMDIMenuBar::SetMenu(CMenu* menu) {
  m_pMenu = menu;
  std::vector<UINT> ids;
  const int count = menu ? menu->GetMenuItemCount() : 0;
  for (int i = 0; i < count; ++i) ids.push_back(menu->GetSubMenu(i) ? kFirstPopupId + UINT(i) : menu->GetMenuItemID(i));
  SetButtons(ids.data(), int(ids.size()));
  for (int i = 0; i < count; ++i) {
    auto* button = static_cast<SECMenuBtn*>(GetButton(i));
    menu->GetMenuString(UINT(i), button->m_text, MF_BYPOSITION);
    button->m_pPopup = menu->GetSubMenu(i);
    if (menu->GetMenuState(UINT(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) button->m_nStyle |= TBBS_DISABLED;
  }
  if (GetSafeHwnd()) Invalidate();
  return TRUE;
}

SECStdBtn* SECMDIMenuBar::CreateButton(UINT id, SECCustomToolBar* owner) {
  auto* button = new SECMenuBtn;
  button->m_nID = id;
  button->m_nType = SECStdBtn::kNoImageKind;
  button->m_pToolBar = owner ? owner : this;
  return button;
}

SECStdBtn* SECMDIMenuBar::CreateSeparator(SECCustomToolBar* owner) {
  SECStdBtn* button = CreateButton(0, owner);
  button->m_nStyle = TBBS_SEPARATOR;
  return button;
}

CSize SECMDIMenuBar::CalcLayout(DWORD mode, int length) {
  const BOOL horz = (mode & LM_HORZ) != 0;
  CRect inside(0, 0, 0, 0);
  CalcInsideRect(inside, horz);
  const int width = length < 0 ? 32767 : length + inside.Width();
  const CSize buttons = WrapButtons(horz ? width : 0, horz);
  if (mode & LM_COMMIT) PlaceButtons(true, inside.TopLeft());
  CSize size(buttons.cx - inside.Width(), buttons.cy - inside.Height());
  if (IsFloating()) return CSize(size.cx - 2, size.cy - 2);
  // Docked, the menu bar takes its row's length.
  if (length > 0 && (mode & LM_HORZDOCK)) size.cx = std::max<LONG>(size.cx, length);
  if (length > 0 && (mode & LM_VERTDOCK)) size.cy = std::max<LONG>(size.cy, length);
  return size;
}

void SECMDIMenuBar::OnLButtonDown(UINT flags, CPoint point) {
  const int index = HitTestButton(point);
  const auto* button = index >= 0 ? static_cast<SECMenuBtn*>(GetButton(index)) : nullptr;
  if (button && button->m_pPopup && !(button->m_nStyle & TBBS_DISABLED)) {
    TrackPopup(index);
  } else {
    SECCustomToolBar::OnLButtonDown(flags, point);
  }
}

void SECMDIMenuBar::TrackPopup(int index) {
  auto* button = static_cast<SECMenuBtn*>(GetButton(index));
  if (!button->m_pPopup) return;
  // The owner fills the popup's items that change (WM_INITMENUPOPUP) before the update pass.
  if (CWnd* owner = GetOwner()) owner->SendMessage(WM_INITMENUPOPUP, WPARAM(button->m_pPopup), LPARAM(index));
  if (m_pFeature) m_pFeature->Attach(*button->m_pPopup);
  button->m_nStyle |= TBBS_PRESSED;
  Invalidate();
  POINT below{button->m_x, button->m_y + button->m_cy};
  ClientToScreen(&below);
  // The owner may go while the popup is open; the bar itself then goes with it.
  QPointer<QWidget> alive(GetSafeHwnd());
  const UINT id = UINT(button->m_pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, below.x, below.y, GetOwner()));
  if (!alive) return;
  button->m_nStyle &= ~TBBS_PRESSED;
  Invalidate();
  if (id && GetOwner()) GetOwner()->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
}

SECMenuBarFeature::SECMenuBarFeature() : m_style(std::make_unique<SECMenuItemStyle>(*this)) {}

SECMenuBarFeature::~SECMenuBarFeature() {
  for (const QPointer<QWidget>& menu : m_menus)
    if (menu) menu->setStyle(nullptr);
}

void SECMenuBarFeature::Attach(CMenu& menu) {
  if (menu.GetQMenu()) Attach(menu.GetQMenu());
}

void SECMenuBarFeature::Attach(QWidget* menu) {
  if (menu->style() != m_style.get()) {
    menu->setStyle(m_style.get());
    m_menus.emplace_back(menu);
  }
  if (auto* popup = qobject_cast<QMenu*>(menu)) SECOwnerDrawnGrid::Install(*popup, *this);
  for (QAction* action : menu->actions())
    if (action->menu()) Attach(action->menu());
}

void SECMenuBarFeature::OnMeasureItem(MEASUREITEMSTRUCT* item) {
  const auto* record = reinterpret_cast<const ItemRecord*>(item->itemData);
  const CSize size = MeasureItem(record ? *record : ItemRecord{}, false);
  item->itemWidth = UINT(size.cx);
  item->itemHeight = UINT(size.cy);
}

BOOL SECMenuBarFeature::OnDrawItem(int, DRAWITEMSTRUCT*) { return FALSE; }

CFont& SECMenuBarFeature::GetMenuFont(bool bold) {
  std::unique_ptr<CFont>& font = bold ? m_boldFont : m_font;
  if (!font) {
    LOGFONT logfont{};
    logfont.lfHeight = -11;
    logfont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    std::copy_n(u"Arial", 6, logfont.lfFaceName);
    font = std::make_unique<CFont>();
    font->CreateFontIndirect(&logfont);
  }
  return *font;
}

CSize SECMenuBarFeature::MeasureItem(const ItemRecord& record, bool separator) {
  const CSize image = GetImageSize();
  if (separator) return CSize(image.cx + 5, 5);
  const int tab = record.text.Find(u'\t');
  const CString label = SECShownMenuText(tab >= 0 ? record.text.Left(tab) : record.text);
  const CString accelerator = tab >= 0 ? record.text.Mid(tab + 1) : CString();
  CFont& font = GetMenuFont(true);
  const CSize text = TextSize(&font, label);
  const int acceleratorWidth = accelerator.IsEmpty() ? 0 : 16 + TextSize(&font, accelerator).cx;
  return CSize(image.cx + 5 + 5 + text.cx + acceleratorWidth + kArrowRoom, std::max(image.cy + 6, text.cy + 6));
}

CString SECShownMenuText(const CString& text) {
  CString shown;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] == u'&' && i + 1 < text.GetLength()) ++i;
    shown += text[i];
  }
  return shown;
}

CBitmap& SECGetSystemCheckMark() {
  static CBitmap* mark = [] {
    QImage tick(16, 15, QImage::Format_RGB32);
    tick.fill(qRgb(192, 192, 192));
    // Seven columns three pixels high, down and then up.
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < 3; ++y) tick.setPixel(4 + x, 4 + (x < 3 ? 2 + x : 6 - x) + y, qRgb(0, 0, 0));
    auto* bitmap = new CBitmap;
    bitmap->CreateFromPixels(tick);
    return bitmap;
  }();
  return *mark;
}
