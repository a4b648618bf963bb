#pragma once
// Reads the RTF that the system stores into a QTextDocument: fonts with their character sets,
// colours, sizes, bold, italic, underline, strike-out, background, the marks of field tags,
// paragraph alignment, line breaks, tabs and Unicode. Unknown destinations are skipped. A
// paragraph that names no alignment keeps the one of the paragraph it is read into, if any.
// The reader is bounded: a text nested too deep, too long or with too many fonts or colours,
// and a damaged text, leave in the document what came before the fault and report an error.
#include <QString>
#include <string_view>

#include "ZTChart/ZTChartApi.h"

class QTextCursor;
class QTextDocument;

namespace rtf {

struct ZTCHART_API CReadLimits {
  int maxDepth = 128;
  int maxTextLength = 1 << 20;  // UTF-16 units
  int maxFonts = 1024;
  int maxColours = 1024;
};

class ZTCHART_API CRtfReader {
public:
  explicit CRtfReader(CReadLimits limits = {}) : m_limits(limits) {}

  // Replaces the document's content. False, with the reason in Error(), for a damaged text.
  bool Read(std::string_view rtf, QTextDocument& document);
  // Inserts at the cursor, which ends after the inserted text.
  bool Insert(std::string_view rtf, QTextCursor& cursor);
  const QString& Error() const { return m_error; }

private:
  CReadLimits m_limits;
  QString m_error;
};

}  // namespace rtf
