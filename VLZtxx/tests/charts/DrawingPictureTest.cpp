// Picture drawings: their size and proportions from the picture's image, pictures of other
// projects, and which records a recaching pass may replace.
#include "DrawingFakes.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"

using drawfakes::DrawingTest;
using drawfakes::CMapper;
using vlx::CDrawing;

namespace {

using DrawingProp = XPropAuto<CPropT<CDrawingStyle, XP_DRAWING>>;
using ImageProp = XPropAuto<CPropT<CZtImageStyle, XP_IMAGE>>;

XPtr<vlxpu::IPUPicture> FilePicture(vlx::CProject* project, const char16_t* path) {
  XPtr<XDataUnknown> empty;
  project->GetSubObject(vlx::kPictureUrlClass, 0, &empty);
  XPtr<vlxpu::IPUPicture> picture;
  dynamic_cast<vlxpu::IPUPicture*>(empty.get())->FromText(&picture, path, 1);
  return picture;
}

class PictureDrawingTest : public DrawingTest {
protected:
  XPtr<CDrawing> Picture(XPtr<vlxpu::IPUPicture> picture, CDoubleRect rect, bool keepAspect) {
    auto drawing = MakeDrawing(++m_lastId);
    SetKind(drawing.get(), CDrawing::kPicture);
    XVariant value;
    value.SetObject(picture.get());
    Step([&] { drawing->SetValue(value); });
    DrawingProp place(0xF0);
    place.rect = rect;
    Step([&] { drawing->WriteProp(&place); });
    ImageProp aspect(CZtImageStyle::M_KEEP_ASPECT_RATIO);
    aspect.keepAspectRatio = keepAspect ? 1 : 0;
    Step([&] { drawing->WriteProp(&aspect); });
    return drawing;
  }
  static CDoubleRect Shown(CDrawing* drawing) {
    CDrawingStyle style(0xF0);
    drawing->GetDrawingStyle(style);
    return style.rect;
  }
  static std::array<double, 4> Stored(CDrawing* drawing) {
    CRecordingWriter writer;
    drawing->EnumValues(&writer);
    return writer.As<std::array<double, 4>>(CDrawing::kRectValue);
  }

private:
  LONG m_lastId = 10;
};

TEST_F(PictureDrawingTest, AKeptAspectShowsTheImageProportionsOverTheStoredArea) {
  host.images.sizes[u"/p/wide.png"] = {2.0, 1.0};
  auto drawing = Picture(FilePicture(project.get(), u"/p/wide.png"), {0, 0, 2, 2}, true);
  const CDoubleRect shown = Shown(drawing.get());
  EXPECT_DOUBLE_EQ(shown.right, 2.8284271247461903);
  EXPECT_DOUBLE_EQ(shown.bottom, 1.4142135623730951);
  EXPECT_EQ(Stored(drawing.get()), (std::array<double, 4>{0, 0, 2, 2}));
  ImageProp image(CZtImageStyle::M_SIZE);
  drawing->ReadProp(&image, 0);
  EXPECT_DOUBLE_EQ(image.rect.right, 2.8284271247461903);

  // Without the aspect, or without a size of the image, the stored rectangle shows.
  auto free = Picture(FilePicture(project.get(), u"/p/wide.png"), {0, 0, 2, 2}, false);
  EXPECT_DOUBLE_EQ(Shown(free.get()).right, 2.0);
  auto unknown = Picture(FilePicture(project.get(), u"/p/none.png"), {0, 0, 2, 2}, true);
  EXPECT_DOUBLE_EQ(Shown(unknown.get()).bottom, 2.0);
}

TEST_F(PictureDrawingTest, SizingBySizeScalesTheNaturalSize) {
  host.images.sizes[u"/p/img.png"] = {4.0, 2.0};
  struct Case {
    const char16_t* path;
    double expectedWidth, expectedHeight;
  };
  // 50 % of the width; a size value of 0 keeps the natural height. Without a natural size the
  // drawing's own size (1 by 1) is scaled.
  for (const Case& c : {Case{u"/p/img.png", 2.0, 2.0}, Case{u"/p/none.png", 0.5, 1.0}}) {
    auto drawing = Picture(FilePicture(project.get(), c.path), {1, 1, 2, 2}, false);
    ImageProp size(CZtImageStyle::M_SIZE);
    size.sizeMode = 1;
    size.scale = {50, 0};
    Step([&] { drawing->WriteProp(&size); });
    EXPECT_EQ(Stored(drawing.get()), (std::array<double, 4>{1, 1, 1 + c.expectedWidth, 1 + c.expectedHeight}));
  }
}

TEST_F(PictureDrawingTest, APictureOfAnotherProjectBecomesThisProjectsOwn) {
  drawfakes::CHost otherHost;
  XPtr<vlx::CProject> other = projectfakes::NewProject(otherHost);
  XPtr<vlxpu::IPUPicture> foreign = FilePicture(other.get(), u"/p/Logo.png");
  auto drawing = Picture(foreign, {0, 0, 1, 1}, true);
  XPtr<vlxpu::IPUPicture> held;
  ASSERT_TRUE(drawing->GetPicture(&held));
  EXPECT_NE(held, foreign);
  EXPECT_EQ(held, FilePicture(project.get(), u"/p/Logo.png"));
  EXPECT_NE(held->GetId(), 0);
}

TEST_F(PictureDrawingTest, RecachingMapsThePictureOrTheTextRecordsOnly) {
  auto picture = Picture(FilePicture(project.get(), u"/p/a.png"), {0, 0, 1, 1}, true);
  XPtr<vlxpu::IPUPicture> other = FilePicture(project.get(), u"/p/b.png");
  CMapper mapper;
  XPtr<vlxpu::IPUPicture> held;
  picture->GetPicture(&held);
  mapper.from = dynamic_cast<XDataUnknown*>(held.get());
  mapper.to = dynamic_cast<XDataUnknown*>(other.get());
  picture->Recache(&mapper);
  EXPECT_EQ(mapper.offered, std::vector<LONG>{vlx::kPictureUrlClass});
  picture->GetPicture(&held);
  EXPECT_EQ(held, other);

  auto text = MakeDrawing(2);
  SetKind(text.get(), CDrawing::kText);
  CMapper texts;
  text->Recache(&texts);
  EXPECT_EQ(texts.offered, (std::vector<LONG>{vlx::kFontFmtClass, vlx::kTextFmtClass}));
  auto box = MakeDrawing(3);
  CMapper none;
  box->Recache(&none);
  EXPECT_TRUE(none.offered.empty());
}

}  // namespace
