// The template preview drawn onto an image: where the slide goes in the rectangle, the
// template's background, and templates that are not applied.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "preview/CPptTemplatePreview.h"
#include "vlx/IZTPreviewInterface.h"

namespace {

struct Preview {
  CPptTemplatePreview* preview = new CPptTemplatePreview();
  ~Preview() { preview->Release(); }
  QImage Draw(bool title, int width = 400, int height = 300) {
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(Qt::gray);
    CPainterDevice device(&canvas);
    CDC dc(&device);
    if (title) preview->DrawTitleSlide(&dc, RECT{0, 0, width, height}, u"Title", true);
    else preview->DrawTemplate(&dc, RECT{0, 0, width, height});
    return canvas;
  }
};

TEST(PreviewTest, ASlideIsFittedCentredAndShadowed) {
  // A very wide rectangle: the picture runs from the top to 6 pixels above the bottom, its centre
  // 3 pixels left of the rectangle's, its shadow 6 pixels right of and below it.
  const RECT wide = PreviewPageRect(RECT{0, 0, 1000, 300}, 720, 540);
  EXPECT_EQ(wide.top, 0);
  EXPECT_EQ(wide.bottom, 294);
  EXPECT_EQ((wide.left + wide.right) / 2, 500 - 3);
  Preview view;
  const QImage canvas = view.Draw(false, 1000, 300);
  EXPECT_EQ(canvas.pixel(wide.right + 3, wide.bottom + 3) & 0xFFFFFF, 0u);
  EXPECT_EQ(canvas.pixel(wide.left + 2, wide.top + 2) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(canvas.pixel(wide.left - 20, 150) & 0xFFFFFF, 0xA0A0A4u);
}

TEST(PreviewTest, TheTemplatesBackgroundIsShownUntilAnotherIsApplied) {
  Preview view;
  EXPECT_FALSE(view.preview->SetTemplate(u""));
  EXPECT_FALSE(view.preview->SetTemplate(u"testdata/slides/missing.potx"));
  EXPECT_FALSE(view.preview->IsTemplateApplied());
  ASSERT_TRUE(view.preview->SetTemplate(u"testdata/slides/template.potx"));
  EXPECT_EQ(view.preview->Presentation().slideWidth, 720);
  EXPECT_EQ(view.preview->Presentation().slideHeight, 405);
  const QImage canvas = view.Draw(false);
  const RECT picture = PreviewPageRect(RECT{0, 0, 400, 300}, 720, 405);
  EXPECT_EQ(canvas.pixel(picture.left + 2, picture.bottom - 2) & 0xFFFFFF, 0xCFE3F7u);
  // An empty path leaves the template in place.
  EXPECT_FALSE(view.preview->SetTemplate(u""));
  EXPECT_TRUE(view.preview->IsTemplateApplied());
  // The title slide in portrait, and the orientation as it was afterwards.
  QImage portrait(300, 400, QImage::Format_RGB32);
  portrait.fill(Qt::gray);
  {
    CPainterDevice device(&portrait);
    CDC dc(&device);
    view.preview->DrawTitleSlide(&dc, RECT{0, 0, 300, 400}, u"Title", false);
  }
  const RECT upright = PreviewPageRect(RECT{0, 0, 300, 400}, 405, 720);
  EXPECT_EQ(portrait.pixel(upright.right + 3, upright.bottom + 3) & 0xFFFFFF, 0u);
  EXPECT_EQ(view.preview->Presentation().slideWidth, 720);
}

}  // namespace
