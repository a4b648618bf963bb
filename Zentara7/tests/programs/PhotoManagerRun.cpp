// The photo manager as a user runs it, in a process of its own on an X display, over the sample
// without its picture field:
// - Ctrl+M asks whether to add one; Yes adds "Photo" to every box in a "Define Fields" step. In the
//   sheet "&Browse..." picks the folder "photos" beside the sample, generation field Name,
//   template "Last", ".png"; Generate shows each name with the ready icon (the failed one for the
//   person without a file); the person named "../x", whose x.png lies outside the folder, gets none;
//   OK writes the pictures in one "Photo manager changes" step. A copy is saved as photos.ztx (the
//   test prints it) and read back: it keeps the rules.
// - Ctrl+M again shows the names and icons at once; Cancel changes neither the chart nor its rules.
//   One Ctrl+Z takes the pictures out.
// - With a web address in ZT_PHOTOS_WEB: "&HTTP", that address and Link; OK writes linked
//   pictures, and a copy saved and read back names their addresses.
// - With the port of an FTP server in ZT_PHOTOS_FTP_PORT, whose user "user" has the password
//   "secret", whose folder "photos" holds the pictures and who speaks TLS when asked: "F&TP", "&Browse...", a new profile in "FTP Properties",
//   with Explicit SSL and the port, its "&Browse..." and Select, OK; Generate and OK embed the
//   downloaded pictures.
// Each check that fails prints "FAIL <what>" on stderr; the exit status is the number of failures.
#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "NullHost.h"
#include "VLZtxx/NameFormat.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/TreeListCtrl.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"

namespace {

namespace fs = std::filesystem;
using namespace runchecks;

// The page's controls.
constexpr int kGenField = 4204, kNameTemplate = 4205, kFileType = 4206, kStoreType = 4594, kLocation = 4548,
              kBrowse = 4419, kGenerate = 4420, kFtp = 4507, kHttp = 4508, kList = 4556;
constexpr int kReadyIcon = 1, kFailedIcon = 2;
// "FTP Properties" and "FTP List".
constexpr int kProfileName = 5761, kHost = 5762, kUser = 5763, kPassword = 5764, kConnection = 5766, kUsePort = 5767,
              kPort = 5768, kSavePassword = 5773,
              kNewProfile = 5769, kProfileBrowse = 5771, kApply = 5775, kSelect = 5784;
constexpr LONG kPhotoRules = 1252;
constexpr BYTE kAddressKind = 2, kStoredKind = 3;
constexpr char16_t kFtpUser[] = u"user", kFtpPassword[] = u"secret";

XPtr<XChFieldDef> FieldNamed(XProject* project, const char16_t* name) {
  XPtr<XIterator> all;
  project->EnumFieldDefs(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
    if (auto* named = dynamic_cast<XObject*>(next.get()); named && named->GetName() == CString(name))
      return XPtr<XChFieldDef>(dynamic_cast<XChFieldDef*>(next.get()));
  return {};
}

std::u16string LastName(XChField* shown) {
  CString first, middle, last, suffix;
  formatname::DecodeZtxName(CString(FieldText(shown).c_str()), first, middle, last, suffix);
  return last.str();
}

struct CPersons {
  XChFieldDef *name = nullptr, *photo = nullptr;
  std::vector<std::u16string> lasts;  // in box order
  std::vector<std::u16string> showing;  // the last names of the boxes that show the name
  std::vector<XPtr<XChPosition>> boxes;  // those boxes
  std::vector<XPtr<vlxpu::IPUPicture>> held;  // their pictures, null for none
  int withPhotoField = 0;  // of those boxes
  int pictures = 0;
};

// The pictures of the boxes that `now` holds in place of those of `before`.
std::vector<vlxpu::IPUPicture*> Changed(const CPersons& before, const CPersons& now) {
  std::vector<vlxpu::IPUPicture*> changed;
  for (size_t i = 0; i < now.held.size() && i < before.held.size(); ++i)
    if (now.held[i] && now.held[i] != before.held[i]) changed.push_back(now.held[i].get());
  return changed;
}

// The picture the photo field holds, or null for none or the empty one.
vlxpu::IPUPicture* PictureOf(XChField* photo) {
  XPtr<XChFieldVal> value;
  XVariant held;
  auto* stored = photo && photo->GetFieldVal(&value) ? dynamic_cast<XObject*>(value.get()) : nullptr;
  auto* picture = stored && stored->GetValue(&held) && held.Tag() == XVariant::kObject
                      ? dynamic_cast<vlxpu::IPUPicture*>(held.GetObject())
                      : nullptr;
  return picture && picture->GetId() != 0 ? picture : nullptr;
}

// The last names of the boxes' persons, and the pictures their photo fields hold.
CPersons Walk(XProject* project) {
  const XPtr<XChFieldDef> name = FieldNamed(project, u"Name"), photo = FieldNamed(project, u"Photo");
  CPersons persons;
  persons.name = name.get();
  persons.photo = photo.get();
  if (!name) return persons;
  project->ForEachPosition(
      [](XChPosition* box, void* context) {
        auto* walk = static_cast<CPersons*>(context);
        XPtr<XChField> shown, photo;
        const bool named = box->GetField(walk->name->GetId(), &shown) && shown;
        if (named && !LastName(shown.get()).empty()) walk->lasts.push_back(LastName(shown.get()));
        const bool photoShown = walk->photo && box->GetField(walk->photo->GetId(), &photo) && photo;
        vlxpu::IPUPicture* picture = photoShown ? PictureOf(photo.get()) : nullptr;
        walk->pictures += picture != nullptr;
        if (!named) return;
        walk->showing.push_back(LastName(shown.get()));
        walk->boxes.emplace_back(box);
        walk->held.emplace_back(picture);
        walk->withPhotoField += photoShown;
      },
      &persons);
  return persons;
}

std::vector<BYTE> PhotoRules(XProject* project) {
  XVariant value;
  if (!project || !project->GetParameterValue(kPhotoRules, 0, value) || value.Tag() != XVariant::kBytes) return {};
  return std::vector<BYTE>(value.GetBytes(), value.GetBytes() + value.GetLength());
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

bool SameFolder(const fs::path& shown, const fs::path& folder) {
  std::error_code error;
  return fs::equivalent(shown, folder, error);
}

void Press(CWnd& dialog, int id) { qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id)->GetSafeHwnd())->click(); }

struct CIcons {
  int ready = 0, failed = 0;
};

CIcons Icons(CWnd& page) {
  CTreeListCtrl* list = nullptr;
  for (QWidget* child : page.GetSafeHwnd()->findChildren<QWidget*>())
    if (auto* tree = dynamic_cast<CTreeListCtrl*>(CWnd::FromHandle(child)); tree && tree->GetDlgCtrlID() == kList) list = tree;
  CIcons icons;
  for (HTREEITEM row = list ? list->GetRootItem() : nullptr; row; row = list->GetNextRow(row)) {
    int image = -1, selected = -1;
    list->GetItemImage(row, image, selected);
    icons.ready += image == kReadyIcon;
    icons.failed += image == kFailedIcon;
  }
  return icons;
}

// Answers the question whether to make a picture field: Yes, with the box that adds it to every
// box as it comes.
class CAddFieldAnswer {
public:
  CAddFieldAnswer() {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible() || dynamic_cast<CPropertySheet*>(CWnd::FromHandle(modal))) return;
      QAbstractButton* yes = nullptr;
      for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
        if (button->text().startsWith("Add new field")) toEveryBox = button->isChecked();
        if (button->text() == "&Yes") yes = button;
      }
      if (!yes) return;
      m_poll.stop();
      asked = true;
      yes->click();
    });
    m_poll.start(20);
  }
  bool asked = false, toEveryBox = false;

private:
  QTimer m_poll;
};

// Tells whether the wait for downloads showed while it lived.
class CDownloadWatch {
public:
  CDownloadWatch() {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == "Downloading...") waited = true;
    });
    m_poll.start(5);
  }
  bool waited = false;

private:
  QTimer m_poll;
};

// Answers the folder chooser as a user does: the folder typed and opened, then confirmed.
class CFolderAnswer {
public:
  explicit CFolderAnswer(const fs::path& folder) {
    QObject::connect(&m_poll, &QTimer::timeout, [this, folder] {
      auto* dialog = dynamic_cast<CFileDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!dialog || !dialog->GetSafeHwnd()->isVisible()) return;
      m_poll.stop();
      answered = true;
      dialog->GetDlgItem(IDC_FD_NAME)->SetWindowText(CString(folder.u16string().c_str()));
      dialog->SendMessage(WM_COMMAND, IDOK, 0);
      dialog->SendMessage(WM_COMMAND, IDOK, 0);
    });
    m_poll.start(20);
  }
  bool answered = false;

private:
  QTimer m_poll;
};

class CPhotoManagerRun {
public:
  CPhotoManagerRun(CMDIFrameWnd& frame, CZentaraView& view, std::string web, std::string ftpPort)
      : m_frame(frame), m_view(view), m_sample(DocumentOf(view)), m_web(std::move(web)), m_ftpPort(std::move(ftpPort)) {}

  void Run() {
    Check(m_sample && m_sample->GetXProject(), "the sample opens");
    if (!m_sample || !m_sample->GetXProject()) return;
    XProject* project = m_sample->GetXProject();
    const CPersons named = Walk(project);
    Check(named.name && named.photo && named.showing.size() > 3, "the sample has persons with names and photos");
    if (named.showing.size() <= 3) return;
    m_home = fs::path(m_sample->GetPathName().GetString()).parent_path();
    m_folder = m_home / "photos";
    MakePictures(project, named);
    // The chart starts without a picture field.
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(named.photo)));
    Check(!FieldNamed(project, u"Photo"), "the sample's picture field is deleted");
    const CPersons before = Walk(project);
    const int steps = UndoSteps(project);
    {
      CAddFieldAnswer question;
      Check(OpenSheet([&](CPropertySheet& sheet) { FromTheFolder(sheet, project); }), "Ctrl+M opens the Photo Manager");
      Check(question.asked && question.toEveryBox, "Ctrl+M asks first whether to add a picture field to every box");
    }
    Check(UndoSteps(project) == steps + 2 && UndoText(m_frame) == UndoOf("Photo manager changes"),
          "a Define Fields step and one Photo manager changes step: " + UndoText(m_frame));
    const CPersons after = Walk(project);
    int expected = 0;
    for (const std::u16string& last : before.showing) expected += last != m_missing && last != u"../x";
    // The project's boxes include those of other charts, which the shown chart's run does not reach.
    Check(after.pictures > before.pictures && after.pictures <= expected,
          "the persons with a file have pictures: " + std::to_string(after.pictures) + " of " + std::to_string(expected) +
              " boxes, " + std::to_string(before.pictures) + " before");
    XPtr<XChField> outsider;
    const XPtr<XChFieldDef> photo = FieldNamed(project, u"Photo");
    Check(photo && m_outsider && m_outsider->GetField(photo->GetId(), &outsider) && !PictureOf(outsider.get()),
          "the person named ../x gets no picture");
    const std::vector<BYTE> rules = PhotoRules(project);
    Check(!rules.empty(), "the chart keeps the rules under (1252, 0)");
    SaveAndReread(project, "photos.ztx", rules);
    Check(OpenSheet([&](CPropertySheet& sheet) { ReopenAndCancel(sheet); }), "Ctrl+M opens the Photo Manager again");
    Check(UndoSteps(project) == steps + 2 && PhotoRules(project) == rules && Walk(project).pictures == after.pictures,
          "Cancel leaves the chart and its rules as they were");
    Focus();
    Check(CGesture().Keys({"ctrl+z"}).Play(), "xdotool presses Ctrl+Z");
    Pump();
    Check(Walk(project).pictures == before.pictures, "one Ctrl+Z takes the pictures out");
    if (!m_web.empty()) FromTheWeb(project, before);
    if (!m_ftpPort.empty()) FromAnFtpServer(project, before);
  }

private:
  // A picture for every last name but one person's; one other person is named "../x", and x.png
  // lies beside the folder.
  void MakePictures(XProject* project, const CPersons& named) {
    fs::create_directories(m_folder);
    const auto single = [&](const std::u16string& last) { return std::count(named.lasts.begin(), named.lasts.end(), last) == 1; };
    for (size_t i = 1; i < named.showing.size() && m_missing.empty(); ++i)
      if (single(named.showing[i])) m_missing = named.showing[i];
    for (size_t i = 1; i < named.showing.size() && !m_outsider; ++i)
      if (named.showing[i] != m_missing && single(named.showing[i])) m_outsider = named.boxes[i];
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    XPtr<XChFieldVal> value;
    Check(m_outsider && m_outsider->GetOffice(&office) && office && office->GetPerson(&person) && person &&
              person->GetFieldVal(named.name->GetId(), &value) && value,
          "a person can be renamed");
    if (value) project->ExecuteCommand(XCommand(u"../x", value.get()));
    QImage picture(96, 96, QImage::Format_RGB32);
    picture.fill(QColor(30, 110, 190));
    picture.save(QString::fromStdU16String((m_home / "x.png").u16string()));
    for (const std::u16string& last : std::set<std::u16string>(named.lasts.begin(), named.lasts.end()))
      if (last != m_missing) picture.save(QString::fromStdU16String((m_folder / last).u16string() + u".png"));
  }

  void Focus() {
    QWidget* main = m_view.GetSafeHwnd()->window();
    main->activateWindow();
    QApplication::setActiveWindow(main);
    m_view.GetSafeHwnd()->setFocus();
    Pump();
  }

  // Ctrl+M, and the sheet once it shows handed to `act`, which ends it.
  bool OpenSheet(const std::function<void(CPropertySheet&)>& act) {
    bool shown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* sheet = window->isVisible() ? dynamic_cast<CPropertySheet*>(CWnd::FromHandle(window)) : nullptr) {
          poll.stop();
          shown = true;
          Pump();
          Check(sheet->GetPage(0) && sheet->GetWindowText() == CString(u"Photo Manager"), "the sheet is Photo Manager");
          if (sheet->GetPage(0)) act(*sheet);
          if (sheet->GetSafeHwnd() && sheet->GetSafeHwnd()->isVisible()) {
            Check(false, "the Photo Manager ends");
            sheet->EndDialog(IDCANCEL);
          }
          return;
        }
    });
    poll.start(100);
    Focus();
    Check(CGesture().Keys({"ctrl+m"}).Play(), "xdotool presses Ctrl+M");
    Pump();
    return shown;
  }

  // Name, "Last", ".png" and the rule's store type, by the page's own lists.
  void ChooseNaming(CWnd& page, int store) {
    const int name = IndexOf(CComboBox(page.GetDlgItem(kGenField)->GetSafeHwnd()), u"Name");
    const int png = IndexOf(CComboBox(page.GetDlgItem(kFileType)->GetSafeHwnd()), u".png");
    Check(name >= 0 && png >= 0, "the page offers Name and .png");
    Choose(page, kGenField, name);
    Choose(page, kFileType, png);
    Choose(page, kNameTemplate, 0);
    Choose(page, kStoreType, store);
  }

  // Generate, with what the list shows then; OK.
  CIcons GenerateAndConfirm(CPropertySheet& sheet) {
    CPropertyPage& page = *sheet.GetPage(0);
    Check(ClickControl(page, kGenerate), "xdotool clicks Generate");
    Pump();
    const CIcons icons = Icons(page);
    Check(sheet.GetDlgItem(IDOK)->IsWindowEnabled(), "OK is enabled after Generate");
    sheet.SendMessage(WM_COMMAND, IDOK, 0);
    Pump();
    return icons;
  }

  void FromTheFolder(CPropertySheet& sheet, XProject* project) {
    const CPersons made = Walk(project);
    Check(LastUndoStepName(project) == u"Define Fields" && made.photo && made.withPhotoField == int(made.boxes.size()),
          "Yes adds Photo to every box in a Define Fields step: " + std::to_string(made.withPhotoField) + " of " +
              std::to_string(made.boxes.size()) + " boxes");
    CPropertyPage& page = *sheet.GetPage(0);
    ChooseNaming(page, 0);
    {
      CFolderAnswer answer(m_folder);
      Check(ClickControl(page, kBrowse), "xdotool clicks Browse");
      Pump();
      Check(answer.answered, "Browse opens the folder chooser");
    }
    const fs::path chosen(page.GetDlgItem(kLocation)->GetWindowText().str());
    Check(SameFolder(chosen, m_folder), "Browse fills the location with the folder chosen: " + chosen.string());
    const CIcons icons = GenerateAndConfirm(sheet);
    Check(icons.ready > 0 && icons.failed >= 1, "the persons show ready icons and the failed one for the missing file: " +
                                                    std::to_string(icons.ready) + " ready, " + std::to_string(icons.failed) + " failed");
  }

  void ReopenAndCancel(CPropertySheet& sheet) {
    CPropertyPage& page = *sheet.GetPage(0);
    const CIcons icons = Icons(page);
    Check(icons.ready > 0 && icons.failed >= 1, "the reopened Photo Manager shows the names and icons at once: " +
                                                    std::to_string(icons.ready) + " ready, " + std::to_string(icons.failed) + " failed");
    Check(SameFolder(fs::path(page.GetDlgItem(kLocation)->GetWindowText().str()), m_folder), "the rule's folder is shown");
    // A change of the user's that Cancel throws away.
    Choose(page, kNameTemplate, 2);
    Check(ClickControl(page, kGenerate), "xdotool clicks Generate");
    sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
    Pump();
  }

  void SaveAndReread(XProject* project, const char* name, const std::vector<BYTE>& rules) {
    const fs::path copy = m_home / name;
    Check(XSaveProjectFile(project, copy.u16string().c_str(), eflProject7, true) == 0, std::string("the chart is saved as ") + name);
    CNullHost host;
    XPtr<XProject> reread;
    Check(XOpenProjectFile(&reread, &host, copy.u16string().c_str(), eflAny, ettNone) == 0 && reread &&
              PhotoRules(reread.get()) == rules,
          std::string(name) + " read back keeps the rules");
  }

  void FromTheWeb(XProject* project, const CPersons& before) {
    const CString address = FromUtf8(m_web);
    Check(OpenSheet([&](CPropertySheet& sheet) {
            CPropertyPage& page = *sheet.GetPage(0);
            Check(ClickControl(page, kHttp), "xdotool clicks HTTP");
            page.GetDlgItem(kLocation)->SetWindowText(address);
            ChooseNaming(page, 1);
            CDownloadWatch wait;
            GenerateAndConfirm(sheet);
            Check(!wait.waited, "OK writes linked pictures without waiting for downloads");
          }),
          "Ctrl+M opens the Photo Manager for the web");
    const std::vector<vlxpu::IPUPicture*> linked = Changed(before, Walk(project));
    const auto atTheAddress = [&](vlxpu::IPUPicture* picture) {
      return picture && picture->GetKind() == kAddressKind && picture->GetSourceText().str().starts_with(address.str());
    };
    Check(!linked.empty() && std::all_of(linked.begin(), linked.end(), atTheAddress),
          "OK links the persons' pictures at their addresses: " + std::to_string(linked.size()) + " pictures");
    const fs::path copy = m_home / "linked.ztx";
    Check(XSaveProjectFile(project, copy.u16string().c_str(), eflProject7, true) == 0,
          "the chart with linked pictures is saved as linked.ztx");
    CNullHost host;
    XPtr<XProject> reread;
    const CPersons saved = XOpenProjectFile(&reread, &host, copy.u16string().c_str(), eflAny, ettNone) == 0 && reread
                               ? Walk(reread.get())
                               : CPersons();
    Check(std::count_if(saved.held.begin(), saved.held.end(), [&](const XPtr<vlxpu::IPUPicture>& picture) {
            return atTheAddress(picture.get());
          }) == std::ptrdiff_t(linked.size()),
          "the saved file names the addresses");
    Focus();
    Check(CGesture().Keys({"ctrl+z"}).Play(), "xdotool presses Ctrl+Z");
    Pump();
  }

  // "FTP Properties": a new profile of the server's photos with its login, browsed and selected.
  void NewFtpProfile(CWnd& profile) {
    Press(profile, kNewProfile);
    profile.GetDlgItem(kProfileName)->SetWindowText(u"Staff photos");
    // The server's certificate names localhost.
    profile.GetDlgItem(kHost)->SetWindowText(u"localhost/photos/");
    profile.GetDlgItem(kUser)->SetWindowText(kFtpUser);
    profile.GetDlgItem(kPassword)->SetWindowText(kFtpPassword);
    Check(qobject_cast<QAbstractButton*>(profile.GetDlgItem(kSavePassword)->GetSafeHwnd())->isChecked(),
          "Save Password is checked");
    const int explicitTls = IndexOf(CComboBox(profile.GetDlgItem(kConnection)->GetSafeHwnd()), u"Explicit SSL");
    Check(explicitTls >= 0, "FTP Properties offers Explicit SSL");
    Choose(profile, kConnection, explicitTls);
    Press(profile, kUsePort);
    profile.GetDlgItem(kPort)->SetWindowText(FromUtf8(m_ftpPort));
    Press(profile, kApply);
    CModalAnswer list("FTP List", [&](CWnd& folders) {
      Check(folders.GetDlgItem(5781)->GetWindowText() == CString(u"localhost/photos/"), "Browse lists the profile's folder");
      Press(folders, kSelect);
    });
    Press(profile, kProfileBrowse);
    Pump();
    Check(list.answered == 1, "the profile's Browse lists the server's folders");
    profile.SendMessage(WM_COMMAND, IDOK, 0);
  }

  void FromAnFtpServer(XProject* project, const CPersons& before) {
    Check(OpenSheet([&](CPropertySheet& sheet) {
            CPropertyPage& page = *sheet.GetPage(0);
            Check(ClickControl(page, kFtp), "xdotool clicks FTP");
            {
              CModalAnswer profile("FTP Properties", [&](CWnd& dialog) { NewFtpProfile(dialog); });
              Check(ClickControl(page, kBrowse), "xdotool clicks Browse");
              Pump();
              Check(profile.answered == 1, "Browse opens FTP Properties");
            }
            const CString location = page.GetDlgItem(kLocation)->GetWindowText();
            Check(location.Find(u"localhost") >= 0 && location.Find(kFtpPassword) < 0,
                  "the location names the server without the password: " + ToUtf8(location.str()));
            ChooseNaming(page, 0);
            GenerateAndConfirm(sheet);
          }),
          "Ctrl+M opens the Photo Manager for the FTP server");
    const std::vector<vlxpu::IPUPicture*> embedded = Changed(before, Walk(project));
    Check(!embedded.empty() && std::all_of(embedded.begin(), embedded.end(),
                                           [](vlxpu::IPUPicture* picture) { return picture->GetKind() == kStoredKind; }),
          "OK embeds the downloaded pictures: " + std::to_string(embedded.size()) + " pictures");
  }

  CMDIFrameWnd& m_frame;
  CZentaraView& m_view;
  CZentaraDoc* m_sample;
  std::string m_web, m_ftpPort;
  fs::path m_home, m_folder;
  std::u16string m_missing;
  XPtr<XChPosition> m_outsider;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const char* web = std::getenv("ZT_PHOTOS_WEB");
  const char* ftpPort = std::getenv("ZT_PHOTOS_FTP_PORT");
  return RunInChartWindow([&](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
    CPhotoManagerRun(frame, view, web ? web : "", ftpPort ? ftpPort : "").Run();
  });
}
