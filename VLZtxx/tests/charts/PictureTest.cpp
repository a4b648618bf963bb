// Pictures through the project's image provider: shared records from texts, bytes and streams,
// their images and sizes, the release of a purged picture, and the download notifications.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "PictureFakes.h"
#include "charts/formats/CDownloadRelay.h"
#include "charts/formats/CPictureUrl.h"
#include "tests/fixtures/ProjectFakes.h"

using picturefakes::CFakeImageProvider;
using picturefakes::CNullPicture;

namespace {

class CPictureHost : public projectfakes::CHost {
public:
  vlxpu::IPUImageProvider* createImageProvider() const override { return const_cast<CFakeImageProvider*>(&provider); }
  CFakeImageProvider provider;
};

struct CSink : vlxpu::IPUDownloadNotify {
  void notifyStartBinding(IZtImage*) override { log.push_back("start"); }
  void notifyDownloaded(IZtImage*, bool ok) override { log.push_back(ok ? "done" : "done badly"); }
  void failedStopBinding(IZtImage*, HRESULT code, const CString&, const CString&) override {
    log.push_back("failed " + std::to_string(code));
    if (throws) throw std::runtime_error("listener");
  }
  void notifyUpdated(IZtImage*) override { log.push_back("updated"); }
  std::vector<std::string> log;
  bool throws = false;
};

class PictureTest : public ::testing::Test {
protected:
  XPtr<vlxpu::IPUPicture> Default() {
    XPtr<vlxpu::IPUPicture> picture;
    project->GetPictureStore(&picture);
    if (!picture) {
      XPtr<XDataUnknown> record;
      project->GetSubObject(vlx::kPictureUrlClass, 0, &record);
      picture = XPtr<vlxpu::IPUPicture>(dynamic_cast<vlxpu::IPUPicture*>(record.get()));
    }
    return picture;
  }
  XPtr<vlxpu::IPUPicture> FromText(const char16_t* text, LONG kind) {
    XPtr<vlxpu::IPUPicture> picture;
    Default()->FromText(&picture, text, kind);
    return picture;
  }

  CPictureHost host;
  XPtr<vlx::CProject> project = projectfakes::NewProject(host);
};

TEST_F(PictureTest, TextsGiveSharedPicturesWithTheirImages) {
  ASSERT_TRUE(Default());
  EXPECT_EQ(Default()->GetId(), 0);
  EXPECT_EQ(Default()->GetImage(), nullptr);
  EXPECT_FALSE(host.provider.downloads);  // nothing is fetched until the owner allows it

  host.provider.sizes[u"/p/Logo.png"] = {2.0, 1.0};
  XPtr<vlxpu::IPUPicture> file = FromText(u"/p/Logo.png", 1);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetKind(), 1);
  EXPECT_EQ(file, FromText(u"/p/Logo.png", 1));
  EXPECT_NE(file, FromText(u"/p/logo.png", 1));
  IZtImage* image = file->GetImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(CFakeImageProvider::Of(image)->source, u"/p/Logo.png");  // the path keeps its case
  EXPECT_EQ(file->GetImage(), image);
  double width = 0, height = 0;
  EXPECT_TRUE(file->GetNaturalSize(width, height));
  EXPECT_EQ(width, 2.0);
  EXPECT_EQ(height, 1.0);
  EXPECT_EQ(file->GetImageState(), 0);

  XPtr<vlxpu::IPUPicture> url = FromText(u"http://h/a.png", 2);
  ASSERT_TRUE(url);
  EXPECT_EQ(CFakeImageProvider::Of(url->GetImage())->source, u"http://h/a.png");
  EXPECT_FALSE(url->GetNaturalSize(width, height));
  EXPECT_EQ(width, 0.0);

  for (auto [text, kind] : {std::pair{u"", 1}, {u"/p/a.png", 0}, {u"/p/a.png", 3}}) {
    XPtr<vlxpu::IPUPicture> none(new CNullPicture);
    EXPECT_FALSE(Default()->FromText(&none, text, kind));
    EXPECT_FALSE(none);
  }
}

TEST_F(PictureTest, StoredPicturesKeepTheirBytesInTheProviderOnceAsked) {
  const std::vector<BYTE> bytes{1, 2, 3, 4, 5};
  XPtr<vlxpu::IPUPicture> stored;
  ASSERT_TRUE(Default()->FromBytes(&stored, 3, 5, bytes.data(), u"pic"));
  EXPECT_EQ(stored->GetKind(), 3);
  EXPECT_TRUE(host.provider.stored.empty());
  IZtImage* image = stored->GetImage();
  ASSERT_NE(image, nullptr);
  const LONG key = CFakeImageProvider::Of(image)->storageKey;
  EXPECT_EQ(host.provider.stored[key], bytes);
  EXPECT_EQ(CFakeImageProvider::Of(image)->format, 3);
  XPtr<vlxpu::IPUPicture> found;
  EXPECT_TRUE(Default()->FindStored(&found, key));
  EXPECT_EQ(found, stored);
  EXPECT_FALSE(Default()->FindStored(&found, key + 1));
  EXPECT_FALSE(found);

  // The stream is read from its position to its end.
  IStream* stream = CMemoryStream::Create({9, 9, 1, 2, 3, 4, 5});
  stream->Seek(2, STREAM_SEEK_SET, nullptr);
  XPtr<vlxpu::IPUPicture> same;
  EXPECT_TRUE(Default()->FromStream(&same, 3, stream, u"pic"));
  EXPECT_EQ(same, stored);
  EXPECT_FALSE(Default()->FromStream(&same, 3, stream, u"pic"));  // at its end: nothing left
  EXPECT_FALSE(Default()->FromStream(&same, 0, stream, u"pic"));
  stream->Release();
  EXPECT_FALSE(Default()->FromBytes(&same, 3, 0, bytes.data(), u"pic"));
  EXPECT_FALSE(Default()->FromBytes(&same, 3, -1, bytes.data(), u"pic"));
}

TEST_F(PictureTest, APurgedPictureLetsItsImageGo) {
  const std::vector<BYTE> bytes{1, 2, 3};
  XPtr<vlxpu::IPUPicture> stored;
  Default()->FromBytes(&stored, 3, 3, bytes.data(), u"pic");
  IZtImage* image = stored->GetImage();
  XPtr<vlxpu::IPUPicture> kept = FromText(u"/p/kept.png", 1);
  kept->GetImage();
  stored = XPtr<vlxpu::IPUPicture>();
  project->ClearUndoHistory(true, true);
  EXPECT_TRUE(CFakeImageProvider::Of(image)->released);
  EXPECT_TRUE(host.provider.stored.empty());
  EXPECT_EQ(host.provider.releasedImages, 1);
  EXPECT_EQ(kept->GetImageState(), 0);
}

TEST_F(PictureTest, TheProjectHandsDownloadNotificationsToItsListener) {
  CSink sink;
  project->SetDownloadListener(&sink);
  ASSERT_NE(host.provider.notify, nullptr);
  auto* image = reinterpret_cast<IZtImage*>(&sink);
  host.provider.notify->notifyStartBinding(image);
  host.provider.notify->failedStopBinding(image, 5, CString(u"u"), CString(u"e"));
  EXPECT_EQ(sink.log, (std::vector<std::string>{"start", "failed 5"}));

  // From another thread they wait for the project's next commit.
  std::thread([&] { host.provider.notify->notifyDownloaded(image, false); }).join();
  EXPECT_EQ(sink.log.size(), 2u);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
  }
  EXPECT_EQ(sink.log.back(), "done badly");  // the real outcome

  project->SetDownloadListener(nullptr);
  project = XPtr<vlx::CProject>();
  EXPECT_EQ(host.provider.notify, nullptr);
  EXPECT_EQ(host.provider.releases, 1);
}

TEST(DownloadRelayTest, PendingImagesLeaveWithTheirUpdate) {
  vlx::CDownloadRelay relay;
  auto* image = reinterpret_cast<IZtImage*>(&relay);
  auto* other = reinterpret_cast<IZtImage*>(&relay + 1);
  relay.notifyDownloaded(image, true);  // no listener: only the pending list changes
  relay.notifyDownloaded(image, true);
  relay.failedStopBinding(other, 1, CString(), CString());
  EXPECT_EQ(relay.PendingCount(image), 2u);
  CSink sink;
  sink.throws = true;
  relay.SetListener(&sink);
  relay.Deliver();
  EXPECT_TRUE(sink.log.empty());
  relay.notifyUpdated(image);
  EXPECT_EQ(relay.PendingCount(image), 0u);
  EXPECT_EQ(relay.PendingCount(other), 1u);
  relay.failedStopBinding(other, 2, CString(), CString());  // what the listener throws stays there
  relay.notifyUpdated(other);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"updated", "failed 2", "updated"}));
  EXPECT_EQ(relay.PendingCount(other), 0u);
}

}  // namespace
