#include "files/ZTXPreview.h"

#include <cstring>

#include "platform/ByteIO.h"

namespace ZTX {
namespace {

constexpr DWORD kPreviewBmp = 1, kPreviewJpeg = 4, kPreviewWmf = 7;

// The file header a bitmap without one needs in front of its info header.
void BmpFileHeader(const BYTE* info, size_t size, BYTE* out) {
  CByteReader in(info, size);
  DWORD headerSize = 0, compression = 0, used = 0;
  int32_t width = 0, height = 0;
  WORD planes = 0, bits = 0;
  in.U32(headerSize), in.I32(width), in.I32(height), in.U16(planes), in.U16(bits), in.U32(compression);
  in.Skip(12);
  in.U32(used);
  DWORD colours = used;
  if ((bits == 16 || bits == 32) && compression == 3) colours += 3;
  else if (used == 0 && (bits == 1 || bits == 4 || bits == 8)) colours += 1u << bits;
  CByteWriter head;
  head.Bytes("BM", 2);
  head.U32(static_cast<DWORD>(size + 14));
  head.U32(0);
  head.U32(40 + 4 * colours + 14);
  std::memcpy(out, head.Data().data(), 14);
}

}  // namespace

bool TakePreview(const CRecord& record, CProjectFileInfo::Preview& preview) {
  if (record.tag != kPreviewTag || record.length < 16) return false;
  CByteReader in(record.body, record.length);
  WORD zero = 0, size = 0, count = 0, kind = 0, pad1 = 0, pad2 = 0;
  int16_t width = 0, height = 0;
  in.U16(zero), in.U16(size), in.U16(count), in.U16(kind), in.U16(pad1), in.U16(pad2), in.I16(width), in.I16(height);
  if (count != 1 || size + 16u != record.length) return false;
  preview.width = static_cast<DWORD>(width);
  preview.height = static_cast<DWORD>(height);
  const BYTE* data = record.body + 16;
  preview.bytes.assign(data, data + size);
  preview.kind = kind == 1 ? kPreviewWmf : kPreviewJpeg;
  if (kind == 0 && size >= 40 && (data[0] | data[1] << 8) == 40) {
    preview.kind = kPreviewBmp;
    preview.bytes.insert(preview.bytes.begin(), 14, 0);
    BmpFileHeader(data, size, preview.bytes.data());
  }
  return true;
}

}  // namespace ZTX
