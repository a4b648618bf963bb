// What a chart view window shows: the bundled sample at fit, at 200 %, with a box selected and
// with a field editor open, saved as pictures for a person to look at; a field edited in place; the same pixels through the off-screen buffer; the
// buffer's size; and the repaint after engine changes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <filesystem>

#include "tests/support/ChartLayoutFixture.h"
#include "tests/support/ViewFixture.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CViewUpdateInfo.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/chart/CPageSettings.h"
#include "ZTChart/editors/FieldRichEditor.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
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

// The editor a selected box's field makes in the view: the typed character starts its text, Enter
// moves on and the commit hands the typed value to the site, Escape cancels and the field keeps
// its value.
TEST_F(SampleViewTest, ASelectedBoxsFieldEditsInPlace) {
  struct CSite : ITextObjectChangesController {
    void OnEditorSelChange() override {}
    void SetObjectProperty(XProperty*, vlx::XObj*) override {}
    void SetObjectValue(XVariant& value, vlx::XObj*) override { values.push_back(CString(value.GetText())); }
    void MoveToNext(bool byTab) override { moves.push_back(byTab ? "next by tab" : "next"); }
    void MoveToPrevious() override { moves.push_back("previous"); }
    void OnEditorContextMenu() override {}
    bool EditLinkProperties(CString&, CString&) override { return false; }
    void SetObjectLink(vlx::XObj*, const WCHAR*, const WCHAR*) override {}
    void CancelEditor(CZTEditor*) override { moves.push_back("cancel"); }
    void OnObjectRemoved(CZTElement*) override {}
    std::vector<std::string> moves;
    std::vector<CString> values;
  } site;
  CZTBox* box = boxes[1];
  view->SetActiveElement(box, true, false, false);
  CZTField* field = box->GetFirstField();
  ASSERT_TRUE(field);
  const CString stored = GetFieldDisplayText(field->GetXField());
  ASSERT_FALSE(stored.IsEmpty());
  struct Case {
    int key;
    QString text;
    const char* move;
    bool commits;
  };
  for (const Case& c : {Case{Qt::Key_Return, "\r", "next", true}, Case{Qt::Key_Escape, {}, "cancel", false}}) {
    site.moves.clear();
    site.values.clear();
    std::unique_ptr<CZTEditor> editor(field->CreateEditor(view.get()));
    ASSERT_TRUE(editor);
    editor->SetSite(&site);
    editor->SetZoom(view->GetZoom());
    editor->SetStartKey('X', 1);
    CXRichEdit* control = editor->Create(view.get(), true);
    ASSERT_TRUE(control);
    CString shown;
    control->GetPlainText(shown, true);  // spaces as stored, not as shown
    EXPECT_EQ(shown, u"X" + stored);
    QTest::keyClick(control->Widget(), Qt::Key(c.key), Qt::NoModifier);
    EXPECT_EQ(site.moves, std::vector<std::string>{c.move});
    if (c.commits) editor->Update();
    EXPECT_EQ(site.values, c.commits ? std::vector<CString>{u"X" + stored} : std::vector<CString>{});
    EXPECT_EQ(GetFieldDisplayText(field->GetXField()), stored);
  }
}

TEST_F(SampleViewTest, TheBufferShowsTheBoxesToo) {
  view->DoZoomToFit();
  view->SetOffscreen(true);
  const QImage buffered = Grab(*view);
  view->SetOffscreen(false);
  ExpectInkOnEveryBox(buffered);
}

// Paper shows the comments only when the chart's page set-up asks for them; the screen always
// shows them. Without a publishing job nothing is drawn for publishing.
TEST(ChartViewPrinting, CommentsArePrintedOnlyWhenThePageSetupAsks) {
  CViewProject project;
  project.Add(project.root);
  std::unique_ptr<CTestView> view = OpenView(project.subChart.get());
  struct Case {
    bool printing;
    bool printComments;
    bool drawn;
  };
  for (const Case& c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
    CPageSettings settings;
    settings.printComments = c.printComments;
    view->GetZTChart()->SetPageSettings(settings);
    CViewInfo vi(view.get());
    view->TakeJobFlags(vi, c.printing);
    EXPECT_EQ(vi.IsDrawComments(), c.drawn) << c.printing << " " << c.printComments;
    EXPECT_FALSE(vi.IsPublishing());
  }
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

// A chart drawn for a preview follows the mapping its caller gave the context: at half the
// scale its ink covers half the width and half the height.
TEST(ChartViewDrawing, APreviewFollowsTheCallersMapping) {
  CViewProject project;
  XChPosition* boss = project.Add(project.root);
  for (int i = 0; i < 3; ++i) project.Add(boss);
  CZTChart chart(project.subChart.get());
  chart.Init(nullptr, nullptr);
  auto inkOf = [&](int reduce) {
    QImage image(1600, 1200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      CPainterDevice device(&image, 96, 96);
      CDC dc(&device);
      dc.SetMapMode(MM_ANISOTROPIC);
      dc.SetWindowExt(reduce, reduce);
      dc.SetViewportExt(1, 1);
      dc.SetViewportOrg(10, 20);
      CZTView::DrawChartPreview(&dc, &chart);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
    return ink;
  };
  const QRect full = inkOf(1), half = inkOf(2);
  ASSERT_FALSE(full.isEmpty());
  ASSERT_FALSE(half.isEmpty());
  EXPECT_GE(full.left(), 10);
  EXPECT_GE(full.top(), 20);
  EXPECT_NEAR(half.width(), full.width() / 2.0, 3);
  EXPECT_NEAR(half.height(), full.height() / 2.0, 3);
  EXPECT_NEAR(half.left() - 10, (full.left() - 10) / 2.0, 2);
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
