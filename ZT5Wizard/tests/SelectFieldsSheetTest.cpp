// The format-fields sheet over the fields of one box: the list marks and checks the fields with a
// format of their own, "Clear Format" takes the format and the mark away, OK stores the font
// page's edit into the checked fields through the box helper, and a helper that keeps label
// formats gets the switch to them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <functional>
#include <map>
#include <set>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZT5Wizard/FormatFieldsSheet.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/PropertySheet.h"
#include "sheets/CChkFieldsList.h"
#include "sheets/CSelectFieldDlg.h"
#include "sheets/CXTxtStgPg.h"
#include "sheets/PropHelpers.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"

namespace {

using BoxTextProp = CPropT<CTextStyle, XP_TEXT>;

// The formats of a box's fields, by field id and kind; label formats only when kept.
class CBoxFieldsHelper : public IXBoxPropHelper {
public:
  explicit CBoxFieldsHelper(XProject* project) : m_project(project) {}
  bool getFieldProp(long id, XProperty* property) override { return read(values, id, property); }
  void setFieldProp(long id, XProperty* property) override { write(values, id, property); }
  bool getLabelProp(long id, XProperty* property) override { return keepsLabels && read(labels, id, property); }
  void setLabelProp(long id, XProperty* property) override { write(labels, id, property); }
  bool enumFieldDefs(XIterator** out) override {
    m_project->EnumFieldDefs(out);
    return *out != nullptr;
  }
  bool onApply(CStdPropList*, EApplyMode mode) override {
    notices.push_back(mode);
    return true;
  }
  long getSelectedPicture(CImgCBData&, bool&) const override { return -1; }
  bool doReplacePicture(CWnd*, CImgCBData*) override { return false; }
  bool isAccessRestricted() override { return false; }
  bool hasSelectedObjects() override { return true; }
  void setNextController(long) override {}
  void setApplyMode(long) override {}
  bool isApplyModeSelection() override { return true; }
  void addFieldPicture(XPtr<vlxpu::IPUPicture>, long) override {}
  int getSelectedBoxCount() override { return 1; }

  using Formats = std::map<std::pair<long, EXProperty>, XPtr<XProperty>>;
  Formats values, labels;
  bool keepsLabels = false;
  std::vector<EApplyMode> notices;

private:
  static bool read(Formats& formats, long id, XProperty* property) {
    const auto found = formats.find({id, property->GetPropId()});
    if (found == formats.end()) property->SetMembers(0);
    else property->CopyFrom(*found->second);
    return true;
  }
  static void write(Formats& formats, long id, XProperty* property) {
    XPtr<XProperty> copy;
    property->Duplicate(&copy);
    formats[{id, property->GetPropId()}] = copy;
  }
  XProject* m_project;
};

struct SelectFieldsSheetTest : ::testing::Test {
  CNullHost host;
  XPtr<XProject> project;
  std::unique_ptr<CBoxFieldsHelper> helper;
  LONG name = -1, title = -1;
  CStdPropList list;

  void SetUp() override {
    ASSERT_LE(XCreateProject(&project, &host, false, nullptr), kFailureAbove);
    name = NewField(u"Name");
    title = NewField(u"Title");
    helper = std::make_unique<CBoxFieldsHelper>(project.get());
    XPtr<BoxTextProp> bold;
    BoxTextProp::Create(&bold);
    bold->font.lfWeight = 700;
    bold->members = CTextStyle::M_WEIGHT;
    helper->values[{name, XP_TEXT}] = XPtr<XProperty>(bold.get());
    XPtr<XProperty> text, shadow;
    XCreateProp(&text, XP_TEXT);
    XCreateProp(&shadow, XP_TEXT_SHADOW);
    list.Add(text.get());
    list.Add(shadow.get());
  }
  LONG NewField(const WCHAR* text) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    project->ExecuteCommand(XCommand(text, static_cast<vlx::XObj*>(field.get())));
    return field->GetId();
  }
  int Run(const std::function<void(CPropertySheet&, CSelectFieldDlg&)>& script, UINT end = IDOK) {
    QTimer::singleShot(0, [&] {
      QApplication::processEvents();
      auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_NE(sheet, nullptr);
      auto* page = dynamic_cast<CSelectFieldDlg*>(sheet->GetActivePage());
      ASSERT_NE(page, nullptr);
      script(*sheet, *page);
      sheet->SendMessage(WM_COMMAND, end, 0);
    });
    return DoXFormatFieldsModal(helper.get(), &list, std::set<long>{}, nullptr);
  }
  static std::vector<std::pair<CString, int>> Rows(CSelectFieldDlg& page) {
    CCheckListBox fields(page.GetDlgItem(CChkFieldsList::IDC_FIELDS)->GetSafeHwnd());
    std::vector<std::pair<CString, int>> rows;
    for (int i = 0; i < fields.GetCount(); ++i) {
      CString text;
      fields.GetText(i, text);
      rows.emplace_back(text, fields.GetCheck(i));
    }
    return rows;
  }
  LONG StoredWeight(long id) {
    const auto found = helper->values.find({id, XP_TEXT});
    auto* text = found == helper->values.end() ? nullptr : dynamic_cast<CTextStyle*>(found->second.get());
    return text && (text->members & CTextStyle::M_WEIGHT) ? text->font.lfWeight : -1;
  }
};

TEST_F(SelectFieldsSheetTest, AFormattedFieldIsMarkedAndCheckedUntilItsFormatIsCleared) {
  std::vector<std::pair<CString, int>> before, after;
  Run(
      [&](CPropertySheet&, CSelectFieldDlg& page) {
        before = Rows(page);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(CChkFieldsList::IDC_CLEAR_FORMAT, BN_CLICKED), 0);
        after = Rows(page);
      },
      IDCANCEL);
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(before[0], std::make_pair(CString(u"Name*"), int(BST_CHECKED)));
  EXPECT_EQ(before[1], std::make_pair(CString(u"Title"), int(BST_UNCHECKED)));
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].first, CString(u"Name"));
  EXPECT_EQ(StoredWeight(name), -1);
}

TEST_F(SelectFieldsSheetTest, OkStoresTheFontIntoTheCheckedFieldsAndTellsTheHelper) {
  const int result = Run([&](CPropertySheet& sheet, CSelectFieldDlg& page) {
    CCheckListBox fields(page.GetDlgItem(CChkFieldsList::IDC_FIELDS)->GetSafeHwnd());
    fields.SetCheck(0, BST_UNCHECKED);
    fields.SetCheck(1, BST_CHECKED);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CChkFieldsList::IDC_FIELDS, CLBN_CHKCHANGE), LPARAM(fields.GetSafeHwnd()));
    ASSERT_TRUE(sheet.SetActivePage(0));
    qobject_cast<QComboBox*>(sheet.GetActivePage()->GetDlgItem(CXTxtStgPg::IDC_STYLE)->GetSafeHwnd())->setCurrentIndex(3);
  });
  EXPECT_NE(result, 2);
  EXPECT_EQ(StoredWeight(title), 700);
  EXPECT_EQ(StoredWeight(name), 700);  // unchecked: its own format stays
  EXPECT_EQ(helper->notices, (std::vector<EApplyMode>{EApplyMode(9), eamSelection}));
}

TEST_F(SelectFieldsSheetTest, AHelperThatKeepsLabelFormatsOffersTheSwitchToThem) {
  helper->keepsLabels = true;
  CString fieldsText, labelsText, caption;
  std::vector<std::pair<CString, int>> labelRows;
  const int result = Run([&](CPropertySheet& sheet, CSelectFieldDlg& page) {
    caption = sheet.GetWindowText();
    fieldsText = sheet.GetDlgItem(1253)->GetWindowText();
    labelsText = sheet.GetDlgItem(1254)->GetWindowText();
    CButton(sheet.GetDlgItem(1254)->GetSafeHwnd()).SetCheck(BST_CHECKED);
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(1254, BN_CLICKED), LPARAM(sheet.GetDlgItem(1254)->GetSafeHwnd()));
    labelRows = Rows(page);
  });
  EXPECT_EQ(caption, CString(u"Conditional Formatting Format Fields"));
  EXPECT_EQ(fieldsText, CString(u"Fields"));
  EXPECT_EQ(labelsText, CString(u"Labels"));
  ASSERT_EQ(labelRows.size(), 2u);
  EXPECT_EQ(labelRows[0], std::make_pair(CString(u"Name"), int(BST_UNCHECKED)));
  EXPECT_EQ(result, 9);
}

}  // namespace
