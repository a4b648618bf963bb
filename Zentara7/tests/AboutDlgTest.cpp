// The about box: its build number, caption and web link.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/AboutDlg.h"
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

}  // namespace
