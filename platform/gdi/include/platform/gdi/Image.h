#pragma once
// A GDI+ picture: raster pixels or the bytes of a metafile. Bitmap and Metafile are the two kinds;
// an Image loaded from a file or stream is whichever the data is.
#include <QImage>

#include <memory>
#include <vector>

#include "platform/Stream.h"
#include "platform/gdi/GdiplusTypes.h"
#include "platform/gdi/MetafileHeader.h"

class IDrawDevice;

namespace Gdiplus {

class Graphics;
class Matrix;

class Image {
public:
  // Pictures wider or taller than this, or with more pixels than kMaxPixels, are refused (OutOfMemory)
  // instead of being allocated.
  static constexpr int kMaxSide = 32768;
  static constexpr int64_t kMaxPixels = int64_t(1) << 28;

  explicit Image(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  explicit Image(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  static Image* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  virtual ~Image();
  virtual Image* Clone() const;

  ImageType GetType() const;
  UINT GetWidth() const;
  UINT GetHeight() const;
  REAL GetHorizontalResolution() const;
  REAL GetVerticalResolution() const;
  PixelFormat GetPixelFormat() const;
  Status GetPhysicalDimension(SizeF* size) const;
  // A picture of exactly width x height pixels (aspect not kept); null on failure.
  Image* GetThumbnailImage(UINT width, UINT height, void* callback = nullptr, void* callbackData = nullptr);
  // Encodes through the encoder of `clsid` (GetImageEncoders). A path is written to a temporary
  // file beside it and renamed, so a failed save leaves an existing file as it was.
  Status Save(const WCHAR* filename, const CLSID* clsid, const EncoderParameters* params = nullptr);
  Status Save(IStream* stream, const CLSID* clsid, const EncoderParameters* params = nullptr);
  // The status of the last operation; reading it clears it.
  Status GetLastStatus() const;

  // For the drawing layer and the image library.
  bool IsMetafile() const { return m_kind == Kind::Metafile; }
  const QImage& Pixels() const { return m_pixels; }
  const std::vector<uint8_t>& MetafileBytes() const;
  const MetafileHeader& MetaHeader() const { return m_header; }
  // Raster pixels of the picture at its own size (metafiles played at their frame at 96 dpi); null
  // when it cannot be made or played.
  QImage Render(int width, int height) const;
  // Plays the metafile through the player of its format, its bounds stretched over `dest`, which
  // `toDevice` maps onto the device. A metafile without extent is not played (InvalidParameter);
  // what came before damage stays drawn, and the damage is reported (GenericError).
  Status PlayMetafile(IDrawDevice& device, const RectF& dest, const Matrix& toDevice) const;

protected:
  enum class Kind { None, Bitmap, Metafile };
  Image() = default;
  void setPixels(QImage pixels);
  bool setMetafile(std::vector<uint8_t> bytes);
  // A metafile whose records stay in its file: the header alone, the whole read from the file
  // when first asked for (never without a file).
  bool setMetafileInFile(const std::vector<uint8_t>& header, std::u16string file);
  void load(std::vector<uint8_t> bytes);
  Status setStatus(Status status) const { return m_status = status; }

  Kind m_kind = Kind::None;
  QImage m_pixels;
  mutable std::shared_ptr<const std::vector<uint8_t>> m_metafile;
  std::u16string m_metafileFile;
  MetafileHeader m_header;
  REAL m_dpiX = 0, m_dpiY = 0;  // set resolution; 0: the pixels' own
  mutable Status m_status = Ok;
};

}  // namespace Gdiplus
