#include "platform/ui/ToolTipNotice.h"

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "platform/ui/Wnd.h"

namespace {

// Watches the controls of one window for the tips they are about to show.
class CTipAsker : public QObject {
public:
  CTipAsker(QWidget* window) : QObject(window), m_window(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    auto* control = qobject_cast<QWidget*>(watched);
    CWnd* owner = CWnd::FromHandle(m_window);
    // The control is the nearest widget with an id of its own, a combo box's edit field its box.
    CWnd* wrapper = nullptr;
    for (QWidget* widget = control; widget && widget != m_window && !wrapper; widget = widget->parentWidget())
      if (CWnd* found = CWnd::FromHandle(widget); found && found->GetDlgCtrlID()) wrapper = found;
    if (!owner || !wrapper) return false;
    TOOLTIPTEXTW notice{NMHDR{wrapper->GetSafeHwnd(), UINT_PTR(wrapper->GetDlgCtrlID()), TTN_NEEDTEXTW}, CString()};
    owner->SendMessage(WM_NOTIFY, WPARAM(wrapper->GetDlgCtrlID()), LPARAM(&notice));
    if (notice.lpszText.IsEmpty()) QToolTip::hideText();
    else QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), QString::fromUtf16(notice.lpszText.GetString()), control);
    return true;
  }

private:
  QWidget* m_window;
};

}  // namespace

void EnableToolTipNotices(CWnd* window) {
  QWidget* widget = window ? window->GetSafeHwnd() : nullptr;
  if (!widget) return;
  auto* asker = new CTipAsker(widget);
  for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(asker);
}
