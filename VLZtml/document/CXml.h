#pragma once
// The base of every element reader of a markup read: it holds its element, or none for the
// built-in default of its kind, and reads it once.
#include "platform/Xml.h"

namespace ZT4 {

class CXml {
public:
  explicit CXml(xmlNodePtr node = nullptr) : m_node(node) {}
  virtual ~CXml() = default;
  xmlNodePtr Node() const { return m_node; }

private:
  xmlNodePtr m_node;
};

}  // namespace ZT4
