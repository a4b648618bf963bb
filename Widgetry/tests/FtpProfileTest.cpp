// FTP profiles: the profile file (sealed passwords, the older unversioned form, damage), the
// addresses made from a login, "FTP Properties" as the user works it and "FTP List" over a real
// server.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "FtpTestServers.h"
#include "Widgetry/FtpConnect.h"
#include "ZtUpload/FtpUrl.h"
#include "dialogs/ftp/FtpList.h"
#include "dialogs/ftp/FtpProfile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"

namespace {

namespace fs = std::filesystem;

// The archive's forms, written by hand as an older program wrote them.
void Long(std::vector<BYTE>& out, int32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(BYTE(uint32_t(value) >> (8 * i)));
}
void Text(std::vector<BYTE>& out, const std::u16string& text) {
  out.insert(out.end(), {0xFF, 0xFE, 0xFF, BYTE(text.size())});
  for (char16_t c : text) out.insert(out.end(), {BYTE(c), BYTE(c >> 8)});
}
void LegacyRecord(std::vector<BYTE>& out, const std::u16string& name, const std::u16string& host,
                  const std::u16string& password) {
  Text(out, name);
  Text(out, host);
  Text(out, u"ann");
  Text(out, password);
  for (int32_t flag : {0, 1, 0, 0}) Long(out, flag);
}

bool Holds(const std::vector<BYTE>& bytes, const std::string& utf8, const std::u16string& wide) {
  const std::string all(bytes.begin(), bytes.end());
  std::string utf16;
  for (char16_t c : wide) utf16 += {char(c), char(c >> 8)};
  return all.find(utf8) != std::string::npos || all.find(utf16) != std::string::npos;
}

TEST(FtpUrlTest, AddressesOfALogin) {
  struct Case {
    const char* what;
    bool withLogin, notAnonymous;
    const char16_t *host, *password, *user, *url;
  } const cases[] = {
      {"user and password", true, true, u"example.org/a/", u"pw", u"ann", u"ftp://ann:pw@example.org/a/"},
      {"no password: no colon", true, true, u"example.org", u"", u"ann", u"ftp://ann@example.org"},
      {"anonymous", true, false, u"example.org/a/", u"", u"", u"ftp://example.org/a/"},
      {"without login", false, true, u"example.org/a/", u"pw", u"ann", u"ftp://example.org/a/"},
      {"characters that would lead elsewhere", true, true, u"example.org", u"p@ss:w/rd%", u"ann@x",
       u"ftp://ann%40x:p%40ss%3Aw%2Frd%25@example.org"},
  };
  for (const Case& c : cases) {
    CString url;
    const CString host(c.host), password(c.password), user(c.user);
    ASSERT_TRUE(BuildFtpUrl(&url, c.withLogin, c.notAnonymous, &host, &password, &user)) << c.what;
    EXPECT_EQ(url, CString(c.url)) << c.what;
    CFtpUrl parts;
    ASSERT_TRUE(ParseFtpUrl(url, parts)) << c.what;
    EXPECT_EQ(parts.server, CString(u"example.org")) << c.what;
    if (c.withLogin && c.notAnonymous) {
      EXPECT_EQ(parts.user, user) << c.what;
      EXPECT_EQ(parts.password, password) << c.what;
    }
  }
  CString kept(u"kept");
  const CString host(u"h");
  EXPECT_FALSE(BuildFtpUrl(&kept, true, true, &host, nullptr, &host));
  EXPECT_EQ(kept, CString(u"kept"));
}

TEST(FtpUrlTest, HostTextSplitsIntoHostAndFolderAndFoldersGoUp) {
  struct Split {
    const char16_t *text, *host, *folder;
  } const splits[] = {
      {u"example.org/a/b", u"example.org", u"/a/b/"},
      {u"example.org/a\\", u"example.org", u"/a/"},
      {u"example.org/", u"example.org", u""},
      {u"example.org", u"example.org", u""},
  };
  for (const Split& s : splits) {
    CString host, folder;
    SplitFtpHostText(s.text, host, folder);
    EXPECT_EQ(host, CString(s.host)) << ToUtf8(s.text);
    EXPECT_EQ(folder, CString(s.folder)) << ToUtf8(s.text);
  }
  EXPECT_EQ(ParentFtpFolder(u"/a/b/"), CString(u"/a/"));
  EXPECT_EQ(ParentFtpFolder(u"/a/"), CString(u"/"));
  EXPECT_EQ(ParentFtpFolder(u""), CString(u"/"));
}

// Each test has its own user folders: the profile file and the sealing key live there.
class FtpProfileTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("XDG_DATA_HOME", (m_home.Path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_home.Path() / "config").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    std::error_code error;
    if (m_legacyWritten) fs::remove(ToUtf8(CFtpProfile::LegacyProfileFile().str()), error);
  }
  static std::vector<BYTE> FileBytes(const CString& path) {
    std::ifstream in(ToUtf8(path.str()), std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
  }
  void WriteLegacy(const std::vector<BYTE>& bytes) {
    const fs::path path = ToUtf8(CFtpProfile::LegacyProfileFile().str());
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    m_legacyWritten = true;
  }
  // Runs "FTP Properties", the script acting once it shows; the modal result.
  static int Run(CFtpProfile& dialog, const std::function<void(CFtpProfile&)>& script, const CString& url = {}) {
    QTimer::singleShot(0, [&] { script(dialog); });
    return dialog.DoModalForUrl(url);
  }
  static CString Item(CFtpProfile& dialog, int id) { return dialog.GetDlgItem(id)->GetWindowText(); }
  static void Type(CFtpProfile& dialog, int id, const CString& text) { dialog.GetDlgItem(id)->SetWindowText(text); }
  static bool Checked(CFtpProfile& dialog, int id) {
    return CButton(dialog.GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
  }
  static void Click(CFtpProfile& dialog, int id) {
    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id)->GetSafeHwnd())->click();
  }
  static std::vector<CString> Names(CFtpProfile& dialog) {
    CComboBox names(dialog.GetDlgItem(CFtpProfile::IDC_PROFILE_NAME)->GetSafeHwnd());
    std::vector<CString> out(size_t(names.GetCount()));
    for (int i = 0; i < names.GetCount(); ++i) names.GetLBText(i, out[size_t(i)]);
    return out;
  }
  static FTPInfo Stored() {
    FTPInfo info;
    CString error;
    EXPECT_TRUE(info.ReadFile(CFtpProfile::ProfileFile(), FTPInfo::eVersioned, error)) << ToUtf8(error.str());
    return info;
  }

  ftptest::CTempFolder m_home;
  bool m_legacyWritten = false;
};

TEST_F(FtpProfileTest, TheFileKeepsProfilesAndSealsTheSavedPassword) {
  FTPInfo info;
  auto saved = std::make_unique<STProfile>();
  saved->name = u"Work";
  saved->host = u"example.org/site/";
  saved->userId = u"ann";
  saved->password = u"Tr0ub4dor";
  saved->savePassword = true;
  saved->connectionType = 1;
  saved->port = 2121;
  saved->usePort = 1;
  saved->lastUsed = 1;
  info.Add(std::move(saved));
  auto unsaved = std::make_unique<STProfile>();
  unsaved->name = u"Home";
  unsaved->host = u"home.example.org";
  unsaved->password = u"Correct-Horse";
  info.Add(std::move(unsaved));
  const std::vector<BYTE> bytes = info.Write();
  EXPECT_FALSE(Holds(bytes, "Tr0ub4dor", u"Tr0ub4dor"));
  EXPECT_FALSE(Holds(bytes, "Correct-Horse", u"Correct-Horse"));

  FTPInfo reread;
  ASSERT_TRUE(reread.Read(bytes, FTPInfo::eVersioned));
  ASSERT_EQ(reread.GetCount(), 2);
  const STProfile* work = reread.Find(u"Work");
  ASSERT_TRUE(work);
  EXPECT_EQ(work->password, CString(u"Tr0ub4dor"));
  EXPECT_EQ(work->host, CString(u"example.org/site/"));
  EXPECT_EQ(work->userId, CString(u"ann"));
  EXPECT_EQ(work->connectionType, 1);
  EXPECT_EQ(work->port, 2121);
  EXPECT_EQ(work->usePort, 1);
  EXPECT_EQ(work->lastUsed, 1);
  EXPECT_TRUE(reread.Find(u"Home")->password.IsEmpty());
  EXPECT_FALSE(reread.Find(u"work")) << "names are told apart by letter case";
}

TEST_F(FtpProfileTest, OlderAndDamagedFilesReadWhatTheyHold) {
  std::vector<BYTE> legacy;
  Long(legacy, 2);
  LegacyRecord(legacy, u"One", u"one.example.org", u"plain");
  LegacyRecord(legacy, u"Two", u"two.example.org", u"");
  FTPInfo older;
  ASSERT_TRUE(older.Read(legacy, FTPInfo::eLegacy));
  ASSERT_EQ(older.GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(older.GetAt(i)->version, FTPInfo::eLegacy);
    EXPECT_EQ(older.GetAt(i)->port, 21);
    EXPECT_EQ(older.GetAt(i)->usePort, 0);
    EXPECT_EQ(older.GetAt(i)->connectionType, 0);
  }
  EXPECT_EQ(older.Find(u"One")->password, CString(u"plain")) << "an unsealed password reads as it stands";
  EXPECT_TRUE(older.Find(u"One")->savePassword);

  const std::vector<BYTE> written = older.Write();
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
    int kept;
  } const cases[] = {
      {"cut inside the second record", std::vector<BYTE>(written.begin(), written.end() - 5), 1},
      {"a count beyond the records", [&] {
         std::vector<BYTE> bytes = written;
         bytes[4] = 3;
         return bytes;
       }(),
       2},
      {"another version", std::vector<BYTE>{2, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"empty", {}, 0},
  };
  for (const Case& c : cases) {
    FTPInfo damaged;
    EXPECT_FALSE(damaged.Read(c.bytes, FTPInfo::eVersioned)) << c.what;
    EXPECT_EQ(damaged.GetCount(), c.kept) << c.what;
  }
}

TEST_F(FtpProfileTest, WithoutAFileTheDialogStartsEmptyAndCancelWritesNothing) {
  CFtpProfile dialog(false, true, nullptr, 0);
  std::vector<CString> names;
  CString port, connection;
  bool portEnabled = true;
  EXPECT_EQ(Run(dialog,
                [&](CFtpProfile& d) {
                  names = Names(d);
                  port = Item(d, CFtpProfile::IDC_PORT);
                  connection = Item(d, CFtpProfile::IDC_CONNECTION);
                  portEnabled = d.GetDlgItem(CFtpProfile::IDC_PORT)->IsWindowEnabled();
                  Click(d, IDCANCEL);
                }),
            IDCANCEL);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(port, CString(u"21"));
  EXPECT_EQ(connection, CString(u"Simple FTP"));
  EXPECT_FALSE(portEnabled);
  EXPECT_FALSE(fs::exists(ToUtf8(CFtpProfile::ProfileFile().str())));
}

TEST_F(FtpProfileTest, ApplyRefusesIncompleteProfilesAndOkReturnsTheLogin) {
  std::vector<CString> said;
  CMessageBoxScript boxes([&](const MessageBoxRequest& request) {
    said.push_back(request.text);
    return IDOK;
  });
  CFtpProfile dialog(false, true, nullptr, 0);
  EXPECT_EQ(Run(dialog,
                [&](CFtpProfile& d) {
                  Click(d, CFtpProfile::IDC_NEW);
                  Click(d, CFtpProfile::IDC_APPLY);  // no name
                  Type(d, CFtpProfile::IDC_PROFILE_NAME, u"Site");
                  Click(d, CFtpProfile::IDC_APPLY);  // no host
                  Type(d, CFtpProfile::IDC_HOST, u"example.org/pub/");
                  Type(d, CFtpProfile::IDC_USER, u"ann");
                  Click(d, CFtpProfile::IDC_APPLY);  // no password
                  Type(d, CFtpProfile::IDC_PASSWORD, u"Pa55-word");
                  Click(d, CFtpProfile::IDC_USE_PORT);
                  Type(d, CFtpProfile::IDC_PORT, u"2121");
                  Click(d, CFtpProfile::IDC_APPLY);
                  Click(d, IDOK);
                }),
            IDOK);
  EXPECT_EQ(said, (std::vector<CString>{u"Please enter a profile name.", u"Please enter full information",
                                        u"Please enter full information"}));
  EXPECT_EQ(dialog.GetLocationWithLogin(), CString(u"ftp://ann:Pa55-word@example.org/pub/"));
  EXPECT_EQ(dialog.GetLocation(), CString(u"ftp://example.org/pub/"));
  EXPECT_EQ(dialog.GetPort(), 2121);
  EXPECT_EQ(dialog.GetConnectionType(), 0);
  const FTPInfo stored = Stored();
  ASSERT_EQ(stored.GetCount(), 1);
  EXPECT_EQ(stored.GetAt(0)->password, CString(u"Pa55-word"));
  EXPECT_EQ(stored.GetAt(0)->lastUsed, 1);
  EXPECT_FALSE(Holds(FileBytes(CFtpProfile::ProfileFile()), "Pa55-word", u"Pa55-word"));

  // Anonymous: no user or password, and the default port while the box is unchecked (New keeps
  // the port of the profile shown).
  CFtpProfile anonymous(false, true, nullptr, 0);
  bool portChecked = false;
  EXPECT_EQ(Run(anonymous,
                [&](CFtpProfile& d) {
                  Click(d, CFtpProfile::IDC_NEW);
                  portChecked = Checked(d, CFtpProfile::IDC_USE_PORT);
                  Click(d, CFtpProfile::IDC_USE_PORT);
                  Type(d, CFtpProfile::IDC_PROFILE_NAME, u"Public");
                  Type(d, CFtpProfile::IDC_HOST, u"example.org");
                  Type(d, CFtpProfile::IDC_USER, u"ann");
                  Click(d, CFtpProfile::IDC_ANONYMOUS);
                  Click(d, CFtpProfile::IDC_AUTO_SAVE);
                  Click(d, IDOK);
                }),
            IDOK);
  EXPECT_TRUE(portChecked) << "the last used profile was not shown";
  EXPECT_EQ(anonymous.GetLocationWithLogin(), CString(u"ftp://example.org"));
  EXPECT_TRUE(anonymous.GetUserId().IsEmpty());
  EXPECT_EQ(anonymous.GetPort(), -1);
  const FTPInfo both = Stored();
  ASSERT_EQ(both.GetCount(), 2);
  EXPECT_TRUE(both.Find(u"Public")->userId.IsEmpty());
  EXPECT_EQ(both.Find(u"Public")->lastUsed, 1);
  EXPECT_EQ(both.Find(u"Site")->lastUsed, 0);
}

TEST_F(FtpProfileTest, AnOlderFileIsReadAndOkWritesTheNewFormBeside) {
  std::vector<BYTE> legacy;
  Long(legacy, 2);
  LegacyRecord(legacy, u"One", u"one.example.org", u"plain");
  LegacyRecord(legacy, u"Two", u"two.example.org", u"other");
  WriteLegacy(legacy);
  CFtpProfile dialog(false, true, nullptr, 0);
  std::vector<CString> names;
  CString password;
  EXPECT_EQ(Run(dialog,
                [&](CFtpProfile& d) {
                  names = Names(d);
                  password = Item(d, CFtpProfile::IDC_PASSWORD);
                  Click(d, IDOK);
                }),
            IDOK);
  EXPECT_EQ(names, (std::vector<CString>{u"One", u"Two"}));
  EXPECT_EQ(password, CString(u"plain"));
  const FTPInfo stored = Stored();
  ASSERT_EQ(stored.GetCount(), 2);
  EXPECT_EQ(stored.Find(u"Two")->password, CString(u"other"));
  EXPECT_FALSE(Holds(FileBytes(CFtpProfile::ProfileFile()), "other", u"other")) << "written back sealed";
  EXPECT_EQ(FileBytes(CFtpProfile::LegacyProfileFile()), legacy);
}

TEST_F(FtpProfileTest, NamesDifferingInCaseAreTwoProfilesAndDeletingTheLastClearsTheFields) {
  CMessageBoxScript yes([](const MessageBoxRequest&) { return IDYES; });
  CFtpProfile dialog(false, true, nullptr, 0);
  std::vector<CString> afterAdding;
  CString hostAfterDeleting;
  bool saveChecked = false;
  int left = -1;
  EXPECT_EQ(Run(dialog,
                [&](CFtpProfile& d) {
                  for (const char16_t* name : {u"Site", u"site"}) {
                    Click(d, CFtpProfile::IDC_NEW);
                    Type(d, CFtpProfile::IDC_PROFILE_NAME, name);
                    Type(d, CFtpProfile::IDC_HOST, u"example.org");
                    Type(d, CFtpProfile::IDC_USER, u"ann");
                    Type(d, CFtpProfile::IDC_PASSWORD, u"pw");
                    Click(d, CFtpProfile::IDC_APPLY);
                  }
                  afterAdding = Names(d);
                  for (const char16_t* name : {u"Site", u"site"}) {
                    Type(d, CFtpProfile::IDC_PROFILE_NAME, name);
                    Click(d, CFtpProfile::IDC_DELETE);
                  }
                  left = int(Names(d).size());
                  hostAfterDeleting = Item(d, CFtpProfile::IDC_HOST);
                  saveChecked = Checked(d, CFtpProfile::IDC_SAVE_PASSWORD);
                  Click(d, IDCANCEL);
                }),
            IDCANCEL);
  EXPECT_EQ(afterAdding.size(), 2u);
  EXPECT_EQ(left, 0);
  EXPECT_TRUE(hostAfterDeleting.IsEmpty());
  EXPECT_TRUE(saveChecked);
  EXPECT_EQ(Stored().GetCount(), 0) << "Cancel wrote the changed profiles";
}

TEST_F(FtpProfileTest, AProfileWithoutSavePasswordKeepsNoPassword) {
  CFtpProfile dialog(false, true, nullptr, 0);
  EXPECT_EQ(Run(dialog,
                [&](CFtpProfile& d) {
                  Click(d, CFtpProfile::IDC_NEW);
                  Click(d, CFtpProfile::IDC_SAVE_PASSWORD);
                  Type(d, CFtpProfile::IDC_PROFILE_NAME, u"Site");
                  Type(d, CFtpProfile::IDC_HOST, u"example.org");
                  Type(d, CFtpProfile::IDC_USER, u"ann");
                  Type(d, CFtpProfile::IDC_PASSWORD, u"pw");
                  Click(d, CFtpProfile::IDC_APPLY);
                  Click(d, IDOK);
                }),
            IDOK);
  EXPECT_EQ(dialog.GetPassword(), CString(u"pw")) << "the caller still gets the password typed";
  CFtpProfile again(false, true, nullptr, 0);
  CString shown(u"x");
  Run(again, [&](CFtpProfile& d) {
    shown = Item(d, CFtpProfile::IDC_PASSWORD);
    Click(d, IDCANCEL);
  });
  EXPECT_TRUE(shown.IsEmpty());
  EXPECT_TRUE(Stored().Find(u"Site")->password.IsEmpty());
}

// "FTP List" over pyftpdlib: Browse starts in the host text's folder, double clicks and the up
// button move, and Select confirms the folder reached.
class FtpBrowseTest : public FtpProfileTest {
protected:
  void SetUp() override {
    FtpProfileTest::SetUp();
    for (const char* folder : {"a/b/c", "a/d", "e"}) fs::create_directories(m_root.Path() / folder);
    m_server = std::make_unique<ftptest::CPyFtpServer>(m_root.Path(), nullptr);
    if (!m_server->IsRunning()) GTEST_SKIP() << "pyftpdlib did not start";
  }
  void FillLogin(CFtpProfile& d, const CString& host, const CString& password) {
    Type(d, CFtpProfile::IDC_HOST, host);
    Type(d, CFtpProfile::IDC_USER, u"user");
    Type(d, CFtpProfile::IDC_PASSWORD, password);
    Click(d, CFtpProfile::IDC_USE_PORT);
    Type(d, CFtpProfile::IDC_PORT, FromUtf8(std::to_string(m_server->Port())));
  }
  static std::vector<CString> Listed(CFtpList& list) {
    CListCtrl folders(list.GetDlgItem(CFtpList::IDC_FOLDERS)->GetSafeHwnd());
    std::vector<CString> out;
    for (int i = 0; i < folders.GetItemCount(); ++i) out.push_back(folders.GetItemText(i, 0));
    return out;
  }
  static CFtpList* ShownList() { return dynamic_cast<CFtpList*>(CWnd::FromHandle(QApplication::activeModalWidget())); }

  ftptest::CTempFolder m_root;
  std::unique_ptr<ftptest::CPyFtpServer> m_server;
};

TEST_F(FtpBrowseTest, BrowseListsTheFoldersAndSelectFillsTheLocation) {
  CFtpProfile dialog(false, true, nullptr, 0);
  std::vector<CString> start, up, root, down;
  CString location;
  EXPECT_EQ(Run(dialog,
                [&](CFtpProfile& d) {
                  FillLogin(d, u"127.0.0.1/a/b", u"secret");
                  QTimer::singleShot(0, [&] {
                    CFtpList* list = ShownList();
                    ASSERT_TRUE(list);
                    start = Listed(*list);
                    list->GoUp();
                    up = Listed(*list);
                    list->GoUp();
                    root = Listed(*list);
                    CListCtrl folders(list->GetDlgItem(CFtpList::IDC_FOLDERS)->GetSafeHwnd());
                    folders.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                    NMHDR header{folders.GetSafeHwnd(), CFtpList::IDC_FOLDERS, NM_DBLCLK};
                    list->SendMessage(WM_NOTIFY, CFtpList::IDC_FOLDERS, LPARAM(&header));
                    down = Listed(*list);
                    location = list->GetDlgItem(CFtpList::IDC_LOCATION)->GetWindowText();
                    qobject_cast<QAbstractButton*>(list->GetDlgItem(CFtpList::IDC_SELECT)->GetSafeHwnd())->click();
                  });
                  Click(d, CFtpProfile::IDC_BROWSE);
                }),
            IDOK);
  EXPECT_EQ(start, (std::vector<CString>{u"c"}));
  EXPECT_EQ(up, (std::vector<CString>{u"b", u"d"}));
  EXPECT_EQ(root, (std::vector<CString>{u"a", u"e"}));
  EXPECT_EQ(down, (std::vector<CString>{u"b", u"d"}));
  EXPECT_EQ(location, CString(u"127.0.0.1/a/"));
  EXPECT_EQ(dialog.GetHostName(), CString(u"127.0.0.1/a/"));
  EXPECT_EQ(dialog.GetLocationWithLogin(), CString(u"ftp://user:secret@127.0.0.1/a/"));
}

TEST_F(FtpBrowseTest, ARefusedLoginSaysWhyAndOpensNoList) {
  std::vector<CString> said;
  CMessageBoxScript boxes([&](const MessageBoxRequest& request) {
    said.push_back(request.text);
    return IDOK;
  });
  CFtpProfile dialog(false, true, nullptr, 0);
  bool listShown = false;
  EXPECT_EQ(Run(dialog,
                [&](CFtpProfile& d) {
                  FillLogin(d, u"127.0.0.1", u"wrong");
                  QTimer::singleShot(0, [&] {
                    if (CFtpList* list = ShownList()) {
                      listShown = true;
                      list->SendMessage(WM_COMMAND, IDCANCEL, 0);
                    }
                  });
                  Click(d, CFtpProfile::IDC_BROWSE);
                  Click(d, IDCANCEL);
                }),
            IDCANCEL);
  EXPECT_FALSE(listShown);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].Left(3), CString(u"530")) << ToUtf8(said[0].str());
}

}  // namespace
