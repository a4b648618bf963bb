// The save dialog's choice of what to save follows the file type and the folder; the settings
// dialog hands back the options ticked.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>

#include "ModalWatcher.h"
#include "TempRegistry.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/SaveEncodingMgr.h"
#include "ZTViewCtrl/SaveTypeDialog.h"
#include "platform/ui/WinApp.h"

namespace {

namespace fs = std::filesystem;

CWnd* Item(QWidget* dialog, int id) { return CWnd::FromHandle(dialog)->GetDlgItem(id); }
template <class Widget>
Widget* Control(QWidget* dialog, int id) {
  return qobject_cast<Widget*>(Item(dialog, id)->GetSafeHwnd());
}

// Project, chart, sub-chart and selection for file type 0; the chart alone for 1; nothing for 2.
struct CChartSaveTypes : ISaveTypeMgr {
  DWORD GetSaveTypes(int type) override { return type == 0 ? 0xF : type == 1 ? 0x2 : 0; }
  bool HasSaveTypes(int type) override { return GetSaveTypes(type) != 0; }
  int GetCount() override { return 4; }
  DWORD_PTR GetItemData(int index) override { return DWORD_PTR(index); }
  void GetName(int index, CString& name) override {
    const CString names[] = {CFDStrings::GetSaveProjectString(), CFDStrings::GetSaveChartString(),
                             CFDStrings::GetSaveSubchartString(), CFDStrings::GetSaveSelectionString()};
    name = names[index];
  }
  void GetCaption(CString& caption) override { caption = CFDStrings::GetSaveWhatCaption(); }
  bool HasSettings() override { return true; }
  bool IsSettingsEnabled(int type) override { return type == 0; }
  void ShowSettings(int type, int) override { settingsShown.push_back(type); }
  bool GetTemplateFileTypes(std::vector<int>& types) override {
    types = {0};
    return true;
  }
  std::vector<int> settingsShown;
};

struct Shown {
  std::vector<std::string> choices;
  bool enabled, rowVisible, settingsVisible, settingsEnabled;
  bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  for (const auto& c : s.choices) out << c << ",";
  return out << s.enabled << s.rowVisible << s.settingsVisible << s.settingsEnabled;
}

Shown Look(QWidget* dialog) {
  auto* combo = Control<QComboBox>(dialog, CSaveTypeDialog::IDC_SAVE_TYPE);
  Shown shown{{},
              combo->isEnabled(),
              combo->isVisible(),
              Item(dialog, CSaveTypeDialog::IDC_SETTINGS)->IsWindowVisible() != 0,
              Item(dialog, CSaveTypeDialog::IDC_SETTINGS)->IsWindowEnabled() != 0};
  for (int i = 0; i < combo->count(); ++i) shown.choices.push_back(combo->itemText(i).toStdString());
  return shown;
}

TEST(SaveTypeDialog, TheChoiceFollowsTheFileTypeAndTheTemplateFolder) {
  CTempRegistry registry;
  CWinApp app(u"SaveTypeTest");
  const fs::path charts = registry.Folder() / "charts", boxes = registry.Folder() / "Templates" / "Box";
  fs::create_directories(charts);
  fs::create_directories(boxes);
  CChartSaveTypes manager;
  std::vector<Shown> looks;
  CModalWatcher watcher([&](QWidget* dialog) {
    EXPECT_EQ(Item(dialog, CSaveTypeDialog::IDC_SAVE_TYPE_LABEL)->GetWindowText(), u"Save &what:");
    looks.push_back(Look(dialog));
    Control<QComboBox>(dialog, CSaveTypeDialog::IDC_SAVE_TYPE)->setCurrentIndex(2);
    Control<QPushButton>(dialog, CSaveTypeDialog::IDC_SETTINGS)->click();
    auto* types = Control<QComboBox>(dialog, IDC_FD_TYPE);
    types->setCurrentIndex(1);
    looks.push_back(Look(dialog));
    types->setCurrentIndex(2);
    looks.push_back(Look(dialog));
    types->setCurrentIndex(0);
    // Into a box template folder: only the selection.
    Control<QLineEdit>(dialog, IDC_FD_NAME)->setText(QString::fromStdString(boxes.string()));
    Control<QToolButton>(dialog, IDOK)->click();
    looks.push_back(Look(dialog));
    Control<QLineEdit>(dialog, IDC_FD_NAME)->setText("part");
    Control<QToolButton>(dialog, IDOK)->click();
  });
  WCHAR file[260] = {};
  const CString folder = FromUtf8(charts.string());
  tagXOFN request{};
  request.nKind = ZTFD_SAVE_TYPES | ZTFD_CHARTS;
  request.lpstrFilter = u"Chart (*.ztx)|*.ztx|Viewer (*.glx)|*.glx|Picture (*.png)|*.png||";
  request.lpstrFile = file;
  request.nMaxFile = 260;
  request.lpstrInitialDir = folder.GetString();
  request.nHelpID = DWORD(-1);
  request.pSaveTypeMgr = &manager;
  ASSERT_TRUE(CommonGetSaveFileName(&request));
  const std::vector<std::string> all{"Project", "Chart", "Sub-chart", "Selection"};
  ASSERT_EQ(looks.size(), 4u);
  EXPECT_EQ(looks[0], (Shown{all, true, true, true, true}));
  EXPECT_EQ(looks[1], (Shown{{"Chart"}, false, true, true, false}));
  // A file type without a choice hides the row (its items stay until it shows again).
  EXPECT_EQ(looks[2], (Shown{{"Chart"}, false, false, false, false}));
  EXPECT_EQ(looks[3], (Shown{{"Selection"}, false, true, true, true}));
  EXPECT_EQ(manager.settingsShown, std::vector<int>{0});
  EXPECT_EQ(ToUtf8(std::u16string_view(file)), (boxes / "part").string());
  EXPECT_EQ(request.nFileType, 0u);
  EXPECT_EQ(request.nSaveType, 3u);
}

TEST(SaveChartSettingsDlg, TheFlagsFollowTheBoxes) {
  const struct {
    int flags;
    int clicked;  // the box clicked
    int result;
  } cases[] = {{0x0, 13072, 0x8}, {0xF, 12163, 0xE}, {0x2, 13073, 0x6}};
  for (const auto& c : cases) {
    CSaveChartSettingsDlg dialog(0, c.flags, nullptr);
    QTimer::singleShot(0, [&] {
      qobject_cast<QCheckBox*>(dialog.GetDlgItem(c.clicked)->GetSafeHwnd())->click();
      qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK)->GetSafeHwnd())->click();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFlags(), c.result);
    EXPECT_EQ(dialog.GetHelpID(), 353);
  }
}

TEST(SaveTypeDialog, TheEncodingIsOfferedForTheTextTypesOnly) {
  CTempRegistry registry;
  CWinApp app(u"SaveEncodingTest");
  TSaveEncodingMgr manager;
  manager.fileTypes = {2, 3};  // after the two workbook types
  std::vector<Shown> looks;
  CModalWatcher watcher([&](QWidget* dialog) {
    EXPECT_EQ(Item(dialog, CSaveTypeDialog::IDC_SAVE_TYPE_LABEL)->GetWindowText(), u"&Encoding:");
    auto* types = Control<QComboBox>(dialog, IDC_FD_TYPE);
    auto* encoding = Control<QComboBox>(dialog, CSaveTypeDialog::IDC_SAVE_TYPE);
    looks.push_back(Look(dialog));
    types->setCurrentIndex(2);
    looks.push_back(Look(dialog));
    EXPECT_EQ(encoding->currentIndex(), 0) << "ANSI first";
    encoding->setCurrentIndex(1);
    types->setCurrentIndex(4);
    looks.push_back(Look(dialog));
    types->setCurrentIndex(3);
    looks.push_back(Look(dialog));
    encoding->setCurrentIndex(1);
    Control<QLineEdit>(dialog, IDC_FD_NAME)->setText("report");
    Control<QToolButton>(dialog, IDOK)->click();
  });
  WCHAR file[260] = {};
  const CString folder = FromUtf8(registry.Folder().string());
  tagXOFN request{};
  request.nKind = ZTFD_SAVE_TYPES;
  request.lpstrFilter = u"Excel 2007 (*.xlsx)|*.xlsx|Excel 97 (*.xls)|*.xls|Tab Separated (*.txt)|*.txt|"
                        u"Comma Separated (*.csv)|*.csv|XML (*.xml)|*.xml||";
  request.lpstrFile = file;
  request.nMaxFile = 260;
  request.lpstrInitialDir = folder.GetString();
  request.nHelpID = DWORD(-1);
  request.pSaveTypeMgr = &manager;
  ASSERT_TRUE(CommonGetSaveFileName(&request));
  ASSERT_EQ(looks.size(), 4u);
  EXPECT_FALSE(looks[0].rowVisible) << "a workbook type has no encoding";
  EXPECT_EQ(looks[1], (Shown{{"ANSI", "Unicode"}, true, true, false, false}));
  EXPECT_FALSE(looks[2].rowVisible) << "nor has XML";
  EXPECT_EQ(looks[3], looks[1]) << "the other text type shows it again";
  EXPECT_EQ(request.nFileType, 3u);
  EXPECT_EQ(request.nSaveType, DWORD(TSaveEncodingMgr::Unicode));
}

}  // namespace
