#include "document/CMarkupSchemaFile.h"

#include <dlfcn.h>

#include <filesystem>

namespace ZT4 {

std::string DefaultSchemaFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&DefaultSchemaFolder), &info) || !info.dli_fname) return {};
  const std::filesystem::path library = std::filesystem::absolute(info.dli_fname);
  return (library.parent_path().parent_path() / "share" / "zentara7").string();
}

std::string SchemaPath(const std::string& folder) { return folder + "/" + kSchemaName; }

}  // namespace ZT4
