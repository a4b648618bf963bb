#include "platform/ooxml/XmlWriter.h"

#include <libxml/xmlwriter.h>

namespace ooxml {

namespace {

const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

bool Allowed(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

CXmlWriter::CXmlWriter() : m_buffer(xmlBufferCreate()), m_writer(xmlNewTextWriterMemory(m_buffer, 0)) {
  // The buffer's default growth copies the whole part at each step: large parts took quadratic time.
  if (m_buffer) xmlBufferSetAllocationScheme(m_buffer, XML_BUFFER_ALLOC_DOUBLEIT);
  xmlTextWriterStartDocument(m_writer, "1.0", "UTF-8", "yes");
}

CXmlWriter::~CXmlWriter() {
  if (m_writer) xmlFreeTextWriter(m_writer);
  xmlBufferFree(m_buffer);
}

CXmlWriter& CXmlWriter::Start(const char* name) {
  xmlTextWriterStartElement(m_writer, X(name));
  return *this;
}

CXmlWriter& CXmlWriter::Attr(const char* name, std::string_view value) {
  const std::string text(value);
  xmlTextWriterWriteAttribute(m_writer, X(name), X(text.c_str()));
  return *this;
}

CXmlWriter& CXmlWriter::Attr(const char* name, int64_t value) { return Attr(name, std::to_string(value)); }

CXmlWriter& CXmlWriter::Text(std::string_view utf8) {
  const std::string text(utf8);
  xmlTextWriterWriteString(m_writer, X(text.c_str()));
  return *this;
}

CXmlWriter& CXmlWriter::End() {
  xmlTextWriterEndElement(m_writer);
  return *this;
}

CXmlWriter& CXmlWriter::Element(const char* name, std::string_view utf8) { return Start(name).Text(utf8).End(); }

std::string CXmlWriter::Finish() {
  xmlTextWriterEndDocument(m_writer);
  xmlFreeTextWriter(m_writer);
  m_writer = nullptr;
  return std::string(reinterpret_cast<const char*>(xmlBufferContent(m_buffer)), size_t(xmlBufferLength(m_buffer)));
}

std::string XmlText(std::u16string_view text) {
  std::u16string kept;
  kept.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      kept += c;
      kept += text[++i];
    } else if (Allowed(c) && !(c >= 0xD800 && c <= 0xDFFF)) {
      kept += c;
    }
  }
  return ToUtf8(kept);
}

}  // namespace ooxml
