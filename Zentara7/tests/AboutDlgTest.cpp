// The about box: its build number, caption and web link, and its read-only fields' menu.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/AboutDlg.h"
#include "res/MainResources.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

namespace {

TEST(AboutDlg, TheBuildFieldShows554AndTheLinkIsTheProductsSite) {
  CWinApp app(u"Zentara 7");
  CAboutDlg dialog;
  QString build, caption, link;
  bool readOnly = false;
  QTimer::singleShot(0, [&] {
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(CAboutDlg::IDC_BUILD)->GetSafeHwnd());
    build = edit->text();
    readOnly = edit->isReadOnly();
    caption = QString::fromUtf16(dialog.GetWindowText().GetString());
    link = qobject_cast<QLabel*>(dialog.GetDlgItem(CAboutDlg::IDC_VISIT_LINK)->GetSafeHwnd())->text();
    qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK)->GetSafeHwnd())->click();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(build.toStdString(), "554");
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(caption.toStdString(), "About Zentara 7");
  EXPECT_EQ(link.toStdString(), "<a href=\"https://www.velmora.com/zentara\">https://www.velmora.com/zentara</a>");
  EXPECT_EQ(ToUtf8(CAboutDlg::LinkPage(u"http://x/?a=1&b=\"2\"", u"<Site>").str()),
            "<a href=\"http://x/?a=1&amp;b=&quot;2&quot;\">&lt;Site&gt;</a>");
}

// The read-only fields' right-click menu: only Copy and Select All can be chosen, and they act.
TEST(AboutDlg, TheReadOnlyFieldsMenuOffersOnlyCopyAndSelectAll) {
  CWinApp app(u"Zentara 7");
  GetMainResources();
  CMenu menu;
  menu.CreatePopupMenu();
  CSilentEdit::FillMenu(menu);
  std::vector<std::pair<std::string, bool>> items;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    const UINT id = menu.GetMenuItemID(i);
    if (id == 0) continue;  // a separator
    CString text;
    menu.GetMenuString(id, text, MF_BYCOMMAND);
    items.emplace_back(ToUtf8(text.str()), !(menu.GetMenuState(id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)));
  }
  const std::vector<std::pair<std::string, bool>> expected = {
      {"Undo", false}, {"Cut", false}, {"Copy", true}, {"Paste", false}, {"Delete", false}, {"Select All", true}};
  EXPECT_EQ(items, expected);
  EXPECT_EQ(menu.GetMenuItemCount(), 8);

  CAboutDlg dialog;
  QString selected;
  QTimer::singleShot(0, [&] {
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(CAboutDlg::IDC_BUILD)->GetSafeHwnd());
    EXPECT_EQ(edit->contextMenuPolicy(), Qt::CustomContextMenu);
    CSilentEdit silent;
    silent.SubclassDlgItem(CAboutDlg::IDC_BUILD, &dialog);
    silent.OnCommand(CSilentEdit::ID_EDIT_SELECT_ALL);
    selected = edit->selectedText();
    qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK)->GetSafeHwnd())->click();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(selected.toStdString(), "554");
}

}  // namespace
