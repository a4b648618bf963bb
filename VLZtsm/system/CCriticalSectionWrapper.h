#pragma once
// A plain lock that its holder may take again; each Lock needs its Unlock.
#include "platform/Sync.h"

class CCriticalSectionWrapper {
public:
  CCriticalSectionWrapper();
  ~CCriticalSectionWrapper();
  CCriticalSectionWrapper(const CCriticalSectionWrapper&) = delete;
  CCriticalSectionWrapper& operator=(const CCriticalSectionWrapper&) = delete;

  void Lock();
  void Unlock();

private:
  CCriticalSection m_section;
};
