#pragma once
// The "A85" filter: bytes as Ascii85 text inside one CDATA section. Every "]]" is spread to
// "] ] " so that the text never holds the CDATA end; texts longer than 80 characters are cut into
// indented lines of 72. Reading removes the spreading and all white space before decoding.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

namespace ZT4 {

std::string EncodeA85Text(const void* bytes, size_t length);
inline std::string EncodeA85Text(std::string_view bytes) { return EncodeA85Text(bytes.data(), bytes.size()); }
// A byte block is encoded twice: its Ascii85 text is itself the text of the filter.
std::string EncodeA85Block(const void* bytes, size_t length);

// The text as written back to plain Ascii85 characters.
std::string CleanA85Text(std::string_view text);
// The decoded bytes; false when nothing is left to decode or the text decodes to fewer bytes
// than its length promises.
bool DecodeA85Text(std::string_view text, std::vector<BYTE>& bytes);

}  // namespace ZT4
