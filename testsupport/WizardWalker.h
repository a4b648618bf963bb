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
  // Runs on the last page just before Finish, as a user's last choices.
  std::function<void(CPropertySheet&)> beforeFinish;
  // The page (from 0) on which Cancel ends the walk; none when -1.
  int cancelOn = -1;

private:
  void Step() {
    if (ShownProgressWindow()) return;
    auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    if (!sheet || !sheet->GetSafeHwnd()->isVisible()) return;
    const int page = sheet->GetActiveIndex();
    if (page < int(titles.size())) return;
    titles.push_back(ToUtf8(sheet->GetWindowText().str()));
    Save(*sheet, page);
    const bool last = page + 1 == sheet->GetPageCount(), cancel = page == cancelOn;
    CWnd* button = sheet->GetDlgItem(int(cancel ? IDCANCEL : last ? ID_WIZFINISH : ID_WIZNEXT));
    if (last || cancel) m_poll.stop();
    if (last && !cancel && beforeFinish) beforeFinish(*sheet);
    qobject_cast<QAbstractButton*>(button->GetSafeHwnd())->click();
  }
  static void Save(CWnd& sheet, int page) {
    const char* folder = std::getenv("ZT_VIEW_PICTURES");
    if (!folder || !*folder) return;
    sheet.GetSafeHwnd()->grab().save(QString::fromStdString(std::string(folder) + "/import-page-" + std::to_string(page + 1) + ".png"));
  }
  QTimer m_poll;
};
