#pragma once
// The widget of a window we create: its events become the window's messages.
#include <QWidget>

#include "platform/ui/Wnd.h"

// How deep a window's widget is inside its own events, where it must not be deleted.
class CEventDepth {
public:
  virtual ~CEventDepth() = default;
  bool Busy() const { return m_depth > 0; }
  // The window let go of its widget, which is deleted later: no event reaches the window any more.
  void Orphan() { m_orphaned = true; }

protected:
  int m_depth = 0;
  bool m_orphaned = false;
};

class CWndWidget : public QWidget, public CEventDepth {
public:
  CWndWidget(CWnd& wnd, QWidget* parent);

protected:
  bool event(QEvent* event) override;

private:
  CWnd& m_wnd;
};
