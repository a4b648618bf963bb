// Hyperlink Properties and Insert Date in a program on a virtual X display
// (tests/programs/LinkDateRun.cpp, which tells each check that fails).
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

namespace {

TEST(LinkDateRun, OnAVirtualDisplayTheDialogsReturnWhatTheUserTyped) {
  if (!std::filesystem::exists("/usr/bin/xvfb-run") || !std::filesystem::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "no xvfb-run or xdotool";
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("LSAN_OPTIONS", "suppressions=" + QString::fromStdString(std::filesystem::absolute("scripts/ui-demo.lsan").string()));
  run.setProcessEnvironment(env);
  run.start("/usr/bin/xvfb-run", {"-a", "-s", "-screen 0 1280x1024x24 -dpi 96", ZT_LINK_DATE_RUN});
  ASSERT_TRUE(run.waitForStarted());
  ASSERT_TRUE(run.waitForFinished(180000));
  EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
}

}  // namespace
