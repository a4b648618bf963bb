#include "ZtUpload/FtpReplies.h"

#include <cctype>

namespace {

bool StartsWithCode(std::string_view line) {
  return line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
         std::isdigit(static_cast<unsigned char>(line[1])) && std::isdigit(static_cast<unsigned char>(line[2]));
}

int CodeOf(std::string_view line) { return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0'); }

// The line that ends a multi-line reply: its code and a blank (or nothing more).
bool IsFinalLine(std::string_view line, std::string_view code) {
  return line.substr(0, 3) == code && (line.size() == 3 || line[3] == ' ' || line[3] == '\r' || line[3] == '\n');
}

}  // namespace

EFtpReplyParse TakeFtpReply(std::string& received, bool atEnd, CFtpReply& reply) {
  const std::string_view text(received);
  if (text.empty()) return atEnd ? EFtpReplyParse::Malformed : EFtpReplyParse::Incomplete;
  if (!StartsWithCode(text)) {
    return text.size() < 3 && !atEnd && text.find('\n') == std::string_view::npos ? EFtpReplyParse::Incomplete
                                                                                    : EFtpReplyParse::Malformed;
  }
  const std::string_view code = text.substr(0, 3);
  const bool multiLine = text.size() > 3 && text[3] == '-';
  // Lines end at LF; servers that send a bare LF are read too.
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    const bool complete = lf != std::string_view::npos;
    if (!complete && !atEnd) break;
    const std::size_t end = complete ? lf + 1 : text.size();
    const std::string_view line = text.substr(start, end - start);
    if (!multiLine || (start > 0 && IsFinalLine(line, code))) {
      reply.code = CodeOf(code);
      reply.text.assign(text.substr(0, end));
      received.erase(0, end);
      return EFtpReplyParse::Complete;
    }
    start = end;
  }
  if (atEnd || received.size() > kMaxFtpReply) return EFtpReplyParse::Malformed;
  return EFtpReplyParse::Incomplete;
}
