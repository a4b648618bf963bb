// The route through the user's mail client: a recording xdg-email first on PATH receives the
// message as its arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "MailData.h"
#include "MailRunFixture.h"

using namespace mailsender;

namespace {

class MailClientRouteTest : public CMailRunTest {
protected:
  void SetUp() override {
    CMailRunTest::SetUp();
    m_recorded = m_home.Path() / "arguments";
    const auto script = m_home.Path() / "bin" / "xdg-email";
    std::filesystem::create_directories(script.parent_path());
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << m_recorded.string()
                          << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    m_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (script.parent_path().string() + ":" + m_path).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", m_path.c_str(), 1);
    CMailRunTest::TearDown();
  }
  std::string Recorded() const {
    std::ifstream in(m_recorded);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path m_recorded;
  std::string m_path;
};

}  // namespace

TEST_F(MailClientRouteTest, TheMailClientGetsTheWholeMessage) {
  mailhandover::SMailData mail;
  mail.to = {CString(u"Ann Example <ann@example.org>"), CString(u"mailto:bob@example.org"),
             CString(u" carl@example.org> ")};
  mail.cc = {CString(u"dora@example.org")};
  mail.bcc = {CString(u"eve@example.org")};
  mail.files = {CString(u"/tmp/chart.pdf"), CString(u"/tmp/index.html")};
  mail.names = {CString(u"Chart.pdf")};
  mail.subject = u"Chart";
  mail.body = u"Line one\nLine two";
  mail.withoutDialog = true;
  EXPECT_EQ(Run(mailhandover::MailDataRecord(mail)), kSent);
  EXPECT_EQ(Recorded(),
            "--utf8\n--cc\ndora@example.org\n--bcc\neve@example.org\n--subject\nChart\n--body\nLine one\nLine two\n"
            "--attach\n/tmp/chart.pdf\n--attach\n/tmp/index.html\nann@example.org\nbob@example.org\ncarl@example.org\n");

  // An empty message opens an empty compose window.
  EXPECT_EQ(Run(mailhandover::MailDataRecord(mailhandover::SMailData())), kSent);
  EXPECT_EQ(Recorded(), "--utf8\n");
}

TEST_F(MailClientRouteTest, NoMailClientMeansNotSent) {
  setenv("PATH", (m_home.Path() / "nothing-here").c_str(), 1);
  mailhandover::SMailData mail;
  mail.to = {CString(u"ann@example.org")};
  EXPECT_EQ(Run(mailhandover::MailDataRecord(mail)), kNotSent);
}
