// Messages sent to a real SMTP server (aiosmtpd) by the mail sender program: TLS before any
// password, the message as a mail reader sees it, and the sends it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "MailData.h"
#include "MailRunFixture.h"
#include "mail/SmtpTestServer.h"

using namespace mailsender;

namespace {

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string Sha256(const std::filesystem::path& path) {
  FILE* pipe = popen(("sha256sum '" + path.string() + "'").c_str(), "r");
  char hash[65] = {};
  if (pipe) {
    if (fread(hash, 1, 64, pipe) != 64) hash[0] = 0;
    pclose(pipe);
  }
  return hash;
}

class SmtpRouteTest : public CMailRunTest {
protected:
  std::filesystem::path Attachment() {
    const auto path = m_home.Path() / "output-file";
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 70000; ++i) out.put(char(i * 7));
    return path;
  }
  void ExpectDelivered(const CSmtpTestServer& server, const std::filesystem::path& file) {
    const auto messages = server.Messages();
    ASSERT_EQ(messages.size(), 1u);
    const std::vector<std::string> seen = ReadMail(messages[0].string());
    for (const std::string& line :
         {std::string("From: Zoë Publisher <charts@example.org>"), std::string("To: Ann Example <ann@example.org>"),
          std::string("Subject: Chart für März"), std::string("Date present: True"),
          std::string("Message-ID present: True"), std::string("first: text/plain"),
          std::string("text: The chart is attached.|Grüße"),
          "attachment: application/pdf Org Chart ä.pdf 70000 " + Sha256(file)})
      EXPECT_TRUE(Has(seen, line)) << line << "\n" << ::testing::PrintToString(seen);
  }
};

}  // namespace

TEST_F(SmtpRouteTest, StartTlsComesBeforeTheLogonAndTheMessage) {
  CSmtpTestServer server("starttls", *m_certificates);
  ASSERT_TRUE(server.IsRunning());
  const auto file = Attachment();
  mailhandover::SMailData mail = SmtpMail(Settings(server.Port(), u"user", u"secret"));
  mail.files = {CString(file.u16string())};
  mail.names = {CString(u"Org Chart ä.pdf")};
  EXPECT_EQ(Run(mailhandover::MailDataRecord(mail)), kSent);
  ExpectDelivered(server, file);
  ASSERT_GE(server.Index("STARTTLS"), 0);
  EXPECT_LT(server.Index("STARTTLS"), server.Index("AUTH"));
  EXPECT_LT(server.Index("AUTH"), server.Index("MAIL"));
  EXPECT_TRUE(server.Received("QUIT"));
}

TEST_F(SmtpRouteTest, Port465SpeaksTlsFromTheStart) {
  CSmtpTestServer server("tls", *m_certificates, 465);
  if (!server.IsRunning()) GTEST_SKIP() << "port 465 is taken";
  const auto file = Attachment();
  mailhandover::SMailData mail = SmtpMail(Settings(465, u"user", u"secret"));
  mail.files = {CString(file.u16string())};
  mail.names = {CString(u"Org Chart ä.pdf")};
  EXPECT_EQ(Run(mailhandover::MailDataRecord(mail)), kSent);
  ExpectDelivered(server, file);
  EXPECT_FALSE(server.Received("STARTTLS"));
  EXPECT_TRUE(server.Received("AUTH"));
}

TEST_F(SmtpRouteTest, SendsThatCannotBeMadeSafelyAreRefused) {
  struct Case {
    const char* name;
    const char* mode;
    const char16_t* user;
    const char16_t* password;
    bool otherAuthority;
    int outcome;
    bool contacted;
  };
  const Case cases[] = {
      {"credentials without TLS", "plain", u"user", u"secret", false, kNotSent, true},
      {"certificate of another authority", "starttls", u"", u"", true, kNotSent, true},
      {"user name without password", "starttls", u"user", u"", false, kNotSent, false},
      {"wrong password", "starttls", u"user", u"wrong", false, kNotSent, true},
      {"no credentials, no TLS", "plain", u"", u"", false, kSent, true},
  };
  ftptest::CTempFolder otherFolder;
  const ftptest::CTestCertificates other(otherFolder.Path());
  for (const Case& item : cases) {
    CSmtpTestServer server(item.mode, *m_certificates);
    ASSERT_TRUE(server.IsRunning()) << item.name;
    setenv("SSL_CERT_FILE", (item.otherAuthority ? other.authority : m_certificates->authority).c_str(), 1);
    EXPECT_EQ(Run(mailhandover::MailDataRecord(SmtpMail(Settings(server.Port(), item.user, item.password)))),
              item.outcome)
        << item.name;
    EXPECT_EQ(server.Messages().size(), item.outcome == kSent ? 1u : 0u) << item.name;
    EXPECT_EQ(server.Received("EHLO"), item.contacted) << item.name;
    // A password never goes over a connection that is not secured.
    if (std::string(item.mode) == "plain") EXPECT_FALSE(server.Received("AUTH")) << item.name;
  }
}

TEST_F(SmtpRouteTest, AddressesAndHeadersThatDoNotParseAreNotSent) {
  CSmtpTestServer server("plain", *m_certificates);
  ASSERT_TRUE(server.IsRunning());
  const CString settings = Settings(server.Port(), u"", u"");
  mailhandover::SMailData badAddress = SmtpMail(settings);
  badAddress.to = {CString(u"ann@example.org"), CString(u"not an address")};
  mailhandover::SMailData injected = SmtpMail(settings);
  injected.subject = u"Hello\r\nBcc: eve@example.org";
  for (const auto& mail : {badAddress, injected})
    EXPECT_EQ(Run(mailhandover::MailDataRecord(mail)), kNotSent);
  EXPECT_TRUE(server.Messages().empty());
  EXPECT_FALSE(server.Received("EHLO"));
}
