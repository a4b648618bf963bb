// The format-fields sheet over two fields' property lists: the format tabs wait for a checked
// field, checking fields of different fonts leaves what they disagree on undefined, OK hands the
// font page's edits to the checked fields only, and "Clear Format" gives them the plain look.
// Also the text measure of the wizard's dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QTimer>
#include <functional>
#include <map>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZT5Wizard/FormatFieldsSheet.h"
#include "platform/ui/CheckListBox.h"
#include "sheets/CChkFieldsList.h"
#include "sheets/CXTxtStgPg.h"
#include "sheets/FormatFieldPropHelper.h"

namespace {

using TextProp = CPropT<CTextStyle, XP_TEXT>;
using ShadowProp = CPropT<CShadowStyle, XP_TEXT_SHADOW>;

class CRecordingFieldsHelper : public IXFormatFieldPropHelper {
public:
  bool onApply(CStdPropList*, EApplyMode mode) override {
    applied.push_back(mode);
    return true;
  }
  void RequestReopen() override {}
  void FillFieldList(CListBox& list) override {
    for (const auto& [id, name] : names) list.SetItemData(list.AddString(name), DWORD_PTR(id));
  }
  std::map<LONG, CString> names;
  std::vector<EApplyMode> applied;
};

struct FormatFieldsSheetTest : ::testing::Test {
  CRecordingFieldsHelper helper;
  CStdPropList name, title;
  CFieldPropLists fields;

  void SetUp() override {
    helper.names = {{1, u"Name"}, {2, u"Title"}};
    AddLook(name, u"Tahoma", 400);
    AddLook(title, u"Verdana", 700);
    fields = {{1, &name}, {2, &title}};
  }
  static void AddLook(CStdPropList& list, const WCHAR* face, LONG weight) {
    XPtr<TextProp> text;
    TextProp::Create(&text);
    text->SetFaceName(face);
    text->font.lfHeight = -10;
    text->font.lfWeight = weight;
    text->members = CTextStyle::kAllMembers;
    list.Add(text.get());
    XPtr<ShadowProp> shadow;
    ShadowProp::Create(&shadow);
    shadow->members = CShadowStyle::kAllMembers;
    list.Add(shadow.get());
  }
  static CTextStyle& Text(CStdPropList& list) { return dynamic_cast<CTextStyle&>(*list.Find(XP_TEXT)); }
  static CShadowStyle& Shadow(CStdPropList& list) { return dynamic_cast<CShadowStyle&>(*list.Find(XP_TEXT_SHADOW)); }

  // Runs the sheet; the script acts on it with its field page, then `end` closes it.
  int Run(const std::function<void(CPropertySheet&, CChkFieldsList&)>& script, UINT end = IDOK) {
    QTimer::singleShot(0, [&] {
      auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_NE(sheet, nullptr);
      auto* page = dynamic_cast<CChkFieldsList*>(sheet->GetActivePage());
      ASSERT_NE(page, nullptr);
      script(*sheet, *page);
      sheet->SendMessage(WM_COMMAND, end, 0);
    });
    return DoXFormatFieldsModal(&helper, fields, nullptr);
  }
  static void Check(CChkFieldsList& page, std::initializer_list<int> rows) {
    CCheckListBox list(page.GetDlgItem(CChkFieldsList::IDC_FIELDS)->GetSafeHwnd());
    for (int i = 0; i < list.GetCount(); ++i)
      list.SetCheck(i, std::find(rows.begin(), rows.end(), i) != rows.end() ? BST_CHECKED : BST_UNCHECKED);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CChkFieldsList::IDC_FIELDS, CLBN_CHKCHANGE), LPARAM(list.GetSafeHwnd()));
  }
  static bool FormatTabsEnabled(CPropertySheet& sheet) {
    auto* tabs = sheet.GetSafeHwnd()->findChild<QTabBar*>();
    bool all = tabs != nullptr;
    for (int i = 0; tabs && i + 1 < sheet.GetPageCount(); ++i) all = all && tabs->isTabEnabled(i);
    return all;
  }
  static CXTxtStgPg* FontPage(CPropertySheet& sheet) {
    for (int i = 0; i < sheet.GetPageCount(); ++i)
      if (auto* font = dynamic_cast<CXTxtStgPg*>(sheet.GetPage(i))) return font;
    return nullptr;
  }
};

TEST_F(FormatFieldsSheetTest, TheFormatTabsAndClearFormatWaitForACheckedField) {
  bool tabsAtStart = true, clearAtStart = true, tabsChecked = false, clearChecked = false;
  Run(
      [&](CPropertySheet& sheet, CChkFieldsList& page) {
        tabsAtStart = FormatTabsEnabled(sheet);
        clearAtStart = page.GetDlgItem(CChkFieldsList::IDC_CLEAR_FORMAT)->IsWindowEnabled();
        Check(page, {1});
        tabsChecked = FormatTabsEnabled(sheet);
        clearChecked = page.GetDlgItem(CChkFieldsList::IDC_CLEAR_FORMAT)->IsWindowEnabled();
      },
      IDCANCEL);
  EXPECT_FALSE(tabsAtStart);
  EXPECT_FALSE(clearAtStart);
  EXPECT_TRUE(tabsChecked);
  EXPECT_TRUE(clearChecked);
  EXPECT_TRUE(helper.applied.empty());
}

TEST_F(FormatFieldsSheetTest, FieldsOfDifferentFontsShowWhatTheyShareAndOkGivesTheEditToTheCheckedOnly) {
  LONG shownMembers = -1;
  const int result = Run([&](CPropertySheet& sheet, CChkFieldsList& page) {
    Check(page, {0, 1});
    shownMembers = FontPage(sheet)->getWorking().members;
    Check(page, {0});
    ASSERT_TRUE(sheet.SetActivePage(0));
    qobject_cast<QComboBox*>(sheet.GetActivePage()->GetDlgItem(CXTxtStgPg::IDC_STYLE)->GetSafeHwnd())->setCurrentIndex(2);
  });
  EXPECT_FALSE(shownMembers & CTextStyle::M_FACE_NAME);
  EXPECT_FALSE(shownMembers & CTextStyle::M_WEIGHT);
  EXPECT_TRUE(shownMembers & CTextStyle::M_HEIGHT);
  EXPECT_NE(result, 2);
  ASSERT_EQ(helper.applied.size(), 1u);
  EXPECT_EQ(Text(name).font.lfWeight, 700);
  EXPECT_EQ(CString(Text(name).font.lfFaceName), CString(u"Tahoma"));
  EXPECT_EQ(CString(Text(title).font.lfFaceName), CString(u"Verdana"));
  EXPECT_TRUE(helper.GetCheckedIds().Contains(1));
  EXPECT_FALSE(helper.GetCheckedIds().Contains(2));
}

TEST_F(FormatFieldsSheetTest, ClearFormatGivesTheCheckedFieldsArialAndAWhiteShadow) {
  Run([&](CPropertySheet&, CChkFieldsList& page) {
    Check(page, {1});
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CChkFieldsList::IDC_CLEAR_FORMAT, BN_CLICKED), 0);
  });
  const CTextStyle& text = Text(title);
  EXPECT_EQ(CString(text.font.lfFaceName), CString(u"Arial"));
  EXPECT_EQ(text.font.lfHeight, -12);
  EXPECT_EQ(text.font.lfWeight, 400);
  EXPECT_EQ(text.members, 0x3FF);
  EXPECT_EQ(Shadow(title).shadowColor, COLORREF(0xFFFFFF));
  EXPECT_DOUBLE_EQ(Shadow(title).offsetHorizontal, 1 / 18.0);
  EXPECT_DOUBLE_EQ(Shadow(title).offsetVertical, 1 / 18.0);
  EXPECT_EQ(CString(Text(name).font.lfFaceName), CString(u"Tahoma"));
}

TEST(FormatFieldsSheetEntryTest, NoFieldsOpensNothing) {
  CRecordingFieldsHelper helper;
  CFieldPropLists none;
  EXPECT_EQ(DoXFormatFieldsModal(&helper, none, nullptr), 2);
}

TEST(StringSizeTest, TheWiderLineAndTheHeightOfTheNonEmptyLines) {
  QLabel label;
  const QFontMetrics metrics(label.font());
  const CStringSize size(CString(u"Wide line here\r\n\r\nx"), &label);
  EXPECT_EQ(size.Width(), metrics.horizontalAdvance(u"Wide line here"_qs));
  EXPECT_EQ(size.Height(), 2 * metrics.height());
  EXPECT_EQ(CString(size), CString(u"Wide line here\r\n\r\nx"));
}

}  // namespace
