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
    // The password, as it stands in the address behind the user's first colon, is hidden.
    if (!url.password.IsEmpty())
      FuzzCheck(shown.Find(u":***@", 6) >= 0 && shown.Find(u":***@", 6) == address.Find(u':', 6), "a password shown");
  }
  return 0;
}
