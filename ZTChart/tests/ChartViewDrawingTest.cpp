// What a chart view window shows: the bundled sample at fit, at 200 %, with a box selected and
// with a field editor open, saved as pictures for a person to look at; the same pixels through the off-screen buffer; the
// buffer's size; and the repaint after engine changes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>

#include "ChartLayoutFixture.h"
#include "ViewFixture.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CViewUpdateInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/text/FieldRichEditor.h"
#include "view/OffscreenBuffer.h"

using namespace elements;
namespace fs = std::filesystem;

namespace {

// Where the pictures go: $ZT_VIEW_PICTURES, else a folder of the temporary directory.
fs::path PictureFolder() {
  const char* chosen = std::getenv("ZT_VIEW_PICTURES");
  fs::path folder = chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path() / "zt-view-pictures";
  fs::create_directories(folder);
  return folder;
}

bool HasInk(const QImage& image, const CRect& rect, QRgb background) {
  const QRect area = QRect(int(rect.left), int(rect.top), int(rect.Width()), int(rect.Height())).intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) != background) return true;
  return false;
}

class SampleViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    view = OpenView(subChart.get(), 800, 600);
    for (CZTGroupBox* node : AllNodes(*view->GetZTChart(), 0))
      if (auto* box = dynamic_cast<CZTBox*>(node); box && !box->GetName().str().empty()) boxes.push_back(box);
    ASSERT_GE(boxes.size(), 20u);
  }
  // Every shown box has ink inside its rectangle.
  void ExpectInkOnEveryBox(const QImage& shown) {
    const CRect client = view->GetClientRect();
    for (CZTBox* box : boxes) {
      CRect rect = DeviceRect(*view, box);
      if (!client.PtInRect(rect.CenterPoint())) continue;
      rect.DeflateRect(1, 1);
      EXPECT_TRUE(HasInk(shown, rect, qRgb(255, 255, 255))) << rect.left << "," << rect.top;
    }
  }

  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  std::unique_ptr<CTestView> view;
  std::vector<CZTBox*> boxes;
};

TEST_F(SampleViewTest, TheSampleIsShownAtFitAt200PercentAndWithABoxSelected) {
  view->DoZoomToFit();
  QImage fit = Grab(*view);
  ExpectInkOnEveryBox(fit);
  EXPECT_TRUE(fit.save(QString::fromStdString((PictureFolder() / "sample-fit.png").string())));

  view->DoSetZoomLevel(2.0);
  QImage zoomed = Grab(*view);
  ExpectInkOnEveryBox(zoomed);
  EXPECT_TRUE(zoomed.save(QString::fromStdString((PictureFolder() / "sample-200.png").string())));

  view->DoZoomToFit();
  view->SetActiveElement(boxes[1], true, false, false);
  QImage selected = Grab(*view);
  EXPECT_NE(selected, fit);  // the marks
  EXPECT_TRUE(selected.save(QString::fromStdString((PictureFolder() / "sample-selected.png").string())));

  CZTField* field = boxes[1]->GetFirstField();
  ASSERT_TRUE(field);
  CZTFieldRichEditor editor(field, view.get());
  editor.SetZoom(view->GetZoom());
  editor.SetStartKey('X', 1);
  CXRichEdit* control = editor.Create(view.get(), true);
  ASSERT_TRUE(control);
  QApplication::processEvents();
  const QImage editing = Grab(*view);
  EXPECT_NE(editing, selected);  // the editor over the field
  EXPECT_TRUE(editing.save(QString::fromStdString((PictureFolder() / "sample-field-editor.png").string())));
}

TEST_F(SampleViewTest, TheBufferShowsTheBoxesToo) {
  view->DoZoomToFit();
  view->SetOffscreen(true);
  const QImage buffered = Grab(*view);
  view->SetOffscreen(false);
  ExpectInkOnEveryBox(buffered);
}

// The place kept across a rebuild: a move of one pixel is noise, two scroll the view along.
TEST(ChartViewUpdate, ARebuildFollowsTheSavedElementOnlyBeyondOnePixel) {
  CViewProject project;
  XChPosition* boss = project.Add(project.root);
  for (int i = 0; i < 6; ++i) project.Add(boss);
  auto view = OpenView(project.subChart.get(), 300, 200);
  view->DoSetZoomLevel(4.0);
  view->SetActiveElement(dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(boss, 7)), true, false, false);
  CViewUpdateInfo rebuild;
  rebuild.GetLayoutInfo().SetLayoutKind(CLayoutInfo::kBoxWidths);
  for (const int moved : {1, 2}) {
    const CPoint before = view->GetDeviceScrollPosition();
    view->SaveCurrentPosition(rebuild);
    ASSERT_TRUE(view->GetSavedPosition());
    // Scrolling moves the element on the window as a rebuild would.
    view->DoScroll(CSize(moved, 0), true);
    ASSERT_EQ(view->GetDeviceScrollPosition().x, before.x + moved);
    view->RestoreCurrentPosition(rebuild);
    EXPECT_EQ(view->GetDeviceScrollPosition().x, moved == 1 ? before.x + 1 : before.x) << moved;
  }
}

TEST(OffscreenBuffer, IsScreenSizedAndTwoPixelsLargerThanALargerWindow) {
  const CSize screen(1920, 1080);
  struct Case {
    CSize client, buffer;
  };
  for (const Case& c : {Case{{800, 600}, {1920, 1080}}, Case{{2500, 600}, {2502, 1080}}, Case{{1920, 1081}, {1920, 1083}}}) {
    const CSize got = COffscreenBuffer::SizeFor(c.client, screen);
    EXPECT_EQ(got.cx, c.buffer.cx);
    EXPECT_EQ(got.cy, c.buffer.cy);
  }
}

}  // namespace
