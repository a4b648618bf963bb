#include "CXImgDwnldrHlpr.h"

#include "CZtImg.h"
#include "CZtImgMgr.h"

CXImgDwnldrHlpr::CXImgDwnldrHlpr(CZtImgMgr& mgr, CZtImg* image) : m_mgr(mgr), m_image(image) {
  m_target = m_mgr.getStreamMgr()->createStream(m_streamId, false);
  if (m_target) m_downloader = std::make_unique<CXImgDwnldr>(*this);
}

CXImgDwnldrHlpr::~CXImgDwnldrHlpr() {
  m_downloader.reset();
  ReleaseTarget();
}

void CXImgDwnldrHlpr::ReleaseTarget() {
  if (m_target) m_target->Release();
  m_target = nullptr;
}

// Without a target stream there is nothing to download into: the download fails at once instead
// of staying among the running ones.
void CXImgDwnldrHlpr::Start() {
  m_inStart = true;
  if (m_downloader) m_downloader->Open(m_image->getPath(), m_mgr.Network());
  else OnStopBinding(STG_E_INSUFFICIENTMEMORY, u"No storage for the downloaded picture");
  m_inStart = false;
  if (m_stopDuringStart) {
    m_stopDuringStart = false;
    m_mgr.FinishDownload(m_image);
  }
}

void CXImgDwnldrHlpr::OnStartBinding() {
  m_image->SetState(IMG_STATE_DOWNLOADING);
  if (IDwnldNotify* notify = m_mgr.getNotify()) notify->notifyStartBinding(m_image);
}

// Finishing destroys this helper, so it comes last.
void CXImgDwnldrHlpr::OnStopBinding(HRESULT hr, const CString& error) {
  ReleaseTarget();
  IDwnldNotify* notify = m_mgr.getNotify();
  if (FAILED(hr)) {
    m_image->SetPendingState(IMG_STATE_FAILED);
    if (m_streamId) m_mgr.getStreamMgr()->deleteStream(unsigned(m_streamId), false);
    if (notify) notify->failedStopBinding(m_image, hr, m_image->getPath(), error);
  } else {
    m_image->SetStreamId(m_streamId);
    m_image->SetPendingState(IMG_STATE_DOWNLOADED);
    if (notify) notify->notifyDownloaded(m_image, true);
  }
  if (m_inStart) m_stopDuringStart = true;
  else m_mgr.FinishDownload(m_image);
}
