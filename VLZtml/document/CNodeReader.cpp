#include "document/CNodeReader.h"

#include <cstring>
#include <optional>

#include "document/MarkupNames.h"
#include "platform/CodePage.h"
#include "values/MarkupA85.h"
#include "values/MarkupColor.h"
#include "values/MarkupNumbers.h"
#include "values/MarkupTabFilter.h"

namespace ZT4 {

namespace {

// A path of one attribute of the node itself is answered without the XPath engine.
bool isOwnAttribute(const char* path) { return path[0] == '@' && !std::strpbrk(path + 1, "/[|:"); }

}  // namespace

std::vector<xmlNodePtr> CNodeReader::Select(xmlNodePtr context, const char* path) {
  if (context && isOwnAttribute(path)) {
    xmlAttrPtr attribute = xmlHasProp(context, BAD_CAST(path + 1));
    if (!attribute || attribute->ns) return {};
    return {reinterpret_cast<xmlNodePtr>(attribute)};
  }
  return m_document.Select(context, path);
}

xmlNodePtr CNodeReader::SelectFirst(xmlNodePtr context, const char* path) {
  std::vector<xmlNodePtr> nodes = Select(context, path);
  return nodes.empty() ? nullptr : nodes.front();
}

void CNodeReader::checkCancel() const {
  if (m_cancel.load()) throw CReadCancelled{};
}

bool CNodeReader::ReadChildText(xmlNodePtr node, const char* path, CString& text, UINT codePage) {
  xmlNodePtr selected = SelectFirst(node, path);
  if (!selected) return false;
  ReadFilteredText(selected, text, codePage);
  return true;
}

void CNodeReader::ReadFilteredText(xmlNodePtr node, CString& text, UINT codePage) {
  checkCancel();
  const std::string raw = xml::NodeText(node);
  std::string filter;
  xml::GetAttribute(node, "filter", filter);
  if (filter == "A85") {
    if (codePage != 0 && !IsCodePageKnown(codePage)) codePage = 0;
    std::vector<BYTE> bytes;
    DecodeA85Text(raw, bytes);
    text.Empty();
    MultiByteToWide(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), codePage, text);
  } else if (filter == "tab") {
    text = UnescapeTabText(FromUtf8(raw).str());
  } else {
    text = FromUtf8(raw);
  }
}

bool CNodeReader::ReadBinaryValue(xmlNodePtr node, std::vector<BYTE>& block) {
  checkCancel();
  block.clear();
  std::string filter;
  xml::GetAttribute(node, "filter", filter);
  if (filter != "A85") return false;
  std::vector<BYTE> outer;
  DecodeA85Text(xml::NodeText(node), outer);
  const std::string inner(outer.begin(), outer.end());
  return DecodeA85Text(inner, block);
}

bool CNodeReader::ReadKeyword(xmlNodePtr node, const char* path, std::string& keyword) {
  xmlNodePtr selected = SelectFirst(node, path);
  if (!selected) return false;
  checkCancel();
  keyword = xml::NodeText(selected);
  return true;
}

bool CNodeReader::ReadIntAttribute(xmlNodePtr node, const char* path, LONG& value) {
  std::string text;
  return ReadKeyword(node, path, text) && !text.empty() && ParseInt(text, value);
}

bool CNodeReader::ReadRealAttribute(xmlNodePtr node, const char* path, double& value) {
  std::string text;
  return ReadKeyword(node, path, text) && !text.empty() && ParseReal(text, value);
}

bool CNodeReader::ReadColor(xmlNodePtr parent, const char* name, COLORREF& color) {
  const std::string path = std::string(kChildPrefix) + name;
  xmlNodePtr child = SelectFirst(parent, path.c_str());
  if (!child) return false;
  std::string text;
  if (xml::GetAttribute(child, "colorref", text)) {
    color = ParseColorRef(text);
    return true;
  }
  auto fraction = [&](const char* channel) -> std::optional<double> {
    double value = 0;
    std::string part;
    if (xml::GetAttribute(child, channel, part) && ParseReal(part, value)) return value;
    return std::nullopt;
  };
  color = ColorFromFractions(fraction("red"), fraction("green"), fraction("blue"));
  return true;
}

}  // namespace ZT4
