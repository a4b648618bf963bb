// The primary e-mail field is chosen among the e-mail fields still in the list; choosing another
// moves the mark and marks both fields changed, and nothing else changes anything.
#include <gtest/gtest.h>

#include <QTimer>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "dialogs/fields/PrimaryEmailDlg.h"
#include "platform/ui/Controls.h"

namespace {

bool Primary(CCmnFieldDef* field) {
  bool primary = false;
  return field->isEmail(&primary) && primary;
}

void MakePrimary(CCmnFieldDef* field) {
  auto* kind = dynamic_cast<CFieldDefStyle*>(field->getProp(XP_FIELD_DEF));
  kind->flags |= CFieldDefStyle::F_PRIMARY_EMAIL;
}

TEST(PrimaryEmailDlgTest, OnlyChoosingAnotherFieldMovesTheMark) {
  CNullHost host;
  XPtr<XProject> project;
  ASSERT_LE(XCreateProject(&project, &host, false, nullptr), kFailureAbove);
  struct Case {
    const char* what;
    int choose;  // item of the list
    bool deleteGone;
    std::vector<std::u16string> offered;
    bool moved;
  } const cases[] = {
      {"the primary chosen again", 0, false, {u"Work", u"Home", u"Gone"}, false},
      {"another field chosen", 1, false, {u"Work", u"Home", u"Gone"}, true},
      {"a deleted field is not offered", 1, true, {u"Work", u"Home"}, true},
  };
  for (const Case& c : cases) {
    CCmnFieldDefList list(project.get());
    list.addNewField(efsGeneral, u"Name", false, false);
    CCmnFieldDef* work = list.addNewField(efsEMail, u"Work", false, false);
    CCmnFieldDef* home = list.addNewField(efsEMail, u"Home", false, false);
    CCmnFieldDef* gone = list.addNewField(efsEMail, u"Gone", false, false);
    if (c.deleteGone) gone->m_nState = CCmnFieldDef::stDeleted;
    MakePrimary(work);
    for (CCmnFieldDef* field : list) field->m_nState = field == gone && c.deleteGone ? 2 : 0;
    CCGridDefineLabels owner(list, nullptr, nullptr);
    CPrimaryEmail dialog(&owner);
    std::vector<std::u16string> offered;
    int selected = -1;
    QTimer::singleShot(0, [&] {
      CComboBox fields(dialog.GetDlgItem(CPrimaryEmail::IDC_FIELDS)->GetSafeHwnd());
      for (int i = 0; i < fields.GetCount(); ++i) {
        CString text;
        fields.GetLBText(i, text);
        offered.push_back(text.str());
      }
      selected = fields.GetCurSel();
      fields.SetCurSel(c.choose);
      dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK) << c.what;
    EXPECT_EQ(offered, c.offered) << c.what;
    EXPECT_EQ(selected, 0) << c.what;
    EXPECT_EQ(Primary(work), !c.moved) << c.what;
    EXPECT_EQ(Primary(home), c.moved) << c.what;
    EXPECT_EQ(work->m_nState, c.moved ? CCmnFieldDef::stChanged : CCmnFieldDef::stUnchanged) << c.what;
    EXPECT_EQ(home->m_nState, c.moved ? CCmnFieldDef::stChanged : CCmnFieldDef::stUnchanged) << c.what;
  }
}

}  // namespace
