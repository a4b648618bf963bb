#pragma once
// The pages of the format warnings, as the library's HTML resources (ANSI text). The owner fills
// the placeholders in angle brackets before the page is shown.
#include "platform/Types.h"

namespace ViewCtrlPages {

#define ZT_FORMAT_PAGE(text)                                                                         \
  "<html><body oncontextmenu=\"return false\" scroll=\"no\" style=\"background-color: buttonface\">" \
  "<div style=\"font-family: <ZTFontName>; font-size: <ZTFontSize>; LEFT: 0px; POSITION: absolute; " \
  "TOP: 0px;\">" text "</div></body></html>"

inline constexpr BYTE kLostFormat[] = ZT_FORMAT_PAGE(
    "Warning: This file was created with <ZTVersion>. You will need to download a newer version of Zentara to "
    "open this file. Please email our support team at <MailTeam> for more information on upgrading to the latest "
    "version of Zentara or visit <ZentaraSite> for more information.");
inline constexpr BYTE kWarningFormat[] = ZT_FORMAT_PAGE(
    "Warning: This file was created with a newer version of Zentara; some features and formatting may not be "
    "available. Please email our support team at <MailTeam> to get access to the latest version of Zentara.");
inline constexpr BYTE kWarningFormatReader[] = ZT_FORMAT_PAGE(
    "Warning: This file was created with a newer version of Zentara; some features and formatting may not be "
    "available. Please, visit <ZentaraSite> to download the latest version.");
inline constexpr BYTE kLostFormatReader[] = ZT_FORMAT_PAGE(
    "Warning: This file was created with <ZTVersion>. You will need to install a newer version of Zentara to open "
    "this file. Please, visit <ZentaraSite> to download the latest version.");

#undef ZT_FORMAT_PAGE

}  // namespace ViewCtrlPages
