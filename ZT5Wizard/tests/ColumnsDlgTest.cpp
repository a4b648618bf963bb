// Layout Options over the designer canvas offscreen: the limits of a column width and of the
// margins in inches and millimetres, the spins, the column count and the sub-box's margins.
#include <QTimer>
#include <QWidget>
#include <functional>

#include "DesignerFixture.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "sheets/designer/ColumnsDlg.h"
#include "sheets/designer/Label6Form.h"

namespace designer {
namespace {

class CColumnsPage : public ILabel6Page {
public:
  void formatCells(int) override {}
  void updateButtons() override {}
  void setDirty(bool) override {}
  bool isMetric() const override { return metric; }
  void refillItems() override { ++refills; }
  void showSubBoxProperties(bool) override {}
  bool metric = false;
  int refills = 0;
};

using D = CColumnsDlg;

class ColumnsDlgTest : public DesignerFixture {
protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    layout = MakeLayout(1, 2);
    CL6BoxLayoutStyle widths(CL6BoxLayoutStyle::M_COLUMNS);
    const double inches[] = {1.0, 2.0};
    widths.columnWidths.SetArray(2, inches);
    ASSERT_TRUE(layout->SetStyle(&widths));
    ASSERT_TRUE(host.Create(nullptr, u"Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400), nullptr, 0));
    canvas = std::make_unique<CLabel6Form>(layout.get(), &drags, &page);
    ASSERT_TRUE(canvas->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 380), &host, 1));
    canvas->OnInitialUpdate();
  }
  void TearDown() override {
    canvas.reset();
    host.DestroyWindow();
  }
  // Runs the dialog; the script acts on it, then the button ends it. Boxes shown are counted.
  int Run(const std::function<void(D&)>& script, UINT end = IDOK, bool subBox = false) {
    CMessageBoxScript boxes([&](const MessageBoxRequest&) { return ++refused, IDOK; });
    D dialog(*canvas, page, subBox, nullptr, records);
    QTimer::singleShot(0, [&] {
      script(dialog);
      dialog.SendMessage(WM_COMMAND, end, 0);
      if (dialog.GetSafeHwnd() && dialog.GetSafeHwnd()->isVisible()) {
        stayedOpen = true;
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
      }
    });
    return int(dialog.DoModal());
  }
  static void Type(D& dialog, int id, const char16_t* text) {
    dialog.GetDlgItem(id)->SetWindowText(text);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), LPARAM(dialog.GetDlgItem(id)->GetSafeHwnd()));
  }
  static void Spin(D& dialog, int id, int delta) {
    NMUPDOWN notice{};
    notice.hdr.idFrom = UINT_PTR(id);
    notice.hdr.code = UDN_DELTAPOS;
    notice.hdr.hwndFrom = dialog.GetDlgItem(id)->GetSafeHwnd();
    notice.iDelta = delta;
    dialog.SendMessage(WM_NOTIFY, WPARAM(id), LPARAM(&notice));
  }
  static std::string Text(D& dialog, int id) { return ToUtf8(dialog.GetDlgItem(id)->GetWindowText().str()); }

  XPtr<vlxl6::ILSBoxLayout> layout;
  CWnd host;
  CDragManager drags;
  CColumnsPage page;
  std::unique_ptr<CLabel6Form> canvas;
  CColumnsRecordMode records;
  int refused = 0;
  bool stayedOpen = false;
};

TEST_F(ColumnsDlgTest, ColumnWidthsAndMarginsWithinTheirLimits) {
  // Leaving the field refuses what is past its limit; OK stays open past the whole 100 inches
  // (2540 mm) and past a margin's limit.
  struct Case {
    bool metric;
    int id;
    const char16_t* text;
    bool accepted;
    bool okRefuses;
  };
  for (const Case& c : {Case{true, D::IDC_SIZE, u"2500", true, false}, Case{true, D::IDC_SIZE, u"2501", false, false},
                        Case{true, D::IDC_SIZE, u"2541", false, true}, Case{false, D::IDC_SIZE, u"100", true, false},
                        Case{false, D::IDC_LEFT, u"3", true, false}, Case{false, D::IDC_LEFT, u"3.05", false, true},
                        Case{true, D::IDC_TOP, u"76.2", true, false}}) {
    page.metric = c.metric;
    refused = 0;
    stayedOpen = false;
    Run([&](D& dialog) {
      if (c.id != D::IDC_SIZE) Type(dialog, D::IDC_SIZE, u"1");  // a width that OK takes
      Type(dialog, c.id, c.text);
    });
    EXPECT_EQ(refused, c.accepted ? 0 : 1) << ToUtf8(c.text);
    EXPECT_EQ(stayedOpen, c.okRefuses) << ToUtf8(c.text);
  }
  EXPECT_NEAR(canvas->GetMargin(CSLayoutManager::kTop), 3.0, 1e-9);
}

TEST_F(ColumnsDlgTest, SpinsStayWithinTheMargins) {
  Run(
      [&](D& dialog) {
        Type(dialog, D::IDC_LEFT, u"2.98");
        Spin(dialog, D::IDC_LEFT_SPIN, -1);  // up
        EXPECT_EQ(Text(dialog, D::IDC_LEFT), "3");
        Type(dialog, D::IDC_RIGHT, u"0.02");
        Spin(dialog, D::IDC_RIGHT_SPIN, 1);  // down
        EXPECT_EQ(Text(dialog, D::IDC_RIGHT), "0");
      },
      IDCANCEL);
}

TEST_F(ColumnsDlgTest, MoreColumnsTakeTheLastWidthAndFewerKeepTheFirst) {
  Run([&](D& dialog) {
    for (int i = 0; i < 3; ++i) Spin(dialog, D::IDC_COLUMNS_SPIN, -1);
    EXPECT_EQ(dialog.widths(), (std::vector<double>{1.0, 2.0, 2.0, 2.0, 2.0}));
  });
  EXPECT_EQ(ColumnCount(layout.get()), 5);
  EXPECT_EQ(page.refills, 1);
  Run([&](D& dialog) {
    for (int i = 0; i < 5; ++i) Spin(dialog, D::IDC_COLUMNS_SPIN, 1);
    EXPECT_EQ(dialog.widths(), (std::vector<double>{1.0}));
  });
  EXPECT_EQ(ColumnCount(layout.get()), 1);
}

TEST_F(ColumnsDlgTest, TheSubBoxKeepsItsMargins) {
  Run(
      [&](D& dialog) {
        for (int id : {D::IDC_LEFT, D::IDC_TOP, D::IDC_RIGHT, D::IDC_BOTTOM, D::IDC_SHOW_MARGINS, D::IDC_RESET})
          EXPECT_FALSE(dialog.GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_TRUE(dialog.GetDlgItem(D::IDC_SIZE)->IsWindowEnabled());
      },
      IDCANCEL, true);
}

// "Multi-Record Box" shows the boxes' layout record: checked for multi-record boxes, mixed when
// they differ, off where no box can hold several records. A click never leaves it mixed.
TEST_F(ColumnsDlgTest, MultiRecordBoxFollowsTheBoxesLayoutRecord) {
  using Layout = CPropT<CPosLayout, XP_POS_LAYOUT>;
  struct Case {
    const char* what;
    bool withRecord;
    LONG members;
    DWORD flags;
    bool noMultiRecord;
    LONG offered;
    int shown;
    bool enabled;
  } const cases[] = {
      {"no layout record", false, 0, 0, false, 0x1F7FF, BST_UNCHECKED, false},
      {"multi-record boxes", true, CPosLayout::M_MULTI_RECORD, CPosLayout::F_MULTI_RECORD, false, 0x1F7FF, BST_CHECKED,
       true},
      {"single-record boxes", true, CPosLayout::M_MULTI_RECORD, 0, false, 0x1F7FF, BST_UNCHECKED, true},
      {"boxes that differ", true, 0, CPosLayout::F_MULTI_RECORD, false, 0x1F7FF, BST_INDETERMINATE, true},
      {"inside a multi-record box", true, 0, CPosLayout::F_MULTI_RECORD, true, 0x1F7FF, BST_UNCHECKED, false},
      {"the member not offered", true, CPosLayout::M_MULTI_RECORD, 0, false, 0x77FF, BST_UNCHECKED, false},
  };
  for (const Case& c : cases) {
    XPtr<Layout> record(new Layout);
    record->members = c.members;
    record->flags = c.flags;
    record->AllMembers = c.offered;
    records = {c.withRecord ? record.get() : nullptr, !(c.flags & CPosLayout::F_MULTI_RECORD), c.noMultiRecord};
    Run(
        [&](D& dialog) {
          CButton check(dialog.GetDlgItem(D::IDC_MULTI_RECORD)->GetSafeHwnd());
          EXPECT_EQ(check.GetCheck(), c.shown) << c.what;
          EXPECT_EQ(bool(dialog.GetDlgItem(D::IDC_MULTI_RECORD)->IsWindowEnabled()), c.enabled) << c.what;
          EXPECT_FALSE(dialog.multiRecordChanged()) << c.what;
          if (!c.enabled) return;
          // Checked goes off; unchecked and mixed go on, and the next click off again.
          const int first = c.shown == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
          for (const int expected : {first, first == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED}) {
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_MULTI_RECORD, BN_CLICKED),
                               LPARAM(dialog.GetDlgItem(D::IDC_MULTI_RECORD)->GetSafeHwnd()));
            EXPECT_EQ(check.GetCheck(), expected) << c.what;
            EXPECT_TRUE(dialog.multiRecordChanged()) << c.what;
            EXPECT_EQ(dialog.singleRecordResult(), expected != BST_CHECKED) << c.what;
          }
        },
        IDCANCEL);
  }
}

}  // namespace
}  // namespace designer
