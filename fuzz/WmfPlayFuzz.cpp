// Windows metafiles (placeable or not): any input is read and played onto an image without a
// crash, a hang or a read out of bounds; an embedded enhanced metafile is bounded.
#include <QImage>

#include "FuzzQt.h"
#include "FuzzSupport.h"
#include "platform/gdi/MetafileInfo.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/WmfPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnsureQtApplication();
  const std::vector<uint8_t> bytes(data, data + size);
  std::vector<uint8_t> embedded;
  if (CWmfPlayer::EmbeddedEmf(bytes, embedded))
    FuzzCheck(embedded.size() <= CWmfPlayer::kMaxEmbeddedBytes && embedded.size() <= size, "unbounded embedded metafile");
  Gdiplus::MetafileHeader header;
  if (!CMetafileInfo::Read(bytes.data(), bytes.size(), header) || !header.IsWmf()) return 0;
  FuzzCheck(header.Width > 0 && header.Height > 0, "a Windows metafile without size was accepted");
  QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  CPainterDevice device(&image, 96, 96);
  const double sx = 64.0 / header.Width, sy = 64.0 / header.Height;
  CWmfPlayer::Play(bytes, device, Gdiplus::Matrix(sx, 0, 0, sy, -header.X * sx, -header.Y * sy), header);
  return 0;
}
