// The publishing window on the offscreen platform: its title follows the steps, Cancel lets the
// current part finish and starts no other, and a failed run shows its messages until OK.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>

#include <chrono>
#include <functional>
#include <thread>

#include "CPublisherDlg.h"
#include "PublisherFixture.h"
#include "PublisherResources.h"
#include "platform/ui/Controls.h"

using namespace publishertest;
using ::testing::ElementsAre;

namespace {

// Handles the window's events until the condition holds; false after a minute.
bool PumpUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 6000 && !done(); ++i) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

std::vector<std::string> Narrowed(const std::vector<CString>& texts) {
  std::vector<std::string> out;
  for (const CString& text : texts) out.push_back(ToUtf8(text.str()));
  return out;
}

struct PublisherDialogTest : PublisherFixture {
  std::unique_ptr<CPublisherDlg> dialog;

  void Open(const std::string& script) {
    WriteJob();
    setenv("ZT_SCRIPTED_PUBLISHER", script.c_str(), 1);
    CPublishJob job;
    job.projectPath = FromUtf8(project.string());
    job.libraryPath = FromUtf8(Plugin("libZtScriptedPublisher.so"));
    job.outputPath = FromUtf8((work / "out.pdf").string());
    job.library = LoadModuleLibraryAt(ToUtf8(job.libraryPath.str()), "Zentara 7 Publisher");
    ASSERT_NE(job.library, nullptr);
    dialog = std::make_unique<CPublisherDlg>(std::move(job), &host, nullptr);
    ASSERT_TRUE(dialog->Create());
  }
  CString Title() const { return dialog->GetWindowText(); }
  void Click(int id) { dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
};

TEST_F(PublisherDialogTest, CancelFinishesThePartAndStartsNoOther) {
  const fs::path steps = work / "steps";
  fs::create_directory(steps);
  Open("wait:" + steps.string());
  for (int part = 1; part <= 3; ++part) {
    ASSERT_TRUE(PumpUntil([&] { return fs::exists(steps / std::to_string(part)); }));
    if (part > 1) EXPECT_EQ(ToUtf8(Title().str()), "out.pdf:" + std::to_string(part - 1) + " of 5 step(s) completed");
    std::ofstream(steps / ("go" + std::to_string(part))) << "go\n";
  }
  ASSERT_TRUE(PumpUntil([&] { return fs::exists(steps / "4"); }));
  Click(IDCANCEL);
  EXPECT_TRUE(dialog->IsCancelled());
  EXPECT_EQ(ToUtf8(dialog->GetDlgItem(IDC_GLOBAL_TEXT)->GetWindowText().str()), "Terminating publisher");
  std::ofstream(steps / "go4") << "go\n";
  ASSERT_TRUE(PumpUntil([&] { return dialog->GetSafeHwnd() == nullptr; }));
  EXPECT_EQ(dialog->GetExitCode(), 1);
  EXPECT_THAT(Narrowed(dialog->GetMessages()),
              ElementsAre("cover", "index", "contents", "subchart", "release cancelled"));
  EXPECT_FALSE(fs::exists(steps / "5"));
  // The desktop of the offscreen platform has no tray: the window stands alone.
  EXPECT_EQ(dialog->GetTrayIcon(), nullptr);
}

TEST_F(PublisherDialogTest, AFailedRunShowsItsMessagesUntilOk) {
  Open("fail");
  ASSERT_TRUE(PumpUntil([&] { return dialog->IsFinished(); }));
  auto* edit = qobject_cast<QPlainTextEdit*>(dialog->GetDlgItem(IDC_MESSAGES)->GetSafeHwnd());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->toPlainText().toStdString(), "x\n");  // "\r\n" reads as one line break
  EXPECT_TRUE(edit->isVisible());
  EXPECT_FALSE(dialog->GetDlgItem(IDC_GLOBAL_PROGRESS)->GetSafeHwnd()->isVisible());
  EXPECT_EQ(ToUtf8(dialog->GetDlgItem(IDCANCEL)->GetWindowText().str()), "OK");
  Click(IDCANCEL);
  EXPECT_EQ(dialog->GetSafeHwnd(), nullptr);
  EXPECT_EQ(dialog->GetExitCode(), 1);
}

}  // namespace
