#pragma once
// What the dialog tests read off the windows: texts as UTF-8 and the buttons of a window.
#include <QAbstractButton>

#include <string>

#include "platform/CString.h"
#include "platform/ui/Wnd.h"

inline std::string Utf8(const CString& text) { return ToUtf8(text.str()); }

inline QAbstractButton* Button(CWnd* window, int id) {
  return qobject_cast<QAbstractButton*>(window->GetDlgItem(id)->GetSafeHwnd());
}
