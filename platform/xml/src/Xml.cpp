#include "platform/Xml.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

namespace xml {

namespace {

// No network, no entity substitution, no DTD: entity references stay references and nothing
// outside the bytes is read. Errors go to the caller's result, not to stderr.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

void quiet(void*, const char*, ...) {}

// Errors of the input's encoding go to libxml2's generic handler of the thread, which stays
// quiet while outside input is parsed.
class CQuietErrors {
public:
  CQuietErrors() : m_handler(xmlGenericError), m_context(xmlGenericErrorContext) { xmlSetGenericErrorFunc(nullptr, quiet); }
  ~CQuietErrors() { xmlSetGenericErrorFunc(m_context, m_handler); }
  CQuietErrors(const CQuietErrors&) = delete;
  CQuietErrors& operator=(const CQuietErrors&) = delete;

private:
  xmlGenericErrorFunc m_handler;
  void* m_context;
};

// "line N: message" of a libxml2 error, without its closing line break.
std::string describe(const xmlError* error) {
  if (!error || !error->message) return "unknown error";
  std::string text = error->message;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return error->line > 0 ? "line " + std::to_string(error->line) + ": " + text : text;
}

// Keeps the first error a validation reports.
void keepFirst(void* context, xmlErrorPtr error) {
  auto* reason = static_cast<std::string*>(context);
  if (reason->empty()) *reason = describe(error);
}

// The input goes to the parser in pieces, so that the parser stops at its first fault (a value
// past its limit among them) instead of taking in the rest of the input first.
xmlDocPtr parseBytes(const void* data, size_t size, std::string& reason) {
  reason.clear();
  if (size > static_cast<size_t>(INT32_MAX)) {
    reason = "the input is too large";
    return nullptr;
  }
  constexpr size_t kPiece = 65536, kEncodingProbe = 4;
  const char* bytes = static_cast<const char*>(data);
  CQuietErrors quietly;
  const size_t first = std::min(size, kEncodingProbe);
  xmlParserCtxtPtr context = xmlCreatePushParserCtxt(nullptr, nullptr, bytes, static_cast<int>(first), nullptr);
  if (!context) {
    reason = "out of memory";
    return nullptr;
  }
  xmlCtxtUseOptions(context, kParseOptions);
  for (size_t at = first; at < size && context->wellFormed && !context->disableSAX; at += kPiece)
    xmlParseChunk(context, bytes + at, static_cast<int>(std::min(kPiece, size - at)), 0);
  if (context->wellFormed && !context->disableSAX) xmlParseChunk(context, nullptr, 0, 1);
  xmlDocPtr doc = context->myDoc;
  const bool wellFormed = context->wellFormed;
  if (!wellFormed || !doc) reason = describe(xmlCtxtGetLastError(context));
  xmlFreeParserCtxt(context);
  if (doc && !wellFormed) {
    xmlFreeDoc(doc);
    return nullptr;
  }
  return doc;
}

int collectOutput(void* context, const char* bytes, int length) {
  static_cast<std::string*>(context)->append(bytes, static_cast<size_t>(length));
  return length;
}

}  // namespace

CXmlDocument::CXmlDocument() = default;
CXmlDocument::~CXmlDocument() { reset(); }

void CXmlDocument::reset() {
  if (m_xpath) xmlXPathFreeContext(m_xpath);
  m_xpath = nullptr;
  if (m_doc) xmlFreeDoc(m_doc);
  m_doc = nullptr;
}

bool CXmlDocument::Parse(const void* data, size_t size) {
  reset();
  m_doc = parseBytes(data, size, m_error);
  return m_doc != nullptr;
}

xmlNodePtr CXmlDocument::Root() const { return m_doc ? xmlDocGetRootElement(m_doc) : nullptr; }

bool CXmlDocument::RegisterNamespace(const char* prefix, const char* uri) {
  m_namespaces.emplace_back(prefix, uri);
  return !m_xpath || xmlXPathRegisterNs(m_xpath, BAD_CAST prefix, BAD_CAST uri) == 0;
}

std::vector<xmlNodePtr> CXmlDocument::Select(xmlNodePtr context, const char* path) {
  std::vector<xmlNodePtr> nodes;
  if (!m_doc) return nodes;
  if (!m_xpath) {
    m_xpath = xmlXPathNewContext(m_doc);
    if (!m_xpath) return nodes;
    for (const auto& [prefix, uri] : m_namespaces) xmlXPathRegisterNs(m_xpath, BAD_CAST prefix.c_str(), BAD_CAST uri.c_str());
  }
  m_xpath->node = context ? context : reinterpret_cast<xmlNodePtr>(m_doc);
  xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST path, m_xpath);
  if (result && result->type == XPATH_NODESET && result->nodesetval)
    for (int i = 0; i < result->nodesetval->nodeNr; ++i) nodes.push_back(result->nodesetval->nodeTab[i]);
  xmlXPathFreeObject(result);
  return nodes;
}

xmlNodePtr CXmlDocument::SelectFirst(xmlNodePtr context, const char* path) {
  std::vector<xmlNodePtr> nodes = Select(context, path);
  return nodes.empty() ? nullptr : nodes.front();
}

bool CXmlDocument::Validate(const CXmlSchema& schema) const {
  m_error.clear();
  if (!m_doc || !schema.IsLoaded()) {
    m_error = m_doc ? "no schema" : "no document";
    return false;
  }
  xmlSchemaValidCtxtPtr context = xmlSchemaNewValidCtxt(schema.Get());
  if (!context) {
    m_error = "out of memory";
    return false;
  }
  xmlSchemaSetValidStructuredErrors(context, keepFirst, &m_error);
  const int code = xmlSchemaValidateDoc(context, m_doc);
  xmlSchemaFreeValidCtxt(context);
  if (code != 0 && m_error.empty()) m_error = "the document does not match the schema";
  if (code == 0) m_error.clear();
  return code == 0;
}

bool CXmlDocument::Save(const char* encoding, std::string& out) const {
  out.clear();
  if (!m_doc) return false;
  xmlSaveCtxtPtr context = xmlSaveToIO(collectOutput, nullptr, &out, encoding, 0);
  if (!context) return false;
  const long written = xmlSaveDoc(context, m_doc);
  const int closed = xmlSaveClose(context);
  return written >= 0 && closed >= 0 && !out.empty();
}

CXmlSchema::~CXmlSchema() {
  if (m_schema) xmlSchemaFree(m_schema);
}

bool CXmlSchema::Load(const std::string& path) {
  if (m_schema) xmlSchemaFree(m_schema);
  m_schema = nullptr;
  m_error.clear();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    m_error = "cannot open " + path;
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  xmlDocPtr doc = parseBytes(bytes.data(), bytes.size(), m_error);
  if (!doc) return false;
  xmlSchemaParserCtxtPtr parser = xmlSchemaNewDocParserCtxt(doc);
  if (parser) {
    xmlSchemaSetParserStructuredErrors(parser, keepFirst, &m_error);
    m_schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
  }
  xmlFreeDoc(doc);
  if (!m_schema && m_error.empty()) m_error = "not a schema";
  return m_schema != nullptr;
}

std::string NodeText(xmlNodePtr node) {
  if (!node) return {};
  xmlChar* text = xmlNodeGetContent(node);
  std::string result = text ? reinterpret_cast<const char*>(text) : "";
  xmlFree(text);
  return result;
}

bool GetAttribute(xmlNodePtr element, const char* name, std::string& value) {
  value.clear();
  if (!element || element->type != XML_ELEMENT_NODE) return false;
  xmlChar* text = xmlGetNoNsProp(element, BAD_CAST name);
  if (!text) return false;
  value = reinterpret_cast<const char*>(text);
  xmlFree(text);
  return true;
}

}  // namespace xml
