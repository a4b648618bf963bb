#pragma once
// The base-85 text form of binary blobs in project files. Full groups follow the published code
// ("z" for four zero bytes, no delimiters); a final partial group keeps only its low digits, so
// a published decoder does not read these texts back.
#include <string>

#include "platform/Types.h"

namespace nsPID {

void Ascii85Encode(const void* bytes, size_t length, std::string& text);
// With capacity 0 answers the decoded size of the text without decoding; otherwise decodes into
// the block, dropping what does not fit, and answers the bytes written.
size_t Ascii85Decode(const char* text, size_t capacity, void* out);

}  // namespace nsPID
