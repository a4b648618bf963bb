#pragma once
// The engine's image provider: one image manager, its picture storage, and the relay of its
// download notifications to the engine's sink.
#include "ImgKit/IDwnldNotify.h"
#include "ImgKit/IZtImgMgr.h"
#include "vlx/IPUImageProvider.h"

class CImageProvider final : public vlxpu::IPUImageProvider, private IDwnldNotify {
public:
  explicit CImageProvider(IZtImgMgr* mgr);
  ~CImageProvider();
  CImageProvider(const CImageProvider&) = delete;
  CImageProvider& operator=(const CImageProvider&) = delete;

  IZtImage* GetLocalImage(const WCHAR* path) override { return m_mgr->getLocalImage(path, true); }
  IZtImage* GetURLImage(const WCHAR* url) override { return m_mgr->getURLImage(url, true); }
  LONG StoreImage(const void* data, DWORD length) override;
  IZtImage* GetStoredImage(LONG storageKey, LONG format) override;
  void ReleaseImage(IZtImage* image) override;
  bool GetNaturalSize(IZtImage* image, double& width, double& height) override;
  LONG GetImageState(IZtImage* image) override;
  void EnableDownload(bool enable) override { m_mgr->enableDownload(enable); }
  void SetNotify(vlxpu::IPUDownloadNotify* notify) override { m_sink = notify; }
  IZtImgMgr* GetImgMgr() override { return m_mgr; }
  void Release() override { delete this; }
  bool GetImageBytes(IZtImage* image, std::vector<BYTE>& bytes, LONG& format) override;
  bool EncodeImage(IZtImage* image, LONG format, std::vector<BYTE>& bytes) override;

private:
  void notifyStartBinding(IZtImage* image) override;
  void notifyDownloaded(IZtImage* image, bool ok) override;
  void failedStopBinding(IZtImage* image, HRESULT hr, const CString& url, const CString& error) override;
  void notifyUpdated(IZtImage* image) override;

  IZtImgMgr* m_mgr;
  vlxpu::IPUDownloadNotify* m_sink = nullptr;
};
