// A library with the adapter exports but without the adapter description. Loading it runs its
// static constructor, which writes the file ZT_UNMARKED_TRACE names, so a test sees whether it
// was ever loaded.
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace {

struct CLoadTrace {
  CLoadTrace() {
    if (const char* path = std::getenv("ZT_UNMARKED_TRACE")) std::ofstream(path) << "loaded\n";
  }
} g_trace;

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t AdapterInfo(void*) { return 0; }
extern "C" __attribute__((visibility("default"))) bool Init(void*) { return true; }
