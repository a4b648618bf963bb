#pragma once
// An image of the image manager. The manager creates, registers and destroys it.
#include "ImgKit/IZtImage.h"

class CZtImgMgr;

class CZtImg final : public IZtImage {
public:
  // A local image: ready, or failed when the file does not exist.
  static CZtImg* NewLocal(CZtImgMgr* mgr, const CString& path);
  // A URL image: pending until it is downloaded.
  static CZtImg* NewURL(CZtImgMgr* mgr, const CString& url);
  // A stream image; EMF, PCX and TGA pictures are converted once.
  static CZtImg* NewStream(CZtImgMgr* mgr, int streamId, EImgType type);
  // Sends the destroyed state to the manager's sink.
  ~CZtImg() override;

  IZtImgMgr* getMgr() override;
  void commitState() override;
  int getSourceKind() override { return m_kind; }
  EImgType getImgType() override { return m_type; }
  int getState() override { return m_state; }
  int getStreamId() override { return m_streamId; }
  int getSourceStreamId() override { return m_sourceStreamId; }
  void remove() override;
  CString getPath() override { return m_path; }
  bool isOk() override { return m_lastStatus == 0; }
  bool isDownloadSuppressed() override { return m_suppressed; }
  void getStatusText(CString& text) override;
  bool startDownload() override;
  void cancelDownload() override;
  int getLastStatus() override { return m_lastStatus; }

  // For the manager and the downloads.
  void Detach() { m_mgr = nullptr; }
  void SetState(int state) { m_state = m_pendingState = state; }
  void SetPendingState(int state) { m_pendingState = state; }
  void SetStreamId(int id) { m_streamId = id; }
  void SetSuppressed() { m_suppressed = true; }

private:
  CZtImg(CZtImgMgr* mgr, int kind, EImgType type, const CString& path) : m_mgr(mgr), m_kind(kind), m_type(type), m_path(path) {}
  void ConvertSourceStream();

  CZtImgMgr* m_mgr;
  int m_kind;
  EImgType m_type;
  int m_state = IMG_STATE_READY;
  int m_streamId = 0;
  int m_sourceStreamId = 0;
  CString m_path;
  bool m_needsConversion = false;
  bool m_suppressed = false;
  float m_width = 0;
  float m_height = 0;
  bool m_sizeKnown = false;
  int m_bitsPerPixel = 0;
  int m_pixelWidth = 0;
  int m_pixelHeight = 0;
  int m_lastStatus = 0;
  int m_pendingState = IMG_STATE_READY;
};
