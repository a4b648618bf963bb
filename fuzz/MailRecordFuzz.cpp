// The mail settings record comes from the options store and from the command line of the mail
// delivery program: any bytes either read as far as their pieces fit or not at all, a count is
// never trusted before it is checked, and what was read writes back within its own size.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "VLZtsm/SMTPSettingsStrings.h"

namespace {

// Sealed passwords are opened with a key of this run's own, never the user's.
const bool g_ownKey = [] {
  char folder[] = "/tmp/zt-mailfuzz-XXXXXX";
  return mkdtemp(folder) && setenv("XDG_CONFIG_HOME", folder, 1) == 0;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CSMTPSettingsStrings settings;
  const size_t consumed = settings.Read(data, size);
  FuzzCheck(consumed <= size, "read past the record");
  settings.m_rememberPassword = false;
  const size_t needed = settings.Write(nullptr, 0);
  std::vector<uint8_t> copy(needed);
  FuzzCheck(settings.Write(copy.data(), copy.size()) == needed, "a record did not fit the size it asked for");
  CSMTPSettingsStrings again;
  FuzzCheck(again.Read(copy.data(), copy.size()) == needed && again.m_server == settings.m_server, "a written record read back otherwise");
  (void)g_ownKey;
  return 0;
}
