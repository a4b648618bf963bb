// The "New Project" dialog over a template folder of the test's own.
#include <gtest/gtest.h>

#include <QTimer>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TemplateFixture.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"
#include "wizard/CDMChartTemplate.h"

namespace {

// The dialog with the open-file dialog answered from a list of paths; an empty list cancels.
class CScriptedNewProject : public CDMChartTemplate {
public:
  using CDMChartTemplate::CDMChartTemplate;
  std::vector<CString> files;
  int asked = 0;
  CListCtrl List() { return CListCtrl(GetDlgItem(IDC_TEMPLATES)->GetSafeHwnd()); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    CListCtrl list = List();
    for (int i = 0; i < list.GetItemCount(); ++i) names.push_back(ToUtf8(list.GetItemText(i, 0).str()));
    return names;
  }
  void ClickNewFromFile() { SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NEW_FROM_FILE, BN_CLICKED), 0); }

protected:
  // The previews draw on a worker of their own, tested with the previews.
  bool WantsPreview() const override { return false; }
  bool AskForFile(CString& path) override {
    if (size_t(asked++) >= files.size()) return false;
    path = files[size_t(asked - 1)];
    return true;
  }
};

struct NewProjectDialogTest : TemplateFixture {
  fs::path documents;
  fs::path folder;
  void SetUp() override {
    TemplateFixture::SetUp();
    documents = temp.Folder() / "home";
    fs::create_directories(documents);
    setenv("HOME", documents.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (temp.Folder() / "config").c_str(), 1);
    CString templates;
    ASSERT_TRUE(GetMyTemplatesFolder(templates, true));
    folder = fs::path(ToUtf8(templates.str()));
  }
  // Runs the dialog, doing `during` once it shows; OK unless it ended itself.
  INT_PTR Run(CScriptedNewProject& dialog, const std::function<void()>& during) {
    QTimer::singleShot(0, [&] {
      during();
      if (dialog.IsWindowVisible()) dialog.EndDialog(IDOK);
    });
    return dialog.DoModal();
  }
};

TEST_F(NewProjectDialogTest, AnEmptyFolderOffersOnlyBlank) {
  CScriptedNewProject dialog(nullptr);
  std::vector<std::string> names;
  int selected = -1;
  ASSERT_EQ(Run(dialog, [&] {
              names = dialog.Names();
              selected = dialog.List().GetNextItem(-1, LVNI_SELECTED);
            }),
            IDOK);
  EXPECT_EQ(names, std::vector<std::string>{"Blank"});
  EXPECT_EQ(selected, 0);
  EXPECT_TRUE(dialog.GetChosenPath().IsEmpty());
}

TEST_F(NewProjectDialogTest, SizesShowInBytesKilobytesOrMegabytes) {
  const struct {
    ULONGLONG bytes;
    const char* text;
  } cases[] = {{0, "0 bytes"}, {1023, "1023 bytes"}, {1024, "1 KB"}, {2048, "2 KB"}, {1048575, "1023 KB"},
               {1048576, "1 MB"}, {5u << 20, "5 MB"}};
  for (const auto& row : cases) EXPECT_EQ(ToUtf8(CDMChartTemplate::SizeText(row.bytes).str()), row.text);
}

TEST_F(NewProjectDialogTest, TemplatesAreListedAndSortedWithBlankFirst) {
  for (const char* name : {"beta.ztxt", "Alpha.ztxt", "gamma.ztxt"}) {
    XPtr<XProject> made;
    ASSERT_EQ(XSaveProjectAsTemplate(TopBox(source.get()).get(), Wide(folder / name).GetString(), &made), 0);
  }
  std::ofstream(folder / "broken.ztxt") << "not a chart";
  CScriptedNewProject dialog(nullptr);
  std::vector<std::vector<std::string>> orders;
  CString chosen;
  Run(dialog, [&] {
    orders.push_back(dialog.Names());
    for (int click = 0; click < 2; ++click) {
      NMLISTVIEW header{NMHDR{nullptr, UINT_PTR(CDMChartTemplate::IDC_TEMPLATES), LVN_COLUMNCLICK}, -1, 0, 0, 0, 0, {}, 0};
      dialog.SendMessage(WM_NOTIFY, CDMChartTemplate::IDC_TEMPLATES, LPARAM(&header));
      orders.push_back(dialog.Names());
    }
    dialog.List().SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    chosen = dialog.GetChosenPath();
  });
  const std::vector<std::vector<std::string>> expected = {{"Blank", "Alpha", "beta", "gamma"},
                                                          {"Blank", "Alpha", "beta", "gamma"},
                                                          {"Blank", "gamma", "beta", "Alpha"}};
  EXPECT_EQ(orders, expected) << "the broken file is left out";
  EXPECT_EQ(chosen, Wide(folder / "gamma.ztxt"));
}

TEST_F(NewProjectDialogTest, AProjectFromElsewhereBecomesATemplateOfItsName) {
  const fs::path project = temp.Folder() / "Sales.ztx";
  ASSERT_EQ(XSaveProjectFile(source.get(), Wide(project).GetString(), eflByExtension, true), 0);
  CScriptedNewProject dialog(nullptr);
  dialog.files = {Wide(project)};
  EXPECT_EQ(Run(dialog, [&] { dialog.ClickNewFromFile(); }), IDOK);
  EXPECT_EQ(dialog.GetChosenPath(), Wide(folder / "Sales.ztxt"));
  CProjectFileInfo info;
  ASSERT_EQ(XGetProjectFileInfo(&info, Wide(folder / "Sales.ztxt").GetString(), 0), 0);
  EXPECT_TRUE(info.fileType == 6 || info.fileType == 10 || info.fileType == 14) << info.fileType;
}

TEST_F(NewProjectDialogTest, AProjectNamedAsATemplateOfTheFolderGetsTheNextFreeName) {
  const fs::path project = temp.Folder() / "Sales.ztx";
  ASSERT_EQ(XSaveProjectFile(source.get(), Wide(project).GetString(), eflByExtension, true), 0);
  const auto bytesOf = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const struct {
    std::vector<const char*> present;
    const char* made;
  } cases[] = {{{"Sales.ztxt"}, "Sales (2).ztxt"}, {{"Sales.ztxt", "Sales (2).ztxt"}, "Sales (3).ztxt"}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.made);
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name : row.present) std::ofstream(folder / name) << "the user's own " << name;
    CScriptedNewProject dialog(nullptr);
    dialog.files = {Wide(project)};
    EXPECT_EQ(Run(dialog, [&] { dialog.ClickNewFromFile(); }), IDOK);
    EXPECT_EQ(dialog.GetChosenPath(), Wide(folder / row.made));
    CProjectFileInfo info;
    EXPECT_EQ(XGetProjectFileInfo(&info, Wide(folder / row.made).GetString(), 0), 0);
    for (const char* name : row.present) EXPECT_EQ(bytesOf(folder / name), std::string("the user's own ") + name);
  }
}

TEST_F(NewProjectDialogTest, AFileThatIsNoChartAsksAgain) {
  const fs::path text = temp.Folder() / "notes.ztxt";
  std::ofstream(text) << "name\tmanager\n";
  fs::create_directories(temp.Folder() / "staff.ztx");
  CScriptedNewProject dialog(nullptr);
  dialog.files = {Wide(text), Wide(temp.Folder() / "staff.ztx")};
  Run(dialog, [&] { dialog.ClickNewFromFile(); });
  EXPECT_EQ(dialog.asked, 3) << "asked again after each refused file, until cancelled";
  EXPECT_EQ(boxes, std::vector<std::string>(2, "Please select chart or design template file."));
  EXPECT_TRUE(dialog.GetChosenPath().IsEmpty()) << "a text renamed as a template is no chart";
}

}  // namespace
