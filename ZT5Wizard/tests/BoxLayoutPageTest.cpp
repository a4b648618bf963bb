// The Box Layout page in the box sheet over a real layout: it edits a working copy, so Cancel
// leaves the boxes' layout as it was and OK hands the edited copy to the sheet's helper.
#include <QTimer>
#include <functional>

#include "DesignerFixture.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "ZT5Wizard/FormatSheets.h"
#include "sheets/CXNewPropSheet.h"
#include "sheets/PropHelpers.h"
#include "sheets/designer/BoxLayout6Ctrl.h"

namespace designer {
namespace {

// A helper that keeps the layout property each apply hands it.
struct CLayoutSink : IXPropEvent {
  XPtr<XProperty> applied;
  bool onApply(CStdPropList* list, EApplyMode) override {
    if (XProperty* layouts = list->Find(XP_L6_POS)) layouts->Duplicate(&applied);
    return true;
  }
  EPropEventType GetType() override { return 6; }
};

class BoxLayoutPageTest : public DesignerFixture {
protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    shared = MakeLayout(1, 1);
    Place(shared.get(), 0, 0, NewField(u"Name"));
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

  XPtr<vlxl6::ILSBoxLayout> shared;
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

}  // namespace
}  // namespace designer
