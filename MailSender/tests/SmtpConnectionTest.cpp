// One SMTP session against servers that misbehave: a server that hangs up in the middle of a
// message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FtpTestServers.h"
#include "SmtpConnection.h"
#include "mail/SmtpTestServer.h"
#include "platform/Socket.h"

using namespace mailsender;

namespace {

class SmtpConnectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_timeouts = GetSocketTimeouts();
    SetSocketTimeouts({5000, 5000});
    setenv("SSL_CERT_FILE", m_certificates.authority.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SSL_CERT_FILE");
    SetSocketTimeouts(m_timeouts);
  }
  CSmtpTestServer Scripted(const char* mode) { return CSmtpTestServer(mode, m_certificates, 0, "smtp_scripted_server.py"); }

  ftptest::CTempFolder m_folder;
  ftptest::CTestCertificates m_certificates{m_folder.Path()};

private:
  SocketTimeouts m_timeouts;
};

// The message is far larger than what the connection holds on its way, so the sender is still
// writing when the server's end is gone.
TEST_F(SmtpConnectionTest, AServerThatHangsUpInTheMiddleOfAMessageOverTlsFailsTheSend) {
  CSmtpTestServer server = Scripted("hangup");
  ASSERT_TRUE(server.IsRunning());
  CSmtpConnection connection;
  ASSERT_TRUE(connection.Connect("localhost", server.Port()));
  ASSERT_TRUE(connection.Authenticate("user", "secret"));
  std::string text = "Subject: Large\r\n\r\n";
  while (text.size() < 16u << 20) text += std::string(998, 'x') + "\r\n";
  EXPECT_FALSE(connection.SendMessage("charts@example.org", {"ann@example.org"}, text));
  EXPECT_FALSE(connection.Close());
  EXPECT_TRUE(server.Messages().empty());
}

}  // namespace
