#include "platform/ooxml/Media.h"

#include <cstdint>
#include <vector>

#include "platform/AtomicFile.h"

namespace ooxml {

namespace {

constexpr size_t kMaxMediaSize = size_t(256) << 20;

}  // namespace

bool ReadMediaFile(const std::string& path, CMedia& media) {
  std::vector<uint8_t> bytes;
  if (path.empty() || !CAtomicFile::Read(path, bytes, kMaxMediaSize)) return false;
  media.extension = "emf";
  if (bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P') media.extension = "png";
  else if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') media.extension = "bmp";
  else if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8) media.extension = "jpeg";
  else if (bytes.size() >= 4 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F') media.extension = "gif";
  media.bytes.assign(bytes.begin(), bytes.end());
  return true;
}

}  // namespace ooxml
