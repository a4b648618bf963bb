// Fill records: solid, gradient, texture and picture fills and their stored forms.
#include <gtest/gtest.h>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CPictureImage.h"
#include "tests/fixtures/FormatFakes.h"

using namespace formatfakes;
using namespace projectfakes;

namespace {

class BackgroundFormatTest : public ::testing::Test {
protected:
  static XPtr<XPropT<CBoxStyle>> Fill(int32_t kind, COLORREF color, DWORD flags = 0x80) {
    auto box = Prop<CBoxStyle>(CBoxStyle::M_BACKGROUND);
    box->background.style = kind;
    box->background.color = color;
    box->background.fillFlags = flags;
    box->background.gradStyle = 0x300;
    box->background.gradType = 0x8000;
    box->background.gradVar = 7;
    box->background.gradColor2 = 0x123456;
    box->background.imageFlags = 0x21E;
    box->background.imageSize = {1.5, 2.5};
    return box;
  }
  XPtr<XDataUnknown> PictureIn(vlx::CProject* in, const char16_t* path) {
    auto picture = Prop<CPictureImage>(0x01);
    picture->storage = STG_FILE;
    picture->name.SetString(path);
    return XPtr<XDataUnknown>(in->GetCached(picture.get(), vlx::kPictureUrlClass));
  }
  CBackground Read(XDataUnknown* record) {
    auto box = Prop<CBoxStyle>(CBoxStyle::M_BACKGROUND);
    formatfakes::Fill(record, box.get());
    return box->background;
  }
  XPtr<XDataUnknown> RoundTrip(XDataUnknown* record) {
    return Replayed(project, vlx::kBckFmtClass, Written(record));
  }
  XDataUnknown* Cached(XProperty* property) { return project->GetCached(property, vlx::kBckFmtClass); }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

}  // namespace

TEST_F(BackgroundFormatTest, SolidAndGradientFills) {
  XDataUnknown* solid = Cached(Fill(1, 0xFF000000).get());
  EXPECT_EQ(Written(solid).Ids(), (std::vector<LONG>{0x10, 0x24, -1}));
  EXPECT_EQ(Written(solid).As<uint8_t>(0x10), 1);  // flags dropped
  EXPECT_EQ(Read(solid).color, 0xFFFFFFu);

  XDataUnknown* gradient = Cached(Fill(2, 0xFF).get());
  EXPECT_EQ(gradient, Cached(Fill(2, 0xFF).get()));
  const CRecordingWriter written = Written(gradient);
  EXPECT_EQ(written.Ids(), (std::vector<LONG>{0x10, 0x24, 0x34, 0x44, -1}));
  EXPECT_TRUE(written.refs.empty());
  EXPECT_EQ(written.As<uint32_t>(0x34), 0x8307u);
  const CBackground back = Read(RoundTrip(gradient).get());
  EXPECT_EQ(back.style, 2);
  EXPECT_EQ(back.fillFlags, 0x80u);
  EXPECT_EQ(back.gradStyle, 0x300);
  EXPECT_EQ(back.gradType, 0x8000);
  EXPECT_EQ(back.gradVar, 7);
  EXPECT_EQ(back.gradColor2, 0x123456u);
}

TEST_F(BackgroundFormatTest, TexturesReferToPictureAndPlacementRecords) {
  auto texture = Fill(3, 0xFF);
  texture->background.picture = XPtr<vlxpu::IPUPicture>(dynamic_cast<vlxpu::IPUPicture*>(PictureIn(project, u"/t.png").get()));
  XDataUnknown* record = Cached(texture.get());
  EXPECT_EQ(record, Cached(texture.get()));
  const CRecordingWriter written = Written(record);
  ASSERT_EQ(written.refs.size(), 2u);
  EXPECT_EQ(written.Ids(), (std::vector<LONG>{0x10, 0x24, 0x34, 0x44, -1}));

  const CBackground back = Read(RoundTrip(record).get());
  EXPECT_EQ(back.style, 3);
  EXPECT_EQ(back.picture.get(), texture->background.picture.get());
  EXPECT_EQ(back.imageFlags, 0x21Eu);
  EXPECT_EQ(back.imageSize, (std::pair<double, double>{0.0, 0.0}));  // placed by size

  // Recaching hands over the picture; the placement stays.
  XPtr<XDataUnknown> other = PictureIn(project, u"/u.png");
  CMapper mapper;
  mapper.from = dynamic_cast<XDataUnknown*>(texture->background.picture.get());
  mapper.to = other.get();
  dynamic_cast<vlx::CDataUnknown*>(record)->Recache(&mapper);
  EXPECT_EQ(mapper.offered, std::vector<LONG>{vlx::kPictureUrlClass});
  EXPECT_EQ(dynamic_cast<XDataUnknown*>(Read(record).picture.get()), other.get());

  // The referred records outlive a purge while the fill lives.
  project->ClearUndoHistory(true, true);
  EXPECT_TRUE(project->GetSubObject(vlx::kPictureUrlClass, written.As<LONG>(0x34), nullptr));
}

TEST_F(BackgroundFormatTest, MissingPicturesFallBackToTheDefaults) {
  XDataUnknown* empty = Cached(Fill(4, 0xFF).get());
  XPtr<XDataUnknown> defaultPicture;
  project->GetSubObject(vlx::kPictureUrlClass, 0, &defaultPicture);
  EXPECT_EQ(Written(empty).As<LONG>(0x34), 0);
  EXPECT_EQ(dynamic_cast<XDataUnknown*>(Read(empty).picture.get()), defaultPicture.get());

  CRecordingWriter stored;  // a texture with its kind byte only
  const BYTE texture = 3;
  stored.VisitValue(0x10, &texture, 0);
  const LONG unknown = 77;
  stored.VisitValue(0x34, &unknown, 0);  // names no record: the default stays
  const CBackground back = Read(Replayed(project, vlx::kBckFmtClass, stored).get());
  EXPECT_EQ(back.color, 0xFFFFFFu);
  EXPECT_EQ(dynamic_cast<XDataUnknown*>(back.picture.get()), defaultPicture.get());
  EXPECT_EQ(back.imageFlags, 0x21Eu);
}

TEST_F(BackgroundFormatTest, APictureOfAnotherProjectIsAdopted) {
  CHost otherHost;
  XPtr<vlx::CProject> other = NewProject(otherHost);
  auto fill = Fill(4, 0xFF, 0);
  fill->background.imageFlags = 0x1E;
  fill->background.picture = XPtr<vlxpu::IPUPicture>(dynamic_cast<vlxpu::IPUPicture*>(PictureIn(other, u"/p.png").get()));
  XDataUnknown* record = Cached(fill.get());
  const CBackground back = Read(record);
  auto* own = dynamic_cast<vlx::CDataUnknown*>(back.picture.get());
  ASSERT_TRUE(own);
  EXPECT_EQ(own->GetFactory(), static_cast<XDataFactory*>(project.get()));
  EXPECT_EQ(back.imageSize, (std::pair<double, double>{1.5, 2.5}));
  fill->background.picture = back.picture;
  EXPECT_EQ(record, Cached(fill.get()));
}
