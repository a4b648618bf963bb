#include "EmfToWmf.h"

#include "RecordWriter.h"
#include "WmfRecorder.h"
#include "platform/gdi/EmfPlayer.h"
#include "platform/gdi/GdiplusTypes.h"
#include "platform/gdi/MetafileInfo.h"

namespace {
constexpr uint32_t kChunk = 8192;

// The enhanced metafile in comment escapes, as the Windows-metafile format defines them.
void embed(const std::vector<uint8_t>& emf, CRecordWriter& out) {
  uint16_t sum = 0;
  for (size_t i = 0; i + 1 < emf.size(); i += 2) sum ^= uint16_t(emf[i] | (emf[i + 1] << 8));
  const uint32_t total = uint32_t(emf.size());
  const uint32_t count = (total + kChunk - 1) / kChunk;
  for (uint32_t at = 0; at < total; at += kChunk) {
    const uint32_t chunk = std::min(kChunk, total - at);
    CByteWriter& w = out.Begin(0x0626);
    w.U16(0x000F), w.U16(uint16_t(34 + chunk));
    w.U32(0x43464D57), w.U32(1), w.U32(0x10000), w.U16(uint16_t(~sum)), w.U32(0);
    w.U32(count), w.U32(chunk), w.U32(total - at - chunk), w.U32(total);
    w.Bytes(emf.data() + at, chunk);
    out.End();
  }
}
}  // namespace

bool CEmfToWmf::Convert(const std::vector<uint8_t>& emf, int32_t mapMode, int32_t flags, std::vector<uint8_t>& wmf) {
  wmf.clear();
  Gdiplus::MetafileHeader header;
  if (!CMetafileInfo::Read(emf.data(), emf.size(), header) || !header.IsEmf()) return false;
  CDeviceCaps caps;
  caps.dpiX = header.DpiX, caps.dpiY = header.DpiY;
  caps.widthPixels = header.EmfHeader.szlDevice.cx, caps.heightPixels = header.EmfHeader.szlDevice.cy;
  CWmfRecorder recorder(caps, mapMode, header.X, header.Y, header.Width, header.Height);
  if (!CEmfPlayer::Play(emf, recorder, Gdiplus::Matrix(), header)) return false;
  CRecordWriter escapes(CRecordWriter::Layout::Wmf);
  if (flags & Gdiplus::EmfToWmfBitsFlagsEmbedEmf) embed(emf, escapes);
  wmf = recorder.Finish((flags & Gdiplus::EmfToWmfBitsFlagsIncludePlaceable) != 0, escapes.Bytes(), escapes.Largest());
  return true;
}
