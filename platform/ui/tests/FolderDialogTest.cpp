// The file dialog in folder mode: OK with no name takes the folder shown; a folder typed is
// opened first, and OK then takes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <string>

#include "platform/ui/FolderDialog.h"

namespace {

namespace fs = std::filesystem;

TEST(FolderDialogTest, OkTakesTheFolderShownOrTheOneTypedIntoIt) {
  char name[] = "/tmp/zt-folderdialog-XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  const fs::path root = name;
  fs::create_directories(root / "photos");
  struct Case {
    const char16_t* typed;
    fs::path chosen;
  } const cases[] = {{u"", root}, {u"photos", root / "photos"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.typed));
    CFolderDialog dialog(u"Select target location:", CString(root.u16string().c_str()), nullptr);
    QTimer::singleShot(0, [&] {
      if (*c.typed) {
        dialog.GetDlgItem(IDC_FD_NAME)->SetWindowText(c.typed);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
      }
      dialog.SendMessage(WM_COMMAND, IDOK, 0);
      if (dialog.GetSafeHwnd() && dialog.GetSafeHwnd()->isVisible()) dialog.EndDialog(IDCANCEL);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFolder(), CString(c.chosen.u16string().c_str()));
  }
  fs::remove_all(root);
}

}  // namespace
