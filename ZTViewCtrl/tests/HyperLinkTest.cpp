// Statics that are web links: their text, colours, menu and opening.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <iterator>
#include <vector>

#include "TempRegistry.h"
#include "ZTViewCtrl/HyperLink.h"
#include "ZTViewCtrl/XmlResponseLink.h"
#include "platform/Registry.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Dialog.h"

namespace {

constexpr int IDC_LINK = 1401;
constexpr DLGITEMTEMPLATE kLinkItems[] = {{EDlgItemKind::Text, IDC_LINK, u"", 10, 10, 150, 30, 0}};
constexpr DLGTEMPLATE kLinkDialog{0, u"Link", WS_POPUP, 200, 60, u"MS Shell Dlg", 8, kLinkItems, std::size(kLinkItems)};

struct CLinkDialog : CDialog {
  CLinkDialog() : CDialog(kLinkDialog) { Create(); }
  ~CLinkDialog() override { DestroyWindow(); }
  QLabel* Static() { return qobject_cast<QLabel*>(GetDlgItem(IDC_LINK)->GetSafeHwnd()); }
};

void SetBrowserColours(const WCHAR* link, const WCHAR* visited) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Microsoft\\Internet Explorer\\Settings", 0, nullptr, 0,
                            KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  for (const auto& [name, value] : {std::pair{u"Anchor Color", link}, std::pair{u"Anchor Color Visited", visited}}) {
    const CString text(value);
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()), DWORD(text.GetLength() + 1) * 2);
  }
  RegCloseKey(key);
}

TEST(HyperLinkTest, ColourTextsGiveColoursOrNone) {
  const struct {
    const char16_t* text;
    COLORREF colour;
  } cases[] = {{u"0,0,128", RGB(0, 0, 128)},   {u"300,1,2", RGB(44, 1, 2)}, {u"0,128", COLORREF(-1)},
               {u"0,0,", COLORREF(-1)},         {u"-1,5,5", COLORREF(-1)},  {u"5,-1,5", COLORREF(-1)},
               {u"x,y,z", RGB(0, 0, 0)},        {u"", COLORREF(-1)}};
  for (const auto& each : cases) {
    std::u16string text(each.text);
    EXPECT_EQ(CHyperLink::ParseColorString(text.data()), each.colour) << CString(each.text).GetLength();
  }
}

TEST(HyperLinkTest, ATextLinkShowsItsLinkAndTakesTheBrowsersColours) {
  CTempRegistry registry;
  SetBrowserColours(u"0,0,128", u"12,34");
  CLinkDialog dialog;
  CHyperLink link;
  link.SetHyperLink(u"https://example.org/staff");
  ASSERT_TRUE(link.SubclassWindow(dialog.Static()));
  EXPECT_TRUE(link.IsTextLink());
  CString label;
  link.GetLabel(label);
  EXPECT_TRUE(label.IsEmpty()) << "the static had no text";
  EXPECT_EQ(link.GetClrLink(), RGB(0, 0, 128));
  EXPECT_EQ(link.GetClrVisited(), RGB(128, 0, 128)) << "a malformed value keeps the default";
  EXPECT_TRUE(dialog.Static()->font().underline());
  EXPECT_EQ(dialog.Static()->toolTip(), QString("https://example.org/staff"));
  // The link itself is measured: the rectangle holds its text, from the top left.
  const CRect& place = link.GetLabelRect();
  CRect client;
  link.GetClientRect(&client);
  EXPECT_EQ(place.TopLeft(), client.TopLeft());
  EXPECT_GT(place.Width(), 20);
  EXPECT_LE(place.Width(), client.Width());

  std::vector<CString> opened;
  CDesktopOpenerScript opener([&](const CString& path) {
    opened.push_back(path);
    return TRUE;
  });
  link.SetShellExecute(true);
  EXPECT_TRUE(link.Navigate());
  EXPECT_EQ(opened, std::vector<CString>{u"https://example.org/staff"});
  EXPECT_TRUE(link.IsVisited());
}

TEST(HyperLinkTest, APictureStaticIsALinkOverItsWholeArea) {
  CTempRegistry registry;
  SetBrowserColours(u"0,0,128", u"0,128,0");
  CLinkDialog dialog;
  QPixmap picture(16, 16);
  picture.fill(Qt::red);
  dialog.Static()->setPixmap(picture);
  CHyperLink link;
  link.SetHyperLink(u"https://example.org");
  ASSERT_TRUE(link.SubclassWindow(dialog.Static()));
  EXPECT_FALSE(link.IsTextLink());
  EXPECT_FALSE(dialog.Static()->font().underline());
  CRect client;
  link.GetClientRect(&client);
  EXPECT_EQ(link.GetLabelRect(), client);
  EXPECT_EQ(link.GetClrLink(), RGB(0, 0, 255)) << "the browser's colours are not read";

  std::vector<CString> opened;
  CDesktopOpenerScript opener([&](const CString& path) {
    opened.push_back(path);
    return TRUE;
  });
  link.SetShellExecute(true);
  QTest::mouseClick(dialog.Static(), Qt::LeftButton, {}, QPoint(client.right - 2, client.bottom - 2));
  EXPECT_EQ(opened, std::vector<CString>{u"https://example.org"}) << "a click in a corner opens it";
}

TEST(HyperLinkTest, NavigateFailsWithoutALinkOrAnOpener) {
  CLinkDialog dialog;
  CHyperLink link;
  ASSERT_TRUE(link.SubclassWindow(dialog.Static()));
  link.SetShellExecute(true);
  EXPECT_FALSE(link.Navigate());
  CDesktopOpenerScript refusing([](const CString&) { return FALSE; });
  link.SetHyperLink(u"https://example.org");
  EXPECT_FALSE(link.Navigate());
  EXPECT_FALSE(link.IsVisited());
}

TEST(HyperLinkTest, CopyShortcutPutsTheLinkOnTheClipboard) {
  CLinkDialog dialog;
  dialog.Static()->setText("Our site");
  CHyperLink link;
  ASSERT_TRUE(link.SubclassWindow(dialog.Static()));
  CString address;
  link.GetHyperLink(address);
  EXPECT_EQ(address, CString(u"Our site")) << "the label became the link";
  link.SetHyperLink(u"https://example.org/a");
  link.DoMenuCommand(CHyperLink::kCopyShortcut);
  std::vector<BYTE> bytes;
  ASSERT_TRUE(GetClipboardBytes(CF_UNICODETEXT, bytes, 1000));
  ASSERT_EQ(bytes.size() % 2, 0u);
  std::u16string text;
  for (size_t at = 0; at + 1 < bytes.size(); at += 2) text.push_back(char16_t(bytes[at] | bytes[at + 1] << 8));
  EXPECT_EQ(text, std::u16string(u"https://example.org/a") + u'\0');
}

}  // namespace

TEST(XmlResponseLinkTest, ARightClickOffersTheBrowserAndTheEditorInPlaceOfTheLinksOwnMenu) {
  CLinkDialog dialog;
  CXmlResponseLink link;
  link.SetHyperLink(u"/tmp/SA2abc.xml");
  ASSERT_TRUE(link.SubclassWindow(dialog.Static()));
  QStringList items;
  QTimer::singleShot(0, [&] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      for (QAction* action : popup->actions()) items << action->text();
      popup->close();
    }
  });
  QTest::mouseClick(dialog.Static(), Qt::RightButton, {}, QPoint(2, 2));
  EXPECT_EQ(items, (QStringList{"Open In Browser", "Open In Text Editor"}));
}

TEST(XmlResponseLinkTest, EachChoiceOpensTheFileItsWayAndAnEmptyLinkNothing) {
  const struct {
    const char16_t* link;
    UINT command;
    std::vector<CString> opened, edited;
  } cases[] = {
      {u"/tmp/a b\".xml", CXmlResponseLink::kOpenInTextEditor, {}, {u"/tmp/a b\".xml"}},
      {u"/tmp/r.xml", CXmlResponseLink::kOpenInBrowser, {u"/tmp/r.xml"}, {}},
      {u"", CXmlResponseLink::kOpenInTextEditor, {}, {}},
      {u"/tmp/r.xml", 0, {}, {}},
  };
  for (const auto& c : cases) {
    CLinkDialog dialog;
    CXmlResponseLink link;
    link.SetHyperLink(c.link);
    ASSERT_TRUE(link.SubclassWindow(dialog.Static()));
    std::vector<CString> opened, edited;
    CDesktopOpenerScript opener(
        [&](const CString& path) {
          opened.push_back(path);
          return TRUE;
        },
        [&](const CString& path) {
          edited.push_back(path);
          return TRUE;
        });
    link.DoResponseCommand(c.command);
    EXPECT_EQ(opened, c.opened) << c.command;
    EXPECT_EQ(edited, c.edited) << c.command;
  }
}
