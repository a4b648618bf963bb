#pragma once
// An Office Open XML package read as outside input (templates a user picks). Every entry is
// checked before anything is inflated: its name must stay inside the package once normalised,
// and its size, the number of entries and their total size are bounded. Relationships whose
// target part is missing are left out.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ooxml/Package.h"

namespace ooxml {

class CPackageReader {
public:
  static constexpr size_t kMaxEntries = 2048;
  static constexpr uint64_t kMaxEntrySize = uint64_t(32) << 20;
  static constexpr uint64_t kMaxTotalSize = uint64_t(128) << 20;

  // False, with the reason, for bytes that are no package or break a limit; nothing is kept then.
  bool Open(const std::vector<uint8_t>& bytes, std::string& error);
  bool OpenFile(const std::string& path, std::string& error);

  std::vector<std::string> PartNames() const;
  bool HasPart(const std::string& name) const { return m_parts.count(name) != 0; }
  const std::string* Part(const std::string& name) const;
  // The relationships of the part (the package's own when empty); internal targets become part
  // names of this package.
  std::vector<CRelationship> Relationships(const std::string& source) const;
  // The part that the package's relationship of the type reaches; empty when there is none.
  std::string PackageTarget(const char* type) const;

private:
  std::map<std::string, std::string> m_parts;
};

// The part name that the target names from the part `source` (a relative or absolute target);
// false when it would leave the package.
bool ResolvePartName(const std::string& source, std::string_view target, std::string& name);
// The entry name as a part name: no leading slash, no "." or ".." step, no backslash, no empty step.
bool NormalisePartName(std::string_view entry, std::string& name);

}  // namespace ooxml
