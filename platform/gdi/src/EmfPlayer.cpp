#include "platform/gdi/EmfPlayer.h"

#include "GdiPlayback.h"
#include "EmfRecords.h"

using namespace Gdiplus;

bool CEmfPlayer::Records(const uint8_t* data, size_t size, std::vector<Record>& out, std::string* error) {
  out.clear();
  std::string local;
  std::string& message = error ? *error : local;
  size_t at = 0;
  while (at + 8 <= size) {
    const uint32_t type = uint32_t(data[at]) | (uint32_t(data[at + 1]) << 8) | (uint32_t(data[at + 2]) << 16) | (uint32_t(data[at + 3]) << 24);
    const uint32_t length = uint32_t(data[at + 4]) | (uint32_t(data[at + 5]) << 8) | (uint32_t(data[at + 6]) << 16) | (uint32_t(data[at + 7]) << 24);
    if (length < 8 || length % 4 || length > size - at || (out.empty() && type != emr::HEADER)) {
      message = "damaged record at offset " + std::to_string(at);
      return false;
    }
    out.push_back(Record{type, at, length});
    if (type == emr::EOF_) return true;
    at += length;
  }
  message = "the metafile has no end record";
  return false;
}

bool CEmfPlayer::Play(const std::vector<uint8_t>& emf, IDrawDevice& device, const Matrix& toDevice,
                      const MetafileHeader& header, std::string* error) {
  std::string local;
  device.SetAntiAlias(true);
  CGdiPlayback playback(device, toDevice, header.DpiX, header.DpiY, header.EmfHeader.nHandles);
  return playback.Run(emf.data(), emf.size(), error ? *error : local);
}

bool CEmfPlayer::Play(const std::vector<uint8_t>& emf, IDrawDevice& device, const Matrix& toDevice,
                      const MetafileHeader& header, const AfterRecord& after, std::string* error) {
  std::string local;
  device.SetAntiAlias(true);
  CGdiPlayback playback(device, toDevice, header.DpiX, header.DpiY, header.EmfHeader.nHandles);
  return playback.Run(emf.data(), emf.size(), error ? *error : local, &after);
}
