// URL images: the download queue and limit, the states and their notifications, failures.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "CXImgDwnldr.h"
#include "ImgKit/IZtImage.h"
#include "ImgKit/IZtImgMgr.h"
#include "ImgTestSupport.h"
#include "LocalHttpServer.h"

namespace {

struct RecordingSink : IDwnldNotify {
  void notifyStartBinding(IZtImage*) override { ++started; }
  void notifyDownloaded(IZtImage*, bool ok) override { downloaded += ok ? 1 : 0; }
  void failedStopBinding(IZtImage* image, HRESULT hr, const CString& url, const CString& error) override {
    failures.push_back({image, hr, url, error});
  }
  void notifyUpdated(IZtImage* image) override { updatedStates.push_back(image->getState()); }

  struct Failure {
    IZtImage* image;
    HRESULT hr;
    CString url, error;
  };
  int started = 0, downloaded = 0;
  std::vector<Failure> failures;
  std::vector<int> updatedStates;
};

class ImgDownload : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    server = new LocalHttpServer;
    server->Serve("src24.png", "a.png");
    server->Serve("pcx24.pcx", "b.pcx");
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(server->Port(), 0) << "the test server did not start";
    CXImgDwnldr::DownloadLimits() = CXImgDwnldr::Limits{};
  }
  void TearDown() override {
    if (mgr) mgr->release();
    CXImgDwnldr::DownloadLimits() = CXImgDwnldr::Limits{};
  }
  IZtImage* Url(const std::string& path) { return mgr->getURLImage(FromUtf8(server->Url(path)), true); }
  // Runs the event loop until no download runs or waits, without committing.
  void RunDownloads() {
    while (!mgr->isDownloadIdle()) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  static LocalHttpServer* server;
  IZtImgMgr* mgr = nullptr;
  RecordingSink sink;
};

LocalHttpServer* ImgDownload::server = nullptr;

TEST_F(ImgDownload, SixtyRequestsWithLimitFiftyRunFiftyAndQueueTen) {
  mgr = g_fnCreateImgMgr(nullptr, 50, true);
  mgr->setNotify(&sink);
  std::vector<IZtImage*> images;
  for (int i = 0; i < 60; ++i) images.push_back(Url("a.png?n=" + std::to_string(i)));
  for (IZtImage* image : images) EXPECT_TRUE(image->startDownload());
  int downloading = 0, pending = 0;
  for (IZtImage* image : images) {
    downloading += image->getState() == IMG_STATE_DOWNLOADING;
    pending += image->getState() == IMG_STATE_PENDING;
  }
  EXPECT_EQ(downloading, 50);
  EXPECT_EQ(pending, 10);
  EXPECT_EQ(mgr->getRequestCount(), 60u);
  mgr->waitForAllDownloads(nullptr);
  EXPECT_TRUE(mgr->isDownloadIdle());
  for (IZtImage* image : images) {
    EXPECT_EQ(image->getState(), IMG_STATE_DOWNLOADED);
    EXPECT_GT(image->getStreamId(), 0);
  }
  EXPECT_EQ(sink.started, 60);
  EXPECT_EQ(sink.downloaded, 60);
  IStream* bytes = mgr->getStreamMgr()->openStream(unsigned(images[7]->getStreamId()));
  ASSERT_NE(bytes, nullptr);
  EXPECT_FALSE(ImageOf(StreamContent(bytes)).isNull());
  bytes->Release();
}

TEST_F(ImgDownload, LimitZeroStartsNothingAndTheWaitEndsByItsAbortObject) {
  mgr = g_fnCreateImgMgr(nullptr, 0, true);
  IZtImage* image = Url("a.png");
  EXPECT_TRUE(image->startDownload());
  EXPECT_FALSE(image->startDownload());  // already queued
  EXPECT_EQ(image->getState(), IMG_STATE_PENDING);
  EXPECT_FALSE(mgr->isDownloadIdle());
  EXPECT_EQ(mgr->getRequestCount(), 2u);
  struct AfterThreeRounds : IZtImgAbort {
    bool shouldAbort() override { return ++rounds >= 3; }
    int rounds = 0;
  } abort;
  mgr->waitForAllDownloads(&abort);
  EXPECT_EQ(abort.rounds, 3);
  EXPECT_EQ(image->getState(), IMG_STATE_PENDING);
}

TEST_F(ImgDownload, FailuresEndInTheFailedStateWhenCommitted) {
  mgr = g_fnCreateImgMgr(nullptr, 5, true);
  mgr->setNotify(&sink);
  CXImgDwnldr::DownloadLimits().maxBytes = 100;
  CXImgDwnldr::DownloadLimits().stallTimeoutMs = 700;
  const struct {
    std::string url;
    HRESULT hr;
  } cases[] = {
      {server->Url("missing"), INET_E_OBJECT_NOT_FOUND},
      {server->Url("stall"), INET_E_CONNECTION_TIMEOUT},
      {server->Url("a.png"), INET_E_DOWNLOAD_FAILURE},  // above the size cap
      {"ftp://127.0.0.1/a.png", INET_E_UNKNOWN_PROTOCOL},
      {"file:///etc/hostname.png", INET_E_UNKNOWN_PROTOCOL},
  };
  for (const auto& c : cases) {
    sink.failures.clear();
    IZtImage* image = mgr->getURLImage(FromUtf8(c.url), true);
    ASSERT_TRUE(image->startDownload()) << c.url;
    RunDownloads();
    ASSERT_EQ(sink.failures.size(), 1u) << c.url;
    EXPECT_EQ(sink.failures[0].hr, c.hr) << c.url;
    EXPECT_EQ(sink.failures[0].url, FromUtf8(c.url));
    EXPECT_FALSE(sink.failures[0].error.IsEmpty()) << c.url;
    EXPECT_NE(image->getState(), IMG_STATE_FAILED) << "published before the commit: " << c.url;
    image->commitState();
    EXPECT_EQ(image->getState(), IMG_STATE_FAILED) << c.url;
    EXPECT_EQ(image->getStreamId(), 0);
    EXPECT_FALSE(image->startDownload());
  }
}

TEST_F(ImgDownload, ASlowReplyArrivesWhole) {
  mgr = g_fnCreateImgMgr(nullptr, 5, true);
  IZtImage* image = Url("slow/a.png");
  ASSERT_TRUE(image->startDownload());
  mgr->waitForDownload(image);
  ASSERT_EQ(image->getState(), IMG_STATE_DOWNLOADED);
  IStream* bytes = mgr->getStreamMgr()->openStream(unsigned(image->getStreamId()));
  ASSERT_NE(bytes, nullptr);
  IStream* file = CFileStream::Open(FixtureW("src24.png"), CFileStream::eRead);
  EXPECT_EQ(StreamContent(bytes), StreamContent(file));
  bytes->Release();
  file->Release();
}

TEST_F(ImgDownload, RequestsThatAreNotMade) {
  mgr = g_fnCreateImgMgr(nullptr, 5, true);
  IZtImage* local = mgr->getLocalImage(FixtureW("src24.png"), true);
  EXPECT_FALSE(local->startDownload());
  mgr->enableDownload(false);
  IZtImage* image = Url("a.png");
  EXPECT_FALSE(image->startDownload());
  EXPECT_EQ(mgr->getRequestCount(), 0u);
  mgr->enableDownload(true);
  image->cancelDownload();
  EXPECT_TRUE(image->isDownloadSuppressed());
  mgr->waitForAllDownloads(nullptr);  // skips the suppressed image
  EXPECT_EQ(image->getState(), IMG_STATE_PENDING);
  EXPECT_EQ(mgr->getRequestCount(), 0u);
  EXPECT_TRUE(image->startDownload());
  image->cancelDownload();
  EXPECT_TRUE(mgr->isDownloadIdle());
  EXPECT_EQ(image->getState(), IMG_STATE_PENDING);
}

TEST_F(ImgDownload, RemovingAnImageDropsItsDownloadAndStream) {
  mgr = g_fnCreateImgMgr(nullptr, 5, true);
  mgr->setNotify(&sink);
  IZtImage* done = Url("a.png");
  done->startDownload();
  mgr->waitForDownload(done);
  const int stream = done->getStreamId();
  done->remove();
  EXPECT_EQ(mgr->getStreamMgr()->openStream(unsigned(stream)), nullptr);
  IZtImage* running = Url("stall");
  running->startDownload();
  running->remove();
  EXPECT_TRUE(mgr->isDownloadIdle());
  EXPECT_EQ(mgr->getURLImage(FromUtf8(server->Url("stall")), false), nullptr);
  EXPECT_EQ(sink.updatedStates.back(), IMG_STATE_DESTROYED);
}

}  // namespace
