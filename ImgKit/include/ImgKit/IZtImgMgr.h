#pragma once
// The image manager: one image per picture source (file path, URL or numbered stream), URL
// pictures fetched asynchronously on the calling thread's event loop, at most a limit of them at
// once and the rest queued first in first out.
#include "ImgKit/EImgType.h"
#include "ImgKit/IDwnldNotify.h"
#include "ImgKit/IZtImgAbort.h"
#include "ImgKit/IZtImgFilter.h"
#include "ImgKit/IZtStreamMgr.h"
#include "platform/Types.h"

class IZtImage;

using ImgEnumFn = void (*)(IZtImage* image, void* userData);

class IZtImgMgr {
public:
  virtual IZtStreamMgr* getStreamMgr() = 0;
  // The image registered for exactly this path (letter case counts); a new one when asked.
  virtual IZtImage* getLocalImage(LPCWSTR path, bool create) = 0;
  virtual IZtImage* getURLImage(LPCWSTR url, bool create) = 0;
  // The image of the stream id; a new one unless the type is IMG_UNKNOWN.
  virtual IZtImage* getStreamImage(int streamId, EImgType type) = 0;
  virtual IDwnldNotify* getNotify() = 0;
  virtual void setNotify(IDwnldNotify* notify) = 0;
  virtual void release() = 0;
  // Requests every URL image that passes the filter and is not suppressed, waits until no download
  // runs or is queued (or the abort object says stop), and commits their states.
  virtual void waitForAllDownloads(IZtImgAbort* abort) = 0;
  virtual bool isDownloadIdle() = 0;
  // Waits while the image is queued or downloading, then commits its state.
  virtual void waitForDownload(IZtImage* image) = 0;
  // Owned: the previous filter is released.
  virtual void setFilter(IZtImgFilter* filter) = 0;
  virtual void enumStreamImages(ImgEnumFn fn, void* userData) = 0;
  virtual void enumLocalImages(ImgEnumFn fn, void* userData) = 0;
  virtual void enumURLImages(ImgEnumFn fn, void* userData) = 0;
  virtual void enumImages(ImgEnumFn fn, void* userData) = 0;
  virtual unsigned getRequestCount() = 0;
  virtual bool isDownloadEnabled() = 0;
  virtual void enableDownload(bool enable) = 0;
  virtual ~IZtImgMgr() = default;
};

// A new image manager; it makes its own stream manager when given none, and releases the stream
// manager with itself only when it owns it.
IZtImgMgr* g_fnCreateImgMgr(IZtStreamMgr* streamMgr, int downloadLimit, bool ownsStreamMgr);
