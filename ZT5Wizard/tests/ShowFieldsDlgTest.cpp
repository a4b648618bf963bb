// The show-fields dialog over an import's fields: what each list offers, moving fields between
// them, and what OK hands back.
#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "HierarchyFixture.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZT5Wizard/CCombineFields.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ToolTipCtrl.h"
#include "vlx/XProperty.h"
#include "wizard/CShowFieldsDlg.h"

namespace {

struct ShowFieldsDlgTest : HierarchyFixture {
  LONG picture = -1;
  void SetUp() override {
    HierarchyFixture::SetUp();
    picture = NewField(u"photo");
    XPtr<XChFieldDef> field;
    project->GetFieldDef(picture, &field);
    XPtr<XProperty> property;
    XCreateProp(&property, XP_FIELD_DEF);
    dynamic_cast<CFieldDefStyle*>(property.get())->schema = efsPicture;
    property->SetMembers(CFieldDefStyle::M_SCHEMA);
    project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(field.get())));
  }
  // Runs the dialog over the shown fields; the script acts on it, then OK ends it if still open.
  int Run(CCombineFields& shown, const std::function<void(CShowFieldsDlg&)>& script, UINT caption = 0) {
    CShowFieldsDlg dialog(project.get(), &shown, nullptr, caption);
    QTimer::singleShot(0, [&] {
      script(dialog);
      if (dialog.GetSafeHwnd() && dialog.GetSafeHwnd()->isVisible()) dialog.SendMessage(WM_COMMAND, IDOK, 0);
      if (dialog.GetSafeHwnd() && dialog.GetSafeHwnd()->isVisible()) dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    return int(dialog.DoModal());
  }
  static std::vector<std::string> Entries(CWnd& dialog, int id) {
    auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(id)->GetSafeHwnd());
    std::vector<std::string> texts;
    for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
    return texts;
  }
  // Selects the entries of these texts and presses the button.
  static void Move(CWnd& dialog, int list, const std::vector<std::string>& texts, int button) {
    auto* widget = qobject_cast<QListWidget*>(dialog.GetDlgItem(list)->GetSafeHwnd());
    widget->clearSelection();
    for (const std::string& text : texts)
      for (QListWidgetItem* item : widget->findItems(QString::fromStdString(text), Qt::MatchExactly))
        item->setSelected(true);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  }
  static bool Enabled(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled(); }
};

TEST_F(ShowFieldsDlgTest, TheListsOfferTheFieldsAndOkHandsBackTheNewOrder) {
  CCombineFields shown(project.get());
  shown.SetFields({dept, name});
  std::vector<std::string> allowable, show, afterMoves;
  int columns = 0;
  bool addEnabled = true;
  CString tip;
  EXPECT_EQ(Run(shown,
                [&](CShowFieldsDlg& dialog) {
                  allowable = Entries(dialog, CShowFieldsDlg::IDC_ALLOWABLE);
                  show = Entries(dialog, CShowFieldsDlg::IDC_SHOW);
                  columns = CListCtrl(dialog.GetDlgItem(CShowFieldsDlg::IDC_GRID)->GetSafeHwnd()).GetColumnCount();
                  addEnabled = Enabled(dialog, CShowFieldsDlg::IDC_ADD);
                  tip = CToolTipCtrl::GetShownTip(dialog.GetDlgItem(CShowFieldsDlg::IDC_ADD));
                  Move(dialog, CShowFieldsDlg::IDC_SHOW, {"dept"}, CShowFieldsDlg::IDC_REMOVE);
                  Move(dialog, CShowFieldsDlg::IDC_ALLOWABLE, {"reportsto", "dept"}, CShowFieldsDlg::IDC_ADD);
                  afterMoves = Entries(dialog, CShowFieldsDlg::IDC_ALLOWABLE);
                }),
            IDOK);
  EXPECT_EQ(allowable, (std::vector<std::string>{"id", "reportsto"})) << "sorted, without pictures";
  EXPECT_EQ(show, (std::vector<std::string>{"dept", "name"}));
  EXPECT_GE(columns, 4);
  EXPECT_FALSE(addEnabled) << "nothing selected";
  EXPECT_EQ(tip, u"Add selected fields to show list");
  EXPECT_EQ(afterMoves, (std::vector<std::string>{"id"}));
  EXPECT_EQ(shown.GetFields(), (std::vector<LONG>{name, dept, reportsTo})) << "moved in their list order";
}

// Moves that end in the order the fields had give Cancel; the only shown field moved back leaves
// OK disabled.
TEST_F(ShowFieldsDlgTest, AnUnchangedChoiceEndsAsCancelledAndAnEmptyOneCannotBeTaken) {
  CCombineFields shown(project.get());
  shown.SetFields({name, dept});
  EXPECT_EQ(Run(shown,
                [&](CShowFieldsDlg& dialog) {
                  Move(dialog, CShowFieldsDlg::IDC_SHOW, {"dept"}, CShowFieldsDlg::IDC_REMOVE);
                  Move(dialog, CShowFieldsDlg::IDC_ALLOWABLE, {"dept"}, CShowFieldsDlg::IDC_ADD);
                }),
            IDCANCEL);
  EXPECT_EQ(shown.GetFields(), (std::vector<LONG>{name, dept}));

  shown.SetFields({name});
  bool okEnabled = true;
  EXPECT_EQ(Run(shown,
                [&](CShowFieldsDlg& dialog) {
                  Move(dialog, CShowFieldsDlg::IDC_SHOW, {"name"}, CShowFieldsDlg::IDC_REMOVE);
                  okEnabled = Enabled(dialog, IDOK);
                  dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
                }),
            IDCANCEL);
  EXPECT_FALSE(okEnabled);
  EXPECT_EQ(shown.GetFields(), std::vector<LONG>{name});
}

}  // namespace
