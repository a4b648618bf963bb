// The photo manager in the program on a virtual X display (tests/programs/PhotoManagerRun.cpp,
// which tells each check that fails): a picture field made on demand, then pictures generated
// from a folder chosen by Browse, by the persons' last names, written in one step, kept with their
// rules, left alone by Cancel and undone; linked from a web server; embedded from an FTP server
// over TLS through a new FTP profile. The chart with the folder's pictures prints with -pt.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "FtpTestServers.h"
#include "NullHost.h"
#include "ProgramRun.h"
#include "SavedChart.h"
#include "VLZtxx/NameFormat.h"
#include "ZTChart/elements/content/CComparer.h"
#include "vlx/XChPosition.h"
#include "vlx/XIterator.h"

namespace {

namespace fs = std::filesystem;

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, read);
    ::pclose(pipe);
  }
  return text;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Wide(const std::string& text) {
  std::string wide;
  for (char letter : text) wide += std::string{letter, '\0'};
  return wide;
}

// The text as it stands in a file: UTF-8 or UTF-16 (little-endian).
bool Holds(const std::string& bytes, const std::string& text) {
  return bytes.find(text) != std::string::npos || bytes.find(Wide(text)) != std::string::npos;
}

fs::path FindFile(const fs::path& folder, const std::string& name) {
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error))
    if (entry.path().filename() == name) return entry.path();
  return {};
}

// Whether the person of the box has a picture file in the folder: one named after the last name
// (a name that would leave the folder has none).
bool HasPictureFile(XChPosition* box, LONG name, const fs::path& folder) {
  XPtr<XChField> field;
  XPtr<XChFieldVal> value;
  if (!box->GetField(name, &field) || !field || !field->GetFieldVal(&value) || !value) return false;
  CString first, middle, last, suffix;
  formatname::DecodeZtxName(GetFieldValText(value.get()), first, middle, last, suffix);
  const std::string file = ToUtf8(last.str());
  return !file.empty() && file.find('/') == std::string::npos && fs::exists(folder / (file + ".png"));
}

// The persons with a picture file among the boxes below `box` that the sub-chart `shown` prints:
// a hidden box and the boxes below a collapsed one are not drawn.
int PrintedPersons(XChPosition* box, XChSubChart* shown, LONG name, const fs::path& folder) {
  constexpr DWORD kHidden = 0x10, kCollapsed = 0x100;
  int count = 0;
  XPtr<XIterator> children;
  box->EnumChildren(&children);
  for (XPtr<vlx::XObj> item; children && children->GetNext(&item);) {
    auto* child = dynamic_cast<XChPosition*>(item.get());
    XPtr<XChSubChart> part;
    if (!child || !child->GetSubChart(&part) || part.get() != shown || (child->GetFlags(0) & kHidden)) continue;
    count += HasPictureFile(child, name, folder);
    if (!(child->GetFlags(0) & kCollapsed)) count += PrintedPersons(child, shown, name, folder);
  }
  return count;
}

// The persons with a picture file whose boxes the chart's first sub-chart prints, from the saved file.
int PrintedPersons(const fs::path& file, const fs::path& folder) {
  CNullHost host;
  CSavedChart chart(host, file);
  const XPtr<XChart> first = chart.Chart();
  auto* tree = dynamic_cast<vlx::XChartTree*>(first.get());
  const XPtr<XChFieldDef> name = chart.Field("Name");
  XChPosition* root = tree ? tree->GetRootPosition() : nullptr;
  XPtr<XChSubChart> shown;
  if (!root || !name || !root->GetSubChart(&shown)) return -1;
  return PrintedPersons(root, shown.get(), name->GetId(), folder);
}

TEST(ProgramPhotoManagerTest, OnAVirtualDisplayPicturesAreGeneratedKeptLinkedDownloadedPrintedAndUndone) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  // The run puts the pictures here; both servers serve the folder that holds it.
  fs::create_directories(folders.Root() / "photos");
  const unsigned webPort = ftptest::FreePort();
  const ftptest::CServerProcess web({"/usr/bin/python3", "-m", "http.server", "--bind", "127.0.0.1", "--directory",
                                     folders.Root().string(), std::to_string(webPort)},
                                    folders.Root() / "web.log", webPort);
  const ftptest::CTempFolder authority;
  const ftptest::CTestCertificates certificates(authority.Path());
  const ftptest::CPyFtpServer ftp(folders.Root(), &certificates);
  auto env = folders.VirtualDisplayEnvironment("photomanager");
  const std::string address = "http://127.0.0.1:" + std::to_string(webPort) + "/photos/";
  if (web.IsListening()) env["ZT_PHOTOS_WEB"] = address;
  if (ftp.IsRunning()) {
    env["ZT_PHOTOS_FTP_PORT"] = std::to_string(ftp.Port());
    env["SSL_CERT_FILE"] = certificates.authority.string();
  }
  const program::Outcome run = folders.RunWith(
      xvfb.c_str(), program::VirtualDisplay({ZT_PHOTOMANAGER_RUN, project.string()}), env, 300);
  EXPECT_EQ(run.status, 0) << run.errors;
  if (ftp.IsRunning()) {
    const fs::path profiles = FindFile(folders.Root(), "FtpConnect.txt");
    ASSERT_FALSE(profiles.empty()) << "the profile file is written";
    const std::string kept = Bytes(profiles);
    EXPECT_TRUE(Holds(kept, "Staff photos") && Holds(kept, "localhost/photos/"));
    // The sealed password is marked "ztsecret1:"; its text is not there.
    std::string unmarked = kept;
    for (const std::string& mark : {std::string("ztsecret1:"), Wide("ztsecret1:")})
      for (size_t at; (at = unmarked.find(mark)) != std::string::npos;) unmarked.erase(at, mark.size());
    EXPECT_FALSE(Holds(unmarked, "secret")) << "the password is sealed";
  }
  const fs::path photos = folders.Root() / "photos.ztx", pdf = folders.Root() / "photos.pdf";
  ASSERT_TRUE(fs::exists(photos));
  const program::Outcome printed = folders.Run({"-pt", photos.string(), "ZT", "ZT", "FILE:" + pdf.string()});
  ASSERT_EQ(printed.status, 0) << printed.errors;
  if (!fs::exists("/usr/bin/pdfimages")) GTEST_SKIP() << "no pdfimages";
  // The printed page shows one generated 96 x 96 picture for each person with a file whose box
  // it draws (co-managers and a box opening a sub-chart among them; the persons below a collapsed
  // box are not drawn), and none of the sample's 96 x 120 ones.
  const std::string listing = Output("pdfimages -list '" + pdf.string() + "' 2>&1");
  int generated = 0;
  for (size_t at = 0; (at = listing.find(" image      96    96 ", at)) != std::string::npos; ++at) ++generated;
  const int drawn = PrintedPersons(photos, folders.Root() / "photos");
  EXPECT_GT(drawn, 1);
  EXPECT_EQ(generated, drawn) << listing;
  EXPECT_EQ(listing.find(" image      96   120 "), std::string::npos) << listing;
}

}  // namespace
