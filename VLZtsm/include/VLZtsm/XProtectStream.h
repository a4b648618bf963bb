#pragma once
// Password protection of a whole stream, which project files go through. The stream's content is
// taken from offset 0 to its end, whatever its position, and rewritten in place from its start;
// the seek position afterwards is undefined.
#include <cstdint>

#include "VLZtsm/XStreamResult.h"
#include "platform/Stream.h"

extern "C" {
// Mode 0 protects, 1 removes the protection. The key is the password's byte form and has at
// least one byte. Removing the protection from a stream that holds only the header empties it
// and returns XSTREAM_NOT_WRITTEN.
int XProtectStream(IStream* stream, int mode, const char* key, int keyLength);
}

// The constants of the protection cipher. Every stream protected with one set of values must be
// read with the same values, so they change only for a whole installation.
struct XProtectSettings {
  uint32_t expansionLength = 252;  // bytes of expanded key: a multiple of 3, at least 6
  uint8_t multiplier = 167;

  bool IsValid() const { return expansionLength >= 6 && expansionLength % 3 == 0; }
};

// False, with nothing changed, for invalid settings.
bool XSetProtectSettings(const XProtectSettings& settings);
XProtectSettings XGetProtectSettings();
