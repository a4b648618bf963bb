// The profile holder over a real project: free and copy names, loading with the current profile,
// list edits written back in one pass, and the dialog run until a free name is given; the Profile
// Settings dialog with its kinds and its entry, the HTML page's written file and the composite
// page's lists, the standard page's lines, and the Manage dialog over the holder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractScrollArea>
#include <QImage>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include <stdlib.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "NullHost.h"
#include "TempRegistry.h"
#include "VLZtxx/ProjectCreation.h"
#include "wizard/profiles/ProfileHolder.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "platform/ui/MessageBox.h"
#include "vlx/IApplyer.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "Widgetry/ManageDialog.h"
#include "ZT5Wizard/ProfileDialogsEntry.h"
#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "Widgetry/XPropInfo.h"
#include "platform/ui/Controls.h"
#include "sheets/PropSheetCallBack.h"
#include "sheets/CXBoxFmtPg.h"
#include "sheets/CXProfilePropSheet.h"
#include "sheets/ProfileDialogs.h"
#include "wizard/profiles/CompositeProfDlg.h"
#include "wizard/profiles/HtmlProfDlg.h"
#include "wizard/profiles/ProfileGrid.h"
#include "wizard/profiles/StandartProfDlg.h"
#include "wizard/profiles/ProfileDlg.h"

namespace {

std::u16string NameOfProfile(XChProfile* profile) {
  auto* named = dynamic_cast<XObject*>(static_cast<vlx::XObj*>(profile));
  return named ? named->GetName().str() : std::u16string();
}

// A holder whose dialog is a script: each run may change the profile and answers OK or Cancel.
class ScriptedProfiles : public XProfileHolder {
public:
  std::vector<std::function<bool(XProfile&)>> runs;
  size_t ran = 0;

protected:
  bool RunItemDialog(XProfile* profile, bool, CWnd*, XProject*, IConstantEdit*) override {
    return ran < runs.size() && runs[ran++](*profile);
  }
};

class CallsApplyer : public IApplyer {
public:
  void Apply() override { calls += "apply "; }
  void BeginChange() override { calls += "begin "; }
  void EndChange() override { calls += "end "; }
  void CancelChange() override { calls += "cancel "; }
  std::string calls;
};

class ProfileHolderTest : public ::testing::Test {
protected:
  ProfileHolderTest() { EXPECT_LE(XCreateProject(&project, &host, true, nullptr), kFailureAbove); }

  // Stored profiles of these names, after those the project has.
  std::vector<LONG> Store(std::initializer_list<const char16_t*> names) {
    std::vector<LONG> ids;
    for (const char16_t* name : names) {
      XPtr<XProfile> profile(new XProfile(name, project.get(), nullptr, false));
      profile->Save(project.get());
      ids.push_back(profile->GetOriginalProfile()->GetId());
    }
    return ids;
  }
  std::vector<std::u16string> StoredNames() {
    std::vector<std::u16string> names;
    XPtr<XIterator> profiles;
    project->EnumProfiles(&profiles);
    for (XPtr<vlx::XObj> object; profiles && profiles->GetNext(&object);)
      if (XPtr<XChProfile> profile(object.get()); profile) names.push_back(NameOfProfile(profile.get()));
    return names;
  }
  static std::vector<std::u16string> Names(IXItemsHolder& holder) {
    std::vector<std::u16string> names;
    for (int i = 0; i < holder.GetSize(); ++i) names.push_back(holder.NameAt(i).str());
    return names;
  }

  CNullHost host;
  XPtr<XProject> project;
};

TEST_F(ProfileHolderTest, NewProfilesTakeTheFirstFreeNumberAndCopiesAreNewProfiles) {
  const std::vector<std::u16string> before = StoredNames();
  Store({u"Profile1", u"Profile3", u"profile2"});
  XProfileHolder holder;
  holder.LoadProfiles(project.get(), -1);
  ASSERT_EQ(holder.GetSize(), int(before.size()) + 3);
  EXPECT_EQ(holder.GetFreeName(5427).str(), u"Profile2") << "another letter case blocks nothing";
  EXPECT_EQ(XProfileHolder::FormanName(7).str(), u"Profile7");

  const int first = int(before.size());
  ASSERT_TRUE(holder.Copy(first));
  auto& copy = *dynamic_cast<XProfile*>(holder.At(holder.GetSize() - 1));
  EXPECT_EQ(copy.name.str(), u"Copy of Profile1");
  EXPECT_EQ(copy.GetOriginalProfile(), nullptr) << "saving it makes a profile of its own";
  EXPECT_FALSE(holder.Copy(holder.GetSize()));
  holder.SaveProfiles(project.get());
  EXPECT_EQ(StoredNames().back(), u"Copy of Profile1");
}

TEST_F(ProfileHolderTest, ASaveWritesTheNewOrderAndTheDeletions) {
  const size_t kept = StoredNames().size();
  const std::vector<LONG> ids = Store({u"A", u"B", u"C"});
  XProfileHolder holder;
  holder.LoadProfiles(project.get(), ids[1]);
  const int a = int(kept);
  EXPECT_EQ(holder.GetCurrent(), a + 1) << "the profile asked for";
  holder.SaveProfiles(project.get());
  holder.Down(a);  // B A C, the current index now on A
  holder.Delete(a + 2);
  EXPECT_EQ(holder.GetCurrent(), a + 1) << "a profile after the current one";
  holder.Delete(a + 1);
  EXPECT_EQ(holder.GetCurrent(), -1) << "the current profile went";
  holder.SaveProfiles(project.get());
  EXPECT_FALSE(holder.IsModified());
  const std::vector<std::u16string> names = StoredNames();
  EXPECT_EQ(std::vector<std::u16string>(names.begin() + std::ptrdiff_t(kept), names.end()),
            std::vector<std::u16string>{u"B"});
}

TEST_F(ProfileHolderTest, AddingAsksAgainUntilTheNameIsFreeAndIsOneStep) {
  Store({u"Taken"});
  ScriptedProfiles holder;
  holder.LoadProfiles(project.get(), -1);
  const int loaded = holder.GetSize();
  std::vector<std::u16string> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(request.text.str());
    return IDOK;
  });
  const auto named = [](const char16_t* name) {
    return [name](XProfile& profile) {
      profile.name = name;
      return true;
    };
  };
  const size_t stored = StoredNames().size();
  holder.runs = {};
  EXPECT_FALSE(holder.AddItem(nullptr, project.get(), nullptr, nullptr));
  EXPECT_EQ(StoredNames().size(), stored) << "a cancelled profile leaves nothing";
  CallsApplyer applyer;
  holder.runs = {named(u""), named(u"Taken"), named(u"Fresh")};
  holder.ran = 0;
  ASSERT_TRUE(holder.AddItem(nullptr, project.get(), &applyer, nullptr));
  EXPECT_EQ(shown, (std::vector<std::u16string>{
                       u"Please enter a profile name.",
                       u"A profile name \"Taken\" already exists, please enter a unique profile name."}));
  EXPECT_EQ(applyer.calls, "begin apply end ");
  ASSERT_EQ(holder.GetSize(), loaded + 1);
  holder.SaveProfiles(project.get());
  EXPECT_EQ(StoredNames().back(), u"Fresh") << "stored with the holder";

  // Editing keeps its own name; a cancelled edit keeps the old profile.
  holder.runs = {[](XProfile&) { return true; }, [](XProfile& profile) {
                   profile.name = u"Gone";
                   return false;
                 }};
  holder.ran = 0;
  EXPECT_TRUE(holder.ModifyAt(loaded, nullptr, project.get(), nullptr, nullptr));
  EXPECT_FALSE(holder.ModifyAt(loaded, nullptr, project.get(), nullptr, nullptr));
  EXPECT_EQ(Names(holder).back(), u"Fresh");
}

// Plays the user for each Profile Settings dialog that opens, one step a dialog; cancels once the
// steps are used up.
class ProfileDialogAnswers {
public:
  using Step = std::function<void(CProfileDlg&)>;
  explicit ProfileDialogAnswers(std::deque<Step> steps) : m_steps(std::move(steps)) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      auto* dialog = dynamic_cast<CProfileDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!dialog || !dialog->GetSafeHwnd()->isVisible() || dialog->GetSafeHwnd()->property("answered").toBool()) return;
      dialog->GetSafeHwnd()->setProperty("answered", true);
      ++shown;
      if (m_steps.empty()) return dialog->EndDialog(IDCANCEL);
      Step step = std::move(m_steps.front());
      m_steps.pop_front();
      step(*dialog);
    });
    m_timer.start(5);
  }
  int shown = 0;

private:
  std::deque<Step> m_steps;
  QTimer m_timer;
};

QAbstractButton* DialogButton(CWnd& dialog, int id) { return qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id)->GetSafeHwnd()); }

void TypeName(CProfileDlg& dialog, const char16_t* name) {
  qobject_cast<QLineEdit*>(dialog.GetDlgItem(CProfileDlg::IDC_NAME)->GetSafeHwnd())->setText(QString::fromUtf16(name));
}

// Picking the present kind changes nothing; another kind shows its page, which alone decides on
// OK: an HTML page needs a location and lines.
TEST_F(ProfileHolderTest, TheDialogsKindsShowTheirPagesAndTheHtmlPageDecidesOnOk) {
  XPtr<XProfile> profile(new XProfile(u"Page", project.get(), nullptr, false));
  CProfileDlg dialog(profile.get(), project.get(), nullptr);
  QTimer::singleShot(0, [&] {
    profile->modified = false;
    DialogButton(dialog, CProfileDlg::IDC_STANDARD)->click();
    EXPECT_FALSE(profile->modified) << "the present kind";
    EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled()) << "a standard profile without lines";
    DialogButton(dialog, CProfileDlg::IDC_HTML)->click();
    EXPECT_EQ(profile->kind, XProfile::kHtml);
    EXPECT_TRUE(profile->modified);
    EXPECT_TRUE(dialog.GetDlgItem(CProfileDlg::IDC_HTML_PAGE)->IsWindowVisible());
    EXPECT_FALSE(dialog.GetDlgItem(CProfileDlg::IDC_STANDARD_PAGE)->IsWindowVisible());
    auto* page = dynamic_cast<CHtmlProfDlg*>(dialog.PageOf(XProfile::kHtml));
    ASSERT_NE(page, nullptr);
    auto* location = qobject_cast<QLineEdit*>(page->GetDlgItem(CHtmlProfDlg::IDC_LOCATION)->GetSafeHwnd());
    EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled()) << "no location";
    location->setText("file:///pages/person.html");
    EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled()) << "no lines";
    profile->lines.push_back(XPtr<XProfDirItem>(new XProfDirItem(nullptr, project.get(), false, {})));
    page->Refresh();
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_EQ(profile->htmlText, CString()) << "taken at OK";
    DialogButton(dialog, IDOK)->click();
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(profile->htmlText, CString(u"file:///pages/person.html"));
}

TEST_F(ProfileHolderTest, TheEntryProposesAFreeNameRefusesATakenOneAndSavesInOneStep) {
  Store({u"Profile1", u"Other"});
  const size_t stored = StoredNames().size();
  std::vector<std::u16string> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(request.text.str());
    return IDOK;
  });
  CallsApplyer applyer;
  std::u16string proposed;
  {
    ProfileDialogAnswers answers({[&](CProfileDlg& dialog) {
                                    proposed = dialog.GetDlgItem(CProfileDlg::IDC_NAME)->GetWindowText().str();
                                    TypeName(dialog, u"Other");
                                    DialogButton(dialog, IDOK)->click();
                                  },
                                  [&](CProfileDlg& dialog) {
                                    TypeName(dialog, u"Staff");
                                    DialogButton(dialog, IDOK)->click();
                                  }});
    EXPECT_TRUE(DoCallProfileDlg(project.get(), nullptr, nullptr, &applyer, nullptr));
    EXPECT_EQ(answers.shown, 2);
  }
  EXPECT_EQ(proposed, u"Profile2");
  EXPECT_EQ(shown, std::vector<std::u16string>{
                       u"A profile name \"Other\" already exists, please enter a unique profile name."});
  EXPECT_EQ(applyer.calls, "begin apply end ");
  ASSERT_EQ(StoredNames().size(), stored + 1);
  EXPECT_EQ(StoredNames().back(), u"Staff");

  // Kept under its own name, then cancelled: the step is rolled back.
  XPtr<XIterator> profiles;
  project->EnumProfiles(&profiles);
  XPtr<XChProfile> existing;
  for (XPtr<vlx::XObj> next; profiles->GetNext(&next);) existing = XPtr<XChProfile>(next.get());
  ASSERT_EQ(NameOfProfile(existing.get()), u"Staff");
  CallsApplyer again;
  {
    ProfileDialogAnswers answers({[&](CProfileDlg& dialog) { DialogButton(dialog, IDOK)->click(); }});
    EXPECT_TRUE(DoCallProfileDlg(project.get(), existing.get(), nullptr, &again, nullptr));
  }
  EXPECT_EQ(again.calls, "begin apply end ");
  CallsApplyer cancelled;
  {
    ProfileDialogAnswers answers({});
    EXPECT_FALSE(DoCallProfileDlg(project.get(), existing.get(), nullptr, &cancelled, nullptr));
  }
  EXPECT_EQ(cancelled.calls, "begin cancel ");
}

// The starting page is written whole in the chosen encoding, UTF-16 with its mark; a file that
// cannot be made is reported with its path.
TEST_F(ProfileHolderTest, TheHtmlPageWritesItsStartingPageInTheChosenEncoding) {
  std::string pattern = (std::filesystem::temp_directory_path() / "profile-page-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  XPtr<XProfile> profile(new XProfile(u"Page", project.get(), nullptr, true));
  CHtmlProfDlg page(profile.get(), project.get(), nullptr, nullptr);
  const auto bytes = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::filesystem::path unicode = folder / "unicode.html", ansi = folder / "ansi.html";
  ASSERT_TRUE(page.WritePage(CString(unicode.u16string().c_str()), true));
  const std::string wide = bytes(unicode);
  ASSERT_GE(wide.size(), 2u);
  EXPECT_EQ(wide.substr(0, 2), std::string("\xFF\xFE"));
  ASSERT_TRUE(page.WritePage(CString(ansi.u16string().c_str()), false));
  const std::string narrow = bytes(ansi);
  EXPECT_NE(narrow.find("<TABLE"), std::string::npos) << "the project's fields in a table";
  EXPECT_NE(narrow.substr(0, 2), std::string("\xFF\xFE"));

  std::vector<std::u16string> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(request.text.str());
    return IDOK;
  });
  const std::filesystem::path nowhere = folder / "missing" / "page.html";
  EXPECT_FALSE(page.WritePage(CString(nowhere.u16string().c_str()), true));
  EXPECT_EQ(shown, std::vector<std::u16string>{u"Can't create file\n" + nowhere.u16string()});
  std::filesystem::remove_all(folder);
}

std::vector<std::u16string> Entries(CListCtrl& list) {
  std::vector<std::u16string> names;
  for (int row = 0; row < list.GetItemCount(); ++row) names.push_back(list.GetItemText(row, 0).str());
  return names;
}

// Only standard profiles are offered, each in one list; a click into a list makes the moves work
// there; a profile gone from the project is forgotten; OK needs a chosen profile.
TEST_F(ProfileHolderTest, TheCompositePageOffersStandardProfilesEachInOneList) {
  const std::vector<LONG> ids = Store({u"A", u"B", u"C"});
  XPtr<XProfile> html(new XProfile(u"Page", project.get(), nullptr, false));
  html->kind = XProfile::kHtml;
  html->htmlText = u"file:///page.html";
  html->Save(project.get());
  XPtr<XProfile> other(new XProfile(u"Other", project.get(), nullptr, false));
  other->kind = XProfile::kComposite;
  other->AddCompositeProfile(ids[0], true);
  other->Save(project.get());
  XPtr<XProfile> edited(new XProfile(u"Edited", project.get(), nullptr, false));
  edited->kind = XProfile::kComposite;
  edited->CreateOriginalProfile();
  edited->AddCompositeProfile(ids[1], true);
  edited->AddCompositeProfile(999, true);
  edited->AddCompositeProfile(ids[2], false);
  CProfileDlg dialog(edited.get(), project.get(), nullptr);
  QTimer::singleShot(0, [&] {
    auto* page = dynamic_cast<CCompositeProfDlg*>(dialog.PageOf(XProfile::kComposite));
    ASSERT_NE(page, nullptr);
    std::vector<std::u16string> offered = Entries(page->Available());
    EXPECT_EQ(std::count(offered.begin(), offered.end(), u"A"), 1);
    for (const char16_t* never : {u"B", u"C", u"Page", u"Other", u"Edited"})
      EXPECT_EQ(std::count(offered.begin(), offered.end(), never), 0) << ToUtf8(never);
    EXPECT_EQ(Entries(page->Profiles()), std::vector<std::u16string>{u"B"});
    EXPECT_EQ(Entries(page->Tabs()), std::vector<std::u16string>{u"C"});

    const int a = int(std::find(offered.begin(), offered.end(), u"A") - offered.begin());
    page->Available().SetItemState(a, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    DialogButton(*page, CCompositeProfDlg::IDC_ADD_TAB)->click();
    EXPECT_EQ(Entries(page->Tabs()), (std::vector<std::u16string>{u"C", u"A"}));
    std::vector<std::u16string> left = Entries(page->Available());
    EXPECT_EQ(std::count(left.begin(), left.end(), u"A"), 0) << "a tab is no longer available";

    CRect second;
    page->Tabs().GetItemRect(1, &second, LVIR_BOUNDS);
    QWidget* viewport = qobject_cast<QAbstractScrollArea*>(page->Tabs().GetSafeHwnd())->viewport();
    const QPoint at = viewport->mapFrom(page->Tabs().GetSafeHwnd(), QPoint(second.CenterPoint().x, second.CenterPoint().y));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent click(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(viewport, &click);
    }
    QApplication::processEvents();
    DialogButton(*page, CCompositeProfDlg::IDC_UP)->click();
    EXPECT_EQ(Entries(page->Tabs()), (std::vector<std::u16string>{u"A", u"C"})) << "the clicked list";
    EXPECT_EQ(Entries(page->Profiles()), std::vector<std::u16string>{u"B"});
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
    DialogButton(dialog, IDOK)->click();
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  std::vector<LONG> selected, tabs;
  edited->GetCompositeProfiles(selected, true);
  edited->GetCompositeProfiles(tabs, false);
  EXPECT_EQ(selected, std::vector<LONG>{ids[1]}) << "the gone profile is forgotten";
  EXPECT_EQ(tabs, (std::vector<LONG>{ids[0], ids[2]}));
}

// Fields are offered until added, the free text always; labels and free texts are typed in
// place ("www." becoming a blue, underlined address); a removed field comes back with its label;
// rows move as a block, merge and take fills.
TEST_F(ProfileHolderTest, TheStandardPageAddsTypesMovesAndMergesLines) {
  XPtr<XProfile> profile(new XProfile(u"Lines", project.get(), nullptr, false));
  CProfileDlg dialog(profile.get(), project.get(), nullptr);
  QTimer::singleShot(0, [&] {
    auto* page = dynamic_cast<CStandartProfDlg*>(dialog.PageOf(XProfile::kStandard));
    ASSERT_NE(page, nullptr);
    CListCtrl& fields = page->Fields();
    const int offered = fields.GetItemCount();
    ASSERT_GE(offered, 3) << "two fields and the free text at least";
    EXPECT_EQ(fields.GetItemText(offered - 1, 0), CString(u"Text"));
    const CString first = fields.GetItemText(0, 0);
    const auto pick = [&](int row) {
      for (int other = 0; other < fields.GetItemCount(); ++other) fields.SetItemState(other, 0, LVIS_SELECTED);
      fields.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    };
    pick(0);
    page->OnAdd();
    EXPECT_EQ(fields.GetItemCount(), offered - 1) << "an added field is no longer offered";
    for (int twice = 0; twice < 2; ++twice) {
      pick(fields.GetItemCount() - 1);
      page->OnAdd();
    }
    ASSERT_EQ(profile->lines.size(), 3u) << "each free text a line of its own";
    EXPECT_EQ(fields.GetItemText(fields.GetItemCount() - 1, 0), CString(u"Text"));
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());

    page->OnCellTextChanged(0, 1, u"Role");
    EXPECT_EQ(profile->lines[0]->caption, CString(u"Role"));
    page->OnCellTextChanged(1, 2, u"www.example.org");
    EXPECT_EQ(profile->lines[1]->fixedText, CString(u"http://www.example.org"));
    const auto* look = dynamic_cast<CTextStyle*>(profile->lines[1]->properties.Find(XProfDirItem::kValueText));
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->color, COLORREF(0xFF0000));
    EXPECT_TRUE(look->font.lfUnderline);
    page->OnCellTextChanged(1, 2, u"plain words");
    EXPECT_EQ(look->color, COLORREF(0));
    EXPECT_FALSE(look->font.lfUnderline);

    // Removed and added again, the field keeps its label.
    page->Grid().SetCurrentCell(1, 1);
    page->OnRemove();
    ASSERT_EQ(profile->lines.size(), 2u);
    for (int row = 0; row < fields.GetItemCount(); ++row)
      if (fields.GetItemText(row, 0) == first) pick(row);
    page->OnAdd();
    ASSERT_EQ(profile->lines.size(), 3u);
    EXPECT_EQ(profile->lines.back()->caption, CString(u"Role"));

    // The last line up one place, then merged alone.
    XProfDirItem* moved = profile->lines[2].get();
    page->Grid().SetCurrentCell(3, 1);
    page->OnUp();
    EXPECT_EQ(profile->lines[1].get(), moved);
    page->Grid().SetCurrentCell(2, 1);
    page->OnMerge();
    EXPECT_TRUE(page->Grid().IsRowMerged(1));
    EXPECT_FALSE(page->Grid().IsRowMerged(0));
    const auto* style = dynamic_cast<CProfileItemStyle*>(moved->properties.Find(XP_PROFILE_ITEM));
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->mergeColumns, 1);
    // A fill goes to the value of a merged row, to the label of another's label cell.
    page->onEvColorSelected(0x00FF00);
    EXPECT_TRUE(style->members & CProfileItemStyle::M_VALUE_FILL);
    EXPECT_EQ(style->valueFill.color, COLORREF(0x00FF00));
    page->Grid().SetCurrentCell(1, 1);
    page->onEvColorSelected(0x0000FF);
    // The label cell's menu brings back the field's own name.
    EXPECT_FALSE(page->CanShowCellMenu(2, 1)) << "a value cell has no menu";
    for (size_t line = 0; line < profile->lines.size(); ++line)
      if (profile->lines[line]->caption == CString(u"Role")) {
        ASSERT_TRUE(page->CanShowCellMenu(int(line), 0));
        page->UseOriginalLabel();
        EXPECT_EQ(profile->lines[line]->caption, first);
      }
    const auto* top = dynamic_cast<CProfileItemStyle*>(profile->lines[0]->properties.Find(XP_PROFILE_ITEM));
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->members & CProfileItemStyle::M_LABEL_FILL);
    EXPECT_EQ(top->labelFill.color, COLORREF(0x0000FF));
    EXPECT_NE(top->valueFill.color, COLORREF(0x0000FF)) << "a label cell fills its label alone";
    DialogButton(dialog, IDOK)->click();
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(profile->modified);
}

// What the standard page made is what the project keeps: a new profile's lines in their order,
// a typed label, a free text made an address in blue and underlined, a merged row and a fill.
TEST_F(ProfileHolderTest, AStandardProfileMadeInTheDialogIsStoredAsShown) {
  CallsApplyer applyer;
  ProfileDialogAnswers answers({[&](CProfileDlg& dialog) {
    auto* page = dynamic_cast<CStandartProfDlg*>(dialog.PageOf(XProfile::kStandard));
    ASSERT_NE(page, nullptr);
    page->OnRemoveAll();
    CListCtrl& fields = page->Fields();
    const auto pick = [&](int row) {
      for (int other = 0; other < fields.GetItemCount(); ++other) fields.SetItemState(other, 0, LVIS_SELECTED);
      fields.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    };
    for (int field = 0; field < 2; ++field) {
      pick(0);
      page->OnAdd();
    }
    pick(fields.GetItemCount() - 1);  // the free text
    page->OnAdd();
    page->OnCellTextChanged(1, 1, u"Role");
    page->OnCellTextChanged(2, 2, u"www.example.org");
    page->Grid().SetCurrentCell(1, 1);
    page->OnMerge();
    page->onEvColorSelected(0x00FFFF);
    DialogButton(dialog, IDOK)->click();
  }});
  const size_t before = StoredNames().size();
  ASSERT_TRUE(DoCallProfileDlg(project.get(), nullptr, nullptr, &applyer, nullptr));
  EXPECT_EQ(applyer.calls, "begin apply end ");
  ASSERT_EQ(StoredNames().size(), before + 1);
  XPtr<XIterator> profiles;
  project->EnumProfiles(&profiles);
  XPtr<XChProfile> stored;
  for (XPtr<vlx::XObj> next; profiles->GetNext(&next);) stored = XPtr<XChProfile>(next.get());
  XPtr<XProfile> reread;
  XProfile::NewProfile(&reread, stored.get(), project.get(), nullptr);
  ASSERT_EQ(reread->lines.size(), 3u);
  EXPECT_EQ(reread->lines[1]->caption, CString(u"Role"));
  EXPECT_EQ(reread->lines[2]->fixedText, CString(u"http://www.example.org"));
  const auto* look = dynamic_cast<CTextStyle*>(reread->lines[2]->properties.Find(XProfDirItem::kValueText));
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->color, COLORREF(0xFF0000));
  EXPECT_TRUE(look->font.lfUnderline);
  const auto* merged = dynamic_cast<CProfileItemStyle*>(reread->lines[0]->properties.Find(XP_PROFILE_ITEM));
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->mergeColumns, 1);
  EXPECT_EQ(merged->valueFill.color, COLORREF(0x00FFFF));
}

// The shown page sets the dialog's smallest size.
TEST_F(ProfileHolderTest, TheDialogIsAsLargeAsItsPageNeeds) {
  XPtr<XProfile> profile(new XProfile(u"Sized", project.get(), nullptr, true));
  QSize standard, composite;
  {
    CProfileDlg dialog(profile.get(), project.get(), nullptr);
    QTimer::singleShot(0, [&] {
      standard = dialog.GetSafeHwnd()->minimumSize();
      DialogButton(dialog, CProfileDlg::IDC_COMPOSITE)->click();
      composite = dialog.GetSafeHwnd()->minimumSize();
      dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
  }
  EXPECT_GE(standard.width(), 600);
  EXPECT_GE(standard.height(), 600);
  EXPECT_GE(composite.height(), 650) << "the composite page needs more";
}

// The chosen kind's page shows inside the dialog, and its controls follow the dialog's size by
// their fractions of its growth.
TEST_F(ProfileHolderTest, ThePagesControlsFollowTheDialogsSize) {
  XPtr<XProfile> profile(new XProfile(u"Sized", project.get(), nullptr, true));
  CProfileDlg dialog(profile.get(), project.get(), nullptr);
  constexpr int kWider = 300, kDeeper = 200;
  const struct {
    int radio, kind, id;
    double left, top, right, bottom;
  } rules[] = {
      {CProfileDlg::IDC_STANDARD, XProfile::kStandard, CStandartProfDlg::IDC_GRID_WINDOW, 0.3, 0, 1, 1},
      {CProfileDlg::IDC_STANDARD, XProfile::kStandard, CStandartProfDlg::IDC_ADD, 0.3, 0, 0.3, 0},
      {CProfileDlg::IDC_STANDARD, XProfile::kStandard, CStandartProfDlg::IDC_FORMAT, 0.3, 1, 0.3, 1},
      {CProfileDlg::IDC_COMPOSITE, XProfile::kComposite, CCompositeProfDlg::IDC_TABS, 0.3, 0.5, 1, 1},
      {CProfileDlg::IDC_COMPOSITE, XProfile::kComposite, CCompositeProfDlg::IDC_AVAILABLE, 0, 0, 0.3, 1},
      {CProfileDlg::IDC_HTML, XProfile::kHtml, CHtmlProfDlg::IDC_LOCATION, 0, 0, 1, 0},
      {CProfileDlg::IDC_HTML, XProfile::kHtml, CHtmlProfDlg::IDC_BROWSE, 1, 0, 1, 0},
  };
  QTimer::singleShot(0, [&] {
    for (const auto& rule : rules) {
      SCOPED_TRACE(rule.id);
      DialogButton(dialog, rule.radio)->click();
      QApplication::processEvents();
      auto* page = dynamic_cast<CWnd*>(dialog.PageOf(rule.kind));
      ASSERT_NE(page, nullptr);
      EXPECT_FALSE(page->GetSafeHwnd()->isWindow()) << "the page lies inside the dialog";
      EXPECT_TRUE(page->GetSafeHwnd()->isVisible()) << "the chosen kind's page shows";
      auto* standard = dynamic_cast<CStandartProfDlg*>(page);
      CWnd* item = rule.id == CStandartProfDlg::IDC_GRID_WINDOW && standard ? &standard->Grid() : page->GetDlgItem(rule.id);
      ASSERT_NE(item, nullptr);
      QWidget* control = item->GetSafeHwnd();
      const QRect before = control->geometry();
      CRect window;
      dialog.GetWindowRect(&window);
      dialog.MoveWindow(window.left, window.top, window.Width() + kWider, window.Height() + kDeeper);
      QApplication::processEvents();
      const QRect after = control->geometry();
      dialog.MoveWindow(window.left, window.top, window.Width(), window.Height());
      QApplication::processEvents();
      EXPECT_NEAR(after.left() - before.left(), rule.left * kWider, 2);
      EXPECT_NEAR(after.top() - before.top(), rule.top * kDeeper, 2);
      EXPECT_NEAR(after.right() - before.right(), rule.right * kWider, 2);
      EXPECT_NEAR(after.bottom() - before.bottom(), rule.bottom * kDeeper, 2);
    }
    // A composite list's one column fills the list it grew with.
    DialogButton(dialog, CProfileDlg::IDC_COMPOSITE)->click();
    CRect window;
    dialog.GetWindowRect(&window);
    dialog.MoveWindow(window.left, window.top, window.Width() + kWider, window.Height());
    QApplication::processEvents();
    auto* composite = dynamic_cast<CCompositeProfDlg*>(dialog.PageOf(XProfile::kComposite));
    ASSERT_NE(composite, nullptr);
    CRect tabs;
    composite->Tabs().GetClientRect(&tabs);
    EXPECT_EQ(composite->Tabs().GetColumnWidth(0), tabs.Width());
    dialog.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
}

// The grid tells its owner of a burst of selection changes once, after the burst; merging covers a
// row's two cells and takes its value's style for them.
class CountingOwner : public IProfileDialog {
public:
  bool OnCellTextChanged(int, int, const CString&) override { return true; }
  void OnSelectionChanged() override { ++changes; }
  int GetRowCount() override { return 2; }
  int GetColCount() override { return 2; }
  const CTextStyle* GetCellStyle(int, int col, COLORREF* background, bool merged) override {
    if (background) *background = col == 1 || merged ? 0x00FF00 : 0xFFFFFF;
    return nullptr;
  }
  bool CanShowCellMenu(int, int) override { return false; }
  void UseOriginalLabel() override {}
  void FormatSelection() override {}
  int changes = 0;
};

TEST_F(ProfileHolderTest, TheGridTellsABurstOfSelectionChangesOnceAndMergesRows) {
  CountingOwner owner;
  CProfileGrid grid(&owner);
  ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 1));
  grid.Initialize();
  grid.SetItemRows(2);
  for (int burst = 0; burst < 10; ++burst) grid.OnChangedSelection();
  EXPECT_EQ(owner.changes, 0) << "not before the burst's messages";
  QApplication::processEvents();
  EXPECT_EQ(owner.changes, 1);
  grid.SetRowMerged(1, true);
  grid.SetRowMerged(1, true);
  EXPECT_TRUE(grid.IsRowMerged(1));
  EXPECT_FALSE(grid.IsRowMerged(0));
  EXPECT_EQ(grid.ComposeStyleRowCol(2, 1).GetInterior(), COLORREF(0x00FF00)) << "a merged row shows its value";
  EXPECT_EQ(grid.ComposeStyleRowCol(1, 1).GetInterior(), COLORREF(0xFFFFFF));
  grid.SetRowMerged(1, false);
  EXPECT_FALSE(grid.IsRowMerged(1));
}

// A dragged border gives the other column the rest of the width and sets the share that later
// sizes keep; no column goes below 2 pixels.
TEST_F(ProfileHolderTest, ADraggedGridBorderSetsTheColumnsShare) {
  CountingOwner owner;
  CProfileGrid grid(&owner);
  ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 302, 100), nullptr, 1));
  grid.Initialize();
  grid.SetItemRows(2);
  CRect client;
  grid.GetClientRect(&client);
  const int room = client.Width() - 2;
  EXPECT_FALSE(grid.OnTrackColWidthMove(1, 1));
  const struct {
    ROWCOL dragged;
    int width;
    double ratio;
  } drags[] = {{1, room / 3, double(room / 3) / room}, {2, room / 3, double(room - room / 3) / room}};
  for (const auto& drag : drags) {
    ASSERT_TRUE(grid.OnTrackColWidthMove(drag.dragged, drag.width));
    grid.SetColWidth(drag.dragged, drag.dragged, drag.width);
    grid.OnEndTracking(drag.dragged, GX_VERTLINE);
    EXPECT_EQ(grid.GetColWidth(3 - drag.dragged), room - drag.width) << "column " << drag.dragged;
    EXPECT_DOUBLE_EQ(grid.ColumnRatio(), drag.ratio);
  }
  grid.MoveWindow(0, 0, 602, 100);
  grid.LayoutColumns();
  grid.GetClientRect(&client);
  EXPECT_EQ(grid.GetColWidth(1), int(client.Width() * grid.ColumnRatio()) - 1) << "the share holds when the grid grows";
}

// The editable cells draw their text in the item's style, and edit it on several lines: Alt+Enter
// breaks the line at the caret, Enter ends the edit with "\r\n" between the lines.
class StyledOwner : public CountingOwner {
public:
  StyledOwner() {
    style.SetFaceName(u"DejaVu Sans");
    style.font.lfHeight = -14;
    style.color = 0x0000FF;
  }
  bool OnCellTextChanged(int row, int col, const CString& text) override {
    edits.push_back({row, col, text.str()});
    return true;
  }
  const CTextStyle* GetCellStyle(int, int, COLORREF* background, bool) override {
    if (background) *background = 0xFFFFFF;
    return &style;
  }
  struct Edit {
    int row, col;
    std::u16string text;
  };
  CTextStyle style;
  std::vector<Edit> edits;
};

void PressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text), release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QApplication::sendEvent(target, &release);
}

TEST_F(ProfileHolderTest, TheGridsCellsShowTheItemsStyleAndAltEnterBreaksTheEditedLine) {
  StyledOwner owner;
  CProfileGrid grid(&owner);
  ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 1));
  grid.Initialize();
  grid.SetItemRows(1);
  grid.SetCellText(0, 0, u"MMMM\r\nHead", true);
  grid.GetSafeHwnd()->show();
  QApplication::processEvents();
  const QImage shown = grid.GetSafeHwnd()->grab().toImage();
  int red = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width() / 2; ++x) red += shown.pixelColor(x, y) == QColor(255, 0, 0);
  EXPECT_GT(red, 20) << "the label is drawn in the item's red";

  ASSERT_TRUE(grid.SetCurrentCell(1, 1));
  ASSERT_TRUE(grid.StartEditing());
  auto* editor = grid.GetSafeHwnd()->findChild<QTextEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->toPlainText(), QString("MMMM\nHead")) << "the cell's line break is a line of the editor";
  editor->moveCursor(QTextCursor::End);
  PressKey(editor, Qt::Key_Return, Qt::AltModifier);
  PressKey(editor, Qt::Key_X, Qt::NoModifier, "x");
  EXPECT_TRUE(editor->document()->isModified());
  EXPECT_TRUE(grid.GetSafeHwnd()->findChild<QTextEdit*>()) << "Alt+Enter does not end the edit";
  PressKey(editor, Qt::Key_Return, Qt::NoModifier);
  QApplication::processEvents();
  ASSERT_EQ(owner.edits.size(), 1u) << "Enter ends the edit";
  EXPECT_EQ(owner.edits[0].row, 0);
  EXPECT_EQ(owner.edits[0].col, 1);
  EXPECT_EQ(owner.edits[0].text, u"MMMM\r\nHead\r\nx");
}

// The program's sheet as a script: it gives the box a red frame and applies it.
class RedFrameSheet : public IXPropSheetCallBack {
public:
  int runPropSheet(CStdPropList* list, CWnd*, UINT) override {
    auto* box = dynamic_cast<CBoxStyle*>(list->Find(XP_BOX));
    shownShadow = list->Find(XP_BOX_SHADOW) != nullptr;
    if (!box) return IDCANCEL;
    box->lineColor = 0x0000FF;
    box->members |= CBoxStyle::M_LINE_COLOR;
    list->GetEvent()->onApply(list, eamSelection);
    return IDOK;
  }
  int runFullPropSheet(CXPropInfo*, CWnd*, UINT, CStdPropList*) override { return IDCANCEL; }
  int runDialogBasedProperty(CStdPropList*, EXProperty, CWnd*, UINT) override { return IDCANCEL; }
  int runFormulasSheet(XProperty*, CWnd*) override { return IDCANCEL; }
  bool shownShadow = false;
};

// Hotspots shows the standard profile's box and shadow and takes the sheet's changes.
TEST_F(ProfileHolderTest, HotspotsTakesTheSheetsBoxIntoTheProfile) {
  RedFrameSheet sheet;
  IXPropSheetCallBack* before = CXPropInfo::getGlobalPropSheetCallBack();
  CXPropInfo::setGlobalPropSheetCallBack(&sheet);
  XPtr<XProfile> profile(new XProfile(u"Boxed", project.get(), nullptr, true));
  CProfileDlg dialog(profile.get(), project.get(), nullptr);
  QTimer::singleShot(0, [&] {
    profile->modified = false;
    DialogButton(*dynamic_cast<CStandartProfDlg*>(dialog.PageOf(XProfile::kStandard)), CStandartProfDlg::IDC_HOTSPOTS)->click();
    dialog.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
  CXPropInfo::setGlobalPropSheetCallBack(before);
  EXPECT_TRUE(sheet.shownShadow);
  EXPECT_TRUE(profile->modified);
  const auto& box = dynamic_cast<CBoxStyle&>(*profile->standardBox);
  EXPECT_EQ(box.lineColor, COLORREF(0x0000FF));
  EXPECT_TRUE(box.members & CBoxStyle::M_LINE_COLOR) << "written at the next save";
}

// The program's sheet as a script: it fills the item styles it is shown.
class FillingSheet : public IXPropSheetCallBack {
public:
  int runPropSheet(CStdPropList* list, CWnd*, UINT) override {
    auto* style = dynamic_cast<CProfileItemStyle*>(list->Find(XP_PROFILE_ITEM));
    if (!style) return IDCANCEL;
    style->valueFill.SetStyle(CBackground::STYLE_SIMPLE);
    style->valueFill.color = 0x123456;
    style->members = CProfileItemStyle::M_VALUE_FILL;
    list->GetEvent()->onApply(list, eamSelection);
    return IDOK;
  }
  int runFullPropSheet(CXPropInfo*, CWnd*, UINT, CStdPropList*) override { return IDCANCEL; }
  int runDialogBasedProperty(CStdPropList*, EXProperty, CWnd*, UINT) override { return IDCANCEL; }
  int runFormulasSheet(XProperty*, CWnd*) override { return IDCANCEL; }
};

// Format shows the selected value cells' item styles and gives them what the sheet sets.
TEST_F(ProfileHolderTest, FormatGivesTheSelectedValueCellsTheSheetsItemStyle) {
  FillingSheet sheet;
  IXPropSheetCallBack* before = CXPropInfo::getGlobalPropSheetCallBack();
  CXPropInfo::setGlobalPropSheetCallBack(&sheet);
  XPtr<XProfile> profile(new XProfile(u"Formatted", project.get(), nullptr, true));
  ASSERT_GE(profile->lines.size(), 2u);
  CProfileDlg dialog(profile.get(), project.get(), nullptr);
  QTimer::singleShot(0, [&] {
    auto* page = dynamic_cast<CStandartProfDlg*>(dialog.PageOf(XProfile::kStandard));
    page->Grid().SetCurrentCell(2, 2);
    profile->modified = false;
    DialogButton(*page, CStandartProfDlg::IDC_FORMAT)->click();
    dialog.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
  CXPropInfo::setGlobalPropSheetCallBack(before);
  const auto fill = [&](size_t line) {
    return dynamic_cast<CProfileItemStyle*>(profile->lines[line]->properties.Find(XP_PROFILE_ITEM))->valueFill.color;
  };
  EXPECT_EQ(fill(1), COLORREF(0x123456));
  EXPECT_NE(fill(0), COLORREF(0x123456)) << "a line not selected";
  EXPECT_TRUE(profile->modified);
}

// The composite's format sheet writes its frame, text and name option into the profile's copy.
TEST_F(ProfileHolderTest, TheCompositeFormatSheetChangesTheCompositesLook) {
  CTempRegistry registry;
  XPtr<XProfile> edited(new XProfile(u"Edited", project.get(), nullptr, false));
  edited->kind = XProfile::kComposite;
  edited->CreateOriginalProfile();
  edited->AddCompViewType(XProfile::kViewOption);
  CProfileDlg dialog(edited.get(), project.get(), nullptr);
  QTimer sheetAnswer;
  QObject::connect(&sheetAnswer, &QTimer::timeout, [&] {
    auto* sheet = dynamic_cast<CXNewPropSheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    if (!sheet || !sheet->GetSafeHwnd()->isVisible()) return;
    sheetAnswer.stop();
    CPropertyPage* page = sheet->GetActivePage();
    ASSERT_NE(page, nullptr);
    CButton(page->GetDlgItem(CXBoxFmtPg::IDC_SHOW_PROFILE_NAME)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CXBoxFmtPg::IDC_SHOW_PROFILE_NAME, BN_CLICKED),
                      LPARAM(page->GetDlgItem(CXBoxFmtPg::IDC_SHOW_PROFILE_NAME)->GetSafeHwnd()));
    sheet->SendMessage(WM_COMMAND, IDOK, 0);
  });
  QTimer::singleShot(0, [&] {
    edited->modified = false;
    sheetAnswer.start(5);
    DialogButton(*dynamic_cast<CCompositeProfDlg*>(dialog.PageOf(XProfile::kComposite)), CCompositeProfDlg::IDC_FORMAT)->click();
    EXPECT_TRUE(edited->modified);
    EXPECT_EQ(edited->GetCompViewType() & XProfile::kViewOption, 0) << "the name no longer shown";
    dialog.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
}

// Each change of the Manage dialog is a step of the caller's that writes the holder back; the
// answer is the profile current when it closed: a copy is selected as it is made.
TEST_F(ProfileHolderTest, TheManageDialogWritesEachChangeInAStepAndAnswersTheCurrentProfile) {
  const std::vector<LONG> ids = Store({u"A", u"B"});
  CallsApplyer applyer;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* dialog = dynamic_cast<CManageDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    if (!dialog || !dialog->GetSafeHwnd()->isVisible()) return;
    answer.stop();
    DialogButton(*dialog, CManageDialog::IDC_COPY)->click();
    dialog->EndDialog(IDOK);
  });
  answer.start(5);
  XChProfile* current = WizardProfileDialogs().ManageProfiles(project.get(), ids[1], &applyer, true, nullptr);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(StoredNames().back(), u"Copy of B") << "the current profile copied";
  EXPECT_EQ(NameOfProfile(current), u"Copy of B");
  EXPECT_EQ(applyer.calls, "begin apply end ");
}

}  // namespace
