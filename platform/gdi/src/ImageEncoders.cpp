#include "platform/gdi/ImageEncoders.h"

#include "ImageCodec.h"

namespace Gdiplus {

const std::vector<ImageCodecInfo>& ImageEncoderList() {
  static const std::vector<ImageCodecInfo> list = [] {
    struct Row {
      CImageCodec::Encoder encoder;
      const char16_t *name, *description, *extensions, *mime;
    };
    const Row rows[] = {
        {CImageCodec::Bmp, u"Built-in BMP Codec", u"BMP", u"*.BMP;*.DIB;*.RLE", u"image/bmp"},
        {CImageCodec::Jpeg, u"Built-in JPEG Codec", u"JPEG", u"*.JPG;*.JPEG;*.JPE;*.JFIF", u"image/jpeg"},
        {CImageCodec::Gif, u"Built-in GIF Codec", u"GIF", u"*.GIF", u"image/gif"},
        {CImageCodec::Tiff, u"Built-in TIFF Codec", u"TIFF", u"*.TIF;*.TIFF", u"image/tiff"},
        {CImageCodec::Png, u"Built-in PNG Codec", u"PNG", u"*.PNG", u"image/png"},
    };
    std::vector<ImageCodecInfo> out;
    for (const Row& row : rows)
      if (CImageCodec::Available(row.encoder))
        out.push_back({CImageCodec::Clsid(row.encoder), row.name, row.description, row.extensions, row.mime});
    return out;
  }();
  return list;
}

Status GetImageEncodersSize(UINT* count, UINT* size) {
  if (!count || !size) return InvalidParameter;
  *count = UINT(ImageEncoderList().size());
  *size = UINT(*count * sizeof(ImageCodecInfo));
  return Ok;
}

Status GetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders) {
  const auto& list = ImageEncoderList();
  if (!encoders || count < list.size() || size < list.size() * sizeof(ImageCodecInfo)) return InvalidParameter;
  std::copy(list.begin(), list.end(), encoders);
  return Ok;
}

}  // namespace Gdiplus
