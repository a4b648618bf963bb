// The Fill Effects sheet: the page it opens on, OK and Cancel, the gradient page's shading, its
// variants and its alignment choices, and the texture page's list of the folder's textures and
// the files linked from elsewhere.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "ImgKit/IZtImgMgr.h"
#include "ImgKit/IZtImage.h"
#include "TempRegistry.h"
#include "Widgetry/BackgroundSheet.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "pickers/fill/BackgroundPages.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "vlx/IPUPicture.h"

namespace {

// The sheet with its pages open to the test while it runs modally.
class COpenSheet : public CBackgroundSheet {
public:
  COpenSheet(CBackground& background, int flags) : CBackgroundSheet(background, nullptr, flags) {}
  using CBackgroundSheet::getSampleRect;
};

// Runs the sheet on a copy of the background, lets `act` work in it, then presses OK or Cancel;
// the result of doStaticModal.
int RunSheet(CBackground& background, int flags, const std::function<void(COpenSheet&)>& act, bool ok) {
  CBackground copy = background;
  COpenSheet sheet(copy, flags);
  QTimer::singleShot(0, [&] {
    act(sheet);
    sheet.SendMessage(WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
  });
  if (sheet.DoModal() != IDOK) return FALSE;
  background = sheet.getBB();
  return TRUE;
}

QAbstractButton* Button(CWnd& page, int id) { return qobject_cast<QAbstractButton*>(page.GetDlgItem(id)->GetSafeHwnd()); }
bool IsShown(CWnd& page, int id) { return page.GetDlgItem(id)->GetSafeHwnd()->isVisible(); }
// A selection the user makes (a program's own selection tells nobody).
void Pick(CListBox& list, int row) { qobject_cast<QListWidget*>(list.GetSafeHwnd())->setCurrentRow(row); }

CBackground Solid(COLORREF colour) {
  CBackground solid;
  solid.SetStyle(CBackground::STYLE_SIMPLE);
  solid.color = colour;
  return solid;
}

class BackgroundSheetTest : public ::testing::Test {
protected:
  CTempRegistry registry;
  CWinApp app{u"SheetTest"};
};

TEST(GradientShading, ShadesTowardsBlackAndWhiteAndFindsThePositionOfAPair) {
  const struct {
    int position;
    COLORREF colour, shaded;
  } shades[] = {{50, RGB(10, 128, 250), RGB(10, 128, 250)}, {0, RGB(10, 128, 250), RGB(0, 0, 0)},
                {100, RGB(10, 128, 250), RGB(255, 255, 255)}, {-20, RGB(10, 128, 250), RGB(0, 0, 0)},
                {26, RGB(0, 0, 255), RGB(0, 0, 132)}, {75, RGB(0, 100, 200), RGB(127, 177, 227)}};
  for (const auto& c : shades) EXPECT_EQ(CGradientPage::ShadeColor(c.position, c.colour), c.shaded) << c.position;
  const struct {
    COLORREF second, first;
    int position;
  } pairs[] = {{RGB(0, 0, 0), RGB(0, 0, 255), 0},       {RGB(255, 255, 255), RGB(0, 0, 255), 100},
               {RGB(9, 9, 9), RGB(9, 9, 9), 50},       {RGB(0, 0, 128), RGB(0, 0, 255), 26},
               {RGB(0, 200, 40), RGB(0, 100, 40), 82}, {RGB(10, 255, 1), RGB(255, 255, 255), 2}};
  for (const auto& c : pairs) EXPECT_EQ(CGradientPage::ShadePosition(c.second, c.first), c.position);
}

TEST_F(BackgroundSheetTest, ASolidFillOpensOnTheGradientPageAndOkWithoutChangesKeepsIt) {
  CBackground fill = Solid(RGB(255, 0, 0));
  bool allLaidOut = false;
  int active = -1;
  EXPECT_TRUE(RunSheet(fill, 0, [&](COpenSheet& sheet) {
    active = sheet.GetActiveIndex();
    // Never shown before: every page was laid out once.
    allLaidOut = sheet.gradientPage()->GetSafeHwnd() && sheet.texturePage()->GetSafeHwnd() &&
                 sheet.picturePage()->GetSafeHwnd();
    CRect sample;
    sheet.getSampleRect(sample);
    EXPECT_FALSE(sample.IsRectEmpty());
    EXPECT_EQ(sample.Width(), sample.Height());
  }, true));
  EXPECT_EQ(active, 0);
  EXPECT_TRUE(allLaidOut);
  EXPECT_EQ(fill.style, CBackground::STYLE_SIMPLE);
  EXPECT_EQ(fill.color, RGB(255, 0, 0));
}

// The square as the screen shows it: the pixels of the sheet's child over it.
QImage SampleShown(COpenSheet& sheet) {
  CRect square;
  sheet.getSampleRect(square);
  QWidget* canvas = sheet.GetSafeHwnd()->childAt(square.CenterPoint().x, square.CenterPoint().y);
  return canvas && canvas->geometry() == QRect(square.left, square.top, square.Width(), square.Height())
             ? canvas->grab().toImage()
             : QImage();
}

TEST_F(BackgroundSheetTest, TheSampleSquareShowsTheFillInsideItsEdge) {
  CBackground fill = Solid(RGB(255, 0, 0));
  QImage solid, shaded;
  EXPECT_TRUE(RunSheet(fill, 0, [&](COpenSheet& sheet) {
    solid = SampleShown(sheet);
    Button(*sheet.gradientPage(), CGradientPage::IDC_TWO_COLORS)->click();
    shaded = SampleShown(sheet);
  }, true));
  ASSERT_FALSE(solid.isNull());
  const int middle = solid.width() / 2;
  EXPECT_EQ(solid.pixelColor(middle, middle), QColor(255, 0, 0));
  EXPECT_EQ(solid.pixelColor(3, 3), QColor(255, 0, 0));
  EXPECT_NE(solid.pixelColor(0, 0), QColor(255, 0, 0)) << "the edge stays";
  // Two colours shade from red to black along the square.
  ASSERT_EQ(shaded.size(), solid.size());
  EXPECT_NE(shaded.pixelColor(middle, 3), shaded.pixelColor(middle, shaded.height() - 4));
}

TEST_F(BackgroundSheetTest, CancelLeavesTheCallersBackgroundAfterChangesOnEveryPage) {
  CBackground fill = Solid(RGB(0, 128, 0));
  const CBackground before = fill;
  EXPECT_FALSE(RunSheet(fill, 3, [](COpenSheet& sheet) {
    Button(*sheet.gradientPage(), CGradientPage::IDC_TWO_COLORS)->click();
    EXPECT_EQ(sheet.getBB().style, CBackground::STYLE_GRADIENT);
    sheet.SetActivePage(2);
    Button(*sheet.picturePage(), CPicturePage::IDC_ALIGN_BOX)->click();
  }, false));
  EXPECT_TRUE(fill == before);
}

TEST_F(BackgroundSheetTest, TwoColorsOnASolidFillMakesAHorizontalGradientToBlack) {
  CBackground fill = Solid(RGB(0, 0, 255));
  bool colour2Shown = false, barShown = true;
  EXPECT_TRUE(RunSheet(fill, 0, [&](COpenSheet& sheet) {
    CGradientPage& page = *sheet.gradientPage();
    EXPECT_FALSE(IsShown(page, CGradientPage::IDC_COLOR1)) << "no colours before a gradient is chosen";
    Button(page, CGradientPage::IDC_TWO_COLORS)->click();
    colour2Shown = IsShown(page, CGradientPage::IDC_COLOR2);
    barShown = IsShown(page, CGradientPage::IDC_SHADE);
  }, true));
  EXPECT_TRUE(colour2Shown);
  EXPECT_FALSE(barShown);
  EXPECT_EQ(fill.style, CBackground::STYLE_GRADIENT);
  EXPECT_EQ(fill.gradType, 0x8000);
  EXPECT_EQ(fill.gradStyle, 0);
  EXPECT_EQ(fill.gradVar, 0);
  EXPECT_EQ(fill.color, RGB(0, 0, 255));
  EXPECT_EQ(fill.gradColor2, RGB(0, 0, 0));
}

TEST_F(BackgroundSheetTest, TheDarkLightBarShadesTheSecondColourOfAOneColourGradient) {
  CBackground fill;
  fill.SetStyle(CBackground::STYLE_GRADIENT);
  fill.color = RGB(0, 0, 255);
  fill.gradColor2 = RGB(0, 0, 128);
  std::vector<int> positions;
  std::vector<COLORREF> seconds;
  EXPECT_TRUE(RunSheet(fill, 0, [&](COpenSheet& sheet) {
    CGradientPage& page = *sheet.gradientPage();
    auto* bar = static_cast<CScrollBar*>(page.GetDlgItem(CGradientPage::IDC_SHADE));
    auto* slider = qobject_cast<QAbstractSlider*>(bar->GetSafeHwnd());
    positions.push_back(bar->GetScrollPos());
    seconds.push_back(sheet.getBB().gradColor2);
    slider->setSliderDown(true);
    slider->setSliderPosition(50);
    slider->setSliderDown(false);
    positions.push_back(bar->GetScrollPos());
    seconds.push_back(sheet.getBB().gradColor2);
    bar->SetScrollPos(95);
    slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
    positions.push_back(bar->GetScrollPos());
    seconds.push_back(sheet.getBB().gradColor2);
  }, true));
  EXPECT_EQ(positions, (std::vector<int>{26, 50, 100}));
  EXPECT_EQ(seconds, (std::vector<COLORREF>{RGB(0, 0, 132), RGB(0, 0, 255), RGB(255, 255, 255)}));
  EXPECT_EQ(fill.gradColor2, RGB(255, 255, 255));
}

TEST_F(BackgroundSheetTest, FromCenterOffersTwoVariantsAndKeepsTheLastOne) {
  CBackground fill;
  fill.SetStyle(CBackground::STYLE_GRADIENT);
  fill.color = RGB(200, 0, 0);
  fill.gradVar = 3;
  int variants = 0;
  EXPECT_TRUE(RunSheet(fill, 0, [&](COpenSheet& sheet) {
    CGradientPage& page = *sheet.gradientPage();
    EXPECT_EQ(page.variants().GetCount(), 4);
    EXPECT_EQ(page.variants().GetCurSel(), 3);
    Button(page, CGradientPage::IDC_FROM_CENTER)->click();
    variants = page.variants().GetCount();
  }, true));
  EXPECT_EQ(variants, 2);
  EXPECT_EQ(fill.gradStyle, 1280);
  EXPECT_EQ(fill.gradVar, 1);
}

TEST_F(BackgroundSheetTest, TheShowFlagsDecideWhichAlignmentChoicesThePagesOffer) {
  const struct {
    int flags;
    bool box, field;
  } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
  for (const auto& c : cases) {
    CBackground fill = Solid(RGB(1, 2, 3));
    bool box = !c.box, field = !c.field, pictureField = !c.field;
    RunSheet(fill, c.flags, [&](COpenSheet& sheet) {
      box = IsShown(*sheet.gradientPage(), CGradientPage::IDC_ALIGN_BOX);
      field = IsShown(*sheet.gradientPage(), CGradientPage::IDC_ALIGN_FIELD);
      sheet.SetActivePage(2);
      pictureField = IsShown(*sheet.picturePage(), CPicturePage::IDC_ALIGN_FIELD);
    }, false);
    EXPECT_EQ(box, c.box) << c.flags;
    EXPECT_EQ(field, c.field) << c.flags;
    EXPECT_EQ(pictureField, c.field) << c.flags;
  }
}

TEST_F(BackgroundSheetTest, AlignToBoxOnAGradientWritesTheBoxBit) {
  CBackground fill = Solid(RGB(1, 2, 3));
  EXPECT_TRUE(RunSheet(fill, 1, [](COpenSheet& sheet) {
    Button(*sheet.gradientPage(), CGradientPage::IDC_ALIGN_BOX)->click();
  }, true));
  EXPECT_EQ(fill.style, CBackground::STYLE_GRADIENT);
  EXPECT_EQ(fill.fillFlags & (CBackground::kAlignToBox | CBackground::kAlignToField), CBackground::kAlignToBox);
}

TEST_F(BackgroundSheetTest, TheKeyboardFocusGoesBackWhereItWasWhenTheSheetEnds) {
  CWnd owner;
  ASSERT_TRUE(owner.Create(nullptr, u"Owner", WS_VISIBLE, CRect(20, 20, 320, 220), nullptr, 0));
  auto* typing = new QLineEdit(owner.GetSafeHwnd());
  typing->show();
  QApplication::setActiveWindow(owner.GetSafeHwnd());
  typing->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), typing);
  CBackground fill = Solid(RGB(1, 2, 3));
  QTimer::singleShot(0, [] {
    if (auto* sheet = dynamic_cast<CBackgroundSheet*>(CWnd::FromHandle(QApplication::activeModalWidget())))
      sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_FALSE(CBackgroundSheet::doStaticModal(fill, &owner, 0, false));
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), typing);
  owner.DestroyWindow();
}

// ---- textures

// A picture object that makes pictures as the project would: linked ones keep their path,
// stored ones their name; their images come from one image manager.
class CMadePicture : public vlxpu::IPUPicture, public vlx::CObj {
public:
  CMadePicture(IZtImgMgr* images, BYTE kind, std::u16string source, std::vector<std::string>* log)
      : m_images(images), m_kind(kind), m_source(std::move(source)), m_log(log) {}
  LONG GetId() override { return 1; }
  BYTE GetKind() override { return m_kind; }
  CString GetSourceText() override { return CString(std::u16string_view(m_source)); }
  std::vector<BYTE> GetStoredBytes() override { return {}; }
  IZtImage* GetImage() override {
    if (m_kind == 2) return m_images->getURLImage(m_source.c_str(), true);
    return m_kind == 1 ? m_images->getLocalImage(m_source.c_str(), true) : nullptr;
  }
  IZtImgMgr* GetImageManager(bool) override { return nullptr; }
  bool GetNaturalSize(double& width, double& height) override { return width = height = 0, false; }
  LONG GetImageState() override { return 0; }
  bool FindStored(vlxpu::IPUPicture** out, LONG) override { return XNoInterface(out); }
  bool GetDefault(vlxpu::IPUPicture** out) override { return XNoInterface(out); }
  bool FromText(vlxpu::IPUPicture** out, const WCHAR* text, LONG kind) override {
    m_log->push_back("link " + QFileInfo(QString::fromUtf16(text)).fileName().toStdString());
    *out = new CMadePicture(m_images, BYTE(kind), text, m_log);
    (*out)->AddRef();
    return true;
  }
  bool FromStream(vlxpu::IPUPicture** out, LONG, IStream*, const WCHAR* name) override {
    m_log->push_back("store " + QString::fromUtf16(name).toStdString());
    *out = new CMadePicture(m_images, 3, name, m_log);
    (*out)->AddRef();
    return true;
  }
  bool FromBytes(vlxpu::IPUPicture** out, LONG, LONG, const void*, const WCHAR*) override { return XNoInterface(out); }
  IZtImgFilter* CollectPicturesInUse(LONG, LONG) override { return nullptr; }

private:
  IZtImgMgr* m_images;
  BYTE m_kind;
  std::u16string m_source;
  std::vector<std::string>* m_log;
};

// What the scripted file dialog answers next: a path and whether it is linked.
struct CDialogAnswer {
  QString path;
  bool link = true;
};
std::vector<CDialogAnswer> g_answers;
std::vector<std::u16string> g_initialFolders;

BOOL ScriptedDialog(tagXOFN* request) {
  g_initialFolders.push_back(request->lpstrInitialDir ? request->lpstrInitialDir : u"");
  if (g_answers.empty()) return FALSE;
  const CDialogAnswer answer = g_answers.front();
  g_answers.erase(g_answers.begin());
  const std::u16string path = answer.path.toStdU16String();
  path.copy(request->lpstrFile, request->nMaxFile - 1);
  request->lpstrFile[std::min<std::size_t>(path.size(), request->nMaxFile - 1)] = 0;
  request->nSaveType = answer.link ? 1 : 0;
  request->nFileType = 0;
  return TRUE;
}

IZtImgMgr* g_images = nullptr;
std::vector<std::string> g_made;
bool MadeStore(vlxpu::IPUPicture** store) {
  *store = new CMadePicture(g_images, 0, u"", &g_made);
  (*store)->AddRef();
  return true;
}

class PicturePagesTest : public BackgroundSheetTest {
protected:
  void SetUp() override {
    g_images = g_fnCreateImgMgr(nullptr, 5, true);
    g_made.clear();
    g_answers.clear();
    g_initialFolders.clear();
    CBackgroundSheet::SetPictureStore(&MadeStore);
    CBackgroundSheet::SetFileDialog(&ScriptedDialog);
    ASSERT_TRUE(folder.isValid());
  }
  void TearDown() override {
    CBackgroundSheet::SetPictureStore(nullptr);
    CBackgroundSheet::SetFileDialog(nullptr);
    g_images->release();
  }
  QString Picture(const QString& name) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = folder.filePath(name);
    image.save(path);
    return path;
  }
  static std::vector<QString> Listed(CTexturePage& page) {
    std::vector<QString> names;
    for (int i = page.folderTextures(); i < page.list().GetCount(); ++i) {
      CString text;
      page.list().GetText(i, text);
      names.push_back(QFileInfo(QString::fromUtf16(text.GetString())).fileName());
    }
    return names;
  }
  QTemporaryDir folder;
};

TEST_F(PicturePagesTest, TheListKeepsTheFolderTexturesAndOnlyTheLastLinkedFile) {
  const QString second = Picture("second.png"), third = Picture("third.png"), stored = Picture("stored.png");
  CBackground fill = Solid(RGB(9, 9, 9));
  int folderTextures = 0;
  std::vector<QString> afterSecond, afterThird, afterStored;
  QString nameAfterStored = QStringLiteral("unchanged");
  int selectedAfterStored = -2, selectedAfterThird = -2;
  std::u16string firstFolder;
  EXPECT_TRUE(RunSheet(fill, 0, [&](COpenSheet& sheet) {
    sheet.SetActivePage(1);
    CTexturePage& page = *sheet.texturePage();
    folderTextures = page.folderTextures();
    ASSERT_GT(folderTextures, 0) << "the build tree's own textures";
    Pick(page.list(), 0);
    g_answers = {{second, true}, {third, true}, {stored, false}};
    for (int i = 0; i < 3; ++i) {
      Button(page, CTexturePage::IDC_OTHER)->click();
      if (i == 0) afterSecond = Listed(page);
      if (i == 1) {
        afterThird = Listed(page);
        selectedAfterThird = page.list().GetCurSel();
      }
    }
    afterStored = Listed(page);
    selectedAfterStored = page.list().GetCurSel();
    nameAfterStored = qobject_cast<QPlainTextEdit*>(page.GetDlgItem(CTexturePage::IDC_NAME)->GetSafeHwnd())->toPlainText();
  }, true));
  EXPECT_EQ(afterSecond, std::vector<QString>{"second.png"});
  EXPECT_EQ(afterThird, std::vector<QString>{"third.png"});
  EXPECT_EQ(selectedAfterThird, folderTextures);
  EXPECT_EQ(afterStored, std::vector<QString>{"third.png"}) << "a stored file is not listed";
  EXPECT_EQ(selectedAfterStored, folderTextures);
  EXPECT_EQ(nameAfterStored, QString());
  // The first folder texture is stored, the linked files stay links, the last one is stored.
  ASSERT_FALSE(g_made.empty());
  EXPECT_EQ(g_made.back(), "store stored");
  EXPECT_NE(std::find(g_made.begin(), g_made.end(), "link third.png"), g_made.end());
  EXPECT_EQ(fill.style, CBackground::STYLE_TEXTURE);
  ASSERT_TRUE(fill.picture);
  EXPECT_EQ(fill.picture->GetKind(), 3);
  EXPECT_EQ(g_initialFolders.front(), std::u16string()) << "a chosen texture starts the dialog on its name";
}

TEST_F(PicturePagesTest, AFolderTextureIsStoredAndAFileThatIsNoPictureChangesNothing) {
  QFile broken(folder.filePath("broken.png"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  broken.close();
  CBackground fill = Solid(RGB(9, 9, 9));
  std::u16string folderGiven;
  EXPECT_TRUE(RunSheet(fill, 0, [&](COpenSheet& sheet) {
    sheet.SetActivePage(1);
    CTexturePage& page = *sheet.texturePage();
    g_answers = {{broken.fileName(), false}};
    Button(page, CTexturePage::IDC_OTHER)->click();
    EXPECT_FALSE(sheet.getBB().picture) << "a truncated picture leaves the background";
    Pick(page.list(), 1);
  }, true));
  ASSERT_FALSE(g_initialFolders.empty());
  EXPECT_EQ(QDir(QString::fromStdU16String(g_initialFolders.front())).dirName(), "Textures");
  EXPECT_EQ(fill.style, CBackground::STYLE_TEXTURE);
  ASSERT_TRUE(fill.picture);
  EXPECT_EQ(fill.picture->GetKind(), 3);
}

TEST_F(PicturePagesTest, ThePicturePageLocksTheAspectAndWritesItsFillColourOnlyOnOk) {
  CBackground fill;
  fill.SetStyle(CBackground::STYLE_PICTURE);
  fill.color = RGB(10, 20, 30);
  XPtr<vlxpu::IPUPicture> stored(new CMadePicture(g_images, 3, u"", &g_made));
  fill.picture = stored;
  std::vector<bool> fillShown;
  DWORD unlockedFlags = 0;
  COLORREF colourAway = 0;
  EXPECT_TRUE(RunSheet(fill, 0, [&](COpenSheet& sheet) {
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    CPicturePage& page = *sheet.picturePage();
    EXPECT_TRUE(IsShown(page, CPicturePage::IDC_LOCK));
    fillShown.push_back(IsShown(page, CPicturePage::IDC_FILL));
    Button(page, CPicturePage::IDC_LOCK)->click();
    fillShown.push_back(IsShown(page, CPicturePage::IDC_FILL));
    unlockedFlags = sheet.getBB().imageFlags;
    Button(page, CPicturePage::IDC_LOCK)->click();
    fillShown.push_back(IsShown(page, CPicturePage::IDC_FILL));
    auto* picker = dynamic_cast<CColorPicker*>(CXBasePicker::FromDlgItem(&page, CPicturePage::IDC_FILL));
    ASSERT_NE(picker, nullptr);
    picker->SetColor(RGB(200, 100, 50));
    page.SendMessage(UM_SELENDOK, RGB(200, 100, 50), CPicturePage::IDC_FILL);
    sheet.SetActivePage(0);
    colourAway = sheet.getBB().color;
    sheet.SetActivePage(2);
  }, true));
  EXPECT_EQ(fillShown, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(unlockedFlags & 0x100) << "an unlocked aspect ratio lets the picture stretch";
  EXPECT_EQ(colourAway, RGB(10, 20, 30)) << "leaving the page keeps the colour";
  EXPECT_EQ(fill.color, RGB(200, 100, 50));
  EXPECT_EQ(fill.style, CBackground::STYLE_PICTURE);
  EXPECT_FALSE(fill.imageFlags & 0x100);
  EXPECT_EQ(fill.picture.get(), stored.get()) << "the stored picture stays when no other file was chosen";
  EXPECT_TRUE(g_made.empty());
}

// A port on 127.0.0.1 that was free a moment ago: nothing listens there, so a connection is refused.
int ClosedPort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  if (probe >= 0) ::close(probe);
  return port;
}

// An address is opened before it is taken, without waiting for it: one that answers with a
// picture becomes the background's linked picture when its download ends, or its stored one when
// it was opened rather than linked; one that refuses leaves the background as it was and says so.
TEST_F(PicturePagesTest, AnAddressIsTakenOnlyWhenItsDownloadEndsWell) {
  const QString refusing = QStringLiteral("http://127.0.0.1:%1/refused.png").arg(ClosedPort());
  ASSERT_FALSE(refusing.endsWith(":0/refused.png"));
  Picture("tile.png");
  QProcess server;
  server.setProgram("python3");
  server.setArguments({"-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", folder.path()});
  server.start();
  ASSERT_TRUE(server.waitForStarted());
  QString banner;
  QElapsedTimer started;
  started.start();
  while (!banner.contains("port ") && !started.hasExpired(10000))
    if (server.waitForReadyRead(200)) banner += QString::fromUtf8(server.readAllStandardOutput());
  const QString port = banner.section("port ", 1).section(' ', 0, 0);
  ASSERT_FALSE(port.isEmpty()) << banner.toStdString();
  const QString answering = "http://127.0.0.1:" + port + "/tile.png";

  std::vector<std::string> said;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    said.push_back(ToUtf8(request.text.str()));
    return IDOK;
  });
  const auto waitFor = [](CBasePictThings& page) {
    QElapsedTimer waited;
    waited.start();
    while (page.checkedAddress() && !waited.hasExpired(10000)) QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
    return !page.checkedAddress();
  };
  CBackground fill = Solid(RGB(9, 9, 9));
  vlxpu::IPUPicture* whileOpening = nullptr;
  int32_t styleAfterRefusal = -1;
  int linkedKind = -1;
  std::vector<std::string> linking;
  EXPECT_TRUE(RunSheet(fill, 0, [&](COpenSheet& sheet) {
    sheet.SetActivePage(1);
    CTexturePage& page = *sheet.texturePage();
    g_answers = {{refusing, true}, {answering, true}, {answering, false}};
    Button(page, CTexturePage::IDC_OTHER)->click();
    ASSERT_TRUE(waitFor(page)) << "the refused address ends";
    EXPECT_FALSE(sheet.getBB().picture);
    styleAfterRefusal = sheet.getBB().style;
    Button(page, CTexturePage::IDC_OTHER)->click();
    whileOpening = sheet.getBB().picture.get();
    ASSERT_TRUE(waitFor(page)) << "the answering address ends";
    linkedKind = sheet.getBB().picture ? sheet.getBB().picture->GetKind() : -1;
    linking = g_made;
    // Opened, not linked: the downloaded picture is stored.
    sheet.SetActivePage(2);
    Button(*sheet.picturePage(), CPicturePage::IDC_SELECT)->click();
    ASSERT_TRUE(waitFor(*sheet.picturePage())) << "the address ends again";
  }, true));
  server.terminate();
  server.waitForFinished();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(refusing.toStdString()), std::string::npos) << said[0];
  EXPECT_EQ(styleAfterRefusal, CBackground::STYLE_SIMPLE);
  EXPECT_EQ(whileOpening, nullptr) << "nothing is taken before the download ends";
  ASSERT_FALSE(linking.empty());
  EXPECT_EQ(std::count(linking.begin(), linking.end(), "link tile.png"), std::ptrdiff_t(linking.size()))
      << "only the answering address is linked";
  EXPECT_EQ(linkedKind, 2);
  ASSERT_FALSE(g_made.empty());
  EXPECT_EQ(g_made.back(), "store tile");
  ASSERT_TRUE(fill.picture);
  EXPECT_EQ(fill.picture->GetKind(), 3);
}

}  // namespace
