#include "files/earliest/CUocfBackground.h"

#include <array>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CPictureImage.h"
#include "files/earliest/CDibLayout.h"
#include "files/earliest/PictureRecords.h"
#include "platform/ByteIO.h"
#include "platform/CodePage.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"

namespace {

constexpr DWORD kNoFill = 0xFF000000, kWhite = 0xFFFFFF;
constexpr DWORD kPlain = 0, kGradient = 1, kTexture = 2, kPicture = 3;
constexpr DWORD kDibEntry = 0, kFileEntry = 1;
constexpr LONG kBitmapFormat = 1, kJpegFormat = 4;

// The blob's words w0 to w10, its two paths and its two pictures (as picture files).
struct CBlob {
  std::array<DWORD, 11> w{};
  std::string texturePath, picturePath;
  std::vector<BYTE> picture, texture;
  LONG pictureFormat = 0, textureFormat = 0;
};

bool valid(DWORD colour) { return (colour & 0xFF000000) == 0; }

bool readText(CByteReader& in, std::string& text) {
  BYTE small = 0;
  if (!in.U8(small)) return false;
  DWORD length = small;
  if (small == 0xFF) {
    WORD middle = 0;
    if (!in.U16(middle) || middle == 0xFFFE) return false;
    length = middle;
    if (middle == 0xFFFF && !in.U32(length)) return false;
  }
  if (length > in.Remaining()) return false;
  text.resize(length);
  return in.Bytes(text.data(), length);
}

// One picture slot: its presence word and, when present, the entry as a picture file.
bool readSlot(CByteReader& in, std::vector<BYTE>& file, LONG& format) {
  DWORD present = 0, kind = 0, count = 0;
  if (!in.U32(present)) return false;
  if (present == 0) return true;
  if (!in.U32(kind) || !in.U32(count) || count > in.Remaining()) return false;
  std::vector<BYTE> bytes(count);
  in.Bytes(bytes.data(), count);
  if (kind == kFileEntry) {
    file = std::move(bytes), format = kJpegFormat;
    return true;
  }
  if (kind != kDibEntry) return false;
  const std::optional<ZTX::CDibLayout> layout = ZTX::CDibLayout::Check(bytes.data(), bytes.size());
  if (!layout) return false;
  file = layout->MakeFile(bytes.data()), format = kBitmapFormat;
  return true;
}

std::optional<CBlob> parse(const std::vector<BYTE>& bytes) {
  CBlob blob;
  CByteReader in(bytes);
  for (size_t i = 0; i < 9; ++i)
    if (!in.U32(blob.w[i])) return std::nullopt;
  if (!readText(in, blob.texturePath) || !readText(in, blob.picturePath) || !in.U32(blob.w[9]) ||
      !in.U32(blob.w[10]) || !readSlot(in, blob.picture, blob.pictureFormat) ||
      !readSlot(in, blob.texture, blob.textureFormat))
    return std::nullopt;
  return blob;
}

void white(CBackground& background) {
  background.SetStyle(CBackground::STYLE_SIMPLE);
  background.fillFlags = 0;
  background.color = kWhite;
}

// From the slot's bytes when it has any, else from the stored path when that file opens.
XPtr<vlxpu::IPUPicture> makePicture(XProject* project, const std::vector<BYTE>& file, LONG format,
                                    const std::string& path) {
  XPtr<vlxpu::IPUPicture> picture;
  if (!project) return picture;
  if (!file.empty()) {
    project->CreatePictureFromData(&picture, format, static_cast<DWORD>(file.size()), file.data(), 0);
    return picture;
  }
  CString wide;
  if (path.empty() || !MultiByteToWide(path, CP_ACP, wide)) return picture;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(ToUtf8(wide.str()), error);
  std::FILE* probe = error ? nullptr : std::fopen(absolute.c_str(), "rb");
  if (!probe) return picture;
  std::fclose(probe);
  project->CreatePictureFromFile(&picture, FromUtf8(absolute.string()).GetString(), 1);
  return picture;
}

void decodeGradient(const CBlob& blob, CBackground& background) {
  background.SetStyle(CBackground::STYLE_GRADIENT);
  background.fillFlags = blob.w[2] != 0 ? 0x80 : 0;
  background.gradStyle = blob.w[7] >= 1 && blob.w[7] <= 5 ? static_cast<int32_t>(blob.w[7] * 0x100) : 0;
  background.gradType = blob.w[6] == 1 ? 0x8000 : 0;
  background.color = valid(blob.w[4]) ? blob.w[4] : 0;
  background.gradColor2 = valid(blob.w[5]) ? blob.w[5] : (~background.color & 0xFFFFFF);
  background.gradVar = static_cast<uint8_t>(blob.w[8]);
}

void decodeImage(XProject* project, const CBlob& blob, CBackground& background) {
  const bool texture = blob.w[1] == kTexture;
  XPtr<vlxpu::IPUPicture> picture =
      texture ? makePicture(project, blob.texture, blob.textureFormat, blob.texturePath)
              : makePicture(project, blob.picture, blob.pictureFormat, blob.picturePath);
  const COLORREF colour = valid(blob.w[10]) ? blob.w[10] : kWhite;
  if (!picture) {
    background.SetStyle(CBackground::STYLE_SIMPLE);
    background.color = colour;
    return;
  }
  background.SetStyle(texture ? CBackground::STYLE_TEXTURE : CBackground::STYLE_PICTURE);
  background.color = colour;
  background.fillFlags = blob.w[2] != 0 ? 0x80 : 0;
  background.imageSize = {0.0, 0.0};
  DWORD options = background.imageFlags & ~DWORD(0x3FF);
  if (texture) options |= 0x200;
  else if (blob.w[9] == 0) options |= 0x100;
  background.imageFlags = options | 0x1E;
  background.picture = picture;
}

void writeSlot(CByteWriter& out, vlxpu::IPUPicture* picture) {
  const std::vector<BYTE> bytes = ZTX::StoredJpeg(picture);
  out.U32(bytes.empty() ? 0 : 1);
  if (bytes.empty()) return;
  out.U32(kFileEntry);
  out.U32(static_cast<DWORD>(bytes.size()));
  out.Bytes(bytes.data(), bytes.size());
}

std::array<DWORD, 11> encodeWords(const CBackground& background) {
  std::array<DWORD, 11> w{};
  const DWORD flag = background.fillFlags != 0 ? 1 : 0;
  w[5] = kWhite, w[9] = 1;
  switch (background.style) {
    case CBackground::STYLE_SIMPLE: w[3] = background.color & 0xFFFFFF; break;
    case CBackground::STYLE_GRADIENT: {
      const DWORD direction = static_cast<DWORD>(background.gradStyle);
      w = {0, kGradient, flag, kWhite, background.color & 0xFFFFFF, background.gradColor2 & 0xFFFFFF,
           background.gradType != 0 ? 1u : 0u, direction >= 0x100 && direction <= 0x500 ? direction / 0x100 : 0,
           background.gradVar, 1, kWhite};
      break;
    }
    case CBackground::STYLE_TEXTURE:
    case CBackground::STYLE_PICTURE: {
      const bool texture = background.style == CBackground::STYLE_TEXTURE;
      w = {0, texture ? kTexture : kPicture, flag, kWhite, 0, kWhite, 0, 0, 0,
           texture || !(background.imageFlags & 0x100) ? 1u : 0u, background.color};
      break;
    }
    default: w[3] = kNoFill; break;
  }
  return w;
}

}  // namespace

CUocfBackground::CUocfBackground(LONG length, const void* data) {
  if (length <= 0) return;
  m_bytes.assign(static_cast<size_t>(length), 0);
  if (data) std::memcpy(m_bytes.data(), data, m_bytes.size());
}

void CUocfBackground::PutBackground(XProject*, const CBackground& background) {
  CByteWriter out;
  for (DWORD word : encodeWords(background)) {
    out.U32(word);
    if (out.Size() == 36) out.U8(0), out.U8(0);  // the two empty paths
  }
  const bool texture = background.style == CBackground::STYLE_TEXTURE;
  const bool picture = background.style == CBackground::STYLE_PICTURE;
  writeSlot(out, picture ? background.picture.get() : nullptr);
  writeSlot(out, texture ? background.picture.get() : nullptr);
  m_bytes = out.Data();
}

void CUocfBackground::GetBackground(XProject* project, CBackground& background) const {
  const std::optional<CBlob> blob = parse(m_bytes);
  if (!blob || blob->w[0] != 0) return white(background);
  switch (blob->w[1]) {
    case kPlain:
      if (blob->w[3] == kNoFill) {
        background.SetStyle(CBackground::STYLE_NONE);
        background.color = kNoFill;
      } else {
        background.SetStyle(CBackground::STYLE_SIMPLE);
        background.color = valid(blob->w[3]) ? blob->w[3] : kWhite;
      }
      return;
    case kGradient: return decodeGradient(*blob, background);
    case kTexture:
    case kPicture: return decodeImage(project, *blob, background);
    default: return white(background);
  }
}
