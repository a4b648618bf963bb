#pragma once
// A run of the SAP HR adapter through the stand-in SapAssist that lies beside the test program:
// the definition file names a fixture of this folder as its view, which the stand-in turns into
// its table file. The result dialog, when it shows, is noted and closed.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "DBAdapters/DefinitionFile.h"
#include "ImportRunFixture.h"
#include "SapSource/CSapImport.h"
#include "WizardWalker.h"
#include "platform/ModuleLibrary.h"
#include "platform/Secret.h"
#include "platform/ui/Wnd.h"

// Notes each result dialog that shows while it lives, and ends it; a user is there meanwhile.
class CResultDialogWatch {
public:
  CResultDialogWatch() {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      CWnd* dialog = modal && modal->isVisible() ? CWnd::FromHandle(modal) : nullptr;
      if (!dialog || !dialog->GetDlgItem(21500)) return;
      ++shown;
      okHidden = !dialog->GetDlgItem(IDOK)->GetSafeHwnd()->isVisible();
      logLink = dialog->GetDlgItem(21502)->IsWindowEnabled() != FALSE;
      xmlLink = dialog->GetDlgItem(21501)->IsWindowEnabled() != FALSE;
      closeText = ToUtf8(dialog->GetDlgItem(IDCANCEL)->GetWindowText().str());
      dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    m_poll.start(10);
  }
  int shown = 0;
  bool okHidden = false, logLink = false, xmlLink = false;
  std::string closeText;

private:
  CInteractiveRun m_interactive;
  QTimer m_poll;
};

struct SapFixture : ImportRunFixture {
  std::filesystem::path record;

  void SetUp() override {
    ImportRunFixture::SetUp();
    record = folder / "arguments.txt";
    setenv("ZT_SAP_STANDIN_RECORD", record.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ZT_SAP_STANDIN_RECORD");
    unsetenv("ZT_SAP_STANDIN_WAIT");
    ImportRunFixture::TearDown();
  }

  // The fixture `name` holds `lines`, the definition names it as its view; `password` as the
  // sheet stores it, sealed unless `plain`.
  std::filesystem::path Define(const std::string& name, const std::string& lines, const std::string& password = "secret",
                               bool plain = false, const std::string& deleteTempFiles = "") {
    const std::filesystem::path fixture = Write(name, lines);
    std::string stored = password;
    if (!plain) EXPECT_TRUE(secret::Seal(password, stored));
    dbadapter::CIniFile file;
    auto connect = std::make_unique<dbadapter::CIniSection>(u"CONNECT");
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"Application Server", "sap.example.com"},
                                     {"System Number", "00"}, {"Client", "100"}, {"User", "hr"}, {"Password", stored}})
      connect->Append({FromUtf8(key), FromUtf8(value)});
    auto query = std::make_unique<dbadapter::CIniSection>(u"QUERY");
    query->Append({u"View", FromUtf8(fixture.string())});
    if (!deleteTempFiles.empty()) query->Append({u"Delete temp files", FromUtf8(deleteTempFiles)});
    file.SetSection(std::move(connect));
    file.SetSection(std::move(query));
    const std::filesystem::path path = folder / "staff.saphr";
    EXPECT_TRUE(file.Save(FromUtf8(path.string())));
    CIPInfo info;
    manager->GetIPInfo(info);
    info.m_strInputSource = FromUtf8(path.string());
    manager->SetIPInfo(info);
    return path;
  }

  // What the stand-in was given, one argument a line.
  std::vector<std::string> Arguments() const {
    std::ifstream in(record);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

inline bool Exists(const std::string& path) { return !path.empty() && std::filesystem::exists(path); }
