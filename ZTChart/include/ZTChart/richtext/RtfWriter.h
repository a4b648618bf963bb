#pragma once
// Writes a QTextDocument, or a range of it, as RTF in 7-bit form: characters beyond ASCII are
// written as \u with a '?' for readers without Unicode. Paragraphs are separated by \par; the
// last one has none, so reading gives back as many paragraphs as were written.
#include <string>

#include "ZTChart/ZTChartApi.h"

class QTextDocument;

namespace rtf {

// `to` < 0 means the end of the text.
ZTCHART_API std::string WriteRtf(const QTextDocument& document, int from = 0, int to = -1);

}  // namespace rtf
