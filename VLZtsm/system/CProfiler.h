#pragma once
// Sums the user-mode processor time that threads spend inside marked scopes (CEntry objects).
// A profiler is used by one thread at a time.
#include <cstdint>
#include <string>

class CProfiler {
public:
  // Measures one scope of the thread that creates it; destroyed on that thread.
  class CEntry {
  public:
    explicit CEntry(CProfiler& profiler);
    ~CEntry();
    CEntry(const CEntry&) = delete;
    CEntry& operator=(const CEntry&) = delete;
    // True, moving the mark to now, when at least the interval (100-ns units) of user time has
    // passed since the last mark.
    bool Delta(int64_t interval);

  private:
    CProfiler& m_profiler;
    int64_t m_lastMark;
  };

  CProfiler(const char* name, bool flag);

  // User time in 100-nanosecond units.
  int64_t GetTotal() const { return m_total; }
  int32_t GetCount() const { return m_count; }
  const std::string& GetName() const { return m_name; }

  // The calling thread's user-mode processor time in 100-nanosecond units.
  static int64_t ThreadUserTime();

private:
  int64_t m_total = 0;
  int32_t m_count = 0;
  std::string m_name;
  // Kept as given; nothing reads it.
  [[maybe_unused]] bool m_flag;
};
