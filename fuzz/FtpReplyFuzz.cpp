// What an FTP server sends: the control connection's bytes taken reply by reply, the same bytes
// as a folder listing and as a reply to PASV. Every reply taken is a prefix of what was received.
#include <string>

#include "FuzzSupport.h"
#include "ZtUpload/CSslFtp.h"
#include "ZtUpload/FtpListing.h"
#include "ZtUpload/FtpReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string received = input;
  std::size_t taken = 0;
  CFtpReply reply;
  for (bool atEnd : {false, true}) {
    while (TakeFtpReply(received, atEnd, reply) == EFtpReplyParse::Complete) {
      FuzzCheck(reply.code >= 0 && reply.code <= 999, "a reply code outside three digits");
      FuzzCheck(!reply.text.empty() && input.compare(taken, reply.text.size(), reply.text) == 0,
                "a reply that is not what was received");
      taken += reply.text.size();
      FuzzCheck(taken + received.size() == size, "bytes lost between replies");
    }
  }
  for (const CFtpListEntry& entry : ParseFtpListing(input))
    FuzzCheck(!entry.name.empty() && entry.name.find_first_of("\r\n") == std::string::npos, "a listed name with a line end");
  FuzzCheck(CSslFtp::PassivePort(input) <= 65535, "a passive port outside the port range");
  CSslFtp::RetValueAnalize(input.c_str(), static_cast<int>(size), nullptr);
  return 0;
}
