#include "document/DocumentWriteContext.h"

namespace ZT4_WRITE {

DocumentWriteContext::DocumentWriteContext(xml::CXmlDocument& document, XProject* project)
    : CMarkupElements(document), m_project(project) {}

LONG DocumentWriteContext::SetRecordId(xmlNodePtr element) {
  const LONG number = m_recordCounter;
  SetNumberedId(element, "id", "Record_", m_recordCounter);
  return number;
}

bool DocumentWriteContext::BuildSkeleton() {
  if (!LoadTemplate()) return false;
  Sections& s = m_sections;
  s.parameters = CreateElement("parameters");
  s.fieldDefs = CreateElement("fieldDefs");
  s.hierarchy = CreateElement("hierarchy");
  s.people = CreateElement("people");
  s.titles = CreateElement("titles");
  s.layouts = CreateElement("layouts");
  s.styles = CreateElement("styles");
  for (auto [slot, name] : {std::pair{&s.files, "files"}, {&s.backgrounds, "backgrounds"}, {&s.photos, "photos"},
                            {&s.shadows, "shadows"}, {&s.arrows, "arrows"}, {&s.lines, "lines"}, {&s.boxes, "boxes"},
                            {&s.fonts, "fonts"}, {&s.texts, "texts"}, {&s.spaces, "spaces"}, {&s.branches, "branches"},
                            {&s.prints, "prints"}, {&s.charts, "charts"}, {&s.amounts, "amounts"}}) {
    *slot = CreateElement(name);
    AppendBreak(s.styles, "");
    xmlAddChild(s.styles, *slot);
    AppendBreak(s.styles, "");
  }
  return true;
}

}  // namespace ZT4_WRITE
