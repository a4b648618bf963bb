// Serializer modules for the registry's library tests: one that answers a module of one entry;
// built with ZT_NO_MODULE, one whose entry function answers none; with ZT_NO_ENTRY, one without
// the entry function.
#include "VLZtxx/files/XSerializer.h"

namespace {

// Kind 77 for ".zttest": its reader factory hands out no reader but says it took the source.
bool AcceptEverything(XReadFilter*, XDataReader** out, int, XSerializer*) {
  *out = nullptr;
  return true;
}

class CTestModule final : public XSerializerModule {
public:
  CTestModule() {
    m_entry.kind = 77;
    m_entry.extension = u".zttest";
    m_entry.reader = AcceptEverything;
    count = 1;
    entries = &m_entry;
  }

private:
  XSerializerEntry m_entry;
};

}  // namespace

#ifndef ZT_NO_ENTRY
extern "C" __attribute__((visibility("default"))) XSerializerModule* EnumSerializers() {
#ifdef ZT_NO_MODULE
  return nullptr;
#else
  return new CTestModule;
#endif
}
#else
extern "C" __attribute__((visibility("default"))) int NotASerializerLibrary() { return 0; }
#endif
