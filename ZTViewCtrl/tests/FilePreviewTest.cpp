// The file dialogs' previews: the versions this program reads are previewed, a stored picture is
// drawn centred at its own size when it fits, and a file marked against opening shows nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QWidget>
#include <condition_variable>
#include <thread>
#include <functional>
#include <string>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "TempRegistry.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "platform/ByteIO.h"
#include "platform/SysColors.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/SolidBrush.h"
#include "platform/ui/Dialog.h"
#include "ZTViewCtrl/FilePreviews.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

namespace fs = std::filesystem;

QByteArray Png(int width, int height);

// A hub whose host draws a project's preview when asked to, counting the requests.
class CTestApp : public CWinApp, public CChartAppImpl {
public:
  CTestApp() : CWinApp(u"PreviewTest") { SetRegistryKey(u"Velmora"); }
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
  int GetPreview(void* data, LONG& size, int& width, int& height, vlx::XObj*) override {
    ++previewsDrawn;
    const QByteArray picture = Png(30, 20);
    if (!drawsPreviews || size < picture.size()) return 0;
    std::copy_n(picture.data(), picture.size(), static_cast<char*>(data));
    size = LONG(picture.size());
    width = 30, height = 20;
    return 1;
  }
  bool drawsPreviews = false;
  int previewsDrawn = 0;
};

QByteArray Png(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A project record stream: the header record, and the stored preview when there is a picture.
void WriteProjectFile(const fs::path& file, DWORD version, DWORD kind, DWORD flags, const QByteArray& picture) {
  CByteWriter head;
  head.U32(flags | (picture.isEmpty() ? 0 : 0x8000)), head.U32(kind), head.U32(version);
  head.I32(-1), head.I32(-1), head.I32(-1);
  CByteWriter out;
  out.Bytes("UOCF", 4);
  out.U16(4), out.U16(WORD(head.Size())), out.Bytes(head.Data().data(), head.Size());
  if (!picture.isEmpty()) {
    CByteWriter preview;
    preview.U16(0), preview.U16(WORD(picture.size())), preview.U16(1), preview.U16(0), preview.U16(0), preview.U16(0);
    preview.I16(20), preview.I16(10);
    preview.Bytes(picture.data(), size_t(picture.size()));
    out.U16(0x85), out.U16(WORD(preview.Size())), out.Bytes(preview.Data().data(), preview.Size());
  }
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(out.Data().data()), long(out.Size()));
}

constexpr int IDC_PLACE = 12150;
constexpr DLGITEMTEMPLATE kFilePreviewItems[] = {{EDlgItemKind::Text, IDC_PLACE, u"", 0, 0, 66, 60, 0}};
constexpr DLGTEMPLATE kHost{0, u"Preview", WS_POPUP, 66, 60, u"MS Shell Dlg", 8, kFilePreviewItems, std::size(kFilePreviewItems)};

class FilePreviewTest : public ::testing::Test {
protected:
  void SetUp() override { fs::create_directories(m_dir); }
  CString Path(const char* name) const { return FromUtf8((m_dir / name).string()); }

  CTempRegistry m_registry;
  CTestApp m_app;
  fs::path m_dir = m_registry.Folder() / "files";
};

TEST_F(FilePreviewTest, TheVersionsThisProgramReadsArePreviewed) {
  const struct {
    DWORD version, kind, flags;
    bool shown;
  } cases[] = {{0x600F2, 13, 0, true},
               {0x700F2, 13, 0, true},
               {0x7FFF2, 13, 0, true},
               {0x700F3, 13, 0, false},
               {0x800F2, 13, 0, false},
               {0x800F2, 6, 0, true},
               {0x700F2, 0, 0, false},
               // A file marked against opening still shows its stored picture.
               {0x700F2, 13, 0x10, true}};
  CChartPreview preview(&m_app);
  for (const auto& c : cases) {
    WriteProjectFile(m_dir / "chart.ztx", c.version, c.kind, c.flags, Png(20, 10));
    preview.Reset();  // the same name again would only repaint
    preview.LoadFile(Path("chart.ztx").GetString());
    preview.WaitForLoad();
    EXPECT_EQ(!preview.GetPicture().isNull(), c.shown) << std::hex << c.version << " kind " << c.kind;
    EXPECT_TRUE(preview.GetInitFinished());
  }
  preview.LoadFile(nullptr);
  EXPECT_TRUE(preview.GetPicture().isNull());
}

TEST_F(FilePreviewTest, AFileMarkedAgainstOpeningWithoutAPictureShowsNothing) {
  for (const char* name : {"locked.ztx", "locked.zts"}) {
    WriteProjectFile(m_dir / name, 0x700F2, 13, 0x10, QByteArray());
    CChartPreview chart(&m_app);
    CTemplatePreview templ(&m_app);
    for (CPreviewBase* preview : {static_cast<CPreviewBase*>(&chart), static_cast<CPreviewBase*>(&templ)}) {
      preview->LoadFile(Path(name).GetString());
      preview->WaitForLoad();
      EXPECT_TRUE(preview->GetPicture().isNull()) << name;
    }
  }
}

TEST_F(FilePreviewTest, ATemplateIsDrawnFromItsChartAndAnUnreadableOneIsNot) {
  XPtr<XProject> project;
  ASSERT_EQ(XCreateProject(&project, &m_app, true, nullptr), 0);
  const CString saved = Path("chart.ztx");
  ASSERT_EQ(XSaveProjectFile(project.get(), saved.GetString(), eflByExtension, true), 0);
  CTemplatePreview preview(&m_app);
  preview.LoadFile(saved.GetString());
  preview.WaitForLoad();
  EXPECT_FALSE(preview.GetPicture().isNull());
  // A chart kind that the chart preview still shows: not for a template.
  WriteProjectFile(m_dir / "newer.ztx", 0x800F2, 6, 0, Png(20, 10));
  preview.LoadFile(Path("newer.ztx").GetString());
  preview.WaitForLoad();
  EXPECT_TRUE(preview.GetPicture().isNull());
}

// The file's header record gets the flags.
void AddHeaderFlags(const fs::path& file, BYTE flags) {
  std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  for (size_t at = 4; at + 4 <= bytes.size();) {
    const int tag = BYTE(bytes[at]) | BYTE(bytes[at + 1]) << 8, length = BYTE(bytes[at + 2]) | BYTE(bytes[at + 3]) << 8;
    if (tag == 4) {
      stream.seekp(long(at + 4));
      stream.put(char(bytes[at + 4] | flags));
      return;
    }
    at += 4 + size_t(length);
  }
  ADD_FAILURE() << "no header record";
}

TEST_F(FilePreviewTest, AProjectWithoutAStoredPictureIsDrawnAfreshButAProtectedOneShowsNothing) {
  XPtr<XProject> project;
  ASSERT_EQ(XCreateProject(&project, &m_app, true, nullptr), 0);
  for (const char* name : {"plain.ztx", "locked.ztx"})
    ASSERT_EQ(XSaveProjectFile(project.get(), Path(name).GetString(), eflByExtension, true), 0);
  AddHeaderFlags(m_dir / "locked.ztx", 0x10);
  m_app.drawsPreviews = true;
  const struct {
    const char* name;
    bool opened;
  } cases[] = {{"plain.ztx", true}, {"locked.ztx", false}};
  for (const auto& c : cases) {
    m_app.previewsDrawn = 0;
    CChartPreview preview(&m_app);
    preview.LoadFile(Path(c.name).GetString());
    preview.WaitForLoad();
    EXPECT_EQ(!preview.GetPicture().isNull(), c.opened) << c.name;
    EXPECT_EQ(m_app.previewsDrawn > 0, c.opened) << c.name;
  }
}

TEST_F(FilePreviewTest, ASmallPictureIsDrawnCentredAtItsOwnSize) {
  WriteProjectFile(m_dir / "small.ztx", 0x700F2, 13, 0, Png(20, 10));
  CDialog host(kHost);
  ASSERT_TRUE(host.Create());
  CChartPreview preview(&m_app);
  ASSERT_TRUE(preview.SubclassDlgItem(IDC_PLACE, &host));
  host.GetDlgItem(IDC_PLACE)->MoveWindow(0, 0, 100, 80);
  QApplication::processEvents();
  preview.LoadFile(Path("small.ztx").GetString());
  preview.WaitForLoad();
  QApplication::processEvents();
  const QImage shown = preview.GetSafeHwnd()->grab().toImage();
  ASSERT_EQ(shown.size(), QSize(100, 80));
  const QRgb red = qRgb(255, 0, 0);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const QRgb background = qRgb(int(face & 0xFF), int(face >> 8 & 0xFF), int(face >> 16 & 0xFF));
  EXPECT_EQ(shown.pixel(40, 35), red);
  EXPECT_EQ(shown.pixel(59, 44), red);
  EXPECT_EQ(shown.pixel(39, 35), background);
  EXPECT_EQ(shown.pixel(60, 44), background);
  EXPECT_EQ(shown.pixel(50, 34), background);
  EXPECT_EQ(shown.pixel(50, 45), background);
  host.DestroyWindow();
}

// The window keeps drawing text in the faces the chart uses while the previews draw the sample
// chart on their workers: every preview comes out as the first one, drawn alone.
TEST_F(FilePreviewTest, ManyTemplatePreviewsDrawTheSameWhileTheWindowDrawsText) {
  const CString sample = FromUtf8(fs::absolute(ZT_TESTDATA "/sample/sample.ztx").string());
  CTemplatePreview alone(&m_app);
  alone.LoadFile(sample.GetString());
  alone.WaitForLoad();
  const QImage expected = alone.GetPicture();
  ASSERT_FALSE(expected.isNull());
  auto drawText = [] {
    Gdiplus::Bitmap bitmap(200, 60);
    Gdiplus::Graphics g(&bitmap);
    g.SetPageUnit(Gdiplus::UnitPixel);
    Gdiplus::SolidBrush ink(Gdiplus::Color(0, 0, 0));
    for (int style : {Gdiplus::FontStyleRegular, Gdiplus::FontStyleBold}) {
      Gdiplus::Font font(u"Arial", style ? 11.f : 8.f, style);
      g.DrawString(u"Chief Executive Officer", -1, &font, Gdiplus::PointF(1, Gdiplus::REAL(style * 20)), &ink);
    }
  };
  constexpr int kRounds = 2, kPreviews = 3;
  int differing = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::unique_ptr<CTemplatePreview>> previews;
    for (int i = 0; i < kPreviews; ++i) {
      previews.push_back(std::make_unique<CTemplatePreview>(&m_app));
      previews.back()->LoadFile(sample.GetString());
    }
    auto running = [&] {
      for (const auto& preview : previews)
        if (preview->GetThreadIsRun()) return true;
      return false;
    };
    while (running()) drawText();
    for (const auto& preview : previews) {
      preview->WaitForLoad();
      differing += preview->GetPicture() != expected;
    }
  }
  EXPECT_EQ(differing, 0);
}

// A preview whose loads wait for the test (or an abort) and tell which names they loaded.
class CGatedPreview : public CPreviewBase {
public:
  explicit CGatedPreview(XChartApp* app) : CPreviewBase(app) { m_app->SetAbortNeeded(true); }
  ~CGatedPreview() override {
    Open();
    StopLoad();
    m_app->SetAbortNeeded(false);
  }
  void Open() {
    std::lock_guard guard(m_gateLock);
    m_open = true;
    m_gate.notify_all();
  }
  std::vector<std::string> Started() const {
    std::lock_guard guard(m_gateLock);
    return m_started;
  }
  std::vector<std::string> Aborted() const {
    std::lock_guard guard(m_gateLock);
    return m_aborted;
  }

protected:
  QImage LoadFileAction(const CString& path) override {
    std::unique_lock lock(m_gateLock);
    m_started.push_back(ToUtf8(path.str()));
    // The hub's abort event is taken by the look that sees it.
    while (!m_open && !IsAborted()) m_gate.wait_for(lock, std::chrono::milliseconds(5));
    if (!m_open) {
      m_aborted.push_back(ToUtf8(path.str()));
      return QImage();
    }
    QImage picture(1, 1, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    return picture;
  }
  void DrawContent(QPainter&, const QRect&, const QImage&) override {}

private:
  mutable std::mutex m_gateLock;
  std::condition_variable m_gate;
  bool m_open = false;
  std::vector<std::string> m_started, m_aborted;
};

bool PumpUntil(const std::function<bool()>& condition) {
  for (int i = 0; i < 2000 && !condition(); ++i) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return condition();
}

// No load waits or runs, and the window has heard of the last one's end.
bool Idle(const CGatedPreview& preview) {
  return !preview.IsReloadPending() && !preview.GetThreadIsRun() && preview.GetSafeHwnd()->cursor().shape() != Qt::WaitCursor;
}

TEST_F(FilePreviewTest, LoadsAreAskedForThroughTheEventLoop) {
  const struct {
    const char* what;
    std::function<void(CGatedPreview&)> run;
    std::vector<std::string> started, aborted;
  } cases[] = {
      {"one name asked twice loads once",
       [](CGatedPreview& p) {
         p.Open();
         p.LoadFile(u"a");
         p.LoadFile(u"a");
         ASSERT_TRUE(PumpUntil([&] { return Idle(p); }));
         p.LoadFile(u"a");
       },
       {"a"},
       {}},
      {"a second name during a load aborts the first",
       [](CGatedPreview& p) {
         p.LoadFile(u"a");
         ASSERT_TRUE(PumpUntil([&] { return p.Started().size() == 1; }));
         EXPECT_EQ(p.GetSafeHwnd()->cursor().shape(), Qt::WaitCursor);
         p.LoadFile(u"b");
         ASSERT_TRUE(PumpUntil([&] { return p.Started().size() == 2; }));
         p.Open();
       },
       {"a", "b"},
       {"a"}},
      {"disabled, asked, enabled: loads on enabling",
       [](CGatedPreview& p) {
         p.Open();
         p.Enable(false);
         p.LoadFile(u"a");
         for (int i = 0; i < 5; ++i) QApplication::processEvents();
         EXPECT_TRUE(p.Started().empty());
         p.Enable(true);
       },
       {"a"},
       {}},
  };
  for (const auto& c : cases) {
    CGatedPreview preview(&m_app);
    ASSERT_TRUE(preview.Create(nullptr, u"", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    c.run(preview);
    ASSERT_TRUE(PumpUntil([&] { return Idle(preview); })) << c.what;
    EXPECT_EQ(preview.Started(), c.started) << c.what;
    EXPECT_EQ(preview.Aborted(), c.aborted) << c.what;
    EXPECT_TRUE(preview.GetInitFinished()) << c.what;
    EXPECT_FALSE(preview.GetPicture().isNull()) << c.what;
  }
}

TEST_F(FilePreviewTest, ClosingTheWindowEndsTheLoadBeforeTheWindowGoes) {
  CGatedPreview preview(&m_app);
  ASSERT_TRUE(preview.Create(nullptr, u"", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  preview.LoadFile(u"a");
  ASSERT_TRUE(PumpUntil([&] { return preview.Started().size() == 1; }));
  preview.DestroyWindow();
  EXPECT_FALSE(preview.GetThreadIsRun());
  EXPECT_EQ(preview.Aborted(), std::vector<std::string>{"a"});
}

}  // namespace
