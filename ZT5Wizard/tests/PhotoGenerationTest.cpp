// The photo manager's batch run: names made from the persons' values, the pictures found in a
// folder (or behind an address) written into the picture fields, embedded or linked, with the
// photo size applied; names that would lead outside the folder find nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <unistd.h>
#include <QImage>
#include <filesystem>
#include <map>
#include <memory>

#include "NullHost.h"
#include "PhotoChartFixture.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "FtpTestServers.h"
#include "ImgKit/IZtImage.h"
#include "ImgKit/IZtImgMgr.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZT5Wizard/PhotoManager.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "wizard/photos/CPhotoMgr.h"
#include "wizard/photos/CZTImageDnldProgressDlg.h"
#include "wizard/photos/FtpPhotoFetcher.h"

namespace {

using namespace PhotoManager;

TEST(PhotoNameTest, TemplatesMakeFileNamesOfPersonsNames) {
  struct Case {
    const char16_t* name;
    int nameTemplate;
    const char16_t* made;
  } const cases[] = {
      {u"Smith", 2, u"Smith"},         {u"Smith", 1, u""},          {u"Ann Smith", 3, u"AnnS"},
      {u"Ann Smith", 2, u"ASmith"},    {u"Ann Smith", 4, u"AnnSmith"}, {u"Ann Smith", 0, u"Smith"},
      {u"Ann Smith", 9, u"Smith"},     {u"", 4, u""},
  };
  for (const Case& c : cases) {
    CString name(c.name);
    CPhotoMgr::ApplyNameTemplate(name, c.nameTemplate);
    EXPECT_EQ(name, CString(c.made)) << ToUtf8(c.name) << " " << c.nameTemplate;
  }
}

TEST(PhotoNameTest, LocationsStayBehindTheirBase) {
  CPhotoGenInfo7 disk(1);
  disk.fileType = 7;
  disk.location = u"/srv/photos/";
  CPhotoGenInfo7 web(1);
  web.fileType = 20;  // outside the table
  web.targetType = ePHGHttp;
  web.location = u"http://127.0.0.1/staff/";
  struct Case {
    const CPhotoGenInfo7* rule;
    const char16_t *text, *location;
  } const cases[] = {
      {&disk, u"Smith", u"/srv/photos/Smith.png"},
      {&disk, u"../x", u""},
      {&disk, u"..", u""},
      {&disk, u"a\\b", u""},
      {&disk, u"", u""},
      {&web, u"Ann M\u00fcller", u"http://127.0.0.1/staff/Ann%20M%C3%BCller.bmp"},
      {&web, u"a?b#c", u"http://127.0.0.1/staff/a%3Fb%23c.bmp"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CPhotoMgr::ComposeLocation(*c.rule, c.text), CString(c.location)) << ToUtf8(c.text);
}

using PhotoGenerationTest = PhotoChartFixture;

TEST_F(PhotoGenerationTest, EmbeddedPicturesReachThePersonsWithinTheLevel) {
  constexpr BYTE kStored = 3;
  struct Case {
    unsigned level;
    BYTE brownKind;
  } const cases[] = {{2, 0}, {0, kStored}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    StoreRule(c.level, ePHGDisk, ePHGEmbedded, Folder());
    ASSERT_TRUE(DoApplyPhotoManager(chart.get()));
    EXPECT_EQ(KindOf(top.get()), kStored);
    EXPECT_EQ(KindOf(jones.get()), kStored);
    EXPECT_EQ(KindOf(brown.get()), c.brownKind);
    // Lee has no file: the empty picture, and the photo size all the same.
    XPtr<vlxpu::IPUPicture> none = Picture(lee.get());
    EXPECT_TRUE(!none || none->GetId() == 0);
    CZtImageStyle size;
    ASSERT_TRUE(PhotoField(lee.get())->GetPictureStyle(size, 0));
    EXPECT_EQ(size.sizeMode, 1);
    EXPECT_EQ(size.align, 0x1E);
  }
}

TEST_F(PhotoGenerationTest, LinkedAddressesAreWrittenWithoutFetchingAndSharedImagesStayShared) {
  SetValue(lee, name, u"Jim Smith");
  // Nothing listens there: a linked picture needs no data.
  StoreRule(0, ePHGHttp, ePHGLink, u"http://127.0.0.1:9/staff/");
  CPhotoMgr manager(chart.get());
  ASSERT_TRUE(manager.LoadInfo());
  manager.UpdateGeneration();
  IZtImage* smith = manager.FindImage(PhotoField(top.get()).get());
  ASSERT_NE(smith, nullptr);
  EXPECT_EQ(manager.FindImage(PhotoField(lee.get()).get()), smith) << "one location, one image";
  EXPECT_EQ(smith->getState(), IMG_STATE_PENDING) << "a linked picture is not fetched";
  ASSERT_TRUE(manager.DoPhotoGeneration());
  constexpr BYTE kAddress = 2;
  EXPECT_EQ(KindOf(top.get()), kAddress);
  EXPECT_EQ(KindOf(lee.get()), kAddress);
}

// A co-manager group stands for its co-managers: the run gives each of them the picture of their
// name, as it gives every other person in the sample.
TEST(PhotoCoManagerTest, TheCoManagersOfTheSampleGetTheirPictures) {
  CNullHost host;
  XPtr<XProject> sample;
  ASSERT_EQ(XOpenProjectFile(&sample, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
  XPtr<XIterator> items;
  XPtr<vlx::XObj> item;
  sample->EnumScenarios(&items);
  XPtr<XChScenario> scenario(items && items->GetNext(&item) ? item.get() : nullptr);
  ASSERT_TRUE(scenario);
  scenario->EnumCharts(&items);
  XPtr<XChart> chart(items && items->GetNext(&item) ? item.get() : nullptr);
  ASSERT_TRUE(chart);
  std::map<std::u16string, LONG> fields;
  sample->EnumFieldDefs(&items);
  for (XPtr<vlx::XObj> field; items && items->GetNext(&field);)
    if (auto* named = dynamic_cast<XObject*>(field.get())) fields[named->GetName().str()] = dynamic_cast<XChFieldDef*>(field.get())->GetId();
  ASSERT_TRUE(fields.count(u"Photo") && fields.count(u"Name"));
  const ftptest::CTempFolder folder;
  QImage square(96, 96, QImage::Format_RGB32);
  square.fill(QColor(20, 120, 200));
  for (const char* last : {"Wilson", "Petrova", "Haddad"})
    ASSERT_TRUE(square.save(QString::fromStdString((folder.Path() / (std::string(last) + ".png")).string())));
  {
    CPhotoMgr manager(chart.get());
    CPhotoGenInfo7* rule = manager.GetGenInfo(fields[u"Photo"]);
    rule->generationFieldId = fields[u"Name"];
    rule->fileType = 7;
    rule->targetType = ePHGDisk;
    rule->storeType = ePHGEmbedded;
    rule->location = FromUtf8(folder.Path().string() + "/");
    // The co-managers' group lies on the third level.
    manager.SetLevel(3);
    manager.SaveInfo();
  }
  ASSERT_TRUE(DoApplyPhotoManager(chart.get()));
  struct Walk {
    LONG name, photo;
    std::map<std::u16string, BYTE> kinds;  // by person: the kind of picture the box holds
  } walk{fields[u"Name"], fields[u"Photo"], {}};
  sample->ForEachPosition(
      [](XChPosition* box, void* context) {
        auto& w = *static_cast<Walk*>(context);
        XPtr<XChField> name, photo;
        XPtr<XChFieldVal> value;
        XVariant held;
        if (!box->GetField(w.name, &name) || !name || !name->GetFieldVal(&value) || !value) return;
        const std::u16string person = GetFieldValText(value.get()).str();
        value = nullptr;
        auto* stored = box->GetField(w.photo, &photo) && photo && photo->GetFieldVal(&value) ? dynamic_cast<XObject*>(value.get()) : nullptr;
        auto* picture = stored && stored->GetValue(&held) && held.Tag() == XVariant::kObject
                            ? dynamic_cast<vlxpu::IPUPicture*>(held.GetObject())
                            : nullptr;
        w.kinds[person] = picture ? picture->GetKind() : BYTE(0);
      },
      &walk);
  constexpr BYTE kStored = 3;
  for (const char16_t* person : {u"James Wilson", u"Nina Petrova", u"Omar Haddad"})
    EXPECT_EQ(walk.kinds[person], kStored) << ToUtf8(person);
  EXPECT_EQ(walk.kinds[u"Sophie Laurent"], 0) << "a person without a file";
}

TEST_F(PhotoGenerationTest, APersonNamedToLeaveTheFolderGetsNoPictureAndNoRulesChangeNothing) {
  EXPECT_FALSE(DoApplyPhotoManager(chart.get())) << "no rules stored";
  EXPECT_EQ(KindOf(top.get()), 0);
  std::filesystem::create_directories(folder.Path() / "inner");
  QImage outside(8, 8, QImage::Format_RGB32);
  outside.fill(Qt::red);
  ASSERT_TRUE(outside.save(QString::fromStdString((folder.Path() / "x.png").string())));
  SetValue(top.get(), name, u"../x");
  StoreRule(0, ePHGDisk, ePHGEmbedded, Folder() + u"inner/");
  CPhotoMgr manager(chart.get());
  ASSERT_TRUE(manager.LoadInfo());
  manager.UpdateGeneration();
  EXPECT_EQ(manager.FindImage(PhotoField(top.get()).get()), nullptr);
}

// Smith's picture under "photos" on a server that wants the login user / secret.
struct PhotoFtpTest : PhotoGenerationTest {
  void SetUp() override {
    PhotoGenerationTest::SetUp();
    const std::filesystem::path served = folder.Path() / "served";
    std::filesystem::create_directories(served / "photos");
    std::filesystem::copy_file(folder.Path() / "Smith.png", served / "photos" / "Smith.png");
    server = std::make_unique<ftptest::CPyFtpServer>(served, nullptr);
  }
  void ExpectSmithOnly() {
    ASSERT_TRUE(DoApplyPhotoManager(chart.get()));
    EXPECT_EQ(KindOf(top.get()), 3) << "Smith's picture is embedded";
    XPtr<vlxpu::IPUPicture> none = Picture(jones.get());
    EXPECT_TRUE(!none || none->GetId() == 0) << "the server has no picture of Jones";
  }
  std::unique_ptr<ftptest::CPyFtpServer> server;
};

TEST_F(PhotoFtpTest, PicturesComeFromAnFtpServer) {
  if (!server->IsRunning()) GTEST_SKIP() << "pyftpdlib did not start";
  StoreRule(0, ePHGFtp, ePHGEmbedded, FromUtf8("ftp://user:secret@127.0.0.1:" + std::to_string(server->Port()) + "/photos/"));
  ExpectSmithOnly();
}

// As the photo manager's FTP browser leaves it: the rule names the server alone.
TEST_F(PhotoFtpTest, ALoginChosenApartServesAnAddressWithoutOne) {
  if (!server->IsRunning()) GTEST_SKIP() << "pyftpdlib did not start";
  StoreRule(0, ePHGFtp, ePHGEmbedded, u"ftp://127.0.0.1/photos/");
  RememberFtpLogin(u"ftp://127.0.0.1/photos/", u"user", u"secret", server->Port(), 0);
  ExpectSmithOnly();
}

// A server that takes the connection and never answers keeps the download waiting until Escape on
// the dialog's Cancel ends the wait; with nothing to fetch the wait ends at once.
TEST(ImageDownloadWaitTest, EscapeOnCancelEndsTheWait) {
  IZtImgMgr* manager = g_fnCreateImgMgr(nullptr, 5, true);
  EXPECT_TRUE(WaitForImageDownloads(manager, nullptr, nullptr));
  const int silent = ftptest::Listen(0);
  ASSERT_GE(silent, 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(ftptest::PortOf(silent)) + "/Smith.png";
  IZtImage* image = manager->getURLImage(FromUtf8(url).GetString(), true);
  ASSERT_TRUE(image && image->startDownload());
  CString caption;
  QTimer::singleShot(200, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (!window->isVisible() || window->windowTitle() != "Fetching photos") continue;
      caption = FromUtf8(window->windowTitle().toStdString());
      CWnd* dialog = CWnd::FromHandle(window);
      QWidget* cancel = dialog ? dialog->GetDlgItem(IDCANCEL)->GetSafeHwnd() : nullptr;
      ASSERT_TRUE(cancel);
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(cancel, &escape);
    }
  });
  EXPECT_FALSE(WaitForImageDownloads(manager, nullptr, u"Fetching photos"));
  EXPECT_EQ(caption, CString(u"Fetching photos"));
  manager->release();
  ::close(silent);
}

}  // namespace
