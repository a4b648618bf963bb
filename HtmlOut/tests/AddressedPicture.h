#pragma once
// A picture that came from a web address, in place of the image downloader: it shows a picture
// already loaded and reports the address as its source.
#include "ImgKit/IZtImage.h"
#include "vlx/IPUPicture.h"
#include "vlx/XObj.h"

namespace htmltest {

class CAddressedImage : public IZtImage {
public:
  CAddressedImage(IZtImage& loaded, const CString& address) : m_image(loaded), m_address(address) {}

  CString getPath() override { return m_address; }
  int getSourceKind() override { return IMG_SOURCE_URL; }

  IZtImgMgr* getMgr() override { return m_image.getMgr(); }
  void commitState() override {}
  EImgType getImgType() override { return m_image.getImgType(); }
  int getState() override { return m_image.getState(); }
  int getStreamId() override { return -1; }
  int getSourceStreamId() override { return -1; }
  bool getSize(double& width, double& height) override { return m_image.getSize(width, height); }
  bool getSizeF(float& width, float& height) override { return m_image.getSizeF(width, height); }
  bool saveToStream(IStream* target, EImgType& type) override { return m_image.saveToStream(target, type); }
  void remove() override {}
  bool getPixelInfo(int& bits, int& width, int& height) override { return m_image.getPixelInfo(bits, width, height); }
  bool isOk() override { return m_image.isOk(); }
  bool isDownloadSuppressed() override { return false; }
  void getStatusText(CString& text) override { m_image.getStatusText(text); }
  bool startDownload() override { return false; }
  void cancelDownload() override {}
  IStream* getStream(EImgType& type, bool useOwnType) override { return m_image.getStream(type, useOwnType); }
  void getPictureSize(const XImgPictureStyle& style, double& width, double& height) override {
    m_image.getPictureSize(style, width, height);
  }
  void getPictureSizeF(const XImgPictureStyle& style, float& width, float& height) override {
    m_image.getPictureSizeF(style, width, height);
  }
  void getStyleSize(const XImgImageStyle& style, double& width, double& height) override {
    m_image.getStyleSize(style, width, height);
  }
  void getStyleSizeF(const XImgImageStyle& style, float& width, float& height) override {
    m_image.getStyleSizeF(style, width, height);
  }
  void getStyleSizeEx(const XImgImageStyle& style, double& width, double& height) override {
    m_image.getStyleSizeEx(style, width, height);
  }
  void calcDrawRect(const CRect& box, const XImgPictureStyle* style, CRect& rect) override {
    m_image.calcDrawRect(box, style, rect);
  }
  void calcDrawRectF(const Gdiplus::RectF& box, const XImgPictureStyle& style, Gdiplus::RectF& rect) override {
    m_image.calcDrawRectF(box, style, rect);
  }
  int getLastStatus() override { return m_image.getLastStatus(); }
  Gdiplus::Image* getImage() override { return m_image.getImage(); }
  Gdiplus::Bitmap* getBitmap() override { return m_image.getBitmap(); }
  CBitmap* getThumbnail(int width, int height, bool keepAspect, COLORREF background) override {
    return m_image.getThumbnail(width, height, keepAspect, background);
  }
  bool drawStyledF(Gdiplus::Graphics* g, const Gdiplus::RectF& box, const XImgPictureStyle* style, int unused,
                   float transparency) override {
    return m_image.drawStyledF(g, box, style, unused, transparency);
  }
  bool draw(CDC* dc, const CRect& box, const XImgPictureStyle* style, int unused) override {
    return m_image.draw(dc, box, style, unused);
  }
  bool drawF(Gdiplus::Graphics* g, const Gdiplus::RectF& rect, float transparency) override {
    return m_image.drawF(g, rect, transparency);
  }
  bool fillTile(CDC* dc, const CRect& rect, int a, int b) override { return m_image.fillTile(dc, rect, a, b); }
  bool fillTileF(Gdiplus::Graphics* g, const Gdiplus::RectF& rect, bool skip, const Gdiplus::Matrix* transform, int unused,
                 double skipValue) override {
    return m_image.fillTileF(g, rect, skip, transform, unused, skipValue);
  }

private:
  IZtImage& m_image;
  CString m_address;
};

// The project's picture with the addressed image in place of its own.
class CAddressedPicture : public vlx::CAutoObj, public vlxpu::IPUPicture {
public:
  CAddressedPicture(vlxpu::IPUPicture& loaded, const CString& address)
      : m_picture(loaded), m_image(*loaded.GetImage(), address) {}

  IZtImage* GetImage() override { return &m_image; }
  BYTE GetKind() override { return 2; }
  CString GetSourceText() override { return m_picture.GetSourceText(); }
  std::vector<BYTE> GetStoredBytes() override { return {}; }

  LONG GetId() override { return m_picture.GetId(); }
  IZtImgMgr* GetImageManager(bool loadAll) override { return m_picture.GetImageManager(loadAll); }
  bool GetNaturalSize(double& width, double& height) override { return m_picture.GetNaturalSize(width, height); }
  LONG GetImageState() override { return m_picture.GetImageState(); }
  bool FindStored(IPUPicture** out, LONG key) override { return m_picture.FindStored(out, key); }
  bool GetDefault(IPUPicture** out) override { return m_picture.GetDefault(out); }
  bool FromText(IPUPicture** out, const WCHAR* text, LONG kind) override { return m_picture.FromText(out, text, kind); }
  bool FromStream(IPUPicture** out, LONG format, IStream* stream, const WCHAR* name) override {
    return m_picture.FromStream(out, format, stream, name);
  }
  bool FromBytes(IPUPicture** out, LONG format, LONG length, const void* data, const WCHAR* name) override {
    return m_picture.FromBytes(out, format, length, data, name);
  }
  IZtImgFilter* CollectPicturesInUse(LONG mode, LONG fieldId) override { return m_picture.CollectPicturesInUse(mode, fieldId); }

private:
  vlxpu::IPUPicture& m_picture;
  CAddressedImage m_image;
};

}  // namespace htmltest
