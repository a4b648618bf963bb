// The photo manager's sheet on the offscreen platform: a rule set up on the page, its names and
// icons per person, OK writing the pictures and the rules, Cancel and a cancelled wait for
// downloads changing nothing, and the question that adds a picture field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "PhotoChartFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PropertySheet.h"
#include "wizard/photos/CPhotoList.h"
#include "wizard/photos/CPhotoMgrSheet.h"

namespace {

using namespace PhotoManager;
using Page = CPhotoMgrPg;

struct PhotoManagerSheetTest : PhotoChartFixture {
  // Shows the sheet, runs the script once the page has run its rules, then closes with `close`.
  INT_PTR Run(CPhotoMgrSheet& sheet, const std::function<void(CPhotoMgrPg&)>& script, int close = IDOK) {
    QTimer::singleShot(0, [&] {
      QTimer::singleShot(0, [&] {
        script(sheet.GetMainPage());
        sheet.SendMessage(WM_COMMAND, WPARAM(close), 0);
      });
    });
    return sheet.DoModal();
  }
  static CComboBox Combo(CWnd& page, int id) { return CComboBox(page.GetDlgItem(id)->GetSafeHwnd()); }
  static void Choose(CWnd& page, int id, int index) {
    Combo(page, id).SetCurSel(index);
    // With the control, or code 1 would count as an accelerator's command.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), WORD(CBN_SELCHANGE)), LPARAM(page.GetDlgItem(id)->GetSafeHwnd()));
  }
  static void Click(CWnd& page, int id) { page.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), WORD(BN_CLICKED)), 0); }
  static void Type(CWnd& page, int id, const CString& text) {
    page.GetDlgItem(id)->SetWindowText(text);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), WORD(EN_CHANGE)), 0);
  }
  static CString Text(CWnd& page, int id) { return page.GetDlgItem(id)->GetWindowText(); }
  // The generation field Full Name, template Last, ".png", the test's folder.
  void SetUpRule(CPhotoMgrPg& page, const CString& location) {
    CComboBox fields = Combo(page, Page::IDC_GEN_FIELD);
    for (int index = 0; index < fields.GetCount(); ++index)
      if (LONG(fields.GetItemData(index)) == name) Choose(page, Page::IDC_GEN_FIELD, index);
    Choose(page, Page::IDC_NAME_TEMPLATE, 0);
    Choose(page, Page::IDC_FILE_TYPE, 7);
    Type(page, Page::IDC_LOCATION, location);
  }
  HTREEITEM RowOf(CPhotoList& list, XChPosition* box) const {
    XPtr<XChRecord> record;
    box->GetRecord(&record);
    for (HTREEITEM row : list.Rows())
      if (list.GetRecord(row) == record.get()) return row;
    return nullptr;
  }
  int IconOf(CPhotoList& list, XChPosition* box) const {
    int image = -2, selected = -2;
    list.GetItemImage(RowOf(list, box), image, selected);
    return image;
  }
};

TEST_F(PhotoManagerSheetTest, GenerateShowsNamesAndIconsAndOkWritesPicturesAndRules) {
  CPhotoMgrSheet sheet(chart.get(), nullptr);
  const CString base = FromUtf8(folder.Path().string());
  ASSERT_EQ(Run(sheet, [&](CPhotoMgrPg& page) {
              CPhotoList& list = *page.GetPhotoList();
              EXPECT_EQ(list.Rows().size(), 4u);
              EXPECT_FALSE(sheet.GetDlgItem(IDOK)->IsWindowEnabled()) << "nothing generated yet";
              SetUpRule(page, base);
              Click(page, Page::IDC_GENERATE);
              const int column = list.GetFieldColumn(photo);
              EXPECT_EQ(list.GetItemText(RowOf(list, top.get()), column), CString(u"Smith.png"));
              EXPECT_EQ(list.GetItemText(RowOf(list, lee.get()), column), CString(u"Lee.png"));
              EXPECT_EQ(IconOf(list, top.get()), CPhotoList::eReady);
              EXPECT_EQ(IconOf(list, brown.get()), CPhotoList::eReady);
              EXPECT_EQ(IconOf(list, lee.get()), CPhotoList::eFailed);
              EXPECT_TRUE(sheet.GetDlgItem(IDOK)->IsWindowEnabled());
            }),
            IDOK);
  ASSERT_FALSE(sheet.IsUserCancel());
  ASSERT_TRUE(sheet.DoPhotoGeneration());
  constexpr BYTE kStored = 3;
  EXPECT_EQ(KindOf(top.get()), kStored);
  EXPECT_EQ(KindOf(brown.get()), kStored);
  EXPECT_EQ(KindOf(lee.get()), 0) << "no picture for Lee";

  CPhotoMgr stored(chart.get());
  ASSERT_TRUE(stored.LoadInfo());
  const CPhotoGenInfo7* rule = stored.GetGenInfo(photo);
  EXPECT_EQ(rule->location, base + u"/");
  EXPECT_EQ(rule->generationFieldId, name);
  EXPECT_EQ(rule->fileType, 7);
  EXPECT_EQ(rule->storeType, ePHGEmbedded);
}

TEST_F(PhotoManagerSheetTest, StoredRulesShowAtOnceAndLevelOneListsTheTopOnly) {
  StoreRule(0, ePHGDisk, ePHGEmbedded, Folder());
  CPhotoMgrSheet sheet(chart.get(), nullptr);
  Run(sheet, [&](CPhotoMgrPg& page) {
    CPhotoList& list = *page.GetPhotoList();
    EXPECT_EQ(Text(page, Page::IDC_LOCATION), Folder());
    EXPECT_EQ(IconOf(list, top.get()), CPhotoList::eReady);
    EXPECT_EQ(IconOf(list, lee.get()), CPhotoList::eFailed);
    EXPECT_EQ(Combo(page, Page::IDC_LEVEL).GetCount(), 3) << "three levels of persons";
    Choose(page, Page::IDC_LEVEL, 0);
    ASSERT_EQ(list.Rows().size(), 1u);
    EXPECT_EQ(list.GetRecord(list.Rows()[0]), list.GetRecord(RowOf(list, top.get())));
  }, IDCANCEL);
}

TEST_F(PhotoManagerSheetTest, TargetsSetTheirLocationAndStoreType) {
  struct Case {
    int target;
    const char16_t *typed, *shown;
    int store;
  } const cases[] = {
      {Page::IDC_HTTP, u"HTTP://host/staff/", u"HTTP://host/staff/", ePHGLink},
      {Page::IDC_HTTP, u"/srv/photos", u"http://", ePHGLink},
      {Page::IDC_FTP, u"/srv/photos", u"ftp://", ePHGLink},
      {Page::IDC_DISK, u"http://host/", u"", ePHGEmbedded},
  };
  CPhotoMgrSheet sheet(chart.get(), nullptr);
  Run(sheet, [&](CPhotoMgrPg& page) {
    for (const Case& c : cases) {
      SCOPED_TRACE(ToUtf8(c.typed));
      Type(page, Page::IDC_LOCATION, c.typed);
      Click(page, c.target);
      EXPECT_EQ(Text(page, Page::IDC_LOCATION), CString(c.shown));
      EXPECT_EQ(Combo(page, Page::IDC_STORE_TYPE).GetCurSel(), c.store);
      EXPECT_EQ(page.GetDlgItem(Page::IDC_BROWSE)->IsWindowEnabled(), c.target != Page::IDC_HTTP);
    }
  }, IDCANCEL);
}

TEST_F(PhotoManagerSheetTest, GenerateStoresTheLocationAsAFolder) {
  struct Case {
    int target;
    const char16_t *typed, *stored;
  } const cases[] = {
      {Page::IDC_DISK, u" /srv/photos ", u"/srv/photos/"},
      {Page::IDC_DISK, u"/srv/photos/", u"/srv/photos/"},
      {Page::IDC_FTP, u"ftp://127.0.0.1/photos", u"ftp://127.0.0.1/photos/"},
      {Page::IDC_DISK, u"   ", u""},
  };
  CPhotoMgrSheet sheet(chart.get(), nullptr);
  Run(sheet, [&](CPhotoMgrPg& page) {
    for (const Case& c : cases) {
      SCOPED_TRACE(ToUtf8(c.typed));
      Click(page, c.target);
      SetUpRule(page, c.typed);
      Click(page, Page::IDC_GENERATE);
      EXPECT_EQ(sheet.GetPhotoMgr()->GetGenInfo(photo)->location, CString(c.stored));
    }
  }, IDCANCEL);
}

TEST_F(PhotoManagerSheetTest, CancelLeavesTheChartAndItsRules) {
  CPhotoMgrSheet sheet(chart.get(), nullptr);
  ASSERT_EQ(Run(sheet, [&](CPhotoMgrPg& page) {
              SetUpRule(page, FromUtf8(folder.Path().string()));
              Click(page, Page::IDC_GENERATE);
            }, IDCANCEL),
            IDCANCEL);
  EXPECT_EQ(KindOf(top.get()), 0);
  std::vector<LONG> ids;
  EXPECT_FALSE(GetPhotoManagerGenFields(chart.get(), ids));
}

// OK waits for embedded web pictures under "Downloading..."; Escape on its Cancel ends the run
// with the chart and its rules as they were.
TEST_F(PhotoManagerSheetTest, EscapeOnTheDownloadsCancelLeavesTheChartAndItsRules) {
  // It takes the connections and never answers.
  const int silent = ftptest::Listen(0);
  ASSERT_GE(silent, 0);
  const CString address = FromUtf8("http://127.0.0.1:" + std::to_string(ftptest::PortOf(silent)) + "/");
  bool waited = false;
  QTimer downloads;
  QObject::connect(&downloads, &QTimer::timeout, [&] {
    CWnd* dialog = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && window->windowTitle() == "Downloading...") dialog = CWnd::FromHandle(window);
    if (!dialog) return;
    downloads.stop();
    waited = true;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog->GetDlgItem(IDCANCEL)->GetSafeHwnd(), &escape);
  });
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_NE(sheet, nullptr);
      auto& page = dynamic_cast<CPhotoMgrPg&>(*sheet->GetPage(0));
      Click(page, Page::IDC_HTTP);
      SetUpRule(page, address);
      Choose(page, Page::IDC_STORE_TYPE, 0);  // Embedded
      Click(page, Page::IDC_GENERATE);
      downloads.start(20);
      sheet->SendMessage(WM_COMMAND, IDOK, 0);
    });
  });
  EXPECT_FALSE(DoRunPhotoManager(chart.get(), nullptr));
  ::close(silent);
  EXPECT_TRUE(waited) << "OK waits for the downloads";
  EXPECT_EQ(KindOf(top.get()), 0);
  std::vector<LONG> ids;
  EXPECT_FALSE(GetPhotoManagerGenFields(chart.get(), ids));
}

TEST_F(PhotoManagerSheetTest, AddFieldQuestionAnswersYesWithTheCheckboxOrNo) {
  struct Case {
    bool uncheck;
    const char* button;
    bool answered, toBoxes;
  } const cases[] = {{false, "&Yes", true, true}, {true, "&Yes", true, false}, {false, "&No", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (c.uncheck && button->text().startsWith("Add new field")) button->click();
      for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->text() == c.button) button->click();
    });
    bool toBoxes = false;
    EXPECT_EQ(DoShowAddFieldMessageBox(toBoxes), c.answered);
    EXPECT_EQ(toBoxes, c.toBoxes);
  }
}

}  // namespace
