// The project password dialogs: what they accept, what they refuse with which message, and a
// password dialog that cannot be cancelled.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <vector>

#include "document/PasswordDialogs.h"
#include "platform/ui/MessageBox.h"

namespace {

template <class T>
T* Item(CDialog& dialog, int id) {
  CWnd* item = dialog.GetDlgItem(id);
  return item ? qobject_cast<T*>(item->GetSafeHwnd()) : nullptr;
}

void WhenShown(std::function<void()> script) { QTimer::singleShot(0, std::move(script)); }

TEST(PasswordDialogs, TheNewPasswordMustMatchItsConfirmationExactlyAndNotBeEmpty) {
  struct Case {
    const char16_t* password;
    const char16_t* confirmation;
    const char16_t* refusal;  // null: accepted
  };
  const Case cases[] = {
      {u"Secret", u"Secret", nullptr},
      {u"Secret", u"secret", u"The password confirmation does not match."},
      {u"", u"", u"The password cannot be empty."},
  };
  for (const Case& test : cases) {
    std::vector<CString> boxes;
    CMessageBoxScript script([&](const MessageBoxRequest& request) {
      boxes.push_back(request.text);
      return IDOK;
    });
    CSetPwdDlg dialog(u"old");
    WhenShown([&] {
      Item<QLineEdit>(dialog, CSetPwdDlg::IDC_PASSWORD)->setText(QString::fromUtf16(test.password));
      Item<QLineEdit>(dialog, CSetPwdDlg::IDC_CONFIRM)->setText(QString::fromUtf16(test.confirmation));
      Item<QPushButton>(dialog, IDOK)->click();
      if (test.refusal) Item<QPushButton>(dialog, IDCANCEL)->click();
    });
    EXPECT_EQ(dialog.DoModal(), test.refusal ? IDCANCEL : IDOK) << ToUtf8(test.confirmation);
    EXPECT_EQ(boxes, test.refusal ? std::vector<CString>{test.refusal} : std::vector<CString>{});
  }
}

TEST(PasswordDialogs, EditsTakeSixtyFourCharactersAndHideThem) {
  CSetPwdDlg set(u"");
  CGetPwdDlg get;
  for (CDialog* dialog : std::initializer_list<CDialog*>{&set, &get}) {
    WhenShown([&] {
      for (int id : {int(CSetPwdDlg::IDC_PASSWORD), int(CGetPwdDlg::IDC_PASSWORD)}) {
        QLineEdit* edit = Item<QLineEdit>(*dialog, id);
        if (!edit) continue;
        EXPECT_EQ(edit->maxLength(), 64);
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
      }
      Item<QPushButton>(*dialog, IDCANCEL)->click();
    });
    dialog->DoModal();
  }
}

TEST(PasswordDialogs, WithoutCancelTheDialogClosesOnlyWithAPassword) {
  std::vector<CString> boxes;
  CMessageBoxScript script([&](const MessageBoxRequest& request) {
    boxes.push_back(request.text);
    return IDOK;
  });
  CGetPwdDlg dialog;
  dialog.m_noCancel = 1;
  WhenShown([&] {
    EXPECT_FALSE(Item<QPushButton>(dialog, IDCANCEL)->isEnabled());
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
    Item<QPushButton>(dialog, IDOK)->click();
    EXPECT_NE(dialog.GetSafeHwnd(), nullptr);
    Item<QLineEdit>(dialog, CGetPwdDlg::IDC_PASSWORD)->setText("pw");
    Item<QPushButton>(dialog, IDOK)->click();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_password, u"pw");
  EXPECT_EQ(boxes, std::vector<CString>{u"The password cannot be empty."});
}

}  // namespace
