// Help > "System Info..." in the program on a virtual X display: the command starts the
// system-information program, whose window xdotool finds by its caption; while it shows, the main
// window is disabled. xdotool clicks its "E-Mail" button, waits for the file that the recording
// xdg-open (first on PATH) writes, then clicks OK; the main window is enabled again afterwards.
// Each check that fails prints "FAIL <what>"; the exit status is the number of failures.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ChartWindowRun.h"

namespace {

using namespace runchecks;

constexpr UINT kSystemInfoCommand = 149;
constexpr int kWaitMilliseconds = 20000;

// What xdotool prints; empty when it fails or outlives the wait.
std::string Xdotool(const QStringList& arguments) {
  QProcess xdotool;
  xdotool.start("xdotool", arguments);
  if (!xdotool.waitForStarted() || !xdotool.waitForFinished(kWaitMilliseconds)) {
    xdotool.kill();
    xdotool.waitForFinished();
    return {};
  }
  return xdotool.exitCode() == 0 ? xdotool.readAllStandardOutput().toStdString() : std::string();
}

int Geometry(const std::string& shell, const char* name) {
  const std::string key = std::string("\n") + name + "=";
  const size_t at = ("\n" + shell).find(key);
  return at == std::string::npos ? -1 : std::atoi(shell.c_str() + at + key.size() - 1);
}

// Clicks the point of the window given in its template's dialog units (433 by 258).
void ClickAt(const std::string& window, int x, int y) {
  const std::string shell = Xdotool({"getwindowgeometry", "--shell", QString::fromStdString(window)});
  const int left = Geometry(shell, "X"), top = Geometry(shell, "Y"), width = Geometry(shell, "WIDTH"),
            height = Geometry(shell, "HEIGHT");
  Check(width > 0 && height > 0, "the system-information window has a size");
  Xdotool({"mousemove", "--sync", QString::number(left + width * x / 433), QString::number(top + height * y / 258),
           "click", "1"});
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const std::filesystem::path record = std::getenv("ZT_MAILTO_RECORD") ? std::getenv("ZT_MAILTO_RECORD") : "";
  return RunInChartWindow([&](CMDIFrameWnd& frame, CChildFrame&, CZentaraView&) {
    bool disabledWhileShown = false, found = false;
    // Runs inside the command's wait for the program.
    QTimer::singleShot(0, [&] {
      const std::string window = Xdotool({"search", "--sync", "--onlyvisible", "--name", "Zentara System Information"});
      found = !window.empty();
      Check(found, "the window \"Zentara System Information\" shows");
      if (!found) return;
      const std::string id = window.substr(0, window.find('\n'));
      disabledWhileShown = !frame.IsWindowEnabled();
      ClickAt(id, 402, 222);
      QElapsedTimer waited;
      waited.start();
      while (!std::filesystem::exists(record) && !waited.hasExpired(kWaitMilliseconds)) QApplication::processEvents();
      Check(std::filesystem::exists(record), "E-Mail hands a mailto: text to xdg-open");
      ClickAt(id, 402, 244);
    });
    frame.SendMessage(WM_COMMAND, kSystemInfoCommand, 0);
    Check(found && disabledWhileShown, "the main window is disabled while the program shows");
    Check(frame.IsWindowEnabled(), "the main window is enabled once the program ends");
  });
}
