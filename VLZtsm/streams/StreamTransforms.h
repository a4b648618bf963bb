#pragma once
// Whole-stream transforms that project files go through: gzip compression and password
// protection. Both take the stream's content from offset 0 to its end, whatever its position,
// and rewrite it in place from its start; the seek position afterwards is undefined. Unless
// stated otherwise a result other than 0 leaves the stream's content as it was.
#include <cstdint>

#include "platform/Stream.h"

enum : int {
  XSTREAM_OK = 0,
  XSTREAM_BAD_SIZE = 103,    // the stream is empty or 4 GiB or larger
  XSTREAM_WRONG_KEY = 200,   // not protected with this key, or not protected at all
  XSTREAM_NOT_WRITTEN = -1,  // nothing written back: damaged or short content, bad mode, no key
  XSTREAM_FAILED = -2,       // memory ran out or the stream failed to read or write
};

extern "C" {
// Mode 0 compresses, 1 decompresses (content without the gzip magic stays as it is); any other
// mode changes nothing and returns 0.
int XCompressStream(IStream* stream, int mode);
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
