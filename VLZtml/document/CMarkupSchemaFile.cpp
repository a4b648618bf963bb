#include "document/CMarkupSchemaFile.h"

#include "platform/ModuleLibrary.h"

namespace ZT4 {

std::string DefaultSchemaFolder() { return GetDataFolder(); }

std::string SchemaPath(const std::string& folder) { return folder + "/" + kSchemaName; }

}  // namespace ZT4
