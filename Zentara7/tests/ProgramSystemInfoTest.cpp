// Help > "System Info...": the system-information program shown from the main window on a virtual X
// display (tests/programs/SystemInfoRun.cpp) with the test's own desktop programs and a private
// CUPS queue, and a start that finds no program.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ProgramRun.h"
#include "app/SystemInfo.h"
#include "platform/ui/Wnd.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string PercentDecoded(const std::string& text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      decoded += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

TEST(ProgramSystemInfoTest, TheReportShowsWhileTheMainWindowWaitsAndNamesTheDesktopsPrograms) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  const char* queue = std::getenv("ZT_CUPS_QUEUE");
  if (!queue) GTEST_SKIP() << "runs under testsupport/private-cups.sh";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  for (const char* entry : {"zt-browser", "zt-writer", "zt-calc", "zt-slides", "zt-pdf"})
    WriteFile(folders.Data() / "applications" / (std::string(entry) + ".desktop"),
              std::string("[Desktop Entry]\nType=Application\nName=Test ") + (entry + 3) + "\nExec=true %u\n");
  WriteFile(folders.Root() / "config" / "mimeapps.list",
            "[Default Applications]\n"
            "x-scheme-handler/http=zt-browser.desktop\nx-scheme-handler/https=zt-browser.desktop\n"
            "text/html=zt-browser.desktop\napplication/pdf=zt-pdf.desktop\n"
            "application/vnd.openxmlformats-officedocument.wordprocessingml.document=zt-writer.desktop\n"
            "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet=zt-calc.desktop\n"
            "application/vnd.openxmlformats-officedocument.presentationml.presentation=zt-slides.desktop\n");
  const fs::path bin = folders.Root() / "bin", record = folders.Root() / "mailto.txt";
  WriteFile(bin / "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"$ZT_MAILTO_RECORD.part\"\nmv \"$ZT_MAILTO_RECORD.part\" \"$ZT_MAILTO_RECORD\"\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  auto env = folders.VirtualDisplayEnvironment("system-info");
  env["PATH"] = bin.string() + ":" + env["PATH"];
  env["ZT_MAILTO_RECORD"] = record.string();
  const program::Outcome run = folders.RunWith(
      "/usr/bin/xvfb-run", program::VirtualDisplay({ZT_SYSINFO_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  std::ifstream file(record, std::ios::binary);
  const std::string mailto((std::istreambuf_iterator<char>(file)), {});
  const std::string head = "mailto:" + std::string(ZT_SUPPORT_MAIL) + "?subject=Zentara%20System%20Information&body=";
  ASSERT_EQ(mailto.substr(0, head.size()), head) << run.errors;
  const std::string report = PercentDecoded(mailto.substr(head.size()));
  for (const std::string& line :
       {std::string("\r\nWeb Browser:\t\tTest browser \t\r\n"),
        std::string("\r\nOffice Programs:\t\tTest writer \tTest calc \tTest slides \t\r\n"),
        std::string("\r\nPDF Reader:\tTest pdf \t\r\n"),
        std::string("\r\nPrinters:\t\t\t") + queue + " (", std::string(") (Default)\r\n")})
    EXPECT_NE(report.find(line), std::string::npos) << line << "\nin\n" << report;
}

// Counts the times the window was disabled.
class CDisableCount : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange && !static_cast<QWidget*>(watched)->isEnabled()) ++disabled;
    return false;
  }
  int disabled = 0;
};

struct CWidgetWnd : CWnd {
  using CWnd::Attach;
  using CWnd::Detach;
};

TEST(ProgramSystemInfoTest, WithoutTheProgramTheWindowStaysEnabled) {
  QWidget widget;
  CWidgetWnd window;
  window.Attach(&widget);
  CDisableCount count;
  widget.installEventFilter(&count);
  RunSystemInfo(&window, "zentara7-no-such-program");
  EXPECT_TRUE(window.IsWindowEnabled());
  EXPECT_EQ(count.disabled, 0);
  window.Detach();
}

}  // namespace
