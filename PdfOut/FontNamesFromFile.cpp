#include "PdfOut/FontNamesFromFile.h"

#include "cff/FontNameTable.h"

CFontFileNames FontNamesFromFile(const std::vector<uint8_t>& file, int32_t weight, bool italic) {
  const COutlineFace face(file);
  LOGFONTW font{};
  font.lfWeight = weight;
  font.lfItalic = italic;
  const CFontNameTable names(face, font);
  CFontFileNames out;
  out.hasPostScript = names.GetPostScriptName(out.postScript);
  out.hasUnique = names.GetUniqueName(out.unique);
  return out;
}
