#include "CZtImgMgr.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <algorithm>
#include <chrono>
#include <new>
#include <thread>

#include "CZtImg.h"
#include "ImgPlaceholders.h"

IZtImgMgr* g_fnCreateImgMgr(IZtStreamMgr* streamMgr, int downloadLimit, bool ownsStreamMgr) {
  try {
    return new CZtImgMgr(streamMgr, downloadLimit, ownsStreamMgr);
  } catch (const std::exception&) {
    return nullptr;
  }
}

CZtImgMgr::CZtImgMgr(IZtStreamMgr* streamMgr, int downloadLimit, bool ownsStreamMgr)
    : m_streamMgr(streamMgr ? streamMgr : g_fnCreateStreamMgr()), m_limit(downloadLimit), m_ownsStreamMgr(ownsStreamMgr) {
  if (!m_streamMgr) throw std::bad_alloc();
}

CZtImgMgr::~CZtImgMgr() {
  setFilter(nullptr);
  if (m_ownsStreamMgr) m_streamMgr->release();
  m_streamMgr = nullptr;
  m_accepting = false;
  m_queue.clear();
  m_running.clear();
  for (auto* images : {&m_local, &m_url}) {
    for (auto& [key, image] : *images) delete image;
    images->clear();
  }
  for (auto& [id, image] : m_stream) delete image;
  m_stream.clear();
  m_pending.reset();
  m_failed.reset();
}

namespace {

template <class Map, class Key, class Make>
CZtImg* FindOrCreate(Map& images, const Key& key, bool create, Make make) {
  const auto found = images.find(key);
  if (found != images.end()) return found->second;
  if (!create) return nullptr;
  try {
    std::unique_ptr<CZtImg> image(make());
    images.emplace(key, image.get());
    return image.release();
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

IZtImage* CZtImgMgr::getLocalImage(LPCWSTR path, bool create) {
  if (!path) return nullptr;
  return FindOrCreate(m_local, std::u16string(path), create, [&] { return CZtImg::NewLocal(this, path); });
}

IZtImage* CZtImgMgr::getURLImage(LPCWSTR url, bool create) {
  if (!url) return nullptr;
  return FindOrCreate(m_url, std::u16string(url), create, [&] { return CZtImg::NewURL(this, url); });
}

IZtImage* CZtImgMgr::getStreamImage(int streamId, EImgType type) {
  return FindOrCreate(m_stream, streamId, type != IMG_UNKNOWN, [&] { return CZtImg::NewStream(this, streamId, type); });
}

void CZtImgMgr::setFilter(IZtImgFilter* filter) {
  if (m_filter) m_filter->release();
  m_filter = filter;
}

bool CZtImgMgr::Accepts(CZtImg* image) const { return !m_filter || m_filter->accept(image); }

template <class Map>
void CZtImgMgr::EnumMap(const Map& images, ImgEnumFn fn, void* userData) {
  for (const auto& [key, image] : images)
    if (Accepts(image)) fn(image, userData);
}

void CZtImgMgr::enumStreamImages(ImgEnumFn fn, void* userData) { EnumMap(m_stream, fn, userData); }

void CZtImgMgr::enumLocalImages(ImgEnumFn fn, void* userData) { EnumMap(m_local, fn, userData); }

void CZtImgMgr::enumURLImages(ImgEnumFn fn, void* userData) { EnumMap(m_url, fn, userData); }

void CZtImgMgr::enumImages(ImgEnumFn fn, void* userData) {
  enumStreamImages(fn, userData);
  enumLocalImages(fn, userData);
  enumURLImages(fn, userData);
}

bool CZtImgMgr::IsBusy(const CZtImg* image) const {
  const bool running = std::any_of(m_running.begin(), m_running.end(), [image](const auto& h) { return h->Image() == image; });
  return running || std::find(m_queue.begin(), m_queue.end(), image) != m_queue.end();
}

bool CZtImgMgr::RequestDownload(CZtImg* image) {
  if (!m_accepting) return false;
  ++m_requestCount;
  if (int(m_running.size()) < m_limit) {
    StartDownload(image);
    return true;
  }
  if (IsBusy(image)) return false;
  m_queue.push_back(image);
  return true;
}

void CZtImgMgr::StartDownload(CZtImg* image) {
  if (std::any_of(m_running.begin(), m_running.end(), [image](const auto& h) { return h->Image() == image; })) return;
  m_running.push_back(std::make_unique<CXImgDwnldrHlpr>(*this, image));
  m_running.back()->Start();
}

// Destroying a running helper aborts its binding.
void CZtImgMgr::StopDownload(CZtImg* image) {
  m_queue.remove(image);
  std::erase_if(m_running, [image](const auto& h) { return h->Image() == image; });
}

void CZtImgMgr::FinishDownload(CZtImg* image) {
  StopDownload(image);
  AdvanceQueue();
}

void CZtImgMgr::AdvanceQueue() {
  while (int(m_running.size()) < m_limit && !m_queue.empty()) {
    CZtImg* next = m_queue.front();
    m_queue.pop_front();
    StartDownload(next);
  }
}

void CZtImgMgr::Unregister(CZtImg* image) {
  for (auto* images : {&m_local, &m_url})
    std::erase_if(*images, [image](const auto& entry) { return entry.second == image; });
  std::erase_if(m_stream, [image](const auto& entry) { return entry.second == image; });
}

QNetworkAccessManager* CZtImgMgr::Network() {
  if (!m_network && QCoreApplication::instance()) m_network = std::make_unique<QNetworkAccessManager>();
  return m_network.get();
}

Gdiplus::Bitmap* CZtImgMgr::Placeholder(bool failed) {
  std::unique_ptr<Gdiplus::Bitmap>& picture = failed ? m_failed : m_pending;
  if (!picture) picture = imgkit::MakePlaceholder(failed);
  return picture ? static_cast<Gdiplus::Bitmap*>(picture->Clone()) : nullptr;
}

// Downloads report through the thread's event loop, so waits keep it running.
void CZtImgMgr::PumpMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void CZtImgMgr::waitForDownload(IZtImage* image) {
  CZtImg* own = dynamic_cast<CZtImg*>(image);
  if (!own || own->getMgr() != this) return;
  while (IsBusy(own)) PumpMessages();
  own->commitState();
}

// Sinks may remove images while they are told, so each round works on a list taken before it.
std::vector<CZtImg*> CZtImgMgr::WaitedImages() const {
  std::vector<CZtImg*> images;
  for (const auto& [url, image] : m_url)
    if (Accepts(image) && !image->isDownloadSuppressed()) images.push_back(image);
  return images;
}

void CZtImgMgr::waitForAllDownloads(IZtImgAbort* abort) {
  for (CZtImg* image : WaitedImages()) image->startDownload();
  while (!isDownloadIdle() && !(abort && abort->shouldAbort())) PumpMessages();
  for (CZtImg* image : WaitedImages()) image->commitState();
}
