// The open dialog that chooses an import's source among the adapters' file types.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "platform/ui/FileDialog.h"
#include "wizard/CDMOpenSource.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<CAdapterInfoEx> Adapter(EAdapterSource source, const WCHAR* descriptions, const WCHAR* extensions) {
  auto adapter = std::make_unique<CAdapterInfoEx>();
  adapter->m_nSource = source;
  adapter->m_strDescriptions = descriptions;
  adapter->m_strExtensions = extensions;
  return adapter;
}

TEST(OpenSourceFilterTest, EveryAdapterFilterFollowsAllDataSources) {
  CAdapterInfoList adapters;
  adapters.push_back(Adapter(kSourceText, u"Text files (*.csv);Text files (*.txt)", u".csv;.txt"));
  adapters.push_back(Adapter(EAdapterSource(3), u"ZtLiteML files (*.xml)", u".xml"));
  adapters.push_back(Adapter(EAdapterSource(1), u"Excel workbooks (*.xlsx);Excel 97-2003 workbooks (*.xls)", u".xlsx;.xls"));
  EXPECT_EQ(ToUtf8(CDMOpenSource::FilterText(adapters).str()),
            "All Data Sources (*.csv;*.txt;*.xml;*.xlsx;*.xls;)|*.csv;*.txt;*.xml;*.xlsx;*.xls;|"
            "Text files (*.csv)|*.csv|Text files (*.txt)|*.txt|ZtLiteML files (*.xml)|*.xml|"
            "Excel workbooks (*.xlsx)|*.xlsx|Excel 97-2003 workbooks (*.xls)|*.xls||");
  EXPECT_FALSE(CDMOpenSource::HasDatabaseAdapter(adapters)) << "New Source stays hidden";
  adapters.push_back(Adapter(kSourceOdbc, u"ODBC connections (*.sql)", u".sql"));
  EXPECT_TRUE(CDMOpenSource::HasDatabaseAdapter(adapters));
}

using OpenSourceDialogTest = ImportManagerFixture;

// Over the test adapters (both read ".tab"): what the dialog refuses, and what it takes.
TEST_F(OpenSourceDialogTest, OnlyAnExistingFileOfAKnownTypeIsTaken) {
  setenv("ZT_TEST_ADAPTER", "1", 1);
  CImportManager::LoadAdaptersInfo(true);
  std::ofstream(folder / "staff.tab") << "name\tmanager\n";
  std::ofstream(folder / "notes.xyz") << "text\n";
  fs::create_directories(folder / "people.tab");
  fs::create_symlink(folder / "gone.tab", folder / "dangling.tab");
  const struct {
    const char* name;
    const char* message;  // the start of the box shown, empty for none
  } refused[] = {{"missing.tab", "missing.tab"}, {"dangling.tab", ""}, {"people.tab", ""}, {"notes.xyz", "Invalid import data source."}};
  std::vector<std::string> stayed;
  manager->SetLastPath(FromUtf8(folder.string()));
  CDMOpenSource dialog(manager.get(), nullptr);
  QTimer::singleShot(0, [&] {
    QWidget* shown = QApplication::activeModalWidget();
    ASSERT_TRUE(shown);
    // Whole paths: a folder's name opens the folder.
    const auto submit = [&](const char* name) {
      qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_FD_NAME)->GetSafeHwnd())->setText(QString::fromStdString((folder / name).string()));
      qobject_cast<QToolButton*>(dialog.GetDlgItem(IDOK)->GetSafeHwnd())->click();
    };
    for (const auto& row : refused) {
      boxes.clear();
      submit(row.name);
      if (shown->isVisible()) stayed.push_back(row.name);
      if (*row.message) {
        EXPECT_FALSE(boxes.empty()) << row.name;
        if (!boxes.empty()) EXPECT_NE(boxes[0].find(row.message), std::string::npos) << boxes[0];
      }
      if (std::string(row.name) == "dangling.tab") {
        ASSERT_FALSE(boxes.empty());
        EXPECT_NE(boxes[0].find("File not found."), std::string::npos);
      }
    }
    submit("staff.tab");
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(stayed, (std::vector<std::string>{"missing.tab", "dangling.tab", "people.tab", "notes.xyz"}));
  ASSERT_TRUE(dialog.IsSourceChosen());
  EXPECT_EQ(Narrow(dialog.GetChosenAdapter()->m_strName), "Zentara tab-Adapter B") << "the adapter found last";
  EXPECT_EQ(Narrow(manager->GetInputSource()), (folder / "staff.tab").string());
  EXPECT_EQ(manager->GetAdapterDLL(), dialog.GetChosenAdapter()->m_strPath);
  unsetenv("ZT_TEST_ADAPTER");
  CImportManager::LoadAdaptersInfo(true);
}

}  // namespace
