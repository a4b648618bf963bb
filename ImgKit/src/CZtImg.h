#pragma once
// An image of the image manager. The manager creates, registers and destroys it.
#include <memory>

#include "ImgKit/IZtImage.h"
#include "platform/gdi/Bitmap.h"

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
  bool getSize(double& width, double& height) override;
  bool getSizeF(float& width, float& height) override;
  bool saveToStream(IStream* target, EImgType& type) override;
  void remove() override;
  CString getPath() override { return m_path; }
  bool getPixelInfo(int& bitsPerPixel, int& width, int& height) override;
  bool isOk() override { return m_lastStatus == 0; }
  bool isDownloadSuppressed() override { return m_suppressed; }
  void getStatusText(CString& text) override;
  bool startDownload() override;
  void cancelDownload() override;
  IStream* getStream(EImgType& type, bool useOwnType) override;
  void getPictureSize(const XImgPictureStyle& style, double& width, double& height) override;
  void getPictureSizeF(const XImgPictureStyle& style, float& width, float& height) override;
  void getStyleSize(const XImgImageStyle& style, double& width, double& height) override;
  void getStyleSizeF(const XImgImageStyle& style, float& width, float& height) override;
  void getStyleSizeEx(const XImgImageStyle& style, double& width, double& height) override;
  void calcDrawRect(const CRect& box, const XImgPictureStyle* style, CRect& rect) override;
  void calcDrawRectF(const Gdiplus::RectF& box, const XImgPictureStyle& style, Gdiplus::RectF& rect) override;
  int getLastStatus() override { return m_lastStatus; }
  Gdiplus::Image* getImage() override;
  Gdiplus::Bitmap* getBitmap() override;
  CBitmap* getThumbnail(int width, int height, bool keepAspect, COLORREF background) override;
  bool drawStyledF(Gdiplus::Graphics* graphics, const Gdiplus::RectF& box, const XImgPictureStyle* style, int unused,
                   float transparency) override;
  bool draw(CDC* dc, const CRect& box, const XImgPictureStyle* style, int unused) override;
  bool drawF(Gdiplus::Graphics* graphics, const Gdiplus::RectF& rect, float transparency) override;
  bool fillTile(CDC* dc, const CRect& rect, int unused1, int unused2) override;
  bool fillTileF(Gdiplus::Graphics* graphics, const Gdiplus::RectF& rect, bool skip, const Gdiplus::Matrix* transform,
                 int unused, double skipValue) override;

  // For the manager and the downloads.
  void Detach() { m_mgr = nullptr; }
  void SetState(int state) { m_state = m_pendingState = state; }
  void SetPendingState(int state) { m_pendingState = state; }
  void SetStreamId(int id) { m_streamId = id; }
  void SetSuppressed() { m_suppressed = true; }

private:
  CZtImg(CZtImgMgr* mgr, int kind, EImgType type, const CString& path) : m_mgr(mgr), m_kind(kind), m_type(type), m_path(path) {}
  void ConvertSourceStream();
  // The picture of the source, a placeholder while pending or after failing; measured once.
  template <class Picture>
  Picture* LoadPicture();
  template <class Picture>
  Picture* LoadSource();
  template <class Picture>
  Picture* LoadStream(int id);
  // The loaded picture when its status was success; else a copy of the failed placeholder, or
  // null without one.
  std::unique_ptr<Gdiplus::Image> PictureOrFailed(bool& ok);
  Gdiplus::Bitmap* Placeholder(bool failed);
  bool Measure(Gdiplus::Image* picture, float& width, float& height, int& bits, int& pixelWidth, int& pixelHeight) const;
  bool EnsureMeasured();
  void NaturalSizeOrDefault(double& width, double& height);
  bool CopySource(IStream* target, EImgType type);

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
