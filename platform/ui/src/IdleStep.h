#pragma once
// What runs the application's idle step on the Qt event loop: each burst of events (anything but
// painting) arms a zero timer, which fires once the queue has emptied and calls OnIdle with a
// count that starts at 0 after every burst and grows while OnIdle asks for more. The step never
// runs inside itself, nor while a nested loop (a modal window's, a menu's, a drag's) is running:
// it waits for that loop to end.
#include <QObject>
#include <QTimer>

#include "platform/Types.h"

class CWinApp;

class CIdleStep : public QObject {
public:
  explicit CIdleStep(CWinApp& app);
  ~CIdleStep() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Run();

  CWinApp& m_app;
  QTimer m_timer;
  LONG m_count = 0;
  bool m_running = false;
};
