// The progress window adapters read under, and the list of a run's messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "ImportFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"
#include "wizard/CProgressDlg.h"
#include "wizard/CStatisticDlg.h"

namespace {

QWidget* Item(IImportProgress* progress, int id) {
  return static_cast<CProgressDlg*>(progress)->GetDlgItem(id)->GetSafeHwnd();
}

TEST(ImportProgressTest, StepAnswersTrueUntilCancelAndFalseEverAfter) {
  IImportProgress* progress = DoXImportProgress(nullptr, true);
  ASSERT_NE(progress, nullptr);
  progress->Start(true, 10);
  auto* bar = qobject_cast<QProgressBar*>(Item(progress, CProgressDlg::IDC_PROGRESS));
  EXPECT_TRUE(progress->Step(1));
  EXPECT_TRUE(progress->Step(2));
  EXPECT_EQ(bar->value(), 2) << "each step advances the bar by one";
  EXPECT_FALSE(Item(progress, CProgressDlg::IDC_COUNT)->isVisibleTo(bar->parentWidget()));
  qobject_cast<QPushButton*>(Item(progress, IDCANCEL))->click();
  EXPECT_FALSE(progress->Step(3));
  EXPECT_FALSE(progress->Step(4));
  progress->Close();
}

TEST(ImportProgressTest, WithoutABarTheCountIsShown) {
  IImportProgress* progress = DoXImportProgress(nullptr, true);
  ASSERT_NE(progress, nullptr);
  progress->Start(false, 0);
  EXPECT_TRUE(progress->Step(7));
  auto* count = qobject_cast<QLabel*>(Item(progress, CProgressDlg::IDC_COUNT));
  EXPECT_EQ(count->text(), "Number of imported records: 7");
  EXPECT_FALSE(Item(progress, CProgressDlg::IDC_PROGRESS)->isVisibleTo(count->parentWidget()));
  progress->Close();
}

// A reader steps once per few records: the window takes its events now and then, not at every
// step, while its bar still counts each one.
TEST(ImportProgressTest, RapidStepsTakeTheEventsSeldomButCountEveryStep) {
  IImportProgress* progress = DoXImportProgress(nullptr, true);
  ASSERT_NE(progress, nullptr);
  constexpr int kSteps = 2000;
  progress->Start(true, kSteps);
  int passes = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++passes; });
  ticker.start(0);
  for (int i = 1; i <= kSteps; ++i) ASSERT_TRUE(progress->Step(i));
  EXPECT_GE(passes, 1);
  EXPECT_LT(passes, kSteps / 10);
  EXPECT_EQ(qobject_cast<QProgressBar*>(Item(progress, CProgressDlg::IDC_PROGRESS))->value(), kSteps);
  progress->Close();
}

TEST(ImportProgressTest, WithoutCancelTheBarSpansTheWidth) {
  IImportProgress* progress = DoXImportProgress(nullptr, false);
  ASSERT_NE(progress, nullptr);
  progress->Start(true, 5);
  QWidget* cancel = Item(progress, IDCANCEL);
  QWidget* bar = Item(progress, CProgressDlg::IDC_PROGRESS);
  EXPECT_FALSE(cancel->isVisibleTo(bar->parentWidget()));
  EXPECT_EQ(bar->geometry().right(), cancel->geometry().right());
  progress->Close();
}

using StatisticDlgTest = ImportFixture;

TEST_F(StatisticDlgTest, EachMessageShowsOnOneLineWithThePictureOfItsKind) {
  CWizardManager manager(db.get());
  manager.GetStatisticInfo().Add(kMessageNotice, u"Read 40 records", 40);
  manager.GetStatisticInfo().Add(kMessageError, u"Line one\r\nline\ttwo", 7);
  manager.GetStatisticInfo().Add(kMessageWarning, u"Blank names", -1);
  CStatisticDlg dialog(&manager, nullptr);
  struct Row {
    std::string text;
    int image;
    DWORD_PTR data;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> rows;
  int pictures = 0;
  QTimer::singleShot(0, [&] {
    CListCtrl list(dialog.GetDlgItem(CStatisticDlg::IDC_MESSAGES)->GetSafeHwnd());
    for (int i = 0; i < list.GetItemCount(); ++i)
      rows.push_back({Narrow(list.GetItemText(i, 0)), list.GetItemImage(i), list.GetItemData(i)});
    pictures = list.GetImageList(LVSIL_SMALL)->GetImageCount();
    dialog.EndDialog(IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  const std::vector<Row> expected = {
      {"Read 40 records", 0, 40}, {"Line one  line two", 2, 7}, {"Blank names", 1, DWORD_PTR(LONG(-1))}};
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(pictures, 4);
}

}  // namespace
