#include "ZTViewCtrl/HyperLink.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <cwchar>
#include <vector>

#include "ZTChart/text/LinkOpener.h"
#include "platform/Registry.h"
#include "platform/ResModule.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Menu.h"

namespace {

constexpr UINT IDS_COPY_SHORTCUT = 12255, IDS_OPEN_IN_BROWSER = 12256;

QString LinkText(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }

QColor ColourOf(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

int TextFlags(const QLabel* label) {
  int flags = Qt::TextWordWrap | Qt::AlignTop;
  if (label->alignment() & Qt::AlignHCenter) flags |= Qt::AlignHCenter;
  else if (label->alignment() & Qt::AlignRight) flags |= Qt::AlignRight;
  else flags |= Qt::AlignLeft;
  return flags;
}

// A C decimal conversion of the leading digits (with a sign), 0 without any.
long ReadNumber(const WCHAR* text) {
  size_t at = 0;
  while (text[at] == u' ' || text[at] == u'\t') ++at;
  bool negative = false;
  if (text[at] == u'+' || text[at] == u'-') negative = text[at++] == u'-';
  long value = 0;
  for (; text[at] >= u'0' && text[at] <= u'9' && value < 100000000; ++at) value = value * 10 + (text[at] - u'0');
  return negative ? -value : value;
}

WCHAR* FindComma(WCHAR* text) {
  for (; *text; ++text)
    if (*text == u',') return text;
  return nullptr;
}

}  // namespace

// The static's mouse, keys, focus and painting as the link's.
class CHyperLink::CEvents : public QObject {
public:
  CEvents(CHyperLink& link, QLabel* label) : m_link(link), m_label(label) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Paint: return m_link.m_textLink && Paint();
      case QEvent::FocusIn: case QEvent::FocusOut:
        if (m_link.m_textLink) m_label->update();
        return false;
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && InLabel(mouse)) {
          m_label->setFocus(Qt::MouseFocusReason);
          m_pressed = true;
        }
        return mouse->button() != Qt::LeftButton;
      }
      case QEvent::MouseButtonDblClick: return true;
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
          const bool held = std::exchange(m_pressed, false);
          if (held && InLabel(mouse)) m_link.Navigate();
        } else if (mouse->button() == Qt::RightButton) {
          // Without its own menu the link hands the click on, as the window would get it.
          if (m_link.m_contextMenu) m_link.ShowContextMenu();
          else m_link.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(mouse->position().x(), mouse->position().y()));
        }
        return true;
      }
      case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool hand = InLabel(mouse) && !m_link.m_link.IsEmpty();
        m_label->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return false;
      }
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) {
          m_link.Navigate();
          return true;
        }
        return false;
      }
      default: return false;
    }
  }

private:
  bool InLabel(const QMouseEvent* mouse) const {
    const QPoint at = mouse->position().toPoint();
    return m_link.m_labelRect.PtInRect(POINT{at.x(), at.y()});
  }

  bool Paint() {
    QPainter painter(m_label);
    painter.setFont(m_label->font());
    painter.setPen(ColourOf(m_link.m_visited ? m_link.m_clrVisited : m_link.m_clrLink));
    const CRect& place = m_link.m_labelRect;
    const QRect area(place.left, place.top, place.Width(), place.Height());
    painter.drawText(area, TextFlags(m_label), LinkText(m_link.Shown()));
    if (m_label->hasFocus() && m_link.m_drawFocusRect) {
      QStyleOptionFocusRect focus;
      focus.initFrom(m_label);
      focus.rect = area;
      m_label->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, m_label);
    }
    return true;
  }

  CHyperLink& m_link;
  QLabel* m_label;
  bool m_pressed = false;
};

CHyperLink::CHyperLink() = default;

CHyperLink::~CHyperLink() {
  if (QWidget* widget = GetSafeHwnd(); widget && m_events) widget->removeEventFilter(m_events.get());
}

BOOL CHyperLink::SubclassWindow(HWND window) {
  if (!qobject_cast<QLabel*>(window) || GetSafeHwnd()) return FALSE;
  Attach(window);
  Init();
  return TRUE;
}

void CHyperLink::Init() {
  auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
  if (!label) return;
  // A static that shows a picture is a link over its area, drawn as it is.
  m_textLink = label->pixmap().isNull() && !label->movie();
  label->setCursor(Qt::PointingHandCursor);
  label->setMouseTracking(true);
  if (m_textLink) {
    if (QWidget* parent = label->parentWidget()) {
      QFont font = parent->font();
      font.setUnderline(true);
      label->setFont(font);
    }
    label->setFocusPolicy(Qt::StrongFocus);
  }
  const CString text = GetWindowText();
  if (m_label.IsEmpty() && !text.IsEmpty()) m_label = text;
  if (m_link.IsEmpty() && !m_label.IsEmpty()) m_link = m_label;
  CalcLabelRect();
  label->setToolTip(LinkText(m_link));
  if (m_textLink) ReadBrowserColours();
  m_events = std::make_unique<CEvents>(*this, label);
  label->installEventFilter(m_events.get());
}

void CHyperLink::ReadBrowserColours() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Microsoft\\Internet Explorer\\Settings", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return;
  const auto read = [key](const WCHAR* name, COLORREF& colour) {
    WCHAR buffer[24] = {};
    DWORD type = 0, size = sizeof(buffer) - sizeof(WCHAR);
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
      return;
    buffer[std::size(buffer) - 1] = 0;
    const COLORREF parsed = ParseColorString(buffer);
    if (parsed != COLORREF(-1)) colour = parsed;
  };
  read(u"Anchor Color", m_clrLink);
  read(u"Anchor Color Visited", m_clrVisited);
  RegCloseKey(key);
}

void CHyperLink::SetLabel(const WCHAR* label) {
  m_label = label ? CString(label) : CString();
  CalcLabelRect();
}

void CHyperLink::SetHyperLink(const WCHAR* link) {
  m_link = link ? CString(link) : CString();
  CalcLabelRect();
}

bool CHyperLink::CalcLabelRect() {
  auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
  if (!label || (m_label.IsEmpty() && m_link.IsEmpty())) return false;
  CRect client;
  GetClientRect(&client);
  m_labelRect = client;
  if (m_textLink) {
    const QRect area(client.left, client.top, client.Width(), client.Height());
    const QRect text = QFontMetrics(label->font()).boundingRect(area, TextFlags(label), LinkText(Shown()));
    m_labelRect = CRect(text.left(), text.top(), text.left() + text.width(), text.top() + text.height());
  }
  return true;
}

COLORREF CHyperLink::ParseColorString(WCHAR* text) {
  if (!text) return COLORREF(-1);
  WCHAR* first = FindComma(text);
  if (!first) return COLORREF(-1);
  *first = 0;
  WCHAR* second = FindComma(first + 1);
  if (!second) return COLORREF(-1);
  *second = 0;
  const long red = ReadNumber(text), green = ReadNumber(first + 1);
  if (red == -1 || green == -1 || second[1] == 0) return COLORREF(-1);
  const long blue = ReadNumber(second + 1);
  return RGB(BYTE(red & 0xFF), BYTE(green & 0xFF), BYTE(blue & 0xFF));
}

bool CHyperLink::Navigate() {
  if (m_link.IsEmpty()) return false;
  // The desktop's opener gets the link as one argument; no shell reads it.
  const bool opened = m_shellExecute ? bool(AfxOpenWithDesktop(m_link)) : ExShellExecute(m_link.GetString(), 1, 1, nullptr) != 0;
  if (!opened) return false;
  m_visited = true;
  Invalidate();
  return true;
}

void CHyperLink::DoMenuCommand(UINT command) {
  if (command == kCopyShortcut) {
    if (!OpenClipboard(GetSafeHwnd())) return;
    EmptyClipboard();
    std::vector<BYTE> bytes(size_t(m_link.GetLength() + 1) * 2, 0);
    for (int at = 0; at < m_link.GetLength(); ++at) {
      bytes[size_t(at) * 2] = BYTE(m_link[at]);
      bytes[size_t(at) * 2 + 1] = BYTE(m_link[at] >> 8);
    }
    SetClipboardData(CF_UNICODETEXT, std::move(bytes));
    CloseClipboard();
  } else if (command == kOpenInBrowser) {
    Navigate();
  }
}

void CHyperLink::ShowContextMenu() {
  CString copy, open;
  AfxLoadString(IDS_COPY_SHORTCUT, copy);
  AfxLoadString(IDS_OPEN_IN_BROWSER, open);
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING, kCopyShortcut, copy);
  menu.AppendMenu(MF_STRING, kOpenInBrowser, open);
  POINT at{};
  GetCursorPos(&at);
  DoMenuCommand(UINT(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, this)));
}
