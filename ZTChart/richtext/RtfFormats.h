#pragma once
// Character properties that rich text keeps beyond what Qt draws: the protection, kerning and
// spacing of field-tag marks and the font's character set. They live in user properties of
// QTextCharFormat, so they travel with the text and never change its look.
#include <QTextFormat>

namespace rtf {

enum ECharProperty : int {
  kProtected = QTextFormat::UserProperty + 1,  // bool
  kKerning = QTextFormat::UserProperty + 2,    // int, tag marks: (kind + 1) * 1000 + sequence
  kSpacing = QTextFormat::UserProperty + 3,    // int, tag marks: the format code
  kCharSet = QTextFormat::UserProperty + 4,    // int, the GDI character set of the font
};

}  // namespace rtf
