#pragma once
// Plays Windows metafiles (placeable or not) onto any drawing device. The records are translated
// one by one into enhanced-metafile records and played by CEmfPlayer; an enhanced metafile carried
// in the file's comment escapes is played instead when it is whole. Every record size, count and
// object index is checked; a damaged record ends the playback with an error after what came before.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/DrawDevice.h"
#include "platform/gdi/MetafileHeader.h"

class CWmfPlayer {
public:
  // An embedded enhanced metafile larger than this is not assembled.
  static constexpr size_t kMaxEmbeddedBytes = size_t(64) << 20;

  // `toDevice` maps the metafile's frame units (those of its header bounds) onto the device.
  static bool Play(const std::vector<uint8_t>& wmf, IDrawDevice& device, const Gdiplus::Matrix& toDevice,
                   const Gdiplus::MetafileHeader& header, std::string* error = nullptr);
  // The records as an enhanced metafile in frame units; false (with what came before) at damage.
  static bool ToEmf(const std::vector<uint8_t>& wmf, const Gdiplus::MetafileHeader& header, std::vector<uint8_t>& emf,
                    std::string* error = nullptr);
  // The enhanced metafile of the comment escapes; false when there is none or it is not whole.
  static bool EmbeddedEmf(const std::vector<uint8_t>& wmf, std::vector<uint8_t>& emf);
};
