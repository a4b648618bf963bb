// A library for the loader's tests, marked when built with ZT_TEST_MARKER. Loading it runs its
// static constructor, which writes the file ZT_LOAD_TRACE names, so a test sees whether any of
// its code ever ran.
#include <cstdlib>
#include <fstream>

#include "platform/ModuleDescription.h"

#ifdef ZT_TEST_MARKER
ZT_MODULE_DESCRIPTION(ZT_TEST_MARKER);
#endif

namespace {

struct CLoadTrace {
  CLoadTrace() {
    if (const char* path = std::getenv("ZT_LOAD_TRACE")) std::ofstream(path) << "loaded\n";
  }
} g_trace;

}  // namespace

extern "C" __attribute__((visibility("default"))) int MarkedModuleAnswer() { return 42; }
