// The Mapping dialog: Value texts checked before every action, keys that do not convert reported
// at OK with the dialog kept open, and a removed default row that never stays the default.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "Widgetry/MappingDlg.h"
#include "VLZtxx/CMapsTo6.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"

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
