// The image manager's registries: local, URL and stream images, conversions of stream pictures,
// enumeration with a filter and the destruction notices.
#include <gtest/gtest.h>

#include <vector>

#include "ImgKit/IZtImage.h"
#include "ImgKit/IZtImgMgr.h"
#include "ImgTestSupport.h"

namespace {

class ImgMgr : public ::testing::Test {
protected:
  void TearDown() override {
    if (mgr) mgr->release();
  }
  // A stream of the manager holding the fixture's bytes, under its plain or alternate name.
  int StoreFixture(const char* fixture, bool alternate) {
    int id = 0;
    IStream* stream = mgr->getStreamMgr()->createStream(id, alternate);
    IStream* file = CFileStream::Open(FixtureW(fixture), CFileStream::eRead);
    const std::vector<BYTE> bytes = StreamContent(file);
    stream->Write(bytes.data(), ULONG(bytes.size()), nullptr);
    file->Release();
    stream->Release();
    return id;
  }
  bool StreamExists(int id) {
    IStream* stream = mgr->getStreamMgr()->openStream(unsigned(id));
    if (stream) stream->Release();
    return stream != nullptr;
  }
  IZtImgMgr* mgr = g_fnCreateImgMgr(nullptr, 50, true);
};

TEST_F(ImgMgr, LocalImagesByExactPath) {
  const CString path = FixtureW("src24.png");
  IZtImage* image = mgr->getLocalImage(path, true);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(mgr->getLocalImage(path, false), image);
  EXPECT_EQ(image->getImgType(), IMG_PNG);
  EXPECT_EQ(image->getState(), IMG_STATE_READY);
  EXPECT_EQ(image->getSourceKind(), IMG_SOURCE_LOCAL);
  CString upper = path;
  upper.MakeUpper();
  EXPECT_EQ(mgr->getLocalImage(upper, false), nullptr);
  IZtImage* other = mgr->getLocalImage(upper, true);
  EXPECT_NE(other, image);
  EXPECT_EQ(other->getState(), IMG_STATE_FAILED);  // no such file
  EXPECT_EQ(mgr->getLocalImage(u"/tmp/none.png", false), nullptr);
}

TEST_F(ImgMgr, StreamImagesAreMadeOnlyWithAType) {
  const int id = StoreFixture("src24.png", false);
  EXPECT_EQ(mgr->getStreamImage(id, IMG_UNKNOWN), nullptr);
  IZtImage* image = mgr->getStreamImage(id, IMG_PNG);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(mgr->getStreamImage(id, IMG_UNKNOWN), image);
  EXPECT_EQ(mgr->getStreamImage(id, IMG_GIF), image);
  EXPECT_EQ(image->getImgType(), IMG_PNG);
  EXPECT_EQ(image->getSourceStreamId(), id);
}

TEST_F(ImgMgr, PcxAndTgaStreamsAreConvertedOnce) {
  const int plain = StoreFixture("pcx24.pcx", false);
  IZtImage* image = mgr->getStreamImage(plain, IMG_PCX);
  EXPECT_EQ(image->getStreamId(), plain);
  EXPECT_NE(image->getSourceStreamId(), plain);
  EXPECT_FALSE(StreamExists(plain));
  IStream* converted = mgr->getStreamMgr()->openStream(unsigned(image->getSourceStreamId()));
  ASSERT_NE(converted, nullptr);
  EXPECT_TRUE(SamePixels(ImageOf(StreamContent(converted)), QImage(QString::fromStdString(FixturePath("src24.png")))));
  converted->Release();

  const int kept = StoreFixture("tga24rle.tga", true);
  IZtImage* tga = mgr->getStreamImage(kept, IMG_TGA);
  EXPECT_NE(tga->getSourceStreamId(), kept);
  EXPECT_TRUE(StreamExists(kept));  // the client's stream under its alternate name stays
  EXPECT_EQ(tga->getState(), IMG_STATE_READY);
}

TEST_F(ImgMgr, AFailedConversionKeepsTheSource) {
  const int id = StoreFixture("src24.png", false);
  IZtImage* image = mgr->getStreamImage(id, IMG_TGA);
  EXPECT_EQ(image->getState(), IMG_STATE_FAILED);
  EXPECT_EQ(image->getSourceStreamId(), id);
  EXPECT_TRUE(StreamExists(id));
  image->remove();
  EXPECT_FALSE(StreamExists(id));
  EXPECT_EQ(mgr->getStreamImage(id, IMG_UNKNOWN), nullptr);
}

struct OnlyUrls : IZtImgFilter {
  bool accept(IZtImage* image) override { return image->getSourceKind() != IMG_SOURCE_LOCAL; }
  void release() override { ++*released; }
  int* released;
};

TEST_F(ImgMgr, EnumerationInOrderThroughTheFilter) {
  const int id = StoreFixture("src24.png", false);
  mgr->getStreamImage(id, IMG_PNG);
  mgr->getURLImage(u"http://b/x.png", true);
  mgr->getURLImage(u"http://a/x.png", true);
  mgr->getLocalImage(u"/a.png", true);
  std::vector<CString> seen;
  const ImgEnumFn collect = [](IZtImage* image, void* data) {
    static_cast<std::vector<CString>*>(data)->push_back(image->getPath());
  };
  mgr->enumImages(collect, &seen);
  EXPECT_EQ(seen, (std::vector<CString>{u"", u"/a.png", u"http://a/x.png", u"http://b/x.png"}));
  int released = 0;
  auto* filter = new OnlyUrls;
  filter->released = &released;
  mgr->setFilter(filter);
  seen.clear();
  mgr->enumImages(collect, &seen);
  EXPECT_EQ(seen, (std::vector<CString>{u"", u"http://a/x.png", u"http://b/x.png"}));
  mgr->setFilter(nullptr);
  EXPECT_EQ(released, 1);
  delete filter;
}

struct UpdateSink : IDwnldNotify {
  void notifyStartBinding(IZtImage*) override {}
  void notifyDownloaded(IZtImage*, bool) override {}
  void failedStopBinding(IZtImage*, HRESULT, const CString&, const CString&) override {}
  void notifyUpdated(IZtImage* image) override { states.push_back(image->getState()); }
  std::vector<int> states;
};

TEST_F(ImgMgr, ReleaseTellsTheSinkOfEveryImage) {
  UpdateSink sink;
  mgr->setNotify(&sink);
  mgr->getLocalImage(u"/a.png", true);
  mgr->getURLImage(u"http://a/x.png", true);
  mgr->release();
  mgr = nullptr;
  EXPECT_EQ(sink.states, (std::vector<int>{IMG_STATE_DESTROYED, IMG_STATE_DESTROYED}));
}

TEST_F(ImgMgr, StatusTexts) {
  IZtImage* image = mgr->getLocalImage(FixtureW("src24.png"), true);
  CString text;
  image->getStatusText(text);
  EXPECT_EQ(text, u"Okay");
}

TEST_F(ImgMgr, WaitingForAForeignImageReturnsAtOnce) {
  mgr->waitForDownload(nullptr);
  IZtImgMgr* other = g_fnCreateImgMgr(nullptr, 5, true);
  IZtImage* foreign = other->getURLImage(u"http://a/x.png", true);
  mgr->waitForDownload(foreign);
  EXPECT_EQ(foreign->getState(), IMG_STATE_PENDING);
  other->release();
}

}  // namespace
