// The date, name and spacing dialogs over real format properties: what they select for a stored
// format, what OK writes (and keeps), the name list, and the spacing units, bits, scope and spin.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTimer>
#include <functional>
#include <set>

#include "FixedLocaleHost.h"
#include "RegionalMeasure.h"
#include "TempRegistry.h"
#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/properties/CPropT.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "ZTChart/text/DateTimeFormats.h"
#include "sheets/CSpacePg.h"
#include "sheets/CXDateTimePg.h"
#include "sheets/CXNameFmt.h"

namespace {

using DateTimeProp = CPropT<CDateTimeStyle, XP_DATE_TIME>;
using NameProp = CPropT<CNameStyle, XP_NAME>;
using SpacingProp = CPropT<CSpacingStyle, XP_SPACING>;

// Runs the dialog; the script acts on it, then the button ends it.
template <class Dialog>
void RunFormatDialog(Dialog& dialog, const std::function<void(Dialog&)>& script, UINT end = IDOK) {
  QTimer::singleShot(0, [&] {
    script(dialog);
    dialog.SendMessage(WM_COMMAND, end, 0);
  });
  dialog.DoModal();
}

QListWidget* List(CWnd& dialog, int id) { return qobject_cast<QListWidget*>(dialog.GetDlgItem(id)->GetSafeHwnd()); }

TEST(FieldFormatDialogsTest, TheDateDialogKeepsAnUnlistedFormatAndTheTimePartOfAChosenOne) {
  CFixedLocaleInfo locale;
  XPtr<DateTimeProp> date;
  DateTimeProp::Create(&date);
  date->dateTimeFormat.SetString(u"unlisted\n%H:%M:%S");
  date->members = CDateTimeStyle::M_DATE_TIME_FORMAT;
  int selected = 0;
  {
    CXDateTimePg dialog(date.get(), nullptr, &locale);
    RunFormatDialog<CXDateTimePg>(dialog, [&](CXDateTimePg& d) { selected = List(d, CXDateTimePg::IDC_FORMATS)->currentRow(); });
  }
  EXPECT_EQ(selected, -1);
  EXPECT_EQ(CString(date->dateTimeFormat.GetText()), CString(u"unlisted\n%H:%M:%S"));

  CString preview;
  {
    CXDateTimePg dialog(date.get(), nullptr, &locale);
    RunFormatDialog<CXDateTimePg>(dialog, [&](CXDateTimePg& d) {
      List(d, CXDateTimePg::IDC_FORMATS)->setCurrentRow(2);
      preview = d.GetDlgItem(CXDateTimePg::IDC_PREVIEW)->GetWindowText();
    });
  }
  CString pattern;
  CZTDateTimeFormats::GetDateTimeFormats().GetDateFormatByOrderNumber(pattern, 2);
  EXPECT_EQ(CString(date->dateTimeFormat.GetText()), pattern + u"\n%H:%M:%S");
  std::u16string sample;
  locale.FormatDate(sample, 38748.0 + (12 * 3600 + 30 * 60 + 55) / 86400.0, pattern, nullptr);
  EXPECT_EQ(preview, CString(sample.c_str()));

  // A listed format opens selected.
  {
    CXDateTimePg dialog(date.get(), nullptr, &locale);
    RunFormatDialog<CXDateTimePg>(dialog, [&](CXDateTimePg& d) { selected = List(d, CXDateTimePg::IDC_FORMATS)->currentRow(); },
                            IDCANCEL);
  }
  EXPECT_EQ(selected, 2);
}

TEST(FieldFormatDialogsTest, TheNameListOffersEveryFormatOnceAndOkStoresTheChosenCode) {
  XPtr<NameProp> name;
  NameProp::Create(&name);
  name->nameFormat = 44;
  name->members = CNameStyle::M_NAME_FORMAT;
  std::vector<std::pair<CString, LONG>> items;
  CString selected;
  {
    CXNameFmt dialog(name.get(), nullptr);
    RunFormatDialog<CXNameFmt>(dialog, [&](CXNameFmt& d) {
      CListBox list(d.GetDlgItem(CXNameFmt::IDC_FORMATS)->GetSafeHwnd());
      for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        items.emplace_back(text, LONG(list.GetItemData(i)));
      }
      list.GetText(list.GetCurSel(), selected);
      List(d, CXNameFmt::IDC_FORMATS)->setCurrentRow(list.GetCurSel() + 1);
    });
  }
  ASSERT_EQ(items.size(), 59u);
  std::set<LONG> codes;
  for (const auto& item : items) codes.insert(item.second);
  EXPECT_EQ(codes.size(), 59u);
  for (LONG absent : {20, 21, 27, 28}) EXPECT_FALSE(codes.count(absent)) << absent;
  EXPECT_EQ(*codes.rbegin(), 62);
  EXPECT_EQ(items[0], std::make_pair(CString(u"As Typed"), LONG(0)));
  EXPECT_EQ(items[2], std::make_pair(CString(u"First Middle LAST Suffix"), LONG(8)));
  EXPECT_EQ(items[58], std::make_pair(CString(u"LAST Suffix"), LONG(14)));
  EXPECT_EQ(selected, CString(u"Last, First M."));
  EXPECT_EQ(name->nameFormat, 49);
  EXPECT_EQ(name->members, CNameStyle::M_NAME_FORMAT);
}

TEST(FieldFormatDialogsTest, TheNamePreviewIsFormattedByTheProjectOfTheDefineFieldsGrid) {
  CFixedLocaleHost host;
  XPtr<XProject> project;
  ASSERT_LE(XCreateProject(&project, &host, false, nullptr), kFailureAbove);
  CCmnFieldDefList fields(project.get());
  CCGridDefineLabels grid(fields, nullptr, nullptr);
  XPtr<NameProp> name;
  NameProp::Create(&name);
  name->nameFormat = 44;
  CString withGrid, alone;
  QTimer::singleShot(0, [&] {
    CXNameFmt dialog(name.get(), &grid);
    RunFormatDialog<CXNameFmt>(dialog, [&](CXNameFmt& d) { withGrid = d.GetDlgItem(CXNameFmt::IDC_PREVIEW)->GetWindowText(); },
                         IDCANCEL);
    grid.SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  grid.DoModal();
  CXNameFmt dialog(name.get(), nullptr);
  RunFormatDialog<CXNameFmt>(dialog, [&](CXNameFmt& d) { alone = d.GetDlgItem(CXNameFmt::IDC_PREVIEW)->GetWindowText(); },
                       IDCANCEL);
  std::u16string expected;
  host.getLocaleInfo()->FormatName(expected, u"James Spenser Smith Sr.", 44);
  EXPECT_EQ(withGrid, CString(expected.c_str()));
  EXPECT_NE(withGrid, CString(u"James Spenser Smith Sr."));
  EXPECT_TRUE(alone.IsEmpty());
}

struct SpacingDialogTest : ::testing::Test {
  CTempRegistry registry;
  XPtr<SpacingProp> spacing;
  void SetUp() override {
    SpacingProp::Create(&spacing);
    spacing->topSpacing = 11 / 72.0;
    spacing->bottomSpacing = 0.02;
    spacing->horizSpacing = 0.25;
    spacing->grpDistance = 0.5;
    spacing->members = CSpacingStyle::M_TOP_SPACING | CSpacingStyle::M_BOTTOM_SPACING |
                       CSpacingStyle::M_HORIZ_SPACING | CSpacingStyle::M_GRP_DISTANCE;
  }
  static CString Text(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->GetWindowText(); }
  static void Spin(CWnd& dialog, int id, int delta) {
    NMUPDOWN step{{dialog.GetDlgItem(id)->GetSafeHwnd(), UINT_PTR(id), UDN_DELTAPOS}, 0, delta};
    dialog.SendMessage(WM_NOTIFY, WPARAM(id), LPARAM(&step));
  }
  static void Click(CWnd& dialog, int id) {
    CButton(dialog.GetDlgItem(id)->GetSafeHwnd()).SetCheck(BST_CHECKED);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  }
};

TEST_F(SpacingDialogTest, MetricValuesShowInMillimetresAndAreStoredInInches) {
  SetRegionalMeasure(u"0");
  CString caption, shown, vertical;
  CSpacePg dialog(spacing.get(), nullptr);
  RunFormatDialog<CSpacePg>(dialog, [&](CSpacePg& d) {
    caption = d.GetWindowText();
    shown = Text(d, CSpacePg::IDC_MANAGER_LINE);
    vertical = Text(d, CSpacePg::IDC_ABOVE_EACH_OTHER);
    d.GetDlgItem(CSpacePg::IDC_SIDE_BY_SIDE)->SetWindowText(u"5");
  });
  EXPECT_EQ(caption, CString(u"Spacing (in mm)"));
  EXPECT_EQ(shown, CString(u"3.88"));
  EXPECT_TRUE(vertical.IsEmpty());
  EXPECT_DOUBLE_EQ(spacing->horizSpacing, 5 / 25.4);
  EXPECT_FALSE(spacing->members & CSpacingStyle::M_VERT_SPACING);
}

TEST_F(SpacingDialogTest, OkDropsEmptiedValuesAndTheNarrowScopesDropTheGroupSpacing) {
  SetRegionalMeasure(u"1");
  struct Case {
    int scope;  // 0: left as it opens
    EApplyMode applied;
    bool groupKept;
  };
  for (const Case& c : {Case{0, eamChart, true}, Case{CSpacePg::IDC_ACTIVE_SUB_CHART, eamSubChart, false}}) {
    SetUp();
    bool selectionOff = false;
    CSpacePg dialog(spacing.get(), nullptr);
    RunFormatDialog<CSpacePg>(dialog, [&](CSpacePg& d) {
      selectionOff = !d.GetDlgItem(CSpacePg::IDC_SELECTION)->IsWindowEnabled() &&
                     CButton(d.GetDlgItem(CSpacePg::IDC_ENTIRE_CHART)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
      d.GetDlgItem(CSpacePg::IDC_SIDE_BY_SIDE)->SetWindowText(u"");
      if (c.scope) {
        CButton(d.GetDlgItem(CSpacePg::IDC_ENTIRE_CHART)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
        Click(d, c.scope);
      }
    });
    EXPECT_TRUE(selectionOff);
    EXPECT_EQ(dialog.GetScope(), c.applied);
    EXPECT_FALSE(spacing->members & CSpacingStyle::M_HORIZ_SPACING);
    EXPECT_TRUE(spacing->members & CSpacingStyle::M_TOP_SPACING);
    EXPECT_EQ(bool(spacing->members & CSpacingStyle::M_GRP_DISTANCE), c.groupKept);
  }
}

TEST_F(SpacingDialogTest, TheSpinStepsByFiveHundredthsAndNeverBelowZero) {
  SetRegionalMeasure(u"1");
  CString up;
  CSpacePg dialog(spacing.get(), nullptr);
  RunFormatDialog<CSpacePg>(dialog, [&](CSpacePg& d) {
    Spin(d, CSpacePg::IDC_FIRST_SPIN, -1);
    up = Text(d, CSpacePg::IDC_MANAGER_LINE);
    Spin(d, CSpacePg::IDC_FIRST_SPIN + 1, 1);
  });
  EXPECT_EQ(up, CString(u"0.2"));
  EXPECT_DOUBLE_EQ(spacing->topSpacing, 0.2);
  EXPECT_DOUBLE_EQ(spacing->bottomSpacing, 0.0);
}

}  // namespace
