// The background record of a publish job's pages: the fill's fixed fields, then for texture and
// picture fills the picture itself or the path of its file.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ImgKit/IZtImage.h"
#include "PubKit/CPubDocStructure.h"
#include "VLZtxx/records/CBackground.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "platform/ByteIO.h"
#include "platform/Stream.h"
#include "vlx/IPUPicture.h"

namespace {

constexpr LONG kNoIndex = -1;
constexpr size_t kEmbeddedLimit = 0x10000;  // larger pictures are kept by their path

bool HasPicture(const CBackground& b) {
  return b.style == CBackground::STYLE_TEXTURE || b.style == CBackground::STYLE_PICTURE;
}

std::vector<BYTE> PictureBytes(vlxpu::IPUPicture* picture, EImgType& type) {
  std::vector<BYTE> bytes;
  IZtImage* image = picture ? picture->GetImage() : nullptr;
  IStream* stream = image ? image->getStream(type, true) : nullptr;
  if (!stream) return bytes;
  BYTE chunk[16384];
  ULONG read = 0;
  while (stream->Read(chunk, sizeof chunk, &read) >= 0 && read > 0) bytes.insert(bytes.end(), chunk, chunk + read);
  stream->Release();
  return bytes;
}

// A new file in the user's temporary folder holding the bytes; its path even when it could not
// be written.
CString WriteDataFile(const std::vector<BYTE>& bytes) {
  const char* folder = getenv("TMPDIR");
  std::string path = std::string(folder && *folder ? folder : "/tmp") + "/dataXXXXXX.tmp";
  const int fd = mkstemps(path.data(), 4);
  if (fd >= 0) {
    const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(fd);
    if (!written) std::remove(path.c_str());
  }
  return FromUtf8(path);
}

}  // namespace

void CPubDocStructure::SaveBackground(LONG id, const CBackground& b) {
  if (!m_store) return;
  CByteWriter out;
  out.U32(b.color);
  out.U32(b.fillFlags);
  out.I32(b.style);
  out.F64(b.imageSize.first);
  out.F64(b.imageSize.second);
  out.U32(b.gradColor2);
  out.I32(b.gradStyle);
  out.I32(b.gradType);
  out.U8(b.gradVar);
  out.U32(b.imageFlags);
  CDataBuffer buffer;
  buffer.AppendData(out.Data().data(), static_cast<int>(out.Data().size()));
  if (HasPicture(b)) {
    EImgType type = IMG_UNKNOWN;
    const std::vector<BYTE> bytes = PictureBytes(b.picture.get(), type);
    const BYTE embedded = bytes.size() < kEmbeddedLimit ? 1 : 0;
    buffer.AppendData(&embedded, 1);
    if (embedded) {
      CByteWriter head;
      head.I32(type);
      head.U32(static_cast<uint32_t>(bytes.size()));
      buffer.AppendData(head.Data().data(), 8);
      if (!bytes.empty()) buffer.AppendData(bytes.data(), static_cast<int>(bytes.size()));
    } else {
      IZtImage* image = b.picture->GetImage();
      CString path = image ? image->getPath() : CString();
      if (path.IsEmpty()) path = WriteDataFile(bytes);
      buffer.AppendString(path);
    }
  }
  buffer.SaveData(m_store, id, kNoIndex);
}

bool CPubDocStructure::LoadBackground(LONG id, CBackground& background) const {
  CBackground read;
  read.SetStyle(CBackground::STYLE_SIMPLE);
  read.color = CBackground::kWhite;
  background = read;
  CDataBuffer buffer;
  if (!m_store || !buffer.LoadData(m_store, id, kNoIndex)) return false;
  buffer.BeginRead();
  std::vector<BYTE> fixed(45);
  if (!buffer.ReadData(fixed.data(), static_cast<int>(fixed.size()))) return false;
  CByteReader in(fixed);
  uint32_t color = 0, flags = 0, second = 0, imageFlags = 0;
  int32_t style = 0, gradStyle = 0, gradType = 0;
  uint8_t gradVar = 0;
  // The 45 bytes are there: every read succeeds.
  (void)(in.U32(color) && in.U32(flags) && in.I32(style) && in.F64(read.imageSize.first) &&
         in.F64(read.imageSize.second) && in.U32(second) && in.I32(gradStyle) && in.I32(gradType) && in.U8(gradVar) &&
         in.U32(imageFlags));
  read.color = color;
  read.fillFlags = flags;
  read.style = style;
  read.gradColor2 = second;
  read.gradStyle = gradStyle;
  read.gradType = gradType;
  read.gradVar = gradVar;
  read.imageFlags = imageFlags;
  BYTE embedded = 0;
  if (HasPicture(read) && m_project && buffer.ReadByte(embedded)) {
    XPtr<vlxpu::IPUPicture> picture;
    if (embedded) {
      int32_t format = 0, count = 0;
      std::vector<BYTE> bytes;
      if (buffer.ReadLong(format) && buffer.ReadLong(count) && count >= 0 && count <= buffer.GetSize()) {
        bytes.resize(count);
        if (count == 0 || buffer.ReadData(bytes.data(), count))
          m_project->CreatePictureFromData(&picture, format, static_cast<DWORD>(count), bytes.data(), 0);
      }
    } else {
      CString path;
      if (buffer.ReadString(path) && !path.IsEmpty()) m_project->CreatePictureFromFile(&picture, path, 0);
    }
    read.picture = picture;
  }
  background = read;
  return true;
}
