#include "platform/ooxml/PackageReader.h"

#include <zip.h>

#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/Xml.h"

namespace ooxml {

namespace {

std::string FolderOf(const std::string& part) {
  const size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

bool IsElement(xmlNodePtr node, const char* name) {
  return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Reads every entry of the archive into `parts`, within the limits.
bool ReadEntries(zip_t* zip, std::map<std::string, std::string>& parts, std::string& error) {
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  if (count < 0 || uint64_t(count) > CPackageReader::kMaxEntries) {
    error = "the package holds too many entries";
    return false;
  }
  uint64_t total = 0;
  for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
    zip_stat_t stat;
    if (zip_stat_index(zip, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE)) {
      error = "an entry of the package cannot be read";
      return false;
    }
    std::string name;
    if (!NormalisePartName(stat.name, name)) {
      error = std::string("the entry name \"") + stat.name + "\" leaves the package";
      return false;
    }
    if (!name.empty() && name.back() == '/') continue;  // a folder entry
    total += stat.size;
    if (stat.size > CPackageReader::kMaxEntrySize || total > CPackageReader::kMaxTotalSize) {
      error = "the entry \"" + name + "\" is too large";
      return false;
    }
    zip_file_t* file = zip_fopen_index(zip, i, 0);
    if (!file) {
      error = "the entry \"" + name + "\" cannot be opened";
      return false;
    }
    std::string bytes(size_t(stat.size), '\0');
    const zip_int64_t read = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
    zip_fclose(file);
    if (read != zip_int64_t(bytes.size())) {
      error = "the entry \"" + name + "\" is damaged";
      return false;
    }
    parts[name] = std::move(bytes);
  }
  return true;
}

}  // namespace

bool NormalisePartName(std::string_view entry, std::string& name) {
  name.clear();
  if (entry.empty() || entry.find('\\') != std::string_view::npos || entry.find('\0') != std::string_view::npos)
    return false;
  if (entry.front() == '/') entry.remove_prefix(1);
  size_t start = 0;
  while (start <= entry.size()) {
    size_t end = entry.find('/', start);
    if (end == std::string_view::npos) end = entry.size();
    const std::string_view step = entry.substr(start, end - start);
    const bool last = end == entry.size();
    if (step == "." || step == ".." || (step.empty() && !last)) return false;
    name.append(step);
    if (!last) name += '/';
    start = end + 1;
  }
  return !name.empty();
}

bool ResolvePartName(const std::string& source, std::string_view target, std::string& name) {
  if (target.empty()) return false;
  std::string path = target.front() == '/' ? std::string(target.substr(1)) : FolderOf(source) + std::string(target);
  // Steps up are taken here; one that would leave the package fails.
  std::vector<std::string> steps;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string step = path.substr(start, end - start);
    if (step == "..") {
      if (steps.empty()) return false;
      steps.pop_back();
    } else if (!step.empty() && step != ".") {
      steps.push_back(step);
    }
    start = end + 1;
  }
  std::string joined;
  for (const auto& step : steps) joined += (joined.empty() ? "" : "/") + step;
  return NormalisePartName(joined, name);
}

bool CPackageReader::Open(const std::vector<uint8_t>& bytes, std::string& error) {
  m_parts.clear();
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
  zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &zipError) : nullptr;
  if (!zip) {
    error = "the file is no package";
    if (source) zip_source_free(source);
    zip_error_fini(&zipError);
    return false;
  }
  std::map<std::string, std::string> parts;
  const bool read = ReadEntries(zip, parts, error);
  zip_discard(zip);
  zip_error_fini(&zipError);
  if (!read) return false;
  if (!parts.count("[Content_Types].xml")) {
    error = "the package has no content types";
    return false;
  }
  m_parts = std::move(parts);
  return true;
}

bool CPackageReader::OpenFile(const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!CAtomicFile::Read(path, bytes, kMaxTotalSize)) {
    m_parts.clear();
    error = "the file cannot be read";
    return false;
  }
  return Open(bytes, error);
}

std::vector<std::string> CPackageReader::PartNames() const {
  std::vector<std::string> names;
  for (const auto& entry : m_parts) names.push_back(entry.first);
  return names;
}

const std::string* CPackageReader::Part(const std::string& name) const {
  const auto found = m_parts.find(name);
  return found == m_parts.end() ? nullptr : &found->second;
}

std::vector<CRelationship> CPackageReader::Relationships(const std::string& source) const {
  std::vector<CRelationship> list;
  const std::string folder = FolderOf(source);
  const std::string* bytes = Part(folder + "_rels/" + source.substr(folder.size()) + ".rels");
  xml::CXmlDocument document;
  if (!bytes || !document.Parse(*bytes) || !document.Root()) return list;
  for (xmlNodePtr node = document.Root()->children; node; node = node->next) {
    if (!IsElement(node, "Relationship")) continue;
    CRelationship relationship;
    std::string mode;
    xml::GetAttribute(node, "Id", relationship.id);
    xml::GetAttribute(node, "Type", relationship.type);
    xml::GetAttribute(node, "Target", relationship.target);
    relationship.external = xml::GetAttribute(node, "TargetMode", mode) && mode == "External";
    if (relationship.id.empty()) continue;
    if (!relationship.external) {
      std::string name;
      if (!ResolvePartName(source, relationship.target, name) || !HasPart(name)) continue;
      relationship.target = name;
    }
    list.push_back(relationship);
  }
  return list;
}

std::string CPackageReader::PackageTarget(const char* type) const {
  for (const auto& relationship : Relationships(""))
    if (!relationship.external && relationship.type == type) return relationship.target;
  return {};
}

}  // namespace ooxml
