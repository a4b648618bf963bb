#include "platform/ui/Clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>

#include <cstdint>
#include <memory>

#include "MimeFormats.h"
#include "SourceMimeData.h"
#include "UiState.h"
#include "platform/CodePage.h"

namespace {

constexpr const char* kPlainText = "text/plain";
constexpr const char* kPng = "image/png";
constexpr const char* kEmf = "image/x-emf";
constexpr const char* kWmf = "image/x-wmf";

// The open clipboard's formats, until it is closed.
std::unique_ptr<std::map<UINT, std::vector<BYTE>>> g_open;

}  // namespace

QString MimeOf(UINT format) {
  switch (format) {
    case CF_TEXT: case CF_UNICODETEXT: return kPlainText;
    case CF_DIB: return kPng;
    case CF_ENHMETAFILE: return kEmf;
    case CF_METAFILEPICT: return kWmf;
    default: {
      const CString type = GetClipboardFormatMimeType(format);
      return QString::fromUtf16(type.GetString(), type.GetLength());
    }
  }
}

namespace {

// Text bytes up to their terminating zero.
QString TextOf(UINT format, const std::vector<BYTE>& data) {
  if (format == CF_UNICODETEXT) {
    std::u16string text;
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
      const char16_t c = char16_t(data[i] | data[i + 1] << 8);
      if (!c) break;
      text += c;
    }
    return QString::fromStdU16String(text);
  }
  std::string text(data.begin(), data.end());
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  CString wide;
  MultiByteToWide(text, CP_ACP, wide);
  return QString::fromUtf16(wide.GetString(), wide.GetLength());
}

uint32_t DibU32(const std::vector<BYTE>& dib, size_t at) {
  return uint32_t(dib[at] | dib[at + 1] << 8 | dib[at + 2] << 16 | uint32_t(dib[at + 3]) << 24);
}

uint16_t DibU16(const std::vector<BYTE>& dib, size_t at) { return uint16_t(dib[at] | dib[at + 1] << 8); }

// Where a DIB's pixels start (its header, masks and palette), or 0 when the header is not one
// the bytes can hold: the image reader gets no bitmap that claims more rows or colours than it has.
uint64_t DibPixelOffset(const std::vector<BYTE>& dib) {
  constexpr uint32_t kInfoHeader = 40, kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;
  if (dib.size() < kInfoHeader) return 0;
  const uint32_t header = DibU32(dib, 0), compression = DibU32(dib, 16), colours = DibU32(dib, 32);
  const int32_t width = int32_t(DibU32(dib, 4)), height = int32_t(DibU32(dib, 8));
  const uint16_t bits = DibU16(dib, 14);
  const bool knownBits = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  if (header < kInfoHeader || header > dib.size() || width <= 0 || height == 0 || height == INT32_MIN ||
      DibU16(dib, 12) != 1 || !knownBits || (bits <= 8 && colours > (1u << bits)))
    return 0;
  const uint64_t masks = compression == kBitFields && header == kInfoHeader ? 12 : 0;
  const uint64_t palette = uint64_t(colours ? colours : bits <= 8 ? 1u << bits : 0) * 4;
  const uint64_t offset = header + masks + palette;
  const uint64_t rows = uint64_t(height < 0 ? -int64_t(height) : height);
  const uint64_t stride = (uint64_t(width) * bits + 31) / 32 * 4;
  if (offset > dib.size()) return 0;
  const uint64_t left = dib.size() - offset;
  if (compression == kRgb || compression == kBitFields) return stride <= left && rows <= left / stride ? offset : 0;
  const bool rle = (compression == kRle8 && bits == 8) || (compression == kRle4 && bits == 4);
  return rle && DibU32(dib, 20) && DibU32(dib, 20) <= left ? offset : 0;
}

// A device-independent bitmap as PNG, through the bitmap file it would be.
QByteArray PngOf(const std::vector<BYTE>& dib) {
  const uint64_t offset = DibPixelOffset(dib);
  if (!offset) return {};
  QByteArray file("BM", 2);
  const auto put32 = [&file](uint32_t v) { for (int i = 0; i < 4; ++i) file.append(char(v >> (8 * i))); };
  put32(uint32_t(14 + dib.size()));
  put32(0);
  put32(uint32_t(14 + offset));
  file.append(reinterpret_cast<const char*>(dib.data()), qsizetype(dib.size()));
  QImage image;
  if (!image.loadFromData(file, "BMP")) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

}  // namespace

QByteArray MimeBytesOf(UINT format, const std::vector<BYTE>& data) {
  if (format == CF_DIB) return PngOf(data);
  return QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
}

QMimeData* MimeDataOf(const std::map<UINT, std::vector<BYTE>>& formats, QMimeData* mime) {
  if (!mime) mime = new QMimeData;
  for (const auto& [format, data] : formats) {
    if (format == CF_TEXT || format == CF_UNICODETEXT) {
      // Unicode text wins over its ANSI form.
      if (format == CF_UNICODETEXT || !formats.count(CF_UNICODETEXT)) mime->setText(TextOf(format, data));
    } else if (const QString type = MimeOf(format); !type.isEmpty()) {
      const QByteArray bytes = MimeBytesOf(format, data);
      if (!bytes.isEmpty() || format != CF_DIB) mime->setData(type, bytes);
    }
  }
  return mime;
}

BOOL HasMimeFormat(const QMimeData* mime, UINT format) {
  if (!mime) return FALSE;
  if (format == CF_TEXT || format == CF_UNICODETEXT) return mime->hasText();
  const QString type = MimeOf(format);
  return !type.isEmpty() && mime->hasFormat(type);
}

BOOL ReadMimeBytes(const QMimeData* mime, UINT format, std::vector<BYTE>& data, size_t limit) {
  data.clear();
  if (!mime) return FALSE;
  if (format == CF_TEXT || format == CF_UNICODETEXT) {
    if (!mime->hasText()) return FALSE;
    const QString text = mime->text();
    if (format == CF_UNICODETEXT) {
      if (size_t(text.size() + 1) * 2 > limit) return FALSE;
      for (const QChar c : text) data.push_back(BYTE(c.unicode())), data.push_back(BYTE(c.unicode() >> 8));
      data.push_back(0), data.push_back(0);
      return TRUE;
    }
    CStringA ansi;
    WideToMultiByte(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())), CP_ACP, ansi);
    if (size_t(ansi.GetLength()) + 1 > limit) return FALSE;
    data.assign(ansi.str().begin(), ansi.str().end());
    data.push_back(0);
    return TRUE;
  }
  const QString type = MimeOf(format);
  if (type.isEmpty() || !mime->hasFormat(type)) return FALSE;
  const QByteArray bytes = mime->data(type);
  if (size_t(bytes.size()) > limit) return FALSE;
  data.assign(bytes.begin(), bytes.end());
  return TRUE;
}

UINT RegisterClipboardFormat(LPCWSTR name) { return RegisterWindowMessage(name); }

CString GetClipboardFormatMimeType(UINT format) {
  const CString name = CUiState::Get().NameOf(format);
  if (name.IsEmpty()) return CString();
  if (name == u"Rich Text Format") return CString(u"text/rtf");
  if (name == u"HTML Format") return CString(u"text/html");
  CString type(u"application/x-zentara-");
  for (int i = 0; i < name.GetLength(); ++i) {
    const WCHAR c = name.GetString()[i];
    const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
    type += plain ? CString(std::u16string(1, c).c_str()) : CString(u"_");
  }
  return type;
}

const std::vector<BYTE>* COleDataSource::GetCachedData(CLIPFORMAT format) const {
  const auto it = m_formats.find(format);
  return it == m_formats.end() ? nullptr : &it->second;
}

void COleDataSource::CacheGlobalData(CLIPFORMAT format, std::vector<BYTE> data) {
  m_delayed.erase(format);
  m_formats[format] = std::move(data);
}

void COleDataSource::DelayRenderData(CLIPFORMAT format) {
  if (!m_formats.count(format)) m_delayed.insert(format);
}

bool COleDataSource::OnRenderGlobalData(CLIPFORMAT, std::vector<BYTE>&) { return false; }

void COleDataSource::SetClipboard() { QGuiApplication::clipboard()->setMimeData(MimeDataOf(m_formats)); }

BOOL COleDataSource::SetClipboard(std::unique_ptr<COleDataSource> source) {
  if (!source || g_open || !QGuiApplication::clipboard()) return FALSE;
  QGuiApplication::clipboard()->setMimeData(new CSourceMimeData(std::move(source)));
  return TRUE;
}

BOOL OpenClipboard(HWND) {
  if (g_open || !QGuiApplication::clipboard()) return FALSE;
  g_open = std::make_unique<std::map<UINT, std::vector<BYTE>>>();
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!g_open) return FALSE;
  g_open->clear();
  QGuiApplication::clipboard()->clear();
  return TRUE;
}

BOOL SetClipboardData(UINT format, std::vector<BYTE> data) {
  if (!g_open) return FALSE;
  (*g_open)[format] = std::move(data);
  return TRUE;
}

BOOL CloseClipboard() {
  if (!g_open) return FALSE;
  if (!g_open->empty()) QGuiApplication::clipboard()->setMimeData(MimeDataOf(*g_open));
  g_open.reset();
  return TRUE;
}

namespace {

const QMimeData* ClipboardMime() {
  return QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
}

}  // namespace

BOOL IsClipboardFormatAvailable(UINT format) { return HasMimeFormat(ClipboardMime(), format); }

BOOL COleDataObject::AttachClipboard() {
  m_data = ClipboardMime();
  return m_data != nullptr;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format) const { return HasMimeFormat(m_data, format); }

BOOL COleDataObject::GetData(CLIPFORMAT format, std::vector<BYTE>& data, size_t limit) const {
  return ReadMimeBytes(m_data, format, data, limit);
}

DWORD GetClipboardSequenceNumber() {
  static DWORD changes = 0;
  static QPointer<QClipboard> watched;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard && clipboard != watched) {
    watched = clipboard;
    QObject::connect(clipboard, &QClipboard::dataChanged, [] { ++changes; });
    ++changes;
  }
  return changes;
}

BOOL GetClipboardBytes(UINT format, std::vector<BYTE>& data, size_t limit) {
  return ReadMimeBytes(ClipboardMime(), format, data, limit);
}
