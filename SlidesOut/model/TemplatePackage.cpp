#include "SlidesOut/TemplatePackage.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Xml.h"

namespace slides {

namespace {

constexpr const char* kPresentationNs = "http://schemas.openxmlformats.org/presentationml/2006/main";
constexpr const char* kDrawingNs = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char* kRelationshipsNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kSlideMasterType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideMaster";
constexpr const char* kSlideLayoutType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout";
// A slide is at most 56 inches a side, at least one.
constexpr double kMinSide = 72, kMaxSide = 4032;

bool Parse(const ooxml::CPackageReader& package, const std::string& part, xml::CXmlDocument& document) {
  const std::string* bytes = package.Part(part);
  if (!bytes || !document.Parse(*bytes) || !document.Root()) return false;
  document.RegisterNamespace("p", kPresentationNs);
  document.RegisterNamespace("a", kDrawingNs);
  document.RegisterNamespace("r", kRelationshipsNs);
  return true;
}

std::string Attribute(xmlNodePtr node, const char* name) {
  std::string value;
  if (node) xml::GetAttribute(node, name, value);
  return value;
}

}  // namespace

bool ParseHexColour(const std::string& text, COLORREF& colour) {
  if (text.size() != 6 || !std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(uint8_t(c)); }))
    return false;
  const unsigned long rgb = std::strtoul(text.c_str(), nullptr, 16);
  colour = COLORREF(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
  return true;
}

bool CTemplatePackage::Open(const CString& path, std::string& error) {
  return m_package.OpenFile(ToUtf8(path.GetString()), error) && read(error);
}

bool CTemplatePackage::OpenBytes(const std::vector<uint8_t>& bytes, std::string& error) {
  return m_package.Open(bytes, error) && read(error);
}

bool CTemplatePackage::read(std::string& error) {
  const std::string presentation = m_package.PackageTarget(ooxml::reltype::kOfficeDocument);
  xml::CXmlDocument document;
  if (presentation.empty() || !Parse(m_package, presentation, document)) {
    error = "the package holds no presentation";
    return false;
  }
  if (xmlNodePtr size = document.SelectFirst(nullptr, "/p:presentation/p:sldSz")) {
    const double cx = std::atof(Attribute(size, "cx").c_str()) / 12700, cy = std::atof(Attribute(size, "cy").c_str()) / 12700;
    if (cx >= kMinSide && cx <= kMaxSide && cy >= kMinSide && cy <= kMaxSide) m_width = cx, m_height = cy;
  }
  const auto relationships = m_package.Relationships(presentation);
  for (xmlNodePtr id : document.Select(nullptr, "/p:presentation/p:sldMasterIdLst/p:sldMasterId")) {
    std::string rid;
    for (xmlAttrPtr attribute = id->properties; attribute; attribute = attribute->next)
      if (attribute->ns && std::string(reinterpret_cast<const char*>(attribute->ns->href)) == kRelationshipsNs &&
          std::string(reinterpret_cast<const char*>(attribute->name)) == "id")
        rid = xml::NodeText(reinterpret_cast<xmlNodePtr>(attribute));
    for (const auto& relationship : relationships)
      if (relationship.id == rid && relationship.type == kSlideMasterType && !relationship.external &&
          std::find(m_masters.begin(), m_masters.end(), relationship.target) == m_masters.end()) {
        m_masters.push_back(relationship.target);
        m_masterIds.push_back(Attribute(id, "id"));
      }
  }
  if (m_masters.empty()) {
    error = "the presentation has no slide master";
    return false;
  }
  for (const auto& master : m_masters) collect(master);
  for (const auto& relationship : relationships)
    if (relationship.type == ooxml::reltype::kTheme &&
        std::find(m_parts.begin(), m_parts.end(), relationship.target) != m_parts.end())
      m_theme = relationship.target;
  readContentTypes();
  readMaster(m_masters.front());
  return true;
}

void CTemplatePackage::collect(const std::string& part) {
  if (std::find(m_parts.begin(), m_parts.end(), part) != m_parts.end()) return;
  m_parts.push_back(part);
  for (const auto& relationship : m_package.Relationships(part)) {
    if (relationship.external) continue;
    // Only what a master needs: slides, notes and the presentation itself stay behind.
    const std::string& target = relationship.target;
    if (target.find("/slides/") != std::string::npos || target.find("notes") != std::string::npos) continue;
    if (target.find("presentation.xml") != std::string::npos) continue;
    collect(target);
  }
}

void CTemplatePackage::readContentTypes() {
  xml::CXmlDocument document;
  const std::string* bytes = m_package.Part("[Content_Types].xml");
  if (!bytes || !document.Parse(*bytes) || !document.Root()) return;
  for (xmlNodePtr node = document.Root()->children; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    const std::string name = reinterpret_cast<const char*>(node->name);
    if (name == "Default") m_defaults[Attribute(node, "Extension")] = Attribute(node, "ContentType");
    std::string part = Attribute(node, "PartName");
    if (name == "Override" && part.size() > 1) m_overrides[part.substr(1)] = Attribute(node, "ContentType");
  }
}

std::string CTemplatePackage::ContentType(const std::string& part) const {
  const auto found = m_overrides.find(part);
  if (found != m_overrides.end()) return found->second;
  const size_t dot = part.rfind('.');
  const auto byDefault = m_defaults.find(dot == std::string::npos ? std::string() : part.substr(dot + 1));
  return byDefault == m_defaults.end() ? std::string() : byDefault->second;
}

std::string CTemplatePackage::Layout(const std::string& kind) const {
  const auto found = m_layouts.find(kind);
  return found == m_layouts.end() ? m_firstLayout : found->second;
}

void CTemplatePackage::readTheme(const std::string& part) {
  xml::CXmlDocument document;
  if (!Parse(m_package, part, document)) return;
  auto face = [&](const char* path) {
    return FromUtf8(Attribute(document.SelectFirst(nullptr, path), "typeface"));
  };
  m_bodyFace = face("//a:fontScheme/a:minorFont/a:latin");
  m_titleFace = face("//a:fontScheme/a:majorFont/a:latin");
}

void CTemplatePackage::readMaster(const std::string& part) {
  for (const auto& relationship : m_package.Relationships(part)) {
    if (relationship.type == ooxml::reltype::kTheme) readTheme(relationship.target);
    if (relationship.type != kSlideLayoutType) continue;
    xml::CXmlDocument layout;
    if (!Parse(m_package, relationship.target, layout)) continue;
    if (m_firstLayout.empty()) m_firstLayout = relationship.target;
    const std::string kind = Attribute(layout.Root(), "type");
    if (!kind.empty() && !m_layouts.count(kind)) m_layouts[kind] = relationship.target;
  }
  xml::CXmlDocument document;
  if (!Parse(m_package, part, document)) return;
  if (xmlNodePtr size = document.SelectFirst(nullptr, "//p:txStyles/p:bodyStyle/a:lvl1pPr/a:defRPr"))
    m_bodySize = std::clamp(std::atoi(Attribute(size, "sz").c_str()) / 100, 0, 400);
  COLORREF colour = 0;
  if (ParseHexColour(Attribute(document.SelectFirst(nullptr, "//p:txStyles/p:bodyStyle/a:lvl1pPr/a:defRPr/a:solidFill/a:srgbClr"), "val"), colour))
    m_bodyColour = colour;
  if (ParseHexColour(Attribute(document.SelectFirst(nullptr, "/p:sldMaster/p:cSld/p:bg/p:bgPr/a:solidFill/a:srgbClr"), "val"), colour)) {
    m_hasBackground = true;
    m_background = colour;
  }
  readTitle(document);
}

void CTemplatePackage::readTitle(xml::CXmlDocument& master) {
  xmlNodePtr run = master.SelectFirst(nullptr, "//p:txStyles/p:titleStyle/a:lvl1pPr/a:defRPr");
  if (!run) run = master.SelectFirst(nullptr, "//p:sp[p:nvSpPr/p:nvPr/p:ph[@type='title']]//a:r/a:rPr");
  if (!run) return;
  m_titleSize = std::clamp(std::atoi(Attribute(run, "sz").c_str()) / 100, 0, 400);
  const CString face = FromUtf8(Attribute(master.SelectFirst(run, "a:latin"), "typeface"));
  if (!face.IsEmpty() && face.GetString()[0] != u'+') m_titleFace = face;
  m_hasTitleColour = ParseHexColour(Attribute(master.SelectFirst(run, "a:solidFill/a:srgbClr"), "val"), m_titleColour);
}

}  // namespace slides
