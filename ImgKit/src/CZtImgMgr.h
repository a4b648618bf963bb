#pragma once
// The image manager: images by path, URL and stream id, the running downloads and the queue.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CXImgDwnldrHlpr.h"
#include "ImgKit/IZtImgMgr.h"
#include "platform/gdi/Bitmap.h"

class CZtImg;
class QNetworkAccessManager;

class CZtImgMgr final : public IZtImgMgr {
public:
  CZtImgMgr(IZtStreamMgr* streamMgr, int downloadLimit, bool ownsStreamMgr);
  ~CZtImgMgr() override;

  IZtStreamMgr* getStreamMgr() override { return m_streamMgr; }
  IZtImage* getLocalImage(LPCWSTR path, bool create) override;
  IZtImage* getURLImage(LPCWSTR url, bool create) override;
  IZtImage* getStreamImage(int streamId, EImgType type) override;
  IDwnldNotify* getNotify() override { return m_notify; }
  void setNotify(IDwnldNotify* notify) override { m_notify = notify; }
  void release() override { delete this; }
  void waitForAllDownloads(IZtImgAbort* abort) override;
  bool isDownloadIdle() override { return m_queue.empty() && m_running.empty(); }
  void waitForDownload(IZtImage* image) override;
  void setFilter(IZtImgFilter* filter) override;
  void enumStreamImages(ImgEnumFn fn, void* userData) override;
  void enumLocalImages(ImgEnumFn fn, void* userData) override;
  void enumURLImages(ImgEnumFn fn, void* userData) override;
  void enumImages(ImgEnumFn fn, void* userData) override;
  unsigned getRequestCount() override { return m_requestCount; }
  bool isDownloadEnabled() override { return m_accepting; }
  void enableDownload(bool enable) override { m_accepting = enable; }

  // For the images and the downloads.
  bool RequestDownload(CZtImg* image);
  void StopDownload(CZtImg* image);
  void FinishDownload(CZtImg* image);
  void Unregister(CZtImg* image);
  bool IsBusy(const CZtImg* image) const;
  QNetworkAccessManager* Network();
  // New copies of the placeholder pictures, made once per manager.
  Gdiplus::Bitmap* Placeholder(bool failed);

private:
  template <class Map>
  void EnumMap(const Map& images, ImgEnumFn fn, void* userData);
  void StartDownload(CZtImg* image);
  void AdvanceQueue();
  static void PumpMessages();
  bool Accepts(CZtImg* image) const;
  std::vector<CZtImg*> WaitedImages() const;

  IZtStreamMgr* m_streamMgr;
  IDwnldNotify* m_notify = nullptr;
  IZtImgFilter* m_filter = nullptr;
  int m_limit;
  bool m_ownsStreamMgr;
  std::map<std::u16string, CZtImg*> m_local;
  std::map<std::u16string, CZtImg*> m_url;
  std::map<int, CZtImg*> m_stream;
  std::vector<std::unique_ptr<CXImgDwnldrHlpr>> m_running;
  std::list<CZtImg*> m_queue;
  bool m_accepting = true;
  unsigned m_requestCount = 0;
  std::unique_ptr<QNetworkAccessManager> m_network;
  std::unique_ptr<Gdiplus::Bitmap> m_pending;
  std::unique_ptr<Gdiplus::Bitmap> m_failed;
};
