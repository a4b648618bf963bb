#pragma once
// The XML form of a delta report: a small write-only tree of nodes, leaf elements and attributes,
// built for one report and written once. Within an element its leaves come before its nested
// elements, and its own text is written last, as a comment.
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/StdioFile.h"

namespace DeltaReports {

// The five entities, the ampersand first so that the others are not escaped twice. Characters that
// XML 1.0 does not allow (controls other than tab, CR and LF, lone surrogates, U+FFFE and U+FFFF)
// are left out, so that every report parses.
void XmlEscape(CString& text);
// As many tabs as the depth.
void WriteIndent(CStdioFile& file, int depth);

class CDRXmlElem {
public:
  void ToXml(CString& out) const;
  CString m_strName;
  CString m_strValue;
};

class CDRXmlAttr {
public:
  void ToXml(CString& out) const;
  CString m_strName;
  CString m_strValue;
};

class CDRXmlNode {
public:
  CDRXmlNode() = default;
  explicit CDRXmlNode(const CString& name) : m_strName(name) {}
  CDRXmlNode(const CDRXmlNode&) = delete;
  CDRXmlNode& operator=(const CDRXmlNode&) = delete;

  // Appended items belong to the node.
  CDRXmlElem* AddElem(const CString& name, const CString& value);
  CDRXmlAttr* AddAttr(const CString& name, const CString& value);
  CDRXmlNode* AddNode(const CString& name);
  void AddNode(std::unique_ptr<CDRXmlNode> node);

  void Write(CStdioFile& file, int depth) const;
  // The declaration line, then the node as the root.
  void WriteDocument(CStdioFile& file) const;

  CString m_strName;
  CString m_strComment;
  std::vector<std::unique_ptr<CDRXmlElem>> m_arrElems;
  std::vector<std::unique_ptr<CDRXmlAttr>> m_arrAttrs;
  std::vector<std::unique_ptr<CDRXmlNode>> m_arrNodes;
};

}  // namespace DeltaReports
