#pragma once
// What the reader of a published document (web site, PDF file, presentation) may follow from a
// link's address: web, ftp, mail and file addresses, and files named by an absolute path. A script
// ("javascript:"), another program's scheme or a name relative to nothing is no link.
#include <string>
#include <string_view>

#include "ZTChart/ZTChartApi.h"

enum class EPublishedLink { None, Address, File, Mail };

// The scheme before the first colon, lower case; empty when there is none (a single letter
// before the colon is a drive).
ZTCHART_API std::u16string LinkScheme(std::u16string_view address);
// Address: a scheme of http, https, ftp, mailto or file; File: no scheme and an absolute path
// ("/", "\\\\server", "C:\\" or "C:/"); Mail: no scheme and one "@" between other characters;
// None: anything else.
ZTCHART_API EPublishedLink PublishedLinkKind(std::u16string_view address);
