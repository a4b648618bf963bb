#pragma once
// Case folding that keeps offsets: each letter lower-cased by its simple mapping, so that the
// text keeps its length and every offset into it stays valid.
#include <string>
#include <string_view>

std::u16string LowerKeepingLength(std::u16string_view text);
