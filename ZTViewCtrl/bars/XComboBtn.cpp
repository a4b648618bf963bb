#include "ZTViewCtrl/XComboBtn.h"

#include <QFontMetrics>
#include <QLabel>

#include "platform/ResModule.h"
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

}  // namespace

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
  const int caption = CaptionWidth();
  const int height = std::min(m_cy, GetSafeHwnd()->sizeHint().height());
  const int box = std::max(GetWidth() - caption, 0);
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
