#pragma once
// The value readers of one markup read: each takes a node and a path relative to it (attributes
// through "@name") and reads what it selects. Every element text read first looks at the abort
// request and abandons the read when it is set.
#include <atomic>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "platform/Xml.h"

namespace ZT4 {

// Thrown when the read is asked to stop.
struct CReadCancelled {};

class CNodeReader {
public:
  CNodeReader(xml::CXmlDocument& document, const std::atomic<bool>& cancel) : m_document(document), m_cancel(cancel) {}

  std::vector<xmlNodePtr> Select(xmlNodePtr context, const char* path);
  xmlNodePtr SelectFirst(xmlNodePtr context, const char* path);

  // False, leaving the text, when the path selects nothing.
  bool ReadChildText(xmlNodePtr node, const char* path, CString& text, UINT codePage = 0);
  // The node's text undone by its `filter` attribute.
  void ReadFilteredText(xmlNodePtr node, CString& text, UINT codePage);
  // A byte block written as Ascii85 twice; false, with the block empty, when it is none.
  bool ReadBinaryValue(xmlNodePtr node, std::vector<BYTE>& block);
  // The plain text the path selects, for keywords; false when it selects nothing.
  bool ReadKeyword(xmlNodePtr node, const char* path, std::string& keyword);
  bool ReadIntAttribute(xmlNodePtr node, const char* path, LONG& value);
  bool ReadRealAttribute(xmlNodePtr node, const char* path, double& value);
  // The colour child of that name; false, leaving the colour, when it is missing.
  bool ReadColor(xmlNodePtr parent, const char* name, COLORREF& color);

private:
  void checkCancel() const;

  xml::CXmlDocument& m_document;
  const std::atomic<bool>& m_cancel;
};

}  // namespace ZT4
