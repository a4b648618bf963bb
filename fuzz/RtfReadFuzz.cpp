// Rich text comes from project files and the clipboard: reading any text ends, and what the writer
// makes of the result reads back without an error.
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzQt.h"
#include "ZTChart/richtext/RtfReader.h"
#include "ZTChart/richtext/RtfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnsureQtApplication();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  rtf::CRtfReader reader({.maxDepth = 64, .maxTextLength = 1 << 16, .maxFonts = 64, .maxColours = 64});
  QTextDocument document;
  reader.Read(input, document);
  QTextDocument again;
  if (!rtf::CRtfReader().Read(rtf::WriteRtf(document), again)) std::abort();
  if (again.toPlainText() != document.toPlainText()) std::abort();
  return 0;
}
