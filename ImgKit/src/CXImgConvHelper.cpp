#include "ImgKit/CXImgConvHelper.h"

#include "ImgKit/CXImgConverter.h"
#include "platform/gdi/Image.h"

CXImgConvHelper::CXImgConvHelper(const CString& path) {
  EImgType type = IMG_UNKNOWN;
  if (CXImgConverter::needLocalConv(path, type)) {
    CXImgConverter converter;
    if (converter.doLocalConv(path, true, false)) m_image = Gdiplus::Image::FromStream(converter.getOleFile());
  } else if (CXImgConverter::getImgType(path) != IMG_UNKNOWN) {
    m_image = Gdiplus::Image::FromFile(path.GetString());
  }
}

CXImgConvHelper::~CXImgConvHelper() { delete m_image; }

bool CXImgConvHelper::isOk() { return m_image && m_image->GetLastStatus() == Gdiplus::Ok; }
