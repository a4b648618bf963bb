#pragma once
// A logical font as the Qt font that widgets show it in: the height in pixels (negative: the em
// height), the weight, italic, underline and strike-out.
#include <QFont>

#include "platform/LogFont.h"

QFont QFontFromLogFont(const LOGFONT& logfont);
