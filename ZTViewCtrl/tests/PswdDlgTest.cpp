// The password dialog of protected files: what it hands the check, what it tells when it refuses,
// and how its edits take the typing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "dialogs/PswdDlg.h"
#include "platform/ui/MessageBox.h"

namespace {

using ztxcrypt::CPswdDlg;

template <class T>
T* Item(CDialog& dialog, int id) {
  CWnd* item = dialog.GetDlgItem(id);
  return item ? qobject_cast<T*>(item->GetSafeHwnd()) : nullptr;
}

TEST(PswdDlgTest, TheCheckGetsWhatWasTypedAndARefusalKeepsTheDialogOpen) {
  const CString wrongPassword(u"Invalid password.\nPlease check your password and\ntry again.");
  const CString wrongUser(u"Invalid user name and/or password.\nPlease check your user name and\npassword and try again.");
  struct Case {
    int mode;
    const char16_t* user;  // null: the dialog has no user name
    const char16_t* password;
    std::vector<CString> checked;
    std::vector<CString> told;  // empty: accepted
  } const cases[] = {
      {0x10, nullptr, u"", {}, {CString(u"Password cannot be empty.")}},
      {0x10, nullptr, u"sesam", {CString(u"sesam")}, {wrongPassword}},
      {0x10, nullptr, u"Sesam", {CString(u"Sesam")}, {}},
      {0x30, u"bert", u"rose", {CString(u"bert\rrose\r")}, {wrongUser}},
      {0x20, u"bert", u"tulpe", {CString(u"bert\rtulpe\r")}, {}},
  };
  for (const Case& test : cases) {
    std::vector<CString> boxes, checked;
    CMessageBoxScript script([&](const MessageBoxRequest& request) {
      boxes.push_back(request.text);
      return IDOK;
    });
    CPswdDlg dialog(test.mode, [&](const CString& typed) {
      checked.push_back(typed);
      return typed == u"Sesam" || typed == u"bert\rtulpe\r";
    }, nullptr);
    QTimer::singleShot(0, [&] {
      EXPECT_EQ(Item<QLineEdit>(dialog, CPswdDlg::IDC_USER_NAME) != nullptr, test.user != nullptr);
      if (test.user) Item<QLineEdit>(dialog, CPswdDlg::IDC_USER_NAME)->setText(QString::fromUtf16(test.user));
      Item<QLineEdit>(dialog, CPswdDlg::IDC_PASSWORD)->setText(QString::fromUtf16(test.password));
      Item<QPushButton>(dialog, IDOK)->click();
      // Still open after a refusal: the user gives up.
      if (!test.told.empty()) Item<QPushButton>(dialog, IDCANCEL)->click();
    });
    const std::string what = ToUtf8(test.password);
    EXPECT_EQ(dialog.DoModal(), test.told.empty() ? IDOK : IDCANCEL) << what;
    EXPECT_EQ(dialog.Succeeded(), test.told.empty()) << what;
    EXPECT_EQ(boxes, test.told) << what;
    EXPECT_EQ(checked, test.checked) << what;
  }
}

TEST(PswdDlgTest, ThePasswordTakesSixtyFourHiddenCharactersAndTheUserNameAnyNumber) {
  CPswdDlg dialog(0x30, [](const CString&) { return false; }, nullptr);
  QTimer::singleShot(0, [&] {
    QLineEdit* password = Item<QLineEdit>(dialog, CPswdDlg::IDC_PASSWORD);
    QLineEdit* user = Item<QLineEdit>(dialog, CPswdDlg::IDC_USER_NAME);
    password->setText(QString(65, u'x'));
    EXPECT_EQ(password->text().size(), 64);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    user->setText(QString(200, u'u'));
    EXPECT_EQ(user->text().size(), 200);
    EXPECT_EQ(user->echoMode(), QLineEdit::Normal);
    Item<QPushButton>(dialog, IDCANCEL)->click();
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(dialog.Succeeded());
}

}  // namespace
