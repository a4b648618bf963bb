#include "styles/FileInfo.h"

#include <algorithm>

#include "VLZtxx/properties/XPropAuto.h"
#include "platform/Stream.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/ImageEncoders.h"
#include "VLZtxx/records/CPictureImage.h"
#include "styles/CStyleReadContext.h"
#include "styles/StyleWriteContext.h"
#include "values/MarkupA85.h"
#include "values/MarkupKeywords.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"

namespace {

constexpr LONG kStored = 3, kLinkToAddress = 2, kLinkToFile = 1;
constexpr LONG kUnknown = 0, kBitmap = 1, kJpeg = 4, kWmf = 7;
constexpr ZT4::Keyword kTypes[] = {{"bmp", kBitmap}, {"jpeg", kJpeg}, {"wmf", kWmf}};

std::vector<BYTE> streamBytes(IStream* stream) {
  ULONGLONG size = 0;
  stream->Seek(0, STREAM_SEEK_END, &size);
  std::vector<BYTE> bytes(static_cast<size_t>(size));
  ULONG read = 0;
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  bytes.resize(read);
  return bytes;
}

// The picture as a bitmap file; false, leaving the bytes, when they are no picture.
bool toBitmap(std::vector<BYTE>& bytes) {
  const auto& encoders = Gdiplus::ImageEncoderList();
  const auto encoder = std::find_if(encoders.begin(), encoders.end(), [](const Gdiplus::ImageCodecInfo& codec) {
    return codec.MimeType == u"image/bmp";
  });
  if (encoder == encoders.end()) return false;
  IStream* source = CMemoryStream::Create(bytes);
  Gdiplus::Image picture(source);
  source->Release();
  if (picture.GetLastStatus() != Gdiplus::Ok) return false;
  IStream* target = CMemoryStream::Create();
  const bool saved = picture.Save(target, &encoder->Clsid) == Gdiplus::Ok;
  if (saved) bytes = streamBytes(target);
  target->Release();
  return saved;
}

bool sameIgnoringCase(const CString& a, const CString& b) {
  auto lower = [](std::u16string text) {
    for (WCHAR& c : text)
      if (c >= u'A' && c <= u'Z') c = static_cast<WCHAR>(c - u'A' + u'a');
    return text;
  };
  return lower(a.str()) == lower(b.str());
}

// The bytes as Ascii85 in lines of at most 80 characters, each after a line feed.
std::string byteLines(const std::vector<BYTE>& bytes) {
  const std::string text = ZT4::EncodeA85Text(std::string(bytes.begin(), bytes.end()));
  const std::string clean = ZT4::CleanA85Text(text);
  std::string spread;
  for (size_t i = 0; i < clean.size(); ++i) {
    if (clean[i] == ']' && i + 1 < clean.size() && clean[i + 1] == ']') {
      spread += "] ] ";
      ++i;
    } else {
      spread += clean[i];
    }
  }
  std::string out;
  for (size_t at = 0; at < spread.size(); at += 80) out += "\n" + spread.substr(at, 80);
  return out + "\n";
}

}  // namespace

namespace ZT4_WRITE {

ChCopFileInfo::ChCopFileInfo(vlxpu::IPUPicture* picture, EKind kind) : m_kind(kind) {
  auto* object = dynamic_cast<XObject*>(picture);
  XPropAuto<CPropT<CPictureImage, XP_PICTURE_IMAGE>> image(CPictureImage::M_PICTURE);
  XVariant value;
  value.SetObject(&image);
  if (!object || !object->GetValue(&value) || !(image.members & CPictureImage::M_PICTURE)) return;
  m_source = image.storage;
  m_location = CString(image.name.GetText());
  if (image.storage == kStored && image.data.GetBytes()) {
    m_format = image.format;
    m_bytes.assign(image.data.GetBytes(), image.data.GetBytes() + image.data.GetLength());
    // The document names no other type: any other picture goes as a bitmap.
    const bool named = m_format == kUnknown || ZT4::WordOf(kTypes, m_format, nullptr);
    if (!named && toBitmap(m_bytes)) m_format = kBitmap;
  }
}

const char* ChCopFileInfo::GetPrefix() const {
  switch (m_kind) {
    case kPicture: return "Picture_";
    case kTexture: return "Texture_";
    default: return "Photo_";
  }
}

bool ChCopFileInfo::IsEqual(const ChCop& other) const {
  const auto* o = dynamic_cast<const ChCopFileInfo*>(&other);
  return o && o->m_kind == m_kind && o->m_source == m_source && o->m_format == m_format &&
         sameIgnoringCase(o->m_location, m_location) && o->m_bytes == m_bytes;
}

bool ChCopFileInfo::Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const {
  xmlNodePtr element = AppendRecord(context, section, "fileInfo", indent);
  if (m_source != kStored) {
    if (!m_location.IsEmpty()) context.SetAttribute(element, "url", m_location);
    return true;
  }
  if (const char* type = ZT4::WordOf(kTypes, m_format, nullptr)) context.SetAttribute(element, "type", type);
  const std::string text = byteLines(m_bytes);
  xmlAddChild(element, xmlNewCDataBlock(context.Document().Get(), BAD_CAST text.data(), static_cast<int>(text.size())));
  return true;
}

}  // namespace ZT4_WRITE

namespace ZT4 {

void CUrl::Read(CStyleReadContext& context) {
  std::string word;
  if (context.ReadKeyword(Node(), "@type", word)) ValueOf(kTypes, word, m_format);
  if (context.ReadChildText(Node(), "@url", m_location) && !m_location.IsEmpty()) return;
  DecodeA85Text(xml::NodeText(Node()), m_bytes);
}

vlxpu::IPUPicture* CUrl::Picture(CStyleReadContext& context) {
  if (m_made) return m_picture.get();
  m_made = true;
  if (!m_location.IsEmpty()) {
    const bool address = m_location.str().find(u"://") != std::u16string::npos;
    const CString location = context.ResolvedLocation(m_location);
    context.Project()->CreatePictureFromFile(&m_picture, location.GetString(), address ? kLinkToAddress : kLinkToFile);
  } else if (!m_bytes.empty()) {
    context.Project()->CreatePictureFromData(&m_picture, m_format, static_cast<DWORD>(m_bytes.size()), m_bytes.data(), 0);
  }
  return m_picture.get();
}

}  // namespace ZT4
