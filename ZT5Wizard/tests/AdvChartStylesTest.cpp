// The advanced chart styles dialog: the layout style code it opens with, the one it builds from
// the choices, and what it tells the status bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "publish/dialogs/CAdvChartStylesDlg.h"

namespace {

struct CStatusLog : IDrawStatusString {
  void drawStatusString(const CString& text) override { shown.push_back(ToUtf8(text.str())); }
  std::vector<std::string> shown;
};

template <class T>
T* StylesItem(CDialog& dialog, int id) {
  CWnd* item = dialog.GetDlgItem(id);
  return item ? qobject_cast<T*>(item->GetSafeHwnd()) : nullptr;
}

// Opens the dialog on `code`, lets `choose` work its controls, and ends it with the button.
LONG Choose(LONG code, int button, const std::function<void(CAdvChartStylesDlg&)>& choose = nullptr) {
  CAdvChartStylesDlg dialog(code, nullptr);
  QTimer::singleShot(0, [&] {
    if (choose) choose(dialog);
    StylesItem<QPushButton>(dialog, button)->click();
  });
  return dialog.DoModal() == IDOK ? dialog.GetStyleCode() : -1;
}

void PickRows(CAdvChartStylesDlg& dialog, int count) {
  QListWidget* rows = StylesItem<QListWidget>(dialog, CAdvChartStylesDlg::IDC_ROW_COUNT);
  ASSERT_TRUE(rows);
  const auto found = rows->findItems(QString::number(count), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  rows->setCurrentItem(found.front());
}

TEST(AdvChartStylesTest, TheCodeOpensAsItsChoicesAndTheChoicesBuildTheCode) {
  const struct {
    LONG code;
    int rows, tree, align, banding;
  } cases[] = {
      {8, 4, 0, 0, 0},           {9, 4, 1, 0, 0},          {131382, 4, 1, 1, 0},   {524886, 16, 0, 2, 1},
      {0x30316, 6, 1, 0, 1},     {22 | 0x400 | 0x40, 6, 0, 2, 0}, {3, 6, 0, 0, 0}, {0x30017, 6, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const CAdvChartStylesDlg dialog(c.code, nullptr);
    EXPECT_EQ(dialog.m_boxesPerRow, c.rows) << c.code;
    EXPECT_EQ(dialog.m_tree, c.tree) << c.code;
    EXPECT_EQ(dialog.m_align, c.align) << c.code;
    EXPECT_EQ(dialog.m_banding, c.banding) << c.code;
  }
  for (const LONG code : {8, 9, 131382, 524886, 0x30316})
    EXPECT_EQ(CAdvChartStylesDlg(code, nullptr).GetStyleCode(), code);
}

TEST(AdvChartStylesTest, OkReturnsTheChosenCodeAndCancelNone) {
  EXPECT_EQ(Choose(8, IDOK), 8);
  EXPECT_EQ(Choose(8, IDOK, [](CAdvChartStylesDlg& dialog) {
              StylesItem<QRadioButton>(dialog, CAdvChartStylesDlg::IDC_TREE)->click();
              StylesItem<QRadioButton>(dialog, CAdvChartStylesDlg::IDC_CENTER)->click();
            }),
            131382);
  EXPECT_EQ(Choose(9, IDOK, [](CAdvChartStylesDlg& dialog) {
              PickRows(dialog, 16);
              StylesItem<QRadioButton>(dialog, CAdvChartStylesDlg::IDC_LINE)->click();
              StylesItem<QRadioButton>(dialog, CAdvChartStylesDlg::IDC_RIGHT)->click();
              StylesItem<QCheckBox>(dialog, CAdvChartStylesDlg::IDC_BANDING)->click();
            }),
            524886);
  EXPECT_EQ(Choose(8, IDCANCEL, [](CAdvChartStylesDlg& dialog) { PickRows(dialog, 12); }), -1);
}

TEST(AdvChartStylesTest, TheRowsListStartsAtTheCurrentCountAndThePicturesNameTheirLayouts) {
  CStatusLog status;
  CAdvChartStylesDlg dialog(22 | (10 << 15), &status);
  QTimer::singleShot(0, [&] {
    QListWidget* rows = StylesItem<QListWidget>(dialog, CAdvChartStylesDlg::IDC_ROW_COUNT);
    ASSERT_TRUE(rows && rows->currentItem());
    EXPECT_EQ(rows->count(), 7);
    EXPECT_EQ(rows->currentItem()->text().toStdString(), "10");
    QRadioButton* tree = StylesItem<QRadioButton>(dialog, CAdvChartStylesDlg::IDC_TREE);
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree, &move);
    StylesItem<QPushButton>(dialog, IDCANCEL)->click();
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(status.shown, std::vector<std::string>{"MultiColumn"});
  EXPECT_EQ(CAdvChartStylesDlg(22 | (9 << 15), nullptr).m_boxesPerRow, 6) << "an odd count is no code the dialog makes";
}

}  // namespace
