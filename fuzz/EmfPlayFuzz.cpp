// Enhanced metafiles: any input is read as a picture, drawn and made a thumbnail, and converted to
// a Windows metafile, without a crash, a hang or a read out of bounds; whatever is read as a
// header is consistent.
#include "FuzzPicture.h"
#include "FuzzSupport.h"
#include "platform/gdi/Metafile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::unique_ptr<Gdiplus::Image> picture = ReadPicture(data, size);
  if (picture->IsMetafile() && picture->MetaHeader().IsEmf()) {
    FuzzCheck(picture->MetaHeader().EmfHeader.nSize <= size, "a header larger than the input was accepted");
    ShowPicture(picture.get());
  }
  HENHMETAFILE emf = SetEnhMetaFileBits(UINT(size), data);
  if (emf) {
    std::vector<BYTE> wmf(Gdiplus::Metafile::EmfToWmfBits(emf, 0, nullptr, 8, 1));
    if (!wmf.empty()) Gdiplus::Metafile::EmfToWmfBits(emf, UINT(wmf.size()), wmf.data(), 8, 1);
    DeleteEnhMetaFile(emf);
  }
  return 0;
}
