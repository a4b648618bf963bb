// The MDI menu bar: one button per item of the frame's menu, popups opened under their button with
// the chosen command sent to the frame; and the menu drawing: images in the icon column, the
// system's check mark or the library's own for checked items without an image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <map>

#include "ZTViewCtrl/MenuBar.h"
#include "ZTViewCtrl/MenuBarFeature.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/MsgMap.h"

namespace {

constexpr UINT ID_OPEN = 401, ID_CHECKED = 402, ID_PLAIN = 403, ID_FOREIGN = 404, ID_HELP = 405;
constexpr UINT IDR_BAR = 900, IDR_STRIP = 901;
constexpr WORD kImageIds[] = {ID_OPEN};
constexpr auto kBar = MakeToolBarResource(16, 15, kImageIds);

// A 16 x 15 image: a square of the colour on the transparent grey.
QByteArray SquarePng(QRgb colour) {
  QImage image(16, 15, QImage::Format_RGB32);
  image.fill(qRgb(192, 192, 192));
  for (int y = 4; y < 11; ++y)
    for (int x = 5; x < 11; ++x) image.setPixel(x, y, colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The frame: records the commands of its menu.
class CMenuFrame : public CWnd {
public:
  std::vector<UINT> m_commands;

protected:
  void OnMenuCommand(UINT id) { m_commands.push_back(id); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuFrame, CWnd)
ON_COMMAND_RANGE(ID_OPEN, ID_HELP, OnMenuCommand)
END_MESSAGE_MAP()

class MenuBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_red = SquarePng(qRgb(220, 0, 0));
    m_data = {ResData{241, nullptr, IDR_BAR, nullptr, kBar.data(), DWORD(kBar.size())},
              ResData{2, nullptr, IDR_STRIP, nullptr, reinterpret_cast<const BYTE*>(m_red.constData()),
                      DWORD(m_red.size())}};
    m_module = std::make_unique<CResModule>("menus", nullptr, 0, m_data.data(), m_data.size());
    ASSERT_TRUE(AfxInitExtensionModule(m_state, m_module.get()));
    m_link = std::make_unique<CDynLinkLibrary>(m_state);
    ASSERT_TRUE(m_images.AddToolbarResource(MAKEINTRESOURCEW(IDR_BAR), MAKEINTRESOURCEW(IDR_STRIP)));

    auto file = std::make_unique<CMenu>();
    file->CreatePopupMenu();
    file->AppendMenu(MF_STRING, ID_OPEN, u"&Open\tCtrl+O");
    file->AppendMenu(MF_STRING | MF_CHECKED, ID_CHECKED, u"Checked");
    file->AppendMenu(MF_STRING, ID_PLAIN, u"Plain");
    file->AppendMenu(MF_SEPARATOR);
    file->AppendMenu(MF_STRING, ID_FOREIGN, u"Foreign");
    m_file = file.get();
    m_menu.CreatePopupMenu();
    m_menu.AppendMenu(MF_POPUP, UINT_PTR(file.release()), u"&File");
    m_menu.AppendMenu(MF_STRING, ID_HELP, u"&Help");
    ASSERT_TRUE(m_frame.Create(nullptr, u"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200), nullptr, 0));
  }
  void TearDown() override {
    m_frame.DestroyWindow();
    m_link.reset();
    AfxTermExtensionModule(m_state);
  }

  // The pixels of the icon column of each item of the File menu, drawn by the feature.
  std::map<UINT, QImage> IconColumns(CZTMenuBarFeature& feature) {
    feature.SetImages(&m_images);
    feature.Attach(*m_file);
    QMenu* menu = m_file->GetQMenu();
    menu->adjustSize();
    const QImage shown = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<UINT, QImage> columns;
    for (QAction* action : menu->actions()) {
      const QRect item = menu->actionGeometry(action);
      if (!action->isSeparator()) columns[action->data().toUInt()] = shown.copy(item.left(), item.top(), 20, item.height());
    }
    return columns;
  }
  static int Count(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
  }

  QByteArray m_red;
  std::vector<ResData> m_data;
  std::unique_ptr<CResModule> m_module;
  AFX_EXTENSION_MODULE m_state;
  std::unique_ptr<CDynLinkLibrary> m_link;
  CZTBmpMgr m_images;
  CMenu m_menu;
  CMenu* m_file = nullptr;
  CMenuFrame m_frame;
};

TEST_F(MenuBarTest, EachMenuItemIsAButtonAndAPopupSendsItsChoiceToTheFrame) {
  SECMDIMenuBarZT bar;
  CZTMenuBarFeature feature;
  ASSERT_TRUE(bar.SetMenu(&m_menu));
  bar.SetMenuFeature(&feature);
  ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 30), &m_frame, 0xE800));
  ASSERT_EQ(bar.GetBtnCount(), 2);
  EXPECT_EQ(bar.GetButton(0)->m_nID, SECMDIMenuBar::kFirstPopupId);
  EXPECT_EQ(bar.GetButton(1)->m_nID, ID_HELP);
  const CSize size = bar.CalcLayout(LM_HORZ | LM_HORZDOCK | LM_COMMIT);
  // The image metrics of the system's bars: 15-pixel images make 22-pixel buttons.
  EXPECT_EQ(bar.GetButton(0)->m_cy, 22);
  EXPECT_EQ(bar.GetButton(1)->m_x, bar.GetButton(0)->m_x + bar.GetButton(0)->m_cx);
  EXPECT_GT(bar.GetButton(0)->m_cx, 2 * 7);
  bar.MoveWindow(0, 0, size.cx, size.cy);

  QTest::mouseClick(bar.GetSafeHwnd(), Qt::LeftButton, Qt::NoModifier, QPoint(bar.GetButton(1)->GetRect().CenterPoint().x, 10));
  EXPECT_EQ(m_frame.m_commands, std::vector<UINT>{ID_HELP});

  // The popup opens under its button, drawn by the feature; the first item is chosen.
  QMenu* shown = nullptr;
  QTimer choose;
  QObject::connect(&choose, &QTimer::timeout, [&] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!popup || !popup->isVisible()) return;
    shown = popup;
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
  });
  choose.start(10);
  QTest::mousePress(bar.GetSafeHwnd(), Qt::LeftButton, Qt::NoModifier, QPoint(bar.GetButton(0)->GetRect().CenterPoint().x, 10));
  choose.stop();
  ASSERT_EQ(shown, m_file->GetQMenu());
  EXPECT_EQ(shown->pos().y(), bar.GetSafeHwnd()->mapToGlobal(QPoint(0, bar.GetButton(0)->m_y + 22)).y());
  EXPECT_EQ(m_frame.m_commands, (std::vector<UINT>{ID_HELP, ID_OPEN}));
  EXPECT_FALSE(bar.GetButton(0)->m_nStyle & TBBS_PRESSED);
  bar.DestroyWindow();
}

TEST_F(MenuBarTest, ItemsShowTheirImageOrACheckMark) {
  CZTMenuBarFeature feature;
  ASSERT_FALSE(feature.HasCheckMark());
  std::map<UINT, QImage> columns = IconColumns(feature);
  EXPECT_GT(Count(columns[ID_OPEN], qRgb(220, 0, 0)), 20) << "the command's image";
  EXPECT_GT(Count(columns[ID_CHECKED], qRgb(0, 0, 0)), 10) << "the system's check mark";
  EXPECT_EQ(Count(columns[ID_PLAIN], qRgb(0, 0, 0)), 0);
  EXPECT_EQ(Count(columns[ID_PLAIN], qRgb(220, 0, 0)), 0);
}

TEST_F(MenuBarTest, TheLibrarysCheckMarkReplacesTheSystemsOne) {
  const QByteArray blue = SquarePng(qRgb(0, 0, 230));
  const ResData mark[] = {{2, nullptr, CZTMenuBarFeature::IDB_CHECKMARK, nullptr,
                           reinterpret_cast<const BYTE*>(blue.constData()), DWORD(blue.size())}};
  CResModule module("check mark", nullptr, 0, mark, 1);
  AFX_EXTENSION_MODULE state;
  ASSERT_TRUE(AfxInitExtensionModule(state, &module));
  {
    CDynLinkLibrary link(state);
    CZTMenuBarFeature feature;
    ASSERT_TRUE(feature.HasCheckMark());
    std::map<UINT, QImage> columns = IconColumns(feature);
    EXPECT_GT(Count(columns[ID_CHECKED], qRgb(0, 0, 230)), 20);
    EXPECT_EQ(Count(columns[ID_CHECKED], qRgb(0, 0, 0)), 0);
  }
  AfxTermExtensionModule(state);
}

TEST_F(MenuBarTest, OnlyMenuItemsOfTheFeatureAreDrawnByIt) {
  CZTMenuBarFeature feature;
  feature.m_foreignItems.insert(ID_FOREIGN);
  QImage canvas(100, 20, QImage::Format_RGB32);
  CPainterDevice device(&canvas);
  CDC dc(&device);
  SECMenuBarFeature::ItemRecord record{u"Item"};
  QWidget notAMenu;
  struct Case {
    UINT type;
    HWND window;
    UINT id;
    bool record;
    BOOL drawn;
  };
  for (const Case& c : {Case{ODT_MENU, m_file->GetQMenu(), ID_PLAIN, true, TRUE},
                        Case{ODT_MENU, m_file->GetQMenu(), ID_FOREIGN, true, FALSE},
                        Case{ODT_BUTTON, m_file->GetQMenu(), ID_PLAIN, true, FALSE},
                        Case{ODT_MENU, &notAMenu, ID_PLAIN, true, FALSE},
                        Case{ODT_MENU, m_file->GetQMenu(), ID_PLAIN, false, FALSE}}) {
    DRAWITEMSTRUCT item{c.type, 0, c.id, ODA_DRAWENTIRE, 0, c.window, &dc, RECT{0, 0, 100, 20},
                        c.record ? DWORD_PTR(&record) : 0};
    EXPECT_EQ(feature.OnDrawItem(0, &item), c.drawn) << c.id << " " << c.type;
  }
}

}  // namespace
