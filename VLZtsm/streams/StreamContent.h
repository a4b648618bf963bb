#pragma once
// Moving a stream's whole content in and out in pieces, for the in-place transforms.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Stream.h"

// Content moves in pieces of this many bytes.
constexpr ULONG kStreamPiece = 32768;
// Streams and their transformed content stay below 4 GiB.
constexpr uint64_t kStreamSizeLimit = uint64_t(1) << 32;

// The following return XSTREAM_OK, XSTREAM_BAD_SIZE (empty, or 4 GiB or larger) or XSTREAM_FAILED.
int StreamSize(IStream* stream, uint64_t& size);
// Hands the content from offset 0 to `take` in pieces.
int ReadStream(IStream* stream, const std::function<void(const uint8_t* data, size_t length)>& take);
// Appends the content to `content`.
int ReadStreamContent(IStream* stream, std::vector<uint8_t>& content);
