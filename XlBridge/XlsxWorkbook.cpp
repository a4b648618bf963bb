#include "XlsxWorkbook.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "XlBridge/NumberFormat.h"
#include "platform/CString.h"
#include "platform/Xml.h"

namespace xls {
namespace {

constexpr const char* kOfficeDocument = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
constexpr const char* kStrictOfficeDocument = "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";

bool EndsWith(const std::string& text, const char* tail) {
  const size_t n = std::strlen(tail);
  return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

bool Named(xmlNodePtr node, const char* name) {
  return node && node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The element's children of the local name, whatever their namespace (transitional or strict).
std::vector<xmlNodePtr> Children(xmlNodePtr parent, const char* name) {
  std::vector<xmlNodePtr> found;
  for (xmlNodePtr child = parent ? parent->children : nullptr; child; child = child->next)
    if (Named(child, name)) found.push_back(child);
  return found;
}

xmlNodePtr Child(xmlNodePtr parent, const char* name) {
  for (xmlNodePtr child = parent ? parent->children : nullptr; child; child = child->next)
    if (Named(child, name)) return child;
  return nullptr;
}

// An attribute by its local name, with or without a namespace prefix.
std::string Attribute(xmlNodePtr element, const char* name) {
  for (xmlAttrPtr attribute = element->properties; attribute; attribute = attribute->next)
    if (std::strcmp(reinterpret_cast<const char*>(attribute->name), name) == 0)
      return xml::NodeText(reinterpret_cast<xmlNodePtr>(attribute));
  return {};
}

bool ParseInt(const std::string& text, long long& value) {
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  return fault == std::errc() && end == text.data() + text.size();
}

bool ParseNumber(const std::string& text, double& value) {
  const char* first = text.data();
  if (!text.empty() && text[0] == '+') ++first;
  const auto [end, fault] = std::from_chars(first, text.data() + text.size(), value);
  return fault == std::errc() && end == text.data() + text.size();
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// Texts carry characters XML cannot hold as "_xHHHH_".
std::u16string Unescaped(const std::string& utf8) {
  const std::u16string text = FromUtf8(utf8).str();
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
      int code = 0;
      bool hex = true;
      for (size_t k = 2; k < 6 && hex; ++k) {
        const int digit = HexDigit(text[i + k]);
        hex = digit >= 0;
        code = code * 16 + digit;
      }
      if (hex) {
        out += static_cast<char16_t>(code);
        i += 6;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// A shared or inline string: its own text, or its runs' texts, without phonetic hints.
std::u16string RichText(xmlNodePtr item) {
  if (xmlNodePtr plain = Child(item, "t")) return Unescaped(xml::NodeText(plain));
  std::u16string text;
  for (xmlNodePtr run : Children(item, "r")) text += Unescaped(xml::NodeText(Child(run, "t")));
  return text;
}

bool ParseXml(xml::CXmlDocument& document, const std::string* bytes, const std::string& part, std::string& error) {
  if (!bytes) {
    error = "the workbook has no part \"" + part + "\"";
    return false;
  }
  if (!document.Parse(*bytes) || !document.Root()) {
    error = "the part \"" + part + "\" is damaged: " + document.LastError();
    return false;
  }
  return true;
}

}  // namespace

bool ParseCellReference(std::string_view reference, int& row, int& column) {
  size_t i = 0;
  long long c = 0, r = 0;
  while (i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && i < 3) c = c * 26 + (reference[i++] - 'A' + 1);
  if (i == 0 || i == reference.size()) return false;
  for (size_t k = i; k < reference.size(); ++k) {
    if (reference[k] < '0' || reference[k] > '9' || k - i >= 7) return false;
    r = r * 10 + (reference[k] - '0');
  }
  if (c > CWorkbook::kMaxColumns || r < 1 || r > CWorkbook::kMaxRows) return false;
  row = static_cast<int>(r - 1);
  column = static_cast<int>(c - 1);
  return true;
}

bool CXlsxWorkbook::Open(const std::vector<uint8_t>& bytes, std::string& error) {
  return m_package.Open(bytes, error) && Load(error);
}

bool CXlsxWorkbook::Load(std::string& error) {
  m_sheets.clear();
  m_strings.clear();
  m_cellFormats.clear();
  std::string book = m_package.PackageTarget(kOfficeDocument);
  if (book.empty()) book = m_package.PackageTarget(kStrictOfficeDocument);
  xml::CXmlDocument document;
  if (book.empty()) {
    error = "the file is no workbook";
    return false;
  }
  if (!ParseXml(document, m_package.Part(book), book, error)) return false;
  const std::vector<ooxml::CRelationship> relationships = m_package.Relationships(book);
  for (const ooxml::CRelationship& link : relationships) {
    if (link.external) continue;
    if (EndsWith(link.type, "/sharedStrings") && !LoadStrings(link.target, error)) return false;
    if (EndsWith(link.type, "/styles") && !LoadStyles(link.target, error)) return false;
  }
  const xmlNodePtr root = document.Root();
  const std::string base = Attribute(Child(root, "workbookPr") ? Child(root, "workbookPr") : root, "date1904");
  m_date1904 = base == "1" || base == "true";
  // The active tab counts every sheet of the workbook, charts included.
  long activeTab = 0;
  if (const xmlNodePtr views = Child(root, "bookViews"); views && Child(views, "workbookView"))
    activeTab = std::strtol(Attribute(Child(views, "workbookView"), "activeTab").c_str(), nullptr, 10);
  long tab = 0;
  for (xmlNodePtr sheet : Children(Child(root, "sheets"), "sheet")) {
    const std::string id = Attribute(sheet, "id");
    const bool active = tab++ == activeTab;
    for (const ooxml::CRelationship& link : relationships)
      if (link.id == id && !link.external && EndsWith(link.type, "/worksheet"))
        if (active) m_active = m_sheets.size();
    for (const ooxml::CRelationship& link : relationships)
      if (link.id == id && !link.external && EndsWith(link.type, "/worksheet"))
        m_sheets.push_back({FromUtf8(Attribute(sheet, "name")).str(), !Attribute(sheet, "state").empty() &&
                                                                           Attribute(sheet, "state") != "visible",
                            link.target});
  }
  return true;
}

bool CXlsxWorkbook::LoadStrings(const std::string& part, std::string& error) {
  xml::CXmlDocument document;
  if (!ParseXml(document, m_package.Part(part), part, error)) return false;
  for (xmlNodePtr item : Children(document.Root(), "si")) m_strings.push_back(RichText(item));
  return true;
}

bool CXlsxWorkbook::LoadStyles(const std::string& part, std::string& error) {
  xml::CXmlDocument document;
  if (!ParseXml(document, m_package.Part(part), part, error)) return false;
  std::map<long long, std::u16string> codes;
  for (xmlNodePtr format : Children(Child(document.Root(), "numFmts"), "numFmt")) {
    long long id = 0;
    if (ParseInt(Attribute(format, "numFmtId"), id)) codes[id] = CNumberFormat::Canonical(Unescaped(Attribute(format, "formatCode")));
  }
  for (xmlNodePtr style : Children(Child(document.Root(), "cellXfs"), "xf")) {
    long long id = 0;
    ParseInt(Attribute(style, "numFmtId"), id);
    const auto custom = codes.find(id);
    std::u16string code = custom != codes.end() ? custom->second : CNumberFormat::BuiltIn(static_cast<int>(id));
    m_cellFormats.push_back(code.empty() ? u"General" : code);
  }
  return true;
}

bool CXlsxWorkbook::ReadSheet(size_t index, CSheetCells& cells, std::string& error) const {
  cells = CSheetCells();
  if (index >= m_sheets.size()) {
    error = "the workbook has no such sheet";
    return false;
  }
  xml::CXmlDocument document;
  if (!ParseXml(document, m_package.Part(m_sheets[index].part), m_sheets[index].part, error)) return false;
  int lastRow = -1;
  for (xmlNodePtr rowNode : Children(Child(document.Root(), "sheetData"), "row")) {
    long long number = 0;
    const std::string rowText = Attribute(rowNode, "r");
    int row = rowText.empty() ? lastRow + 1 : ParseInt(rowText, number) && number >= 1 && number <= kMaxRows ? int(number - 1) : -1;
    int column = -1;
    for (xmlNodePtr cellNode : Children(rowNode, "c")) {
      const std::string reference = Attribute(cellNode, "r");
      if (reference.empty() ? (++column >= kMaxColumns || row < 0) : !ParseCellReference(reference, row, column)) {
        error = "the sheet \"" + ToUtf8(m_sheets[index].name) + "\" names a cell outside the grid";
        return false;
      }
      CSheetCell cell;
      long long style = 0;
      cell.format = ParseInt(Attribute(cellNode, "s"), style) && style >= 0 && size_t(style) < m_cellFormats.size()
                        ? m_cellFormats[size_t(style)]
                        : u"General";
      const std::string type = Attribute(cellNode, "t");
      const xmlNodePtr valueNode = Child(cellNode, "v");
      const std::string value = valueNode ? xml::NodeText(valueNode) : std::string();
      long long at = 0;
      if (type == "s" && ParseInt(value, at) && at >= 0 && size_t(at) < m_strings.size()) {
        cell = {CSheetCell::Text, 0, m_strings[size_t(at)], cell.format};
      } else if (type == "inlineStr" && Child(cellNode, "is")) {
        cell = {CSheetCell::Text, 0, RichText(Child(cellNode, "is")), cell.format};
      } else if ((type == "str" || type == "d") && valueNode) {
        cell = {CSheetCell::Text, 0, Unescaped(value), cell.format};
      } else if (type == "b" && valueNode) {
        cell = {CSheetCell::Boolean, value == "1" ? 1.0 : 0.0, {}, cell.format};
      } else if (type == "e" && valueNode) {
        cell = {CSheetCell::Error, 0, FromUtf8(value).str(), cell.format};
      } else if ((type.empty() || type == "n") && ParseNumber(value, cell.number)) {
        cell.kind = CSheetCell::Number;
      }
      cells.Add(row, column, std::move(cell));
    }
    lastRow = row;
  }
  return true;
}

}  // namespace xls
