#include "sections/MarkupWriteContext.h"

#include "sections/AuxLines.h"
#include "sections/FreeObjects.h"
#include "sections/Hierarchy.h"
#include "sections/Parameters.h"
#include "sections/Titles.h"

namespace ZT4_WRITE {

bool MarkupWriteContext::WriteDocument() {
  if (!BuildSkeleton()) return false;
  Sections& s = Section();
  WriteParameters(*this);
  AppendSection(s.fieldDefs);
  AppendSection(s.hierarchy);
  if (!WriteHierarchy(*this) || !WriteTitles(*this) || !WriteAuxLines(*this) || !WriteFreeObjects(*this)) return false;
  AppendBreak(s.hierarchy, "");
  AppendSection(s.people);
  AppendBreak(s.fieldDefs, "");
  AppendBreak(s.people, "");
  AppendSection(s.titles);
  AppendSection(s.layouts);
  AppendSection(s.styles);
  AppendBreak(s.styles, "");
  // The box layouts come last: writing the hierarchy stores them.
  if (!WriteStyleRecords() || !m_layouts.WriteAll(*this, s.layouts, ZT4::kIndent)) return false;
  AppendBreak(s.layouts, "");
  return true;
}

}  // namespace ZT4_WRITE
