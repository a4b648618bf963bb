// The shared functions: colour names both ways, checked whole numbers, radio marks of menu commands.
#include <gtest/gtest.h>

#include <QActionGroup>
#include <QMenu>

#include "ZTViewCtrl/CommonFunctions.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"

namespace {

std::string Utf8(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), text.GetLength())); }

TEST(CommonFunctions, ColoursByNameAndByDigits) {
  const struct {
    COLORREF color;
    const char* text;
    bool named;
  } names[] = {{0x0000FF, "red", true},
               {0x563412, "123456", false},
               {0x404000, "darkolivegreen", true},
               {0xFFFFFF, "white", true}};
  for (const auto& c : names) {
    CString text;
    EXPECT_EQ(ColorToString(c.color, text, false), c.named);
    EXPECT_EQ(Utf8(text), c.text);
  }
  CString localised;
  EXPECT_TRUE(ColorToString(0x404000, localised, true));
  EXPECT_EQ(Utf8(localised), "dark olive green");
  const struct {
    const WCHAR* text;
    bool allowHex;
    bool read;
    COLORREF color;
  } colours[] = {{u"Dark Olive Green", false, true, 0x404000},
                 {u"ff0000", false, false, 0},
                 {u"12 34 56", true, true, 0x563412},
                 {u"1234567", true, false, 0},
                 {u"12345g", true, false, 0},
                 {u"LIGHTGREY", false, true, 0xC0C0C0}};
  for (const auto& c : colours) {
    COLORREF color = 0xABCDEF;
    EXPECT_EQ(StringToColor(c.text, color, c.allowHex), c.read) << Utf8(CString(c.text));
    EXPECT_EQ(color, c.read ? c.color : 0xABCDEFu) << Utf8(CString(c.text));
  }
}

TEST(CommonFunctions, WholeNumbersInRange) {
  std::vector<std::string> boxes;
  CMessageBoxScript script([&](const MessageBoxRequest& request) {
    boxes.push_back(Utf8(request.text));
    return IDOK;
  });
  const struct {
    const WCHAR* text;
    int min, max;
    int result;
    int value;
    const char* box;
  } cases[] = {{u"  42 ", 1, 100, 1, 42, nullptr},
               {u"42x", 1, 100, 0, -7, "This is not a valid measurement."},
               {u"", 1, 100, 0, -7, "This is not a valid measurement."},
               {u"0", 1, 100, 0, -7, "The number must be between 1 and 100."},
               {u"-5000", 3, 3, 1, -5000, nullptr},
               {u"99999999999", 0, 0, 0, -7, "This is not a valid measurement."}};
  for (const auto& c : cases) {
    boxes.clear();
    int value = -7;
    EXPECT_EQ(CommonAtoI(c.text, c.min, c.max, &value, 1), c.result) << Utf8(CString(c.text));
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    EXPECT_EQ(CommonAtoI(c.text, c.min, c.max, &value, 0), c.result);
    EXPECT_EQ(boxes.size(), c.box ? 1u : 0u);
  }
}

TEST(CommonFunctions, ARadioCommandShowsARadioMarkInItsMenu) {
  CMenu menu;
  menu.CreatePopupMenu();
  for (UINT id : {101u, 102u, 103u}) menu.AppendMenu(MF_STRING, id, u"Item");
  for (const int check : {1, 0}) {
    CCmdUI ui;
    ui.m_pMenu = &menu;
    ui.m_nIndex = 1;
    ui.m_nID = 102;
    SetRadioCmdUI(&ui, check);
    QAction* item = menu.GetQMenu()->actions()[1];
    EXPECT_EQ(item->isChecked(), check == 1);
    ASSERT_NE(item->actionGroup(), nullptr);
    EXPECT_TRUE(item->actionGroup()->isExclusive());
    EXPECT_EQ(menu.GetQMenu()->actions()[0]->actionGroup(), nullptr);
  }
}

}  // namespace
