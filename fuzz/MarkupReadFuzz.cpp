// Markup documents come from other tools: any bytes opened as a .ztml file build a project or
// give a result code, through the module the program registers.
#include <cstdint>

#include "FuzzFileHost.h"
#include "FuzzSupport.h"
#include "VLZtml/VLZtml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (XAddSerializer(EnumSerializers), true);
  (void)registered;
  XPtr<XProject> project;
  const int code = FuzzOpenStream({data, data + size}, u".ztml", &project);
  FuzzCheck(code >= -5, "an open gave no result code");
  return 0;
}
