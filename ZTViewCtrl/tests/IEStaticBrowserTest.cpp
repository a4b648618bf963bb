// The browser static: the owner's page after the blank one, measurements, links and the
// desktop's browser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTextBrowser>
#include <QTextDocument>
#include <algorithm>
#include <iterator>

#include "ZTViewCtrl/IEStatic.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Dialog.h"

namespace {

constexpr int IDC_BROWSER_PAGE = 1501;
constexpr DLGITEMTEMPLATE kBrowserItems[] = {{EDlgItemKind::Text, IDC_BROWSER_PAGE, u"", 0, 0, 150, 80, 0}};
constexpr DLGTEMPLATE kBrowserDialog{0, u"Page", WS_POPUP, 160, 90, u"MS Shell Dlg", 8, kBrowserItems, std::size(kBrowserItems)};

int g_written = 0;
bool WritePage(CString* html, unsigned data) {
  ++g_written;
  *html = data == 1 ? CString(u"<p><a href=\"https://example.org/x\">Staff</a> list</p>") : CString(u"\xFEFF<p>Marked</p>");
  return true;
}
bool AddTitle(CString* html, unsigned data) {
  *html += data == 7 ? u"<p>Ok</p>" : u"";
  return true;
}

// Counts the pages it hears of.
struct CReadyCount : IIEStaticState {
  int ready = 0;
  void OnDocumentReady(QTextDocument*) override { ++ready; }
};

void PumpBrowserEvents() {
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

int MarksOf(const std::vector<char16_t>& page) { return int(std::count(page.begin(), page.end(), char16_t(0xFEFF))); }

TEST(IEStaticBrowserTest, TheOwnersPageFollowsTheBlankPageOnce) {
  for (const unsigned data : {1u, 2u}) {
    g_written = 0;
    CReadyCount state;
    CDialog dialog(kBrowserDialog);
    dialog.Create();
    CIEStatic page(&WritePage, data, &AddTitle, 7, &state);
    ASSERT_TRUE(page.SubclassDlgItem(IDC_BROWSER_PAGE, &dialog));
    EXPECT_TRUE(page.GetBrowser().m_bBlankPending);
    // A frame of the blank page completing loads nothing.
    page.OnDocumentComplete(&state, u"about:blank#frame");
    EXPECT_EQ(g_written, 0);
    PumpBrowserEvents();
    EXPECT_EQ(g_written, 1) << "the page is written once";
    EXPECT_FALSE(page.GetBrowser().m_bBlankPending);
    EXPECT_EQ(MarksOf(page.GetLoadedPage()), 1) << "one byte-order mark, page " << data;
    EXPECT_EQ(page.GetLoadedPage().front(), char16_t(0xFEFF));
    EXPECT_TRUE(page.GetHtmlDocument()->toPlainText().contains("Ok"));
    EXPECT_EQ(state.ready, 1) << "the loaded page's completion reaches the state object";
    dialog.DestroyWindow();
  }
}

// Keeps the links it hears of.
struct CLinkEvents : CIECmd {
  std::vector<CString> clicked;
  void OnClick(IHTMLEventObj* event) override { clicked.push_back(event->href); }
};

TEST(IEStaticBrowserTest, MeasuresScriptsLinksAndTheDesktopsBrowser) {
  CDialog dialog(kBrowserDialog);
  dialog.Create();
  CIEStatic page(&WritePage, 1, &AddTitle, 0, nullptr);
  ASSERT_TRUE(page.SubclassDlgItem(IDC_BROWSER_PAGE, &dialog));
  PumpBrowserEvents();
  EXPECT_GT(page.GetHeightByWidth(40), page.GetHeightByWidth(400)) << "narrower wraps into more lines";
  EXPECT_LE(page.GetWidthByHeight(10), 100);
  EXPECT_EQ(page.GetIEWidth(), page.GetWidthByHeight(0));
  EXPECT_FALSE(page.CallScriptFunction(u"show", nullptr, nullptr));
  const std::vector<CString> none;
  EXPECT_FALSE(page.CallScriptFunction(u"show", &none, nullptr));

  CLinkEvents events;
  ASSERT_TRUE(events.SetCommandObject(page.GetBrowser().Browser()));
  page.GetBrowser().Browser()->anchorClicked(QUrl("https://example.org/x"));
  EXPECT_EQ(events.clicked, std::vector<CString>{u"https://example.org/x"});
  IHTMLEventObj menu;
  events.OnContext(&menu);
  EXPECT_TRUE(menu.returnValueSet);
  EXPECT_EQ(menu.returnValue, 0);

  std::vector<CString> opened;
  CDesktopOpenerScript opener([&](const CString& path) {
    opened.push_back(path);
    return TRUE;
  });
  g_fnNewIEInstance(nullptr);
  g_fnNewIEInstance(u"https://example.org/new");
  EXPECT_EQ(opened, std::vector<CString>{u"https://example.org/new"});
  dialog.DestroyWindow();
}

}  // namespace
