// BMP files are outside input: any bytes give an image or a refusal, never a read past the bytes
// nor an allocation their header alone asks for. The same bytes also go in as a packed block.
#include <cstdint>
#include <cstring>

#include "Widgetry/Dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CDIB image;
  if (image.ReadBMP(data, size) && image.GetBitCount() == 8) {
    CDIB copy;
    if (copy.Create(image.Width() / 2 + 1, image.Height() / 2 + 1, 8)) {
      copy.StretchBlt(-1, 0, image.Width(), image.Height() + 3, image, 1, 0, image.Width(), image.Height());
      copy.BitBlt(int(size % 7) - 3, 0, image.Width(), image.Height(), image, 0, int(size % 5) - 2);
    }
  }
  if (size > 14) {
    HGLOBAL packed = GlobalAlloc(GHND, size - 14);
    if (packed) {
      std::memcpy(GlobalLock(packed), data + 14, size - 14);
      GlobalUnlock(packed);
      CDIB fromBlock(packed, 8);
      GlobalFree(packed);
    }
  }
  return 0;
}
