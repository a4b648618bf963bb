// One SMTP session against servers that misbehave: replies that do not have the form of one,
// a reply slipped in before TLS, an acceptance that answers no challenge, a server that hangs up
// in the middle of a message.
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
using ::testing::ElementsAre;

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

const std::string kMessage = "Subject: Chart\r\n\r\nThe chart.\r\n";

TEST_F(SmtpConnectionTest, RepliesOfAnotherFormEndTheSession) {
  const struct {
    const char* name;
    std::string greeting, hello;
    bool connects;
  } cases[] = {
      {"well formed", "220 ready\r\n", "250-localhost\r\n250-SIZE 100\r\n250 HELP\r\n", true},
      {"a bare code ends a reply", "220\r\n", "250-localhost\r\n250\r\n", true},
      {"lines of two codes", "220-ready\r\n221 going\r\n", "250 localhost\r\n", false},
      {"four digits", "2200 ready\r\n", "250 localhost\r\n", false},
      {"no blank after the code", "220ready\r\n", "250 localhost\r\n", false},
      {"no code", "ready\r\n", "250 localhost\r\n", false},
      {"a reply in another reply", "220 ready\r\n", "250-localhost\r\n554 no\r\n", false},
      {"a code of no class", "220 ready\r\n", "650 localhost\r\n", false},
  };
  for (const auto& c : cases) {
    ftptest::CScriptedServer server(c.greeting, {{"EHLO", c.hello}});
    CSmtpConnection connection;
    EXPECT_EQ(connection.Connect("127.0.0.1", server.Port()), c.connects) << c.name;
    EXPECT_FALSE(connection.IsSecured()) << c.name;
    connection.Close();
  }
}

TEST_F(SmtpConnectionTest, WhatCameInTheClearAfterTheGoAheadForTlsIsDropped) {
  CSmtpTestServer server = Scripted("inject");
  ASSERT_TRUE(server.IsRunning());
  CSmtpConnection connection;
  ASSERT_TRUE(connection.Connect("localhost", server.Port()));
  EXPECT_TRUE(connection.IsSecured());
  EXPECT_TRUE(connection.Authenticate("user", "secret"));
  EXPECT_TRUE(connection.SendMessage("charts@example.org", {"ann@example.org"}, kMessage));
  EXPECT_TRUE(connection.Close());
  const std::vector<std::string> commands = server.Commands();
  ASSERT_GE(commands.size(), 6u);
  EXPECT_THAT(std::vector<std::string>(commands.begin() + 3, commands.begin() + 6),
              ElementsAre("AUTH LOGIN", "dXNlcg==", "c2VjcmV0"));
  EXPECT_EQ(server.Messages().size(), 1u);
}

TEST_F(SmtpConnectionTest, OnlyTheServersAuthenticatedEndsALogonWell) {
  CSmtpTestServer refusing = Scripted("accept250");
  ASSERT_TRUE(refusing.IsRunning());
  CSmtpConnection connection;
  ASSERT_TRUE(connection.Connect("localhost", refusing.Port()));
  EXPECT_FALSE(connection.Authenticate("user", "secret"));
  // Neither mechanism got a challenge: no credential went out.
  for (const std::string& line : refusing.Commands()) {
    EXPECT_NE(line, "dXNlcg==");
    EXPECT_EQ(line.find("AHVzZXIAc2VjcmV0"), std::string::npos);
  }
  connection.Close();

  CSmtpTestServer honest = Scripted("honest");
  ASSERT_TRUE(honest.IsRunning());
  CSmtpConnection good, wrong;
  ASSERT_TRUE(good.Connect("localhost", honest.Port()));
  EXPECT_TRUE(good.Authenticate("user", "secret"));
  EXPECT_TRUE(good.Close());
  ASSERT_TRUE(wrong.Connect("localhost", honest.Port()));
  EXPECT_FALSE(wrong.Authenticate("user", "wrong"));
  wrong.Close();
}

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
