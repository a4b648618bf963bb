// What the welcome page's links ask of the application: the commands it posts to the main
// window, and nothing without one.
#include <gtest/gtest.h>

#include <QApplication>

#include <vector>

#include "TempRegistry.h"
#include "app/ZentaraApp.h"
#include "platform/ui/Frame.h"

namespace {

class CCommandFrame : public CFrameWnd {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) {
      commands.push_back(UINT(wParam & 0xFFFF));
      return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> commands;
};

TEST(WelcomeActionsTest, LinksPostTheirCommandsToTheMainWindow) {
  CTempRegistry registry;
  CZentaraApp app;
  app.doWelcomeAction(2, CString());  // no main window: nothing
  CCommandFrame frame;
  ASSERT_TRUE(frame.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
  app.m_pMainWnd = &frame;
  for (int action : {2, 3, 4, 5, 6, 7, 0, 8}) app.doWelcomeAction(action, CString());
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_EQ(frame.commands, (std::vector<UINT>{57600, 57601, 33152, 310}));
  app.m_pMainWnd = nullptr;
  frame.DestroyWindow();
}

}  // namespace
