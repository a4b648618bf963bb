#pragma once
// Rich texts written for older file versions, which do not know every auto-text tag.
#include <string>

#include "vlx/XLocaleInfo.h"

namespace vlx {

// The text to write for the version: the tags it does not know become their values in the
// sub-chart the text is shown in; the text as stored when it holds none of them.
std::u16string OlderFileText(XRichText* service, const CTextStyle& style, const std::u16string& text, XChSubChart* shownIn,
                             DWORD version);

}  // namespace vlx
