// The choice of the compared fields: picture fields are not offered, deleted ones vanish, the
// buttons move and reorder rows, OK rewrites the list and Cancel keeps it.
#include <gtest/gtest.h>

#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "DeltaReportFixture.h"
#include "tools/deltareports/SelectFieldsDlg.h"

namespace {

using DeltaReports::CDeltaReportsSelectFieldsDlg;
using deltafixture::CSide;

std::vector<std::u16string> Rows(CListCtrl& list) {
  std::vector<std::u16string> rows;
  for (int row = 0; row < list.GetItemCount(); ++row) rows.push_back(list.GetItemText(row, 0).str());
  return rows;
}

struct DeltaSelectFieldsDlgTest : ::testing::Test {
  CSide side;
  std::vector<LONG> ids;  // A to E, then the picture
  std::vector<std::u16string> offered;  // what the project had before

  void SetUp() override {
    CDeltaReportsSelectFieldsDlg probe(side.project.get(), ids);
    Run(probe, [&](CDeltaReportsSelectFieldsDlg& dialog) { offered = Rows(dialog.Available()); }, IDCANCEL);
    for (const char16_t* name : {u"A", u"B", u"C", u"D", u"E"}) ids.push_back(side.Field(name, efsGeneral));
    ids.push_back(side.Field(u"Photo", efsPicture));
  }
  static int Run(CDeltaReportsSelectFieldsDlg& dialog, const std::function<void(CDeltaReportsSelectFieldsDlg&)>& script,
                 int answer) {
    QTimer::singleShot(0, [&] {
      script(dialog);
      dialog.SendMessage(WM_COMMAND, answer, 0);
    });
    return int(dialog.DoModal());
  }
  static void Click(CDeltaReportsSelectFieldsDlg& dialog, int id) { dialog.SendMessage(WM_COMMAND, id, 0); }
  static void Select(CListCtrl& list, std::vector<int> rows) {
    for (int row = 0; row < list.GetItemCount(); ++row) list.SetItemState(row, 0, LVIS_SELECTED);
    for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  }
};

TEST_F(DeltaSelectFieldsDlgTest, OffersTheProjectsFieldsAndKeepsTheChosenOrder) {
  std::vector<LONG> chosen{ids[5], 99999, ids[2]};  // the picture, a deleted field, C
  CDeltaReportsSelectFieldsDlg dialog(side.project.get(), chosen);
  std::vector<std::u16string> available;
  EXPECT_EQ(Run(dialog,
                [&](CDeltaReportsSelectFieldsDlg& d) {
                  available = Rows(d.Available());
                  EXPECT_EQ(Rows(d.Chosen()), (std::vector<std::u16string>{u"Photo", u"C"}));
                  Select(d.Available(), {0});
                  Click(d, CDeltaReportsSelectFieldsDlg::IDC_ADD);
                },
                IDOK),
            IDOK);
  std::vector<std::u16string> expected = offered;
  for (const char16_t* name : {u"A", u"B", u"D", u"E"}) expected.push_back(name);
  EXPECT_EQ(available, expected) << "no picture field, none already chosen";
  ASSERT_EQ(chosen.size(), 3u) << "the deleted field is dropped";
  EXPECT_EQ(chosen[0], ids[5]);
  EXPECT_EQ(chosen[1], ids[2]);
}

TEST_F(DeltaSelectFieldsDlgTest, TheButtonsMoveAndReorderRows) {
  std::vector<LONG> chosen(ids.begin(), ids.begin() + 5);
  CDeltaReportsSelectFieldsDlg dialog(side.project.get(), chosen);
  EXPECT_EQ(Run(dialog,
                [&](CDeltaReportsSelectFieldsDlg& d) {
                  Select(d.Chosen(), {0, 1, 3});
                  Click(d, CDeltaReportsSelectFieldsDlg::IDC_DOWN);
                  EXPECT_EQ(Rows(d.Chosen()), (std::vector<std::u16string>{u"C", u"A", u"B", u"E", u"D"}));
                  Select(d.Chosen(), {0, 2});
                  Click(d, CDeltaReportsSelectFieldsDlg::IDC_UP);
                  EXPECT_EQ(Rows(d.Chosen()), (std::vector<std::u16string>{u"C", u"B", u"A", u"E", u"D"}))
                      << "the top row stays";
                  Select(d.Chosen(), {1});
                  Click(d, CDeltaReportsSelectFieldsDlg::IDC_REMOVE);
                  EXPECT_EQ(Rows(d.Available()).back(), u"B") << "removed rows go to the end";
                  Click(d, CDeltaReportsSelectFieldsDlg::IDC_REMOVE_ALL);
                  EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
                  Click(d, CDeltaReportsSelectFieldsDlg::IDC_ADD_ALL);
                  EXPECT_EQ(Rows(d.Available()), std::vector<std::u16string>{});
                  Select(d.Chosen(), {});
                  EXPECT_FALSE(d.GetDlgItem(CDeltaReportsSelectFieldsDlg::IDC_UP)->IsWindowEnabled());
                },
                IDCANCEL),
            IDCANCEL);
  EXPECT_EQ(chosen, std::vector<LONG>(ids.begin(), ids.begin() + 5)) << "Cancel keeps the earlier choice";
}

}  // namespace
