#pragma once
// Interlocked counts and critical sections over the standard library.
#include <atomic>
#include <mutex>

#include "platform/Types.h"

inline LONG InterlockedIncrement(std::atomic<LONG>& value) { return value.fetch_add(1) + 1; }
inline LONG InterlockedDecrement(std::atomic<LONG>& value) { return value.fetch_sub(1) - 1; }
inline LONG InterlockedExchange(std::atomic<LONG>& target, LONG value) { return target.exchange(value); }

// Re-entrant on its owning thread, as a Windows critical section is.
class CCriticalSection {
public:
  void Lock() { m_mutex.lock(); }
  void Unlock() { m_mutex.unlock(); }

private:
  std::recursive_mutex m_mutex;
};

// A mutex that several readers in one process share. Named mutexes of other processes do not
// exist here: the name only says what the lock is for.
class CMutex : public CCriticalSection {
public:
  explicit CMutex(bool initiallyOwned = false, const WCHAR* name = nullptr) {
    (void)name;
    if (initiallyOwned) Lock();
  }
};

// Holds a critical section for the lifetime of the scope.
class CSingleLock {
public:
  explicit CSingleLock(CCriticalSection& section) : m_section(section) { m_section.Lock(); }
  ~CSingleLock() { m_section.Unlock(); }
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;

private:
  CCriticalSection& m_section;
};
