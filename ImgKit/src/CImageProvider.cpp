#include "CImageProvider.h"

#include "ImgKit/IZtImage.h"
#include "ImgKit/ImageProvider.h"
#include "StreamBytes.h"

vlxpu::IPUImageProvider* g_fnCreateImageProvider() {
  IZtImgMgr* mgr = g_fnCreateImgMgr(nullptr, 50, true);
  return mgr ? new CImageProvider(mgr) : nullptr;
}

CImageProvider::CImageProvider(IZtImgMgr* mgr) : m_mgr(mgr) { m_mgr->setNotify(this); }

CImageProvider::~CImageProvider() {
  m_mgr->setNotify(nullptr);
  m_mgr->release();
}

LONG CImageProvider::StoreImage(const void* data, DWORD length) {
  int id = 0;
  IStream* stream = data && length ? m_mgr->getStreamMgr()->createStream(id, false) : nullptr;
  if (!stream) return 0;
  ULONG written = 0;
  const bool ok = SUCCEEDED(stream->Write(data, length, &written)) && written == length;
  stream->Release();
  if (!ok) m_mgr->getStreamMgr()->deleteStream(unsigned(id), false);
  return ok ? id : 0;
}

IZtImage* CImageProvider::GetStoredImage(LONG storageKey, LONG format) {
  if (storageKey <= 0 || format <= IMG_UNKNOWN || format > IMG_TGA) return nullptr;
  return m_mgr->getStreamImage(storageKey, EImgType(format));
}

// Removing an image deletes its stream too.
void CImageProvider::ReleaseImage(IZtImage* image) {
  if (image) image->remove();
}

// A failed picture measures as its placeholder, which is no size of the picture.
bool CImageProvider::GetNaturalSize(IZtImage* image, double& width, double& height) {
  width = height = 0;
  if (!image || image->getState() == IMG_STATE_FAILED || !image->getSize(width, height)) return width = height = 0, false;
  return true;
}

LONG CImageProvider::GetImageState(IZtImage* image) { return image ? image->getState() : -1; }

// The bytes as they came, never re-encoded: a local file as it lies, an address as downloaded.
bool CImageProvider::GetImageBytes(IZtImage* image, std::vector<BYTE>& bytes, LONG& format) {
  bytes.clear();
  format = IMG_UNKNOWN;
  if (!image) return false;
  const int kind = image->getSourceKind();
  if (kind == IMG_SOURCE_URL && image->startDownload()) m_mgr->waitForDownload(image);
  const int state = image->getState();
  if (state != IMG_STATE_READY && state != IMG_STATE_DOWNLOADED) return false;
  bool read = false;
  if (kind == IMG_SOURCE_LOCAL) {
    read = imgkit::ReadFileBytes(image->getPath(), bytes);
  } else if (IStream* stream = m_mgr->getStreamMgr()->openStream(unsigned(image->getStreamId()))) {
    read = imgkit::ReadAllBytes(stream, bytes);
    stream->Release();
  }
  if (!read || bytes.empty() || image->getImgType() == IMG_UNKNOWN) {
    bytes.clear();
    return false;
  }
  format = image->getImgType();
  return true;
}

// The image says which type it wrote: a metafile, PCX or TGA is copied as it is, whatever was asked.
bool CImageProvider::EncodeImage(IZtImage* image, LONG format, std::vector<BYTE>& bytes) {
  bytes.clear();
  if (!image || (format != IMG_JPEG && format != IMG_WMF)) return false;
  IStream* stream = CMemoryStream::Create();
  EImgType written = static_cast<EImgType>(format);
  const bool encoded = image->saveToStream(stream, written) && written == format && imgkit::ReadAllBytes(stream, bytes);
  stream->Release();
  if (!encoded) bytes.clear();
  return encoded && !bytes.empty();
}

void CImageProvider::notifyStartBinding(IZtImage* image) {
  if (m_sink) m_sink->notifyStartBinding(image);
}

void CImageProvider::notifyDownloaded(IZtImage* image, bool ok) {
  if (m_sink) m_sink->notifyDownloaded(image, ok);
}

void CImageProvider::failedStopBinding(IZtImage* image, HRESULT hr, const CString& url, const CString& error) {
  if (m_sink) m_sink->failedStopBinding(image, hr, url, error);
}

void CImageProvider::notifyUpdated(IZtImage* image) {
  if (m_sink) m_sink->notifyUpdated(image);
}
