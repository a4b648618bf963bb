#include "platform/ooxml/Package.h"

#include <zip.h>

#include <ctime>
#include <memory>

#include "platform/AtomicFile.h"
#include "platform/ooxml/XmlWriter.h"

namespace ooxml {

namespace {

constexpr const char* kRelationshipsType = "application/vnd.openxmlformats-package.relationships+xml";
constexpr const char* kCoreType = "application/vnd.openxmlformats-package.core-properties+xml";

std::string FolderOf(const std::string& part) {
  const size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// The zip archive in memory: the source keeps the bytes after the archive is closed.
class CZipBuilder {
public:
  CZipBuilder() {
    zip_error_init(&m_error);
    m_source = zip_source_buffer_create(nullptr, 0, 0, &m_error);
    if (!m_source) return;
    zip_source_keep(m_source);
    m_zip = zip_open_from_source(m_source, ZIP_TRUNCATE, &m_error);
  }
  ~CZipBuilder() {
    if (m_zip) zip_discard(m_zip);
    if (m_source) zip_source_free(m_source);
    zip_error_fini(&m_error);
  }
  bool Add(const std::string& name, const std::string& bytes) {
    if (!m_zip) return false;
    zip_source_t* data = zip_source_buffer(m_zip, bytes.data(), bytes.size(), 0);
    if (!data) return false;
    const zip_int64_t index = zip_file_add(m_zip, name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(data);
      return false;
    }
    return zip_set_file_compression(m_zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 6) == 0;
  }
  bool Close(std::vector<uint8_t>& bytes, std::string& error) {
    if (!m_zip || zip_close(m_zip) != 0) {
      error = m_zip ? zip_strerror(m_zip) : zip_error_strerror(&m_error);
      return false;
    }
    m_zip = nullptr;
    zip_stat_t stat;
    if (zip_source_stat(m_source, &stat) != 0 || zip_source_open(m_source) != 0) {
      error = "the package could not be read back";
      return false;
    }
    bytes.resize(size_t(stat.size));
    const zip_int64_t read = zip_source_read(m_source, bytes.data(), bytes.size());
    zip_source_close(m_source);
    if (read != zip_int64_t(bytes.size())) {
      error = "the package could not be read back";
      return false;
    }
    return true;
  }

private:
  zip_error_t m_error;
  zip_source_t* m_source = nullptr;
  zip_t* m_zip = nullptr;
};

}  // namespace

void CPackageWriter::AddPart(const std::string& name, const std::string& contentType, std::string bytes) {
  m_parts[name] = {contentType, std::move(bytes)};
}

void CPackageWriter::AddDefault(const std::string& extension, const std::string& contentType) {
  m_defaults[extension] = contentType;
}

std::string CPackageWriter::AddRelationship(const std::string& source, const std::string& type,
                                            const std::string& target, bool external) {
  auto& list = m_relationships[source];
  std::string id;
  for (size_t n = list.size() + 1;; ++n) {
    id = "rId" + std::to_string(n);
    bool taken = false;
    for (const auto& existing : list) taken = taken || existing.id == id;
    if (!taken) break;
  }
  list.push_back({id, type, target, external});
  return id;
}

void CPackageWriter::KeepRelationship(const std::string& source, const CRelationship& relationship) {
  m_relationships[source].push_back(relationship);
}

void CPackageWriter::SetCoreProperties(const CString& title, const CString& creator) {
  CXmlWriter xml;
  xml.Start("cp:coreProperties")
      .Attr("xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties")
      .Attr("xmlns:dc", "http://purl.org/dc/elements/1.1/")
      .Attr("xmlns:dcterms", "http://purl.org/dc/terms/")
      .Attr("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
  xml.Element("dc:title", XmlText(title.GetString()));
  xml.Element("dc:creator", XmlText(creator.GetString()));
  const std::string now = Now();
  xml.Start("dcterms:created").Attr("xsi:type", "dcterms:W3CDTF").Text(now).End();
  xml.Start("dcterms:modified").Attr("xsi:type", "dcterms:W3CDTF").Text(now).End();
  const bool added = HasPart("docProps/core.xml");
  AddPart("docProps/core.xml", kCoreType, xml.Finish());
  if (!added) AddRelationship("", reltype::kCoreProperties, "docProps/core.xml");
}

std::string CPackageWriter::relationshipsPart(const std::string& source) {
  const std::string folder = FolderOf(source);
  return folder + "_rels/" + source.substr(folder.size()) + ".rels";
}

std::string CPackageWriter::relationshipsOf(const std::string& source) const {
  CXmlWriter xml;
  xml.Start("Relationships").Attr("xmlns", "http://schemas.openxmlformats.org/package/2006/relationships");
  for (const auto& relationship : m_relationships.at(source)) {
    xml.Start("Relationship").Attr("Id", relationship.id).Attr("Type", relationship.type).Attr("Target", relationship.target);
    if (relationship.external) xml.Attr("TargetMode", "External");
    xml.End();
  }
  return xml.Finish();
}

std::string CPackageWriter::contentTypes() const {
  CXmlWriter xml;
  xml.Start("Types").Attr("xmlns", "http://schemas.openxmlformats.org/package/2006/content-types");
  xml.Start("Default").Attr("Extension", "rels").Attr("ContentType", kRelationshipsType).End();
  xml.Start("Default").Attr("Extension", "xml").Attr("ContentType", "application/xml").End();
  for (const auto& [extension, type] : m_defaults)
    if (extension != "rels" && extension != "xml")
      xml.Start("Default").Attr("Extension", extension).Attr("ContentType", type).End();
  for (const auto& [name, part] : m_parts)
    if (!part.contentType.empty()) xml.Start("Override").Attr("PartName", "/" + name).Attr("ContentType", part.contentType).End();
  return xml.Finish();
}

bool CPackageWriter::ToBytes(std::vector<uint8_t>& bytes, std::string& error) const {
  CZipBuilder zip;
  // The texts stay alive until the archive is closed: libzip reads them then.
  std::vector<std::unique_ptr<std::string>> texts;
  auto add = [&](const std::string& name, std::string text) {
    texts.push_back(std::make_unique<std::string>(std::move(text)));
    return zip.Add(name, *texts.back());
  };
  bool added = add("[Content_Types].xml", contentTypes());
  for (const auto& [source, list] : m_relationships)
    if (!list.empty()) added = added && add(relationshipsPart(source), relationshipsOf(source));
  for (const auto& [name, part] : m_parts) added = added && zip.Add(name, part.bytes);
  if (!added) {
    error = "a part could not be added to the package";
    return false;
  }
  return zip.Close(bytes, error);
}

bool CPackageWriter::Save(const std::string& path, std::string& error) const {
  std::vector<uint8_t> bytes;
  if (!ToBytes(bytes, error)) return false;
  if (CAtomicFile::Write(path, bytes)) return true;
  error = "the file could not be written";
  return false;
}

std::string RelativeTarget(const std::string& from, const std::string& to) {
  std::string folder = FolderOf(from);
  std::string prefix;
  while (!folder.empty() && to.compare(0, folder.size(), folder) != 0) {
    folder.pop_back();
    folder = FolderOf(folder);
    prefix += "../";
  }
  return prefix + to.substr(folder.size());
}

}  // namespace ooxml
