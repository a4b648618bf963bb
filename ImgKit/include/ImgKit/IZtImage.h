#pragma once
// One picture of an image manager: its source, type and download state, its picture data and
// its sizes. Clients never delete an image; they call remove or leave it to the manager.
#include "ImgKit/EImgType.h"
#include "platform/CString.h"
#include "platform/Stream.h"
#include "platform/Types.h"

class IZtImgMgr;

enum EImgSourceKind : int { IMG_SOURCE_LOCAL = 1, IMG_SOURCE_URL = 2, IMG_SOURCE_STREAM = 3 };

enum EImgState : int {
  IMG_STATE_READY = 0,
  IMG_STATE_PENDING = 1,
  IMG_STATE_DOWNLOADING = 2,
  IMG_STATE_FAILED = 3,
  IMG_STATE_DOWNLOADED = 4,
  IMG_STATE_DESTROYED = 5,
};

class IZtImage {
public:
  virtual IZtImgMgr* getMgr() = 0;
  // Publishes the pending state and tells the manager's sink.
  virtual void commitState() = 0;
  virtual int getSourceKind() = 0;
  virtual EImgType getImgType() = 0;
  virtual int getState() = 0;
  virtual int getStreamId() = 0;
  virtual int getSourceStreamId() = 0;
  virtual void remove() = 0;
  virtual CString getPath() = 0;
  virtual bool isOk() = 0;
  virtual bool isDownloadSuppressed() = 0;
  virtual void getStatusText(CString& text) = 0;
  virtual bool startDownload() = 0;
  virtual void cancelDownload() = 0;
  virtual int getLastStatus() = 0;
  virtual ~IZtImage() = default;
};
