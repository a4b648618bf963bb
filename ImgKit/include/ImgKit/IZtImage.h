#pragma once
// One picture of an image manager: its source, type and download state, its picture data and
// its sizes. Clients never delete an image; they call remove or leave it to the manager.
#include "ImgKit/EImgType.h"
#include "ImgKit/XImgStyles.h"
#include "platform/CString.h"
#include "platform/Stream.h"
#include "platform/Types.h"

class CBitmap;
class CDC;
class CRect;
class IZtImgMgr;
namespace Gdiplus {
class Bitmap;
class Graphics;
class Image;
class Matrix;
struct RectF;
}  // namespace Gdiplus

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
  // The natural size in inches; false (0 by 0) when it cannot be measured.
  virtual bool getSize(double& width, double& height) = 0;
  virtual bool getSizeF(float& width, float& height) = 0;
  // Writes the picture in the type (IMG_UNKNOWN: its own, which is stored back); metafiles, PCX
  // and TGA are copied as they are. False for a failed picture.
  virtual bool saveToStream(IStream* target, EImgType& type) = 0;
  virtual void remove() = 0;
  virtual CString getPath() = 0;
  virtual bool getPixelInfo(int& bitsPerPixel, int& width, int& height) = 0;
  virtual bool isOk() = 0;
  virtual bool isDownloadSuppressed() = 0;
  virtual void getStatusText(CString& text) = 0;
  virtual bool startDownload() = 0;
  virtual void cancelDownload() = 0;
  // A new memory stream at its start holding the picture in the type (or its own type); null on
  // failure. The caller releases it.
  virtual IStream* getStream(EImgType& type, bool useOwnType) = 0;
  // Sizes in inches under the engine's styles; the natural size defaults to 20/72 by 25/72 inch.
  virtual void getPictureSize(const XImgPictureStyle& style, double& width, double& height) = 0;
  virtual void getPictureSizeF(const XImgPictureStyle& style, float& width, float& height) = 0;
  virtual void getStyleSize(const XImgImageStyle& style, double& width, double& height) = 0;
  virtual void getStyleSizeF(const XImgImageStyle& style, float& width, float& height) = 0;
  virtual void getStyleSizeEx(const XImgImageStyle& style, double& width, double& height) = 0;
  // The rectangle the picture takes in the box: fitted to its natural proportions and aligned by
  // the style (centred without one).
  virtual void calcDrawRect(const CRect& box, const XImgPictureStyle* style, CRect& rect) = 0;
  virtual void calcDrawRectF(const Gdiplus::RectF& box, const XImgPictureStyle& style, Gdiplus::RectF& rect) = 0;
  virtual int getLastStatus() = 0;
  // New pictures that the caller deletes; placeholders while pending, downloading or failed.
  virtual Gdiplus::Image* getImage() = 0;
  virtual Gdiplus::Bitmap* getBitmap() = 0;
  virtual CBitmap* getThumbnail(int width, int height, bool keepAspect, COLORREF background) = 0;
  // Transparency is a fraction: 0 is opaque.
  virtual bool drawStyledF(Gdiplus::Graphics* graphics, const Gdiplus::RectF& box, const XImgPictureStyle* style, int unused,
                           float transparency) = 0;
  virtual bool draw(CDC* dc, const CRect& box, const XImgPictureStyle* style, int unused) = 0;
  virtual bool drawF(Gdiplus::Graphics* graphics, const Gdiplus::RectF& rect, float transparency) = 0;
  virtual bool fillTile(CDC* dc, const CRect& rect, int unused1, int unused2) = 0;
  virtual bool fillTileF(Gdiplus::Graphics* graphics, const Gdiplus::RectF& rect, bool skip, const Gdiplus::Matrix* transform,
                         int unused, double skipValue) = 0;
  virtual ~IZtImage() = default;
};
