#include "drivers/CWriter.h"

#include "document/CMarkupSchemaFile.h"
#include "document/MarkupNames.h"
#include "sections/MarkupWriteContext.h"
#include "drivers/CSaveErrors.h"
#include "vlx/XProject.h"

namespace ZT4 {

CWriter::CWriter(XSaveFilter* sink, std::string schemaFolder) : m_sink(sink), m_schemaFolder(std::move(schemaFolder)) {}

bool CWriter::GetErrors(XProject* project, XIterator** errors) { return FindSaveErrors(project, errors); }

int CWriter::BuildBytes(XProject* project, std::string& bytes) {
  bytes.clear();
  // The schema must be there and load, although the build does not validate against it.
  xml::CXmlSchema schema;
  if (!project || !schema.Load(SchemaPath(m_schemaFolder))) return kFailed;
  xml::CXmlDocument document;
  try {
    ZT4_WRITE::MarkupWriteContext context(document, project);
    if (!context.WriteDocument()) return kFailed;
  } catch (...) {
    return kFailed;
  }
  if (!document.Save(kEncoding, bytes)) return kFailed;
  return bytes.empty() ? kEmptyOutput : 0;
}

int CWriter::Write(XProject* project) {
  std::string bytes;
  const int result = BuildBytes(project, bytes);
  if (result != 0) return result;
  if (!m_sink || m_sink->Write(bytes.data(), static_cast<long>(bytes.size())) != static_cast<int>(bytes.size()))
    return kFailed;
  return 0;
}

}  // namespace ZT4
