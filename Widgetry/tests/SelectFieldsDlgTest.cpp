// The predefined-fields file read as outside input, and the dialog that hands its fields out in
// batches and stays open.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <fstream>
#include <string>
#include <vector>

#include "Widgetry/SelectFieldsDlg.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"

namespace {

std::vector<PredefinedField> Read(const std::string& xml, bool* loaded = nullptr) {
  CPredefinedFieldsXml file;
  const bool ok = file.Load(xml.data(), xml.size(), u"test.xml");
  if (loaded) *loaded = ok;
  std::vector<PredefinedField> fields;
  for (int i = 0; i < file.GetCount(); ++i)
    if (PredefinedField field; file.GetField(i, field)) fields.push_back(field);
  return fields;
}

TEST(PredefinedFieldsXmlTest, TypesCategoriesAndLinksAreReadByTheirNames) {
  const std::vector<PredefinedField> fields = Read(
      "<List>\n"
      "  <F Type='Number' Category=' mo ney '>Pay</F>\n"
      "  <!-- not a field -->\n"
      "  <F Type='picture' Category='zip'>Photo</F>\n"
      "  <F Type='date'>Start</F>\n"
      "  <F Category='percent'>Rise</F>\n"
      "  <F Type='Text' Category='E-Mail' Link='TRUE'>Mail</F>\n"
      "  <F Type='Text' Category='nonsense' Link='yes'>Other</F>\n"
      "  <F Type='Number' Category='Amount'>Count</F>\n"
      "  <F Category='Person Name'>Full Name</F>\n"
      "  <F Type='Number'>Head Count</F>\n"
      "  <F Type='Number' Category='phone'>Extension</F>\n"
      "  <F Type='Text' Category='number'>Level</F>\n"
      "</List>");
  struct Expected {
    const char16_t* name;
    EFieldSchema schema;
    bool link;
    const char16_t* type;
    const char16_t* category;
  } const expected[] = {
      {u"Pay", efsMoney, false, u"Number", u"Money"},
      {u"Photo", efsPicture, false, u"Picture", u""},
      {u"Start", efsDate, false, u"Date", u""},
      {u"Rise", efsPercentage, false, u"Number", u"Percentage"},
      {u"Mail", efsEMail, true, u"Text", u"E-mail"},
      {u"Other", efsGeneral, false, u"Text", u""},
      {u"Count", efsNumber, false, u"Number", u"Number"},
      {u"Full Name", efsName, false, u"Text", u"Person's Name"},
      // A number keeps the number category, whatever else the entry names.
      {u"Head Count", efsNumber, false, u"Number", u"Number"},
      {u"Extension", efsNumber, false, u"Number", u"Number"},
      {u"Level", efsNumber, false, u"Number", u"Number"},
  };
  ASSERT_EQ(fields.size(), std::size(expected));
  for (size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].name.str(), expected[i].name);
    EXPECT_EQ(fields[i].schema, expected[i].schema) << i;
    EXPECT_EQ(fields[i].hyperlinked, expected[i].link) << i;
    EXPECT_EQ(PredefinedTypeName(fields[i].schema).str(), expected[i].type) << i;
    EXPECT_EQ(PredefinedCategoryName(fields[i].schema).str(), expected[i].category) << i;
  }
}

TEST(PredefinedFieldsXmlTest, ADamagedOrMissingFileGivesTheLoadMessageAndNothingElse) {
  bool loaded = true;
  EXPECT_TRUE(Read("<List><F>Name</F>", &loaded).empty());
  EXPECT_FALSE(loaded);
  CPredefinedFieldsXml file;
  EXPECT_FALSE(file.Load(u"/nonexistent/predefinedfields.xml"));
  EXPECT_EQ(file.GetError().str(), u"Failed during loading of xml file /nonexistent/predefinedfields.xml.");
  EXPECT_EQ(file.GetCount(), 0);
  // Entities are never expanded, so no other file's content can become a field name.
  const std::vector<PredefinedField> fields =
      Read("<!DOCTYPE l [<!ENTITY e SYSTEM 'file:///etc/hostname'><!ENTITY i 'inner'>]><l><f>&e;&i;</f></l>");
  for (const PredefinedField& field : fields) EXPECT_EQ(field.name.Find(u"inner"), -1);
}

struct NotedReceiver : CSelectFieldsDlg::IFieldReciever {
  void* OnStartAdd() override {
    calls.push_back("start");
    return this;
  }
  void AddField(EFieldSchema schema, const CString& name, bool hyperlinked) override {
    calls.push_back("add " + ToUtf8(name.str()) + " " + std::to_string(schema) + (hyperlinked ? " link" : ""));
  }
  void OnFinishAdd(void* token) override { calls.push_back(token == this ? "finish" : "finish?"); }
  std::vector<std::string> calls;
};

class SelectFieldsDlgTest : public ::testing::Test {
protected:
  std::string Write(const std::string& content) {
    const std::string path = ::testing::TempDir() + "predefinedfields-test.xml";
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
};

TEST_F(SelectFieldsDlgTest, AddingThreeSelectedRowsIsOneBatchInListOrderAndTheDialogStaysOpen) {
  const std::string path = Write(
      "<List><F>Department</F><F Category='phone'>Desk</F><F Type='Text' Category='email' Link='true'>Mail</F>"
      "<F Type='date'>Start</F></List>");
  NotedReceiver receiver;
  CSelectFieldsDlg dialog(&receiver, nullptr);
  dialog.SetFilePath(FromUtf8(path));
  int rows = -1, selectedAfter = -1;
  bool openAfter = false;
  QTimer::singleShot(0, [&] {
    CListCtrl list(dialog.GetDlgItem(CSelectFieldsDlg::IDC_FIELDS)->GetSafeHwnd());
    rows = list.GetItemCount();
    for (int row : {0, 1, 2}) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    selectedAfter = list.GetNextItem(-1, LVNI_SELECTED);
    openAfter = dialog.GetSafeHwnd() && dialog.GetSafeHwnd()->isVisible();
    dialog.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"start", "add Department 257", "add Desk 1025",
                                                      "add Mail 3329 link", "finish"}));
  EXPECT_EQ(selectedAfter, -1);
  EXPECT_TRUE(openAfter);
}

TEST_F(SelectFieldsDlgTest, ADamagedFileShowsTheLoadMessageAndAnEmptyList) {
  const std::string path = Write("<List><F>Department</List>");
  std::vector<std::string> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(ToUtf8(request.text.str()));
    return IDOK;
  });
  NotedReceiver receiver;
  CSelectFieldsDlg dialog(&receiver, nullptr);
  dialog.SetFilePath(FromUtf8(path));
  int rows = -1;
  QTimer::singleShot(0, [&] {
    rows = CListCtrl(dialog.GetDlgItem(CSelectFieldsDlg::IDC_FIELDS)->GetSafeHwnd()).GetItemCount();
    dialog.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_EQ(rows, 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Failed during loading of xml file " + path + ".\r\nError=FFFFFFFF");
  EXPECT_TRUE(receiver.calls.empty());
}

}  // namespace
