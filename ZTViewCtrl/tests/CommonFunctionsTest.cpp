// The shared functions: colour names both ways, checked whole numbers, radio marks of menu commands,
// bitmaps with a transparent colour, icons of file types.
#include <gtest/gtest.h>

#include <QActionGroup>
#include <QDir>
#include <QIcon>
#include <QMenu>
#include <QTemporaryDir>

#include "ZTViewCtrl/CommonFunctions.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CIcon.h"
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

TEST(CommonFunctions, ATransparentBitmapLeavesItsColourOutAtItsDeviceSize) {
  constexpr COLORREF kWhite = 0xFFFFFF;
  QImage picture(4, 2, QImage::Format_RGB32);
  picture.fill(Qt::white);
  picture.setPixel(1, 0, qRgb(255, 0, 0));
  picture.setPixel(3, 1, qRgb(0, 128, 0));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateFromPixels(picture));
  const struct {
    const char* mapping;
    int mapMode, scale;
    POINT at;        // logical
    QPoint corner;   // where the picture's top-left pixel lands
  } cases[] = {
      {"pixels", MM_TEXT, 1, {5, 6}, {5, 6}},
      {"two pixels a unit", MM_ANISOTROPIC, 2, {5, 6}, {10, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mapping);
    CBitmap target;
    ASSERT_TRUE(target.CreateBitmap(20, 20));
    target.Pixels().fill(Qt::blue);
    {
      CDC dc;
      dc.CreateCompatibleDC(nullptr);
      dc.SelectObject(&target);
      dc.SetMapMode(c.mapMode);
      dc.SetWindowExt(1, 1);
      dc.SetViewportExt(c.scale, c.scale);
      DrawTransparentBitmap(&dc, &bitmap, c.at.x, c.at.y, kWhite);
      dc.SelectObject(static_cast<CBitmap*>(nullptr));
    }
    const QImage& drawn = target.Pixels();
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const QPoint inside = QPoint(x, y) - c.corner;
        const QRgb expected = QRect(0, 0, 4, 2).contains(inside) && picture.pixel(inside) != qRgb(255, 255, 255)
                                  ? picture.pixel(inside)
                                  : qRgb(0, 0, 255);
        ASSERT_EQ(drawn.pixel(x, y) & 0xFFFFFF, expected & 0xFFFFFF) << x << "," << y;
      }
  }
}

TEST(CommonFunctions, AFileTypesIconsComeFromTheDesktopsTheme) {
  QTemporaryDir themes;
  const QString folder = themes.path() + "/probe/32x32/mimetypes";
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile index(themes.path() + "/probe/index.theme");
  ASSERT_TRUE(index.open(QIODevice::WriteOnly));
  index.write("[Icon Theme]\nName=probe\nDirectories=32x32/mimetypes\n\n[32x32/mimetypes]\nSize=32\nType=Fixed\n");
  index.close();
  QImage picture(32, 32, QImage::Format_ARGB32);
  picture.fill(qRgb(200, 10, 10));
  ASSERT_TRUE(picture.save(folder + "/text-plain.png"));
  const QStringList oldPaths = QIcon::themeSearchPaths();
  const QString oldTheme = QIcon::themeName();
  QIcon::setThemeSearchPaths({themes.path()});
  QIcon::setThemeName("probe");

  for (const WCHAR* extension : {u".txt", u"txt"}) {
    CIcon *large = nullptr, *small = nullptr;
    ASSERT_EQ(ExGetIconForExt(extension, &large, &small), 2);
    ASSERT_TRUE(large && small);
    EXPECT_EQ(large->Picture().size(), QSize(32, 32));
    EXPECT_EQ(small->Picture().size(), QSize(16, 16));
    EXPECT_EQ(large->Picture().pixel(5, 5) & 0xFFFFFF, qRgb(200, 10, 10) & 0xFFFFFF);
    DestroyIcon(large);
    DestroyIcon(small);
  }
  CIcon* small = nullptr;
  EXPECT_EQ(ExGetIconForExt(u".txt", nullptr, &small), 1);
  DestroyIcon(small);
  for (const WCHAR* extension : {u".no-such-type", u""}) {
    CIcon *large = reinterpret_cast<CIcon*>(1), *none = reinterpret_cast<CIcon*>(1);
    EXPECT_EQ(ExGetIconForExt(extension, &large, &none), 0);
    EXPECT_EQ(large, nullptr);
    EXPECT_EQ(none, nullptr);
  }
  QIcon::setThemeSearchPaths(oldPaths);
  QIcon::setThemeName(oldTheme);
}

}  // namespace
