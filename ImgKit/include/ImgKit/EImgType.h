#pragma once
// The picture types of the whole system; the values are stored in project files.
enum EImgType : int {
  IMG_UNKNOWN = 0,
  IMG_BMP = 1,
  IMG_GIF = 2,
  IMG_PNG = 3,
  IMG_JPEG = 4,
  IMG_ICO = 5,
  IMG_EMF = 6,
  IMG_WMF = 7,
  IMG_TIFF = 8,
  IMG_EXIF = 9,
  IMG_PCX = 10,
  IMG_TGA = 11,
};
