#include "system/CCriticalSectionWrapper.h"

CCriticalSectionWrapper::CCriticalSectionWrapper() = default;
CCriticalSectionWrapper::~CCriticalSectionWrapper() = default;

void CCriticalSectionWrapper::Lock() { m_section.Lock(); }

void CCriticalSectionWrapper::Unlock() { m_section.Unlock(); }
