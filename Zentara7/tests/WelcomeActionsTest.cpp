// What the welcome page's links ask of the application (the commands it posts to the main
// window, and nothing without one), and the user's template folders it hands the engine.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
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

namespace {

namespace fs = std::filesystem;

// The user's template folders as the engine asks the application for them.
TEST(TemplatesPathTest, TheFoldersOfEachKindAreMadeOnlyWhenAsked) {
  CTempRegistry registry;
  const fs::path home = registry.Folder() / "home";
  fs::create_directories(home / "Documents");
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  {
    CZentaraApp app;
    const fs::path templates = home / "Documents" / "My Charts" / "Templates";
    const struct {
      ETemplateType type;
      bool create, answer;
      fs::path folder;
    } cases[] = {
        {ettBox, false, false, templates / "Box"},  // no Templates folder yet
        {ettDesign, true, true, templates},
        {ettBox, false, false, templates / "Box"},
        {ettBox, true, true, templates / "Box"},
        {ettBranch, true, true, templates / "Branch"},
        {ettBox, false, true, templates / "Box"},
    };
    for (const auto& c : cases) {
      CString path = u"stale";
      EXPECT_EQ(app.GetTemplatesPath(c.type, path, c.create), c.answer) << c.folder << " " << c.create;
      EXPECT_EQ(ToUtf8(path.str()), c.folder.string() + "/") << c.folder << " " << c.create;
    }
  }
  setenv("HOME", oldHome.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
