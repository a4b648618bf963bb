// Help-aware dialogs: the general topic without an id of its own, F1 kept from the controls, no
// Help button on a sheet, and only the help folder's pages opened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include "TempRegistry.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/ui/DesktopOpener.h"

namespace {

namespace fs = std::filesystem;

constexpr int IDC_TEXT = 1001;
constexpr DLGITEMTEMPLATE kHelpDlgItems[] = {{EDlgItemKind::Edit, IDC_TEXT, u"", 7, 7, 100, 14, 0},
                                      {EDlgItemKind::Button, IDOK, u"OK", 60, 30, 50, 14, BS_DEFPUSHBUTTON}};
constexpr DLGTEMPLATE kDialog{500, u"Help", WS_POPUP | WS_CAPTION | WS_SYSMENU, 120, 50, u"MS Shell Dlg", 8, kHelpDlgItems, 2};
constexpr DLGTEMPLATE kPage{501, u"Page", WS_CHILD, 120, 50, u"MS Shell Dlg", 8, kHelpDlgItems, 1};

// Counts the keys that reach a widget.
class CKeyCounter : public QObject {
public:
  int keys = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) ++keys;
    return false;
  }
};

class HelpTest : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(m_root / "help");
    std::ofstream(m_root / "Zentara7") << "program";
    for (const char* page : {"2.html", "118.html", "index.html", "default.html"}) std::ofstream(m_root / "help" / page) << "<p>";
    std::ofstream(m_root / "machine.reg") << "Zentara7 Registry 1\n[\"Software\\\\Velmora\\\\Zentara 7\"]\n\"InstallDir\"=\""
                                          << m_root.string() << "\"\n; end\n";
  }
  std::string Page(const char* name) const { return (m_root / "help" / name).string(); }

  CTempRegistry m_registry;
  const fs::path& m_root = m_registry.Folder();
  std::vector<std::string> opened;
  CDesktopOpenerScript opener{[this](const CString& path) {
    opened.push_back(ToUtf8(std::u16string_view(path.GetString(), path.GetLength())));
    return TRUE;
  }};
};

TEST_F(HelpTest, TopicsOpenTheirPagesAndMissingOnesTheIndex) {
  struct Case {
    int id;
    EDisplayWhat what;
    const char* page;
  };
  for (const Case& c : {Case{118, eTopic, "118.html"}, Case{77, eTopic, "index.html"}, Case{5, eIndex, "index.html"},
                        Case{118, eDefaultTopic, "default.html"}, Case{2, EDisplayWhat(7), nullptr}}) {
    opened.clear();
    DoCallHelp(c.id, c.what);
    EXPECT_EQ(opened, c.page ? std::vector<std::string>{Page(c.page)} : std::vector<std::string>{}) << c.id;
  }
  fs::remove(m_root / "help" / "index.html");
  opened.clear();
  DoCallHelp(77, eTopic);
  EXPECT_TRUE(opened.empty());
}

TEST_F(HelpTest, F1InADialogOpensTheGeneralTopicAndNeverReachesAControl) {
  CHelpDlg dialog(kDialog);
  CKeyCounter counter;
  QTimer::singleShot(0, [&] {
    QLineEdit* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_TEXT)->GetSafeHwnd());
    edit->installEventFilter(&counter);
    edit->setFocus();
    QApplication::setActiveWindow(dialog.GetSafeHwnd());
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &f1);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(QApplication::focusWidget(), &letter);
    dialog.SendMessage(WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(counter.keys, 1);  // the letter only
  EXPECT_EQ(opened, (std::vector<std::string>{Page("2.html"), Page("2.html")}));
}

TEST_F(HelpTest, AHelpSheetShowsNoHelpButtonThoughItsPagesAskForOne) {
  CPropertyPage page(kPage);
  page.m_psp.dwFlags |= PSP_HASHELP;
  CHelpPropertySheet sheet(u"Options", nullptr, 0, 118);
  sheet.m_psh.dwFlags |= PSH_HASHELP;
  sheet.AddPage(&page);
  bool helpShown = true;
  QTimer::singleShot(0, [&] {
    helpShown = sheet.GetDlgItem(IDHELP)->GetSafeHwnd()->isVisibleTo(sheet.GetSafeHwnd());
    sheet.EndDialog(IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(helpShown);
}

}  // namespace
