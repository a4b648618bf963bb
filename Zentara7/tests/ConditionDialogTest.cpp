// Conditional Formatting over the sample: naming, copying, deleting and ordering conditions in the
// dialog, one undo step for OK and nothing for Cancel, and the profile modes through the helper.
#include <functional>
#include <string>
#include <vector>

#include "ModalScript.h"
#include "ToolFixture.h"
#include "Widgetry/GroupDialog.h"
#include "controllers/conditions/CondCatchers.h"
#include "controllers/conditions/CondFormDlg.h"
#include "controllers/conditions/CondFormatHlper.h"
#include "document/ZTTransaction.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChDesign.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace chartwin {
namespace {

constexpr UINT kConditionalFormatting = 428;

class ConditionDialogTest : public ToolTest {
protected:
  XProject* Project() { return document->GetXProject(); }
  // The command's dialog, driven by the script; OK ends it when the script says so.
  void RunDialog(const std::function<bool(CCondFormDlg&)>& script) {
    OnNextModal([script](CWnd& window) {
      auto& dialog = dynamic_cast<CCondFormDlg&>(window);
      if (script(dialog)) dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Run(view, kConditionalFormatting);
    Pump();
  }
  // Add, with the group sheet confirmed as it opens; the name it proposed.
  static CString Add(CCondFormDlg& dialog) {
    CString proposed;
    OnNextModal([&proposed](CWnd& window) {
      auto& sheet = dynamic_cast<CGroupDialog&>(window);
      proposed = sheet.ExpressionPage().m_name;
      sheet.SendMessage(WM_COMMAND, IDOK, 0);
    });
    dialog.OnAdd();
    return proposed;
  }
  static CListCtrl Rows(CCondFormDlg& dialog) {
    return CListCtrl(dialog.GetDlgItem(CCondFormDlg::IDC_CONDITIONS)->GetSafeHwnd());
  }
  static std::vector<std::string> Texts(CCondFormDlg& dialog) {
    std::vector<std::string> texts;
    CListCtrl rows = Rows(dialog);
    for (int row = 0; row < rows.GetItemCount(); ++row) texts.push_back(ToUtf8(rows.GetItemText(row, 0).str()));
    return texts;
  }
  static void Select(CCondFormDlg& dialog, const char* text) {
    CListCtrl rows = Rows(dialog);
    for (int row = 0; row < rows.GetItemCount(); ++row)
      if (ToUtf8(rows.GetItemText(row, 0).str()) == text) rows.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  // The chart's conditional formats by name, in their order, and whether each is active.
  std::vector<std::pair<std::string, bool>> Stored() {
    std::vector<std::pair<std::string, bool>> stored;
    XPtr<XChClamping> clamping;
    view->GetXChart()->GetClamping(&clamping);
    XPtr<XIterator> items;
    if (clamping) clamping->EnumItems(&items);
    for (XPtr<vlx::XObj> object; items && items->GetNext(&object);) {
      XPtr<XChClampingItem> item(object.get());
      auto* named = dynamic_cast<XObject*>(item.get());
      stored.emplace_back(named ? ToUtf8(named->GetName().str()) : "", CCondItem::IsActive(item.get()));
    }
    return stored;
  }
};

TEST_F(ConditionDialogTest, CopyNamesCountTheCopiesTheRowsHoldAndStopAfterFifty) {
  struct Case {
    std::vector<CString> rows;
    const char* expected;
  };
  const Case cases[] = {
      {{u"A"}, "Copy of A"},
      {{u"A", u"Copy of A"}, "Copy(1) of A"},
      {{u"A", u"Copy(1) of A", u"Copy of A"}, "Copy(2) of A"},
      {{u"Copy of B"}, "Copy of A"},
  };
  for (const Case& test : cases) {
    int clashes = 0;
    EXPECT_EQ(ToUtf8(CCondFormDlg::CopyName(u"A", test.rows, &clashes).str()), test.expected);
    EXPECT_LE(clashes, CCondFormDlg::kMaxCopies);
  }
  std::vector<CString> full{u"Copy of A"};
  for (int n = 1; n <= CCondFormDlg::kMaxCopies; ++n) {
    const std::string digits = std::to_string(n);
    full.push_back(CString(u"Copy(") + CString(std::u16string(digits.begin(), digits.end()).c_str()) + CString(u") of A"));
  }
  int clashes = 0;
  CCondFormDlg::CopyName(u"A", full, &clashes);
  EXPECT_GT(clashes, CCondFormDlg::kMaxCopies);
}

TEST_F(ConditionDialogTest, AddCopyDeleteAndMoveNameTheRowsAndOkWritesThemInOrderInOneStep) {
  using Stored_ = std::vector<std::pair<std::string, bool>>;
  // The sample's two: the project's "All Boxes", which cannot be deleted, and a nameless one.
  ASSERT_EQ(Stored(), (Stored_{{"All Boxes", false}, {"", true}}));
  RunDialog([](CCondFormDlg& dialog) {
    CMessageBoxScript yes([](const MessageBoxRequest&) { return IDYES; });
    Select(dialog, "");
    dialog.OnDelete();  // the counter falls back from 2 to 1
    EXPECT_EQ(ToUtf8(Add(dialog).str()), "CondForm2");
    EXPECT_EQ(ToUtf8(Add(dialog).str()), "CondForm3");
    return true;
  });
  const int steps = Steps();
  EXPECT_EQ(UndoText(), UndoOf("Conditional formatting"));
  const Stored_ first{{"All Boxes", false}, {"CondForm2", true}, {"CondForm3", true}};
  ASSERT_EQ(Stored(), first);

  RunDialog([](CCondFormDlg& dialog) {
    EXPECT_EQ(ToUtf8(Add(dialog).str()), "CondForm4");
    CMessageBoxScript yes([](const MessageBoxRequest&) { return IDYES; });
    Select(dialog, "CondForm3");
    dialog.OnDelete();
    EXPECT_EQ(ToUtf8(Add(dialog).str()), "CondForm5") << "CondForm4 is taken once the counter falls back";
    Select(dialog, "CondForm4");
    dialog.OnDelete();  // never applied: no command for it
    for (int copies = 0; copies < 3; ++copies) {
      Select(dialog, "CondForm2");
      dialog.OnCopy();
    }
    EXPECT_EQ(Texts(dialog), (std::vector<std::string>{"All Boxes", "CondForm2", "CondForm5", "Copy of CondForm2",
                                                       "Copy(1) of CondForm2", "Copy(2) of CondForm2"}));
    // CondForm2, unchecked, goes down one: its check box and selection go with it.
    CListCtrl rows = Rows(dialog);
    rows.SetCheck(1, FALSE);
    Select(dialog, "CondForm2");
    dialog.OnMoveDown();
    EXPECT_EQ(Texts(dialog)[2], "CondForm2");
    EXPECT_FALSE(rows.GetCheck(2));
    EXPECT_TRUE(rows.GetCheck(1));
    EXPECT_EQ(rows.GetNextItem(-1, LVNI_SELECTED), 2);
    return true;
  });
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(Stored(), (Stored_{{"All Boxes", false},
                               {"CondForm5", true},
                               {"CondForm2", false},
                               {"Copy of CondForm2", true},
                               {"Copy(1) of CondForm2", true},
                               {"Copy(2) of CondForm2", true}}));
  ASSERT_TRUE(document->GetModel().Undo());
  EXPECT_EQ(Stored(), first);
}

TEST_F(ConditionDialogTest, CancelLeavesTheProjectAndTheUndoListAlone) {
  const int steps = Steps();
  const auto before = Stored();
  RunDialog([](CCondFormDlg& dialog) {
    Add(dialog);
    CMessageBoxScript yes([](const MessageBoxRequest&) { return IDYES; });
    dialog.OnDelete();
    return false;
  });
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(Stored(), before);
}

TEST_F(ConditionDialogTest, AnEmptyOrTakenNameKeepsTheGroupSheetOpen) {
  RunDialog([](CCondFormDlg& dialog) {
    const CString taken = Add(dialog);
    std::vector<std::string> rows = Texts(dialog);
    std::vector<std::string> told;
    CMessageBoxScript tell([&told](const MessageBoxRequest& request) {
      told.push_back(ToUtf8(request.text.str()));
      return IDOK;
    });
    int sheets = 0;
    // The name is emptied, then taken, then made free; each refusal opens the sheet again.
    const CString names[] = {u"", taken, u"Fresh"};
    std::function<void(CWnd&)> answer = [&](CWnd& window) {
      auto& sheet = dynamic_cast<CGroupDialog&>(window);
      sheet.ExpressionPage().GetDlgItem(CGroupExprPg::IDC_NAME)->SetWindowText(names[sheets].GetString());
      if (++sheets < 3) OnNextModal(answer);
      sheet.SendMessage(WM_COMMAND, IDOK, 0);
    };
    OnNextModal(answer);
    dialog.OnAdd();
    EXPECT_EQ(sheets, 3);
    EXPECT_EQ(told.size(), 2u);
    told.resize(2);
    EXPECT_NE(told[0].find("empty name"), std::string::npos);
    EXPECT_NE(told[1].find("'" + ToUtf8(taken.str()) + "' already exists"), std::string::npos);
    rows.push_back("Fresh");
    EXPECT_EQ(Texts(dialog), rows);
    return false;
  });
}

class ProfileConditionDialogTest : public ConditionDialogTest {
protected:
  // A standard profile of one field, or a composite one of the part; the engine takes the kind
  // from what the profile holds.
  XPtr<XChProfile> NewProfile(const char16_t* name, XChProfile* part = nullptr) {
    CZTTransaction step(&document->GetModel(), u"Profile");
    XPtr<XChProfile> profile;
    Project()->CreateProfile(&profile);
    Project()->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(profile.get())));
    XPtr<XIterator> fields;
    Project()->EnumFieldDefs(&fields);
    XPtr<vlx::XObj> field;
    if (part) profile->AddCompositePart(false, part);
    else if (fields && fields->GetNext(&field)) profile->CreateProfileItem(nullptr, XPtr<XChFieldDef>(field.get())->GetId(), nullptr);
    return profile;
  }
};

TEST_F(ProfileConditionDialogTest, ACompositeProfilesConditionListsItsMemberProfilesButNeverItself) {
  const XPtr<XChProfile> first = NewProfile(u"First");
  const XPtr<XChProfile> nested = NewProfile(u"Nested", first.get());
  const XPtr<XChProfile> nameless = NewProfile(u"");
  const XPtr<XChProfile> second = NewProfile(u"Second");
  const XPtr<XChProfile> composite = NewProfile(u"Composite", second.get());
  CCondProfCatcher catcher(nullptr, Project(), nullptr);
  CCondFormatHlper helper(view, view, &catcher);
  CCondProfileList members;
  members.composite = true;
  for (const XPtr<XChProfile>& profile : {first, nested, nameless, composite, second})
    members.ids.push_back(DWORD(profile->GetId()));
  EXPECT_FALSE(CCondFormatHlper(view, view, nullptr).SetProfile(composite.get(), &members));
  ASSERT_TRUE(helper.SetProfile(composite.get(), &members));
  std::vector<std::string> shown;
  OnNextModal([&](CWnd& window) {
    auto& dialog = dynamic_cast<CCondFormDlg&>(window);
    EXPECT_EQ(ToUtf8(dialog.GetWindowText().str()), "Profile Conditional Formatting");
    Add(dialog);
    CListCtrl profiles(dialog.GetDlgItem(CCondFormDlg::IDC_PROFILES)->GetSafeHwnd());
    for (int row = 0; row < profiles.GetItemCount(); ++row) shown.push_back(ToUtf8(profiles.GetItemText(row, 0).str()));
    EXPECT_FALSE(dialog.GetDlgItem(CCondFormDlg::IDC_PREVIEW)->IsWindowVisible());
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(helper.DoModal(view), 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"First", "Second"}));
}

}  // namespace
}  // namespace chartwin
