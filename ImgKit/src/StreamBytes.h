#pragma once
// Whole-stream reads and writes for the picture codecs.
#include <vector>

#include "platform/CString.h"
#include "platform/Stream.h"
#include "platform/Types.h"

namespace imgkit {

// The largest picture file that is read whole into memory.
constexpr ULONGLONG kMaxPictureBytes = ULONGLONG(512) << 20;

// Reads the stream from its start; false for a null stream, a read error or a stream above the limit.
bool ReadAllBytes(IStream* stream, std::vector<BYTE>& bytes);
bool ReadFileBytes(const CString& path, std::vector<BYTE>& bytes);
bool WriteAllBytes(IStream* stream, const BYTE* data, size_t length);
// Copies from the source's position to its end in 4096-byte chunks.
bool CopyStream(IStream* source, IStream* target);

}  // namespace imgkit
