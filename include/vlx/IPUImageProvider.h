#pragma once
// How the engine reaches the image library without linking it: each project gets one provider
// from its host (XIFHolder::createImageProvider) and keeps it for its life. Images are the
// library's own objects; the engine holds them only as handles and asks the provider about them.
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

class IZtImage;
class IZtImgMgr;

namespace vlxpu {

// Download notifications of a provider's images; the provider may call them on a thread of its
// own.
class IPUDownloadNotify {
public:
  virtual void notifyStartBinding(IZtImage* image) = 0;
  virtual void notifyDownloaded(IZtImage* image, bool ok) = 0;
  virtual void failedStopBinding(IZtImage* image, HRESULT code, const CString& url, const CString& error) = 0;
  virtual void notifyUpdated(IZtImage* image) = 0;

protected:
  ~IPUDownloadNotify() = default;
};

class IPUImageProvider {
public:
  // One image per path or address; asking again gives the same image. An address is only
  // registered: it is fetched when the image is drawn and downloads are enabled.
  virtual IZtImage* GetLocalImage(const WCHAR* path) = 0;
  virtual IZtImage* GetURLImage(const WCHAR* url) = 0;
  // Keeps a copy of the bytes in the picture storage; the new storage key, or 0 on failure.
  virtual LONG StoreImage(const void* data, DWORD length) = 0;
  // The image of a stored picture; null for an unknown key.
  virtual IZtImage* GetStoredImage(LONG storageKey, LONG format) = 0;
  // Lets an image go, with its stored copy.
  virtual void ReleaseImage(IZtImage* image) = 0;
  virtual bool GetNaturalSize(IZtImage* image, double& width, double& height) = 0;
  virtual LONG GetImageState(IZtImage* image) = 0;
  virtual void EnableDownload(bool enable) = 0;
  // Null stops the notifications.
  virtual void SetNotify(IPUDownloadNotify* notify) = 0;
  virtual IZtImgMgr* GetImgMgr() = 0;
  virtual void Release() = 0;
  // The image's own bytes and format code, for storing it in the project: a local file's bytes,
  // or an address's downloaded ones (fetched and waited for only while downloads are enabled,
  // within the library's size cap and time-out). False, and nothing, when they are not there.
  virtual bool GetImageBytes(IZtImage* image, std::vector<BYTE>& bytes, LONG& format) = 0;
  // The image written anew in a format (4 JPEG, 7 Windows metafile), for files that hold no
  // other. False, and nothing, when the image is not there or cannot be written so.
  virtual bool EncodeImage(IZtImage* image, LONG format, std::vector<BYTE>& bytes) = 0;

protected:
  ~IPUImageProvider() = default;
};

}  // namespace vlxpu
