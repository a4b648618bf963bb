// Directory Settings: what each mode shows and offers, the buttons that add, remove and move
// columns and when they work, labels, row colours and grid lines, and the edit cycle that asks
// again for a missing or taken name before it saves.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

#include "DialogProbes.h"
#include "ItemsFixture.h"
#include "ModalAnswerer.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "Widgetry/ColorPicker.h"
#include "Widgetry/XPropInfo.h"
#include "ZTViewCtrl/XBasePicker.h"
#include "dialogs/items/DirectoryDlg.h"
#include "sheets/PropSheetCallBack.h"

namespace {

using D = CDirectoryDlg;

class DirectoryDlgTest : public ::testing::Test {
protected:
  // Runs the dialog over the directory and hands it to `act` once it is open; `act` may end it.
  template <class Act>
  INT_PTR Run(XDirectory* directory, Act act) {
    CDirectoryDlg dialog(project.get(), directory, nullptr, CDirectoryDlg::s_lpszProfSection);
    ModalAnswerer<CDirectoryDlg> answerer({[&](CDirectoryDlg& open) {
      act(open);
      if (open.GetSafeHwnd()->isVisible()) open.EndDialog(IDCANCEL);
    }});
    const INT_PTR result = dialog.DoModal();
    EXPECT_EQ(answerer.answered, 1) << "the dialog did not open";
    return result;
  }
  static QAbstractButton* Button(CDirectoryDlg& dialog, int id) {
    return qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id)->GetSafeHwnd());
  }
  static void Click(CDirectoryDlg& dialog, int id) { Button(dialog, id)->click(); }
  static bool Shown(CDirectoryDlg& dialog, int id) { return dialog.GetDlgItem(id)->GetSafeHwnd()->isVisible(); }
  static std::string Enabled(CDirectoryDlg& dialog) {
    std::string enabled;
    const std::pair<int, char> buttons[] = {{IDOK, 'K'},          {D::IDC_ADD, 'A'}, {D::IDC_ADD_ALL, 'L'},
                                            {D::IDC_REMOVE, 'R'}, {D::IDC_REMOVE_ALL, 'M'},
                                            {D::IDC_UP, 'U'},     {D::IDC_DOWN, 'D'}, {D::IDC_FORMAT, 'F'}};
    for (const auto& [id, letter] : buttons)
      if (dialog.GetDlgItem(id)->IsWindowEnabled()) enabled += letter;
    return enabled;
  }
  static QTreeWidget* List(CDirectoryDlg& dialog) {
    return qobject_cast<QTreeWidget*>(dialog.FieldList().GetSafeHwnd());
  }
  static std::vector<std::string> Offered(CDirectoryDlg& dialog) {
    std::vector<std::string> names;
    for (int i = 0; i < List(dialog)->topLevelItemCount(); ++i) names.push_back(List(dialog)->topLevelItem(i)->text(0).toStdString());
    return names;
  }
  static std::string SelectedOffer(CDirectoryDlg& dialog) {
    const int row = dialog.FieldList().GetNextItem(-1, LVNI_SELECTED);
    return row < 0 ? std::string() : List(dialog)->topLevelItem(row)->text(0).toStdString();
  }
  static void Offer(CDirectoryDlg& dialog, const char* name) {
    List(dialog)->clearSelection();
    for (int i = 0; i < List(dialog)->topLevelItemCount(); ++i)
      if (List(dialog)->topLevelItem(i)->text(0).toStdString() == name) List(dialog)->topLevelItem(i)->setSelected(true);
  }
  static std::vector<std::string> Columns(const XDirectory& directory) {
    std::vector<std::string> columns;
    for (const XPtr<XProfDirItem>& column : directory.columns) columns.push_back(Utf8(column->caption));
    return columns;
  }
  static void SelectRows(CDirectoryDlg& dialog, ROWCOL top, ROWCOL bottom) {
    dialog.Grid().SetSelection(CGXRange(top + 1, 1, bottom + 1, 2));
    dialog.OnSelChange();
  }

  CNullHost host;
  XPtr<XProject> project = ProjectWithFields(host, {{u"Name", efsName},
                                                    {u"Title", efsTitle},
                                                    {u"Photo", efsPicture},
                                                    {u"Count", efsNumber},
                                                    {u"Total", efsNumber, efoComputed, 3}});
};

TEST_F(DirectoryDlgTest, TheModeDecidesTitleControlsAndOfferedFields) {
  XPtr<XChIndex> search, tree;
  project->GetFirstBuiltInIndex(&search, true);
  project->GetSecondBuiltInIndex(&tree, true);
  struct Case {
    XChIndex* index;
    D::EMode mode;
    const char* title;
    int helpId;
    bool name, gridProperties;
    std::vector<std::string> offered;
  };
  const Case cases[] = {
      {nullptr, D::emDirectory, "Directory Settings", 114, true, true, {"Name", "Title", "Count"}},
      {search.get(), D::emSearch, "Search Settings", 282, false, true, {"Name", "Title", "Count"}},
      {tree.get(), D::emTree, "Tree Settings", 347, false, false, {"Name", "Title", "Count", "Total"}},
  };
  for (const Case& c : cases) {
    XPtr<XDirectory> directory;
    if (c.index) XDirectory::NewDirectory(&directory, c.index);
    else directory = XPtr<XDirectory>(new XDirectory(u"D", project));
    CDirectoryDlg probe(project.get(), directory.get(), nullptr, nullptr);
    EXPECT_EQ(probe.GetSetupMode(), c.mode);
    EXPECT_EQ(probe.GetHelpID(), c.helpId);
    Run(directory.get(), [&](CDirectoryDlg& dialog) {
      EXPECT_EQ(dialog.GetSafeHwnd()->windowTitle().toStdString(), c.title);
      EXPECT_EQ(Shown(dialog, D::IDC_NAME), c.name) << c.title;
      EXPECT_EQ(Shown(dialog, D::IDC_NAME_LABEL), c.name) << c.title;
      for (int id : {D::IDC_GRID_GROUP, D::IDC_SHOW_GRID})
        EXPECT_EQ(Shown(dialog, id), c.gridProperties) << c.title << " " << id;
      for (CColorPicker* picker : {&dialog.OddPicker(), &dialog.EvenPicker()})
        EXPECT_EQ(picker->GetSafeHwnd()->isVisible(), c.gridProperties) << c.title;
      Click(dialog, D::IDC_REMOVE_ALL);
      EXPECT_EQ(Offered(dialog), c.offered) << c.title;
    });
  }
}

TEST_F(DirectoryDlgTest, AddingAndRemovingFollowTheListAndTheButtonStates) {
  XPtr<XDirectory> directory(new XDirectory(u"D", project));
  Run(directory.get(), [&](CDirectoryDlg& dialog) {
    EXPECT_EQ(Enabled(dialog), "KRMUDF") << "every field listed, the first row current";
    Click(dialog, D::IDC_REMOVE_ALL);
    EXPECT_EQ(Enabled(dialog), "AL") << "an empty directory";
    EXPECT_EQ(SelectedOffer(dialog), "Name") << "a refill selects the first entry";
    dialog.SendMessage(WM_COMMAND, IDOK);
    EXPECT_TRUE(dialog.GetSafeHwnd()->isVisible()) << "Enter closed an empty directory";

    Offer(dialog, "Count");
    Click(dialog, D::IDC_ADD);
    EXPECT_EQ(Columns(*directory), (std::vector<std::string>{"Count"}));
    EXPECT_EQ(SelectedOffer(dialog), "Title") << "after the last entry, the new last one";
    Offer(dialog, "Name");
    Click(dialog, D::IDC_ADD);
    Click(dialog, D::IDC_ADD_ALL);
    EXPECT_EQ(Columns(*directory), (std::vector<std::string>{"Count", "Name", "Title"}));
    EXPECT_TRUE(Offered(dialog).empty());
    EXPECT_EQ(Enabled(dialog).find('L'), std::string::npos) << "Add All with nothing to add";

    SelectRows(dialog, 1, 2);
    Click(dialog, D::IDC_REMOVE);
    EXPECT_EQ(Columns(*directory), (std::vector<std::string>{"Count"}));
    EXPECT_EQ(Offered(dialog), (std::vector<std::string>{"Name", "Title"}));
    EXPECT_TRUE(directory->modified);
  });
}

TEST_F(DirectoryDlgTest, MovedRowsEndAsOneBlockAndStaySelected) {
  struct Case {
    ROWCOL top, bottom;
    int button;
    std::vector<std::string> order;
    std::vector<int> selected;
  };
  const Case cases[] = {
      {1, 2, D::IDC_UP, {"B", "C", "A", "D", "E"}, {0, 1}},
      {0, 1, D::IDC_UP, {"A", "B", "C", "D", "E"}, {0, 1}},
      {4, 4, D::IDC_UP, {"A", "B", "C", "E", "D"}, {3}},
      {2, 3, D::IDC_DOWN, {"A", "B", "E", "C", "D"}, {3, 4}},
      {3, 4, D::IDC_DOWN, {"A", "B", "C", "D", "E"}, {3, 4}},
  };
  project = ProjectWithFields(host, {{u"A"}, {u"B"}, {u"C"}, {u"D"}, {u"E"}});
  for (const Case& c : cases) {
    XPtr<XDirectory> directory(new XDirectory(u"D", project));
    Run(directory.get(), [&](CDirectoryDlg& dialog) {
      SelectRows(dialog, c.top, c.bottom);
      Click(dialog, c.button);
      EXPECT_EQ(Columns(*directory), c.order) << c.top << "-" << c.bottom;
      EXPECT_EQ(dialog.Grid().SelectedRows(), c.selected) << c.top << "-" << c.bottom;
    });
  }
}

TEST_F(DirectoryDlgTest, LabelsRowColoursAndGridLines) {
  XPtr<XDirectory> directory(new XDirectory(u"D", project));
  directory->oddColor = 0x00FFFF;
  directory->evenColor = 0xEEEEEE;
  Run(directory.get(), [&](CDirectoryDlg& dialog) {
    EXPECT_TRUE(dialog.ReceiveText(1, u"Job"));
    EXPECT_EQ(Utf8(directory->columns[1]->caption), "Job");
    EXPECT_TRUE(directory->columns[1]->modified);
    EXPECT_FALSE(dialog.CanResetLabel(1, 1)) << "a field cell";
    EXPECT_FALSE(dialog.CanResetLabel(3, 0)) << "below the last row";
    ASSERT_TRUE(dialog.CanResetLabel(1, 0));
    dialog.ResetLabel();
    EXPECT_EQ(Utf8(directory->columns[1]->caption), "Title");

    COLORREF fill = 0;
    for (const auto& [row, colour] : {std::pair{0u, 0x00FFFFu}, {1u, 0xEEEEEEu}, {2u, 0x00FFFFu}}) {
      const CTextStyle* style = dialog.GetTextStyle(row, 0, &fill, false);
      EXPECT_EQ(fill, COLORREF(colour)) << "row " << row;
      EXPECT_NE(style, nullptr) << "row " << row;
    }
    dialog.OddPicker().SetColor(0x123456);
    EXPECT_EQ(dialog.SendMessage(UM_SELENDOK, 0x123456, D::IDC_ODD_COLOR), 0);
    EXPECT_EQ(directory->oddColor, COLORREF(0x123456));
    EXPECT_EQ(dialog.SendMessage(UM_SELENDOK, 0, 4242), -1) << "another control";

    EXPECT_EQ(TooltipOf(dialog.GetDlgItem(D::IDC_UP)), "Move Up") << "the part after the line break";
    EXPECT_EQ(TooltipOf(&dialog.EvenPicker()), "Even rows Background");

    const bool grid = directory->showGrid;
    Click(dialog, D::IDC_SHOW_GRID);
    EXPECT_EQ(directory->showGrid, !grid);
    EXPECT_EQ(Button(dialog, D::IDC_SHOW_GRID)->isChecked(), !grid);
  });
}

// A profile item whose style merges its columns shows its field name across both cells, read only;
// a style that no longer merges gives the label cell its own text back.
TEST_F(DirectoryDlgTest, AMergedRowShowsItsFieldAcrossBothCells) {
  XPtr<XDirectory> directory(new XDirectory(u"D", project));
  directory->columns[1]->caption = u"Job";
  const auto mergeStyle = [](BYTE merge) {
    XPtr<XProperty> property;
    EXPECT_TRUE(XCreateProp(&property, XP_PROFILE_ITEM));
    auto& style = dynamic_cast<CProfileItemStyle&>(*property);
    style.mergeColumns = merge;
    style.members = CProfileItemStyle::M_MERGE_COLUMNS;
    property->SetMembers(style.members);
    return property;
  };
  const XPtr<XProperty> merged = mergeStyle(1);
  directory->columns[1]->properties.Add(merged.get());
  Run(directory.get(), [&](CDirectoryDlg& dialog) {
    CDirectoryGrid& grid = dialog.Grid();
    CGXRange covered;
    ASSERT_TRUE(grid.GetCoveredCellsRowCol(2, 2, covered));
    EXPECT_EQ(covered.left, 1u);
    EXPECT_EQ(covered.right, 2u);
    EXPECT_EQ(Utf8(grid.GetValueRowCol(2, 1)), "Title") << "the field's name";
    EXPECT_TRUE(grid.ComposeStyleRowCol(2, 1).GetReadOnly()) << "a merged cell is not edited";
    EXPECT_FALSE(grid.GetCoveredCellsRowCol(1, 1, covered)) << "a row without the style";

    grid.SetSelection(CGXRange(2, 1, 2, 2));
    const XPtr<XProperty> unmerged = mergeStyle(0);
    EXPECT_TRUE(dialog.setXProp(unmerged.get(), 0));
    EXPECT_FALSE(grid.GetCoveredCellsRowCol(2, 2, covered));
    EXPECT_EQ(Utf8(grid.GetValueRowCol(2, 1)), "Job");
  });
}

// The format sheet of the program, played: it sets the text colour the selected cells offer.
class ColouringSheet : public IXPropSheetCallBack {
public:
  int runPropSheet(CStdPropList*, CWnd*, UINT) override { return IDCANCEL; }
  int runFullPropSheet(CXPropInfo* info, CWnd*, UINT, CStdPropList*) override {
    std::unique_ptr<CStdPropList> offered(info->createStdPropList(nullptr, true, nullptr));
    offeredKinds.clear();
    offered->ForEach([this](XProperty* property) { offeredKinds.push_back(property->GetPropId()); });
    if (auto* text = dynamic_cast<CTextStyle*>(offered->Find(XProfDirItem::kValueText))) {
      text->color = colour;
      text->members = CTextStyle::M_COLOR;
      CStdPropList change;
      change.Add(dynamic_cast<XProperty*>(text));
      info->onApply(&change, eamSelection);
    }
    return IDOK;
  }
  int runDialogBasedProperty(CStdPropList*, EXProperty, CWnd*, UINT) override { return IDCANCEL; }
  int runFormulasSheet(XProperty*, CWnd*) override { return IDCANCEL; }

  COLORREF colour = 0;
  std::vector<EXProperty> offeredKinds;
};

COLORREF TextColour(const XProfDirItem& item, EXProperty kind) {
  auto* text = dynamic_cast<const CTextStyle*>(item.properties.Find(kind));
  return text ? text->color : COLORREF(-1);
}

TEST_F(DirectoryDlgTest, FormatChangesTheLabelOrTheFieldStyleOfTheSelectedCells) {
  ColouringSheet sheet;
  CXPropInfo::setGlobalPropSheetCallBack(&sheet);
  XPtr<XDirectory> directory(new XDirectory(u"D", project));
  XProfDirItem& first = *directory->columns[0];
  const COLORREF fieldColour = TextColour(first, XProfDirItem::kValueText);
  Run(directory.get(), [&](CDirectoryDlg& dialog) {
    dialog.Grid().SetSelection(CGXRange(1, 1, 1, 1));
    sheet.colour = 0x0000FF;
    Click(dialog, D::IDC_FORMAT);
    EXPECT_EQ(std::count(sheet.offeredKinds.begin(), sheet.offeredKinds.end(), XProfDirItem::kLabelText), 0)
        << "a label offers its style as a text style";
    EXPECT_EQ(TextColour(first, XProfDirItem::kLabelText), COLORREF(0x0000FF));
    EXPECT_EQ(TextColour(first, XProfDirItem::kValueText), fieldColour);
    EXPECT_TRUE(first.modified);

    dialog.Grid().SetSelection(CGXRange(1, 2, 1, 2));
    sheet.colour = 0x00FF00;
    Click(dialog, D::IDC_FORMAT);
    EXPECT_EQ(TextColour(first, XProfDirItem::kValueText), COLORREF(0x00FF00));
    EXPECT_EQ(TextColour(first, XProfDirItem::kLabelText), COLORREF(0x0000FF));
    EXPECT_EQ(TextColour(*directory->columns[1], XProfDirItem::kValueText), fieldColour) << "a row not selected";
  });
  CXPropInfo::setGlobalPropSheetCallBack(nullptr);
}

// The whole cycle over a real project: the names it refuses, then the saved directory read back.
TEST_F(DirectoryDlgTest, TheEditCycleAsksAgainForTheNameAndSaves) {
  XPtr<XDirectory> staff(new XDirectory(u"Staff", project));
  staff->Save(project);
  std::vector<std::string> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(Utf8(request.text));
    return IDOK;
  });
  const auto named = [](const char16_t* name) {
    return [name](CDirectoryDlg& dialog) {
      qobject_cast<QLineEdit*>(dialog.GetDlgItem(D::IDC_NAME)->GetSafeHwnd())->setText(QString::fromUtf16(name));
      Click(dialog, IDOK);
    };
  };
  ModalAnswerer<CDirectoryDlg> answerer({[named](CDirectoryDlg& dialog) {
                                           Click(dialog, D::IDC_REMOVE_ALL);
                                           for (const char* field : {"Name", "Title"}) {
                                             Offer(dialog, field);
                                             Click(dialog, D::IDC_ADD);
                                           }
                                           dialog.ReceiveText(1, u"Job");
                                           SelectRows(dialog, 1, 1);
                                           Click(dialog, D::IDC_UP);
                                           Click(dialog, D::IDC_SHOW_GRID);
                                           named(u"")(dialog);
                                         },
                                         named(u"Staff"), named(u"Team")});
  EXPECT_TRUE(DoCallDirictoryDlg(project.get(), nullptr, nullptr));
  EXPECT_EQ(shown, (std::vector<std::string>{"Please enter a directory name.",
                                             "A directory name \"Staff\" already exists, please enter a unique directory name."}));
  std::vector<XPtr<XDirectory>> stored;
  for (const XPtr<XChIndex>& index : ProjectItems<XChIndex>(&XChProject::EnumIndexes, project)) {
    XPtr<XDirectory> reread;
    XDirectory::NewDirectory(&reread, index);
    if (reread->name == u"Team") stored.push_back(reread);
  }
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(Columns(*stored[0]), (std::vector<std::string>{"Job", "Name"}));
  EXPECT_EQ(Utf8(stored[0]->columns[0]->fieldName), "Title");
  EXPECT_EQ(stored[0]->showGrid, !XDirectory(u"", nullptr).showGrid);

  ModalAnswerer<CDirectoryDlg> cancel;
  EXPECT_FALSE(DoCallDirictoryDlg(project.get(), nullptr, nullptr)) << "Cancel";
}

}  // namespace
