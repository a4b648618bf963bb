// Chart contents through the X clipboard as a user moves them, in a process of its own on an X
// display with xdotool's pointer and keys: a branch copied with Ctrl+C becomes a new, unsaved
// document through Paste As New Document, and pasted with Ctrl+V onto the box of a chart made with File > New Org Chart arrives in "Paste", Ctrl+Z takes it back and
// Ctrl+Y brings it again, and both files keep what their windows show once saved and reopened;
// a chart payload cut in half that another program holds on the clipboard is refused with a
// message and changes nothing; a Windows metafile that another program holds (shapes.wmf beside the
// project) pastes with Ctrl+V as a picture in one step, and cut off pastes nothing and leaves no
// step; with text on the clipboard Paste As New Document is greyed. Another
// program reading the copy with xclip finds its picture as PNG and enhanced metafile, drawn then. Each check that fails prints "FAIL <what>" on stderr; the exit
// status is the number of failures.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QSize>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZtCommon/ChartPayload.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZentaraDoc.h"
#include "frame/ChildFrame.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DocManager.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"

namespace {

using namespace runchecks;
namespace fs = std::filesystem;

constexpr UINT kNewOrgChart = 33033, kPasteAsNewDocument = 33156, kCloseDocument = 57602;

// Whether the frame's update pass enables the command.
bool IsEnabled(CFrameWnd& frame, UINT id) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, id, u"Item");
  struct CState : CCmdUI {
    void Enable(BOOL on) override { enabled = on; }
    BOOL enabled = FALSE;
  } state;
  state.m_nID = id;
  state.m_pMenu = &menu;
  state.DoUpdate(&frame, TRUE);
  return state.enabled != FALSE;
}

int DocumentCount() {
  int count = 0;
  for (const auto& docTemplate : AfxGetApp()->m_pDocManager->GetTemplates())
    count += int(docTemplate->GetDocuments().size());
  return count;
}

QString ChartMimeType() { return QString::fromStdU16String(GetClipboardFormatMimeType(CZentaraDocBase::m_cfChart).str()); }

// The chart window the main window shows now.
CZentaraView* ActiveView(CMDIFrameWnd& frame) {
  auto* child = dynamic_cast<CChildFrame*>(frame.MDIGetActive());
  return child ? dynamic_cast<CZentaraView*>(child->GetActiveView()) : nullptr;
}

// A new chart holds no picture field; the sample's persons have one. Pairing them would open the
// Map Fields dialog (MapFieldsRun drives it), so this run gives the new chart the sample's photo
// field first, as that dialog would.
void AddPhotoField(XProject* project) {
  XPtr<XChFieldDef> photo;
  if (project->CreateFieldDef(&photo, -1) < 0 || !photo) return;
  CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  kind.schema = efsPicture;
  kind.owner = efoPerson;
  project->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, kind).get(), photo.get()));
  project->ExecuteCommand(XCommand(u"Photo", static_cast<vlx::XObj*>(photo.get())));
  project->ClearUndoHistory(true, true);
}

// The texts of the message boxes that show while it lives, each closed with OK as read, or with
// the answer given.
class CShownMessages {
public:
  explicit CShownMessages(int answer = 0) {
    QObject::connect(&m_poll, &QTimer::timeout, [this, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      texts.push_back(box->text().toStdString());
      for (QAbstractButton* button : box->buttons())
        if (answer && button->property("zt-id").toInt() == answer) return button->click();
      box->accept();
    });
    m_poll.start(50);
  }
  std::vector<std::string> texts;

private:
  QTimer m_poll;
};

// What another program on the display reads from the clipboard with xclip; this program answers
// it meanwhile. Empty when xclip gives nothing.
QByteArray ReadWithXclip(const QString& target) {
  QProcess xclip;
  xclip.start("/usr/bin/xclip", {"-selection", "clipboard", "-t", target, "-o"});
  QElapsedTimer waited;
  waited.start();
  QByteArray read;
  while (xclip.state() != QProcess::NotRunning && !waited.hasExpired(kGestureWaitMilliseconds)) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    read += xclip.readAllStandardOutput();
  }
  if (xclip.state() != QProcess::NotRunning) {
    xclip.kill();
    xclip.waitForFinished(1000);
    return {};
  }
  return read + xclip.readAllStandardOutput();
}

// A PNG's width and height as Pillow decodes it; zero when it does not.
QSize DecodedPngSize(const QByteArray& png, const fs::path& folder) {
  const fs::path file = folder / "copied-picture.png";
  QFile out(QString::fromStdString(file.string()));
  if (!out.open(QIODevice::WriteOnly) || out.write(png) != png.size()) return {};
  out.close();
  QProcess python;
  python.start("/usr/bin/python3", {"-c", "import sys\nfrom PIL import Image\nprint(*Image.open(sys.argv[1]).size)",
                           QString::fromStdString(file.string())});
  if (!python.waitForFinished(30000) || python.exitCode() != 0) return {};
  const QList<QByteArray> sides = python.readAllStandardOutput().trimmed().split(' ');
  return sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
}

// The frame of an enhanced metafile's header, in 0.01 mm.
QSize EmfFrame(const QByteArray& emf) {
  if (emf.size() < 40) return {};
  const auto at = [&emf](int offset) {
    return int32_t(uint32_t(uint8_t(emf[offset])) | uint32_t(uint8_t(emf[offset + 1])) << 8 |
                   uint32_t(uint8_t(emf[offset + 2])) << 16 | uint32_t(uint8_t(emf[offset + 3])) << 24);
  };
  return QSize(at(32) - at(24), at(36) - at(28));
}

// Another program on the display that holds the clipboard while it lives.
class CClipboardHolder {
public:
  CClipboardHolder(const QString& type, const fs::path& file) {
    m_holder.start(ZT_CLIPBOARD_HOLDER, {type, QString::fromStdString(file.string())});
    QElapsedTimer waited;
    waited.start();
    while (m_holder.state() != QProcess::NotRunning && !m_holder.canReadLine() && !waited.hasExpired(kGestureWaitMilliseconds))
      m_holder.waitForReadyRead(50);
    m_held = m_holder.canReadLine() && m_holder.readLine().trimmed() == "held";
    // The clipboard's change reaches this program as an event of its own.
    while (m_held && QGuiApplication::clipboard()->ownsClipboard() && !waited.hasExpired(kGestureWaitMilliseconds))
      QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  ~CClipboardHolder() {
    m_holder.terminate();
    m_holder.waitForFinished(5000);
  }
  bool Held() const { return m_held && !QGuiApplication::clipboard()->ownsClipboard(); }

private:
  QProcess m_holder;
  bool m_held = false;
};

struct CopiedBranch {
  LONG manager = 0;
  std::vector<LONG> subordinates;
  std::vector<std::u16string> texts;  // the manager's first, then its subordinates'
};

class CClipboardRun {
public:
  CClipboardRun(CMDIFrameWnd& frame, CZentaraView& view) : m_frame(frame), m_view(view), m_document(DocumentOf(view)) {}

  void Run() {
    Check(m_document && m_document->GetXProject(), "the project opens");
    if (!m_document || !m_document->GetXProject()) return;
    QApplication::setActiveWindow(m_view.GetSafeHwnd()->window());
    m_view.GetSafeHwnd()->setFocus();
    Pump();
    const int boxes = int(Boxes(m_view).size());
    const CopiedBranch branch = CopyBranch();
    if (branch.texts.empty()) return;
    PasteAsNewDocument(branch);
    CZentaraView* chart = NewChart();
    if (!chart) return;
    const LONG top = PasteUndoAndRedo(*chart, branch);
    if (!top) return;
    SaveBothAndReopen(*chart, top, branch, boxes);
    PasteHalfAPayload(branch);
    PasteWindowsMetafile();
    QGuiApplication::clipboard()->setText("Not a chart");
    Pump();
    Check(!IsEnabled(m_frame, kPasteAsNewDocument), "with text on the clipboard Paste As New Document is greyed");
  }

private:
  // A manager with exactly two subordinates without their own, all three in sight.
  CZTBox* ManagerOfTwo() const {
    for (CZTBox* box : Boxes(m_view)) {
      XChPosition* position = box->GetXPosition();
      if (!position || !box->IsSelectable() || box->GetChildSubChart() || !InSight(m_view, box)) continue;
      const auto children = Children(position);
      if (children.size() != 2) continue;
      bool plain = true;
      for (const XPtr<XChPosition>& child : children) {
        CZTBox* shown = BoxOf(m_view, child.get());
        plain = plain && shown && Children(child.get()).empty() && InSight(m_view, shown);
      }
      if (plain) return box;
    }
    return nullptr;
  }

  // A click on the manager, Ctrl+clicks on its two subordinates, Ctrl+C.
  CopiedBranch CopyBranch() {
    CopiedBranch branch;
    CZTBox* manager = ManagerOfTwo();
    Check(manager != nullptr, "a manager of two in sight");
    if (!manager) return branch;
    branch.manager = manager->GetXPosition()->GetId();
    branch.texts.push_back(FirstText(manager));
    CGesture pick;
    pick.MoveTo(ScreenCentre(m_view, manager)).Click().Hold("ctrl");
    for (const XPtr<XChPosition>& child : Children(manager->GetXPosition())) {
      CZTBox* shown = BoxOf(m_view, child.get());
      branch.subordinates.push_back(child->GetId());
      branch.texts.push_back(FirstText(shown));
      pick.MoveTo(ScreenCentre(m_view, shown)).Click();
    }
    Check(pick.Let("ctrl").Keys({"ctrl+c"}).Play(), "xdotool picks the branch and presses Ctrl+C");
    CSrvItemSpecInfo copied;
    Check(CZentaraDocBase::GetClipboardChartDescription(copied) && copied.m_bFromList, "Ctrl+C puts the boxes on the clipboard");
    const QMimeData* shared = QGuiApplication::clipboard()->mimeData();
    Check(shared && shared->hasFormat(ChartMimeType()), "the clipboard offers the chart under its own type");
    m_pictures.Take(m_frame, "clipboard-copied.png");
    ReadPicture();
    return branch;
  }

  // Another program lists the picture formats and reads them; the PNG has the metafile's
  // proportions at 96 dpi.
  void ReadPicture() {
    Check(fs::exists("/usr/bin/xclip"), "xclip is installed (scripts/install-deps.sh)");
    const QList<QByteArray> targets = ReadWithXclip("TARGETS").split('\n');
    Check(targets.contains("image/png") && targets.contains("image/x-emf"), "xclip lists the PNG and the metafile");
    const QSize frame = EmfFrame(ReadWithXclip("image/x-emf"));
    Check(frame.width() > 0 && frame.height() > 0, "xclip reads the enhanced metafile");
    const QByteArray read = ReadWithXclip("image/png");
    const QSize png = DecodedPngSize(read, fs::path(m_document->GetPathName().GetString()).parent_path());
    Check(png.width() > 0 && png.height() > 0,
          "Pillow decodes the PNG that xclip reads (" + std::to_string(read.size()) + " bytes)");
    if (frame.isEmpty() || png.isEmpty()) return;
    Check(std::abs(png.width() - frame.width() * 96.0 / 2540.0) <= 2 &&
              std::abs(double(png.width()) / png.height() - double(frame.width()) / frame.height()) < 0.05,
          "the PNG is the metafile's frame at 96 dpi");
  }

  // Edit > Paste As New Document: a window of its own holds the branch, unsaved, and closing it
  // asks to save.
  void PasteAsNewDocument(const CopiedBranch& branch) {
    Check(IsEnabled(m_frame, kPasteAsNewDocument), "Paste As New Document is offered for the copied branch");
    const int documents = DocumentCount();
    m_frame.SendMessage(WM_COMMAND, kPasteAsNewDocument);
    Pump();
    CZentaraView* pasted = ActiveView(m_frame);
    Check(pasted && pasted != &m_view && DocumentCount() == documents + 1,
          "Paste As New Document opens a window of its own");
    if (!pasted || pasted == &m_view) return;
    std::vector<std::u16string> shown, copied = branch.texts;
    for (CZTBox* box : Boxes(*pasted))
      if (box->IsSelectable()) shown.push_back(FirstText(box));
    std::sort(shown.begin(), shown.end());
    std::sort(copied.begin(), copied.end());
    Check(shown == copied, "the new window shows the copied branch");
    CZentaraDoc* made = DocumentOf(*pasted);
    Check(made && made->IsModified() && made->GetPathName().IsEmpty(), "the new document is not saved yet");
    m_pictures.Take(m_frame, "clipboard-new-document.png");
    {
      CShownMessages asked(IDNO);
      m_frame.SendMessage(WM_COMMAND, kCloseDocument);
      Pump();
      Check(asked.texts.size() == 1, "closing the new document asks to save it");
    }
    Check(DocumentCount() == documents, "No closes the new document");
    m_frame.MDIActivate(dynamic_cast<CMDIChildWnd*>(m_view.GetParentFrame()));
    m_view.GetSafeHwnd()->setFocus();
    Pump();
  }

  CZentaraView* NewChart() {
    m_frame.SendMessage(WM_COMMAND, kNewOrgChart);
    Pump();
    CZentaraView* chart = ActiveView(m_frame);
    Check(chart && chart != &m_view, "File > New Org Chart opens a chart window of its own");
    if (!chart || chart == &m_view) return nullptr;
    AddPhotoField(DocumentOf(*chart)->GetXProject());
    return chart;
  }

  // Ctrl+V on the new chart's box, Ctrl+Z, Ctrl+Y; the id of that box.
  LONG PasteUndoAndRedo(CZentaraView& chart, const CopiedBranch& branch) {
    const std::vector<CZTBox*> shown = Boxes(chart);
    CZTBox* top = shown.empty() ? nullptr : shown.front();
    Check(top && top->GetXPosition(), "the new chart shows its box");
    if (!top || !top->GetXPosition()) return 0;
    const XPtr<XChPosition> head(top->GetXPosition());
    Check(CGesture().MoveTo(ScreenCentre(chart, top)).Click().Keys({"ctrl+v"}).Play(), "xdotool clicks the box and presses Ctrl+V");
    Check(Arrived(chart, head.get(), branch), "the branch arrives under the box with its texts");
    Check(UndoText(m_frame) == UndoOf("Paste"), "Undo names the paste (" + UndoText(m_frame) + ")");
    m_pictures.Take(m_frame, "clipboard-pasted.png");
    Check(CGesture().Keys({"ctrl+z"}).Play(), "xdotool presses Ctrl+Z");
    Check(Children(head.get()).empty() && Boxes(chart).size() == shown.size(), "Ctrl+Z takes the whole branch back");
    Check(CGesture().Keys({"ctrl+y"}).Play(), "xdotool presses Ctrl+Y");
    Check(Arrived(chart, head.get(), branch), "Ctrl+Y brings the branch again");
    return head->GetId();
  }

  // One copy of the manager under the box, with copies of its subordinates, each showing its
  // original's text.
  static bool Arrived(CZentaraView& chart, XChPosition* head, const CopiedBranch& branch) {
    const auto made = Children(head);
    if (made.size() != 1) return false;
    const auto madeChildren = Children(made[0].get());
    if (madeChildren.size() != branch.subordinates.size()) return false;
    if (FirstText(BoxOf(chart, made[0].get())) != branch.texts[0]) return false;
    for (size_t i = 0; i < madeChildren.size(); ++i)
      if (FirstText(BoxOf(chart, madeChildren[i].get())) != branch.texts[i + 1]) return false;
    return true;
  }

  void SaveBothAndReopen(CZentaraView& chart, LONG top, const CopiedBranch& branch, int boxes) {
    const fs::path sample(m_document->GetPathName().GetString()), pasted = sample.parent_path() / "pasted.ztx";
    CZentaraDoc* made = DocumentOf(chart);
    {
      const CFileDialogAnswer answer(pasted);
      Check(CGesture().Keys({"ctrl+s"}).Play(), "xdotool presses Ctrl+S in the new chart");
    }
    Check(!made->IsModified() && fs::path(made->GetPathName().GetString()) == pasted, "the new chart is saved as named");
    Check(UndoText(m_frame) == UndoOf("Paste"), "after the save Undo still names the paste (" + UndoText(m_frame) + ")");
    m_frame.MDIActivate(dynamic_cast<CMDIChildWnd*>(m_view.GetParentFrame()));
    m_view.GetSafeHwnd()->setFocus();
    Check(CGesture().Keys({"ctrl+s"}).Play(), "xdotool presses Ctrl+S in the project");
    Check(!m_document->IsModified(), "the project is saved");

    CNullHost host;
    XPtr<XProject> reopened, original;
    Check(XOpenProjectFile(&reopened, &host, pasted.u16string().c_str(), eflAny, ettNone) == 0 && reopened,
          "the new chart's file opens");
    if (reopened) {
      const XPtr<XChPosition> head = FindPosition(reopened.get(), top);
      const auto copies = head ? Children(head.get()) : std::vector<XPtr<XChPosition>>();
      Check(copies.size() == 1 && Children(copies[0].get()).size() == branch.subordinates.size() &&
                BoxShows(reopened.get(), copies[0]->GetId(), branch.texts[0]),
            "the new chart's file keeps the pasted branch");
    }
    Check(XOpenProjectFile(&original, &host, sample.u16string().c_str(), eflAny, ettNone) == 0 && original,
          "the project's file opens");
    if (original) {
      const XPtr<XChPosition> manager = FindPosition(original.get(), branch.manager);
      Check(manager && Children(manager.get()).size() == branch.subordinates.size(), "the project's file keeps its branch");
    }
    Check(int(Boxes(m_view).size()) == boxes, "the project's window shows as many boxes as before");
  }

  // The first half of the project's own copy, held on the clipboard by another program.
  void PasteHalfAPayload(const CopiedBranch& branch) {
    const QMimeData* shared = QGuiApplication::clipboard()->mimeData();
    const QByteArray whole = shared ? shared->data(ChartMimeType()) : QByteArray();
    Check(whole.size() > 2, "the clipboard holds the copied branch");
    const fs::path half = fs::path(m_document->GetPathName().GetString()).parent_path() / "half.chart";
    QFile file(QString::fromStdString(half.string()));
    Check(file.open(QIODevice::WriteOnly) && file.write(whole.left(whole.size() / 2)) == whole.size() / 2,
          "the half payload is written");
    file.close();
    CClipboardHolder holder(ChartMimeType(), half);
    Check(holder.Held(), "another program holds the clipboard");
    if (!holder.Held()) return;
    // A click on a box already selected would edit its text, so the paste goes onto the manager's own.
    XPtr<XChPosition> above;
    if (const XPtr<XChPosition> manager = FindPosition(m_document->GetXProject(), branch.manager)) manager->GetParent(&above);
    CZTBox* target = above ? BoxOf(m_view, above.get()) : nullptr;
    Check(target && InSight(m_view, target), "the copied manager's own manager is in sight");
    if (!target) return;
    const int boxes = int(Boxes(m_view).size()), documents = DocumentCount();
    const std::string undo = UndoText(m_frame);
    CShownMessages shown;
    Check(CGesture().MoveTo(ScreenCentre(m_view, target)).Click().Keys({"ctrl+v"}).Play(),
          "xdotool clicks a box and presses Ctrl+V");
    m_pictures.Take(m_frame, "clipboard-refused.png");
    Check(shown.texts.size() == 1 && shown.texts[0] == "The clipboard does not hold chart contents that Zentara can paste.",
          "Ctrl+V shows that the clipboard holds nothing to paste");
    Check(int(Boxes(m_view).size()) == boxes && UndoText(m_frame) == undo && !m_document->IsModified(),
          "the refused paste changes nothing");
    Check(DocumentCount() == documents, "the refused paste leaves no document open");
  }

  // Another program's Windows metafile, whole and then cut off, pasted with nothing selected.
  void PasteWindowsMetafile() {
    const fs::path folder = fs::path(m_document->GetPathName().GetString()).parent_path();
    QFile source(QString::fromStdString((folder / "shapes.wmf").string()));
    Check(source.open(QIODevice::ReadOnly), "the test's Windows metafile is there");
    const QByteArray whole = source.readAll();
    for (const bool cutOff : {false, true}) {
      const fs::path held = folder / (cutOff ? "cut.wmf" : "whole.wmf");
      QFile file(QString::fromStdString(held.string()));
      const QByteArray bytes = cutOff ? whole.left(whole.size() - 10) : whole;
      Check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), "the metafile is written");
      file.close();
      CClipboardHolder holder(QStringLiteral("image/x-wmf"), held);
      Check(holder.Held(), "another program holds the metafile");
      if (!holder.Held()) return;
      // A click on the window's corner gives it the keys; the paste goes onto no box.
      QWidget* window = m_view.GetSafeHwnd();
      const QPoint corner = window->mapToGlobal(QPoint(window->width() - 4, window->height() - 4));
      Check(CGesture().MoveTo(corner).Click().Play(), "xdotool clicks the window's corner");
      m_view.ClearSelection(true, true);
      Pump();
      CZTModel& model = m_document->GetModel();
      const vlx::XObj* before = model.GetLastInsertedObject();
      const std::string undo = UndoText(m_frame);
      CShownMessages shown;
      Check(CGesture().Keys({"ctrl+v"}).Play(), "xdotool presses Ctrl+V");
      if (cutOff) {
        Check(UndoText(m_frame) == undo && model.GetLastInsertedObject() == before,
              "a cut-off metafile pastes nothing and leaves no step");
      } else {
        vlx::XObj* inserted = model.GetLastInsertedObject();
        Check(inserted != before && CZTModel::IsPictureDrawing(inserted), "the metafile pastes as a picture");
        Check(UndoText(m_frame) == UndoOf("Paste picture"), "the paste is one step: " + UndoText(m_frame));
      }
    }
  }

  CMDIFrameWnd& m_frame;
  CZentaraView& m_view;
  CZentaraDoc* m_document;
  CPictures m_pictures;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) { CClipboardRun(frame, view).Run(); });
}
