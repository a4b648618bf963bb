// Windows metafiles (placeable or not): any input is read as a picture, drawn and made a thumbnail
// without a crash, a hang or a read out of bounds; an embedded enhanced metafile is bounded.
#include "FuzzPicture.h"
#include "FuzzSupport.h"
#include "platform/gdi/WmfPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  std::vector<uint8_t> embedded;
  if (CWmfPlayer::EmbeddedEmf(bytes, embedded))
    FuzzCheck(embedded.size() <= CWmfPlayer::kMaxEmbeddedBytes && embedded.size() <= size, "unbounded embedded metafile");
  const std::unique_ptr<Gdiplus::Image> picture = ReadPicture(data, size);
  if (!picture->IsMetafile() || !picture->MetaHeader().IsWmf()) return 0;
  FuzzCheck(picture->MetaHeader().Width > 0 && picture->MetaHeader().Height > 0, "a Windows metafile without size was accepted");
  ShowPicture(picture.get());
  return 0;
}
