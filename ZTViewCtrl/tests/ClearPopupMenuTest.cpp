// Trimming a context menu to the commands the main window enables now.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "TempRegistry.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/ClearPopupMenu.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr UINT ID_ON = 32101, ID_GREYED = 32102, ID_UNHANDLED = 32103;

class CTrimApp : public CWinApp, public CChartAppImpl {
public:
  CTrimApp() : CWinApp(u"TrimTest") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
};

class CTrimFrame : public CFrameWnd {
protected:
  void OnOn() {}
  void OnGreyed() {}
  void OnUpdateGreyed(CCmdUI* ui) { ui->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTrimFrame, CFrameWnd)
ON_COMMAND(ID_ON, OnOn)
ON_COMMAND(ID_GREYED, OnGreyed)
ON_UPDATE_COMMAND_UI(ID_GREYED, OnUpdateGreyed)
END_MESSAGE_MAP()

// "1" ID_ON, "2" ID_GREYED, "3" ID_UNHANDLED, "-" a separator, "[...]" a submenu.
void Build(CMenu& menu, const std::string& items, size_t& at) {
  menu.CreatePopupMenu();
  while (at < items.size()) {
    const char c = items[at++];
    if (c == ']') return;
    if (c == '-') menu.AppendMenu(MF_SEPARATOR);
    if (c >= '1' && c <= '3') menu.AppendMenu(MF_STRING, 32100 + UINT(c - '0'), u"x");
    if (c == '[') {
      auto* submenu = new CMenu;
      Build(*submenu, items, at);
      menu.AppendMenu(MF_POPUP, UINT_PTR(submenu), u"sub");
    }
  }
}

std::string MenuText(CMenu& menu) {
  std::string out;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    if (CMenu* submenu = menu.GetSubMenu(i)) out += "[" + MenuText(*submenu) + "]";
    else if (menu.GetMenuState(UINT(i), MF_BYPOSITION) & MF_SEPARATOR) out += "-";
    else out += char('0' + (menu.GetMenuItemID(i) - 32100));
  }
  return out;
}

TEST(ClearPopupMenuTest, KeepsWhatCanBeChosenWithoutDoubledSeparators) {
  CTempRegistry registry;
  CTrimApp app;
  CTrimFrame frame;
  ASSERT_TRUE(frame.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
  app.m_pMainWnd = &frame;

  const struct {
    std::string items;
    std::list<UINT> keep;
    std::string shown;
    bool kept;
  } cases[] = {
      {"3-1--2-[3]1-", {}, "1-1", true},
      {"3-1--2-[3]1-", {ID_GREYED}, "1-2-1", true},
      {"1[2-1-]-3", {}, "1[1]", true},
      {"-1", {}, "-1", true},  // a separator that starts the menu by itself stays
      {"23-[3]", {}, "", false},
  };
  for (const auto& c : cases) {
    CMenu menu;
    size_t at = 0;
    Build(menu, c.items, at);
    std::list<UINT> keep = c.keep;
    EXPECT_EQ(ClearPopupMenu(&menu, &keep), c.kept) << c.items;
    EXPECT_EQ(MenuText(menu), c.shown) << c.items;
  }
  EXPECT_TRUE(ClearPopupMenu(nullptr, nullptr));
  app.m_pMainWnd = nullptr;
}

}  // namespace
