#pragma once
// The names a font file held in memory gives itself, read as the publisher reads a face's name
// table; for the programs that probe the reader outside a publishing run.
#include <cstdint>
#include <string>
#include <vector>

struct CFontFileNames {
  bool hasPostScript = false;
  std::string postScript;  // with the style suffix the weight and italic flag ask for
  bool hasUnique = false;
  std::string unique;
};

CFontFileNames FontNamesFromFile(const std::vector<uint8_t>& file, int32_t weight, bool italic);
