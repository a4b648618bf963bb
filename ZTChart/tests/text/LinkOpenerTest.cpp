// Link targets told apart and handed to a fake desktop opener; files only when confirmed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ZTChart/text/LinkOpener.h"

namespace {

class CFakeDesktop : public IDesktopOpener {
public:
  bool Open(const std::string& target) override {
    opened.push_back(target);
    return target.find("fails") == std::string::npos;
  }
  std::vector<std::string> opened;
};

class CFakeConfirmer : public CLinkOpener::IFileConfirmer {
public:
  bool ConfirmOpen(const CString& file) override {
    asked.push_back(ToUtf8(file.str()));
    return answer;
  }
  bool answer = true;
  std::vector<std::string> asked;
};

class CFakeHelper : public CLinkOpener::ILinkOpenerHelper {
public:
  int OpenLink(const WCHAR* target, int, CLinkOpener::EnProto kind) override {
    seen = ToUtf8(target);
    seenKind = kind;
    return 7;
  }
  std::string seen;
  int seenKind = -1;
};

class LinkOpenerTest : public testing::Test {
protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("links-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const char* name : {"page.HTM", "run.sh", "start.desktop", "chart.glx"}) std::ofstream(dir / name) << "x";
    std::filesystem::permissions(dir / "run.sh", std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    opener.SetDefaultDir(FromUtf8(dir.string()));
    opener.SetFileConfirmer(&confirmer);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
  CFakeDesktop desktop;
  CFakeConfirmer confirmer;
  CLinkOpener opener{u"Zentara 7", desktop};
};

}  // namespace

TEST_F(LinkOpenerTest, TargetsGiveTheirKindAndTheDesktopCall) {
  const std::string page = (dir / "page.HTM").string(), chart = (dir / "chart.glx").string();
  struct Case {
    std::u16string target;
    CLinkOpener::EnProto kind;
    int result;
    std::string opened;  // empty: the desktop is not called
  };
  const Case cases[] = {
      {u"  http://example.org/a b  ", CLinkOpener::eWeb, 1, "http://example.org/a b"},
      {u"WWW.Example.org", CLinkOpener::eWeb, 1, "http://WWW.Example.org"},
      {u"https://example.org", CLinkOpener::eSecureWeb, 1, "https://example.org"},
      {u"ftp://host/file.txt", CLinkOpener::eFtp, 1, "ftp://host/file.txt"},
      {u"mailto:a@b.c?subject=x", CLinkOpener::eMailLink, 1, "mailto:a@b.c?subject=x"},
      {u"mailto:fails@b.c", CLinkOpener::eMailLink, 0, "mailto:fails@b.c"},  // failure is reported
      {u"john@example.org", CLinkOpener::eMailAddress, 1, "mailto:john@example.org"},
      {u"@example.org", CLinkOpener::eOther, 0, ""},
      {u"john@", CLinkOpener::eOther, 0, ""},
      {u"a@b@c", CLinkOpener::eOther, 0, ""},
      {u"page.HTM", CLinkOpener::eHtmlPage, 1, page},
      {u"file://" + FromUtf8(page).str(), CLinkOpener::eHtmlPage, 1, page},
      {u"chart.glx", CLinkOpener::eViewerChart, 1, chart},
      {u"a.gv", CLinkOpener::eViewerChartShort, 0, ""},  // not there
      {u"b.ztml", CLinkOpener::eMarkupChart, 0, ""},
      {u"run.sh", CLinkOpener::eOther, 0, ""},          // a program is never run
      {u"start.desktop", CLinkOpener::eOther, 0, ""},   // nor a launcher
      {u"javascript:alert(1)", CLinkOpener::eOther, 0, ""},
      {u"zentara:box=5", CLinkOpener::eOwnScheme, 0, ""},
      {u"   ", CLinkOpener::eOther, 0, ""},
  };
  for (const Case& c : cases) {
    desktop.opened.clear();
    CString trimmed(c.target.c_str());
    EXPECT_EQ(CLinkOpener::GetProto(trimmed.Trim()), c.kind) << ToUtf8(c.target);
    EXPECT_EQ(opener.OpenURL(c.target.c_str(), 1, nullptr), c.result) << ToUtf8(c.target);
    EXPECT_EQ(desktop.opened, c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened})
        << ToUtf8(c.target);
  }
  // Files are opened only after the host confirmed them by their full name.
  EXPECT_EQ(confirmer.asked, (std::vector<std::string>{page, page, chart}));
}

TEST_F(LinkOpenerTest, RefusedFilesAndHelpers) {
  confirmer.answer = false;
  EXPECT_EQ(opener.OpenURL(u"page.HTM", 1, nullptr), 0);
  EXPECT_TRUE(desktop.opened.empty());
  CLinkOpener unconfirmed(u"Zentara 7", desktop);
  unconfirmed.SetDefaultDir(FromUtf8(dir.string()));
  EXPECT_EQ(unconfirmed.OpenURL(u"page.HTM", 1, nullptr), 0);

  CFakeHelper helper;
  EXPECT_EQ(opener.OpenURL(u" zentara:box=5", 0, &helper), 7);
  EXPECT_EQ(helper.seen, " zentara:box=5");  // the target as it was given
  EXPECT_EQ(helper.seenKind, CLinkOpener::eOwnScheme);
  EXPECT_EQ(opener.OpenURL(u"http://fails.example", 1, &helper), 7);
  EXPECT_EQ(helper.seenKind, CLinkOpener::eWeb);
}

TEST_F(LinkOpenerTest, ExShellExecuteOpensThroughTheSystemOpener) {
  CXdgOpener::SetSystem(&desktop);
  EXPECT_EQ(ExShellExecute(u"page.HTM", 0, 0, FromUtf8(dir.string()), &confirmer), 1);
  EXPECT_EQ(ExShellExecute(u"page.HTM", 0, 0, FromUtf8(dir.string())), 0);  // nobody confirms
  EXPECT_EQ(ExShellExecute(u"", 0, 1, nullptr), 1);  // started, whatever comes of it
  CXdgOpener::SetSystem(nullptr);
  EXPECT_EQ(desktop.opened, std::vector<std::string>{(dir / "page.HTM").string()});
}
