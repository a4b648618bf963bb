#pragma once
// The font and text format that a rich text's own character formats give.
#include <string>

#include "VLZtxx/records/CTextStyle.h"
#include "vlx/XLocaleInfo.h"

namespace vlx {

// The start style with every character's style merged over it in turn (the whole text's style
// when it has no character); alignment and word wrap stay the start style's.
CTextStyle DerivedTextStyle(XRichText& service, const CTextStyle& start, const std::u16string& text);

}  // namespace vlx
