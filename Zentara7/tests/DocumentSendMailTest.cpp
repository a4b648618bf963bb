// Send as E-mail hands a recording mail program (first on PATH) a copy of the chart as it is,
// named after the document, and leaves the document's title, path and modified state alone.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "platform/ui/CmdTarget.h"

namespace doctest {
namespace {

class DocumentSendMailTest : public DocumentTest {
protected:
  void SetUp() override {
    DocumentTest::SetUp();
    const fs::path bin = fs::path(ToUtf8(File("bin").str()));
    fs::create_directory(bin);
    m_arguments = ToUtf8(File("arguments").str());
    const fs::path mailer = bin / "xdg-email";
    std::ofstream(mailer) << "#!/bin/sh\nfor a; do printf '%s\\n' \"$a\"; done > '" << m_arguments << "'\n";
    fs::permissions(mailer, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    m_path = path ? path : "";
    ::setenv("PATH", (bin.string() + ":" + m_path).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", m_path.c_str(), 1);
    DocumentTest::TearDown();
  }
  // What the mail program was started with; empty when it was not.
  std::vector<std::string> Arguments() const {
    std::vector<std::string> lines;
    std::ifstream in(m_arguments);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static void Send(CZentaraDoc& document) { document.OnCmdMsg(CZentaraDoc::ID_SEND_MAIL, CN_COMMAND, nullptr, nullptr); }
  static bool Offered(CZentaraDoc& document) { return StateOf(document, CZentaraDoc::ID_SEND_MAIL).enabled; }

  std::string m_arguments, m_path;
};

TEST_F(DocumentSendMailTest, TheCommandIsOfferedOnlyWhenTheDesktopHasAMailProgram) {
  const auto document = NewDocument();
  EXPECT_TRUE(Offered(*document));
  ::setenv("PATH", ToUtf8(File("nowhere").str()).c_str(), 1);
  EXPECT_FALSE(Offered(*document));
}

TEST_F(DocumentSendMailTest, AnUntitledChartGoesAsItsTitleWithTheProjectExtensionAndStaysAsItWas) {
  const auto document = NewDocument();
  document->SetTitle(u"Chart1");
  for (const BOOL modified : {FALSE, TRUE}) {
    document->SetModifiedFlag(modified);
    Send(*document);
    const std::vector<std::string> arguments = Arguments();
    ASSERT_EQ(arguments.size(), 3u) << modified;
    EXPECT_EQ(arguments[1], "--attach");
    const fs::path attached = arguments[2];
    EXPECT_EQ(attached.filename(), "Chart1.ztx");
    // The copy lies in a folder of its own that only the user may enter.
    EXPECT_EQ(fs::status(attached.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(Opened(FromUtf8(attached.string()))->GetXProject()) << "the attachment opens as the project";
    EXPECT_EQ(std::u16string(document->GetTitle().GetString()), u"Chart1");
    EXPECT_TRUE(document->GetPathName().IsEmpty());
    EXPECT_EQ(document->IsModified(), modified);
  }
}

TEST_F(DocumentSendMailTest, ASavedChartGoesUnderItsFileNameAndKeepsItsOwnFile) {
  const CString path = File("Plan.ztx");
  {
    const auto made = NewDocument();
    ASSERT_TRUE(made->OnSaveDocument(path));
  }
  const auto document = Opened(path);
  Send(*document);
  const std::vector<std::string> arguments = Arguments();
  ASSERT_EQ(arguments.size(), 3u);
  EXPECT_EQ(fs::path(arguments[2]).filename(), "Plan.ztx");
  EXPECT_NE(fs::path(arguments[2]), fs::path(ToUtf8(path.str())));
  EXPECT_EQ(document->GetPathName(), path);
  CString own;
  ASSERT_TRUE(document->GetXProject()->GetVersion()->GetFilePath(own));
  EXPECT_EQ(own, path);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(DocumentSendMailTest, ACopyThatCannotBeWrittenIsToldAndNothingIsSent) {
  // The private folder's place is taken by a file.
  const fs::path runtime = ToUtf8(File("runtime").str());
  fs::create_directory(runtime);
  std::ofstream(runtime / ("zentara7-" + std::to_string(::getuid()))) << "taken";
  const char* kept = std::getenv("XDG_RUNTIME_DIR");
  const std::string before = kept ? kept : "";
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  const auto document = NewDocument();
  document->SetTitle(u"Chart1");
  document->SetModifiedFlag(FALSE);
  CShownBoxes boxes;
  Send(*document);
  if (kept) ::setenv("XDG_RUNTIME_DIR", before.c_str(), 1);
  else ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_TRUE(boxes.Shown("nothing was sent"));
  EXPECT_TRUE(Arguments().empty());
  EXPECT_EQ(std::u16string(document->GetTitle().GetString()), u"Chart1");
  EXPECT_FALSE(document->IsModified());
}

}  // namespace
}  // namespace doctest
