// The viewer of a refresh's logs: its first line says whether the source gave warnings, and each
// link is usable only when its file is there to open: the refresh log when this run wrote it, the
// source's two files when they lie in the program's own temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/UserFolders.h"
#include "platform/ui/WinApp.h"
#include "tools/refresh/SapLogXmlDialog.h"

namespace {

namespace fs = std::filesystem;

// A file where the source's adapter leaves its logs, removed at the end.
struct CPrivateFile {
  fs::path path;
  CPrivateFile() {
    std::string name = GetPrivateTempFolder() + "/sap-log-XXXXXX";
    const int made = ::mkstemp(name.data());
    if (made >= 0) ::close(made);
    path = name;
  }
  ~CPrivateFile() { fs::remove(path); }
  CString Text() const { return FromUtf8(path.string()); }
};

struct TShown {
  std::string firstLine;
  bool warningsShown = false, questionIcon = false;
  std::vector<bool> usable;  // refresh log, transaction log, XML response
};

TShown Show(CSapLogXmlDialog& dialog) {
  TShown shown;
  QTimer::singleShot(0, [&] {
    const auto widget = [&](int id) { return dialog.GetDlgItem(id)->GetSafeHwnd(); };
    shown.firstLine = qobject_cast<QLabel*>(widget(CSapLogXmlDialog::IDC_REFRESHED))->text().toStdString();
    shown.warningsShown = !widget(CSapLogXmlDialog::IDC_WARNINGS)->isHidden();
    shown.questionIcon = !qobject_cast<QLabel*>(widget(CSapLogXmlDialog::IDC_ICON))->pixmap().isNull();
    for (const int id : {CSapLogXmlDialog::IDC_REFRESH_LOG, CSapLogXmlDialog::IDC_TRANSACTION_LOG,
                         CSapLogXmlDialog::IDC_XML_RESPONSE})
      shown.usable.push_back(widget(id)->isEnabled());
    qobject_cast<QPushButton*>(widget(IDOK))->click();
  });
  dialog.DoModal();
  return shown;
}

TEST(SapLogXmlDialog, TheLinesFollowTheWarningsAndOnlyFilesThereToOpenAreLinked) {
  CWinApp app(u"Zentara 7");
  const CPrivateFile transaction, response;
  const fs::path elsewhere = fs::temp_directory_path() / ("sap-elsewhere-" + std::to_string(::getpid()) + ".xml");
  std::ofstream(elsewhere) << "<response/>";
  const CString refreshLog = u"/nowhere/refresh_log.txt";
  const struct {
    const char* what;
    bool warnings, logWritten;
    CString transaction, response;
    std::string firstLine;
    bool warningsShown;
    std::vector<bool> usable;
  } cases[] = {
      {"warnings and every log", true, true, transaction.Text(), response.Text(), "Your chart has been refreshed,", true,
       {true, true, true}},
      {"no warnings", false, true, transaction.Text(), response.Text(), "Your chart has been refreshed.", false,
       {true, true, true}},
      {"only the XML response, no refresh log", false, false, CString(), response.Text(),
       "Your chart has been refreshed.", false, {false, false, true}},
      {"a response named outside the program's folder", true, true, transaction.Text(),
       FromUtf8(elsewhere.string()), "Your chart has been refreshed,", true, {true, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CSapLogXmlDialog dialog(refreshLog, c.transaction, c.response, c.warnings, c.logWritten, nullptr);
    const TShown shown = Show(dialog);
    EXPECT_EQ(shown.firstLine, c.firstLine);
    EXPECT_EQ(shown.warningsShown, c.warningsShown);
    EXPECT_EQ(shown.usable, c.usable);
    EXPECT_TRUE(shown.questionIcon);
  }
  fs::remove(elsewhere);
}

}  // namespace
