#pragma once
// FTP server replies as RFC 959 frames them: a line "ddd text", or a first line "ddd-text" and
// further lines up to the line that starts with the same code and a blank.
#include <cstddef>
#include <string>

struct CFtpReply {
  int code = 0;
  std::string text;  // every line, with its line ends
};

enum class EFtpReplyParse { Complete, Incomplete, Malformed };

// Takes one reply off the front of the received bytes. At the end of the connection (atEnd) a
// last line without CR LF completes the reply. A reply that does not start with a code, or that
// outgrows kMaxFtpReply bytes, is malformed.
EFtpReplyParse TakeFtpReply(std::string& received, bool atEnd, CFtpReply& reply);

constexpr std::size_t kMaxFtpReply = 64 * 1024;
