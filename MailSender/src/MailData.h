#pragma once
// The mail-data record the mail sender reads from its standard input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CString.h"

namespace mailsender {

// How a run of the mail sender ends: its exit code.
enum EOutcome : int { kSent = 0, kCancelled = 1, kNotSent = 2, kNoRecord = 3 };

enum EMethod : int32_t { kMapi = 0, kSmtp = 1 };

struct CMailData {
  std::vector<CString> to, cc, bcc, files, names;
  CString subject, body, reserved;
  int32_t method = kMapi;
  bool quiet = false;
  CString settings;  // the ASCII85 text of the mail settings block
};

// False for a negative count or length, or a record that ends before its last field.
bool ReadMailData(const uint8_t* bytes, size_t size, CMailData& mail);

// The longest record the mail sender takes.
constexpr size_t kLongestRecord = 64u << 20;
// Everything the descriptor gives up to its end, read again where a signal interrupts the read;
// false when it is longer than a record may be or cannot be read.
bool ReadMailRecord(int descriptor, std::string& record);

}  // namespace mailsender
