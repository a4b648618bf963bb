// The send-as-e-mail dialog: the SMTP choice only with a server in the options, the recipient
// limit of an SMTP mail, the controls each form enables, and the check of an address.
#include "ZTViewCtrl/SendToDlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>

#include <functional>
#include <string>

#include "ModalWatcher.h"
#include "PubKit/CSimpleMail.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "platform/ui/MessageBox.h"

using namespace MailAddress;

namespace {

class CSmtpApp : public CWinApp, public CChartAppImpl {
public:
  explicit CSmtpApp(const char16_t* server, int limit) : CWinApp(u"SendToTest"), m_server(server), m_limit(limit) {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
  int GetSMTPRecipientCount() override { return m_limit; }
  int GetSMTPPortApp() override { return 25; }
  bool GetSMTPServerApp(CString& server) override {
    server = m_server;
    return true;
  }

private:
  CString m_server;
  int m_limit;
};

// A mail of typed addresses only, without a project.
struct CPlainMail : CSimpleMail {
  CPlainMail() : CSimpleMail(nullptr) {}
  using CSimpleMail::GetMailByData;
  bool GetMailByData(IAddrBit**, unsigned long) override { return false; }
};

QAbstractButton* SendButton(CSendToDlg& dialog, int id) {
  return qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id)->GetSafeHwnd());
}

// Runs the dialog; `act` looks at it and presses what it wants.
int RunSendDialog(CSendToDlg& dialog, const std::function<void()>& act) {
  CModalWatcher watcher([&](QWidget*) { act(); });
  return int(dialog.DoModal());
}

struct ShownChoice {
  bool smtpEnabled, smtpChecked, clientChecked, silentEnabled;
};

ShownChoice LookAtSend(CSendToDlg& dialog) {
  return {SendButton(dialog, CSendToDlg::IDC_RD_SMTP)->isEnabled(), SendButton(dialog, CSendToDlg::IDC_RD_SMTP)->isChecked(),
          SendButton(dialog, CSendToDlg::IDC_RD_EMAIL_CLIENT)->isChecked(),
          SendButton(dialog, CSendToDlg::IDC_SILENT)->isEnabled()};
}

TEST(SendToDlgTest, SmtpIsOfferedOnlyWithAServerInTheOptions) {
  struct Case {
    const char16_t* server;
    ShownChoice shown;
  } const cases[] = {{u"", {false, false, true, true}}, {u"smtp.example.org", {true, true, false, false}}};
  for (const Case& c : cases) {
    CSmtpApp app(c.server, 0);
    CPlainMail mail;
    CSimpleAddrCreator creator;
    CSendToDlg dialog(nullptr, &mail, &creator, CSendToDlg::sendAsEmail);
    dialog.m_sendThrough = 1;
    ShownChoice shown{};
    EXPECT_EQ(RunSendDialog(dialog,
                  [&] {
                    shown = LookAtSend(dialog);
                    SendButton(dialog, IDCANCEL)->click();
                  }),
              IDCANCEL);
    const std::string server = ToUtf8(std::u16string_view(c.server));
    EXPECT_EQ(shown.smtpEnabled, c.shown.smtpEnabled) << server;
    EXPECT_EQ(shown.smtpChecked, c.shown.smtpChecked) << server;
    EXPECT_EQ(shown.clientChecked, c.shown.clientChecked) << server;
    EXPECT_EQ(shown.silentEnabled, c.shown.silentEnabled) << server;  // silent send only through the client
    if (!c.server[0]) EXPECT_EQ(dialog.m_sendThrough, 0);
  }
}

TEST(SendToDlgTest, TooManyRecipientsBlockOnlyAnSmtpMail) {
  CSmtpApp app(u"smtp.example.org", 3);
  CPlainMail mail;
  const CString to(u"a@example.org; b@example.org"), cc(u"c@example.org; d@example.org");
  mail.setAddr(&to, eaTo);
  mail.setAddr(&cc, eaCc);
  CSimpleAddrCreator creator;
  CSendToDlg dialog(nullptr, &mail, &creator, CSendToDlg::sendAsEmail);
  dialog.m_sendThrough = 1;
  std::vector<std::string> told;
  CMessageBoxScript script([&](const MessageBoxRequest& request) {
    told.push_back(ToUtf8(std::u16string_view(request.text.GetString(), request.text.GetLength())));
    return IDOK;
  });
  EXPECT_EQ(RunSendDialog(dialog,
                [&] {
                  SendButton(dialog, IDOK)->click();  // four recipients over SMTP: refused, still open
                  SendButton(dialog, CSendToDlg::IDC_RD_EMAIL_CLIENT)->click();
                  SendButton(dialog, IDOK)->click();
                }),
            IDOK);
  EXPECT_EQ(told, std::vector<std::string>{"The maximum number of recipients has been exceeded."});
  EXPECT_EQ(dialog.m_sendThrough, 0);
  EXPECT_EQ(mail.getAddrsCount(eaTo) + mail.getAddrsCount(eaCc), 4);
}

TEST(SendToDlgTest, AGroupMailOffersItsSettingsOnlyWithTheChartAttachedAndPicksOnlyFromAnEmailField) {
  CSmtpApp app(u"", 0);
  CPlainMail mail;
  CSimpleAddrCreator creator;
  CSendToDlg dialog(nullptr, &mail, &creator, CSendToDlg::emailGroup);
  int attach = 1;
  dialog.m_attachChart = &attach;
  std::vector<bool> settings;
  std::vector<std::string> told;
  CMessageBoxScript script([&](const MessageBoxRequest& request) {
    told.push_back(ToUtf8(std::u16string_view(request.text.GetString(), request.text.GetLength())));
    return IDOK;
  });
  EXPECT_EQ(RunSendDialog(dialog,
                [&] {
                  settings.push_back(SendButton(dialog, CSendToDlg::IDC_SETTINGS)->isEnabled());
                  SendButton(dialog, CSendToDlg::IDC_ATTACH)->click();
                  settings.push_back(SendButton(dialog, CSendToDlg::IDC_SETTINGS)->isEnabled());
                  SendButton(dialog, CSendToDlg::IDC_BUTTON_TO)->click();  // the mail has no e-mail field
                  SendButton(dialog, IDOK)->click();
                }),
            IDOK);
  EXPECT_EQ(settings, (std::vector<bool>{true, false}));
  EXPECT_EQ(attach, 0);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "The chart does not contain a defined e-mail field.  To select e-mail recipients from the chart, "
                     "the chart must contain a defined e-mail field.");
}

TEST(SendToDlgTest, AnAddressNeedsSomethingOnBothSidesOfItsFirstAtSign) {
  struct Case {
    const char16_t* text;
    bool valid;
  } const cases[] = {{u"@", false}, {u"a@", false}, {u"@b", false}, {u"a@b", true}, {u"", false}, {u"ab", false}};
  for (const Case& c : cases) EXPECT_EQ(CSendToDlg::IsValidEmail(c.text), c.valid) << ToUtf8(std::u16string_view(c.text));
}

}  // namespace
