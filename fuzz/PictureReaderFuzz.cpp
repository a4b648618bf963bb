// The PCX and TGA readers: the first byte picks the reader, the rest is the picture. Any input
// ends in a clean result; what converts is a BMP picture of the size the bitmap header gives.
#include "FuzzSupport.h"
#include "ImgKit/CXImgConverter.h"
#include "platform/ByteIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const EImgType type = (data[0] & 1) ? IMG_TGA : IMG_PCX;
  IStream* source = CMemoryStream::Create(std::vector<uint8_t>(data + 1, data + size));
  IStream* target = CMemoryStream::Create();
  CXImgConverter converter;
  if (converter.doIStreamConv(source, target, type)) {
    const std::vector<uint8_t> bmp = StreamBytes(target);
    CByteReader in(bmp);
    uint16_t magic = 0;
    uint32_t fileSize = 0;
    FuzzCheck(in.U16(magic) && magic == 0x4D42 && in.U32(fileSize) && fileSize == bmp.size(), "not a whole BMP picture");
  }
  source->Release();
  target->Release();
  return 0;
}
