#include <gtest/gtest.h>

#include <vector>

#include "MessageLog.h"
#include "photos/CBoxPhotoKeeper.h"

namespace {

using CMessages = htmltest::CMessageLog;

// Images are keys by identity only; the keeper never calls them.
const IZtImage* Image(int n) {
  static const char images[4] = {};
  return reinterpret_cast<const IZtImage*>(&images[n]);
}

}  // namespace

TEST(BoxPhotoKeeper, KeepsTheFirstNameOfEachBoxPhoto) {
  CBoxPhotoKeeper keeper;
  EXPECT_TRUE(keeper.AddPhoto(7, Image(0), u"Img1_a.jpg", false));
  EXPECT_FALSE(keeper.AddPhoto(7, Image(0), u"Img2_a.jpg", true));
  EXPECT_EQ(*keeper.GetPhotoFile(7, Image(0)), CString(u"Img1_a.jpg"));
  EXPECT_FALSE(keeper.IsPhotoWritten(7, Image(0)));

  // The same picture in another box is an entry of its own; a second picture of the box too.
  EXPECT_TRUE(keeper.AddPhoto(8, Image(0), u"Img1_a.jpg", true));
  EXPECT_TRUE(keeper.AddPhoto(7, Image(1), u"Img3_b.jpg", false));
  EXPECT_TRUE(keeper.IsPhotoWritten(8, Image(0)));

  keeper.MarkPhotoWritten(7, Image(0));
  EXPECT_TRUE(keeper.IsPhotoWritten(7, Image(0)));
  EXPECT_FALSE(keeper.IsPhotoWritten(7, Image(1)));
  keeper.MarkPhotoWritten(9, Image(0));  // nothing registered: nothing happens
  EXPECT_EQ(keeper.GetPhotoFile(9, Image(0)), nullptr);
}

TEST(BoxPhotoKeeper, RefusesWhatCannotBeAKey) {
  CBoxPhotoKeeper keeper;
  EXPECT_FALSE(keeper.AddPhoto(-1, Image(0), u"a.jpg", true));
  EXPECT_FALSE(keeper.AddPhoto(1, nullptr, u"a.jpg", true));
  EXPECT_FALSE(keeper.AddPhoto(1, Image(0), u"", true));
  EXPECT_EQ(keeper.GetPhotoFile(-1, Image(0)), nullptr);
  EXPECT_EQ(keeper.GetPhotoFile(1, Image(0)), nullptr);
}

TEST(BoxPhotoKeeper, ImageFilesAreNamedOnceWithAMessageForASecondName) {
  CMessages messages;
  CBoxPhotoKeeper keeper(&messages);
  EXPECT_TRUE(keeper.AddImageFile(Image(2), u"Img4_t.png"));
  EXPECT_FALSE(keeper.AddImageFile(Image(2), u"Img5_t.png"));
  EXPECT_FALSE(keeper.AddImageFile(nullptr, u"Img6_t.png"));
  EXPECT_EQ(*keeper.GetImageFile(Image(2)), CString(u"Img4_t.png"));
  EXPECT_EQ(keeper.GetImageFile(Image(3)), nullptr);
  EXPECT_EQ(messages.texts, std::vector<CString>(2, CString(u"Internal Error")));
}
