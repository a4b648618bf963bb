// Picture types by extension and MIME text, and the paths and URLs they are read from.
#include <gtest/gtest.h>

#include "ImgKit/CXImgConverter.h"

namespace {

TEST(ImgTypes, ExtensionsGiveTheirTypeWithoutRegardToCase) {
  const struct {
    const WCHAR* ext;
    EImgType type;
  } cases[] = {{u".JPEG", IMG_JPEG}, {u".jpg", IMG_JPEG}, {u".jpe", IMG_UNKNOWN}, {u".Dib", IMG_BMP},
               {u".tiff", IMG_TIFF}, {u".PCX", IMG_PCX},   {u".tga", IMG_TGA},     {u"", IMG_UNKNOWN}};
  for (const auto& c : cases) EXPECT_EQ(CXImgConverter::getImgTypeByExt(c.ext), c.type) << ToUtf8(c.ext);
  EXPECT_EQ(CXImgConverter::getImgType(u"/a.b/photo.Png"), IMG_PNG);
  EXPECT_EQ(CXImgConverter::getImgType(u"/a.b/photo"), IMG_UNKNOWN);
  EXPECT_EQ(CXImgConverter::getImgType(u"C:\\x.y\\photo"), IMG_UNKNOWN);
}

TEST(ImgTypes, ExtensionsAndMimeTextsOfTypes) {
  CString ext, ext2;
  ASSERT_TRUE(CXImgConverter::getExtForImg(IMG_JPEG, ext, ext2));
  EXPECT_EQ(ext, u".jpg");
  EXPECT_EQ(ext2, u".jpeg");
  ASSERT_TRUE(CXImgConverter::getExtForImg(IMG_PNG, ext, ext2));
  EXPECT_EQ(ext, u".png");
  EXPECT_TRUE(ext2.IsEmpty());
  ASSERT_TRUE(CXImgConverter::getExtForImg(IMG_UNKNOWN, ext, ext2));
  EXPECT_TRUE(ext.IsEmpty() && ext2.IsEmpty());
  EXPECT_FALSE(CXImgConverter::getExtForImg(EImgType(42), ext, ext2));

  for (EImgType none : {IMG_ICO, IMG_WMF, IMG_EXIF, IMG_PCX, IMG_TGA, IMG_UNKNOWN})
    EXPECT_EQ(CXImgConverter::getMimeType(none), nullptr);
  EXPECT_EQ(CString(CXImgConverter::getMimeType(IMG_EMF)), u"image/x-emf");
  EXPECT_EQ(CString(CXImgConverter::getMimeType(IMG_JPEG)), u"image/jpeg");
}

TEST(ImgTypes, ConversionIsNeededForPcxAndTga) {
  EImgType type = IMG_GIF;
  EXPECT_FALSE(CXImgConverter::needLocalConv(u"/tmp/noext", type));
  EXPECT_EQ(type, IMG_GIF);
  EXPECT_TRUE(CXImgConverter::needLocalConv(u"/tmp/a.TGA", type));
  EXPECT_EQ(type, IMG_TGA);
  EXPECT_FALSE(CXImgConverter::needLocalConv(u"/tmp/a.png", type));
  EXPECT_EQ(type, IMG_PNG);
  EXPECT_TRUE(CXImgConverter::needURLConv(u"http://host/pics/a%20b.pcx?x=1", type));
  EXPECT_EQ(type, IMG_PCX);
}

TEST(ImgTypes, UrlPartsAreDecoded) {
  CString ext, server, object, user, password;
  ASSERT_TRUE(CXImgConverter::extractURLExt(u"https://me:pw@example.org/a%20b/c.JPG", ext, server, object, user, password));
  EXPECT_EQ(ext, u".JPG");
  EXPECT_EQ(server, u"example.org");
  EXPECT_EQ(object, u"/a b/c.JPG");
  EXPECT_EQ(user, u"me");
  EXPECT_EQ(password, u"pw");
  EXPECT_FALSE(CXImgConverter::extractURLExt(u"http://example.org/folder/", ext, server, object, user, password));
  EXPECT_FALSE(CXImgConverter::extractURLExt(u"not a url", ext, server, object, user, password));
}

TEST(ImgTypes, FileExistence) {
  EXPECT_FALSE(CXImgConverter::fileExist(u""));
  EXPECT_TRUE(CXImgConverter::fileExist(u"/"));
  EXPECT_FALSE(CXImgConverter::fileExist(u"/no/such/file.png"));
}

}  // namespace
