#pragma once
// The glyph name of a character, which lets a reader of the PDF tell the character again: the
// name the Adobe Glyph List For New Fonts gives it, else "uni" and its code in four upper-case
// hexadecimal digits.
#include <string>

std::string GetGlyphName(char16_t code);
