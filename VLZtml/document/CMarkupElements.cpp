#include "document/CMarkupElements.h"

#include "document/MarkupNames.h"
#include "platform/CodePage.h"
#include "values/MarkupA85.h"
#include "values/MarkupColor.h"
#include "values/MarkupNumbers.h"
#include "values/MarkupTabFilter.h"

namespace ZT4 {

namespace {

constexpr char kTemplate[] =
    "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
    "<ztml:chart\n"
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
    " xsi:schemaLocation=\"urn:velmora:ztml ZTML.xsd\"\n"
    " xmlns:ztml=\"urn:velmora:ztml\"/>\n";

}  // namespace

bool CMarkupElements::LoadTemplate() {
  m_root = nullptr;
  m_namespace = nullptr;
  if (!m_document.Parse(kTemplate)) return false;
  m_document.RegisterNamespace(kPrefix, kNamespace);
  return Root() != nullptr;
}

xmlNodePtr CMarkupElements::Root() {
  if (!m_root) {
    m_root = m_document.SelectFirst(nullptr, "/ztml:chart");
    m_namespace = m_root ? m_root->ns : nullptr;
  }
  return m_root;
}

xmlNodePtr CMarkupElements::CreateElement(const char* localName) {
  Root();
  return xmlNewDocNode(m_document.Get(), m_namespace, BAD_CAST localName, nullptr);
}

void CMarkupElements::AppendBreak(xmlNodePtr element, std::string_view indent) {
  const std::string text = "\n" + std::string(indent);
  xmlAddChild(element, xmlNewDocTextLen(m_document.Get(), BAD_CAST text.data(), static_cast<int>(text.size())));
}

void CMarkupElements::AppendChild(xmlNodePtr parent, xmlNodePtr child, std::string_view indent) {
  AppendBreak(parent, indent);
  xmlAddChild(parent, child);
}

xmlNodePtr CMarkupElements::AddChild(xmlNodePtr parent, const char* localName, std::string_view indent) {
  xmlNodePtr child = CreateElement(localName);
  AppendChild(parent, child, indent);
  return child;
}

void CMarkupElements::AppendSection(xmlNodePtr section) {
  xmlNodePtr root = Root();
  AppendBreak(root, "");
  xmlAddChild(root, section);
  AppendBreak(root, "");
}

void CMarkupElements::SetAttribute(xmlNodePtr element, const char* name, std::string_view utf8) {
  xmlSetProp(element, BAD_CAST name, BAD_CAST std::string(utf8).c_str());
}

void CMarkupElements::SetAttribute(xmlNodePtr element, const char* name, const CString& text) {
  SetAttribute(element, name, ToUtf8(text.str()));
}

void CMarkupElements::SetIntAttribute(xmlNodePtr element, const char* name, LONG value) {
  SetAttribute(element, name, FormatInt(value));
}

void CMarkupElements::SetRealAttribute(xmlNodePtr element, const char* name, double value) {
  SetAttribute(element, name, FormatReal(value));
}

void CMarkupElements::SetNumberedId(xmlNodePtr element, const char* name, const char* prefix, LONG& counter) {
  SetAttribute(element, name, std::string(prefix) + FormatInt(counter));
  ++counter;
}

xmlNodePtr CMarkupElements::WriteColor(const char* localName, COLORREF color) {
  xmlNodePtr element = CreateElement(localName);
  SetAttribute(element, "colorref", FormatColorRef(color));
  return element;
}

void CMarkupElements::SetPlainText(xmlNodePtr element, const CString& text) {
  const std::string utf8 = ToUtf8(text.str());
  xmlNodeAddContentLen(element, BAD_CAST utf8.data(), static_cast<int>(utf8.size()));
}

void CMarkupElements::SetTabText(xmlNodePtr element, const CString& text) {
  bool escaped = false;
  SetPlainText(element, EscapeTabText(text.str(), escaped));
  if (escaped) SetAttribute(element, "filter", "tab");
}

void CMarkupElements::SetA85Text(xmlNodePtr element, std::string_view bytes) {
  const std::string text = EncodeA85Text(bytes);
  xmlAddChild(element, xmlNewCDataBlock(m_document.Get(), BAD_CAST text.data(), static_cast<int>(text.size())));
  SetAttribute(element, "filter", "A85");
}

void CMarkupElements::SetValueText(xmlNodePtr element, std::u16string_view text, UINT codePage) {
  CStringA bytes;
  CString back;
  if (!WideToMultiByte(text, codePage, bytes) || !MultiByteToWide(bytes.str(), codePage, back) || back.str() != text)
    return SetPlainText(element, CString(text));
  if (!bytes.IsEmpty()) SetA85Text(element, bytes.str());
}

void CMarkupElements::SetA85Block(xmlNodePtr element, const void* bytes, size_t length) {
  const std::string text = EncodeA85Block(bytes, length);
  xmlAddChild(element, xmlNewCDataBlock(m_document.Get(), BAD_CAST text.data(), static_cast<int>(text.size())));
  SetAttribute(element, "filter", "A85");
}

}  // namespace ZT4
