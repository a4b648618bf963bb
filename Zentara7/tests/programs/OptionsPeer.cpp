// Another running instance for the options tests: a main window that carries the instance's
// property and reloads its options on the options-changed notice, printing "ready" once and then
// "reloaded <RecentListCount>" for each notice, until its standard input closes.
#include <QApplication>
#include <QSocketNotifier>
#include <unistd.h>

#include <cstdio>

#include "app/ZTOptions.h"
#include "platform/ui/InstanceBus.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

namespace {

class CPeerFrame : public CWnd {
public:
  explicit CPeerFrame(CZTOptions& options) : m_options(options) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != g_nOptionsChangedMsg) return CWnd::WindowProc(message, wParam, lParam);
    m_options.Load();
    std::printf("reloaded %d\n", m_options.m_nRecentListCount);
    std::fflush(stdout);
    return 0;
  }

private:
  CZTOptions& m_options;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  CWinApp app(u"Zentara 7");
  app.SetRegistryKey(u"Velmora");
  CZTOptions options;
  options.Load();
  CPeerFrame frame(options);
  if (!frame.Create(nullptr, u"Zentara7", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}, nullptr, 0)) return 2;
  frame.ShowWindow(SW_SHOW);
  if (!SetProp(frame.GetSafeHwnd(), CZTOptions::kWindowProperty, reinterpret_cast<HANDLE>(1))) return 2;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char byte;
    if (::read(STDIN_FILENO, &byte, 1) <= 0) QApplication::quit();
  });
  std::printf("ready\n");
  std::fflush(stdout);
  return QApplication::exec();
}
