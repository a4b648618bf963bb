#pragma once
// Compression of a whole stream, which project files go through. The stream's content is taken
// from offset 0 to its end, whatever its position, and rewritten in place from its start; the
// seek position afterwards is undefined.
#include <cstdint>
#include <vector>

#include "VLZtsm/XStreamResult.h"
#include "platform/Stream.h"

extern "C" {
// Mode 0 compresses, 1 decompresses (content without the gzip magic stays as it is); any other
// mode changes nothing and returns 0.
int XCompressStream(IStream* stream, int mode);
}

// Modes 0 and 1 on bytes in memory, with the same results: the encoded or decoded content
// replaces `bytes`, which keep what they held on any other result than XSTREAM_OK.
// level: zlib's 0 to 9, or -1 for its default; every level decodes alike.
int XCompressBytes(std::vector<uint8_t>& bytes, int level = -1);
int XDecompressBytes(std::vector<uint8_t>& bytes);
