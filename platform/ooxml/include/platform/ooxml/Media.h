#pragma once
// A picture file to be stored in a package, its kind told by its first bytes (the data interface
// writes pictures without an extension).
#include <string>

namespace ooxml {

struct CMedia {
  std::string extension;  // "emf", "png", ...
  std::string bytes;
};

// False when the file cannot be read or is larger than a package part may be.
bool ReadMediaFile(const std::string& path, CMedia& media);

}  // namespace ooxml
