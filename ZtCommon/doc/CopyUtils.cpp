#include "ZtCommon/CopyUtils.h"

#include <functional>

#include "ImgKit/IZtImage.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "platform/ByteIO.h"
#include "platform/CodePage.h"
#include "platform/Stream.h"
#include "vlx/IPUPicture.h"

namespace {

using Sink = std::function<bool(UINT, std::vector<BYTE>)>;

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableHeader = 22, kMetaHeader = 18, kBitmapFileHeader = 14;

std::vector<BYTE> UnicodeBytes(const CString& text) {
  std::vector<BYTE> bytes;
  bytes.reserve(size_t(text.GetLength() + 1) * 2);
  for (int i = 0; i <= text.GetLength(); ++i) {
    const WCHAR c = i < text.GetLength() ? text.GetAt(i) : 0;
    bytes.push_back(BYTE(c));
    bytes.push_back(BYTE(c >> 8));
  }
  return bytes;
}

bool PutText(const Sink& sink, const WCHAR* text, bool rtf) {
  bool result = false;
  CString plain(text);
  if (rtf) {
    CStringA ansi;
    WideToMultiByte(plain.str(), CP_ACP, ansi);
    std::vector<BYTE> bytes(ansi.str().begin(), ansi.str().end());
    bytes.push_back(0);
    sink(CChartAppImpl::m_cfRTF, std::move(bytes));
    CopyUtils::ConvertFromRTF(plain);
    result = true;
  }
  return sink(CF_UNICODETEXT, UnicodeBytes(plain)) || result;
}

}  // namespace

namespace CopyUtils {

std::vector<BYTE> StreamBytes(IStream* stream) {
  std::vector<BYTE> bytes;
  ULONGLONG end = 0;
  if (FAILED(stream->Seek(0, STREAM_SEEK_END, &end)) || FAILED(stream->Seek(0, STREAM_SEEK_SET, nullptr))) return bytes;
  bytes.resize(size_t(end));
  ULONG read = 0;
  if (!bytes.empty() && (FAILED(stream->Read(bytes.data(), ULONG(bytes.size()), &read)) || read != bytes.size()))
    bytes.clear();
  return bytes;
}

bool CopyTextToClipboard(const WCHAR* text, bool rtf) {
  if (!text || !OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  const bool result = PutText([](UINT format, std::vector<BYTE> bytes) { return SetClipboardData(format, std::move(bytes)) != FALSE; },
                              text, rtf);
  CloseClipboard();
  return result;
}

bool CopyText(COleDataSource* source, const WCHAR* text, bool rtf) {
  if (!source || !text) return false;
  return PutText(
      [source](UINT format, std::vector<BYTE> bytes) {
        source->CacheGlobalData(CLIPFORMAT(format), std::move(bytes));
        return true;
      },
      text, rtf);
}

bool ConvertFromRTF(CString& text) {
  if (text.Left(7) != CString(u"{\\rtf1\\")) return false;
  CRichHelper::ConvertRTFToText(text);
  return true;
}

bool GetContent(CZTBox* box, CString& text) {
  text.Empty();
  if (!box) return false;
  for (CZTLabel* item = box->GetFirstField(); item;) {
    auto* field = dynamic_cast<CZTField*>(item);
    if (field && field->GetXField()) {
      const CString value = GetFieldDisplayText(field->GetXField());
      if (!value.IsEmpty()) {
        if (!text.IsEmpty()) text += u"\r\n";
        text += value;
      }
    }
    CZTBox* owner = item->GetZTBox() ? item->GetZTBox() : box;
    item = owner->GetNextLabelOrField(item, !box->IsGroup(), nullptr, nullptr, 0, true);
  }
  return !text.IsEmpty();
}

bool CopyPicture(COleDataSource* source, IZtImage* image) {
  if (!source || !image) return false;
  EImgType type = image->getImgType();
  const bool metafile = type == IMG_EMF || type == IMG_WMF;
  if (type == IMG_UNKNOWN) return false;
  if (!metafile) {
    const int state = image->getState();
    if (state == IMG_STATE_PENDING || state == IMG_STATE_DOWNLOADING || state == IMG_STATE_FAILED) return false;
    type = IMG_BMP;
  }
  IStream* stream = CMemoryStream::Create();
  const std::vector<BYTE> bytes = image->saveToStream(stream, type) ? StreamBytes(stream) : std::vector<BYTE>();
  stream->Release();
  if (bytes.empty()) return false;
  if (type == IMG_EMF || type == IMG_WMF) {
    HENHMETAFILE emf = type == IMG_EMF ? SetEnhMetaFileBits(UINT(bytes.size()), bytes.data())
                                       : GetEnhMetafileFromWmlFileBits(bytes);
    CacheEnhMetafileData(source, emf);
    return emf != nullptr;
  }
  if (bytes.size() <= kBitmapFileHeader) return false;
  source->CacheGlobalData(CF_DIB, std::vector<BYTE>(bytes.begin() + kBitmapFileHeader, bytes.end()));
  return true;
}

bool CopyPicture(COleDataSource* source, vlxpu::IPUPicture* picture) {
  return picture && CopyPicture(source, picture->GetImage());
}

void CacheEnhMetafileData(COleDataSource* source, HENHMETAFILE metafile) {
  if (!source || !metafile) return;
  source->CacheGlobalData(CF_ENHMETAFILE, metafile->bytes);
  DeleteEnhMetaFile(metafile);
}

HENHMETAFILE GetEnhMetafileFromWmlFileBits(const std::vector<BYTE>& bits) {
  CByteReader in(bits.data(), bits.size());
  uint32_t key = 0;
  if (!in.U32(key)) return nullptr;
  const size_t start = key == kPlaceableKey ? kPlaceableHeader : 0;
  if (bits.size() < start + kMetaHeader) return nullptr;
  CByteReader header(bits.data() + start, bits.size() - start);
  uint16_t type = 0, headerSize = 0, version = 0;
  uint32_t words = 0;
  if (!header.U16(type) || !header.U16(headerSize) || !header.U16(version) || !header.U32(words)) return nullptr;
  const uint64_t size = uint64_t(words) * 2;
  if ((type != 1 && type != 2) || size == 0 || size > bits.size() - start) return nullptr;
  return SetWinMetaFileBits(UINT(size), bits.data() + start);
}

}  // namespace CopyUtils
