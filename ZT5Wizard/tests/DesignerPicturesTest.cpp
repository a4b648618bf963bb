// Pictures on the designer's canvas: a static picture with an image draws the image in its item
// and measures as an empty item; one without an image shows its name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <utility>

#include "ImgKit/ImageProvider.h"
#include "NullHost.h"
#include "TempRegistry.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "sheets/PropHelpers.h"
#include "sheets/designer/Label6Form.h"
#include "vlx/XProject.h"

namespace designer {
namespace {

// A host whose projects make images of their pictures.
struct CPictureImagesHost : CNullHost {
  vlxpu::IPUImageProvider* createImageProvider() const override { return g_fnCreateImageProvider(); }
};

// Picks the picture it was given.
struct CPickingHelper : IXBoxPropHelper {
  XPtr<vlxpu::IPUPicture> offered;
  bool onApply(CStdPropList*, EApplyMode) override { return true; }
  long getSelectedPicture(CImgCBData&, bool&) const override { return 0; }
  bool doReplacePicture(CWnd*, CImgCBData* data) override {
    if (!offered || !data) return false;
    data->picture = offered;
    return true;
  }
  bool getFieldProp(long, XProperty*) override { return false; }
  void setFieldProp(long, XProperty*) override {}
  bool enumFieldDefs(XIterator**) override { return false; }
  bool isAccessRestricted() override { return false; }
  bool hasSelectedObjects() override { return true; }
  void setNextController(long) override {}
  void setApplyMode(long) override {}
  bool isApplyModeSelection() override { return true; }
  void addFieldPicture(XPtr<vlxpu::IPUPicture>, long) override {}
  int getSelectedBoxCount() override { return 1; }
};

struct CQuietPage : ILabel6Page {
  CPickingHelper pictures;
  IXBoxPropHelper* pictureHelper() override { return &pictures; }
  void formatCells(int) override {}
  void updateButtons() override {}
  void setDirty(bool) override {}
  bool isMetric() const override { return false; }
  void refillItems() override {}
  void showSubBoxProperties(bool) override {}
};

class DesignerPicturesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XCreateProject(&project, &host, false, nullptr), 0);
    ASSERT_TRUE(project->CreateL6Layout(&layout) && layout);
    ASSERT_TRUE(layout->InsertRow(0, 0) && layout->InsertColumn(0));
    XPtr<vlxl6::ILSCell> cell = CellAt(layout.get(), {0, 0});
    XPtr<vlxl6::ILSItem> made;
    ASSERT_TRUE(cell && layout->GetTemplate(-3, &made) && made);
    ASSERT_TRUE(cell->InsertItem(0, made.get(), &picture) && picture);
    ASSERT_TRUE(window.Create(nullptr, u"Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
    window.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    canvas.reset();
    window.DestroyWindow();
  }
  XPtr<vlxpu::IPUPicture> RedPicture() {
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(QColor(220, 20, 20));
    const std::string file = (registry.Folder() / "red.png").string();
    EXPECT_TRUE(red.save(QString::fromStdString(file)));
    XPtr<vlxpu::IPUPicture> stored;
    EXPECT_TRUE(project->CreatePictureFromFile(&stored, FromUtf8(file).GetString(), 1) && stored && stored->GetImage());
    return stored;
  }
  void GivePicture() {
    XPtr<vlxpu::IPUPicture> stored = RedPicture();
    CL6ItemStyle reference(CL6ItemStyle::M_ITEM_REF);
    reference.itemRef = XPtr<vlx::XObj>(stored.get());
    ASSERT_TRUE(picture->SetStyle(&reference));
  }
  CLabel6Form& Show() {
    canvas = std::make_unique<CLabel6Form>(layout.get(), &manager, &page);
    EXPECT_TRUE(canvas->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), &window, 1));
    canvas->OnInitialUpdate();
    return *canvas;
  }
  // Whether the item's rectangle on the canvas shows the picture's red.
  bool ShowsRed() {
    CRect rect;
    EXPECT_TRUE(canvas->ItemRect(picture.get(), rect));
    const CPoint origin = canvas->GetContentOrigin(true);
    rect.OffsetRect(origin.x, origin.y);
    const QImage shown = canvas->GetSafeHwnd()->grab().toImage();
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x) {
        const QColor c = shown.pixelColor(x, y);
        if (c.red() > 180 && c.green() < 80 && c.blue() < 80) return true;
      }
    return false;
  }

  CTempRegistry registry;
  CPictureImagesHost host;
  XPtr<XProject> project;
  XPtr<vlxl6::ILSBoxLayout> layout;
  XPtr<vlxl6::ILSItem> picture;
  CWnd window;
  CDragManager manager;
  CQuietPage page;
  std::unique_ptr<CLabel6Form> canvas;
};

TEST_F(DesignerPicturesTest, APictureWithAnImageIsDrawnAndMeasuresAsAnEmptyItem) {
  GivePicture();
  CLabel6Form& shown = Show();
  EXPECT_TRUE(ShowsRed());
  EXPECT_EQ(shown.MeasureItem(picture.get(), 1000), CSize(50, 25));
  EXPECT_TRUE(shown.PictureOf(picture.get()));
}

TEST_F(DesignerPicturesTest, APictureWithoutAnImageShowsItsName) {
  CLabel6Form& shown = Show();
  EXPECT_FALSE(ShowsRed());
  const XPtr<vlxpu::IPUPicture> none = shown.PictureOf(picture.get());
  EXPECT_TRUE(!none || !none->GetImage());
  EXPECT_EQ(ToUtf8(shown.ItemText(picture.get()).str()), "Picture");
}

TEST_F(DesignerPicturesTest, APicturePickedForAStaticPictureIsShownInIt) {
  CLabel6Form& shown = Show();
  EXPECT_FALSE(shown.ChoosePicture(picture.get())) << "nothing is offered";
  page.pictures.offered = RedPicture();
  EXPECT_TRUE(shown.ChoosePicture(picture.get()));
  EXPECT_EQ(shown.PictureOf(picture.get()).get(), page.pictures.offered.get());
  EXPECT_TRUE(ShowsRed());
}

// A click on the selected picture shows the picture button beside it; the button picks the picture.
TEST_F(DesignerPicturesTest, ThePictureButtonBesideASelectedPicturePicksItsPicture) {
  CLabel6Form& shown = Show();
  CRect rect;
  ASSERT_TRUE(shown.ItemRect(picture.get(), rect));
  const CPoint origin = shown.GetContentOrigin(true);
  const CPoint centre(origin.x + rect.CenterPoint().x, origin.y + rect.CenterPoint().y);
  const LPARAM at = MAKELPARAM(centre.x, centre.y);
  shown.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  shown.SendMessage(WM_LBUTTONUP, 0, at);
  ASSERT_TRUE(shown.PictureButton()->IsWindowVisible());
  page.pictures.offered = RedPicture();
  shown.SendMessage(WM_COMMAND, CLabel6Form::ID_PICTURE_BUTTON, 0);
  EXPECT_FALSE(shown.PictureButton()->IsWindowVisible());
  EXPECT_EQ(shown.PictureOf(picture.get()).get(), page.pictures.offered.get());
  // A click on nothing hides it again.
  shown.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  shown.SendMessage(WM_LBUTTONUP, 0, at);
  EXPECT_TRUE(shown.PictureButton()->IsWindowVisible());
  shown.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  shown.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  EXPECT_FALSE(shown.PictureButton()->IsWindowVisible());
}

// The picture button shows its three dots; the mouse pressed on it and released over it picks
// the picture, released beside it picks nothing; the space bar picks it too.
TEST_F(DesignerPicturesTest, ThePictureButtonIsABitmapButtonThatTheMouseAndTheSpaceBarPress) {
  CLabel6Form& shown = Show();
  CRect rect;
  ASSERT_TRUE(shown.ItemRect(picture.get(), rect));
  const CPoint origin = shown.GetContentOrigin(true);
  const LPARAM at = MAKELPARAM(origin.x + rect.CenterPoint().x, origin.y + rect.CenterPoint().y);
  struct Case {
    const char* what;
    bool key;
    QPointF release;  // from the button's middle
    bool picked;
  } const cases[] = {{"released beside it", false, QPointF(40, 0), false},
                     {"released over it", false, QPointF(1, 1), true},
                     {"space bar", true, QPointF(), true}};
  for (const Case& c : cases) {
    // A new picture each time, so that picked means picked now.
    page.pictures.offered = RedPicture();
    shown.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    shown.SendMessage(WM_LBUTTONUP, 0, at);
    QWidget* button = shown.PictureButton()->GetSafeHwnd();
    ASSERT_TRUE(button->isVisible()) << c.what;
    const QImage face = button->grab().toImage();
    // The two rows of dots in the middle, inside the focus rectangle 3 pixels in.
    int dots = 0;
    const int top = (face.height() - 2) / 2;
    for (int y = top; y < top + 2; ++y)
      for (int x = 4; x < face.width() - 4; ++x) dots += qGray(face.pixel(x, y)) < 60;
    EXPECT_GE(dots, 8) << c.what;
    const QPointF middle(button->rect().center());
    if (c.key) {
      QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
      QApplication::sendEvent(button, &space);
    } else {
      for (const auto& [type, point] :
           {std::pair{QEvent::MouseButtonPress, middle}, {QEvent::MouseButtonRelease, middle + c.release}}) {
        QMouseEvent event(type, point, button->mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
      }
    }
    EXPECT_EQ(shown.PictureOf(picture.get()).get() == page.pictures.offered.get(), c.picked) << c.what;
    EXPECT_EQ(button->isVisible(), !c.picked) << c.what;
  }
}

}  // namespace
}  // namespace designer
