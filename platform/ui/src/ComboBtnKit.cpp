// The toolbar kit's combo button: a QComboBox laid out in the button's place on its bar.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "EventTranslation.h"
#include "platform/ui/ToolBarKit.h"

namespace {

// The box of a combo button: tells the button's bar what Windows would notify, and offers the
// keys of its open list to the button.
class CComboBtnBox : public QComboBox {
public:
  CComboBtnBox(SECComboBtn& button, QWidget* bar) : QComboBox(bar), m_button(button) {
    connect(this, &QComboBox::activated, this, [this] { Notify(CBN_SELENDOK); });
  }

  void showPopup() override {
    Notify(CBN_DROPDOWN);
    QComboBox::showPopup();
    // Ahead of the list's own key handling, which the popup sets up as it opens.
    view()->removeEventFilter(this);
    view()->installEventFilter(this);
    // The highlight in the open list is the selection, as in a Windows list.
    disconnect(m_follow);
    m_follow = connect(view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
                       [this](const QModelIndex& current) {
                         if (current.isValid() && view()->isVisible()) setCurrentIndex(current.row());
                       });
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool keys = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (watched != view() || !keys) return QComboBox::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ends = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
    // The list acts on Enter and Escape as shortcuts; here they come as keys, to the button first.
    if (event->type() == QEvent::ShortcutOverride) {
      if (ends) event->accept();
      return ends || QComboBox::eventFilter(watched, event);
    }
    MSG message = KeyMessage(*key);
    message.hwnd = this;
    if (m_button.PreTranslateMessage(&message)) return true;
    if (!ends) return QComboBox::eventFilter(watched, event);
    // What the list does with them itself: Enter confirms its selection, both close it.
    hidePopup();
    if (key->key() != Qt::Key_Escape) Notify(CBN_SELENDOK);
    return true;
  }
  void focusOutEvent(QFocusEvent* event) override {
    QComboBox::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) Notify(CBN_KILLFOCUS);
  }
  void changeEvent(QEvent* event) override {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) m_button.SendMessage(WM_ENABLE, isEnabled(), 0);
  }

private:
  void Notify(UINT code) {
    if (CWnd* bar = m_button.GetParent())
      bar->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(m_button.m_nID), WORD(code)), LPARAM(this));
  }

  SECComboBtn& m_button;
  QMetaObject::Connection m_follow;
};

QComboBox* Box(HWND window) { return qobject_cast<QComboBox*>(window); }

}  // namespace

SECComboBtn::SECComboBtn() : CComboBox(nullptr) {}

SECComboBtn::~SECComboBtn() = default;

void SECComboBtn::SetComboStyle(DWORD style, int width, int dropHeight) {
  m_comboStyle = style;
  // A box that starts disabled is a disabled button, which the bar's updates enable.
  if (style & WS_DISABLED) m_nStyle |= TBBS_DISABLED;
  m_boxWidth = width;
  m_dropHeight = dropHeight;
}

BOOL SECComboBtn::IsBoxShown() const { return !m_bVertical && !(m_nStyle & TBBS_HIDDEN); }

int SECComboBtn::GetWidth() const { return m_bVertical ? SECStdBtn::GetWidth() : m_boxWidth; }

void SECComboBtn::Draw(SECBtnDrawData& data) {
  if (!IsBoxShown()) SECStdBtn::Draw(data);
}

void SECComboBtn::SetPos(int x, int y) {
  SECStdBtn::SetPos(x, y);
  if (!GetSafeHwnd()) MakeBox();
  PlaceBox();
}

void SECComboBtn::SetStyle(UINT style) {
  SECStdBtn::SetStyle(style);
  if (!GetSafeHwnd()) return;
  EnableWindow(!(style & TBBS_DISABLED));
  PlaceBox();
}

void SECComboBtn::MakeBox() {
  CWnd* bar = m_pToolBar;
  if (!bar || !bar->GetSafeHwnd()) return;
  auto* box = new CComboBtnBox(*this, bar->GetSafeHwnd());
  box->setEditable((m_comboStyle & CBS_DROPDOWNLIST) == CBS_DROPDOWN);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMaxVisibleItems(std::max(1, m_dropHeight / std::max(1, box->fontMetrics().height() + 2)));
  const DWORD style = (m_nStyle & TBBS_DISABLED) ? WS_DISABLED : 0;
  if (!CreateOn(box, nullptr, WS_CHILD | style, CRect(m_x, m_y, m_x + m_boxWidth, m_y + m_cy), m_nID)) return;
  OnBoxCreated();
}

void SECComboBtn::PlaceBox() {
  if (!GetSafeHwnd()) return;
  if (!IsBoxShown()) {
    ShowWindow(SW_HIDE);
    return;
  }
  const int height = std::min(m_cy, GetSafeHwnd()->sizeHint().height());
  MoveWindow(m_x, m_y + (m_cy - height) / 2, m_boxWidth, height);
  ShowWindow(SW_SHOW);
}

void SECComboBtn::ShowDropDown(BOOL show) {
  if (QComboBox* box = Box(GetSafeHwnd())) show ? box->showPopup() : box->hidePopup();
}

BOOL SECComboBtn::GetDroppedState() const {
  const QComboBox* box = Box(GetSafeHwnd());
  return box && box->view()->isVisible();
}

int SECComboBtn::GetDroppedWidth() const {
  const QComboBox* box = Box(GetSafeHwnd());
  return box ? std::max(box->width(), box->view()->minimumWidth()) : 0;
}

void SECComboBtn::SetDroppedWidth(int width) {
  if (QComboBox* box = Box(GetSafeHwnd())) box->view()->setMinimumWidth(width);
}

HWND SECComboBtn::GetEditWnd() const {
  const QComboBox* box = Box(GetSafeHwnd());
  return box ? box->lineEdit() : nullptr;
}

LRESULT SECComboBtn::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && wParam == VK_DELETE) {
    if (auto* edit = qobject_cast<QLineEdit*>(GetEditWnd())) edit->del();
    return 0;
  }
  return CComboBox::DefWindowProc(message, wParam, lParam);
}
