// Picking recipients from the sample's people: the sources, the table they fill, the name filter,
// rows moved into a field and stored in the mail on OK; choosing and ordering the table's columns.
#include "dialogs/SelectEmail.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ModalWatcher.h"
#include "PubKit/CChartMail.h"
#include "mail/MailFixture.h"

using namespace MailAddress;

namespace {

std::string MailText(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), text.GetLength())); }

template <class Widget>
Widget* DialogItem(CWnd& dialog, int id) {
  return qobject_cast<Widget*>(dialog.GetDlgItem(id)->GetSafeHwnd());
}

int RunMailDialog(CDialog& dialog, const std::function<void()>& act) {
  CModalWatcher watcher([&](QWidget*) { act(); });
  return int(dialog.DoModal());
}

std::vector<std::string> ItemTexts(QComboBox* combo) {
  std::vector<std::string> texts;
  for (int i = 0; i < combo->count(); ++i) texts.push_back(combo->itemText(i).toStdString());
  return texts;
}

std::vector<std::string> ItemTexts(QListWidget* list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
  return texts;
}

using SelectEmailTest = MailFixture;

TEST_F(SelectEmailTest, RowsOfTheChosenSourceMoveIntoTheFieldAndReachTheMailOnOk) {
  AddEmails();
  XPtr<XChExpGroup> group = SecondLevel();
  CChartMail mail(project.get(), group.get());
  CSimpleAddrCreator creator;
  CSelectEmail dialog(nullptr, &mail, &creator);
  std::vector<std::string> sources;
  int groupRows = 0, allRows = 0, matched = 0;
  std::vector<CRichEditObjectAt> cc;
  EXPECT_EQ(RunMailDialog(dialog,
                     [&] {
                       auto* combo = DialogItem<QComboBox>(dialog, CSelectEmail::IDC_SOURCE);
                       auto* table = DialogItem<QTreeWidget>(dialog, CSelectEmail::IDC_LIST);
                       sources = ItemTexts(combo);
                       groupRows = table->topLevelItemCount();
                       DialogItem<QLineEdit>(dialog, CSelectEmail::IDC_NAME)->setText("olivia");
                       matched = int(table->selectedItems().size());
                       DialogItem<QAbstractButton>(dialog, CSelectEmail::IDC_BUTTON_CC)->click();
                       combo->setCurrentIndex(0);  // "All Records"
                       allRows = table->topLevelItemCount();
                       table->clearSelection();
                       DialogItem<QAbstractButton>(dialog, CSelectEmail::IDC_BUTTON_TO)->click();  // nothing selected
                       DialogItem<QAbstractButton>(dialog, IDOK)->click();
                     }),
            IDOK);
  ASSERT_GE(sources.size(), 4u);
  EXPECT_EQ(sources.front(), "All Records");
  EXPECT_EQ(sources.back(), "Orphans");
  EXPECT_EQ(groupRows, 9);
  EXPECT_EQ(matched, 1);
  EXPECT_GT(allRows, groupRows);
  EXPECT_EQ(mail.getAddrsCount(eaTo), 0);
  ASSERT_EQ(mail.getAddrsCount(eaCc), 1);
  CString address;
  mail.getAddrs(&address, eaCc);
  EXPECT_NE(MailText(address).find("olivia.grant@example.org"), std::string::npos);
}

TEST_F(SelectEmailTest, TheFieldChooserMovesAndOrdersColumnsAndStoresThemOnlyOnOk) {
  AddEmails();
  CChartMail mail(project.get(), nullptr);
  std::vector<int> ids;
  mail.getColumnIds(&ids);
  ASSERT_GE(ids.size(), 3u);
  const auto shown = [&mail, &ids] {
    std::vector<int> visible;
    for (int id : ids)
      if (mail.isColumnVisible(id)) visible.push_back(id);
    return visible;
  };
  const std::vector<int> before = shown();

  std::vector<std::string> displayed, afterUp;
  CSelMailOptionsDlg cancelled(&mail, nullptr);
  EXPECT_EQ(RunMailDialog(cancelled,
                     [&] {
                       DialogItem<QAbstractButton>(cancelled, CSelMailOptionsDlg::IDC_REMOVE_ALL)->click();
                       DialogItem<QAbstractButton>(cancelled, IDCANCEL)->click();
                     }),
            IDCANCEL);
  EXPECT_EQ(shown(), before);

  CSelMailOptionsDlg chooser(&mail, nullptr);
  EXPECT_EQ(RunMailDialog(chooser,
                     [&] {
                       auto* list = DialogItem<QListWidget>(chooser, CSelMailOptionsDlg::IDC_DISPLAYED);
                       displayed = ItemTexts(list);
                       // The first and the third selected: the first cannot go up, so nothing moves.
                       list->item(0)->setSelected(true);
                       list->item(2)->setSelected(true);
                       DialogItem<QAbstractButton>(chooser, CSelMailOptionsDlg::IDC_UP)->click();
                       afterUp = ItemTexts(list);
                       list->clearSelection();
                       list->item(0)->setSelected(true);
                       DialogItem<QAbstractButton>(chooser, CSelMailOptionsDlg::IDC_DOWN)->click();
                       list->clearSelection();
                       list->item(2)->setSelected(true);
                       DialogItem<QAbstractButton>(chooser, CSelMailOptionsDlg::IDC_REMOVE)->click();
                       DialogItem<QAbstractButton>(chooser, IDOK)->click();
                     }),
            IDOK);
  ASSERT_GE(displayed.size(), 3u);
  EXPECT_EQ(afterUp, displayed);
  // Shown now: the second, the first, then the fourth on; the third is hidden.
  std::vector<std::string> expected{displayed[1], displayed[0]};
  expected.insert(expected.end(), displayed.begin() + 3, displayed.end());
  std::vector<std::pair<int, std::string>> placed;
  for (int id : shown()) {
    CString name;
    mail.getColumnNameById(id, &name);
    placed.emplace_back(mail.getColumnPlace(id), MailText(name));
  }
  std::sort(placed.begin(), placed.end());
  std::vector<std::string> order;
  for (const auto& [place, name] : placed) order.push_back(name);
  EXPECT_EQ(order, expected);
}

}  // namespace
