#pragma once
// Walks an open wizard as a user does: each page once, Next until the last, then Finish (or Cancel
// on a chosen page), noting each page's title. With ZT_VIEW_PICTURES naming a folder each page is
// saved there as a picture.
#include <QAbstractButton>
#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ProgressWindowWatch.h"
#include "platform/CString.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiMode.h"

// The program's interactive mode for one test; the test application runs in batch mode.
struct CInteractiveRun {
  CInteractiveRun() { AfxSetUiMode(EUiMode::Interactive); }
  ~CInteractiveRun() { AfxSetUiMode(EUiMode::Batch); }
};

class CWizardWalker {
public:
  CWizardWalker() {
    QObject::connect(&m_poll, &QTimer::timeout, [this] { Step(); });
    m_poll.start(10);
  }
  std::vector<std::string> titles;
  // Runs on each page (from 0) before its button is pressed, as a user's choices there.
  std::function<void(CPropertySheet&, int)> onPage;
  // Runs on the last page just before Finish, as a user's last choices.
  std::function<void(CPropertySheet&)> beforeFinish;
  // While set, no wizard is walked: another one answers the wizard that shows.
  bool held = false;
  // The page (from 0) on which Cancel ends the walk; none when -1.
  int cancelOn = -1;
  // Whether Finish ends the walk on the sheet's page, for a wizard whose Finish is enabled on every
  // page; without it, on the last page.
  std::function<bool(CPropertySheet&)> finishHere;
  // The start of the names of the pages' pictures.
  std::string pictureName = "import-page-";

private:
  void Step() {
    if (held || ShownProgressWindow()) return;
    auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    if (!sheet || !sheet->GetSafeHwnd()->isVisible()) return;
    const int page = sheet->GetActiveIndex();
    if (page < int(titles.size())) return;
    titles.push_back(ToUtf8(sheet->GetWindowText().str()));
    Save(*sheet, pictureName + std::to_string(page + 1));
    // A page that makes the pages after it (a kind page) stands alone until its Next.
    const bool last = finishHere ? finishHere(*sheet)
                                 : page + 1 == sheet->GetPageCount() && sheet->GetDlgItem(int(ID_WIZFINISH))->IsWindowEnabled();
    const bool cancel = page == cancelOn;
    CWnd* button = sheet->GetDlgItem(int(cancel ? IDCANCEL : last ? ID_WIZFINISH : ID_WIZNEXT));
    if (onPage) onPage(*sheet, page);
    if (last || cancel) m_poll.stop();
    if (last && !cancel && beforeFinish) beforeFinish(*sheet);
    qobject_cast<QAbstractButton*>(button->GetSafeHwnd())->click();
  }
  static void Save(CWnd& sheet, const std::string& name) {
    const char* folder = std::getenv("ZT_VIEW_PICTURES");
    if (!folder || !*folder) return;
    sheet.GetSafeHwnd()->grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
  }
  QTimer m_poll;
};
