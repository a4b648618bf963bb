#pragma once
// DOM documents, XPath selection and XSD validation through libxml2, in place of the Windows XML
// services. Outside input is parsed without network access, without entity substitution and
// without loading a DTD. Nodes are libxml2's own; texts inside them are UTF-8.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <libxml/tree.h>

struct _xmlXPathContext;
struct _xmlSchema;

namespace xml {

class CXmlSchema;

class CXmlDocument {
public:
  CXmlDocument();
  ~CXmlDocument();
  CXmlDocument(const CXmlDocument&) = delete;
  CXmlDocument& operator=(const CXmlDocument&) = delete;

  // Replaces the content by the parsed bytes; false, leaving no document, when they are not well formed.
  // LastError then tells why.
  bool Parse(const void* data, size_t size);
  bool Parse(std::string_view text) { return Parse(text.data(), text.size()); }
  xmlDocPtr Get() const { return m_doc; }
  xmlNodePtr Root() const;

  // Makes the prefix usable in later selections.
  bool RegisterNamespace(const char* prefix, const char* uri);
  // The nodes the path selects below the context node (the document when null), in document order.
  std::vector<xmlNodePtr> Select(xmlNodePtr context, const char* path);
  xmlNodePtr SelectFirst(xmlNodePtr context, const char* path);

  // True when the document validates against the schema; else LastError names the first fault.
  bool Validate(const CXmlSchema& schema) const;
  // The reason the last Parse or Validate failed ("line N: text"), empty after a success.
  const std::string& LastError() const { return m_error; }
  // The document as bytes in the encoding its declaration names.
  bool Save(const char* encoding, std::string& out) const;

private:
  void reset();

  xmlDocPtr m_doc = nullptr;
  _xmlXPathContext* m_xpath = nullptr;
  std::vector<std::pair<std::string, std::string>> m_namespaces;
  mutable std::string m_error;
};

// An XSD schema read from a file; the file is read as outside input.
class CXmlSchema {
public:
  CXmlSchema() = default;
  ~CXmlSchema();
  CXmlSchema(const CXmlSchema&) = delete;
  CXmlSchema& operator=(const CXmlSchema&) = delete;

  // False when the file is missing or is no schema; LastError then tells why.
  bool Load(const std::string& path);
  const std::string& LastError() const { return m_error; }
  bool IsLoaded() const { return m_schema != nullptr; }
  _xmlSchema* Get() const { return m_schema; }

private:
  _xmlSchema* m_schema = nullptr;
  std::string m_error;
};

// The text content of a node (UTF-8), empty for none.
std::string NodeText(xmlNodePtr node);
// The attribute's value, or false when the element has no such attribute.
bool GetAttribute(xmlNodePtr element, const char* name, std::string& value);

}  // namespace xml
