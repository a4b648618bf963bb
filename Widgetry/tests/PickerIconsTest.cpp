// The choosers' icons: each choice has one at both the sizes its chooser shows, drawn at that
// size, and a choice outside the table has none.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>

#include "Widgetry/BorderPopups.h"
#include "pickers/lines/LinePopups.h"
#include "Widgetry/ShadowPopups.h"
#include "platform/gdi/CIcon.h"
#include "platform/gdi/ResourceImages.h"

namespace {

QImage Shown(HICON icon) {
  QImage picture = icon ? icon->Picture() : QImage();
  if (icon) DestroyIcon(icon);
  return picture;
}

TEST(PickerIcons, EachChoiceHasItsIconAtBothSizes) {
  using Getter = std::function<HICON(int, bool)>;
  const struct {
    const char* what;
    Getter get;
    std::vector<int> codes;
    int absent;
    QSize large;
  } sets[] = {
      {"border style", CBrdStPopup::getIconByBrdStyle, {0, 1, 2, 6, 12}, 13, {kSystemIconSize, kSystemIconSize}},
      {"arrow", CArrowPopup::getIconByArrow, {0, 1, 2, 3}, 4, {96, 24}},
      {"line style", CLnStPopup::getIconByLnStyle, {5, 73728, 73729, 73730}, 0, {96, 24}},
      {"line width", CLnWdPopup::getIconByLnWd, {0, 1, 7, 8}, 9, {96, 24}},
      {"shadow direction", CShdwDirPopup::getIconByShdwDir, {0, 1, 2, 3}, 4, {64, 64}},
  };
  for (const auto& set : sets) {
    for (int code : set.codes)
      for (const bool small : {true, false}) {
        const QImage picture = Shown(set.get(code, small));
        EXPECT_EQ(picture.size(), small ? QSize(16, 16) : set.large) << set.what << " " << code << " " << small;
      }
    EXPECT_EQ(set.get(set.absent, true), nullptr) << set.what;
  }
}

// Drawn for their sizes, not scaled: the lines are whole pixels of ink.
TEST(PickerIcons, ThePicturesShowTheirChoice) {
  const auto ink = [](const QImage& p, int x, int y) { return qAlpha(p.pixel(x, y)) == 255 && qGray(p.pixel(x, y)) < 40; };
  const QImage none = Shown(CBrdStPopup::getIconByBrdStyle(0, false));
  bool empty = true;
  for (int y = 0; y < none.height(); ++y)
    for (int x = 0; x < none.width(); ++x) empty = empty && qAlpha(none.pixel(x, y)) == 0;
  EXPECT_TRUE(empty) << "No Border shows nothing";
  const QImage single = Shown(CBrdStPopup::getIconByBrdStyle(2, true));
  EXPECT_TRUE(ink(single, 1, 8) && ink(single, 14, 8) && ink(single, 8, 1) && ink(single, 8, 14));
  EXPECT_EQ(qAlpha(single.pixel(8, 8)), 0);
  const QImage both = Shown(CArrowPopup::getIconByArrow(3, false));
  EXPECT_TRUE(ink(both, 48, 11) && ink(both, 5, 11) && ink(both, 90, 11));
  EXPECT_TRUE(ink(both, 10, 8)) << "a head at the start";
  const QImage begin = Shown(CArrowPopup::getIconByArrow(1, false));
  EXPECT_FALSE(ink(begin, 86, 8)) << "none at the end";
  const QImage upLeft = Shown(CShdwDirPopup::getIconByShdwDir(2, false));
  EXPECT_EQ(upLeft.pixel(40, 40), qRgb(255, 0, 255));
  EXPECT_EQ(qAlpha(upLeft.pixel(62, 62)), 0) << "the shadow falls up and left";
}

}  // namespace
