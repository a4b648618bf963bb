#pragma once
// Windows-metafile bits of an enhanced metafile, as GDI+ converts them: the drawing in device
// pixels of the enhanced metafile's reference device under MM_ANISOTROPIC, and with the embed flag
// the enhanced metafile itself in comment escapes before the drawing records.
#include <cstdint>
#include <vector>

class CEmfToWmf {
public:
  static bool Convert(const std::vector<uint8_t>& emf, int32_t mapMode, int32_t flags, std::vector<uint8_t>& wmf);
};
