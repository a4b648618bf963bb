#pragma once
// Where the markup schema lies: the installed data folder (<prefix>/share/zentara7, in the build
// tree share/zentara7 beside bin/). It is read from there only.
#include <string>

namespace ZT4 {

inline constexpr char kSchemaName[] = "ztml.xsd";

std::string DefaultSchemaFolder();
std::string SchemaPath(const std::string& folder);

}  // namespace ZT4
