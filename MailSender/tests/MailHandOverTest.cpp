// The hand-over: SendEmailSProcess starts the mail sender from the program's folder with the
// record on its standard input and returns at once.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "MailRunFixture.h"
#include "mail/SmtpTestServer.h"

namespace {

class MailHandOverTest : public CMailRunTest {};

}  // namespace

TEST_F(MailHandOverTest, TheMailSenderTakesTheMessageFromThePipe) {
  CSmtpTestServer server("starttls", *m_certificates);
  ASSERT_TRUE(server.IsRunning());
  const std::vector<CString> to = {CString(u"ann@example.org")}, none;
  const CString settings = Settings(server.Port(), u"user", u"secret");
  EXPECT_EQ(SendEmailSProcess(nullptr, to, none, none, u"Chart", u"Body", nullptr, nullptr, nullptr, nullptr, 1, true,
                              settings.GetString()),
            mailhandover::kStarted);
  // The caller does not wait: the message arrives when the mail sender is done.
  for (int i = 0; i < 300 && server.Messages().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(server.Messages().size(), 1u);
  EXPECT_TRUE(server.Received("AUTH"));
}
