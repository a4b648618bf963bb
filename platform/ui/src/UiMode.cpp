#include "platform/ui/UiMode.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace {

std::mutex g_lock;
std::optional<EUiMode> g_mode;
int g_watchdogTime = 60000;
std::function<void(const CString&)> g_report;

EUiMode ModeFromEnvironment() {
  if (const char* batch = std::getenv("ZT_BATCH"); batch && *batch && std::string(batch) != "0") return EUiMode::Batch;
  const QString platform = QGuiApplication::platformName();
  return platform == "offscreen" || platform == "minimal" ? EUiMode::Batch : EUiMode::Interactive;
}

}  // namespace

EUiMode AfxGetUiMode() {
  std::lock_guard guard(g_lock);
  if (!g_mode) g_mode = ModeFromEnvironment();
  return *g_mode;
}

void AfxSetUiMode(EUiMode mode) {
  std::lock_guard guard(g_lock);
  g_mode = mode;
}

void AfxSetModalWatchdog(int milliseconds, std::function<void(const CString&)> report) {
  std::lock_guard guard(g_lock);
  g_watchdogTime = milliseconds;
  g_report = std::move(report);
}

int AfxGetModalWatchdogTime() {
  std::lock_guard guard(g_lock);
  return g_watchdogTime;
}

void AfxReportModalOverrun(const CString& what) {
  std::function<void(const CString&)> report;
  {
    std::lock_guard guard(g_lock);
    report = g_report;
  }
  if (report) {
    report(what);
  } else {
    std::fprintf(stderr, "modal loop ended by the watchdog: %s\n", ToUtf8(std::u16string_view(what.GetString(), size_t(what.GetLength()))).c_str());
  }
}
