#pragma once
// The widget of a window we create: its events become the window's messages.
#include <QWidget>

#include "platform/ui/Wnd.h"

class CWndWidget : public QWidget {
public:
  CWndWidget(CWnd& wnd, QWidget* parent);
  // Inside one of its own events, where it must not be deleted.
  bool Busy() const { return m_depth > 0; }

protected:
  bool event(QEvent* event) override;

private:
  CWnd& m_wnd;
  int m_depth = 0;
};
