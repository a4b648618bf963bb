#pragma once
// A host whose only service is the fixed en-US locale, so that numbers and dates read and print
// the same on every machine.
#include "NullHost.h"
#include "VLZtxx/CFixedLocaleInfo.h"

class CFixedLocaleHost : public CNullHost {
public:
  XLocaleInfo* getLocaleInfo() const override { return &m_locale; }

private:
  mutable CFixedLocaleInfo m_locale;
};
