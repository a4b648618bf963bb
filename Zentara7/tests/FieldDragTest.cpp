// Field values moved by drag and drop: a dropped date goes into the date field under the cursor,
// a bad date changes nothing, the source of moved text is emptied unless it was dropped onto
// itself, and the panels' persons or tree positions go before chart contents but, without the
// panels that know them, change nothing.
#include "ChartContentsFixture.h"
#include "MouseGestures.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "controllers/FieldValues.h"
#include "platform/ui/DragDrop.h"
#include "vlx/XData.h"

namespace chartwin {
namespace {

class FieldDragTest : public ChartClipboardTest {
protected:
  // The first shown field of the type with a box point on it, other than the one given.
  CZTField* FieldOfType(EFieldType type, CPoint& at, const CZTField* other = nullptr) const {
    for (CZTBox* box : Boxes(view)) {
      if (!box->IsSelectable() || box->IsIntermediate()) continue;
      for (CZTLabel* label = box->GetFirstField(); label; label = label->GetNext()) {
        auto* field = dynamic_cast<CZTField*>(label);
        if (!field || field == other || !field->GetXField() || field->GetFieldType() != type || field->IsFormula())
          continue;
        CDRect rect = field->GetDrawRect();
        view->ABStoDP(rect);
        at = CPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
        if (rect.Width() > 2 && rect.Height() > 2 && Tool()->GetFieldAt(at) == field) return field;
      }
    }
    return nullptr;
  }
  // The cursor as the latest mouse message left it.
  void CursorAt(CPoint at) { MoveWith(Window(), QPoint(at.x, at.y), Qt::NoButton, Qt::NoModifier); }
  static XVariant ValueOf(XChField* field) {
    XVariant value;
    if (auto* data = dynamic_cast<XObject*>(field)) data->GetValue(&value);
    return value;
  }
  // The shown text fields of a definition become date fields.
  void MakeDateField(CZTField* shown) {
    XPtr<XChFieldDef> definition;
    ASSERT_TRUE(shown->GetXField()->GetFieldDef(&definition));
    CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA);
    kind.schema = efsDate;
    document->GetXProject()->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, kind).get(), definition.get()));
    document->GetXProject()->ClearUndoHistory(true, true);
    view->GetZentaraDocument()->UpdateAllViews(nullptr);
    Pump();
  }
  static COleDataObject Clipboard() {
    COleDataObject data;
    data.AttachClipboard();
    return data;
  }
};

TEST_F(FieldDragTest, ADroppedDateGoesIntoTheDateFieldUnderTheCursorAndABadOneChangesNothing) {
  CPoint dateAt, textAt;
  CZTField* text = FieldOfType(eftText, textAt);
  ASSERT_TRUE(text);
  MakeDateField(text);
  CZTField* date = FieldOfType(eftDate, dateAt);
  ASSERT_TRUE(date);
  ASSERT_TRUE(FieldOfType(eftName, textAt));
  const XPtr<XChField> dateField(date->GetXField());
  constexpr double kDay = 45291.5;
  std::vector<BYTE> exact = ChartPayload::WriteDate(kDay), cut = exact, notFinite = ChartPayload::WriteDate(std::nan(""));
  cut.pop_back();
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    CPoint at;
    bool taken;
  } const cases[] = {
      {"onto the date field", exact, dateAt, true},
      {"seven bytes", cut, dateAt, false},
      {"not a finite number", notFinite, dateAt, false},
      {"onto a name field", exact, textAt, false},
  };
  for (const Case& c : cases) {
    COleDataSource source;
    source.CacheGlobalData(CLIPFORMAT(CChartAppImpl::m_cfDate), c.bytes);
    source.SetClipboard();
    const int steps = Steps();
    const XVariant before = ValueOf(dateField.get());
    CursorAt(c.at);
    COleDataObject data = Clipboard();
    EXPECT_EQ(Tool()->DropDate(&data), c.taken) << c.name;
    EXPECT_EQ(Steps(), steps + (c.taken ? 1 : 0)) << c.name;
    const XVariant after = ValueOf(dateField.get());
    if (c.taken) {
      EXPECT_EQ(after.Tag(), XVariant::kDate) << c.name;
      EXPECT_EQ(after.GetDouble(), kDay) << c.name;
      Run(view, kUndo);
      Pump();
    } else {
      EXPECT_EQ(after.Tag(), before.Tag()) << c.name;
    }
  }
}

TEST_F(FieldDragTest, ADateDraggedOntoTheChartGoesIntoTheDateFieldUnderTheCursor) {
  CPoint dateAt, textAt;
  CZTField* text = FieldOfType(eftText, textAt);
  ASSERT_TRUE(text);
  MakeDateField(text);
  CZTField* date = FieldOfType(eftDate, dateAt);
  ASSERT_TRUE(date);
  const XPtr<XChField> dateField(date->GetXField());
  constexpr double kDay = 45291.5;
  COleDataSource source;
  source.CacheGlobalData(CLIPFORMAT(CChartAppImpl::m_cfDate), ChartPayload::WriteDate(kDay));
  SetDragRunner(ReplayingDragRunner({{view, dateAt}, {view, dateAt}}));
  const int steps = Steps();
  EXPECT_NE(source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_NONE);
  SetDragRunner({});
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  const XVariant after = ValueOf(dateField.get());
  EXPECT_EQ(after.Tag(), XVariant::kDate);
  EXPECT_EQ(after.GetDouble(), kDay);
}

TEST_F(FieldDragTest, ADateOnADataSourceIsItsTextAndItsExactValue) {
  COleDataSource source;
  ASSERT_TRUE(DateToDataSource(&source, 45291.5));
  source.SetClipboard();
  std::vector<BYTE> bytes, text;
  double date = 0;
  ASSERT_TRUE(Clipboard().GetData(CLIPFORMAT(CChartAppImpl::m_cfDate), bytes, 64));
  ASSERT_TRUE(ChartPayload::ReadDate(bytes, date));
  EXPECT_EQ(date, 45291.5);
  EXPECT_TRUE(Clipboard().GetData(CF_UNICODETEXT, text, 1024));
  EXPECT_GT(text.size(), 2u);
}

TEST_F(FieldDragTest, MovedTextEmptiesItsSourceFieldUnlessDroppedOntoItself) {
  CPoint sourceAt, otherAt;
  CZTField* source = FieldOfType(eftText, sourceAt);
  ASSERT_TRUE(source);
  ASSERT_TRUE(FieldOfType(eftText, otherAt, source));
  const XPtr<XChField> sourceField(source->GetXField());
  ASSERT_FALSE(IsFieldEmpty(source));
  auto* tool = dynamic_cast<CSelectController*>(Tool());
  ASSERT_TRUE(tool);
  const int steps = Steps();
  CursorAt(sourceAt);
  EXPECT_FALSE(tool->ClearMovedSource(source));
  EXPECT_EQ(Steps(), steps);
  CursorAt(otherAt);
  EXPECT_TRUE(tool->ClearMovedSource(source));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Delete field");
  EXPECT_TRUE(FieldText(sourceField.get()).empty());
  Run(view, kUndo);
  Pump();
  EXPECT_FALSE(FieldText(sourceField.get()).empty());
}

TEST_F(FieldDragTest, PanelPersonsAndTreePositionsWithoutTheirPanelsChangeNothingEvenWithChartContents) {
  CZTBox* top = TopOf(view);
  ASSERT_TRUE(top);
  Select(view, {top});
  Run(view, kCopy);
  const std::vector<BYTE> chart = ClipboardChart();
  ASSERT_FALSE(chart.empty());
  CDRect rect = top->GetHighlightRect();
  view->ABStoDP(rect);
  const CPoint at(int((rect.left + rect.right) / 2), int(rect.bottom) - 2);
  for (const char16_t* panel : {u"CF_Zentara5.unassgndPerson", u"CF_Zentara5.searchfmt", u"CXOrgTreeView format"}) {
    COleDataSource source;
    source.CacheGlobalData(CZentaraDocBase::m_cfChart, chart);
    source.CacheGlobalData(CLIPFORMAT(RegisterClipboardFormat(panel)), {1, 0, 0, 0});
    source.SetClipboard();
    COleDataObject data = Clipboard();
    doctest::CShownBoxes shown;
    const int steps = Steps(), boxes = int(Boxes(view).size());
    EXPECT_FALSE(Tool()->OnDrop(&data, &at, true)) << ToUtf8(panel);
    EXPECT_EQ(Steps(), steps) << ToUtf8(panel);
    EXPECT_EQ(int(Boxes(view).size()), boxes) << ToUtf8(panel) << ": the chart contents are not pasted either";
  }
}

}  // namespace
}  // namespace chartwin
