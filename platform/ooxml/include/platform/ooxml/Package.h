#pragma once
// An Office Open XML package being written: its parts with their content types, the
// relationships of the package and of each part, and the core properties. Part names are given
// without the leading slash ("ppt/slides/slide1.xml"). Saving writes the whole package through a
// temporary file beside the target, so that a failed save leaves an existing file as it was.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/CString.h"

namespace ooxml {

namespace reltype {
inline constexpr const char* kOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr const char* kCoreProperties =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
inline constexpr const char* kImage = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline constexpr const char* kHyperlink =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
inline constexpr const char* kTheme = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";
}  // namespace reltype

struct CRelationship {
  std::string id;
  std::string type;
  std::string target;  // relative to the source part's folder, or an address when external
  bool external = false;
};

class CPackageWriter {
public:
  // Adds the part, or replaces the one of that name.
  void AddPart(const std::string& name, const std::string& contentType, std::string bytes);
  bool HasPart(const std::string& name) const { return m_parts.count(name) != 0; }
  // The content type of every part whose name ends in "." + extension and has none of its own.
  void AddDefault(const std::string& extension, const std::string& contentType);
  // A relationship from the part (the package itself when empty); answers its id, "rId<n>".
  std::string AddRelationship(const std::string& source, const std::string& type, const std::string& target,
                              bool external = false);
  // Adds the relationship under the id it has (for parts copied from another package).
  void KeepRelationship(const std::string& source, const CRelationship& relationship);
  void SetCoreProperties(const CString& title, const CString& creator);

  // The package as zip bytes: "[Content_Types].xml" first, then the parts and relationships.
  bool ToBytes(std::vector<uint8_t>& bytes, std::string& error) const;
  bool Save(const std::string& path, std::string& error) const;

private:
  struct Part {
    std::string contentType;
    std::string bytes;
  };
  std::string contentTypes() const;
  std::string relationshipsOf(const std::string& source) const;
  static std::string relationshipsPart(const std::string& source);

  std::map<std::string, Part> m_parts;
  std::map<std::string, std::string> m_defaults;
  std::map<std::string, std::vector<CRelationship>> m_relationships;
};

// The relative target that reaches the part `to` from the part `from`.
std::string RelativeTarget(const std::string& from, const std::string& to);

}  // namespace ooxml
