// The hand-over: SendEmailSProcess starts the mail sender from the program's folder with the
// record on its standard input and returns at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "MailRunFixture.h"
#include "mail/SmtpTestServer.h"

namespace {

class MailHandOverTest : public CMailRunTest {};

// The command lines of the running mail senders.
std::vector<std::string> MailSenderCommandLines() {
  std::vector<std::string> lines;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::error_code error;
    const auto program = std::filesystem::read_symlink(entry.path() / "exe", error);
    if (error || program.filename() != mailhandover::kMailSenderProgram) continue;
    std::ifstream in(entry.path() / "cmdline", std::ios::binary);
    lines.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return lines;
}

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

TEST_F(MailHandOverTest, TheMailSendersCommandLineCarriesNothingOfTheMessage) {
  // The server greets only after a second: the mail sender is still running meanwhile.
  CSmtpTestServer server("slow", *m_certificates);
  ASSERT_TRUE(server.IsRunning());
  const std::vector<CString> to = {CString(u"ann@example.org")}, none;
  const CString settings = Settings(server.Port(), u"", u"");
  ASSERT_EQ(SendEmailSProcess(nullptr, to, none, none, u"Chart", u"Body", nullptr, nullptr, nullptr, nullptr, 1, true,
                              settings.GetString()),
            mailhandover::kStarted);
  std::vector<std::string> running;
  for (int i = 0; i < 100 && running.empty(); ++i) {
    running = MailSenderCommandLines();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(running.empty());
  // The program's path alone, then its end.
  for (const std::string& line : running) EXPECT_EQ(line.find('\0'), line.size() - 1) << line;
  for (int i = 0; i < 300 && server.Messages().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(server.Messages().size(), 1u);
}

// The server greets only after a second, so the mail sender reads the attachment well after the
// hand-over returned: the copy that the caller lets go when the sender ends is still there.
TEST_F(MailHandOverTest, AnAttachmentLetGoWhenTheSenderEndsIsMailedWhole) {
  CSmtpTestServer server("slow", *m_certificates);
  ASSERT_TRUE(server.IsRunning());
  auto folder = std::make_shared<ftptest::CTempFolder>();
  const std::filesystem::path copy = folder->Path() / "copy.ztx";
  std::ofstream(copy, std::ios::binary) << "the chart's bytes";
  mailhandover::SMailData mail = SmtpMail(Settings(server.Port(), u"", u""));
  mail.files = {FromUtf8(copy.string())};
  mail.names = {CString(u"Org chart.ztx")};
  auto ended = std::make_shared<std::atomic<bool>>(false);
  ASSERT_EQ(mailhandover::SendMail(mail, [folder, ended]() mutable {
              folder.reset();
              *ended = true;
            }),
            mailhandover::kStarted);
  folder.reset();
  EXPECT_TRUE(std::filesystem::exists(copy)) << "the sender still runs";
  for (int i = 0; i < 300 && !*ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(*ended);
  EXPECT_FALSE(std::filesystem::exists(copy));
  ASSERT_EQ(server.Messages().size(), 1u);
  const std::vector<std::string> seen = ReadMail(server.Messages()[0].string());
  const std::string whole = " Org chart.ztx 17 4337cbf742d11b9dd7bb2403d97423c5963375c034e9b494d3fc7564abec283b";
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                          [&](const std::string& line) { return line.starts_with("attachment: ") && line.ends_with(whole); }))
      << ::testing::PrintToString(seen);
}
