#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DBAdapters/DefinitionFile.h"
#include "SapFixture.h"
#include "ZT5Wizard/CSapConnPropSheet.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateTimeCtrl.h"

namespace {

using SapConnectionSheetTest = SapFixture;

constexpr int kServer = 4659, kSystem = 4661, kClient = 4662, kUser = 4664, kPassword = 4665, kView = 4666, kObjectType = 4668,
              kBeginDate = 4671, kOutput = 4675, kSavePassword = 4689;

void Type(CWnd& page, int id, const std::string& text) {
  qobject_cast<QLineEdit*>(page.GetDlgItem(id)->GetSafeHwnd())->setText(QString::fromStdString(text));
}

bool NextOffered(CPropertySheet& sheet) { return sheet.GetDlgItem(ID_WIZNEXT)->IsWindowEnabled() != FALSE; }

// The sheet over `path`, shown; `steps` run once it shows, then it is cancelled unless they ended it.
INT_PTR RunSheet(CWizardManager* manager, const CString& path, const std::function<void(CSapConnPropSheet&)>& steps) {
  CSapConnPropSheet sheet(manager, CSapConnPropSheet::kCaption, false, path);
  QTimer::singleShot(0, [&] {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    steps(sheet);
    if (sheet.GetSafeHwnd() && sheet.GetSafeHwnd()->isVisible()) sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  return sheet.DoModal();
}

void FillLogon(CWnd& page, const std::string& password) {
  for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{
           {kServer, "sap.example.com"}, {kSystem, "00"}, {kClient, "100"}, {kUser, "hr"}, {kPassword, password}})
    Type(page, id, text);
}

TEST_F(SapConnectionSheetTest, NextWaitsForEveryRequiredField) {
  const std::vector<int> required{kServer, kSystem, kClient, kUser, kPassword, kView};
  for (const int left : required) {
    SCOPED_TRACE(left);
    bool before = true, after = false;
    RunSheet(manager.get(), u"", [&](CSapConnPropSheet& sheet) {
      CWnd& page = *sheet.GetPage(0);
      for (const int id : required)
        if (id != left) Type(page, id, "x");
      Type(page, left, "   ");
      before = NextOffered(sheet);
      Type(page, left, "5");
      after = NextOffered(sheet);
    });
    EXPECT_FALSE(before) << "a blank required field";
    EXPECT_TRUE(after);
  }
}

TEST_F(SapConnectionSheetTest, AStoredDateIsTakenOnlyInItsFormAndADayPastTheMonthRollsOver) {
  const struct {
    const char* stored;
    bool taken;
    int year, month, day;
  } cases[] = {{"13/4/2007", false, 0, 0, 0}, {"0/1/2007", false, 0, 0, 0}, {"2007", false, 0, 0, 0},
               {"/4/2007", false, 0, 0, 0},   {"4//2007", false, 0, 0, 0},  {"1/1/1899", false, 0, 0, 0},
               {"2/29/2008", true, 2008, 2, 29}, {"2/30/2007", true, 2007, 3, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    dbadapter::CIniFile file;
    auto query = std::make_unique<dbadapter::CIniSection>(u"QUERY");
    query->Append({u"Begin Date", FromUtf8(c.stored)});
    query->Append({u"Object Type", u"2"});
    file.SetSection(std::move(query));
    const std::filesystem::path path = folder / "dates.saphr";
    ASSERT_TRUE(file.Save(FromUtf8(path.string())));
    bool taken = false;
    int year = 0, month = 0, day = 0;
    std::string type;
    RunSheet(manager.get(), FromUtf8(path.string()), [&](CSapConnPropSheet& sheet) {
      // The picker is made by the page, not by its template.
      auto* picker = dynamic_cast<CDateTimeCtrl*>(sheet.GetPage(0)->CWnd::GetDlgItem(kBeginDate));
      ASSERT_NE(picker, nullptr);
      taken = picker->GetDate(year, month, day);
      type = qobject_cast<QComboBox*>(sheet.GetPage(0)->GetDlgItem(kObjectType)->GetSafeHwnd())->currentText().toStdString();
    });
    EXPECT_EQ(taken, c.taken);
    if (c.taken) EXPECT_EQ(std::vector<int>({year, month, day}), std::vector<int>({c.year, c.month, c.day}));
    EXPECT_EQ(type, "Position");
  }
}

TEST_F(SapConnectionSheetTest, TheLogonTestLeavesThePageOnlyWithTheRightPassword) {
  CImportManager::LoadAdaptersInfo(true);
  Define("test.txt", std::string("1\nname\nchar\nAda\n"));
  for (const auto& [typed, leaves] : {std::pair<std::string, bool>{"secret", true}, {"guess", false}}) {
    const std::string password = typed;
    SCOPED_TRACE(password);
    std::filesystem::remove(record);
    int shown = -1;
    RunSheet(manager.get(), u"", [&](CSapConnPropSheet& sheet) {
      CWnd& page = *sheet.GetPage(0);
      FillLogon(page, password);
      Type(page, kView, (folder / "test.txt").string());
      sheet.SendMessage(WM_COMMAND, ID_WIZNEXT, 0);
      shown = sheet.GetActiveIndex();
    });
    EXPECT_EQ(shown, leaves ? 1 : 0);
    ASSERT_FALSE(Arguments().empty()) << "the adapter ran SapAssist";
    EXPECT_EQ(Arguments().back(), "OnlyTestConnect");
    EXPECT_EQ(manager->GetParamLong(1224, -1), 0) << "the test switch is off again";
  }
}

TEST_F(SapConnectionSheetTest, FinishWritesThePasswordOnlyWhenAskedAndTheWarningAsksOnce) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    const std::filesystem::path saved = folder / (keep ? "kept.saphr" : "plain.saphr");
    std::vector<std::string> asked;
    CMessageBoxScript answers([&](const MessageBoxRequest& box) {
      asked.push_back(Narrow(box.text));
      return asked.size() == 1 ? IDNO : IDYES;
    });
    CString folderChosen;
    const INT_PTR result = RunSheet(manager.get(), u"", [&](CSapConnPropSheet& sheet) {
      CWnd& page = *sheet.GetPage(0);
      FillLogon(page, "secret");
      Type(page, kView, "V1");
      // Past the logon test straight to the last page.
      sheet.SetActivePage(1);
      CWnd& last = *sheet.GetPage(1);
      Type(last, kOutput, saved.string());
      auto* box = qobject_cast<QAbstractButton*>(last.GetDlgItem(kSavePassword)->GetSafeHwnd());
      if (keep) {
        box->click();
        EXPECT_FALSE(box->isChecked()) << "No leaves the box unticked";
        box->click();
        EXPECT_TRUE(box->isChecked());
      }
      sheet.SendMessage(WM_COMMAND, ID_WIZFINISH, 0);
      folderChosen = sheet.GetOutputFolder();
    });
    EXPECT_EQ(result, ID_WIZFINISH);
    EXPECT_EQ(asked.size(), keep ? 1u : 0u) << "the warning asks once";
    EXPECT_EQ(Narrow(folderChosen), folder.string() + "/");
    const dbadapter::CIniFile file(FromUtf8(saved.string()));
    ASSERT_NE(file.GetSection(u"CONNECT"), nullptr);
    const std::string stored = Narrow(file.GetSection(u"CONNECT")->GetValue(u"Password"));
    EXPECT_EQ(!stored.empty(), keep);
    if (keep) EXPECT_NE(stored, "secret") << "kept sealed";
    EXPECT_EQ(Narrow(file.GetSection(u"QUERY")->GetValue(u"Delete temp files")), "True");
    EXPECT_EQ(Narrow(file.GetSection(u"QUERY")->GetValue(u"View")), "V1");
  }
}

TEST(SapConnPropSheetTest, AFolderPartIsWhatStaysOfAPath) {
  for (const auto& [path, folder] : std::vector<std::pair<std::u16string, std::u16string>>{
           {u"/home/ann/zt.saphr", u"/home/ann/"}, {u"C:\\charts\\zt.saphr", u"C:\\charts\\"}, {u"zt.saphr", u""}}) {
    CString text(path.c_str());
    CSapConnPropSheet::StripFileName(text);
    EXPECT_EQ(text, CString(folder.c_str()));
  }
}

}  // namespace
