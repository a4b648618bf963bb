// The Welcome palette of a start without a file on a virtual X display: the page lists the
// example chart of the user's chart folder, and its links, clicked with the display's own pointer
// (xdotool), make a new chart (its first choice taken) and open that example. The program's command
// line stays its own: the example is named by ZT_WELCOME_EXAMPLE, and a picture of the screen goes
// to ZT_WELCOME_SCREEN. Each check that fails prints "FAIL <what>"; the exit status is the number of failures.
//
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include <functional>
#include <string>

#include "RunChecks.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "ZtCommon/WelcomePanel.h"
#include "app/ZentaraApp.h"
#include "platform/ui/DocManager.h"

namespace {

using namespace runchecks;

constexpr int kWaitMilliseconds = 20000;

bool Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForStarted() || !process.waitForFinished(kWaitMilliseconds)) {
    process.kill();
    process.waitForFinished();
    return false;
  }
  return process.exitCode() == 0;
}

// Takes events until the condition holds; false when it did not in time.
bool WaitFor(const std::function<bool()>& condition) {
  QElapsedTimer waited;
  waited.start();
  while (!condition() && !waited.hasExpired(kWaitMilliseconds)) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

// Clicks the link of the page with that address; false when the page has none.
bool ClickLink(QTextBrowser* browser, const QString& address) {
  for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isAnchor() || fragment.charFormat().anchorHref() != address) continue;
      QTextCursor cursor(browser->document());
      cursor.setPosition(fragment.position() + 1);
      browser->ensureCursorVisible();
      Pump();
      const QPoint point = browser->viewport()->mapToGlobal(browser->cursorRect(cursor).center());
      return Run("xdotool", {"mousemove", "--sync", QString::number(point.x()), QString::number(point.y()), "click", "1"});
    }
  }
  return false;
}

int Documents(CZentaraApp& app) {
  int count = 0;
  for (const auto& docTemplate : app.m_pDocManager->GetTemplates()) count += int(docTemplate->GetDocuments().size());
  return count;
}

bool IsOpen(CZentaraApp& app, const CString& path) {
  for (const auto& docTemplate : app.m_pDocManager->GetTemplates())
    for (CDocument* document : docTemplate->GetDocuments())
      if (document->GetPathName() == path) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const char* exampleName = std::getenv("ZT_WELCOME_EXAMPLE");
  const char* screen = std::getenv("ZT_WELCOME_SCREEN");
  if (!exampleName || !screen) {
    std::fprintf(stderr, "welcome_run needs ZT_WELCOME_EXAMPLE and ZT_WELCOME_SCREEN\n");
    return 2;
  }
  const std::string example = exampleName;
  const QString title = QString::fromStdString(std::filesystem::path(example).stem().string());
  CZentaraApp app;
  if (!app.InitInstance()) {
    Check(false, "the start-up");
    app.ExitInstance();
    return g_failures;
  }
  auto* frame = dynamic_cast<IADFrame*>(app.m_pMainWnd);
  CPaletteManager* palettes = frame ? frame->GetFramePaletteManager() : nullptr;
  auto* panel = palettes ? dynamic_cast<CWelcomePanel*>(palettes->GetPalette(CWelcomePanel::kPaletteId)) : nullptr;
  Check(panel != nullptr, "the Welcome palette is made");
  auto* browser = panel && panel->GetHtmlView() ? dynamic_cast<QTextBrowser*>(panel->GetHtmlView()->GetSafeHwnd()) : nullptr;
  Check(browser && browser->isVisible(), "the Welcome palette shows its page");
  if (browser) {
    Check(WaitFor([&] { return browser->toPlainText().contains(title); }), "the page lists the example chart");
    Check(browser->toPlainText().contains("Create a new chart"), "the page offers a new chart");
    Pump();
    Check(Run("import", {"-window", "root", screen}), "a picture of the screen");

    const int before = Documents(app);
    // New asks for the chart to start from: the first choice, as it comes.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      CWnd* dialog = modal && modal->isVisible() ? CWnd::FromHandle(modal) : nullptr;
      if (!dialog) return;
      answer.stop();
      dialog->SendMessage(WM_COMMAND, IDOK, 0);
    });
    answer.start(50);
    Check(ClickLink(browser, "app:cmdnew"), "the New link is clicked");
    Check(WaitFor([&] { return Documents(app) == before + 1; }), "the New link makes a chart");
    // A new chart brings the Templates palette forward; the user goes back to the Welcome tab.
    palettes->ShowPalette(CWelcomePanel::kPaletteId);
    Pump();
    const QString href = "app:open:" + QString::fromStdString(example);
    Check(ClickLink(browser, href), "the example's link is clicked");
    Check(WaitFor([&] { return IsOpen(app, FromUtf8(example)); }), "the example chart opens");
  }
  app.ExitInstance();
  return g_failures;
}
