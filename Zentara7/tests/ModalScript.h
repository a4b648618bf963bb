#pragma once
// Answers the window that opens modally next with a script; a window the script leaves open is
// cancelled.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "gtest/gtest.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wnd.h"

namespace chartwin {

inline void OnNextModal(const std::function<void(CWnd&)>& script) {
  QTimer::singleShot(0, [script] {
    CWnd* window = CWnd::FromHandle(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    script(*window);
    if (window->GetSafeHwnd() && window->GetSafeHwnd()->isVisible()) window->SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
}

}  // namespace chartwin
