// The Comments list over a real view of the sample: which comments it lists and what its rows
// show, the columns' narrowest width, and stepping from comment to comment.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CommentFixture.h"
#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "panels/comments/CommentControl.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"
#include "vlx/XData.h"

namespace {

class CCommentListApp : public CWinApp, public CChartAppImpl {
public:
  CCommentListApp() : CWinApp(u"CommentControlTest") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
  CZTView* getActiveView() override { return active; }
  CZTView* active = nullptr;
};

class CommentControlTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    ASSERT_TRUE(frame.Create(nullptr, u"Org chart", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700), nullptr, 0));
    ASSERT_TRUE(view.CreateView(&frame, CRect(0, 0, 900, 400)));
    view.Init(subChart.get(), nullptr, nullptr);
    app.active = &view;
    CZTBoxList list(false);
    view.GetZTChart()->GetBoxList(&list, 0);
    ASSERT_GE(list.GetCount(), 2);
    for (int i = 0; i < 2; ++i) boxes.push_back(list.GetAt(i)->GetXPosition());
    chart = view.GetZTChart()->GetXChart();
    owned = std::make_unique<CCommentControl>(&app);
    grid = owned.get();
    ASSERT_TRUE(grid->Create(&frame));
  }
  void TearDown() override {
    app.active = nullptr;
    owned.reset();
    view.DestroyWindow();
    frame.DestroyWindow();
  }

  CCommentListApp app;
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  CFrameWnd frame;
  CZTExtView view;
  std::vector<XChPosition*> boxes;
  std::unique_ptr<CCommentControl> owned;
  CCommentControl* grid = nullptr;
};

// The plain text of a row's comment cell, which holds the comment's rich text.
CString CommentText(CCommentControl& grid, ROWCOL row) {
  CString text = grid.GetValueRowCol(row, CCommentControl::kCommentColumn);
  CRichHelper::ConvertRTFToText(text);
  return text;
}

// The texts of the listed comments, row by row.
std::vector<std::u16string> Texts(CCommentControl& grid) {
  std::vector<std::u16string> texts;
  for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row) texts.emplace_back(CommentText(grid, row).GetString());
  return texts;
}

ROWCOL RowOf(CCommentControl& grid, XChPosition* position) {
  for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
    if (grid.GetPosition(row) == position) return row;
  return 0;
}

TEST_F(CommentControlTest, OnlyCommentsOnBoxesAreListedWithTheirTexts) {
  grid->SetChart(project.get(), chart.get());
  const std::vector<std::u16string> before = Texts(*grid);
  AddComment(project.get(), chart.get(), boxes[0], u"Budget review next quarter");
  AddComment(project.get(), chart.get(), nullptr, u"A note on the page");
  AddComment(project.get(), chart.get(), boxes[1], u"Second box");
  grid->Rebuild();
  std::vector<std::u16string> after = Texts(*grid);
  ASSERT_EQ(after.size(), before.size() + 2);
  EXPECT_EQ(std::count(after.begin(), after.end(), u"A note on the page"), 0);
  const ROWCOL first = RowOf(*grid, boxes[0]), second = RowOf(*grid, boxes[1]);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(CommentText(*grid, first), CString(u"Budget review next quarter"));
  EXPECT_EQ(CommentText(*grid, second), CString(u"Second box"));
  auto* named = dynamic_cast<XObject*>(subChart.get());
  ASSERT_TRUE(named);
  EXPECT_EQ(grid->GetValueRowCol(first, CCommentControl::kSubChartColumn), named->GetName());
  // Rows past the list show nothing of a comment.
  const ROWCOL past = grid->GetRowCount() + 1;
  EXPECT_EQ(grid->GetComment(past), nullptr);
  EXPECT_TRUE(grid->GetValueRowCol(past, CCommentControl::kCommentColumn).IsEmpty());
}

TEST_F(CommentControlTest, ColumnsKeepMoreThanTenPixelsAndAnEmptyListIsNotResized) {
  grid->SetChart(nullptr, nullptr);
  ASSERT_EQ(grid->GetRowCount(), 0u);
  EXPECT_FALSE(grid->OnTrackColWidthMove(CCommentControl::kCommentColumn, 100)) << "no rows";
  AddComment(project.get(), chart.get(), boxes[0], u"Budget review next quarter");
  grid->SetChart(project.get(), chart.get());
  const struct {
    ROWCOL col;
    int width;
    bool taken;
  } cases[] = {{1, 11, true}, {1, 10, false}, {4, 3, false}, {4, 300, true}, {0, 50, false}, {5, 50, false}};
  for (const auto& c : cases) EXPECT_EQ(bool(grid->OnTrackColWidthMove(c.col, c.width)), c.taken) << c.col << " " << c.width;
}

TEST_F(CommentControlTest, StepsFollowTheCommentColumnAndSelectEachBox) {
  AddComment(project.get(), chart.get(), boxes[0], u"First");
  AddComment(project.get(), chart.get(), boxes[1], u"Second");
  grid->SetChart(project.get(), chart.get());
  const ROWCOL last = grid->GetRowCount();
  ASSERT_GE(last, 2u);
  const auto boxOf = [&](ROWCOL row) { return dynamic_cast<CZTBox*>(view.GetZTChart()->FindBox(grid->GetPosition(row), 7)); };
  // Outside the comment column there is no step.
  grid->SetCurrentCell(1, CCommentControl::kPersonColumn);
  EXPECT_FALSE(grid->CanStep(true));
  EXPECT_FALSE(grid->Step(true));
  grid->SetCurrentCell(1, CCommentControl::kCommentColumn);
  EXPECT_FALSE(grid->CanStep(false));
  ASSERT_TRUE(grid->Step(true));
  ROWCOL row = 0, col = 0;
  grid->GetCurrentCell(&row, &col);
  EXPECT_EQ(row, 2u);
  ASSERT_TRUE(boxOf(2) && view.GetSelection());
  EXPECT_TRUE(view.GetSelection()->IsSelect(boxOf(2)));
  ASSERT_TRUE(grid->Step(false));
  EXPECT_TRUE(view.GetSelection()->IsSelect(boxOf(1)));
  EXPECT_FALSE(view.GetSelection()->IsSelect(boxOf(2)));
  grid->SetCurrentCell(last, CCommentControl::kCommentColumn);
  EXPECT_FALSE(grid->CanStep(true));
  // The arrow keys in the comment column select each box as well; in another column they do not.
  auto* table = grid->GetSafeHwnd();
  grid->SetCurrentCell(1, CCommentControl::kCommentColumn);
  QTest::keyClick(table, Qt::Key_Down);
  EXPECT_TRUE(view.GetSelection()->IsSelect(boxOf(2)));
  EXPECT_FALSE(view.GetSelection()->IsSelect(boxOf(1)));
  grid->SetCurrentCell(2, CCommentControl::kPersonColumn);
  QTest::keyClick(table, Qt::Key_Up);
  grid->GetCurrentCell(&row, &col);
  EXPECT_EQ(row, 1u);
  EXPECT_TRUE(view.GetSelection()->IsSelect(boxOf(2))) << "unchanged";
}

TEST_F(CommentControlTest, RowsAreAsHighAsTheirCommentsWrappedText) {
  AddComment(project.get(), chart.get(), boxes[0], u"Short");
  AddComment(project.get(), chart.get(), boxes[1],
             u"A long comment that runs on well past the width of the comment column, so that it wraps onto "
             u"further lines of the cell");
  grid->SetChart(project.get(), chart.get());
  const int shortRow = grid->GetRowHeight(RowOf(*grid, boxes[0])), longRow = grid->GetRowHeight(RowOf(*grid, boxes[1]));
  EXPECT_GT(shortRow, 10);
  EXPECT_GT(longRow, 2 * shortRow - 4) << "at least two lines";
  // A narrower comment column wraps into more lines.
  grid->SetColWidth(CCommentControl::kCommentColumn, CCommentControl::kCommentColumn, 120);
  grid->ResizeRowHeightsToFit(CGXRange(1, 0, grid->GetRowCount(), CCommentControl::kCommentColumn));
  EXPECT_GT(grid->GetRowHeight(RowOf(*grid, boxes[1])), longRow);
  EXPECT_EQ(grid->GetRowHeight(RowOf(*grid, boxes[0])), shortRow);
}

// Each row's header shows the comment mark of the panel's pictures.
TEST_F(CommentControlTest, RowHeadersShowTheCommentMark) {
  AddComment(project.get(), chart.get(), boxes[0], u"Budget review next quarter");
  grid->SetChart(project.get(), chart.get());
  const CRect header = grid->CalcRectFromRowCol(1, 0, 1, 0);
  QImage cell(header.Width(), header.Height(), QImage::Format_ARGB32);
  cell.fill(Qt::white);
  {
    CPainterDevice device(&cell, 96, 96);
    CDC dc(&device);
    grid->DrawRange(&dc, CGXRange(1, 0));
  }
  int yellow = 0;
  for (int y = 0; y < cell.height(); ++y)
    for (int x = 0; x < cell.width(); ++x) yellow += cell.pixel(x, y) == qRgb(255, 240, 140);
  EXPECT_GT(yellow, 20) << "the mark's note";
}

}  // namespace
