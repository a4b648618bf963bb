#include "system/CProfiler.h"

#include <sys/resource.h>

CProfiler::CProfiler(const char* name, bool flag) : m_name(name ? name : ""), m_flag(flag) {}

int64_t CProfiler::ThreadUserTime() {
  rusage usage{};
  if (getrusage(RUSAGE_THREAD, &usage) != 0) return 0;
  return int64_t(usage.ru_utime.tv_sec) * 10000000 + int64_t(usage.ru_utime.tv_usec) * 10;
}

CProfiler::CEntry::CEntry(CProfiler& profiler) : m_profiler(profiler), m_lastMark(ThreadUserTime()) {
  m_profiler.m_total -= m_lastMark;
}

CProfiler::CEntry::~CEntry() {
  m_profiler.m_total += ThreadUserTime();
  ++m_profiler.m_count;
}

bool CProfiler::CEntry::Delta(int64_t interval) {
  const int64_t now = ThreadUserTime();
  if (now - m_lastMark < interval) return false;
  m_lastMark = now;
  return true;
}
