// The SMTP route with its progress dialog: a cancel before the transmission sends nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QTimer>

#include "MailData.h"
#include "MailRunFixture.h"
#include "MailSender.h"
#include "mail/SmtpTestServer.h"

using namespace mailsender;

namespace {

class ProgressCancelTest : public CMailRunTest {};

CMailData Mail(const CString& settings) {
  CMailData mail;
  mail.to = {CString(u"ann@example.org")};
  mail.subject = u"Chart";
  mail.method = kSmtp;
  mail.settings = settings;
  return mail;
}

}  // namespace

TEST_F(ProgressCancelTest, CancelBeforeTheTransmissionSendsNothing) {
  // The server greets only after a second: the cancel comes while the dialog finds it.
  CSmtpTestServer server("slow", *m_certificates);
  ASSERT_TRUE(server.IsRunning());
  CSMTPSettingsStrings settings;
  ASSERT_TRUE(nsPID::DecodeSmtpSettings(Settings(server.Port(), u"", u""), settings));
  QTimer::singleShot(50, QCoreApplication::instance(), [] {
    // The mail dialog has no button: Escape cancels it.
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &press);
  });
  EXPECT_EQ(SendBySmtp(Mail(CString()), settings), kCancelled);
  EXPECT_TRUE(server.Messages().empty());
  EXPECT_FALSE(server.Received("MAIL"));
}

TEST_F(ProgressCancelTest, TheDialogShowsTheSendToItsEnd) {
  CSmtpTestServer server("starttls", *m_certificates);
  ASSERT_TRUE(server.IsRunning());
  CSMTPSettingsStrings settings;
  ASSERT_TRUE(nsPID::DecodeSmtpSettings(Settings(server.Port(), u"user", u"secret"), settings));
  EXPECT_EQ(SendBySmtp(Mail(CString()), settings), kSent);
  EXPECT_EQ(server.Messages().size(), 1u);
}
