// An FTP site's address as a publish job stores it: parsed into its parts, and shown with its
// password hidden. A password the parser finds never shows.
#include <string>

#include "FuzzSupport.h"
#include "ZtUpload/FtpUrl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString address = FromUtf8(std::string(reinterpret_cast<const char*>(data), size));
  CFtpUrl url;
  const bool parsed = ParseFtpUrl(address, url);
  const CString shown = HideFtpPassword(address);
  if (parsed) {
    FuzzCheck(!url.server.IsEmpty() && (url.port == -1 || (url.port >= 1 && url.port <= 65535)), "a bad server or port");
    // The scheme's six characters, the user, then the password hidden.
    if (!url.password.IsEmpty())
      FuzzCheck(shown.Mid(6).Left(url.user.GetLength() + 5) == url.user + u":***@", "a password shown");
  }
  return 0;
}
