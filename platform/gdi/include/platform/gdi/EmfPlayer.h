#pragma once
// Plays enhanced-metafile records onto any drawing device. Every record size, count, offset and
// object index is checked against the record and the object table; a damaged record ends the
// playback with an error, and what came before it stays drawn.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/DrawDevice.h"
#include "platform/gdi/MetafileHeader.h"

class CEmfPlayer {
public:
  // `toDevice` maps the metafile's device pixels (those of its header bounds) onto the device.
  static bool Play(const std::vector<uint8_t>& emf, IDrawDevice& device, const Gdiplus::Matrix& toDevice,
                   const Gdiplus::MetafileHeader& header, std::string* error = nullptr);
  // Called after each record is drawn (the header is record 0) with its index and the mapping of
  // its logical units onto the device; false ends the playback there.
  using AfterRecord = std::function<bool(size_t index, const Gdiplus::Matrix& logicalToDevice)>;
  static bool Play(const std::vector<uint8_t>& emf, IDrawDevice& device, const Gdiplus::Matrix& toDevice,
                   const Gdiplus::MetafileHeader& header, const AfterRecord& after, std::string* error = nullptr);
  // Records of one type in order (type, offset of the record): the walk that GDI+ offers.
  struct Record {
    uint32_t type;
    size_t offset, size;
  };
  static bool Records(const uint8_t* data, size_t size, std::vector<Record>& out, std::string* error = nullptr);
  // Bitmaps larger than this (pixels) in a record are refused.
  static constexpr int64_t kMaxBitmapPixels = int64_t(1) << 26;
};
