#include "ImgKit/CXImgConverter.h"

#include <sys/stat.h>

#include <memory>

#include <QString>
#include <QUrl>

#include "CXDib.h"
#include "CXPcxImage.h"
#include "CXTarga.h"
#include "CXTempFolder.h"
#include "StreamBytes.h"
#include "ImgKit/CXImgConvHelper.h"
#include "platform/gdi/Bitmap.h"
#include "ImgThumbnail.h"
#include "platform/gdi/ImageEncoders.h"
#include "platform/gdi/MetafileInfo.h"

namespace {

struct TypeRow {
  EImgType type;
  const WCHAR* ext;
  const WCHAR* ext2;
  const WCHAR* mime;
};

// The table orders the lookups; its last row closes it.
const TypeRow kTypes[] = {
    {IMG_BMP, u".bmp", u".dib", u"image/bmp"},
    {IMG_GIF, u".gif", u"", u"image/gif"},
    {IMG_PNG, u".png", u"", u"image/png"},
    {IMG_JPEG, u".jpg", u".jpeg", u"image/jpeg"},
    {IMG_ICO, u".ico", u"", nullptr},
    {IMG_EMF, u".emf", u"", u"image/x-emf"},
    {IMG_WMF, u".wmf", u"", nullptr},
    {IMG_TIFF, u".tif", u".tiff", u"image/tiff"},
    {IMG_EXIF, u".exif", u"", nullptr},
    {IMG_PCX, u".pcx", u"", nullptr},
    {IMG_TGA, u".tga", u"", nullptr},
    {IMG_UNKNOWN, u"", u"", nullptr},
};

const TypeRow* FindRow(EImgType type) {
  for (const TypeRow& row : kTypes)
    if (row.type == type) return &row;
  return nullptr;
}

CString FromQt(const QString& text) { return CString(reinterpret_cast<const WCHAR*>(text.utf16()), int(text.size())); }

}  // namespace

CXImgConverter::~CXImgConverter() {
  if (m_outFile) m_outFile->Release();
}

bool CXImgConverter::extractLocalExt(const CString& path, CString& ext) {
  const int slash = std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\'));
  const int dot = path.ReverseFind(u'.');
  ext = dot > slash ? path.Mid(dot) : CString();
  return !ext.IsEmpty();
}

bool CXImgConverter::extractURLExt(const CString& url, CString& ext, CString& server, CString& object, CString& user,
                                   CString& password) {
  ext.Empty();
  const QUrl parsed(QString::fromUtf16(url.GetString(), url.GetLength()), QUrl::TolerantMode);
  if (!parsed.isValid() || parsed.scheme().isEmpty() || parsed.isRelative()) return false;
  server = FromQt(parsed.host(QUrl::FullyDecoded));
  object = FromQt(parsed.path(QUrl::FullyDecoded));
  user = FromQt(parsed.userName(QUrl::FullyDecoded));
  password = FromQt(parsed.password(QUrl::FullyDecoded));
  return extractLocalExt(object, ext);
}

bool CXImgConverter::getExtForImg(EImgType type, CString& ext, CString& ext2) {
  const TypeRow* row = FindRow(type);
  ext = row ? row->ext : u"";
  ext2 = row ? row->ext2 : u"";
  return row != nullptr;
}

// An empty text has no type (it would otherwise match the empty second extensions).
EImgType CXImgConverter::getImgTypeByExt(const CString& ext) {
  if (ext.IsEmpty()) return IMG_UNKNOWN;
  for (const TypeRow& row : kTypes)
    if (ext.CompareNoCase(row.ext) == 0 || ext.CompareNoCase(row.ext2) == 0) return row.type;
  return IMG_UNKNOWN;
}

EImgType CXImgConverter::getImgType(const CString& path) {
  CString ext;
  extractLocalExt(path, ext);
  return getImgTypeByExt(ext);
}

LPCWSTR CXImgConverter::getMimeType(EImgType type) {
  const TypeRow* row = FindRow(type);
  return row ? row->mime : nullptr;
}

bool CXImgConverter::needConv(const CString& ext, EImgType& type) {
  type = getImgTypeByExt(ext);
  return type == IMG_PCX || type == IMG_TGA;
}

bool CXImgConverter::needLocalConv(const CString& path, EImgType& type) {
  CString ext;
  return extractLocalExt(path, ext) && needConv(ext, type);
}

bool CXImgConverter::needURLConv(const CString& url, EImgType& type) {
  CString ext, server, object, user, password;
  return extractURLExt(url, ext, server, object, user, password) && needConv(ext, type);
}

bool CXImgConverter::fileExist(const CString& path) {
  struct stat status;
  return !path.IsEmpty() && stat(ToUtf8(path.str()).c_str(), &status) == 0;
}

bool CXImgConverter::doLocalConv(const CString& path, bool toMemory, bool) {
  EImgType type = IMG_UNKNOWN;
  if (!needLocalConv(path, type)) return false;
  return type == IMG_PCX ? doLocalPCXConv(path, toMemory) : doLocalTGAConv(path, toMemory);
}

bool CXImgConverter::doLocalPCXConv(const CString& path, bool toMemory) { return ConvertLocal(path, IMG_PCX, toMemory); }

bool CXImgConverter::doLocalTGAConv(const CString& path, bool toMemory) { return ConvertLocal(path, IMG_TGA, toMemory); }

bool CXImgConverter::ConvertBytes(const std::vector<BYTE>& bytes, EImgType type, IStream* target) {
  CXDib dib;
  const bool read = type == IMG_PCX ? CXPcxImage().Read(bytes.data(), bytes.size(), dib)
                                    : CXTarga().Read(bytes.data(), bytes.size(), dib);
  return read && dib.WriteBmp(target);
}

bool CXImgConverter::ConvertLocal(const CString& path, EImgType type, bool toMemory) {
  std::vector<BYTE> bytes;
  if (!imgkit::ReadFileBytes(path, bytes)) return false;
  CString outPath;
  if (!toMemory && !CXTempFolder::CreateFile("~Im", ".dib", outPath)) return false;
  IStream* output = toMemory ? CMemoryStream::Create() : CFileStream::Open(outPath, CFileStream::eReadWrite);
  if (!output || !ConvertBytes(bytes, type, output)) {
    if (output) output->Release();
    CXTempFolder::RemoveFile(outPath);
    return false;
  }
  m_outPath = outPath;
  KeepOutput(output, toMemory);
  return true;
}

void CXImgConverter::KeepOutput(IStream* output, bool inMemory) {
  output->Seek(0, STREAM_SEEK_SET, nullptr);
  if (m_outFile) m_outFile->Release();
  m_outFile = output;
  m_inMemory = inMemory;
}

bool CXImgConverter::doIStreamConv(IStream* source, IStream* target, EImgType type) {
  if (type != IMG_PCX && type != IMG_TGA && type != IMG_EMF) return m_outFile != nullptr;
  std::vector<BYTE> bytes;
  if (!target || !imgkit::ReadAllBytes(source, bytes)) return false;
  if (type == IMG_EMF)
    return CMetafileInfo::IsEmf(bytes.data(), bytes.size()) && imgkit::WriteAllBytes(target, bytes.data(), bytes.size());
  if (!ConvertBytes(bytes, type, target)) return false;
  target->AddRef();
  KeepOutput(target, true);
  return true;
}

bool CXImgConverter::doURLConv(const CString& url, bool, bool) {
  EImgType type = IMG_UNKNOWN;
  needURLConv(url, type);
  return false;
}

bool CXImgConverter::getEncoderCLSID(LPCWSTR mime, Gdiplus::CLSID& clsid) {
  clsid = Gdiplus::CLSID();
  UINT count = 0, size = 0;
  if (!mime || Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || count == 0) return false;
  std::vector<Gdiplus::ImageCodecInfo> encoders(count);
  if (Gdiplus::GetImageEncoders(count, size, encoders.data()) != Gdiplus::Ok) return false;
  for (const Gdiplus::ImageCodecInfo& encoder : encoders) {
    if (encoder.MimeType == mime) {
      clsid = encoder.Clsid;
      return true;
    }
  }
  return false;
}

bool CXImgConverter::getEncoderCLSID(EImgType type, Gdiplus::CLSID& clsid) {
  if (getEncoderCLSID(getMimeType(type), clsid)) return true;
  for (EImgType fallback : {IMG_JPEG, IMG_BMP, IMG_GIF, IMG_PNG, IMG_TIFF})
    if (getEncoderCLSID(getMimeType(fallback), clsid)) return true;
  return false;
}

bool CXImgConverter::SaveBitmapAs(const CBitmap* bitmap, const CString& path, EImgType type) {
  if (!bitmap || bitmap->Pixels().isNull() || path.IsEmpty()) return false;
  Gdiplus::Bitmap picture(bitmap->Pixels());
  Gdiplus::CLSID clsid;
  getEncoderCLSID(type, clsid);
  return picture.Save(path.GetString(), &clsid) == Gdiplus::Ok;
}

CBitmap* CXImgConverter::makeThumbnail(const CString& path, int width, int height) {
  CXImgConvHelper picture(path);
  if (!picture.isOk()) return nullptr;
  return imgkit::ThumbnailBitmap(picture.getImg(), width, height, CRect(0, 0, width, height), nullptr);
}
