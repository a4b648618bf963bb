// The SMTP password dialog: OK only with a password, the password hidden and handed back on OK.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "publish/dialogs/CMailPwdDialog.h"

namespace {

template <class T>
T* MailDialogItem(CDialog& dialog, int id) {
  CWnd* item = dialog.GetDlgItem(id);
  return item ? qobject_cast<T*>(item->GetSafeHwnd()) : nullptr;
}

TEST(MailPwdDialogTest, OkWaitsForAPasswordAndHandsItBack) {
  CMailPwdDialog dialog;
  QTimer::singleShot(0, [&] {
    QLineEdit* edit = MailDialogItem<QLineEdit>(dialog, CMailPwdDialog::IDC_PASSWORD);
    QPushButton* ok = MailDialogItem<QPushButton>(dialog, IDOK);
    ASSERT_TRUE(edit && ok);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(ok->isEnabled()) << "nothing typed yet";
    edit->setText(u"s3cret"_qs);
    EXPECT_TRUE(ok->isEnabled());
    edit->clear();
    EXPECT_FALSE(ok->isEnabled()) << "cleared again";
    ok->click();
    EXPECT_TRUE(dialog.IsWindowVisible()) << "an empty password cannot be confirmed";
    edit->setText(u"s3cret"_qs);
    ok->click();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPassword(), CString(u"s3cret"));
}

TEST(MailPwdDialogTest, CancelGivesUpTheSending) {
  CMailPwdDialog dialog;
  QTimer::singleShot(0, [&] {
    MailDialogItem<QLineEdit>(dialog, CMailPwdDialog::IDC_PASSWORD)->setText(u"typed"_qs);
    MailDialogItem<QPushButton>(dialog, IDCANCEL)->click();
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
