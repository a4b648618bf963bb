#pragma once
// What the dialog tests read off the windows: texts as UTF-8, the buttons of a window and the
// tooltip a control shows.
#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include <string>

#include "platform/CString.h"
#include "platform/ui/Wnd.h"

inline std::string Utf8(const CString& text) { return ToUtf8(text.str()); }

inline QAbstractButton* Button(CWnd* window, int id) {
  return qobject_cast<QAbstractButton*>(window->GetDlgItem(id)->GetSafeHwnd());
}

// The tooltip the control shows as the pointer rests on it; empty for none.
inline std::string TooltipOf(CWnd* control) {
  QWidget* widget = control->GetSafeHwnd();
  QHelpEvent ask(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(widget, &ask);
  return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
}
