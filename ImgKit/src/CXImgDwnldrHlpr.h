#pragma once
// One running download: its image, its downloader and the stream the bytes go to.
#include <memory>

#include "CXImgDwnldr.h"
#include "platform/Stream.h"

class CZtImg;
class CZtImgMgr;

class CXImgDwnldrHlpr {
public:
  CXImgDwnldrHlpr(CZtImgMgr& mgr, CZtImg* image);
  ~CXImgDwnldrHlpr();
  CXImgDwnldrHlpr(const CXImgDwnldrHlpr&) = delete;
  CXImgDwnldrHlpr& operator=(const CXImgDwnldrHlpr&) = delete;

  // Opens the download; a stop that arrives during the open is handled after it.
  void Start();
  CZtImg* Image() const { return m_image; }
  IStream* Target() const { return m_target; }

  // From the downloader.
  void OnStartBinding();
  void OnStopBinding(HRESULT hr, const CString& error);

private:
  void ReleaseTarget();

  CZtImgMgr& m_mgr;
  CZtImg* m_image;
  std::unique_ptr<CXImgDwnldr> m_downloader;
  int m_streamId = 0;
  IStream* m_target = nullptr;
  bool m_inStart = false;
  bool m_stopDuringStart = false;
};
