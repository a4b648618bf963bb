#pragma once
// Writes a whole file through a temporary file beside it: write, sync, rename over the target,
// sync the folder. A failure leaves an existing file as it was and removes the temporary.
#include <cstdint>
#include <string>
#include <vector>

class CAtomicFile {
public:
  static bool Write(const std::string& path, const std::vector<uint8_t>& bytes);
  static bool Read(const std::string& path, std::vector<uint8_t>& bytes, size_t limit);
};
