// The Box Layout page in the box sheet over a real layout: it edits a working copy, so Cancel
// leaves the boxes' layout as it was and OK hands the edited copy to the sheet's helper.
#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DesignerFixture.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Controls.h"
#include "vlx/XVariant.h"
#include "ZT5Wizard/FormatSheets.h"
#include "sheets/CXNewPropSheet.h"
#include "sheets/PropHelpers.h"
#include "sheets/CXBoxSizing.h"
#include "sheets/CXCellFmtPg.h"
#include "sheets/designer/BoxLayout6Ctrl.h"
#include "sheets/designer/BoxLayoutOptions.h"
#include "sheets/designer/ColumnsDlg.h"

namespace designer {
namespace {

// A helper that keeps the layout property and the layout record each apply hands it.
struct CLayoutSink : IXPropEvent {
  XPtr<XProperty> applied;
  XPtr<XProperty> appliedRecord;
  bool onApply(CStdPropList* list, EApplyMode) override {
    if (XProperty* layouts = list->Find(XP_L6_POS)) layouts->Duplicate(&applied);
    if (XProperty* record = list->Find(XP_POS_LAYOUT)) record->Duplicate(&appliedRecord);
    return true;
  }
  EPropEventType GetType() override { return 6; }
};


// A box helper over the project's fields: it answers a text for each field of the selection,
// gives a default layout, and notes what the page hands back.
struct CSelectionHelper : IXBoxPropHelper {
  XProject* project = nullptr;
  XPtr<vlxl6::ILSBoxLayout> defaults;
  XPtr<XProperty> applied;
  std::vector<std::pair<long, EXProperty>> stored;
  std::vector<long> scopes;
  bool onApply(CStdPropList* list, EApplyMode) override {
    if (XProperty* layouts = list->Find(XP_L6_POS)) layouts->Duplicate(&applied);
    return true;
  }
  long getSelectedPicture(CImgCBData&, bool&) const override { return 0; }
  bool doReplacePicture(CWnd*, CImgCBData*) override { return false; }
  bool getFieldProp(long, XProperty*) override { return false; }
  void setFieldProp(long field, XProperty* property) override { stored.emplace_back(field, property->GetPropId()); }
  bool enumFieldDefs(XIterator** out) override {
    project->EnumFieldDefs(out);
    return *out != nullptr;
  }
  bool getFieldPropOf(long, XProperty* property) override { return property->GetPropId() == XP_TEXT; }
  bool getBoxLayout(vlxl6::ILSBoxLayout** out) override {
    if (!defaults) return false;
    defaults->AddRef();
    *out = defaults.get();
    return true;
  }
  bool isAccessRestricted() override { return false; }
  bool hasSelectedObjects() override { return true; }
  void setNextController(long) override {}
  void setApplyMode(long mode) override { scopes.push_back(mode); }
  bool isApplyModeSelection() override { return true; }
  void addFieldPicture(XPtr<vlxpu::IPUPicture>, long) override {}
  int getSelectedBoxCount() override { return 1; }
};

// A conditional format's helper: the selected box's properties are those of its own list.
struct CConditionHelper : CSelectionHelper {
  CStdPropList selection;
  bool boxesSelected = true;
  bool isConditionalFormat() override { return true; }
  bool hasSelectedObjects() override { return boxesSelected; }
  bool getStdProp(EXProperty kind, XProperty** out) override {
    XProperty* found = selection.Find(kind);
    if (found) *out = found;
    return found != nullptr;
  }
};

class BoxLayoutPageTest : public DesignerFixture {
protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    shared = MakeLayout(1, 1);
    nameField = NewField(u"Name");
    Place(shared.get(), 0, 0, nameField);
    XPtr<XProperty> layouts;
    ASSERT_TRUE(XCreateProp(&layouts, XP_L6_POS));
    dynamic_cast<CL6PosStyle&>(*layouts).layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(shared.get()));
    layouts->SetMembers(CL6PosStyle::M_LAYOUT);
    list.Add(layouts.get());
    list.SetEvent(&sink);
  }
  void TearDown() override { list.ClearEvent(); }
  // The box sheet opened on the page; the script acts on it, then the button ends the sheet.
  void Run(const std::function<void(CBoxLayout6Ctrl&)>& script, UINT end) {
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    sheet.setBoxSheet(true);
    sheet.buildPages(epgBoxLayout);
    QTimer::singleShot(0, [&] {
      auto* page = dynamic_cast<CBoxLayout6Ctrl*>(sheet.GetActivePage());
      EXPECT_NE(page, nullptr);
      if (page) script(*page);
      sheet.SendMessage(WM_COMMAND, end, 0);
    });
    sheet.DoModal();
  }
  // A text box from the list dropped below the name.
  static void AddTextBox(CBoxLayout6Ctrl& page) {
    CLabel6Form& canvas = *page.canvas();
    vlxl6::ILSBoxLayout* shown = page.layout(page.shownLayout());
    XPtr<vlxl6::ILSItem> name, text;
    ASSERT_TRUE(CellAt(shown, {0, 0})->GetItem(0, &name) && shown->GetTemplate(-1, &text));
    CRect rect;
    ASSERT_TRUE(canvas.ItemRect(name.get(), rect));
    const CPoint origin = canvas.GetContentOrigin(true);
    canvas.DropAt(text.get(), name.get(), CPoint(origin.x + rect.CenterPoint().x, origin.y + rect.bottom - 2), false);
    page.setDirty(true);
  }

  // Opens the cell-format sheet over the items selected on the page, on the page type given; the
  // script acts on the sheet, which then ends with OK.
  static void FormatCells(CBoxLayout6Ctrl& page, const std::vector<vlxl6::ILSItem*>& items, int pageType,
                          const std::function<void(CXNewPropSheet&)>& script) {
    CLabel6Form& canvas = *page.canvas();
    canvas.Selection().clear();
    for (auto* item : items) canvas.Selection().click(item, false, true);
    page.updateButtons();
    EXPECT_TRUE(page.GetDlgItem(CBoxLayout6Ctrl::IDC_CELL_FORMAT)->IsWindowEnabled());
    QTimer::singleShot(0, [&] {
      auto* sheet = dynamic_cast<CXNewPropSheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      EXPECT_NE(sheet, nullptr);
      if (!sheet) return;
      script(*sheet);
      QApplication::processEvents();
      sheet->SendMessage(WM_COMMAND, IDOK, 0);
    });
    page.formatCells(pageType);
  }
  static vlxl6::ILSItem* Shown(CBoxLayout6Ctrl& page, LONG row, LONG column, LONG index = 0) {
    XPtr<vlxl6::ILSItem> item;
    XPtr<vlxl6::ILSCell> cell = CellAt(page.layout(page.shownLayout()), {row, column});
    return cell && cell->GetItem(index, &item) ? item.get() : nullptr;
  }
  // A child's rectangle in the client coordinates of the window given.
  static CRect PlaceIn(const CWnd& window, const CWnd& child) {
    CRect place;
    child.GetWindowRect(&place);
    window.ScreenToClient(reinterpret_cast<POINT*>(&place.left));
    window.ScreenToClient(reinterpret_cast<POINT*>(&place.right));
    return place;
  }
  vlxl6::ILSBoxLayout* Applied() {
    if (!sink.applied) return nullptr;
    return dynamic_cast<vlxl6::ILSBoxLayout*>(dynamic_cast<CL6PosStyle&>(*sink.applied).layout.get());
  }

  XPtr<vlxl6::ILSBoxLayout> shared;
  LONG nameField = -1;
  CStdPropList list;
  CLayoutSink sink;
};

TEST_F(BoxLayoutPageTest, OkHandsOverTheEditedCopyAndCancelKeepsTheLayout) {
  Run(AddTextBox, IDCANCEL);
  EXPECT_FALSE(sink.applied);
  EXPECT_EQ(Cells(shared.get()), "Name");
  Run(
      [](CBoxLayout6Ctrl& page) {
        // The placed field is not offered again; the sub-box is no single box's.
        ASSERT_EQ(page.fieldList().GetItemCount(), 2);
        EXPECT_EQ(ToUtf8(page.fieldList().GetItemText(0, 0).str()), "Text Box");
        EXPECT_EQ(ToUtf8(page.fieldList().GetItemText(1, 0).str()), "Picture");
        AddTextBox(page);
      },
      IDOK);
  ASSERT_TRUE(sink.applied);
  auto* written = dynamic_cast<vlxl6::ILSBoxLayout*>(dynamic_cast<CL6PosStyle&>(*sink.applied).layout.get());
  ASSERT_NE(written, nullptr);
  EXPECT_NE(written, shared.get());
  EXPECT_EQ(Cells(written), "Name/Text Box");
  EXPECT_EQ(Cells(shared.get()), "Name");
}

TEST_F(BoxLayoutPageTest, ABottomBorderFromTheCellFormatSheetReachesTheBoxesOnOk) {
  Run(
      [&](CBoxLayout6Ctrl& page) {
        FormatCells(page, {Shown(page, 0, 0)}, 0, [](CXNewPropSheet& sheet) {
          auto* cells = dynamic_cast<CXCellFmtPg*>(sheet.GetActivePage());
          ASSERT_NE(cells, nullptr);
          cells->borders().OnClickButtons(CellBorderCtrl::btnBottom, true);
        });
      },
      IDOK);
  vlxl6::ILSBoxLayout* written = Applied();
  ASSERT_NE(written, nullptr);
  XPtr<vlxl6::ILSItem> name;
  ASSERT_TRUE(CellAt(written, {0, 0})->GetItem(0, &name));
  CBoxStyle bottom(CBoxStyle::M_STYLE);
  ASSERT_TRUE(name->GetEdgeStyle(EDGE_BOTTOM, bottom));
  EXPECT_NE(bottom.style, BORDER_NONE);
  CBoxStyle unchanged(CBoxStyle::M_STYLE);
  XPtr<vlxl6::ILSItem> original;
  ASSERT_TRUE(CellAt(shared.get(), {0, 0})->GetItem(0, &original));
  EXPECT_TRUE(!original->GetEdgeStyle(EDGE_BOTTOM, unchanged) || unchanged.style == BORDER_NONE);
}

// The Options page over the name alone: the label shows, with its default or the text typed.
TEST_F(BoxLayoutPageTest, TheOptionsPageShowsTheFieldLabelWithTheTextTyped) {
  struct Case {
    const char16_t* typed;
    std::string label;
  };
  for (const Case& c : {Case{u"Name:", ""}, Case{u"Full name", "Full name"}}) {
    Run(
        [&](CBoxLayout6Ctrl& page) {
          FormatCells(page, {Shown(page, 0, 0)}, epgCellOptions, [&](CXNewPropSheet& sheet) {
            auto* options = dynamic_cast<CBoxLayoutOptions*>(sheet.GetActivePage());
            ASSERT_NE(options, nullptr);
            EXPECT_FALSE(options->isLabelMode());
            CButton(options->GetDlgItem(CBoxLayoutOptions::IDC_SHOW_LABEL)->GetSafeHwnd()).SetCheck(BST_CHECKED);
            options->SendMessage(WM_COMMAND, CBoxLayoutOptions::IDC_SHOW_LABEL, 0);
            EXPECT_TRUE(options->GetDlgItem(CBoxLayoutOptions::IDC_LABEL)->IsWindowEnabled());
            options->GetDlgItem(CBoxLayoutOptions::IDC_LABEL)->SetWindowText(c.typed);
          });
        },
        IDOK);
    vlxl6::ILSBoxLayout* written = Applied();
    ASSERT_NE(written, nullptr);
    XPtr<vlxl6::ILSItem> name;
    ASSERT_TRUE(CellAt(written, {0, 0})->GetItem(0, &name));
    EXPECT_TRUE(ItemFlags(name.get()) & kShowLabelFlag) << ToUtf8(c.typed);
    XVariant label;
    dynamic_cast<vlxl6::ILSField&>(*name).GetLabelText(label);
    EXPECT_EQ(ToUtf8(label.GetText()), c.label.empty() ? "Name:" : c.label);
    sink.applied = nullptr;
  }
}

// A text box alone in the selection labels a field: the Options page offers the fields that show
// no label of their own, and the chosen one is bound to it.
TEST_F(BoxLayoutPageTest, ATextBoxChosenOnTheOptionsPageLabelsTheField) {
  std::vector<std::string> offered;
  Run(
      [&](CBoxLayout6Ctrl& page) {
        AddTextBox(page);
        FormatCells(page, {Shown(page, 1, 0)}, epgCellOptions, [&](CXNewPropSheet& sheet) {
          auto* options = dynamic_cast<CBoxLayoutOptions*>(sheet.GetActivePage());
          ASSERT_NE(options, nullptr);
          EXPECT_TRUE(options->isLabelMode());
          CComboBox fields(options->GetDlgItem(CBoxLayoutOptions::IDC_FIELDS)->GetSafeHwnd());
          for (int i = 0; i < fields.GetCount(); ++i) {
            CString text;
            fields.GetLBText(i, text);
            offered.push_back(ToUtf8(text.str()));
          }
          CButton(options->GetDlgItem(CBoxLayoutOptions::IDC_SHOW_LABEL)->GetSafeHwnd()).SetCheck(BST_CHECKED);
          options->SendMessage(WM_COMMAND, CBoxLayoutOptions::IDC_SHOW_LABEL, 0);
          fields.SetCurSel(0);
          options->setDirty(true);
        });
      },
      IDOK);
  EXPECT_EQ(offered, std::vector<std::string>{"Name:"});
  vlxl6::ILSBoxLayout* written = Applied();
  ASSERT_NE(written, nullptr);
  XPtr<vlxl6::ILSItem> name, label;
  ASSERT_TRUE(CellAt(written, {0, 0})->GetItem(0, &name) && CellAt(written, {1, 0})->GetItem(0, &label));
  EXPECT_GE(label->GetFieldDef(nullptr), 0);
  EXPECT_EQ(label->GetFieldDef(nullptr), name->GetFieldDef(nullptr));
}

// With the entire-box scope the options go to every item of the box, not only the selected one.
TEST_F(BoxLayoutPageTest, OptionsForTheEntireBoxReachEveryItem) {
  Run(
      [&](CBoxLayout6Ctrl& page) {
        AddTextBox(page);
        FormatCells(page, {Shown(page, 0, 0)}, epgCellOptions, [&](CXNewPropSheet& sheet) {
          auto* options = dynamic_cast<CBoxLayoutOptions*>(sheet.GetActivePage());
          ASSERT_NE(options, nullptr);
          CButton(options->GetDlgItem(CBoxLayoutOptions::IDC_TRUNCATE)->GetSafeHwnd()).SetCheck(BST_CHECKED);
          options->SendMessage(WM_COMMAND, CBoxLayoutOptions::IDC_TRUNCATE, 0);
          sheet.SendMessage(WM_COMMAND, CXNewPropSheet::IDC_SCOPE_CHART, 0);
          EXPECT_EQ(sheet.getApplyMode(), 5);
        });
      },
      IDOK);
  vlxl6::ILSBoxLayout* written = Applied();
  ASSERT_NE(written, nullptr);
  XPtr<vlxl6::ILSItem> name, text;
  ASSERT_TRUE(CellAt(written, {0, 0})->GetItem(0, &name) && CellAt(written, {1, 0})->GetItem(0, &text));
  EXPECT_TRUE(ItemFlags(name.get()) & kTruncateFlag);
  EXPECT_TRUE(ItemFlags(text.get()) & kTruncateFlag);
}

// A text box that labels a field turns back into a plain one once the field shows its own label.
TEST_F(BoxLayoutPageTest, ALabelWhoseFieldShowsItsOwnLabelBecomesAPlainTextBox) {
  Run(
      [&](CBoxLayout6Ctrl& page) {
        AddTextBox(page);
        FormatCells(page, {Shown(page, 1, 0)}, epgCellOptions, [&](CXNewPropSheet& sheet) {
          auto* options = dynamic_cast<CBoxLayoutOptions*>(sheet.GetActivePage());
          ASSERT_NE(options, nullptr);
          CButton(options->GetDlgItem(CBoxLayoutOptions::IDC_SHOW_LABEL)->GetSafeHwnd()).SetCheck(BST_CHECKED);
          options->SendMessage(WM_COMMAND, CBoxLayoutOptions::IDC_SHOW_LABEL, 0);
        });
        ASSERT_GE(Shown(page, 1, 0)->GetFieldDef(nullptr), 0) << "the text box labels the name";
        FormatCells(page, {Shown(page, 0, 0)}, epgCellOptions, [&](CXNewPropSheet& sheet) {
          auto* options = dynamic_cast<CBoxLayoutOptions*>(sheet.GetActivePage());
          ASSERT_NE(options, nullptr);
          CButton(options->GetDlgItem(CBoxLayoutOptions::IDC_SHOW_LABEL)->GetSafeHwnd()).SetCheck(BST_CHECKED);
          options->SendMessage(WM_COMMAND, CBoxLayoutOptions::IDC_SHOW_LABEL, 0);
        });
      },
      IDOK);
  vlxl6::ILSBoxLayout* written = Applied();
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(Cells(written), "Name/Text Box");
  XPtr<vlxl6::ILSItem> label;
  ASSERT_TRUE(CellAt(written, {1, 0})->GetItem(0, &label));
  EXPECT_EQ(label->GetFieldDef(nullptr), -1);
}

// Over a rectangle holding a smaller merged cell the merge check shows mixed; one click unchecks
// it, and applying splits the merged cell.
TEST_F(BoxLayoutPageTest, MergeCellsOnAMixedRectangleSplitsIt) {
  int shownState = -1, clickedState = -1;
  Run(
      [&](CBoxLayout6Ctrl& page) {
        vlxl6::ILSBoxLayout* shown = page.layout(page.shownLayout());
        ASSERT_TRUE(shown->InsertColumn(1) && shown->InsertColumn(2));
        XPtr<vlxl6::ILSItem> text, placed;
        ASSERT_TRUE(shown->GetTemplate(-1, &text) && CellAt(shown, {0, 2})->InsertItem(0, text.get(), &placed));
        ASSERT_TRUE(SetSpans(CellAt(shown, {0, 0}).get(), 2, 1));
        page.canvas()->Relayout();
        CLabel6Form& canvas = *page.canvas();
        canvas.Selection().clear();
        canvas.Selection().add(XPtr<ISelItem>(new CCellSel(shown, {0, 0}, {0, 2})));
        page.updateButtons();
        QTimer::singleShot(0, [&] {
          auto* sheet = dynamic_cast<CXNewPropSheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
          ASSERT_NE(sheet, nullptr);
          auto* options = dynamic_cast<CBoxLayoutOptions*>(sheet->GetActivePage());
          if (options) {
            CWnd* merge = options->GetDlgItem(CBoxLayoutOptions::IDC_MERGE);
            shownState = CButton(merge->GetSafeHwnd()).GetCheck();
            options->SendMessage(WM_COMMAND, CBoxLayoutOptions::IDC_MERGE, 0);
            clickedState = CButton(merge->GetSafeHwnd()).GetCheck();
          }
          sheet->SendMessage(WM_COMMAND, IDOK, 0);
        });
        page.formatCells(epgCellOptions);
      },
      IDOK);
  EXPECT_EQ(shownState, BST_INDETERMINATE);
  EXPECT_EQ(clickedState, BST_UNCHECKED);
  vlxl6::ILSBoxLayout* written = Applied();
  ASSERT_NE(written, nullptr);
  LONG across = 0, down = 0;
  SpansOf(CellAt(written, {0, 0}).get(), across, down);
  EXPECT_EQ(across, 1);
}

// A row wider than the list shows its text as a tip; a row that fits shows none.
TEST_F(BoxLayoutPageTest, AFieldListRowWiderThanTheListIsItsTip) {
  Run(
      [&](CBoxLayout6Ctrl& page) {
        CLabel6List& fields = page.fieldList();
        CRect row;
        ASSERT_TRUE(fields.GetItemRect(0, &row, LVIR_LABEL));
        const CPoint on = row.CenterPoint();
        TOOLINFO info;
        EXPECT_EQ(fields.OnToolHitTest(on, &info), -1);
        CRect place;
        fields.GetWindowRect(&place);
        page.ScreenToClient(reinterpret_cast<POINT*>(&place.left));
        fields.MoveWindow(place.left, place.top, 12, 200);
        EXPECT_NE(fields.OnToolHitTest(on, &info), -1);
        EXPECT_EQ(ToUtf8(info.lpszText.str()), "Text Box");
      },
      IDCANCEL);
}

// The bar between the field list and the canvas: a drag within its limits moves both edges with
// it, one past the list's right edge or into the buttons' room changes nothing, a wider page
// keeps the buttons at their distance from its right edge, and the next sheet starts where the
// bar was left.
TEST_F(BoxLayoutPageTest, TheDragBarSplitsListAndCanvasWithinItsLimits) {
  struct Places {
    int bar, listRight, canvasLeft;
  };
  const auto placesOf = [](CBoxLayout6Ctrl& page) {
    return Places{PlaceIn(page, page.dragBar()).left,
                  PlaceIn(page, page.fieldList()).right, PlaceIn(page, *page.canvas()).left};
  };
  const auto drag = [](CBoxLayout6Ctrl& page, int dx) {
    CWnd& bar = page.dragBar();
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(short(2 + dx)), 2));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(WORD(short(2 + dx)), 2));
  };
  Places first{};
  Run(
      [&](CBoxLayout6Ctrl& page) {
        ASSERT_TRUE(page.dragBar().GetSafeHwnd());
        first = placesOf(page);
        EXPECT_EQ(PlaceIn(page, page.dragBar()).Width(), 11);
        struct Case {
          const char* what;
          int dx, moved;
        } const cases[] = {
            {"within the limits", 30, 30},
            {"left of the list's first right edge", -first.bar, 30},
            {"into the buttons' room", 2000, 30},
        };
        for (const Case& c : cases) {
          drag(page, c.dx);
          const Places now = placesOf(page);
          EXPECT_EQ(now.bar - first.bar, c.moved) << c.what;
          EXPECT_EQ(now.listRight - first.listRight, c.moved) << c.what;
          EXPECT_EQ(now.canvasLeft - first.canvasLeft, c.moved) << c.what;
        }
        CWnd& options = *page.GetDlgItem(CBoxLayout6Ctrl::IDC_LAYOUT_OPTIONS);
        const CRect button = PlaceIn(page, options), canvas = PlaceIn(page, *page.canvas());
        CRect client;
        page.GetClientRect(&client);
        // As a resizable sheet grows its pages.
        page.GetSafeHwnd()->setFixedSize(client.Width() + 100, client.Height() + 40);
        QApplication::processEvents();
        const CRect movedButton = PlaceIn(page, options), grownCanvas = PlaceIn(page, *page.canvas());
        EXPECT_EQ(movedButton.left - button.left, 100);
        EXPECT_EQ(movedButton.top - button.top, 40);
        EXPECT_EQ(grownCanvas.left, canvas.left);
        EXPECT_EQ(grownCanvas.right - canvas.right, 100);
        EXPECT_EQ(grownCanvas.bottom - canvas.bottom, 40);
        EXPECT_EQ(placesOf(page).bar - first.bar, 30);
      },
      IDCANCEL);
  Run(
      [&](CBoxLayout6Ctrl& page) {
        EXPECT_EQ(placesOf(page).bar - first.bar, 30);
        EXPECT_EQ(placesOf(page).canvasLeft - first.canvasLeft, 30);
        // Back where it started, for the pages other tests open.
        drag(page, -30);
        EXPECT_EQ(placesOf(page).bar, first.bar);
      },
      IDCANCEL);
}

// Layout Options turns the boxes into multi-record boxes and back: the page shows the layout
// they now use, and OK hands on the multi-record member together with what the sizing page
// changed, in one layout record. Without a click no multi-record member goes out.
TEST_F(BoxLayoutPageTest, LayoutOptionsSwitchesBetweenSingleAndMultiRecordBoxes) {
  struct Case {
    const char* what;
    DWORD flags;
    bool click;
    int shownBefore, shownAfter;
  } const cases[] = {
      {"to multi-record boxes", 0, true, CBoxLayout6Ctrl::kSingle, CBoxLayout6Ctrl::kMulti},
      {"to single-record boxes", CPosLayout::F_MULTI_RECORD, true, CBoxLayout6Ctrl::kMulti, CBoxLayout6Ctrl::kSingle},
      {"unchanged", 0, false, CBoxLayout6Ctrl::kSingle, CBoxLayout6Ctrl::kSingle},
  };
  for (const Case& c : cases) {
    XPtr<CPropT<CPosLayout, XP_POS_LAYOUT>> record(new CPropT<CPosLayout, XP_POS_LAYOUT>);
    record->members = CPosLayout::M_MULTI_RECORD;
    record->flags = c.flags;
    list.Add(record.get());
    sink.applied = nullptr;
    sink.appliedRecord = nullptr;
    Run(
        [&](CBoxLayout6Ctrl& page) {
          EXPECT_EQ(page.shownLayout(), c.shownBefore) << c.what;
          QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<CColumnsDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
            ASSERT_NE(dialog, nullptr) << c.what;
            CWnd* check = dialog->GetDlgItem(CColumnsDlg::IDC_MULTI_RECORD);
            EXPECT_TRUE(check->IsWindowEnabled()) << c.what;
            if (c.click) dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CColumnsDlg::IDC_MULTI_RECORD, BN_CLICKED),
                                             LPARAM(check->GetSafeHwnd()));
            dialog->SendMessage(WM_COMMAND, IDOK, 0);
          });
          page.SendMessage(WM_COMMAND, MAKEWPARAM(CBoxLayout6Ctrl::IDC_LAYOUT_OPTIONS, BN_CLICKED), 0);
          EXPECT_EQ(page.shownLayout(), c.shownAfter) << c.what;
          EXPECT_EQ(page.canvas()->GetLayout(), page.layout(c.shownAfter)) << c.what;
          // The sizing page changes the same record.
          CXNewPropSheet& sheet = *page.getOwner();
          for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (auto* sizing = dynamic_cast<CXBoxSizing*>(sheet.GetPage(i)))
              sizing->SendMessage(WM_COMMAND, MAKEWPARAM(CXBoxSizing::IDC_AUTO_WIDTH, BN_CLICKED), 0);
        },
        IDOK);
    list.Remove(XP_POS_LAYOUT);
    ASSERT_TRUE(sink.appliedRecord) << c.what;
    const auto& applied = dynamic_cast<const CPosLayout&>(*sink.appliedRecord);
    EXPECT_TRUE(applied.members & CPosLayout::M_AUTO_WIDTH) << c.what;
    EXPECT_EQ(bool(applied.members & CPosLayout::M_MULTI_RECORD), c.click) << c.what;
    if (c.click)
      EXPECT_EQ(bool(applied.flags & CPosLayout::F_MULTI_RECORD), c.shownAfter == CBoxLayout6Ctrl::kMulti) << c.what;
    ASSERT_TRUE(sink.applied) << c.what;
    EXPECT_EQ(bool(dynamic_cast<CL6PosStyle&>(*sink.applied).layout2), c.shownAfter == CBoxLayout6Ctrl::kMulti ||
                                                                          c.shownBefore == CBoxLayout6Ctrl::kMulti)
        << c.what;
  }
}

// The tool buttons show the active tool pressed, the others raised, and the line tools greyed
// and disabled on the sub-box layout, where only the select tool works.
TEST_F(BoxLayoutPageTest, TheToolButtonsShowWhichToolIsActive) {
  const auto picture = [](UINT id) {
    QImage image;
    EXPECT_TRUE(LoadResourceImage(nullptr, MAKEINTRESOURCEW(id), RT_BITMAP, image)) << id;
    return image.convertToFormat(QImage::Format_ARGB32);
  };
  const auto shown = [](CBoxLayout6Ctrl& page, int id) {
    auto* button = qobject_cast<QAbstractButton*>(page.GetDlgItem(id)->GetSafeHwnd());
    return button->icon().pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
  };
  XPtr<CPropT<CPosLayout, XP_POS_LAYOUT>> record(new CPropT<CPosLayout, XP_POS_LAYOUT>);
  record->members = CPosLayout::M_MULTI_RECORD;
  record->flags = CPosLayout::F_MULTI_RECORD;
  list.Add(record.get());
  Run(
      [&](CBoxLayout6Ctrl& page) {
        struct Case {
          const char* what;
          int click;  // a tool button, or 0 for the sub-box layout
          UINT select, line, centred;
          bool linesEnabled;
        } const cases[] = {
            {"select tool", CBoxLayout6Ctrl::IDC_SELECT_TOOL, 4944, 4432, 4434, true},
            {"line tool", CBoxLayout6Ctrl::IDC_LINE_TOOL, 4561, 4941, 4434, true},
            {"centred line tool", CBoxLayout6Ctrl::IDC_INSET_LINE_TOOL, 4561, 4432, 4948, true},
            {"sub-box layout", 0, 4944, 4945, 4946, false},
        };
        for (const Case& c : cases) {
          if (c.click)
            page.SendMessage(WM_COMMAND, MAKEWPARAM(c.click, BN_CLICKED), 0);
          else
            page.switchLayout(CBoxLayout6Ctrl::kSubBox, false);
          EXPECT_TRUE(shown(page, CBoxLayout6Ctrl::IDC_SELECT_TOOL) == picture(c.select)) << c.what;
          EXPECT_TRUE(shown(page, CBoxLayout6Ctrl::IDC_LINE_TOOL) == picture(c.line)) << c.what;
          EXPECT_TRUE(shown(page, CBoxLayout6Ctrl::IDC_INSET_LINE_TOOL) == picture(c.centred)) << c.what;
          EXPECT_EQ(bool(page.GetDlgItem(CBoxLayout6Ctrl::IDC_LINE_TOOL)->IsWindowEnabled()), c.linesEnabled) << c.what;
          EXPECT_EQ(bool(page.GetDlgItem(CBoxLayout6Ctrl::IDC_INSET_LINE_TOOL)->IsWindowEnabled()), c.linesEnabled)
              << c.what;
        }
        EXPECT_EQ(page.canvas()->GetToolMode(), CLabel6Form::kSelectTool);
        EXPECT_EQ(ToUtf8(page.GetDlgItem(CBoxLayout6Ctrl::IDC_LINE_TOOL)->GetSafeHwnd()->toolTip().toStdU16String()),
                  "Insert line");
      },
      IDCANCEL);
  list.Remove(XP_POS_LAYOUT);
}

// On the multi-record layout the list also shows, in italics, the fields its sub-box shows;
// each row has the picture of its kind.
TEST_F(BoxLayoutPageTest, TheFieldListShowsTheSubBoxFieldsInItalics) {
  XPtr<CPropT<CPosLayout, XP_POS_LAYOUT>> record(new CPropT<CPosLayout, XP_POS_LAYOUT>);
  record->members = CPosLayout::M_MULTI_RECORD;
  record->flags = CPosLayout::F_MULTI_RECORD;
  list.Add(record.get());
  const LONG title = NewField(u"Title");
  Run(
      [&](CBoxLayout6Ctrl& page) {
        ASSERT_EQ(page.shownLayout(), CBoxLayout6Ctrl::kMulti);
        ASSERT_TRUE(Place(page.layout(CBoxLayout6Ctrl::kSubBox), 0, 0, title));
        page.refillItems();
        CLabel6List& fields = page.fieldList();
        const int last = fields.GetItemCount() - 1;
        ASSERT_GE(last, 2);
        EXPECT_EQ(ToUtf8(fields.GetItemText(last, 0).str()), "Title");
        CFont* italic = fields.GetCellLook(last, 0).font;
        ASSERT_NE(italic, nullptr);
        EXPECT_TRUE(italic->LogFont().lfItalic);
        EXPECT_EQ(fields.GetCellLook(0, 0).font, nullptr);
        struct Row {
          const char* text;
          int image;
        } const rows[] = {{"Text Box", CLabel6List::kTextBoxImage}, {"Picture", CLabel6List::kPictureImage},
                          {"Title", CLabel6List::kFieldImage}};
        for (const Row& row : rows)
          for (int i = 0; i <= last; ++i)
            if (ToUtf8(fields.GetItemText(i, 0).str()) == row.text) EXPECT_EQ(fields.GetItemImage(i), row.image) << row.text;
      },
      IDCANCEL);
  list.Remove(XP_POS_LAYOUT);
}

// "Use Selection" takes a working copy of the selection's layout and its fields' texts; "Clear
// Format" the boxes' default layout and the fields' own texts and shadows. Neither touches the
// layouts it copies, and OK hands on the last copy.
TEST_F(BoxLayoutPageTest, UseSelectionAndClearFormatTakeCopiesOfTheirLayouts) {
  CSelectionHelper helper;
  helper.project = project.get();
  const auto layoutProperty = [&](vlxl6::ILSBoxLayout* layout) {
    XPtr<XProperty> made;
    EXPECT_TRUE(XCreateProp(&made, XP_L6_POS));
    dynamic_cast<CL6PosStyle&>(*made).layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(layout));
    made->SetMembers(CL6PosStyle::M_LAYOUT);
    return made;
  };
  XPtr<vlxl6::ILSBoxLayout> selected = MakeLayout(2, 1), defaults = MakeLayout(1, 1);
  const LONG name = nameField;
  Place(selected.get(), 0, 0, -1);
  Place(selected.get(), 1, 0, name);
  helper.defaults = defaults;
  list.ClearEvent();
  list.SetEvent(&helper);
  Run(
      [&](CBoxLayout6Ctrl& page) {
        const XPtr<XProperty> selection = layoutProperty(selected.get());
        page.useSelection(selection.get());
        EXPECT_EQ(dynamic_cast<CL6PosStyle&>(*selection).layout.get(), static_cast<vlx::XObj*>(selected.get()));
        EXPECT_NE(page.layout(CBoxLayout6Ctrl::kSingle), selected.get());
        EXPECT_EQ(Cells(page.layout(CBoxLayout6Ctrl::kSingle)), Cells(selected.get()));
        EXPECT_EQ(page.canvas()->GetLayout(), page.layout(CBoxLayout6Ctrl::kSingle));
        EXPECT_EQ(helper.stored, (std::vector<std::pair<long, EXProperty>>{{name, XP_TEXT}}));
        helper.stored.clear();
        page.clearFormat();
        EXPECT_NE(page.layout(CBoxLayout6Ctrl::kSingle), defaults.get());
        EXPECT_EQ(Cells(page.layout(CBoxLayout6Ctrl::kSingle)), Cells(defaults.get()));
        EXPECT_EQ(helper.stored, (std::vector<std::pair<long, EXProperty>>{{name, XP_TEXT}, {name, XP_TEXT_SHADOW}}));
      },
      IDOK);
  EXPECT_EQ(Cells(selected.get()), "/Name");
  EXPECT_EQ(Cells(defaults.get()), "");
  ASSERT_TRUE(helper.applied);
  auto* written = dynamic_cast<vlxl6::ILSBoxLayout*>(dynamic_cast<CL6PosStyle&>(*helper.applied).layout.get());
  ASSERT_NE(written, nullptr);
  EXPECT_NE(written, defaults.get());
  EXPECT_EQ(Cells(written), "");
  // Outside the sub-box scope the helper hears -1.
  ASSERT_FALSE(helper.scopes.empty());
  EXPECT_EQ(helper.scopes.back(), -1);
}

// A press on the field list hides the picture button beside a picture selected on the canvas.
TEST_F(BoxLayoutPageTest, APressOnTheFieldListHidesThePictureButton) {
  vlxl6::ILSItem* picture = Place(shared.get(), 0, 0, -3);
  ASSERT_NE(picture, nullptr);
  // Pictures are chosen through a box helper.
  CSelectionHelper helper;
  helper.project = project.get();
  list.ClearEvent();
  list.SetEvent(&helper);
  Run(
      [&](CBoxLayout6Ctrl& page) {
        CLabel6Form& canvas = *page.canvas();
        vlxl6::ILSItem* shown = Shown(page, 0, 0, 1);
        CRect rect;
        ASSERT_TRUE(shown && canvas.ItemRect(shown, rect));
        const CPoint origin = canvas.GetContentOrigin(true);
        const LPARAM at = MAKELPARAM(origin.x + rect.CenterPoint().x, origin.y + rect.CenterPoint().y);
        canvas.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        canvas.SendMessage(WM_LBUTTONUP, 0, at);
        ASSERT_TRUE(canvas.PictureButton()->IsWindowVisible());
        page.fieldList().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        EXPECT_FALSE(canvas.PictureButton()->IsWindowVisible());
      },
      IDCANCEL);
}

// In the sub-box scope, turning a multi-record box single-record leaves the sheet nothing to apply
// to, so its Apply button goes.
TEST_F(BoxLayoutPageTest, SingleRecordInTheSubBoxScopeHidesApply) {
  XPtr<CPropT<CPosLayout, XP_POS_LAYOUT>> record(new CPropT<CPosLayout, XP_POS_LAYOUT>);
  record->members = CPosLayout::M_MULTI_RECORD;
  record->flags = CPosLayout::F_MULTI_RECORD;
  XPtr<XProperty> layouts;
  list.Find(XP_L6_POS)->Duplicate(&layouts);
  CXNewPropSheet sheet(0, &list, nullptr, 0, false);
  sheet.setBoxSheet(true);
  auto* page = new CBoxLayout6Ctrl(layouts.get(), record.get(), false, false, true);
  page->setOwner(&sheet);
  sheet.AddPage(page);
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(page->shownLayout(), CBoxLayout6Ctrl::kSubBox);
    ASSERT_TRUE(sheet.GetDlgItem(CXNewPropSheet::IDC_APPLY));
    EXPECT_TRUE(sheet.GetDlgItem(CXNewPropSheet::IDC_APPLY)->IsWindowVisible());
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<CColumnsDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_NE(dialog, nullptr);
      CWnd* check = dialog->GetDlgItem(CColumnsDlg::IDC_MULTI_RECORD);
      dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CColumnsDlg::IDC_MULTI_RECORD, BN_CLICKED), LPARAM(check->GetSafeHwnd()));
      dialog->SendMessage(WM_COMMAND, IDOK, 0);
    });
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CBoxLayout6Ctrl::IDC_LAYOUT_OPTIONS, BN_CLICKED), 0);
    EXPECT_EQ(page->shownLayout(), CBoxLayout6Ctrl::kSingle);
    EXPECT_FALSE(sheet.GetDlgItem(CXNewPropSheet::IDC_APPLY)->IsWindowVisible());
    sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  sheet.DoModal();
}

// The sheet's "Show Sub-box Properties" switches a multi-record box between its layout and its
// sub-box's, and follows a double click on the sub-box; a single-record box has no sub-box, so
// the check is disabled. The check belongs to this page: the other pages hide it.
TEST_F(BoxLayoutPageTest, ShowSubBoxPropertiesSwitchesBetweenTheMultiRecordLayoutAndItsSubBox) {
  struct Case {
    const char* what;
    DWORD flags;
    bool enabled;
  } const cases[] = {{"single-record box", 0, false}, {"multi-record box", CPosLayout::F_MULTI_RECORD, true}};
  for (const Case& c : cases) {
    XPtr<CPropT<CPosLayout, XP_POS_LAYOUT>> record(new CPropT<CPosLayout, XP_POS_LAYOUT>);
    record->members = CPosLayout::M_MULTI_RECORD;
    record->flags = c.flags;
    list.Add(record.get());
    Run(
        [&](CBoxLayout6Ctrl& page) {
          CXNewPropSheet& sheet = *page.getOwner();
          CWnd* check = sheet.GetDlgItem(CXNewPropSheet::IDC_SHOW_SUB_BOX);
          ASSERT_NE(check, nullptr) << c.what;
          auto* box = qobject_cast<QAbstractButton*>(check->GetSafeHwnd());
          const auto checked = [&] { return CButton(check->GetSafeHwnd()).GetCheck() == BST_CHECKED; };
          EXPECT_TRUE(check->IsWindowVisible()) << c.what;
          EXPECT_EQ(bool(check->IsWindowEnabled()), c.enabled) << c.what;
          EXPECT_FALSE(checked()) << c.what;
          if (c.enabled) {
            box->click();
            EXPECT_EQ(page.shownLayout(), CBoxLayout6Ctrl::kSubBox) << c.what;
            EXPECT_EQ(page.canvas()->GetLayout(), page.layout(CBoxLayout6Ctrl::kSubBox)) << c.what;
            EXPECT_TRUE(checked()) << c.what;
            box->click();
            EXPECT_EQ(page.shownLayout(), CBoxLayout6Ctrl::kMulti) << c.what;
            EXPECT_FALSE(checked()) << c.what;
            // What a double click on the sub-box asks.
            page.showSubBoxProperties(true);
            EXPECT_TRUE(checked()) << c.what;
          }
          const int layoutIndex = sheet.GetActiveIndex();
          sheet.SetActivePage(layoutIndex == 0 ? 1 : 0);
          EXPECT_FALSE(check->IsWindowVisible()) << c.what;
          sheet.SetActivePage(layoutIndex);
          EXPECT_TRUE(check->IsWindowVisible()) << c.what;
        },
        IDCANCEL);
    list.Remove(XP_POS_LAYOUT);
  }
}

// A conditional format's box sheet has "Clear Format" and "Use Selection" and a Box Layout page.
// "Use Selection" is enabled when a box is selected whose layout the page can take, and takes a
// copy of that layout; "Clear Format" the default layout. The plain box sheet has neither button.
TEST_F(BoxLayoutPageTest, AConditionalFormatsSheetTakesTheSelectedOrTheDefaultLayout) {
  CConditionHelper helper;
  helper.project = project.get();
  XPtr<vlxl6::ILSBoxLayout> selected = MakeLayout(2, 1), defaults = MakeLayout(1, 2);
  Place(selected.get(), 1, 0, nameField);
  helper.defaults = defaults;
  XPtr<XProperty> selection, box;
  ASSERT_TRUE(XCreateProp(&selection, XP_L6_POS) && XCreateProp(&box, XP_BOX));
  dynamic_cast<CL6PosStyle&>(*selection).layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(selected.get()));
  helper.selection.Add(selection.get());
  list.Add(box.get());
  list.ClearEvent();
  list.SetEvent(&helper);
  struct Case {
    const char* what;
    bool conditional, boxesSelected;
    LONG selectionMembers;
    bool buttons, enabled;
  } const cases[] = {
      {"plain box sheet", false, true, CL6PosStyle::M_LAYOUT, false, false},
      {"no box selected", true, false, CL6PosStyle::M_LAYOUT, true, false},
      {"the selected box sets no layout", true, true, 0, true, false},
      {"the selected box's layout", true, true, CL6PosStyle::M_LAYOUT, true, true},
  };
  CSelectionHelper plain;
  plain.project = project.get();
  for (const Case& c : cases) {
    helper.boxesSelected = c.boxesSelected;
    selection->SetMembers(c.selectionMembers);
    list.ClearEvent();
    list.SetEvent(c.conditional ? &helper : &plain);
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    if (c.conditional) sheet.setFullBox(false);
    else sheet.setBoxSheet(true);
    sheet.buildPages(epgBoxLayout);
    QTimer::singleShot(0, [&] {
      auto* page = dynamic_cast<CBoxLayout6Ctrl*>(sheet.GetActivePage());
      CWnd* use = sheet.GetDlgItem(CXNewPropSheet::IDC_USE_SELECTION);
      CWnd* clear = sheet.GetDlgItem(CXNewPropSheet::IDC_CLEAR_FORMAT);
      EXPECT_EQ(use != nullptr && clear != nullptr, c.buttons) << c.what;
      if (page && use && clear) {
        EXPECT_EQ(bool(use->IsWindowEnabled()), c.enabled) << c.what;
        if (c.enabled) {
          qobject_cast<QAbstractButton*>(use->GetSafeHwnd())->click();
          EXPECT_EQ(Cells(page->layout(CBoxLayout6Ctrl::kSingle)), Cells(selected.get())) << c.what;
          EXPECT_NE(page->layout(CBoxLayout6Ctrl::kSingle), selected.get()) << c.what;
          EXPECT_EQ(page->canvas()->GetLayout(), page->layout(CBoxLayout6Ctrl::kSingle)) << c.what;
          qobject_cast<QAbstractButton*>(clear->GetSafeHwnd())->click();
          EXPECT_EQ(Cells(page->layout(CBoxLayout6Ctrl::kSingle)), Cells(defaults.get())) << c.what;
          EXPECT_NE(page->layout(CBoxLayout6Ctrl::kSingle), defaults.get()) << c.what;
        }
      } else if (c.buttons) {
        ADD_FAILURE() << c.what << ": no Box Layout page";
      }
      sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    sheet.DoModal();
  }
  list.ClearEvent();
  EXPECT_EQ(Cells(selected.get()), "/Name");
  EXPECT_EQ(dynamic_cast<CL6PosStyle&>(*selection).layout.get(), static_cast<vlx::XObj*>(selected.get()));
  list.Remove(XP_BOX);
}

// The canvas is the Box Layout page's preview: the sheet shows no preview of its own beside it,
// and shows its preview again once another page is active. The cell page has no sample either.
TEST_F(BoxLayoutPageTest, TheSheetShowsNoPreviewBesideTheCanvas) {
  XPtr<CPropT<CPosLayout, XP_POS_LAYOUT>> record(new CPropT<CPosLayout, XP_POS_LAYOUT>);
  record->members = CPosLayout::M_MULTI_RECORD;
  list.Add(record.get());
  Run(
      [&](CBoxLayout6Ctrl& page) {
        CXNewPropSheet& sheet = *page.getOwner();
        const int layoutIndex = sheet.GetActiveIndex();
        EXPECT_FALSE(sheet.isPreviewShown());
        sheet.SetActivePage(layoutIndex == 0 ? 1 : 0);
        EXPECT_TRUE(sheet.isPreviewShown());
        sheet.SetActivePage(layoutIndex);
        EXPECT_FALSE(sheet.isPreviewShown());
        FormatCells(page, {Shown(page, 0, 0)}, 0, [](CXNewPropSheet& cellSheet) {
          ASSERT_NE(dynamic_cast<CXCellFmtPg*>(cellSheet.GetActivePage()), nullptr);
          EXPECT_FALSE(cellSheet.isPreviewShown());
        });
      },
      IDCANCEL);
  list.Remove(XP_POS_LAYOUT);
}

// On a multi-record box "Use Selection" also makes the multi-record layout and its sub-box anew
// from the selection: what the user then edits there is what the page's property hands on.
TEST_F(BoxLayoutPageTest, UseSelectionOnAMultiRecordBoxTakesTheSelectionsMultiRecordLayoutToo) {
  XPtr<CPropT<CPosLayout, XP_POS_LAYOUT>> record(new CPropT<CPosLayout, XP_POS_LAYOUT>);
  record->members = CPosLayout::M_MULTI_RECORD;
  record->flags = CPosLayout::F_MULTI_RECORD;
  list.Add(record.get());
  XPtr<vlxl6::ILSBoxLayout> selected = MakeLayout(2, 1);
  Place(selected.get(), 1, 0, nameField);
  XPtr<XProperty> selection;
  ASSERT_TRUE(XCreateProp(&selection, XP_L6_POS));
  dynamic_cast<CL6PosStyle&>(*selection).layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(selected.get()));
  selection->SetMembers(CL6PosStyle::M_LAYOUT);
  Run(
      [&](CBoxLayout6Ctrl& page) {
        const XPtr<vlxl6::ILSBoxLayout> before = page.layout(CBoxLayout6Ctrl::kMulti);
        ASSERT_TRUE(before);
        page.useSelection(selection.get());
        EXPECT_EQ(page.shownLayout(), CBoxLayout6Ctrl::kSingle);
        vlxl6::ILSBoxLayout* multi = page.layout(CBoxLayout6Ctrl::kMulti);
        ASSERT_NE(multi, nullptr);
        EXPECT_NE(multi, before.get());
        EXPECT_NE(multi, selected.get());
        EXPECT_NE(page.layout(CBoxLayout6Ctrl::kSubBox), nullptr);
        const auto& held = dynamic_cast<CL6PosStyle&>(*page.getXProperty());
        EXPECT_EQ(held.layout2.get(), static_cast<vlx::XObj*>(multi));
        EXPECT_EQ(held.layout.get(), static_cast<vlx::XObj*>(page.layout(CBoxLayout6Ctrl::kSingle)));
      },
      IDCANCEL);
  EXPECT_EQ(Cells(selected.get()), "/Name");
  list.Remove(XP_POS_LAYOUT);
}

}  // namespace
}  // namespace designer
