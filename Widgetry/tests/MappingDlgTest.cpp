// The Mapping dialog: Value texts checked before every action, keys that do not convert reported
// at OK with the dialog kept open, and a removed default row that never stays the default.
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "Widgetry/MappingDlg.h"
#include "orgdata/formulas/CMapsTo6.h"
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
