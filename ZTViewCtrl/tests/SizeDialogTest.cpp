// The resizable dialog keeps its grip in the corner and stops at its template's size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "ZTViewCtrl/SizeDialog.h"

namespace {

constexpr DLGITEMTEMPLATE kItems[] = {{EDlgItemKind::Button, IDOK, u"OK", 60, 30, 50, 14, BS_DEFPUSHBUTTON}};
constexpr DLGTEMPLATE kSizeDialog{600, u"Sizes", WS_POPUP | WS_CAPTION | WS_SYSMENU, 120, 50, u"MS Shell Dlg", 8, kItems, 1};

TEST(SizeDialog, TheGripStaysInTheCornerAndTheDialogStopsAtItsMinimum) {
  for (const bool statusBar : {false, true}) {
    CSizeDialog dialog(kSizeDialog, nullptr, statusBar);
    std::vector<std::pair<CRect, QSize>> seen;
    QTimer::singleShot(0, [&] {
      QWidget* widget = dialog.GetSafeHwnd();
      const QSize minimum = widget->size();
      for (const QSize size : {minimum, QSize(400, 300), QSize(minimum.width() - 50, 300)}) {
        widget->resize(size);
        QApplication::processEvents();
        seen.emplace_back(dialog.GetGripRect(), widget->size());
      }
      dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(seen.size(), 3u);
    // Narrower than the template is not possible.
    EXPECT_EQ(seen[2].second.width(), seen[0].second.width()) << statusBar;
    EXPECT_EQ(seen[1].second, QSize(400, 300));
    for (const auto& [grip, size] : seen) {
      EXPECT_EQ(grip.right, size.width()) << statusBar;
      EXPECT_EQ(grip.bottom, size.height()) << statusBar;
      EXPECT_FALSE(grip.IsRectEmpty());
      if (statusBar) EXPECT_EQ(grip.left, 0);
    }
  }
}

}  // namespace
