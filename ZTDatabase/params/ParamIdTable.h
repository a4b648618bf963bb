#pragma once
// The named parameter ids with their type letters: T text, L whole number, F floating point,
// B yes/no, D byte block. The names are written only into the Attributes table.
#include <span>

struct CParamIdEntry {
  int id;
  char type;
  const char* name;
};

std::span<const CParamIdEntry> ParamIdTable();
