#include "tools/deltareports/DRXml.h"

#include <string>

namespace DeltaReports {

namespace {

bool AllowedInXml(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

void XmlEscape(CString& text) {
  const std::u16string& in = text.str();
  std::u16string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const char16_t c = in[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
      out += c;
      out += in[++i];
      continue;
    }
    if (!AllowedInXml(c)) continue;  // lone surrogates included
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'"': out += u"&quot;"; break;
      case u'\'': out += u"&apos;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      default: out += c; break;
    }
  }
  text = out.c_str();
}

void WriteIndent(CStdioFile& file, int depth) {
  for (int i = 0; i < depth; ++i) file.WriteString(u"\t");
}

void CDRXmlElem::ToXml(CString& out) const {
  CString value = m_strValue;
  XmlEscape(value);
  out = u"<";
  out += m_strName;
  out += u">";
  out += value;
  out += u"</";
  out += m_strName;
  out += u">\n";
}

void CDRXmlAttr::ToXml(CString& out) const {
  CString value = m_strValue;
  XmlEscape(value);
  out = m_strName;
  out += u"=\"";
  out += value;
  out += u"\"";
}

CDRXmlElem* CDRXmlNode::AddElem(const CString& name, const CString& value) {
  auto& elem = m_arrElems.emplace_back(std::make_unique<CDRXmlElem>());
  elem->m_strName = name;
  elem->m_strValue = value;
  return elem.get();
}

CDRXmlAttr* CDRXmlNode::AddAttr(const CString& name, const CString& value) {
  auto& attr = m_arrAttrs.emplace_back(std::make_unique<CDRXmlAttr>());
  attr->m_strName = name;
  attr->m_strValue = value;
  return attr.get();
}

CDRXmlNode* CDRXmlNode::AddNode(const CString& name) {
  return m_arrNodes.emplace_back(std::make_unique<CDRXmlNode>(name)).get();
}

void CDRXmlNode::AddNode(std::unique_ptr<CDRXmlNode> node) {
  if (node) m_arrNodes.push_back(std::move(node));
}

void CDRXmlNode::Write(CStdioFile& file, int depth) const {
  CString start = u"<";
  start += m_strName;
  for (const auto& attr : m_arrAttrs) {
    if (!attr) continue;
    CString text;
    attr->ToXml(text);
    start += u" ";
    start += text;
  }
  start += u">\n";
  WriteIndent(file, depth);
  file.WriteString(start.GetString());
  for (const auto& elem : m_arrElems) {
    if (!elem) continue;
    CString text;
    elem->ToXml(text);
    WriteIndent(file, depth + 1);
    file.WriteString(text.GetString());
  }
  for (const auto& node : m_arrNodes)
    if (node) node->Write(file, depth + 1);
  if (!m_strComment.IsEmpty()) {
    CString comment = u"<!--";
    comment += m_strComment;
    comment += u"-->\n";
    WriteIndent(file, depth);
    file.WriteString(comment.GetString());
  }
  CString end = u"</";
  end += m_strName;
  end += u">\n";
  WriteIndent(file, depth);
  file.WriteString(end.GetString());
}

void CDRXmlNode::WriteDocument(CStdioFile& file) const {
  file.WriteString(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  Write(file, 0);
}

}  // namespace DeltaReports
