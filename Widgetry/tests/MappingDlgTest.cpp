// The Mapping dialog: Value texts checked before every action, keys that do not convert reported
// at OK with the dialog kept open, and a removed default row that never stays the default.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "Widgetry/ImagePreview.h"
#include "Widgetry/MappingDlg.h"
#include "VLZtxx/CMapsTo6.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ToolTipCtrl.h"
#include "XlBridge/ExportExcel.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/ZTFileDialog.h"
#include "platform/ui/Keyboard.h"

namespace {

using CMapRow = CCmnFieldDef::CMapRow;

class MappingDlgTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_LE(XCreateProject(&project, &host, false, nullptr), kFailureAbove);
    list = std::make_unique<CCmnFieldDefList>(project.get());
    level = list->addNewField(efsNumber, u"Level", false, false);
    mapped = list->addNewField(EFieldSchema(efsGeneral | efsCalculated), u"Band", false, false);
    mapped->doSetMappedFD(level);
    for (auto [key, value] : {std::pair{u"1", u"Junior"}, std::pair{u"2", u"Senior"}}) {
      auto* row = new CMapRow;
      row->setKey(key, false);
      row->setValue(value, false);
      mapped->GetMappedList().push_back(row);
    }
    first = mapped->GetMappedList().front();
    mapped->doSetDefault(first);
  }
  INT_PTR Run(const std::function<void(CMappingDlg&)>& steps) {
    shown.clear();
    CMessageBoxScript script([&](const MessageBoxRequest& request) {
      shown.push_back(ToUtf8(request.text.str()));
      return request.type & MB_YESNO ? IDYES : IDOK;
    });
    CCGridDefineLabels owner(*list, nullptr, nullptr);
    CMappingDlg dialog(mapped, &owner);
    QTimer::singleShot(0, [&] {
      steps(dialog);
      if (dialog.GetSafeHwnd() && dialog.GetSafeHwnd()->isVisible()) dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    return dialog.DoModal();
  }
  static void Ok(CMappingDlg& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); }

  CNullHost host;
  XPtr<XProject> project;
  std::unique_ptr<CCmnFieldDefList> list;
  CCmnFieldDef *level = nullptr, *mapped = nullptr;
  CMapRow* first = nullptr;
  std::vector<std::string> shown;
};

TEST_F(MappingDlgTest, EmptyAndRepeatedValuesAreRefusedBeforeTheNextAction) {
  Run([&](CMappingDlg& dialog) {
    dialog.OnAdd();
    dialog.table()->CancelEditing();
    dialog.OnAdd();  // the new row's Value is still empty
    EXPECT_EQ(dialog.workingRows().size(), 3u);
    dialog.workingRows().back()->setKey(u"2", true);
    dialog.OnAdd();
    EXPECT_EQ(dialog.workingRows().size(), 3u);
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"Value cannot be empty", "Value must be unique"}));
  // Cancel: the field is as it was.
  EXPECT_EQ(mapped->GetMappedList().size(), 2u);
  EXPECT_EQ(mapped->getDefaultRow(), first);
}

TEST_F(MappingDlgTest, AKeyThatIsNoNumberIsReportedAtOkAndTheDialogStaysOpen) {
  bool openAfterReport = false;
  const INT_PTR result = Run([&](CMappingDlg& dialog) {
    dialog.workingRows()[1]->setKey(u"abc", true);
    Ok(dialog);
    openAfterReport = dialog.GetSafeHwnd()->isVisible();
    dialog.workingRows()[1]->setKey(u"3", true);
    Ok(dialog);
  });
  EXPECT_TRUE(openAfterReport);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(shown, std::vector<std::string>{"Cannot format abc as Number"});
  ASSERT_TRUE(mapped->m_map);
  EXPECT_EQ(mapped->m_map->Count(), 2);
  EXPECT_FALSE(mapped->needRefill());
}

TEST_F(MappingDlgTest, ARemovedDefaultRowIsNoLongerTheDefaultAfterOkAndComesBackOnCancel) {
  const auto removeFirst = [&](CMappingDlg& dialog) {
    dialog.table()->SetCurrentCell(1, CMapTable::ecValue);
    dialog.OnDelete();
  };
  Run(removeFirst);  // and Cancel
  EXPECT_EQ(mapped->getDefaultRow(), first);
  EXPECT_EQ(mapped->GetMappedList().size(), 2u);
  Run([&](CMappingDlg& dialog) {
    removeFirst(dialog);
    Ok(dialog);
  });
  EXPECT_EQ(mapped->getDefaultRow(), nullptr);
  ASSERT_EQ(mapped->GetMappedList().size(), 1u);
  EXPECT_EQ(mapped->GetMappedList().front()->getKey(CMapRow::committed).str(), u"2");
}

}  // namespace

namespace {

// The dialog that is modal now, as the system's object.
template <class Dialog>
Dialog* Modal() {
  QWidget* widget = QApplication::activeModalWidget();
  return widget ? dynamic_cast<Dialog*>(CWnd::FromHandle(widget)) : nullptr;
}

TEST_F(MappingDlgTest, AChartImportAddsTheValuesNotYetKeysWithEmptyValuesAndKeepsTheOthers) {
  // A new mapped field offers the values of its own map.
  CCmnFieldDef* source = list->addNewField(EFieldSchema(efsGeneral | efsCalculated), u"Grade", false, false);
  source->getFormula()->function = ef6Map;
  if (auto* kind = dynamic_cast<CFieldDefStyle*>(source->getProp(XP_FIELD_DEF))) kind->owner = efoComputed;
  XPtr<CMapsTo6> values(new CMapsTo6(project.get()));
  values->SetKeyType(efsGeneral, nullptr);
  values->SetValType(efsGeneral, nullptr, nullptr);
  for (auto [key, value] : {std::pair{u"k1", u"b"}, std::pair{u"k2", u"Senior"}, std::pair{u"k3", u"b"}}) {
    XVariant k, v;
    values->Key(key, k);
    v.SetString(value);
    values->SetAt(k, v, false);
  }
  source->m_map = values;
  EXPECT_EQ(CMapChartImport::ValuesOf(project.get(), source), (std::vector<CString>{u"Senior", u"b"}));
  mapped->GetMappedList().back()->setKey(u"SENIOR", false);  // a key present in other letters
  Run([&](CMappingDlg& dialog) {
    QTimer::singleShot(0, [&] {
      auto* import = Modal<CMapImport>();
      ASSERT_TRUE(import);
      CButton(import->GetDlgItem(CMapImport::IDC_FROM_FILE)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
      CButton(import->GetDlgItem(CMapImport::IDC_FROM_CHART)->GetSafeHwnd()).SetCheck(BST_CHECKED);
      QTimer::singleShot(0, [&] {
        auto* chart = Modal<CMapChartImport>();
        ASSERT_TRUE(chart);
        CComboBox fields(chart->GetDlgItem(CMapChartImport::IDC_FIELD)->GetSafeHwnd());
        for (int i = 0; i < fields.GetCount(); ++i)
          if (reinterpret_cast<CCmnFieldDef*>(fields.GetItemData(i)) == source) fields.SetCurSel(i);
        chart->SendMessage(WM_COMMAND, MAKEWPARAM(CMapChartImport::IDC_FIELD, CBN_SELCHANGE), LPARAM(fields.GetSafeHwnd()));
        EXPECT_EQ(CListCtrl(chart->GetDlgItem(CMapChartImport::IDC_PREVIEW)->GetSafeHwnd()).GetItemCount(), 2);
        chart->SendMessage(WM_COMMAND, IDOK, 0);
      });
      import->SendMessage(WM_COMMAND, IDOK, 0);
    });
    dialog.OnImport();
    ASSERT_EQ(dialog.workingRows().size(), 3u);
    EXPECT_EQ(dialog.workingRows()[1]->getValue(CMapRow::working).str(), u"Senior");  // kept
    EXPECT_EQ(dialog.workingRows()[2]->getKey(CMapRow::working).str(), u"b");
    EXPECT_TRUE(dialog.workingRows()[2]->getValue(CMapRow::working).IsEmpty());
    // The import's field becomes the key field offered for OK.
    CComboBox keys(dialog.GetDlgItem(CMappingDlg::IDC_KEY_FIELD)->GetSafeHwnd());
    ASSERT_GE(keys.GetCurSel(), 0);
    EXPECT_EQ(reinterpret_cast<CCmnFieldDef*>(keys.GetItemData(keys.GetCurSel())), source);
  });
}

}  // namespace

namespace {

// A key field of the list whose own map offers the suggestions.
CCmnFieldDef* MappedKey(CCmnFieldDefList& list, XProject* project, std::initializer_list<const char16_t*> values) {
  CCmnFieldDef* key = list.addNewField(EFieldSchema(efsGeneral | efsCalculated), u"Grade", false, false);
  key->getFormula()->function = ef6Map;
  if (auto* kind = dynamic_cast<CFieldDefStyle*>(key->getProp(XP_FIELD_DEF))) kind->owner = efoComputed;
  XPtr<CMapsTo6> map(new CMapsTo6(project));
  map->SetKeyType(efsGeneral, nullptr);
  map->SetValType(efsGeneral, nullptr, nullptr);
  int n = 0;
  for (const char16_t* value : values) {
    XVariant k, v;
    map->Key(FromUtf8("k" + std::to_string(++n)), k);
    v.SetString(value);
    map->SetAt(k, v, false);
  }
  key->m_map = map;
  return key;
}

std::vector<std::string> OfferedTexts(const std::vector<CString>& texts) {
  std::vector<std::string> out;
  for (const CString& text : texts) out.push_back(ToUtf8(text.str()));
  return out;
}

TEST_F(MappingDlgTest, TheValueListOffersTheSuggestionsNoOtherRowHasAndOpensOnAFreeBeginning) {
  mapped->doSetMappedFD(MappedKey(*list, project.get(), {u"Senior", u"Lead", u"Junior"}));
  mapped->GetMappedList().back()->setKey(u"senior", false);  // row 2 has one, in other letters
  Run([&](CMappingDlg& dialog) {
    EXPECT_EQ(dialog.suggestions().size(), 3u);
    auto* list = dynamic_cast<CGXClearCmb*>(dialog.table()->GetRegisteredControl(5450));
    ASSERT_TRUE(list);
    const struct {
      ROWCOL row;
      std::vector<std::string> offered;
    } rows[] = {{1, {"Junior", "Lead"}}, {2, {"Junior", "Lead", "Senior"}}};
    for (const auto& r : rows) {
      std::vector<CString> items;
      list->OnFillDroppedList(items, r.row, CMapTable::ecValue);
      EXPECT_EQ(OfferedTexts(items), r.offered) << r.row;
    }
    // Typing in row 1: only the beginning of a longer free suggestion opens the list.
    dialog.table()->SetCurrentCell(1, CMapTable::ecValue);
    ASSERT_TRUE(dialog.table()->StartEditing());
    const struct {
      const char16_t* typed;
      bool opens;
    } typing[] = {{u"Se", false}, {u"Lead", false}, {u"", false}, {u"le", true}};
    for (const auto& t : typing) {
      list->OnEditChanged(t.typed, 1, CMapTable::ecValue);
      EXPECT_EQ(bool(list->GetDroppedState()), t.opens) << ToUtf8(std::u16string(t.typed));
    }
    dialog.table()->CancelEditing();
  });
}

TEST_F(MappingDlgTest, TabAndArrowsWalkTheRowsAndLeaveTheGridAtItsEnds) {
  Run([&](CMappingDlg& dialog) {
    CMapTable& table = *dialog.table();
    auto focused = [&](int id) { return QApplication::focusWidget() == dialog.GetDlgItem(id)->GetSafeHwnd(); };
    const struct {
      ROWCOL row, col;
      UINT key;
      ROWCOL toRow, toCol;  // 0: the grid is left
      int focus;
    } cases[] = {
        {1, CMapTable::ecDefault, VK_TAB, 2, CMapTable::ecComparator, 0},
        {1, CMapTable::ecValue, VK_RIGHT, 1, CMapTable::ecMapsTo, 0},
        {2, CMapTable::ecComparator, VK_LEFT, 1, CMapTable::ecDefault, 0},
        {2, CMapTable::ecDefault, VK_TAB, 0, 0, CMappingDlg::IDC_ADD},
        {1, CMapTable::ecComparator, VK_LEFT, 0, 0, CMappingDlg::IDC_MATCH_CASE},
    };
    for (const auto& c : cases) {
      table.SetFocus();
      table.SetCurrentCell(c.row, c.col);
      EXPECT_TRUE(table.OnGridKeyDown(c.key, 1, 0));
      ROWCOL row = 0, col = 0;
      table.GetCurrentCell(&row, &col);
      if (c.toRow) {
        EXPECT_EQ(std::pair(row, col), std::pair(c.toRow, c.toCol)) << c.row << "," << c.col << " key " << c.key;
      } else {
        QApplication::processEvents();
        EXPECT_TRUE(focused(c.focus)) << c.row << "," << c.col << " key " << c.key;
      }
    }
    // A Value that may not stand keeps Tab where it is, with its message.
    dialog.workingRows()[1]->setKey(u"1", true);
    table.SetCurrentCell(2, CMapTable::ecValue);
    EXPECT_TRUE(table.OnGridKeyDown(VK_TAB, 1, 0));
    ROWCOL row = 0, col = 0;
    table.GetCurrentCell(&row, &col);
    EXPECT_EQ(std::pair(row, col), std::pair(ROWCOL(2), ROWCOL(CMapTable::ecValue)));
    // So does a click elsewhere; the current cell itself may be clicked.
    EXPECT_FALSE(table.OnLButtonHitRowCol(1, CMapTable::ecMapsTo, 0, CPoint()));
    EXPECT_TRUE(table.OnLButtonHitRowCol(2, CMapTable::ecValue, 0, CPoint()));
    dialog.workingRows()[1]->setKey(u"2", true);
    // Into the grid from the dialog's controls: Tab from Match Case, Shift+Tab's side from Add.
    dialog.GetDlgItem(CMappingDlg::IDC_MATCH_CASE)->SetFocus();
    QApplication::processEvents();
    MSG tab{dialog.GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0};
    EXPECT_TRUE(dialog.PreTranslateMessage(&tab));
    table.GetCurrentCell(&row, &col);
    EXPECT_EQ(std::pair(row, col), std::pair(ROWCOL(1), ROWCOL(CMapTable::ecComparator)));
    dialog.GetDlgItem(CMappingDlg::IDC_ADD)->SetFocus();
    QApplication::processEvents();
    MSG left{dialog.GetSafeHwnd(), WM_KEYDOWN, VK_LEFT, 0};
    EXPECT_TRUE(dialog.PreTranslateMessage(&left));
    table.GetCurrentCell(&row, &col);
    EXPECT_EQ(std::pair(row, col), std::pair(ROWCOL(2), ROWCOL(CMapTable::ecDefault)));
    EXPECT_EQ(ToUtf8(CToolTipCtrl::GetShownTip(dialog.GetDlgItem(CMappingDlg::IDC_UP)).str()), "Move selected map item up");
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"Value must be unique", "Value must be unique"}));
}

TEST_F(MappingDlgTest, OnlyTheLeftButtonMovesTheCurrentCell) {
  Run([&](CMappingDlg& dialog) {
    CMapTable& table = *dialog.table();
    QWidget* viewport = table.GetSafeHwnd()->findChild<QWidget*>("qt_scrollarea_viewport");
    ASSERT_TRUE(viewport);
    const CRect cell = table.CalcRectFromRowCol(2, CMapTable::ecMapsTo, 2, CMapTable::ecMapsTo);
    const QPoint at = viewport->mapFrom(table.GetSafeHwnd(), QPoint(cell.CenterPoint().x, cell.CenterPoint().y));
    for (const auto [button, moves] : {std::pair{Qt::MiddleButton, false}, std::pair{Qt::RightButton, false},
                                       std::pair{Qt::LeftButton, true}}) {
      table.SetCurrentCell(1, CMapTable::ecValue);
      QTest::mouseClick(viewport, button, Qt::NoModifier, at);
      QTest::mouseDClick(viewport, button, Qt::NoModifier, at);
      QApplication::processEvents();
      ROWCOL row = 0, col = 0;
      table.GetCurrentCell(&row, &col);
      EXPECT_EQ(std::pair(row, col), moves ? std::pair(ROWCOL(2), ROWCOL(CMapTable::ecMapsTo))
                                           : std::pair(ROWCOL(1), ROWCOL(CMapTable::ecValue)))
          << int(button);
    }
  });
  EXPECT_TRUE(shown.empty());
}

TEST_F(MappingDlgTest, AnEmptyGridTakesTheFocusWithItsFrameAndLetsTabOutToAdd) {
  mapped->doSetDefault(nullptr);
  for (CMapRow* row : mapped->GetMappedList()) delete row;
  mapped->GetMappedList().clear();
  Run([&](CMappingDlg& dialog) {
    dialog.GetDlgItem(CMappingDlg::IDC_MATCH_CASE)->SetFocus();
    QApplication::processEvents();
    MSG tab{dialog.GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0};
    EXPECT_TRUE(dialog.PreTranslateMessage(&tab));
    EXPECT_TRUE(dialog.table()->outline());
    EXPECT_TRUE(dialog.table()->OnGridKeyDown(VK_TAB, 1, 0));
    QApplication::processEvents();
    EXPECT_FALSE(dialog.table()->outline());
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(CMappingDlg::IDC_ADD)->GetSafeHwnd());
  });
}

bool g_offeredPreview = false;

BOOL g_chosenLink(tagXOFN* request) {
  g_offeredPreview = (request->nKind & ZTFD_PREVIEW) && dynamic_cast<CImagePreview*>(request->pPreview);
  const std::u16string chosen = u"https://example.org/ann.png";
  chosen.copy(request->lpstrFile, request->nMaxFile - 1);
  request->nFileType = 1;
  request->nSaveType = 1;
  return TRUE;
}

TEST_F(MappingDlgTest, APictureMapsBrowseButtonPutsTheChosenAddressInTheRow) {
  CCmnFieldDef* photo = list->addNewField(EFieldSchema(efsPicture | efsCalculated), u"Badge", false, false);
  photo->doSetMappedFD(level);
  auto* row = new CMapRow;
  row->setKey(u"1", false);
  photo->GetMappedList().push_back(row);
  CMappingDlg::SetPictureDialog(&g_chosenLink);
  CCGridDefineLabels owner(*list, nullptr, nullptr);
  CMappingDlg dialog(photo, &owner);
  QTimer::singleShot(0, [&] {
    auto* cell = dynamic_cast<CEditCtl*>(dialog.table()->GetRegisteredControl(5449));
    ASSERT_TRUE(cell && cell->browseButton());
    dialog.table()->SetCurrentCell(1, CMapTable::ecMapsTo);
    cell->OnClickedButton(cell->browseButton());
    EXPECT_EQ(ToUtf8(row->getValue(CMapRow::working).str()), "https://example.org/ann.png");
    EXPECT_TRUE(row->m_bOwnPicture && row->m_bLoader && row->m_bLinked && row->m_bNewPicture);
    EXPECT_TRUE(g_offeredPreview) << "the picture dialog shows the image preview";
    dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  dialog.DoModal();
  CMappingDlg::SetPictureDialog(nullptr);
  // A text field's Maps To has no browse button.
  Run([&](CMappingDlg& dialog) {
    auto* cell = dynamic_cast<CEditCtl*>(dialog.table()->GetRegisteredControl(5449));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->browseButton());
  });
}

}  // namespace

namespace {

std::string g_exportPath;

BOOL g_exportTo(tagXOFN* request) {
  const std::u16string chosen = FromUtf8(g_exportPath).str();
  chosen.copy(request->lpstrFile, request->nMaxFile - 1);
  return TRUE;
}

// The rows a workbook reads back as.
struct CReadRows : IHelpXlsFilling {
  void AddRow(CString first, CString second, CString, bool isDefault) override {
    rows.push_back(ToUtf8(first.str()) + "=" + ToUtf8(second.str()) + (isDefault ? "*" : ""));
  }
  bool HasHeaderRow() override { return true; }
  CString GetFileName() override { return FromUtf8(g_exportPath); }
  int GetKind() override { return 0; }
  bool IsMappingSheet() override { return true; }
  std::vector<std::string> rows;
};

TEST_F(MappingDlgTest, ExportWritesTheRowsUnderTheirHeadersAndACancelledSaveWritesNothing) {
  char folder[] = "/tmp/zt-mapexport-XXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  CMappingDlg::SetExportDialog(&g_exportTo);
  for (const char* name : {"levels.xlsx", "levels.xls"}) {
    g_exportPath = std::string(folder) + "/" + name;
    Run([&](CMappingDlg& dialog) { dialog.OnExport(); });
    CExportExcel excel;
    CReadRows read;
    ASSERT_TRUE(excel.Read(&read)) << name;
    EXPECT_EQ(read.rows, (std::vector<std::string>{"1=Junior*", "2=Senior"})) << name;
    // LibreOffice reads the same table.
    const std::string out = std::string(folder) + "/csv";
    const std::string command = "timeout 180 soffice -env:UserInstallation=file://" + std::string(folder) +
                                "/profile --headless --convert-to csv --outdir '" + out + "' '" + g_exportPath +
                                "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << name;
    std::ifstream csv(out + "/levels.csv");
    const std::string text((std::istreambuf_iterator<char>(csv)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "Value,Maps To,Default\n1,Junior,1\n2,Senior,0\n") << name;
  }
  // A save dialog left with Cancel.
  CMappingDlg::SetExportDialog([](tagXOFN*) { return BOOL(FALSE); });
  g_exportPath = std::string(folder) + "/none.xlsx";
  Run([&](CMappingDlg& dialog) { dialog.OnExport(); });
  EXPECT_FALSE(std::filesystem::exists(g_exportPath));
  CMappingDlg::SetExportDialog(nullptr);
  EXPECT_TRUE(shown.empty()) << shown.front();
  std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

std::string g_importPath;

BOOL g_importFrom(tagXOFN* request) {
  FromUtf8(g_importPath).str().copy(request->lpstrFile, request->nMaxFile - 1);
  return TRUE;
}

TEST_F(MappingDlgTest, AWorkbookImportAddsNewKeysAndReplacesOrKeepsTheValuesOfTheOthersByTheOptions) {
  char folder[] = "/tmp/zt-mapimport-XXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  g_importPath = std::string(folder) + "/levels.xlsx";
  // As Export writes it, with a repeated key and a default marked by its value.
  const CString sheet(u"Value\tMaps To\tDefault\r\n1\tTrainee\t0\r\n3\tLead\t0\r\n3\tChief\t0\r\n4\tdefault\t0\r\n");
  ASSERT_TRUE(g_fnDoXlPaste(false, FromUtf8(g_importPath).GetString(), nullptr, false, true, sheet.GetString(), false));
  CMapImport::SetFileDialog(&g_importFrom);
  const struct {
    const char* name;
    bool ignoreFirst, deleteExisting, replace;
    std::vector<std::string> rows;  // key=value, * the default
  } cases[] = {
      {"replace", true, false, true, {"1=Trainee", "2=Senior", "3=Chief", "4=default*"}},
      {"keep", true, false, false, {"1=Junior", "2=Senior", "3=Lead", "4=default*"}},
      {"delete existing", true, true, false, {"1=Trainee", "3=Lead", "4=default*"}},
      {"header as a row", false, true, false, {"Value=Maps To", "1=Trainee", "3=Lead", "4=default*"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> rows;
    Run([&](CMappingDlg& dialog) {
      QTimer::singleShot(0, [&] {
        auto* import = Modal<CMapImport>();
        ASSERT_TRUE(import);
        auto set = [&](int id, bool on) { CButton(import->GetDlgItem(id)->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED); };
        set(CMapImport::IDC_IGNORE_FIRST, c.ignoreFirst);
        set(CMapImport::IDC_DELETE_EXISTING, c.deleteExisting);
        set(CMapImport::IDC_REPLACE, c.replace);
        import->SendMessage(WM_COMMAND, IDOK, 0);
      });
      dialog.OnImport();
      for (CMapRow* row : dialog.workingRows())
        rows.push_back(ToUtf8(row->getKey(CMapRow::working).str()) + "=" + ToUtf8(row->getValue(CMapRow::working).str()) +
                       (row == mapped->getDefaultRow() ? "*" : ""));
    });
    EXPECT_EQ(rows, c.rows) << c.name;
    // Cancel: the field is as it was.
    EXPECT_EQ(mapped->GetMappedList().size(), 2u) << c.name;
    EXPECT_EQ(mapped->getDefaultRow(), first) << c.name;
  }
  CMapImport::SetFileDialog(nullptr);
  EXPECT_TRUE(shown.empty()) << shown.front();
  std::filesystem::remove_all(folder);
}

}  // namespace
