// Judges each input by the processor time it takes rather than by the clock, which a loaded
// machine stretches (libFuzzer's own -timeout counts the clock). ZT_FUZZ_CPU_SECONDS sets the
// limit; without it none applies. An input over the limit ends the run as a crash does, so that
// libFuzzer writes the input out. Every fuzz target's entry is reached through here (the link
// wraps LLVMFuzzerTestOneInput).
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int __real_LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

timer_t g_timer;
long g_seconds = 0;

void OverTheLimit(int) {
  static const char kMessage[] = "==ERROR: the input took more processor time than ZT_FUZZ_CPU_SECONDS allows\n";
  if (write(STDERR_FILENO, kMessage, sizeof kMessage - 1) < 0) {
    // Nothing more can be said.
  }
  abort();
}

// The timer counts the processor time of the whole process; false without a limit.
bool StartTimer() {
  const char* text = std::getenv("ZT_FUZZ_CPU_SECONDS");
  g_seconds = text ? std::strtol(text, nullptr, 10) : 0;
  if (g_seconds <= 0) return false;
  struct sigaction action {};
  action.sa_handler = OverTheLimit;
  sigaction(SIGXCPU, &action, nullptr);
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = SIGXCPU;
  return timer_create(CLOCK_PROCESS_CPUTIME_ID, &event, &g_timer) == 0;
}

// 0 disarms.
void Arm(long seconds) {
  itimerspec due{};
  due.it_value.tv_sec = seconds;
  timer_settime(g_timer, 0, &due, nullptr);
}

}  // namespace

extern "C" int __wrap_LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool limited = StartTimer();
  if (limited) Arm(g_seconds);
  const int result = __real_LLVMFuzzerTestOneInput(data, size);
  if (limited) Arm(0);
  return result;
}
