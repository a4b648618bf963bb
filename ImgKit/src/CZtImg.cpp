#include "CZtImg.h"

#include "CZtImgMgr.h"
#include "ImgKit/CXImgConverter.h"
#include "platform/ResModule.h"

CZtImg* CZtImg::NewLocal(CZtImgMgr* mgr, const CString& path) {
  EImgType type = IMG_UNKNOWN;
  const bool convert = CXImgConverter::needLocalConv(path, type);
  CZtImg* image = new CZtImg(mgr, IMG_SOURCE_LOCAL, type, path);
  image->m_needsConversion = convert;
  if (!CXImgConverter::fileExist(path)) image->SetState(IMG_STATE_FAILED);
  return image;
}

CZtImg* CZtImg::NewURL(CZtImgMgr* mgr, const CString& url) {
  EImgType type = IMG_UNKNOWN;
  const bool convert = CXImgConverter::needURLConv(url, type);
  CZtImg* image = new CZtImg(mgr, IMG_SOURCE_URL, type, url);
  image->m_needsConversion = convert;
  image->SetState(IMG_STATE_PENDING);
  return image;
}

CZtImg* CZtImg::NewStream(CZtImgMgr* mgr, int streamId, EImgType type) {
  CZtImg* image = new CZtImg(mgr, IMG_SOURCE_STREAM, type, CString());
  image->m_streamId = image->m_sourceStreamId = streamId;
  if (type == IMG_PCX || type == IMG_TGA) {
    image->m_needsConversion = true;
    image->ConvertSourceStream();
  }
  return image;
}

// The converted copy replaces the source stream under its plain name; a source that the client
// keeps under its alternate name stays.
void CZtImg::ConvertSourceStream() {
  IZtStreamMgr* streams = m_mgr->getStreamMgr();
  IStream* source = streams->openStream(unsigned(m_sourceStreamId));
  int copyId = 0;
  IStream* copy = source ? streams->createStream(copyId, false) : nullptr;
  if (copy) {
    CXImgConverter converter;
    const bool converted = converter.doIStreamConv(source, copy, m_type);
    copy->Release();
    source->Release();
    source = nullptr;
    if (converted) {
      streams->deleteStream(unsigned(m_sourceStreamId), false);
      m_sourceStreamId = copyId;
    } else {
      streams->deleteStream(unsigned(copyId), false);
      SetState(IMG_STATE_FAILED);
    }
  }
  if (source) source->Release();
  m_needsConversion = false;
}

CZtImg::~CZtImg() {
  m_state = IMG_STATE_DESTROYED;
  if (m_mgr && m_mgr->getNotify()) m_mgr->getNotify()->notifyUpdated(this);
}

IZtImgMgr* CZtImg::getMgr() { return m_mgr; }

void CZtImg::commitState() {
  m_state = m_pendingState;
  if (m_mgr && m_mgr->getNotify()) m_mgr->getNotify()->notifyUpdated(this);
}

void CZtImg::getStatusText(CString& text) {
  text.Empty();
  if (m_lastStatus < 0 || m_lastStatus > 20) return;
  // Statuses 14 and 15 share one text.
  AfxLoadString(m_lastStatus == 15 ? 8017 : 8003 + m_lastStatus, text);
}

bool CZtImg::startDownload() {
  if (m_kind != IMG_SOURCE_URL || m_state != IMG_STATE_PENDING || !m_mgr) return false;
  return m_mgr->RequestDownload(this);
}

void CZtImg::cancelDownload() {
  if (m_kind != IMG_SOURCE_URL) return;
  if (m_mgr) m_mgr->StopDownload(this);
  m_suppressed = true;
  m_state = IMG_STATE_PENDING;
}

void CZtImg::remove() {
  if (m_mgr) {
    if (m_kind == IMG_SOURCE_URL) m_mgr->StopDownload(this);
    IZtStreamMgr* streams = m_mgr->getStreamMgr();
    const int own = m_streamId, converted = m_sourceStreamId;
    m_streamId = 0;
    if (m_kind != IMG_SOURCE_LOCAL && own != 0) streams->deleteStream(unsigned(own), true);
    // The converted copy of a stream picture is the manager's own.
    if (m_kind == IMG_SOURCE_STREAM && converted != own) streams->deleteStream(unsigned(converted), false);
    m_mgr->Unregister(this);
  }
  delete this;
}
