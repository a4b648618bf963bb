// Accelerator tables read from their resource text turn a key with its modifiers into the command,
// before the window with the focus sees the key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <iterator>
#include <vector>

#include "platform/ui/Accelerators.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WindowStyles.h"

namespace {

constexpr char kTable[] = R"(
  33092 Ctrl+Z
  33092 Alt+Backspace
  33093 Ctrl+Y
  32899 Ctrl+Shift+C
  32775 Num +
  247 F4
  246 Shift+F4
  150 Del
)";
constexpr char kBroken[] = "33092 Ctrl+\n";

const ResData kResources[] = {AcceleratorResource(128, kTable), AcceleratorResource(129, kBroken)};
CResModule g_module("AcceleratorsTest", nullptr, 0, kResources, std::size(kResources));
CLibraryResources g_entry(&g_module, u"AcceleratorsTestRes");

class CKeyProbe : public CWnd {
public:
  HACCEL table = nullptr;
  std::vector<WPARAM> commands;
  std::vector<UINT> keys;

  BOOL PreTranslateMessage(MSG* message) override { return TranslateAccelerator(GetSafeHwnd(), table, message); }

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.push_back(wParam);
    return TRUE;
  }
  // The modifiers' own key-downs (the test's clicks press them) are not counted.
  void OnKeyDown(UINT key, UINT, UINT) {
    if (key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU) keys.push_back(key);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeyProbe, CWnd)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST(Accelerators, KeyTextsReadAndWriteAsMenusShowThem) {
  struct Case {
    const char16_t* text;
    BYTE flags;
    WORD key;
  };
  const Case cases[] = {
      {u"Ctrl+Z", FVIRTKEY | FCONTROL, 'Z'},           {u"Ctrl+Shift+C", FVIRTKEY | FCONTROL | FSHIFT, 'C'},
      {u"Alt+Backspace", FVIRTKEY | FALT, VK_BACK},    {u"Shift+F4", FVIRTKEY | FSHIFT, VK_F1 + 3},
      {u"F12", FVIRTKEY, VK_F1 + 11},                  {u"Num +", FVIRTKEY, VK_ADD},
      {u"Del", FVIRTKEY, VK_DELETE},                   {u"Ctrl+F5", FVIRTKEY | FCONTROL, VK_F1 + 4},
  };
  for (const Case& c : cases) {
    ACCEL entry{};
    ASSERT_TRUE(ParseAcceleratorKeys(CString(c.text), entry)) << ToUtf8(c.text);
    EXPECT_EQ(entry.fVirt, c.flags) << ToUtf8(c.text);
    EXPECT_EQ(entry.key, c.key) << ToUtf8(c.text);
    EXPECT_EQ(AcceleratorKeyText(entry), CString(c.text));
  }
  for (const char16_t* bad : {u"", u"Ctrl+", u"F0", u"F25", u"Ctrl+zz", u"Hyper+A"}) {
    ACCEL entry{};
    EXPECT_FALSE(ParseAcceleratorKeys(CString(bad), entry)) << ToUtf8(bad);
  }
}

TEST(Accelerators, ATableLoadsFromItsResourceAndABrokenOneNotAtAll) {
  HACCEL table = LoadAccelerators(128);
  ASSERT_NE(table, nullptr);
  ACCEL entries[16]{};
  ASSERT_EQ(CopyAcceleratorTable(table, nullptr, 0), 8);
  ASSERT_EQ(CopyAcceleratorTable(table, entries, 2), 2);
  EXPECT_EQ(entries[1].cmd, 33092);
  EXPECT_EQ(entries[1].fVirt, FVIRTKEY | FALT);
  DestroyAcceleratorTable(table);
  EXPECT_EQ(LoadAccelerators(129), nullptr);
  EXPECT_EQ(LoadAccelerators(130), nullptr);
}

TEST(Accelerators, AMatchingKeyBecomesTheCommandAndOthersReachTheWindow) {
  CKeyProbe probe;
  ASSERT_TRUE(probe.Create(nullptr, u"probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
  probe.table = LoadAccelerators(128);
  QWidget* widget = probe.GetSafeHwnd();
  QApplication::setActiveWindow(widget);
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    WORD command;  // 0: the window gets the key
  };
  const Case cases[] = {
      {Qt::Key_Z, Qt::ControlModifier, 33092},
      {Qt::Key_Backspace, Qt::AltModifier, 33092},
      {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, 32899},
      {Qt::Key_C, Qt::ControlModifier, 0},
      {Qt::Key_Z, Qt::NoModifier, 0},
      {Qt::Key_Plus, Qt::KeypadModifier, 32775},
      {Qt::Key_F4, Qt::ShiftModifier, 246},
      {Qt::Key_F4, Qt::NoModifier, 247},
  };
  for (const Case& c : cases) {
    probe.commands.clear();
    probe.keys.clear();
    QTest::keyClick(widget, c.key, c.modifiers);
    if (c.command) {
      EXPECT_EQ(probe.commands, std::vector<WPARAM>{MAKEWPARAM(c.command, 1)}) << c.key;
      EXPECT_TRUE(probe.keys.empty()) << c.key;
    } else {
      EXPECT_TRUE(probe.commands.empty()) << c.key;
      EXPECT_EQ(probe.keys.size(), 1u) << c.key;
    }
  }
  DestroyAcceleratorTable(probe.table);
}

}  // namespace
