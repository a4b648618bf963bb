// Enhanced metafiles: any input is read, played onto an image and converted to a Windows metafile
// without a crash, a hang or a read out of bounds; whatever is read as a header is consistent.
#include <QImage>

#include "FuzzQt.h"
#include "FuzzSupport.h"
#include "platform/gdi/EmfPlayer.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileInfo.h"
#include "platform/gdi/PainterDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnsureQtApplication();
  const std::vector<uint8_t> bytes(data, data + size);
  Gdiplus::MetafileHeader header;
  if (!CMetafileInfo::Read(bytes.data(), bytes.size(), header) || !header.IsEmf()) return 0;
  FuzzCheck(header.EmfHeader.nSize <= size, "a header larger than the input was accepted");
  QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    CPainterDevice device(&image, 96, 96);
    const double sx = header.Width > 0 ? 64.0 / header.Width : 1, sy = header.Height > 0 ? 64.0 / header.Height : 1;
    CEmfPlayer::Play(bytes, device, Gdiplus::Matrix(sx, 0, 0, sy, -header.X * sx, -header.Y * sy), header);
  }
  HENHMETAFILE emf = SetEnhMetaFileBits(UINT(size), data);
  if (emf) {
    std::vector<BYTE> wmf(Gdiplus::Metafile::EmfToWmfBits(emf, 0, nullptr, 8, 1));
    if (!wmf.empty()) Gdiplus::Metafile::EmfToWmfBits(emf, UINT(wmf.size()), wmf.data(), 8, 1);
    DeleteEnhMetaFile(emf);
  }
  return 0;
}
