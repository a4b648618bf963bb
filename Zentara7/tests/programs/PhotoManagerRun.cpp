// The photo manager as a user runs it, in a process of its own on an X display: Ctrl+M over the
// sample opens "Photo Manager"; the generation field Name, template "Last", ".png" and a folder
// holding a picture for every last name but one person's; Generate shows each name with the
// ready icon (the failed one for that person); OK writes the pictures in one "Photo manager
// changes" step. A copy is saved as photos.ztx beside the sample (the test prints it); one Ctrl+Z
// takes the pictures out again.
// Each check that fails prints "FAIL <what>" on stderr; the exit status is the number of failures.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "ChartWindowRun.h"
#include "VLZtxx/NameFormat.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/TreeListCtrl.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"

namespace {

using namespace runchecks;

// The page's controls.
constexpr int kGenField = 4204, kNameTemplate = 4205, kFileType = 4206, kLocation = 4548, kGenerate = 4420, kList = 4556;
constexpr int kReadyIcon = 1, kFailedIcon = 2;

XPtr<XChFieldDef> FieldNamed(XProject* project, const char16_t* name) {
  XPtr<XIterator> all;
  project->EnumFieldDefs(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
    if (auto* named = dynamic_cast<XObject*>(next.get()); named && named->GetName() == CString(name))
      return XPtr<XChFieldDef>(dynamic_cast<XChFieldDef*>(next.get()));
  return {};
}

struct CPersons {
  XChFieldDef *name, *photo;
  std::vector<std::u16string> lasts;  // in box order
  std::vector<std::u16string> showing;  // the last names of the boxes that show the photo field
  int pictures = 0;
};

// The last names of the boxes' persons, and how many photo fields hold a picture.
CPersons Walk(XProject* project) {
  const XPtr<XChFieldDef> name = FieldNamed(project, u"Name"), photo = FieldNamed(project, u"Photo");
  CPersons persons{name.get(), photo.get()};
  if (!name || !photo) return persons;
  project->ForEachPosition(
      [](XChPosition* box, void* context) {
        auto* walk = static_cast<CPersons*>(context);
        XPtr<XChField> shown, picture;
        if (box->GetField(walk->name->GetId(), &shown) && shown) {
          CString first, middle, last, suffix;
          formatname::DecodeZtxName(CString(FieldText(shown.get()).c_str()), first, middle, last, suffix);
          if (!last.IsEmpty()) walk->lasts.push_back(last.str());
        }
        XPtr<XChFieldVal> value;
        XVariant held;
        const bool hasPhoto = box->GetField(walk->photo->GetId(), &picture) && picture;
        if (hasPhoto && shown) {
          CString first, middle, last, suffix;
          formatname::DecodeZtxName(CString(FieldText(shown.get()).c_str()), first, middle, last, suffix);
          walk->showing.push_back(last.str());
        }
        auto* stored = hasPhoto && picture->GetFieldVal(&value) ? dynamic_cast<XObject*>(value.get()) : nullptr;
        // The empty picture (id 0) is no picture.
        auto* shownPicture = stored && stored->GetValue(&held) && held.Tag() == XVariant::kObject
                                 ? dynamic_cast<vlxpu::IPUPicture*>(held.GetObject())
                                 : nullptr;
        if (shownPicture && shownPicture->GetId() != 0) ++walk->pictures;
      },
      &persons);
  return persons;
}

int IndexOf(CComboBox combo, const CString& text) {
  for (int index = 0; index < combo.GetCount(); ++index) {
    CString entry;
    combo.GetLBText(index, entry);
    if (entry == text) return index;
  }
  return -1;
}

void Choose(CWnd& page, int id, int index) {
  CComboBox combo(page.GetDlgItem(id)->GetSafeHwnd());
  combo.SetCurSel(index);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), WORD(CBN_SELCHANGE)), LPARAM(combo.GetSafeHwnd()));
}

class CPhotoManagerRun {
public:
  CPhotoManagerRun(CMDIFrameWnd& frame, CZentaraView& view) : m_frame(frame), m_view(view), m_sample(DocumentOf(view)) {}

  void Run() {
    Check(m_sample && m_sample->GetXProject(), "the sample opens");
    if (!m_sample || !m_sample->GetXProject()) return;
    XProject* project = m_sample->GetXProject();
    const CPersons before = Walk(project);
    Check(before.name && before.photo && before.lasts.size() > 2, "the sample has persons with names");
    if (before.lasts.size() <= 2) return;
    const std::filesystem::path folder = std::filesystem::path(m_sample->GetPathName().GetString()).parent_path() / "photos";
    std::filesystem::create_directories(folder);
    // One person, not the top one, gets no file and shows as failed.
    std::u16string missing;
    for (const std::u16string& last : before.lasts)
      if (missing.empty() && last != before.lasts.front() && std::count(before.lasts.begin(), before.lasts.end(), last) == 1)
        missing = last;
    const std::set<std::u16string> served(before.lasts.begin(), before.lasts.end());
    for (const std::u16string& last : served) {
      if (last == missing) continue;
      QImage picture(96, 96, QImage::Format_RGB32);
      picture.fill(QColor(30, 110, 190));
      picture.save(QString::fromStdU16String((folder / last).u16string() + u".png"));
    }
    bool shown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* sheet = window->isVisible() ? dynamic_cast<CPropertySheet*>(CWnd::FromHandle(window)) : nullptr) {
          poll.stop();
          shown = true;
          Pump();
          Generate(*sheet, folder);
          return;
        }
    });
    poll.start(100);
    Focus();
    Check(CGesture().Keys({"ctrl+m"}).Play(), "xdotool presses Ctrl+M");
    Pump();
    Check(shown, "Ctrl+M opens the Photo Manager");
    Check(UndoText(m_frame) == UndoOf("Photo manager changes"), "one Photo manager changes step: " + UndoText(m_frame));
    const CPersons after = Walk(project);
    int expected = 0;
    for (const std::u16string& last : before.showing) expected += !last.empty() && last != missing;
    // The project's boxes include those of other charts, which the shown chart's run does not reach.
    Check(after.pictures > before.pictures && after.pictures <= expected,
          "the persons with a file have pictures: " + std::to_string(after.pictures) + " of " + std::to_string(expected) +
              " boxes, " + std::to_string(before.pictures) + " before");
    const std::u16string copy = (std::filesystem::path(m_sample->GetPathName().GetString()).parent_path() / "photos.ztx").u16string();
    Check(XSaveProjectFile(project, copy.c_str(), eflProject7, true) == 0, "the chart with pictures is saved as a copy");
    Focus();
    Check(CGesture().Keys({"ctrl+z"}).Play(), "xdotool presses Ctrl+Z");
    Pump();
    Check(Walk(project).pictures == before.pictures, "one Ctrl+Z takes the pictures out");
  }

private:
  void Focus() {
    QWidget* main = m_view.GetSafeHwnd()->window();
    main->activateWindow();
    QApplication::setActiveWindow(main);
    m_view.GetSafeHwnd()->setFocus();
    Pump();
  }

  void Generate(CPropertySheet& sheet, const std::filesystem::path& folder) {
    CPropertyPage* page = sheet.GetPage(0);
    Check(page != nullptr && sheet.GetWindowText() == CString(u"Photo Manager"), "the sheet is Photo Manager");
    if (!page) return sheet.EndDialog(IDCANCEL);
    const int name = IndexOf(CComboBox(page->GetDlgItem(kGenField)->GetSafeHwnd()), u"Name");
    const int png = IndexOf(CComboBox(page->GetDlgItem(kFileType)->GetSafeHwnd()), u".png");
    Check(name >= 0 && png >= 0, "the page offers Name and .png");
    Choose(*page, kGenField, name);
    Choose(*page, kFileType, png);
    Choose(*page, kNameTemplate, 0);
    page->GetDlgItem(kLocation)->SetWindowText(CString(folder.u16string().c_str()));
    Pump();
    Check(ClickControl(*page, kGenerate), "xdotool clicks Generate");
    Pump();
    CTreeListCtrl* list = nullptr;
    for (QWidget* child : page->GetSafeHwnd()->findChildren<QWidget*>())
      if (auto* tree = dynamic_cast<CTreeListCtrl*>(CWnd::FromHandle(child)); tree && tree->GetDlgCtrlID() == kList) list = tree;
    Check(list != nullptr, "the page lists the persons");
    if (list) {
      int ready = 0, failed = 0;
      for (HTREEITEM row = list->GetRootItem(); row; row = list->GetNextRow(row)) {
        int image = -1, selected = -1;
        list->GetItemImage(row, image, selected);
        ready += image == kReadyIcon;
        failed += image == kFailedIcon;
      }
      Check(ready > 0 && failed >= 1, "the persons show ready icons and one the failed one: " + std::to_string(ready) +
                                          " ready, " + std::to_string(failed) + " failed");
    }
    Check(sheet.GetDlgItem(IDOK)->IsWindowEnabled(), "OK is enabled after Generate");
    sheet.SendMessage(WM_COMMAND, IDOK, 0);
    if (sheet.GetSafeHwnd() && sheet.GetSafeHwnd()->isVisible()) {
      Check(false, "OK closes the Photo Manager");
      sheet.EndDialog(IDCANCEL);
    }
  }

  CMDIFrameWnd& m_frame;
  CZentaraView& m_view;
  CZentaraDoc* m_sample;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) { CPhotoManagerRun(frame, view).Run(); });
}
