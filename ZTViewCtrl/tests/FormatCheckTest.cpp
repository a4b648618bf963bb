// The format check: files this version reads open without a word, newer minor versions after a
// warning, newer major versions are refused naming the version that wrote them, and missing or
// foreign files are told in a box.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "ModalWatcher.h"
#include "VLZtxx/files/CFileReadBytes.h"
#include "ZTViewCtrl/FormatCheck.h"
#include "platform/ui/UiMode.h"
#include "platform/ByteIO.h"

namespace {

namespace fs = std::filesystem;

// A project record stream with only its header record: flags, kind, version and keys.
void WriteProjectHead(const fs::path& file, DWORD version) {
  CByteWriter body;
  body.U32(0), body.U32(13), body.U32(version), body.I32(-1), body.I32(-1), body.I32(-1);
  CByteWriter out;
  out.Bytes("UOCF", 4);
  out.U16(4), out.U16(static_cast<WORD>(body.Size()));
  out.Bytes(body.Data().data(), body.Size());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(out.Data().data()), long(out.Size()));
}

std::string Utf8(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), text.GetLength())); }

class FormatCheckTest : public ::testing::Test {
protected:
  void SetUp() override { fs::create_directories(m_dir); }
  void TearDown() override { fs::remove_all(m_dir); }

  // The pages of the dialogs shown, each closed with its OK.
  std::vector<std::string> pages;
  CModalWatcher watcher{[this](QWidget* dialog) {
    for (QLabel* label : dialog->findChildren<QLabel*>())
      if (label->text().contains("Warning")) pages.push_back(label->text().toStdString());
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) button->click();
  }};
  std::vector<std::string> boxes;
  CMessageBoxScript script{[this](const MessageBoxRequest& request) {
    boxes.push_back(Utf8(request.text));
    return IDOK;
  }};
  fs::path m_dir = fs::temp_directory_path() / ("zt-format-" + std::to_string(::getpid()));
};

TEST_F(FormatCheckTest, VersionsOpenWarnOrAreRefused) {
  const struct {
    DWORD version;
    bool opens;
    const char* page;  // a part of the dialog's page; null: no dialog
  } cases[] = {
      {0x700F2, true, nullptr},
      {0x600F2, true, nullptr},
      {0x701F2, true, "some features and formatting may not be available"},
      {0x800F2, false, "created with Zentara Future Edition. You will need to download"},
      {0x700F3, false, "You will need to download a newer version"},
  };
  for (const auto& c : cases) {
    pages.clear();
    const fs::path file = m_dir / "chart.ztx";
    WriteProjectHead(file, c.version);
    const CString path = FromUtf8(file.string());
    EXPECT_EQ(IsCompatible(path.GetString(), true), c.opens) << std::hex << c.version;
    ASSERT_EQ(pages.size(), c.page ? 1u : 0u) << std::hex << c.version;
    if (c.page) EXPECT_NE(pages[0].find(c.page), std::string::npos) << pages[0];
    // Without messages only the answer comes back.
    EXPECT_EQ(IsCompatible(path.GetString(), false), c.opens);
    CFileReadBytes bytes(path.GetString(), false);
    EXPECT_EQ(IsCompatible(&bytes, nullptr, false), c.opens);
    EXPECT_EQ(pages.size(), c.page ? 1u : 0u);
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(FormatCheckTest, TheWarningLinksTheSupportAddressAndShowsNoMarkupFromTheFile) {
  CLostFormatDlg dialog(u"<b>Zentara 9</b>", nullptr);
  QTimer::singleShot(0, [&] { dialog.EndDialog(IDOK); });
  dialog.DoModal();
  const std::string page = Utf8(dialog.GetPage());
  EXPECT_NE(page.find("&lt;b&gt;Zentara 9&lt;/b&gt;"), std::string::npos) << page;
  EXPECT_NE(page.find("?subject=Need Zentara Upgrade\">\""), std::string::npos) << page;
  EXPECT_NE(page.find(" target = \"_blank\">"), std::string::npos) << page;
  EXPECT_EQ(page.find("<ZT"), std::string::npos) << page;
}

// A box names the file only when it is missing; a run without a window tells its lines on stderr
// among others, so there a foreign file is named too.
TEST_F(FormatCheckTest, MissingAndForeignFilesAreToldInABox) {
  const fs::path text = m_dir / "notes.ztx";
  std::ofstream(text) << "just some text\n";
  const std::string missing = (m_dir / "gone.ztx").string();
  const EUiMode mode = AfxGetUiMode();
  for (const EUiMode run : {EUiMode::Interactive, EUiMode::Batch}) {
    boxes.clear();
    AfxSetUiMode(run);
    EXPECT_FALSE(IsCompatible(FromUtf8(missing).GetString(), true));
    EXPECT_FALSE(IsCompatible(FromUtf8(text.string()).GetString(), true));
    CFileReadBytes gone(FromUtf8(missing).GetString(), false), notes(FromUtf8(text.string()).GetString(), false);
    EXPECT_FALSE(IsCompatible(&gone, nullptr, true));
    EXPECT_FALSE(IsCompatible(&notes, nullptr, true));
    const std::string foreign = (run == EUiMode::Batch ? text.string() + ": " : std::string()) + "This file is not Zentara file";
    EXPECT_EQ(boxes, (std::vector<std::string>{missing + " was not found.", foreign, missing + " was not found.", foreign}));
  }
  AfxSetUiMode(mode);
  EXPECT_TRUE(pages.empty());
}

}  // namespace
