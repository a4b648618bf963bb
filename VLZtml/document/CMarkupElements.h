#pragma once
// The element operations of a markup document build: elements in the markup namespace, the line
// feeds and indentation between them, ids, colours and filtered texts.
#include <string>
#include <string_view>

#include "platform/CString.h"
#include "platform/Types.h"
#include "platform/Xml.h"

namespace ZT4 {

class CMarkupElements {
public:
  explicit CMarkupElements(xml::CXmlDocument& document) : m_document(document) {}
  CMarkupElements(const CMarkupElements&) = delete;
  CMarkupElements& operator=(const CMarkupElements&) = delete;

  xml::CXmlDocument& Document() { return m_document; }
  // The document's declaration and an empty root; false when the template does not load.
  bool LoadTemplate();
  xmlNodePtr Root();

  // "ztml:" + the local name, not yet attached.
  xmlNodePtr CreateElement(const char* localName);
  // A line feed followed by the indentation.
  void AppendBreak(xmlNodePtr element, std::string_view indent);
  void AppendChild(xmlNodePtr parent, xmlNodePtr child, std::string_view indent);
  // A new child appended after a break; the new element is answered.
  xmlNodePtr AddChild(xmlNodePtr parent, const char* localName, std::string_view indent);
  // The section goes into the root between line feeds.
  void AppendSection(xmlNodePtr section);

  void SetAttribute(xmlNodePtr element, const char* name, std::string_view utf8);
  void SetAttribute(xmlNodePtr element, const char* name, const CString& text);
  void SetBoolAttribute(xmlNodePtr element, const char* name, bool value) { SetAttribute(element, name, value ? "true" : "false"); }
  void SetIntAttribute(xmlNodePtr element, const char* name, LONG value);
  void SetRealAttribute(xmlNodePtr element, const char* name, double value);
  // The prefix followed by the counter, which then grows by one.
  void SetNumberedId(xmlNodePtr element, const char* name, const char* prefix, LONG& counter);

  // A colour child of that name, not yet attached.
  xmlNodePtr WriteColor(const char* localName, COLORREF color);
  // The element's text: plain, or "tab"-escaped with the filter named when an escape was needed.
  void SetTabText(xmlNodePtr element, const CString& text);
  void SetPlainText(xmlNodePtr element, const CString& text);
  // Bytes as an "A85" text in a CDATA section.
  void SetA85Text(xmlNodePtr element, std::string_view bytes);
  // A text in the code page as an "A85" text; a text the code page cannot hold is written as
  // plain text instead, which every reader takes unchanged.
  void SetValueText(xmlNodePtr element, std::u16string_view text, UINT codePage);
  // A byte block as Ascii85 twice.
  void SetA85Block(xmlNodePtr element, const void* bytes, size_t length);

private:
  xml::CXmlDocument& m_document;
  xmlNodePtr m_root = nullptr;
  xmlNsPtr m_namespace = nullptr;
};

}  // namespace ZT4
