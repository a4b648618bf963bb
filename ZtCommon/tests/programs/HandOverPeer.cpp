// One instance of the program for the hand-over tests, by ZT_PEER_MODE:
//   "receive": shows a main frame that takes hand-overs and prints what it is asked and given
//              ("request", "open <file>", "print <file>") until its standard input closes;
//              ZT_PEER_PREVIEW=1 makes it a frame in print preview, ZT_PEER_SLOW=<ms> makes it
//              answer a request that much later.
//   "send":    parses its own command line and hands it over; exit code 0 when a running
//              instance took it, 3 when it goes on by itself.
#include <QApplication>
#include <QSocketNotifier>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "ZtCommon/ZentaraBaseApp.h"
#include "platform/CommandLine.h"
#include "platform/ui/Wnd.h"

namespace {

int EnvNumber(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : 0;
}

class CPeerApp : public CZentaraBaseApp {
public:
  CPeerApp() { m_strWndPropName = u"Zentara7"; }
  BOOL ProcessShellCommand(CCommandLineInfo& info) override {
    const char* verb = info.m_nShellCommand == CCommandLineInfo::FileOpen       ? "open"
                       : info.m_nShellCommand == CCommandLineInfo::FilePrint    ? "print"
                       : info.m_nShellCommand == CCommandLineInfo::FilePrintTo ? "printto"
                                                                                 : "other";
    std::printf("%s %s\n", verb, ToUtf8(info.m_strFileName.str()).c_str());
    std::fflush(stdout);
    return TRUE;
  }
  bool HandOver(CParamParser& params) { return TryOpenInRunnedInstance(&params); }
};

// The main frame's part of the hand-over, as the main frame base will do it.
class CPeerFrame : public CWnd {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == g_nOpenFileRequestMsg) {
      std::printf("request\n");
      std::fflush(stdout);
      std::this_thread::sleep_for(std::chrono::milliseconds(EnvNumber("ZT_PEER_SLOW")));
      return CHandOverReceiver::AnswerOpenFileRequest(EnvNumber("ZT_PEER_PREVIEW") == 1);
    }
    if (message == WM_COPYDATA)
      return CHandOverReceiver::ReceiveCommandLine(*this, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

int Receive(int argc, char** argv) {
  QApplication qt(argc, argv);
  CPeerApp app;
  CPeerFrame frame;
  if (!frame.Create(nullptr, u"Zentara7", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}, nullptr, 0)) return 2;
  frame.ShowWindow(SW_SHOW);
  if (!CHandOverReceiver::PublishFrame(frame)) return 2;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char byte;
    if (::read(STDIN_FILENO, &byte, 1) <= 0) QApplication::quit();
  });
  std::printf("ready\n");
  std::fflush(stdout);
  return QApplication::exec();
}

int Send() {
  CPeerApp app;
  CParamParser params;
  if (params.ParseLine(GetCommandLineW(), true) != CParamParser::ErrNone) return 2;
  return app.HandOver(params) ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = std::getenv("ZT_PEER_MODE") ? std::getenv("ZT_PEER_MODE") : "";
  if (mode == "receive") return Receive(argc, argv);
  if (mode == "send") return Send();
  return 2;
}
