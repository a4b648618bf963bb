#pragma once
// Reads the headers of enhanced and Windows metafiles (placeable or not), byte by byte to the
// published layouts, and gives their kind, bounds and frame. Every size is checked against the
// input; nothing is allocated from a stored size.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gdi/MetafileHeader.h"

class CMetafileInfo {
public:
  // Windows metafiles without a placeable header carry no resolution; their window extent is
  // taken in pixels of this resolution.
  static constexpr double kWmfDefaultDpi = 96.0;

  static bool Read(const uint8_t* data, size_t size, Gdiplus::MetafileHeader& out, std::string* error = nullptr);
  static bool IsEmf(const uint8_t* data, size_t size);
  static bool IsWmf(const uint8_t* data, size_t size);

private:
  static bool readEmf(const uint8_t* data, size_t size, Gdiplus::MetafileHeader& out, std::string& error);
  static bool readWmf(const uint8_t* data, size_t size, Gdiplus::MetafileHeader& out, std::string& error);
  static bool windowOf(const uint8_t* data, size_t size, double& left, double& top, double& width, double& height);
};
