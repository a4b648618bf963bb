// The Profile Settings dialog in the program, in a process of its own on an X display, over the
// project on the command line: a new profile, proposed as the first free "Profile<n>", gets after
// the lines it starts with the first two offered fields and a free text (Add with the display's
// pointer); the free text typed "www.example.org" and the second added line's label typed "Role"
// in the cells' editor (a double click, the keys, Return); the first added line merged (Merge
// Columns) and a fill; OK is one undo step, and the project saved as ZT_PROFILE_SAVED and read
// again holds the profile as it was made. A second new profile, refused with an empty and with a
// taken name and shown again each time with its added line, is cancelled: no step, no profile. A third new profile, turned HTML, has OK disabled until "Sa&ve HTML profile as..."
// writes its starting page in Unicode beside ZT_PROFILE_SAVED; OK then stores "file://" and that
// path. A fourth, turned composite, shows two standard profiles in its columns and one as a tab, and
// its "&Layout..." makes fixed-width columns whose widths 60 and 40 are typed into the rows a click
// opens. Each check that fails prints "FAIL <what>" on stderr; the exit status is the number of
// failures.
#include <QApplication>
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ChartWindowRun.h"
#include "ModalScript.h"
#include "NullHost.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "Widgetry/ProfileLayoutDlg.h"
#include "Widgetry/XProfile.h"
#include "WhenShown.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ListCtrl.h"
#include "vlx/XChReports.h"
#include "wizard/profiles/CompositeProfDlg.h"
#include "wizard/profiles/HtmlProfDlg.h"
#include "wizard/profiles/ProfileDlg.h"
#include "wizard/profiles/StandartProfDlg.h"

namespace {

using namespace runchecks;

constexpr COLORREF kFill = 0x00FFFF;

bool IsProfileDialog(QWidget& window) { return dynamic_cast<CProfileDlg*>(CWnd::FromHandle(&window)) != nullptr; }

CStandartProfDlg* StandardPage(CProfileDlg& dialog) { return dynamic_cast<CStandartProfDlg*>(dialog.PageOf(XProfile::kStandard)); }

// The list's row picked alone, then the button pressed with the pointer.
void MoveRow(CWnd& page, CListCtrl& list, int row, int button) {
  for (int other = 0; other < list.GetItemCount(); ++other) list.SetItemState(other, 0, LVIS_SELECTED);
  list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  Check(ClickControl(page, button), "xdotool presses the button " + std::to_string(button));
}

void AddRow(CStandartProfDlg& page, int row) { MoveRow(page, page.Fields(), row, CStandartProfDlg::IDC_ADD); }

// The grid cell (rows and columns from 1) edited in place with the keys, ended with Return.
void TypeInCell(CStandartProfDlg& page, ROWCOL row, ROWCOL col, const QStringList& keys) {
  CProfileGrid& grid = page.Grid();
  grid.SetCurrentCell(row, col);
  const CRect cell = grid.CalcRectFromRowCol(row, col, row, col);
  const QPoint at = grid.GetSafeHwnd()->mapToGlobal(QPoint(cell.CenterPoint().x, cell.CenterPoint().y));
  Check(CGesture().MoveTo(at).DoubleClick().Play(), "xdotool double-clicks the cell");
  Check(WaitUntil([&] { return grid.GetSafeHwnd()->findChild<QTextEdit*>() != nullptr; }, 5000), "the cell's editor shows");
  Check(CGesture().Keys(QStringList{"ctrl+a"} << keys << "Return").Play(), "xdotool types into the cell");
}

CString NameOf(XChProfile* profile) {
  auto* named = dynamic_cast<XObject*>(static_cast<vlx::XObj*>(profile));
  return named ? named->GetName() : CString();
}

CString FreeName(XProject* project) {
  for (int number = 1;; ++number) {
    const CString name = FromUtf8("Profile" + std::to_string(number));
    bool taken = false;
    XPtr<XIterator> profiles;
    project->EnumProfiles(&profiles);
    for (XPtr<vlx::XObj> item; profiles && profiles->GetNext(&item);)
      if (XPtr<XChProfile> profile(item.get()); profile && NameOf(profile.get()).CompareNoCase(name) == 0) taken = true;
    if (!taken) return name;
  }
}

// `lines`: how many lines the new profile started with.
void MakeProfile(CProfileDlg& dialog, const CString& proposed, int& lines) {
  Check(dialog.GetDlgItem(CProfileDlg::IDC_NAME)->GetWindowText() == proposed, "the dialog proposes " + ToUtf8(proposed.str()));
  CStandartProfDlg* page = StandardPage(dialog);
  Check(page != nullptr, "the dialog shows the standard page");
  if (!page) return void(dialog.SendMessage(WM_COMMAND, IDCANCEL, 0));
  lines = page->GetRowCount();
  AddRow(*page, 0);
  AddRow(*page, 0);
  CListCtrl& fields = page->Fields();
  for (int row = 0; row < fields.GetItemCount(); ++row)
    if (fields.GetItemText(row, 0) == CString(u"Text")) {
      AddRow(*page, row);
      break;
    }
  Check(page->GetRowCount() == lines + 3, "Add makes three lines");
  TypeInCell(*page, ROWCOL(lines + 3), 2, {"w", "w", "w", "period", "e", "x", "a", "m", "p", "l", "e", "period", "o", "r", "g"});
  TypeInCell(*page, ROWCOL(lines + 2), 1, {"R", "o", "l", "e"});
  page->Grid().SetCurrentCell(ROWCOL(lines + 1), 1);
  Check(ClickMark(*page, CStandartProfDlg::IDC_MERGE), "xdotool ticks Merge Columns");
  Check(page->Grid().IsRowMerged(lines), "the first added line is merged");
  page->onEvColorSelected(kFill);
  Check(ClickControl(dialog, IDOK), "xdotool presses OK");
}

bool IsSaveDialog(QWidget& window) { return dynamic_cast<CFileDialog*>(CWnd::FromHandle(&window)) != nullptr; }

// The save dialog: the encoding "Unicode" chosen, the name typed, OK.
void SaveInUnicode(QWidget& window, const std::string& path) {
  CWnd& dialog = *CWnd::FromHandle(&window);
  auto* encoding = dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_FD_EXTRA));
  const int unicode = encoding ? encoding->FindStringExact(-1, u"Unicode") : -1;
  Check(unicode >= 0, "the save dialog offers Unicode");
  if (unicode >= 0) {
    encoding->SetCurSel(unicode);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FD_EXTRA, CBN_SELCHANGE), 0);
  }
  dialog.GetDlgItem(IDC_FD_NAME)->SetWindowText(FromUtf8(path));
  dialog.SendMessage(WM_COMMAND, IDOK, 0);
}

// The written page: UTF-16 with its mark, the project's fields in a table.
void CheckHtmlPage(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  Check(bytes.size() > 2 && bytes.substr(0, 2) == "\xFF\xFE", "the page begins FF FE");
  const std::u16string text(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
  Check(text.find(u"<TABLE") != std::u16string::npos, "the page holds the profile's table");
}

void MakeHtmlProfile(CProfileDlg& dialog, const std::string& page) {
  Check(ClickMark(dialog, CProfileDlg::IDC_HTML), "xdotool picks HTML");
  auto* html = dynamic_cast<CHtmlProfDlg*>(dialog.PageOf(XProfile::kHtml));
  Check(html && WaitUntil([&] { return html->IsWindowVisible(); }, 5000), "the dialog shows the HTML page");
  CWnd* ok = dialog.GetDlgItem(IDOK);
  Check(ok && !ok->IsWindowEnabled(), "OK is disabled without a location");
  if (!html || !ok) return void(dialog.SendMessage(WM_COMMAND, IDCANCEL, 0));
  {
    CWhenShown saving(IsSaveDialog, [&](QWidget& window) { SaveInUnicode(window, page); });
    Check(ClickControl(*html, CHtmlProfDlg::IDC_SAVE_AS), "xdotool presses Save HTML profile as");
    Check(WaitUntil([&] { return saving.done; }, 10000), "the save dialog shows");
  }
  CheckHtmlPage(page);
  Check(html->GetDlgItem(CHtmlProfDlg::IDC_LOCATION)->GetWindowText() == FromUtf8("file://" + page), "the location is file:// and the path");
  Check(ok->IsWindowEnabled(), "OK is enabled with a location");
  Check(ClickControl(dialog, IDOK), "xdotool presses OK");
}

XPtr<XChProfile> ProfileNamed(XProject* project, const CString& name) {
  XPtr<XIterator> profiles;
  project->EnumProfiles(&profiles);
  for (XPtr<vlx::XObj> item; profiles && profiles->GetNext(&item);)
    if (XPtr<XChProfile> profile(item.get()); profile && NameOf(profile.get()) == name) return profile;
  return {};
}

// The profile read back from the saved project, as the dialog made it.
void CheckSaved(const std::string& saved, const CString& name, int lines) {
  CNullHost host;
  XPtr<XProject> reread;
  Check(XOpenProjectFile(&reread, &host, FromUtf8(saved).GetString(), eflAny, ettNone) == 0 && reread, "the saved project opens");
  const XPtr<XChProfile> stored = reread ? ProfileNamed(reread.get(), name) : XPtr<XChProfile>();
  Check(stored != nullptr, "the saved project holds " + ToUtf8(name.str()));
  if (!stored) return;
  XPtr<XProfile> profile;
  XProfile::NewProfile(&profile, stored.get(), reread.get(), nullptr);
  const size_t added = size_t(lines);
  Check(profile && profile->lines.size() == added + 3, "the profile has the three lines added");
  if (!profile || profile->lines.size() != added + 3) return;
  Check(profile->lines[added + 1]->caption == CString(u"Role"), "the second added line's label is Role");
  Check(profile->lines[added + 2]->fixedText == CString(u"http://www.example.org"), "the free text is the address");
  const auto* look = dynamic_cast<CTextStyle*>(profile->lines[added + 2]->properties.Find(XProfDirItem::kValueText));
  Check(look && look->color == COLORREF(0xFF0000) && look->font.lfUnderline, "the address is blue and underlined");
  const auto* first = dynamic_cast<CProfileItemStyle*>(profile->lines[added]->properties.Find(XP_PROFILE_ITEM));
  Check(first && first->mergeColumns == 1 && first->valueFill.color == kFill, "the first added line is merged with its fill");
}

bool IsLayoutDialog(QWidget& window) { return dynamic_cast<CProfileLayoutDlg*>(CWnd::FromHandle(&window)) != nullptr; }

// Columns of fixed widths.
void SetLayout(QWidget& window) {
  auto& layout = dynamic_cast<CProfileLayoutDlg&>(*CWnd::FromHandle(&window));
  Check(ClickMark(layout, CProfileLayoutDlg::IDC_COLUMNS), "xdotool picks columns");
  CButton fixed(layout.GetDlgItem(CProfileLayoutDlg::IDC_FIXED_WIDTH)->GetSafeHwnd());
  Check(WaitUntil([&] { return fixed.IsWindowEnabled(); }, 5000), "fixed width is offered for columns");
  if (fixed.GetCheck() != BST_CHECKED) Check(ClickMark(layout, CProfileLayoutDlg::IDC_FIXED_WIDTH), "xdotool ticks fixed width");
  Check(WaitUntil([&] { return fixed.GetCheck() == BST_CHECKED; }, 5000), "fixed width is ticked");
  CListCtrl& widths = layout.Widths();
  Check(widths.GetItemCount() == 2, "the layout lists the two profiles in the columns");
  auto* rows = qobject_cast<QTreeWidget*>(widths.GetSafeHwnd());
  for (const auto& typed : {std::pair{0, "60"}, std::pair{1, "40"}}) {
    const int row = typed.first;
    const std::string width = typed.second;
    QTreeWidgetItem* item = rows ? rows->topLevelItem(row) : nullptr;
    Check(item && CGesture().MoveTo(rows->viewport()->mapToGlobal(rows->visualItemRect(item).center())).Click().Play(),
          "xdotool clicks the row " + std::to_string(row));
    Check(WaitUntil([&] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }, 5000),
          "a click on a row opens its width for editing");
    Check(CGesture().Keys({"ctrl+a"}).Type(QString::fromStdString(width)).Keys({"Return"}).Play(), "xdotool types " + width);
    Check(WaitUntil([&] { return widths.GetItemText(row, 0) == FromUtf8(width + " %"); }, 5000),
          "the row shows " + width + " %: " + ToUtf8(widths.GetItemText(row, 0).str()));
  }
  Check(ClickControl(layout, IDOK), "xdotool presses the layout's OK");
}

void MakeCompositeProfile(CProfileDlg& dialog) {
  Check(ClickMark(dialog, CProfileDlg::IDC_COMPOSITE), "xdotool picks Composite");
  auto* page = dynamic_cast<CCompositeProfDlg*>(dialog.PageOf(XProfile::kComposite));
  Check(page && WaitUntil([&] { return page->IsWindowVisible(); }, 5000), "the dialog shows the composite page");
  Check(page && page->Available().GetItemCount() == 3, "the three standard profiles are offered, the HTML one is not");
  if (!page || page->Available().GetItemCount() < 3) return void(dialog.SendMessage(WM_COMMAND, IDCANCEL, 0));
  MoveRow(*page, page->Available(), 0, CCompositeProfDlg::IDC_ADD_PROFILE);
  MoveRow(*page, page->Available(), 0, CCompositeProfDlg::IDC_ADD_PROFILE);
  MoveRow(*page, page->Available(), 0, CCompositeProfDlg::IDC_ADD_TAB);
  Check(page->Profiles().GetItemCount() == 2 && page->Tabs().GetItemCount() == 1, "two profiles in the columns and one as a tab");
  {
    CWhenShown laid(IsLayoutDialog, SetLayout);
    Check(ClickControl(*page, CCompositeProfDlg::IDC_LAYOUT), "xdotool presses Layout");
    Check(WaitUntil([&] { return laid.done; }, 10000), "the layout dialog shows");
  }
  Check(ClickControl(dialog, IDOK), "xdotool presses OK");
}

void CheckComposite(XProject* project, const CString& name) {
  const XPtr<XChProfile> stored = ProfileNamed(project, name);
  XPtr<XProfile> composite;
  if (stored) XProfile::NewProfile(&composite, stored.get(), project, nullptr);
  Check(composite && composite->kind == XProfile::kComposite, "the composite profile is stored");
  if (!composite) return;
  std::vector<LONG> together, tabs;
  composite->GetCompositeProfiles(together, true);
  composite->GetCompositeProfiles(tabs, false);
  Check(together.size() == 2 && tabs.size() == 1 && together[0] != tabs[0] && together[1] != tabs[0],
        "it links two profiles in the columns and one as a tab");
  Check((composite->GetCompViewType() & XProfile::kViewFixedWidth) && !(composite->GetCompViewType() & XProfile::kViewRows),
        "its columns have fixed widths");
  Check(together.size() == 2 && composite->GetCompViewWidth(together[0]) == 60 && composite->GetCompViewWidth(together[1]) == 40,
        "the columns are 60 and 40 wide");
}

int ProfileCount(XProject* project) {
  int count = 0;
  XPtr<XIterator> profiles;
  project->EnumProfiles(&profiles);
  for (XPtr<vlx::XObj> item; profiles && profiles->GetNext(&item);) ++count;
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const char* saved = std::getenv("ZT_PROFILE_SAVED");
  return RunInChartWindow([&](CMDIFrameWnd&, CChildFrame&, CZentaraView& view) {
    auto* app = dynamic_cast<CZentaraApp*>(AfxGetApp());
    XProject* project = dynamic_cast<CZentaraDoc*>(view.GetDocument())->GetXProject();
    const int steps = UndoSteps(project), profiles = ProfileCount(project);
    const CString proposed = FreeName(project);
    int lines = 0;
    {
      CWhenShown made(IsProfileDialog,
                      [&](QWidget& window) { MakeProfile(dynamic_cast<CProfileDlg&>(*CWnd::FromHandle(&window)), proposed, lines); });
      Check(app->newProfile(project), "OK makes the profile");
      Check(made.done, "the Profile Settings dialog shows");
    }
    Check(UndoSteps(project) == steps + 1 && ProfileCount(project) == profiles + 1, "OK is one undo step with one profile more");
    if (saved) {
      SaveProjectCopy(project, saved);
      CheckSaved(saved, proposed, lines);
    }
    // A line added and the name emptied, then the taken name: each refused, with the dialog shown
    // again as it was left; then Cancel.
    int rows = -1;
    const auto rowsOf = [](CWnd* dialog) {
      CStandartProfDlg* page = StandardPage(dynamic_cast<CProfileDlg&>(*dialog));
      return page ? page->GetRowCount() : -1;
    };
    const auto named = [&](const CString& name, const std::string& what) {
      return [&rows, rowsOf, name, what](QWidget&, CWnd* dialog) {
        if (rows < 0) {
          if (CStandartProfDlg* page = StandardPage(dynamic_cast<CProfileDlg&>(*dialog))) AddRow(*page, 0);
          rows = rowsOf(dialog);
        } else {
          Check(rowsOf(dialog) == rows, "the dialog shows again with the added line");
        }
        CGesture keys;
        keys.Keys({"ctrl+a", "BackSpace"});
        if (!name.IsEmpty()) keys.Type(QString::fromStdU16String(name.str()));
        Check(ClickControl(*dialog, CProfileDlg::IDC_NAME) && keys.Play() && ClickControl(*dialog, IDOK), what);
      };
    };
    CModalScript cancelled({
        {IsProfileDialog, named(CString(), "OK with an empty name")},
        {Saying("Please enter a profile name."), ClickOk("the empty name")},
        {IsProfileDialog, named(proposed, "OK with the taken name")},
        {Saying(QString::fromStdU16String(u"A profile name \"" + proposed.str() + u"\" already exists, please enter a unique profile name.")),
         ClickOk("the taken name")},
        {IsProfileDialog, [&](QWidget&, CWnd* dialog) {
           Check(rowsOf(dialog) == rows, "the dialog shows a third time with the added line");
           Check(ClickControl(*dialog, IDCANCEL), "xdotool presses Cancel");
         }},
    });
    Check(!app->newProfile(project), "Cancel makes no profile");
    Check(cancelled.Done(), "the empty and the taken name are refused and the dialog shows again");
    Check(UndoSteps(project) == steps + 1 && ProfileCount(project) == profiles + 1, "Cancel leaves no step and no profile");
    if (!saved) return;
    const std::string page = (std::filesystem::path(saved).parent_path() / "profile.html").string();
    const CString htmlName = FreeName(project);
    {
      CWhenShown made(IsProfileDialog,
                      [&](QWidget& window) { MakeHtmlProfile(dynamic_cast<CProfileDlg&>(*CWnd::FromHandle(&window)), page); });
      Check(app->newProfile(project), "OK makes the HTML profile");
      Check(made.done, "the Profile Settings dialog shows again");
    }
    const XPtr<XChProfile> stored = ProfileNamed(project, htmlName);
    XPtr<XProfile> html;
    if (stored) XProfile::NewProfile(&html, stored.get(), project, nullptr);
    Check(html && html->kind == XProfile::kHtml && html->htmlText == FromUtf8("file://" + page),
          "the HTML profile stores file:// and the path");
    // Two more standard profiles beside the one made above, for the composite to show.
    for (const WCHAR* name : {u"Part", u"Other part"}) {
      XPtr<XProfile> part(new XProfile(name, project, nullptr, false));
      part->Save(project);
    }
    const CString compositeName = FreeName(project);
    {
      CWhenShown made(IsProfileDialog,
                      [&](QWidget& window) { MakeCompositeProfile(dynamic_cast<CProfileDlg&>(*CWnd::FromHandle(&window))); });
      Check(app->newProfile(project), "OK makes the composite profile");
      Check(made.done, "the Profile Settings dialog shows a third time");
    }
    // Read again from the saved project.
    SaveProjectCopy(project, saved);
    CNullHost host;
    XPtr<XProject> reread;
    Check(XOpenProjectFile(&reread, &host, FromUtf8(saved).GetString(), eflAny, ettNone) == 0 && reread,
          "the project saved with the composite opens");
    if (reread) CheckComposite(reread.get(), compositeName);
  });
}
