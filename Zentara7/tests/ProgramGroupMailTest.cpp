// The Chart Styles menu's check marks over the selected boxes of two managers, and E-mail Group
// through a local SMTP server, in the program on a virtual X display with the display's own pointer
// and keys (tests/programs/GroupMailRun.cpp).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ProgramRun.h"
#include "mail/SmtpTestServer.h"

namespace {

namespace fs = std::filesystem;

// What a mail reader sees in the message.
std::vector<std::string> ReadMail(const fs::path& message) {
  std::vector<std::string> lines;
  FILE* pipe = popen(("/usr/bin/python3 testsupport/mail/read_mail.py '" + message.string() + "'").c_str(), "r");
  char line[4096];
  while (pipe && fgets(line, sizeof line, pipe)) lines.emplace_back(line, std::strcspn(line, "\n"));
  if (pipe) pclose(pipe);
  return lines;
}

TEST(ProgramGroupMailTest, OnAVirtualDisplayChartStylesChecksTheSharedStyleAndEmailGroupSendsTheChart) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  ftptest::CTempFolder keys;
  ftptest::CTestCertificates certificates(keys.Path());
  CSmtpTestServer server("plain", certificates);
  ASSERT_TRUE(server.IsRunning());
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["ZT_SMTP_PORT"] = std::to_string(server.Port());
  // The X libraries' own leaks are not ours.
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  const program::Outcome run =
      folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_GROUP_MAIL_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  // The mail sender goes on after the program.
  for (int i = 0; i < 300 && server.Messages().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(server.Messages().size(), 1u);
  const std::vector<std::string> mail = ReadMail(server.Messages()[0]);
  const auto has = [&mail](const std::string& start, const std::string& part) {
    for (const std::string& line : mail)
      if (line.starts_with(start) && line.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("To: ", "typed@example.org")) << ::testing::PrintToString(mail);
  EXPECT_TRUE(has("attachment: ", " sample.ztx ")) << ::testing::PrintToString(mail);
}

}  // namespace
