#pragma once
// The compound-file layout: the root storage's streams parsed out of a file image, and a file
// image composed from streams (version 3, 512-byte sectors, small streams in the mini stream).
#include <string>
#include <vector>

#include "platform/Types.h"

namespace cfb {

struct Stream {
  std::u16string name;
  std::vector<BYTE> bytes;
};

bool HasSignature(const BYTE* bytes, size_t size);
// False for an image that breaks the layout: every sector number, chain and size is checked
// against the image, so nothing is read or allocated beyond it.
bool Parse(const std::vector<BYTE>& image, std::vector<Stream>& streams);
std::vector<BYTE> Compose(const std::vector<Stream>& streams);

}  // namespace cfb
