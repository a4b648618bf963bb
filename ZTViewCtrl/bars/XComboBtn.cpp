#include "ZTViewCtrl/XComboBtn.h"

#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

#include "platform/ResModule.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"

namespace {

LRESULT Forward(CWnd* target, UINT message, WPARAM wParam, LPARAM lParam, bool post) {
  if (!target || !target->GetSafeHwnd()) return 0;
  if (post) return target->PostMessage(message, wParam, lParam);
  return target->SendMessage(message, wParam, lParam);
}

}  // namespace

LRESULT CXComboBtnBase::ForwardMessageToActiveView(UINT message, WPARAM wParam, LPARAM lParam, bool post) {
  auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  return Forward(main ? main->GetActiveFrame()->GetActiveView() : nullptr, message, wParam, lParam, post);
}

LRESULT CXComboBtnBase::ForwardMessageToMainWnd(UINT message, WPARAM wParam, LPARAM lParam, bool post) {
  return Forward(AfxGetMainWnd(), message, wParam, lParam, post);
}

BEGIN_MESSAGE_MAP(CXComboBtn, CComboBox)
ON_MESSAGE(WM_ENABLE, OnEnableMessage)
END_MESSAGE_MAP()

BOOL CXComboBtn::PreTranslateMessage(MSG* message) {
  if (message->message != WM_KEYDOWN) return CComboBox::PreTranslateMessage(message);
  switch (message->wParam) {
    case VK_RETURN:
      if (GetDroppedState()) {
        if (CWnd* bar = GetParent())
          bar->PostMessage(WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID()), WORD(CBN_SELENDOK)), LPARAM(GetSafeHwnd()));
      } else {
        OnEnter();
      }
      ShowDropDown(FALSE);
      return TRUE;
    case VK_ESCAPE:
      if (!GetDroppedState() || m_nSelection == -1) break;
      ShowDropDown(FALSE);
      SetCurSel(m_nSelection);
      ForwardMessageToMainWnd(kSelectionRestored, 0, 0, true);
      return TRUE;
    case VK_DELETE:
      DefWindowProc(message->message, message->wParam, message->lParam);
      return TRUE;
  }
  return CComboBox::PreTranslateMessage(message);
}

BOOL CXComboBtn::BtnPressDown(CPoint point) {
  if (IsBoxShown() && !m_pToolBar->IsCustomizing()) return FALSE;
  return SECComboBtn::BtnPressDown(point);
}

void CXComboBtn::OnBoxNotify(UINT code) {
  if (code == CBN_DROPDOWN) m_nSelection = GetCurSel();
}

LRESULT CXComboBtn::OnEnableMessage(WPARAM enable, LPARAM) {
  if (enable) {
    OnEnable();
  } else {
    SetWindowText(CString());
    OnDisable();
  }
  return 0;
}

namespace {

// Room beside the caption's text, and the least the box keeps before the button widens.
constexpr int kCaptionPadding = 10, kLeastBox = 20;
// The box's right edge that resizes it in customisation, and the frame of a selected box.
constexpr int kResizeEdge = 3, kSelectedFrame = 3;

}  // namespace

// The box's mouse while the bar is customised: presses, the drag of its edge, its cursor.
class CTextComboBtn::CBoxWatch : public QObject {
public:
  CBoxWatch(CTextComboBtn& button, QObject* box) : QObject(box), m_button(button) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        const QPoint at = mouse->position().toPoint();
        const bool taken = m_button.LButtonDown(MK_LBUTTON, CPoint(at.x(), at.y()));
        if (m_button.m_resizing) m_button.m_resizeFrom = mouse->globalPosition().toPoint().x();
        return taken;
      }
      case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_button.m_resizing) {
          m_button.ResizeTo(mouse->globalPosition().toPoint().x());
          return true;
        }
        const QPoint at = mouse->position().toPoint();
        m_button.SetCursor(CPoint(at.x(), at.y()));
        return false;
      }
      case QEvent::MouseButtonRelease:
        if (!m_button.m_resizing) return false;
        m_button.EndResize(static_cast<QMouseEvent*>(event)->globalPosition().toPoint().x());
        return true;
      default:
        return false;
    }
  }

private:
  CTextComboBtn& m_button;
};

CTextComboBtn::CTextComboBtn() = default;

CTextComboBtn::~CTextComboBtn() { delete m_label.data(); }

void CTextComboBtn::LoadCaption() const {
  if (!m_caption.IsEmpty()) return;
  CString text;
  if (!AfxLoadString(m_nID, text)) return;
  const int end = text.Find(u'\n');
  m_caption = end >= 0 ? text.Left(end) : text;
}

int CTextComboBtn::CaptionWidth() const {
  if (m_caption.IsEmpty() || !m_pToolBar || !m_pToolBar->GetSafeHwnd()) return 0;
  const QFontMetrics metrics(m_pToolBar->GetSafeHwnd()->font());
  return metrics.horizontalAdvance(QString::fromUtf16(m_caption.GetString(), m_caption.GetLength())) + kCaptionPadding;
}

int CTextComboBtn::GetWidth() const {
  if (!IsBoxShown()) return SECStdBtn::GetWidth();
  LoadCaption();
  const int width = m_width < 0 ? SECComboBtn::GetWidth() : m_width;
  return width - CaptionWidth() < kLeastBox ? width + kLeastBox : width;
}

void CTextComboBtn::SetMode(int mode) {
  if (mode == 0) {
    if (m_shown) return;
    // The width the box was made with is the one the button keeps.
    if (m_width < 0) m_width = SECComboBtn::GetWidth();
    LoadCaption();
    m_shown = true;
  } else {
    m_shown = false;
  }
  Place();
}

void CTextComboBtn::SetPos(int x, int y) {
  SECComboBtn::SetPos(x, y);
  SetMode(IsBoxShown() ? 0 : 1);
  Place();
}

void CTextComboBtn::SetStyle(UINT style) {
  SECComboBtn::SetStyle(style);
  Place();
}

void CTextComboBtn::SetBtnInfo(int kind, DWORD data) {
  if (kind != 2) return;
  m_width = int(WORD(data));
  Place();
}

void CTextComboBtn::Place() {
  if (!m_shown || !GetSafeHwnd() || !IsBoxShown()) {
    if (m_label) m_label->hide();
    m_captionRect = CRect();
    return;
  }
  // A caption wider than the button is cut short, so it never runs over the next buttons.
  const int caption = std::min(CaptionWidth(), std::max(GetWidth() - kLeastBox, 0));
  const int height = std::min(m_cy, GetSafeHwnd()->sizeHint().height());
  const int box = GetWidth() - caption;
  MoveWindow(m_x + caption, m_y + (m_cy - height) / 2, box, height);
  m_captionRect = CRect(m_x, m_y, m_x + caption, m_y + m_cy);
  if (!m_label && m_pToolBar && m_pToolBar->GetSafeHwnd()) {
    m_label = new QLabel(m_pToolBar->GetSafeHwnd());
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  if (!m_label) return;
  const QString text = QString::fromUtf16(m_caption.GetString(), m_caption.GetLength());
  m_label->setText(m_label->fontMetrics().elidedText(text, Qt::ElideRight, caption));
  m_label->setGeometry(m_captionRect.left, m_captionRect.top, m_captionRect.Width(), m_captionRect.Height());
  m_label->setEnabled(!(m_nStyle & TBBS_DISABLED));
  m_label->show();
}

BOOL CTextComboBtn::BtnPressDown(CPoint point) {
  if (m_nStyle & TBBS_DISABLED) return FALSE;
  if (!m_shown || m_pToolBar->IsCustomizing()) return SECStdBtn::BtnPressDown(point);
  if (m_captionRect.PtInRect(point)) ShowDropDown(!GetDroppedState());
  return FALSE;
}

INT_PTR CTextComboBtn::OnToolHitTest(TOOLINFO* info) const {
  const INT_PTR hit = SECStdBtn::OnToolHitTest(info);
  // The box covers the rest of the button: the bar asks only over the caption.
  if (m_shown && hit >= 0) info->rect = m_captionRect;
  return hit;
}

void CTextComboBtn::OnBoxCreated() {
  CXComboBtn::OnBoxCreated();
  if (QWidget* box = GetSafeHwnd()) {
    box->setMouseTracking(true);
    box->installEventFilter(new CBoxWatch(*this, box));
  }
}

bool CTextComboBtn::IsCustomising() const {
  return m_pToolBar && (m_pToolBar->IsCustomizing() || (GetKeyState(VK_MENU) & 0x8000));
}

BOOL CTextComboBtn::LButtonDown(UINT flags, CPoint point) {
  if (!m_shown || !GetSafeHwnd() || !IsCustomising()) return FALSE;
  const int width = GetSafeHwnd()->width();
  if ((m_nStyle & kSelectedStyle) && point.x >= width - kResizeEdge && point.x < width) {
    m_resizing = true;
    m_resizeWidth = width;
    return TRUE;
  }
  // The press is the bar's, where it is on the bar.
  const QPoint onBar = GetSafeHwnd()->mapToParent(QPoint(point.x, point.y));
  m_pToolBar->SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(WORD(onBar.x()), WORD(onBar.y())));
  return TRUE;
}

void CTextComboBtn::ResizeTo(int screenX) {
  if (!m_resizing || !GetSafeHwnd()) return;
  QWidget* box = GetSafeHwnd();
  box->resize(std::max(kLeastBox, m_resizeWidth + screenX - m_resizeFrom), box->height());
}

void CTextComboBtn::EndResize(int screenX) {
  if (!m_resizing) return;
  m_resizing = false;
  const int box = std::max(kLeastBox, m_resizeWidth + screenX - m_resizeFrom);
  if (box == m_resizeWidth) return;
  m_width = CaptionWidth() + box;
  if (CFrameWnd* frame = m_pToolBar->GetParentFrame()) frame->RecalcLayout();
  Place();
  m_pToolBar->Invalidate();
}

BOOL CTextComboBtn::SetCursor(CPoint point) {
  QWidget* box = GetSafeHwnd();
  if (!box) return FALSE;
  if (!m_shown || !IsCustomising()) {
    box->unsetCursor();
    return FALSE;
  }
  const bool edge = (m_nStyle & kSelectedStyle) && point.x >= box->width() - kResizeEdge;
  box->setCursor(edge ? Qt::SizeHorCursor : Qt::ArrowCursor);
  return TRUE;
}

void CTextComboBtn::Draw(SECBtnDrawData& data) {
  CXComboBtn::Draw(data);
  if (!m_shown || !GetSafeHwnd() || !(m_nStyle & kSelectedStyle) || !data.dc) return;
  const QRect box = GetSafeHwnd()->geometry();
  const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
  const int left = box.left() - kSelectedFrame, top = box.top() - kSelectedFrame;
  const int width = box.width() + 2 * kSelectedFrame, height = box.height() + 2 * kSelectedFrame;
  data.dc->FillSolidRect(left, top, width, kSelectedFrame, ink);
  data.dc->FillSolidRect(left, top + height - kSelectedFrame, width, kSelectedFrame, ink);
  data.dc->FillSolidRect(left, top, kSelectedFrame, height, ink);
  data.dc->FillSolidRect(left + width - kSelectedFrame, top, kSelectedFrame, height, ink);
}
