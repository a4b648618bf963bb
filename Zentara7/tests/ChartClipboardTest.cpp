// Chart contents on the clipboard: a branch copied in the sample and pasted into a new chart
// arrives in one step with its texts and persons; damaged payloads change nothing; Cut deletes
// only what reached the clipboard; copied sub-charts and floating objects are named and placed.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ChartContentsFixture.h"
#include "ImgKit/EImgType.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CDrawingTableItemStyle.h"
#include "VLZtxx/records/CDrawingTableStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/gdi/MetafileHandles.h"
#include "vlx/IPUPicture.h"
#include "Widgetry/FieldAssigner.h"
#include "Widgetry/MapFieldDlg.h"

namespace chartwin {
namespace {

TEST_F(ChartClipboardTest, ABranchCopiedIntoANewChartArrivesInOnePasteStepThatOneUndoTakesBack) {
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  const auto children = ChildrenOf(manager->GetXPosition());
  Select(view, {manager, BoxOf(view, children[0].get()), BoxOf(view, children[1].get())});
  ASSERT_TRUE(StateIn(view, kCopy).enabled);
  const int sampleBoxes = int(Boxes(view).size()), sampleSteps = Steps();
  Run(view, kCopy);
  CSrvItemSpecInfo info;
  ASSERT_TRUE(CZentaraDocBase::GetClipboardChartDescription(info));
  EXPECT_TRUE(info.m_bFromList);

  CZentaraView* pasted = OpenNewChart();
  CZTBox* target = TopOf(pasted);
  ASSERT_TRUE(target);
  XPtr<XChPosition> top(target->GetXPosition());
  EXPECT_FALSE(StateIn(pasted, kPaste).enabled) << "no active box";
  pasted->SetActiveElement(target, true, false, true);
  ASSERT_TRUE(StateIn(pasted, kPaste).enabled);
  const int boxes = int(Boxes(pasted).size()), steps = UndoCount(otherDocument->GetXProject());
  Run(pasted, kPaste);
  Pump();
  EXPECT_EQ(int(Boxes(pasted).size()), boxes + 3);
  EXPECT_EQ(UndoCount(otherDocument->GetXProject()), steps + 1);
  EXPECT_EQ(LastStep(otherDocument->GetXProject()), u"Paste");
  // The copy of the manager under the target, with its two subordinates, texts and persons.
  const auto made = ChildrenOf(top.get());
  ASSERT_EQ(made.size(), 1u);
  const auto madeChildren = ChildrenOf(made[0].get());
  ASSERT_EQ(madeChildren.size(), 2u);
  const auto firstText = [](CZTBox* box) { return box && box->GetFirstField() ? FieldText(box->GetFirstField()->GetXField()) : u""; };
  EXPECT_EQ(firstText(BoxOf(pasted, made[0].get())), firstText(manager));
  EXPECT_FALSE(firstText(manager).empty());
  EXPECT_EQ(PersonName(made[0].get()), PersonName(manager->GetXPosition()));
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(PersonName(madeChildren[i].get()), PersonName(children[i].get())) << i;
    EXPECT_EQ(firstText(BoxOf(pasted, madeChildren[i].get())), firstText(BoxOf(view, children[i].get()))) << i;
  }
  Run(pasted, kUndo);
  Pump();
  EXPECT_EQ(int(Boxes(pasted).size()), boxes);
  EXPECT_TRUE(ChildrenOf(top.get()).empty());
  EXPECT_EQ(int(Boxes(view).size()), sampleBoxes);
  EXPECT_EQ(Steps(), sampleSteps);
}

TEST_F(ChartClipboardTest, ABranchIsNotPastedOverABoxWithASubChartBelowIt) {
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  Select(view, {manager});
  Run(view, kCopy);
  CZTBox* split = nullptr;
  for (CZTBox* box : Boxes(view))
    if (!split && box->IsSelectable() && box->GetChildSubChart()) split = box;
  ASSERT_TRUE(split);
  view->SetActiveElement(split, true, false, true);
  EXPECT_FALSE(StateIn(view, kPaste).enabled);
  doctest::CShownBoxes shown;
  const int boxes = int(Boxes(view).size()), steps = Steps();
  Run(view, kPaste);
  Pump();
  ASSERT_EQ(shown.texts.size(), 1u);
  EXPECT_EQ(shown.texts[0], "Cannot insert positions here");
  EXPECT_EQ(int(Boxes(view).size()), boxes);
  EXPECT_EQ(Steps(), steps);
}

TEST_F(ChartClipboardTest, ABoxWithASubChartPastesWithACopyOfTheSubChartUnderAFreeName) {
  CZTBox* split = nullptr;
  for (CZTBox* box : Boxes(view))
    if (!split && box->IsSelectable() && box->GetChildSubChart()) split = box;
  ASSERT_TRUE(split);
  const CString name = dynamic_cast<XObject*>(split->GetChildSubChart().get())->GetName();
  Select(view, {split});
  Run(view, kCopy);
  CZTBox* target = ManagerOfTwo();
  ASSERT_TRUE(target);
  const XPtr<XChPosition> under(target->GetXPosition());
  const auto names = [&] {
    std::vector<std::u16string> all;
    XPtr<XChart> chart;
    XPtr<XIterator> subCharts;
    if (view->GetXSubChart()->GetChart(&chart) >= 0 && chart) chart->EnumSubCharts(&subCharts);
    for (XPtr<vlx::XObj> next; subCharts && subCharts->GetNext(&next);)
      all.push_back(dynamic_cast<XObject*>(next.get())->GetName().str());
    return all;
  };
  const size_t before = names().size();
  for (const std::u16string& expected : {name.str() + u"_Copy", name.str() + u"_Copy2"}) {
    view->SetActiveElement(BoxOf(view, under.get()), true, false, true);
    Run(view, kPaste);
    Pump();
    const auto now = names();
    EXPECT_EQ(std::count(now.begin(), now.end(), expected), 1) << ToUtf8(expected);
  }
  EXPECT_EQ(names().size(), before + 2);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Paste");
}

TEST_F(ChartClipboardTest, ADamagedPayloadIsRefusedAndChangesNothing) {
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  Select(view, {manager});
  Run(view, kCopy);
  const std::vector<BYTE> whole = ClipboardChart();
  ASSERT_GT(whole.size(), 28u);
  const std::vector<BYTE> project(whole.begin() + 12, whole.end());
  const auto described = [&](std::initializer_list<uint32_t> flags, bool withProject) {
    CByteWriter out;
    for (uint32_t flag : flags) out.U32(flag);
    std::vector<BYTE> bytes = out.Data();
    if (withProject) bytes.insert(bytes.end(), project.begin(), project.end());
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<BYTE> payload;
  } const cases[] = {
      {"cut in half", std::vector<BYTE>(whole.begin(), whole.begin() + long(whole.size() / 2))},
      {"foreign bytes", std::vector<BYTE>(40, 'x')},
      {"a flag of 7", described({1, 7, 0}, true)},
      {"the outline flag without its point", described({1, 0, 1}, false)},
  };
  CZTBox* target = TopOf(view);
  ASSERT_TRUE(target);
  view->SetActiveElement(target, true, false, true);
  for (const Case& c : cases) {
    PutChart(c.payload);
    doctest::CShownBoxes shown;
    const int boxes = int(Boxes(view).size()), steps = Steps(), documents = OpenDocuments();
    Run(view, kPaste);
    Pump();
    ASSERT_EQ(shown.texts.size(), 1u) << c.what;
    EXPECT_EQ(shown.texts[0], "The clipboard does not hold chart contents that Zentara can paste.") << c.what;
    EXPECT_EQ(int(Boxes(view).size()), boxes) << c.what;
    EXPECT_EQ(Steps(), steps) << c.what;
    EXPECT_EQ(OpenDocuments(), documents) << c.what << ": the scratch document was left open";
    EXPECT_EQ(view->GetSelection()->GetSelectionList().GetCount(), 1) << c.what;
  }
}

TEST_F(ChartClipboardTest, CutDeletesOnlyWhatReachedTheClipboardAndLeavesComments) {
  CZTComment* comment = nullptr;
  CZTBox* cut = nullptr;
  for (CZTBox* box : Boxes(view)) {
    if (!comment && box->GetComment()) comment = box->GetComment();
    else if (!cut && !box->GetComment() && box->IsSelectable() && ChildrenOf(box->GetXPosition()).empty() &&
             dynamic_cast<CSelectController*>(Tool())->CanDeleteBox(box))
      cut = box;
  }
  ASSERT_TRUE(comment && cut);
  view->Navigate(comment, true);
  Pump();
  // A lone comment copies as its text.
  Select(view, {comment});
  EXPECT_FALSE(StateIn(view, kCut).enabled);
  Run(view, kCopy);
  XVariant text;
  ASSERT_TRUE(dynamic_cast<XChDrawing*>(comment->GetXObj())->GetPlainText(text, view->GetXSubChart()));
  std::vector<BYTE> unicode;
  ASSERT_TRUE(GetClipboardBytes(CF_UNICODETEXT, unicode, 1 << 20));
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(unicode.data())), std::u16string(text.GetText()));
  EXPECT_FALSE(IsClipboardFormatAvailable(CZentaraDocBase::m_cfChart));

  const XPtr<vlx::XObj> note(comment->GetXObj());
  const XPtr<XChPosition> position(cut->GetXPosition());
  const int steps = Steps();
  // With the clipboard held elsewhere nothing is cut.
  Select(view, {comment, cut});
  ASSERT_TRUE(StateIn(view, kCut).enabled);
  ASSERT_TRUE(OpenClipboard(nullptr));
  Run(view, kCut);
  CloseClipboard();
  Pump();
  EXPECT_TRUE(BoxOf(view, position.get()));
  EXPECT_EQ(Steps(), steps);
  // Cut: the box goes in one step, the comment stays.
  CZTComment* shownComment = dynamic_cast<CZTComment*>(view->GetZTChart()->Find(note.get(), true));
  ASSERT_TRUE(shownComment);
  Select(view, {shownComment, BoxOf(view, position.get())});
  Run(view, kCut);
  Pump();
  EXPECT_FALSE(BoxOf(view, position.get()));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Cut");
  EXPECT_TRUE(IsClipboardFormatAvailable(CZentaraDocBase::m_cfChart));
  auto* kept = dynamic_cast<XObject*>(note.get());
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->IsDeleted());
}

TEST_F(ChartClipboardTest, FieldsThatDoNotPairAreMappedInOneStepOrCancelledWithoutATrace) {
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  Select(view, {manager});
  Run(view, kCopy);
  CZentaraView* pasted = OpenNewChart(false);
  CZTBox* target = TopOf(pasted);
  ASSERT_TRUE(target);
  XProject* into = otherDocument->GetXProject();
  const auto fieldCount = [into] {
    XPtr<XIterator> all;
    into->EnumFieldDefs(&all);
    return all ? int(all->GetSize()) : 0;
  };
  const int boxes = int(Boxes(pasted).size()), fields = fieldCount();
  for (const bool ok : {false, true}) {
    pasted->SetActiveElement(target, true, false, true);
    doctest::CShownBoxes shown;
    bool opened = false;
    WhenMapFieldsShows(
        [ok](CMapFieldDlg& dialog) {
          // The photo field has no partner: it comes along as a new field.
          for (CSrcFieldList& left = dialog.UnmappedList(); left.GetItemCount() > 0;)
            dialog.MapSourceAt(-1, reinterpret_cast<XChFieldDef*>(left.GetItemData(0)));
          dialog.SendMessage(WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
        },
        &opened);
    Run(pasted, kPaste);
    Pump();
    EXPECT_TRUE(opened) << ok;
    EXPECT_TRUE(shown.texts.empty()) << ok;
    if (!ok) {
      EXPECT_EQ(int(Boxes(pasted).size()), boxes);
      EXPECT_EQ(UndoCount(into), 0);
      EXPECT_EQ(fieldCount(), fields);
    } else {
      EXPECT_GT(int(Boxes(pasted).size()), boxes);
      EXPECT_EQ(UndoCount(into), 1);
      EXPECT_GT(fieldCount(), fields);
    }
  }
  // One undo takes the boxes and the new fields back.
  Run(pasted, kUndo);
  Pump();
  EXPECT_EQ(fieldCount(), fields);
  EXPECT_EQ(int(Boxes(pasted).size()), boxes);
}

TEST_F(ChartClipboardTest, AFloatingObjectPastesATenthOfAnInchRightOfAndBelowItsOriginal) {
  CZTFreeObj* shape = DrawRectangle();
  ASSERT_TRUE(shape);
  const CDRect original = shape->GetDrawRect();
  Select(view, {shape});
  Run(view, kCopy);
  CSrvItemSpecInfo info;
  ASSERT_TRUE(CZentaraDocBase::GetClipboardChartDescription(info));
  EXPECT_FALSE(info.m_bFromList);
  EXPECT_TRUE(info.m_bFromSelection);
  // Floating objects paste without an active box.
  view->ClearSelection(false, true);
  ASSERT_TRUE(StateIn(view, kPaste).enabled);
  const int objects = FreeObjects(), steps = Steps();
  Run(view, kPaste);
  Pump();
  EXPECT_EQ(FreeObjects(), objects + 1);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Paste floating object(s)");
  ASSERT_EQ(view->GetSelection()->GetSelectionList().GetCount(), 1);
  const CDRect copy = view->GetSelection()->GetSelectionList().GetAt(0)->GetDrawRect();
  EXPECT_NEAR(copy.left, original.left + 0.1, 1e-6);
  EXPECT_NEAR(copy.top, original.top + 0.1, 1e-6);
  EXPECT_NEAR(copy.right - copy.left, original.right - original.left, 1e-6);
  const XPtr<vlx::XObj> made(view->GetSelection()->GetSelectionList().GetAt(0)->GetXObj());
  Run(view, kUndo);
  Pump();
  ASSERT_TRUE(dynamic_cast<XObject*>(made.get()));
  EXPECT_TRUE(dynamic_cast<XObject*>(made.get())->IsDeleted());
}

TEST_F(ChartClipboardTest, PastedTablesAndLegendsKeepTheirContents) {
  XChSubChart* subChart = view->GetXSubChart();
  XPtr<XChart> chart;
  ASSERT_TRUE(subChart && subChart->GetChart(&chart) >= 0 && chart);
  constexpr LONG kLegend = 1, kTable = 2;
  XPtr<XChDrawing> table, legend;
  CZTModel& model = document->GetModel();
  {
    CZTTransaction setUp(&model, u"Set up");
    const auto boxDrawing = [&](LONG content, double left) {
      XPtr<XChDrawing> made;
      chart->CreateDrawing(&made, subChart, content);
      CDrawingStyle box(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_TOP | CDrawingStyle::M_LEFT |
                        CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
      box.drawingType = 2;
      box.rect = {left, 0.5, left + 1, 1};
      EXPECT_TRUE(made && model.DoCommandOnObject(made.get(), MakeProperty(XP_DRAWING, box).get(), 6, 0));
      return made;
    };
    table = boxDrawing(kTable, 0.5);
    legend = boxDrawing(kLegend, 2);
    ASSERT_TRUE(table && legend);
    ASSERT_TRUE(table->GetTable() && legend->GetLegend());
    CDrawingTableStyle grid(CDrawingTableStyle::M_COLUMN_COUNT | CDrawingTableStyle::M_ROW_COUNT);
    grid.columnCount = 2;
    grid.rowCount = 3;
    ASSERT_TRUE(model.DoCommandOnObject(table->GetTable(), MakeProperty(XP_DRAWING_TABLE, grid).get(), 6, 0));
    XPtr<XChDrawingTableItem> cell;
    ASSERT_TRUE(table->GetTable()->GetItem(2, 1, &cell) && cell);
    CDrawingTableItemStyle text(CDrawingTableItemStyle::M_CELL_VALUE);
    text.cellValue.SetString(u"Budget");
    ASSERT_TRUE(model.DoCommandOnObject(cell.get(), MakeProperty(XP_DRAWING_TABLE_ITEM, text).get(), 6, 0));
    for (int i = 0; i < 2; ++i) {
      XPtr<XChDrawingLegendItem> item;
      ASSERT_TRUE(legend->GetLegend()->AddItem(&item) && item);
    }
  }
  Pump();
  std::vector<CZTElement*> copied;
  for (XChDrawing* drawing : {table.get(), legend.get()})
    copied.push_back(view->GetZTChart()->Find(static_cast<vlx::XObj*>(drawing), true));
  ASSERT_TRUE(copied[0] && copied[1]);
  Select(view, copied);
  Run(view, kCopy);
  view->ClearSelection(false, true);
  Run(view, kPaste);
  Pump();

  const CZTElementList& pastedList = view->GetSelection()->GetSelectionList();
  ASSERT_EQ(pastedList.GetCount(), 2);
  XChDrawingTable* pastedTable = nullptr;
  XChDrawingLegend* pastedLegend = nullptr;
  for (int i = 0; i < 2; ++i) {
    auto* drawing = dynamic_cast<XChDrawing*>(pastedList.GetAt(i)->GetXObj());
    ASSERT_TRUE(drawing);
    if (drawing->GetTable()) pastedTable = drawing->GetTable();
    if (drawing->GetLegend()) pastedLegend = drawing->GetLegend();
  }
  ASSERT_TRUE(pastedTable && pastedLegend);
  CDrawingTableStyle pastedGrid;
  ASSERT_TRUE(pastedTable->GetTableStyle(pastedGrid));
  EXPECT_EQ(pastedGrid.columnCount, 2);
  EXPECT_EQ(pastedGrid.rowCount, 3);
  XPtr<XChDrawingTableItem> pastedCell;
  ASSERT_TRUE(pastedTable->GetItem(2, 1, &pastedCell) && pastedCell);
  XVariant cellText;
  pastedCell->GetText(cellText, false);
  ASSERT_EQ(cellText.Tag(), XVariant::kText);
  EXPECT_EQ(std::u16string(cellText.GetText()), u"Budget");
  XPtr<XIterator> items;
  pastedLegend->EnumItems(&items);
  ASSERT_TRUE(items);
  EXPECT_EQ(items->GetSize(), 2);
}

TEST_F(ChartClipboardTest, TextOfAnotherProgramPastesAsATextBoxInTheMiddleOfTheWindow) {
  QGuiApplication::clipboard()->setText("Quarterly review");
  view->ClearSelection(false, true);
  ASSERT_TRUE(StateIn(view, kPaste).enabled);
  const int objects = FreeObjects(), steps = Steps();
  Run(view, kPaste);
  Pump();
  EXPECT_EQ(FreeObjects(), objects + 1);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Paste text object");
  CZTFreeObj* made = LastMade();
  ASSERT_TRUE(made);
  XVariant text;
  ASSERT_TRUE(dynamic_cast<XChDrawing*>(made->GetXObj())->GetPlainText(text, view->GetXSubChart()));
  EXPECT_EQ(std::u16string(text.GetText()), u"Quarterly review");
  // Stored 0.5 inch square, centred in the window; the box shown grows to its text.
  const CDoubleRect rect = StoredRect(made->GetXObj());
  EXPECT_NEAR(rect.right - rect.left, 0.5, 1e-6);
  EXPECT_NEAR(rect.bottom - rect.top, 0.5, 1e-6);
  CDPoint centre(view->GetClientRect().CenterPoint().x, view->GetClientRect().CenterPoint().y);
  view->DPtoABS(centre);
  const CDRect shown = made->GetDrawRect();
  EXPECT_TRUE(shown.left < centre.x && centre.x < shown.right && shown.top < centre.y && centre.y < shown.bottom);
  EXPECT_LT(shown.left, centre.x - 0.2);
  EXPECT_LT(shown.top, centre.y - 0.2);
}

TEST_F(ChartClipboardTest, AFreeObjectCopiedByItselfAlsoGivesOtherProgramsItsText) {
  QGuiApplication::clipboard()->setText("Quarterly review");
  view->ClearSelection(false, true);
  Run(view, kPaste);
  Pump();
  CZTFreeObj* made = LastMade();
  ASSERT_TRUE(made);
  CZTBox* top = TopOf(view);
  ASSERT_TRUE(top);
  struct Case {
    const char* what;
    std::vector<CZTElement*> selected;
    bool text;
  } const cases[] = {
      {"the text box alone", {made}, true},
      {"the text box with a box", {made, top}, false},
  };
  for (const Case& c : cases) {
    QGuiApplication::clipboard()->clear();
    view->ClearSelection(false, true);
    Select(view, c.selected);
    Run(view, kCopy);
    EXPECT_TRUE(IsClipboardFormatAvailable(CZentaraDocBase::m_cfChart)) << c.what;
    EXPECT_EQ(QGuiApplication::clipboard()->text() == "Quarterly review", c.text) << c.what;
  }
}

TEST_F(ChartClipboardTest, APictureOfAnotherProgramPastesAsAPictureObjectOfItsSize) {
  QImage image(192, 96, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  image.setDotsPerMeterX(3780), image.setDotsPerMeterY(3780);  // 96 dots an inch
  auto* mime = new QMimeData;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  mime->setData("image/png", png);
  QGuiApplication::clipboard()->setMimeData(mime);
  ASSERT_TRUE(StateIn(view, kPaste).enabled);
  const int objects = FreeObjects(), steps = Steps();
  Run(view, kPaste);
  Pump();
  EXPECT_EQ(FreeObjects(), objects + 1);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Paste picture");
  CZTFreeObj* made = LastMade();
  ASSERT_TRUE(made);
  const CDoubleRect rect = StoredRect(made->GetXObj());
  EXPECT_NEAR(rect.right - rect.left, 2.0, 1e-3);
  EXPECT_NEAR(rect.bottom - rect.top, 1.0, 1e-3);
}

TEST_F(ChartClipboardTest, ABitmapPastesAsAPictureObjectAndOneClaimingMoreRowsThanItsBytesPastesNothing) {
  QImage image(192, 96, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  image.setDotsPerMeterX(3780), image.setDotsPerMeterY(3780);
  QByteArray file;
  QBuffer buffer(&file);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "BMP"));
  // The bitmap without its 14-byte file header; the height is the header's third 32-bit word.
  const std::vector<BYTE> dib(file.begin() + 14, file.end());
  std::vector<BYTE> taller = dib;
  taller[8] = 0, taller[9] = 0x10;  // 4096 rows
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
    bool pasted;
  } const cases[] = {{"whole", dib, true}, {"more rows than its bytes", taller, false}};
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_DIB, c.bytes);
    CloseClipboard();
    doctest::CShownBoxes shown;
    const int objects = FreeObjects(), steps = Steps();
    Run(view, kPaste);
    Pump();
    EXPECT_TRUE(shown.texts.empty()) << c.what;
    EXPECT_EQ(FreeObjects(), objects + (c.pasted ? 1 : 0)) << c.what;
    EXPECT_EQ(Steps(), steps + (c.pasted ? 1 : 0)) << c.what;
    if (!c.pasted) continue;
    const CDoubleRect rect = StoredRect(LastMade()->GetXObj());
    EXPECT_NEAR(rect.right - rect.left, 2.0, 1e-3) << c.what;
    EXPECT_NEAR(rect.bottom - rect.top, 1.0, 1e-3) << c.what;
  }
}

TEST_F(ChartClipboardTest, AnEnhancedMetafileOfAnotherProgramPastesAsAPictureObjectAndADamagedOneDoesNot) {
  // A frame of 2 x 1 inch (0.01 mm units) with a rectangle in it.
  CMetaFileDC recorder;
  const RECT frame{0, 0, 5080, 2540};
  ASSERT_TRUE(recorder.CreateEnhanced(nullptr, nullptr, &frame, nullptr));
  recorder.Rectangle(10, 10, 100, 50);
  HENHMETAFILE metafile = recorder.CloseEnhanced();
  ASSERT_TRUE(metafile);
  std::vector<BYTE> bits(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, UINT(bits.size()), bits.data());
  DeleteEnhMetaFile(metafile);
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    bool pasted;
  } const cases[] = {
      {"whole", bits, true},
      {"cut inside its header", std::vector<BYTE>(bits.begin(), bits.begin() + 40), false},
  };
  for (const Case& c : cases) {
    auto* mime = new QMimeData;
    mime->setData("image/x-emf", QByteArray(reinterpret_cast<const char*>(c.bytes.data()), qsizetype(c.bytes.size())));
    QGuiApplication::clipboard()->setMimeData(mime);
    ASSERT_TRUE(StateIn(view, kPaste).enabled) << c.name;
    const int objects = FreeObjects(), steps = Steps();
    Run(view, kPaste);
    Pump();
    EXPECT_EQ(FreeObjects(), objects + (c.pasted ? 1 : 0)) << c.name;
    EXPECT_EQ(Steps(), steps + (c.pasted ? 1 : 0)) << c.name;
    if (!c.pasted) continue;
    EXPECT_EQ(LastStep(document->GetXProject()), u"Paste picture") << c.name;
    CZTFreeObj* made = LastMade();
    ASSERT_TRUE(made) << c.name;
    const CDoubleRect rect = StoredRect(made->GetXObj());
    EXPECT_NEAR(rect.right - rect.left, 2.0, 0.02) << c.name;
    EXPECT_NEAR(rect.bottom - rect.top, 1.0, 0.02) << c.name;
  }
}

TEST_F(ChartClipboardTest, PasteFormatTakesTheLookButNeitherBranchLayoutNorSpacing) {
  constexpr UINT kCopyFormat = 32899;
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  const auto children = ChildrenOf(manager->GetXPosition());
  XChPosition* from = manager->GetXPosition();
  XChPosition* to = children[0].get();
  // The source's own line colour and branch layout, set apart from the target's.
  CZTModel& model = document->GetModel();
  {
    CZTTransaction step(&model, u"set up");
    CBoxStyle look(CBoxStyle::M_LINE_COLOR);
    look.lineColor = 0x00123456;
    model.DoCommandOnObject(from, MakeProperty(XP_BOX, look).get(), 0, 0);
    CBranchLayout branch(CBranchLayout::M_STYLE);
    branch.style = 3;
    model.DoCommandOnObject(from, MakeProperty(XP_BRANCH_LAYOUT, branch).get(), 0, 0);
  }
  Pump();
  CBranchLayout before;
  ASSERT_TRUE(to->GetBranchLayout(before));
  view->SetActiveElement(BoxOf(view, from), true, false, true);
  ASSERT_TRUE(StateIn(view, kCopyFormat).enabled);
  Run(view, kCopyFormat);
  ASSERT_TRUE(IsClipboardFormatAvailable(CZentaraDocBase::m_cfSetup));
  view->SetActiveElement(BoxOf(view, to), true, false, true);
  ASSERT_TRUE(StateIn(view, kPaste).enabled);
  const int steps = Steps();
  Run(view, kPaste);
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Paste Format");
  CBoxStyle look(CBoxStyle::M_LINE_COLOR);
  ASSERT_TRUE(to->GetBoxStyle(look, 0));
  EXPECT_EQ(look.lineColor, COLORREF(0x00123456));
  CBranchLayout after;
  ASSERT_TRUE(to->GetBranchLayout(after));
  EXPECT_EQ(after.style, before.style);
}

TEST_F(ChartClipboardTest, PasteContentsAsksOnceForFilledBoxesAndCancelLeavesThemAsTheyWere) {
  constexpr UINT kCopyContents = 32921;
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  const auto children = ChildrenOf(manager->GetXPosition());
  const auto firstText = [this](XChPosition* position) {
    CZTBox* box = BoxOf(view, position);
    return box && box->GetFirstField() ? FieldText(box->GetFirstField()->GetXField()) : u"";
  };
  const std::u16string source = firstText(manager->GetXPosition());
  const std::u16string one = firstText(children[0].get()), two = firstText(children[1].get());
  ASSERT_FALSE(source.empty() || one.empty() || two.empty());
  ASSERT_NE(one, source);
  view->SetActiveElement(manager, true, false, true);
  Run(view, kCopyContents);
  std::vector<BYTE> unicode;
  ASSERT_TRUE(GetClipboardBytes(CF_UNICODETEXT, unicode, 1 << 20));
  EXPECT_NE(std::u16string(reinterpret_cast<const char16_t*>(unicode.data())).find(source), std::u16string::npos);
  struct Case {
    int answer;
    bool changed;
  } const cases[] = {{IDCANCEL, false}, {IDYES, true}};
  for (const Case& c : cases) {
    Select(view, {BoxOf(view, children[0].get()), BoxOf(view, children[1].get())});
    int asked = 0;
    CMessageBoxScript answer([&](const MessageBoxRequest& request) {
      asked += ToUtf8(request.text.str()).find("Replace all fields") != std::string::npos;
      return c.answer;
    });
    const int steps = Steps();
    Run(view, kPaste);
    Pump();
    EXPECT_EQ(asked, 1) << c.answer;
    EXPECT_EQ(Steps(), steps + (c.changed ? 1 : 0)) << c.answer;
    EXPECT_EQ(firstText(children[0].get()), c.changed ? source : one) << c.answer;
    EXPECT_EQ(firstText(children[1].get()), c.changed ? source : two) << c.answer;
  }
  EXPECT_EQ(LastStep(document->GetXProject()), u"Paste contents");
  // Empty boxes take the values without a question.
  XPtr<XChPosition> fresh;
  ASSERT_TRUE(document->GetModel().CreateNewBox(15, children[0].get(), &fresh, false) && fresh);
  Pump();
  ASSERT_TRUE(BoxOf(view, fresh.get()));
  Select(view, {BoxOf(view, fresh.get())});
  int asked = 0;
  CMessageBoxScript answer([&](const MessageBoxRequest&) { return ++asked, IDCANCEL; });
  Run(view, kPaste);
  Pump();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(firstText(fresh.get()), source);
}

TEST(CopiedSubChartName, TheFirstFreeNameInAnyLetterCase) {
  struct Case {
    std::vector<std::u16string> names;  // the chart's sub-charts, the new copy among them
    std::u16string expected;
  } const cases[] = {
      {{u"Main", u"Copy"}, u"Sales"},
      {{u"Main", u"Sales", u"new"}, u"Sales_Copy"},
      {{u"Main", u"Sales", u"Sales_Copy", u"new"}, u"Sales_Copy2"},
      {{u"Main", u"SALES", u"SALES_COPY", u"new"}, u"Sales_Copy2"},
      {{u"Main", u"Sales", u"Sales_Copy", u"Sales_Copy2", u"Sales_Copy4", u"new", u"x"}, u"Sales_Copy3"},
      {{u"Sales", u"Sales_Copy", u"Sales_Copy99999999999999999999", u"new"}, u"Sales_Copy2"},
      {{u"Sales", u"Sales_Copy", u"Sales_Copy-2", u"Sales_Copy 2", u"new"}, u"Sales_Copy3"},
      {{u"Sales", u"Sales_Copyist", u"new"}, u"Sales_Copy"},
  };
  for (const Case& c : cases) {
    std::vector<CString> names;
    for (const auto& name : c.names) names.emplace_back(name.c_str());
    EXPECT_EQ(CopiedSubChartName(u"Sales", names).str(), c.expected) << ToUtf8(c.expected);
  }
}

TEST(PastedFloatingObject, IsMovedAndKeptInsideTheChartOnItsAlignmentsSide) {
  // A chart of 10 x 8 inches with a title of 1 inch; the object is 2 x 1 inches.
  struct Case {
    int horizontal, vertical;
    CDoubleRect from;
    CDPoint by;
    CDoubleRect expected;
  } const cases[] = {
      {0, 0, {1, 1, 3, 2}, {0.1, 0.1}, {1.1, 1.1, 3.1, 2.1}},
      {0, 0, {9, 7.5, 11, 8.5}, {0, 0}, {8, 7, 10, 8}},
      // Past the aligned side alone it stays where it is.
      {0, 0, {-1, -1, 1, 0}, {0, 0}, {-1, -1, 1, 0}},
      {1, 32, {4.5, 3.5, 6.5, 4.5}, {0, 0}, {3, 3, 5, 4}},
      {1, 32, {-6, -5, -4, -4}, {0, 0}, {-6, -5, -4, -4}},
      {2, 48, {-1, -0.5, 1, 0.5}, {0, 0}, {-1, -0.5, 1, 0.5}},
      {2, 48, {-11, -9, -9, -8}, {0, 0}, {-10, -8, -8, -7}},
      {0, 16, {1, 6.5, 3, 7.5}, {0, 0}, {1, 6, 3, 7}},
      // Wider than the chart: the alignment's side wins.
      {0, 0, {0, 0, 12, 1}, {0, 0}, {0, 0, 12, 1}},
      {2, 48, {-12, -1, 0, 0}, {0, 0}, {-12, -1, 0, 0}},
      {3, 7, {20, 20, 22, 21}, {0.1, 0.1}, {20.1, 20.1, 22.1, 21.1}},
  };
  for (const Case& c : cases) {
    CDoubleRect rect = c.from;
    CDrawingCopier::KeepInsideChart(rect, c.by, 10, 8, 1, c.horizontal, c.vertical);
    const std::string where = std::to_string(c.horizontal) + "/" + std::to_string(c.vertical) + " from " +
                              std::to_string(c.from.left) + "," + std::to_string(c.from.top);
    EXPECT_NEAR(rect.left, c.expected.left, 1e-9) << where;
    EXPECT_NEAR(rect.top, c.expected.top, 1e-9) << where;
    EXPECT_NEAR(rect.right, c.expected.right, 1e-9) << where;
    EXPECT_NEAR(rect.bottom, c.expected.bottom, 1e-9) << where;
  }
}

}  // namespace
}  // namespace chartwin

namespace chartwin {
namespace {

// The members of each of the position's side groups, in order; empty for a position without.
std::vector<size_t> SideGroupSizes(XChPosition* position) {
  constexpr LONG kSideGroup = 6;
  std::vector<size_t> sizes;
  for (const XPtr<XChPosition>& child : ChildrenOf(position))
    if (child->GetKind() == kSideGroup) sizes.push_back(ChildrenOf(child.get()).size());
  return sizes;
}

TEST_F(ChartClipboardTest, SideGroupsArePastedAsGroupsWithTheirMembers) {
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  XPtr<XChPosition> head(manager->GetXPosition());
  XPtr<XChPosition> group, member;
  ASSERT_TRUE(head->CreateGroup(&group, false) && group);
  ASSERT_TRUE(head->Insert(2, &member) && member);
  document->GetXProject()->ClearUndoHistory(true, true);
  // A window of the chart as it now is.
  Close(view);
  view = Open();
  const std::vector<size_t> groups = SideGroupSizes(head.get());
  ASSERT_EQ(groups.size(), 2u);
  std::vector<CZTElement*> branch{BoxOf(view, head.get())};
  for (const XPtr<XChPosition>& side : ChildrenOf(head.get()))
    for (const XPtr<XChPosition>& box : ChildrenOf(side.get())) branch.push_back(BoxOf(view, box.get()));
  ASSERT_EQ(branch.size(), 4u);
  ASSERT_TRUE(std::all_of(branch.begin(), branch.end(), [](CZTElement* box) { return box != nullptr; }));
  Select(view, branch);
  Run(view, kCopy);

  CZentaraView* pasted = OpenNewChart();
  CZTBox* target = TopOf(pasted);
  ASSERT_TRUE(target);
  XPtr<XChPosition> top(target->GetXPosition());
  pasted->SetActiveElement(target, true, false, true);
  const int boxes = int(Boxes(pasted).size());
  Run(pasted, kPaste);
  Pump();
  const auto made = ChildrenOf(top.get());
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(SideGroupSizes(made[0].get()), groups);
  EXPECT_EQ(int(Boxes(pasted).size()), boxes + 4);
  Run(pasted, kUndo);
  Pump();
  EXPECT_TRUE(ChildrenOf(top.get()).empty());
}

TEST_F(ChartClipboardTest, CoManagersArePastedAsCoManagersSharingTheirSubordinates) {
  constexpr LONG kCoManagerGroup = 1, kCoManager = 2;
  // The kinds of the children, with the number of each one's own children.
  const auto shapeOf = [&](XChPosition* position) {
    std::vector<std::pair<LONG, size_t>> shape;
    for (const XPtr<XChPosition>& child : ChildrenOf(position)) shape.emplace_back(child->GetKind(), ChildrenOf(child.get()).size());
    return shape;
  };
  XPtr<XChPosition> head;
  for (CZTBox* box : Boxes(view))
    if (XChPosition* position = box->GetXPosition(); position && !head) {
      const auto children = ChildrenOf(position);
      if (!children.empty() && children.front()->GetKind() == kCoManagerGroup) head = XPtr<XChPosition>(position);
    }
  ASSERT_TRUE(head);
  const auto shape = shapeOf(head.get());
  ASSERT_GE(shape.size(), 2u);
  ASSERT_EQ(shape[1].first, kCoManager);
  std::vector<CZTElement*> branch;
  const std::function<void(XChPosition*)> collect = [&](XChPosition* position) {
    if (CZTBox* box = BoxOf(view, position)) branch.push_back(box);
    for (const XPtr<XChPosition>& child : ChildrenOf(position)) collect(child.get());
  };
  collect(head.get());
  Select(view, branch);
  Run(view, kCopy);

  CZentaraView* pasted = OpenNewChart();
  CZTBox* target = TopOf(pasted);
  ASSERT_TRUE(target);
  XPtr<XChPosition> top(target->GetXPosition());
  pasted->SetActiveElement(target, true, false, true);
  const int boxes = int(Boxes(pasted).size());
  Run(pasted, kPaste);
  Pump();
  const auto made = ChildrenOf(top.get());
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(shapeOf(made[0].get()), shape);
  EXPECT_EQ(int(Boxes(pasted).size()), boxes + int(branch.size()));
  Run(pasted, kUndo);
  Pump();
  EXPECT_TRUE(ChildrenOf(top.get()).empty());
}

TEST_F(ChartClipboardTest, ASubChartPastesWithItsDrawingsAuxiliaryLinesAndTitlesInThePasteStep) {
  CZTBox* split = nullptr;
  for (CZTBox* box : Boxes(view))
    if (!split && box->IsSelectable() && box->GetChildSubChart()) split = box;
  ASSERT_TRUE(split);
  XPtr<XChSubChart> below;
  XPtr<XChPosition> root;
  ASSERT_TRUE(split->GetXPosition()->GetOpenedSubChart(&below, &root) && below && root);
  std::vector<XPtr<XChPosition>> inside;
  const std::function<void(XChPosition*)> collect = [&](XChPosition* position) {
    for (const XPtr<XChPosition>& child : ChildrenOf(position)) inside.push_back(child), collect(child.get());
  };
  collect(root.get());
  ASSERT_GE(inside.size(), 2u);
  // The sub-chart gets a drawing bound to one of its boxes, a line between two, and a title.
  CZTModel& model = document->GetModel();
  {
    CZTTransaction setUp(&model, u"Set up");
    ASSERT_TRUE(model.InsertAuxLine(nullptr, inside[0].get(), inside[1].get(), 1, 2));
    XPtr<XChDrawing> drawing;
    below->CreateDrawing(&drawing, 0);
    ASSERT_TRUE(drawing);
    CDrawingStyle bound(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_BINDING | CDrawingStyle::M_TOP |
                        CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
    bound.drawingType = 2;
    bound.binding = BIND_BOX;
    bound.anchor = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(inside[1].get()));
    bound.rect = {1, 1, 2, 1.5};
    ASSERT_TRUE(model.DoCommandOnObject(drawing.get(), MakeProperty(XP_DRAWING, bound).get(), 6, 0));
    XPtr<XChSubTitle> title;
    ASSERT_TRUE(below->GetSubTitle(0, &title) && title);
    document->GetXProject()->ExecuteCommand(XCommand(u"Field office", static_cast<vlx::XObj*>(title.get())));
  }
  Pump();
  Select(view, {split});
  Run(view, kCopy);

  CZentaraView* pasted = OpenNewChart();
  CZTBox* target = TopOf(pasted);
  ASSERT_TRUE(target);
  XPtr<XChPosition> top(target->GetXPosition());
  pasted->SetActiveElement(target, true, false, true);
  const int steps = UndoCount(otherDocument->GetXProject());
  Run(pasted, kPaste);
  Pump();
  EXPECT_EQ(UndoCount(otherDocument->GetXProject()), steps + 1);
  const auto made = ChildrenOf(top.get());
  ASSERT_EQ(made.size(), 1u);
  XPtr<XChSubChart> copy;
  XPtr<XChPosition> copyRoot;
  ASSERT_TRUE(made[0]->GetOpenedSubChart(&copy, &copyRoot) && copy);
  const auto objectsOf = [](XIterator* list) {
    std::vector<XPtr<vlx::XObj>> objects;
    for (XPtr<vlx::XObj> next; list && list->GetNext(&next);) objects.push_back(next);
    return objects;
  };
  XPtr<XIterator> drawings, lines;
  copy->EnumBoundDrawings(&drawings);
  copy->EnumAuxLines(&lines);
  const auto madeDrawings = objectsOf(drawings.get()), madeLines = objectsOf(lines.get());
  ASSERT_EQ(madeDrawings.size(), 1u);
  const XPtr<XProperty> drawn = ReadProperty(madeDrawings[0].get(), XP_DRAWING);
  const auto& style = dynamic_cast<CDrawingStyle&>(*drawn);
  EXPECT_EQ(style.binding, BIND_BOX);
  auto* anchor = dynamic_cast<XChPosition*>(style.anchor.get());
  ASSERT_TRUE(anchor);
  EXPECT_EQ(PersonName(anchor), PersonName(inside[1].get()));
  XPtr<XChSubChart> anchorIn;
  EXPECT_TRUE(anchor->GetSubChart(&anchorIn) && anchorIn.get() == copy.get());
  EXPECT_NEAR(style.rect.right - style.rect.left, 1, 1e-6);
  ASSERT_EQ(madeLines.size(), 1u);
  CAuxLineStyle ends(0xF81);
  ASSERT_TRUE(dynamic_cast<XChAuxLine*>(madeLines[0].get())->GetAuxLineStyle(ends));
  for (const XPtr<vlx::XObj>& end : {ends.positionOne, ends.positionTwo}) {
    auto* box = dynamic_cast<XChAuxBox*>(end.get());
    EXPECT_TRUE(box && box->GetBoxIn(copy.get()));
  }
  EXPECT_EQ(ends.edgeOne, 1);
  EXPECT_EQ(ends.edgeTwo, 2);
  XPtr<XChSubTitle> title;
  ASSERT_TRUE(copy->GetSubTitle(0, &title) && title);
  XVariant text;
  title->GetPlainText(text, false);
  EXPECT_EQ(std::u16string(text.GetText()), u"Field office");

  Run(pasted, kUndo);
  Pump();
  EXPECT_EQ(UndoCount(otherDocument->GetXProject()), steps);
  EXPECT_TRUE(ChildrenOf(top.get()).empty());
  for (const XPtr<vlx::XObj>& object : {madeDrawings[0], madeLines[0], XPtr<vlx::XObj>(static_cast<vlx::XObj*>(copy.get()))})
    EXPECT_TRUE(dynamic_cast<XObject*>(object.get())->IsDeleted());
}

}  // namespace
}  // namespace chartwin

namespace chartwin {
namespace {

constexpr UINT kCopyFormat = 32899, kCopyContents = 32921;
constexpr COLORREF kCopiedLine = 0x00123456;

class BoxDataPasteTest : public ChartClipboardTest {
protected:
  void SetUp() override {
    ChartClipboardTest::SetUp();
    CZTBox* manager = ManagerOfTwo();
    ASSERT_TRUE(manager);
    source = XPtr<XChPosition>(manager->GetXPosition());
    target = ChildrenOf(source.get())[0];
    CZTModel& model = document->GetModel();
    {
      CZTTransaction step(&model, u"set up");
      CBoxStyle look(CBoxStyle::M_LINE_COLOR);
      look.lineColor = kCopiedLine;
      model.DoCommandOnObject(source.get(), MakeProperty(XP_BOX, look).get(), 0, 0);
    }
    Pump();
  }
  // What Copy Format or Copy Contents of the source box put under the format.
  std::vector<BYTE> CopiedBy(UINT command, CLIPFORMAT format) {
    view->SetActiveElement(BoxOf(view, source.get()), true, false, true);
    Run(view, command);
    std::vector<BYTE> bytes;
    EXPECT_TRUE(GetClipboardBytes(format, bytes, CZentaraDocBase::kMaxClipboardContents));
    return bytes;
  }
  COLORREF TargetLine() {
    CBoxStyle look(CBoxStyle::M_LINE_COLOR);
    return target->GetBoxStyle(look, 0) ? look.lineColor : COLORREF(0);
  }
  // A text box pasted from another program.
  XPtr<vlx::XObj> PastedTextBox() {
    QGuiApplication::clipboard()->setText("Note");
    view->ClearSelection(false, true);
    Run(view, kPaste);
    Pump();
    CZTFreeObj* made = LastMade();
    return made ? XPtr<vlx::XObj>(made->GetXObj()) : XPtr<vlx::XObj>();
  }
  CZTElement* Shown(vlx::XObj* object) const { return view->GetZTChart()->Find(object, true); }
  // The boxes go before their project does.
  void TearDown() override {
    source.Release();
    target.Release();
    ChartClipboardTest::TearDown();
  }

  XPtr<XChPosition> source, target;
};

TEST_F(BoxDataPasteTest, APastedTextBoxHasNeitherShadowNorBorder) {
  const XPtr<vlx::XObj> note = PastedTextBox();
  ASSERT_TRUE(note);
  const XPtr<XProperty> shadow = ReadProperty(note.get(), XP_BOX_SHADOW), frame = ReadProperty(note.get(), XP_BOX);
  ASSERT_TRUE(shadow && frame);
  EXPECT_EQ(dynamic_cast<CShadowStyle&>(*shadow).style, SHADOW_NONE);
  EXPECT_EQ(dynamic_cast<CBoxStyle&>(*frame).style, BORDER_NONE);
}

TEST_F(BoxDataPasteTest, PasteTakesACopiedFormatBeforeCopiedContentsAndThoseBeforeChartContents) {
  const std::vector<BYTE> setup = CopiedBy(kCopyFormat, CZentaraDocBase::m_cfSetup);
  const std::vector<BYTE> contents = CopiedBy(kCopyContents, CZentaraDocBase::m_cfContent);
  Select(view, {BoxOf(view, source.get())});
  Run(view, kCopy);
  const std::vector<BYTE> chart = ClipboardChart();
  ASSERT_FALSE(setup.empty() || contents.empty() || chart.empty());
  struct Case {
    const char* what;
    bool withSetup, withContents;
    const char16_t* step;
  } const cases[] = {
      {"format, contents and chart", true, true, u"Paste Format"},
      {"contents and chart", false, true, u"Paste contents"},
      {"chart alone", false, false, u"Paste"},
  };
  CMessageBoxScript replaceAll([](const MessageBoxRequest&) { return IDYES; });
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    if (c.withSetup) SetClipboardData(CZentaraDocBase::m_cfSetup, setup);
    if (c.withContents) SetClipboardData(CZentaraDocBase::m_cfContent, contents);
    SetClipboardData(CZentaraDocBase::m_cfChart, chart);
    CloseClipboard();
    view->SetActiveElement(BoxOf(view, target.get()), true, false, true);
    const int steps = Steps();
    Run(view, kPaste);
    Pump();
    EXPECT_EQ(Steps(), steps + 1) << c.what;
    EXPECT_EQ(LastStep(document->GetXProject()), c.step) << c.what;
    Run(view, kUndo);
    Pump();
  }
}

// Copied contents go to selected boxes before any text beside them: Paste is offered only when
// a box is selected to take them.
TEST_F(BoxDataPasteTest, PasteOfCopiedContentsBesideTextNeedsASelectedBox) {
  const std::vector<BYTE> contents = CopiedBy(kCopyContents, CZentaraDocBase::m_cfContent);
  ASSERT_FALSE(contents.empty());
  std::vector<BYTE> text;
  for (char16_t c : std::u16string(u"Note") + u'\0') text.push_back(BYTE(c)), text.push_back(BYTE(c >> 8));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CZentaraDocBase::m_cfContent, contents);
  SetClipboardData(CF_UNICODETEXT, text);
  CloseClipboard();
  view->ClearSelection(true, true);
  Pump();
  EXPECT_FALSE(StateIn(view, kPaste).enabled);
  const int steps = Steps(), objects = FreeObjects();
  Run(view, kPaste);
  Pump();
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(FreeObjects(), objects);
  Select(view, {BoxOf(view, target.get())});
  EXPECT_TRUE(StateIn(view, kPaste).enabled);
}

TEST_F(BoxDataPasteTest, ACopiedFormatGoesOntoTheSelectedBoxesAndNeedsOneAmongThem) {
  const XPtr<vlx::XObj> note = PastedTextBox();
  ASSERT_TRUE(note);
  CopiedBy(kCopyFormat, CZentaraDocBase::m_cfSetup);
  const COLORREF before = TargetLine();
  ASSERT_NE(before, kCopiedLine);
  struct Case {
    const char* what;
    bool withBox;
  } const cases[] = {{"a free object alone", false}, {"a box and a free object", true}};
  for (const Case& c : cases) {
    std::vector<CZTElement*> selected{Shown(note.get())};
    if (c.withBox) selected.insert(selected.begin(), BoxOf(view, target.get()));
    ASSERT_TRUE(std::all_of(selected.begin(), selected.end(), [](CZTElement* e) { return e != nullptr; })) << c.what;
    Select(view, selected);
    const int steps = Steps(), objects = FreeObjects();
    Run(view, kPaste);
    Pump();
    EXPECT_EQ(Steps(), steps + (c.withBox ? 1 : 0)) << c.what;
    EXPECT_EQ(FreeObjects(), objects) << c.what;
    EXPECT_EQ(TargetLine(), c.withBox ? kCopiedLine : before) << c.what;
  }
}

TEST_F(BoxDataPasteTest, ADroppedFormatIsTheDropsOwnWhateverTheClipboardHolds) {
  const std::vector<BYTE> setup = CopiedBy(kCopyFormat, CZentaraDocBase::m_cfSetup);
  QGuiApplication::clipboard()->setText("Elsewhere");
  QMimeData dragged;
  const CString type = GetClipboardFormatMimeType(CZentaraDocBase::m_cfSetup);
  dragged.setData(QString::fromUtf16(type.GetString(), type.GetLength()),
                  QByteArray(reinterpret_cast<const char*>(setup.data()), qsizetype(setup.size())));
  dragged.setText("Format");
  COleDataObject data;
  data.Attach(&dragged);
  view->SetActiveElement(BoxOf(view, target.get()), true, false, true);
  const CPoint at(5, 5);
  EXPECT_EQ(Tool()->OnDragOver(&data, MK_CONTROL, at), DROPEFFECT_COPY);
  const int steps = Steps(), objects = FreeObjects();
  EXPECT_TRUE(Tool()->OnDrop(&data, &at, true));
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Paste Format");
  EXPECT_EQ(FreeObjects(), objects);
  EXPECT_EQ(TargetLine(), kCopiedLine);
}

}  // namespace
}  // namespace chartwin

namespace chartwin {
namespace {

XPtr<XChPerson> PersonOf(XChPosition* position) {
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  if (!position || !position->GetOffice(&office) || !office || !office->GetPerson(&person)) person.Release();
  return person;
}

std::vector<XPtr<XChPerson>> PersonsOf(XProject* project) {
  XPtr<XChSubChart> top;
  XPtr<XChScenario> scenario;
  XPtr<XIterator> persons;
  if (project->GetFirstSubChart(&top) && top) top->GetScenario(&scenario);
  if (scenario) scenario->EnumPersons(&persons);
  std::vector<XPtr<XChPerson>> all;
  for (XPtr<vlx::XObj> next; persons && persons->GetNext(&next);)
    if (auto* person = dynamic_cast<XChPerson*>(next.get())) all.emplace_back(person);
  return all;
}

class OtherChartPasteTest : public ChartClipboardTest {
protected:
  void SetUp() override {
    ChartClipboardTest::SetUp();
    CZTBox* manager = ManagerOfTwo();
    ASSERT_TRUE(manager);
    sampled = PersonOf(manager->GetXPosition());
    ASSERT_TRUE(sampled);
    OpenNewChart();
    ASSERT_TRUE(TopOf(other));
    top = XPtr<XChPosition>(TopOf(other)->GetXPosition());
  }
  // A new box under the position, shown in the view.
  XPtr<XChPosition> NewBoxUnder(CZentaraDoc& in, XChPosition* parent) {
    XPtr<XChPosition> made;
    EXPECT_TRUE(in.GetModel().CreateNewBox(15, parent, &made, false) && made);
    Pump();
    return made;
  }
  int OtherSteps() { return UndoCount(otherDocument->GetXProject()); }

  // The person and the box go before their projects do.
  void TearDown() override {
    sampled.Release();
    top.Release();
    ChartClipboardTest::TearDown();
  }

  XPtr<XChPerson> sampled;
  XPtr<XChPosition> top;
};

TEST_F(OtherChartPasteTest, APersonOfAnotherChartIsCopiedOnceAndItsTwinIsAssignedAfterwards) {
  EXPECT_EQ(view->FindMatchingPerson(sampled.get()).get(), sampled.get()) << "its own chart's person";
  EXPECT_FALSE(other->FindMatchingPerson(sampled.get()));
  CMessageBoxScript replaceAll([](const MessageBoxRequest&) { return IDYES; });
  int steps = OtherSteps();
  ASSERT_TRUE(other->PastePersonOnBox(BoxOf(other, top.get()), sampled.get()));
  Pump();
  EXPECT_EQ(OtherSteps(), steps + 1);
  EXPECT_EQ(LastStep(otherDocument->GetXProject()), u"Paste person");
  const XPtr<XChPerson> copy = PersonOf(top.get());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), sampled.get());
  EXPECT_EQ(dynamic_cast<XObject*>(copy.get())->GetName(), dynamic_cast<XObject*>(sampled.get())->GetName());
  EXPECT_TRUE(CZentaraView::PersonsHaveEqualData(copy.get(), sampled.get()));
  EXPECT_EQ(other->FindMatchingPerson(sampled.get()).get(), copy.get());

  // A second box takes the copy itself, in no step of its own.
  const XPtr<XChPosition> second = NewBoxUnder(*otherDocument, top.get());
  ASSERT_TRUE(BoxOf(other, second.get()));
  steps = OtherSteps();
  ASSERT_TRUE(other->PastePersonOnBox(BoxOf(other, second.get()), sampled.get()));
  Pump();
  EXPECT_EQ(PersonOf(second.get()).get(), copy.get());
  EXPECT_NE(LastStep(otherDocument->GetXProject()), u"Paste person");
  EXPECT_EQ(OtherSteps(), steps + 1);
}

TEST_F(OtherChartPasteTest, ADocumentOfOnePersonDropsItsTwinAndOneOfTwoPersonsDropsNothing) {
  CMessageBoxScript replaceAll([](const MessageBoxRequest&) { return IDYES; });
  ASSERT_LE(PersonsOf(otherDocument->GetXProject()).size(), 1u);
  ASSERT_TRUE(other->PastePersonOnBox(BoxOf(other, top.get()), sampled.get()));
  Pump();
  ASSERT_EQ(PersonsOf(otherDocument->GetXProject()).size(), 1u);
  // Back in the sample, the copy's twin is the person it was copied from.
  const XPtr<XChPosition> fresh = NewBoxUnder(*document, ChildrenOf(ManagerOfTwo()->GetXPosition())[0].get());
  ASSERT_TRUE(BoxOf(view, fresh.get()));
  const int persons = int(PersonsOf(document->GetXProject()).size());
  ASSERT_TRUE(view->DropSinglePersonDoc(BoxOf(view, fresh.get()), otherDocument->GetXProject()));
  Pump();
  EXPECT_EQ(PersonOf(fresh.get()).get(), sampled.get());
  EXPECT_EQ(int(PersonsOf(document->GetXProject()).size()), persons);

  XPtr<XChPerson> added;
  ASSERT_TRUE(otherDocument->GetModel().NewPerson(NewBoxUnder(*otherDocument, top.get()).get(), &added, nullptr));
  const XPtr<XChPosition> another = NewBoxUnder(*document, fresh.get());
  ASSERT_TRUE(BoxOf(view, another.get()));
  const int steps = Steps();
  const XPtr<XChPerson> own = PersonOf(another.get());
  EXPECT_FALSE(view->DropSinglePersonDoc(BoxOf(view, another.get()), otherDocument->GetXProject()));
  EXPECT_EQ(PersonOf(another.get()).get(), own.get());
  EXPECT_EQ(Steps(), steps);
}

// A box field of the schema, named, in the project; every box shows it.
XPtr<XChFieldDef> NewBoxField(CZentaraDoc& in, const WCHAR* name, EFieldSchema schema) {
  XProject* project = in.GetXProject();
  XPtr<XChFieldDef> field;
  EXPECT_GE(project->CreateFieldDef(&field, -1), 0);
  CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  kind.schema = schema;
  kind.owner = efoPosition;
  project->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, kind).get(), field.get()));
  project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
  project->ClearUndoHistory(true, true);
  return field;
}

XPtr<XChFieldVal> ShownValue(XChPosition* position, XChFieldDef* definition) {
  XPtr<XChField> shown;
  XPtr<XChFieldVal> value;
  if (!position->GetField(definition->GetId(), &shown) || !shown || !shown->GetFieldVal(&value)) value.Release();
  return value;
}

XVariant Money(LONGLONG amount) {
  XVariant value;
  value.SetMoney(amount);
  return value;
}

XVariant Number(double number) {
  XVariant value;
  value.SetDouble(number);
  return value;
}

XVariant Date(double day) {
  XVariant value;
  value.Reset(XVariant::kDate);
  value.SetDouble(day);
  return value;
}

TEST_F(OtherChartPasteTest, PastedValuesTakeTheTargetFieldsTypeOrLeaveTheTargetAsItWas) {
  XVariant text;
  text.SetString(u"$12.50");
  struct Case {
    const char* what;
    EFieldSchema from;
    XVariant value;
    EFieldSchema to;
    XVariant before, after;
  } const cases[] = {
      {"a number into money", efsNumber, Number(12.5), efsMoney, Money(70000), Money(125000)},
      {"a number beyond money's range", efsNumber, Number(1e18), efsMoney, Money(70000), Money(70000)},
      {"money into a number", efsMoney, Money(125000), efsNumber, Number(7), Number(12.5)},
      {"money into text", efsMoney, Money(125000), efsGeneral, XVariant(), text},
      {"a date into a number", efsDate, Date(45000), efsNumber, Number(7), Number(7)},
  };
  CMessageBoxScript replaceAll([](const MessageBoxRequest&) { return IDYES; });
  for (const Case& c : cases) {
    const XPtr<XChFieldDef> from = NewBoxField(*otherDocument, u"Source", c.from);
    const XPtr<XChFieldDef> to = NewBoxField(*document, u"Target", c.to);
    XChPosition* target = ChildrenOf(ManagerOfTwo()->GetXPosition())[0].get();
    const XPtr<XChFieldVal> source = ShownValue(top.get(), from.get()), into = ShownValue(target, to.get());
    ASSERT_TRUE(source && into) << c.what;
    ASSERT_TRUE(otherDocument->GetModel().ChangeContents(c.value, source.get(), 6, 0)) << c.what;
    if (!c.before.IsEmpty()) ASSERT_TRUE(document->GetModel().ChangeContents(c.before, into.get(), 6, 0)) << c.what;
    CFieldAssigner crossed(document->GetXProject(), otherDocument->GetXProject(), 1);
    crossed.SetAssign(to.get(), from.get());
    {
      CZTTransaction step(&document->GetModel(), u"Paste contents");
      EXPECT_TRUE(view->CopyPositionValues({target}, top.get(), crossed)) << c.what;
    }
    XVariant got;
    dynamic_cast<XObject*>(into.get())->GetValue(&got);
    EXPECT_EQ(got, c.after) << c.what << " tag " << got.Tag();
  }
}

TEST_F(OtherChartPasteTest, PicturesAreEqualByFileInAnyCaseByAddressExactlyAndByStoredBytes) {
  const auto png = [](Qt::GlobalColor colour) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<BYTE>(bytes.begin(), bytes.end());
  };
  XProject* one = document->GetXProject();
  XProject* two = otherDocument->GetXProject();
  const auto linked = [](XProject* project, const WCHAR* path, LONG kind) {
    XPtr<vlxpu::IPUPicture> picture;
    EXPECT_TRUE(project->CreatePictureFromFile(&picture, path, kind) && picture) << ToUtf8(path);
    return XPtr<vlx::XObj>(static_cast<vlx::XObj*>(picture.get()));
  };
  const auto stored = [](XProject* project, const std::vector<BYTE>& bytes) {
    XPtr<vlxpu::IPUPicture> picture;
    EXPECT_TRUE(project->CreatePictureFromData(&picture, IMG_PNG, DWORD(bytes.size()), bytes.data(), 0) && picture);
    return XPtr<vlx::XObj>(static_cast<vlx::XObj*>(picture.get()));
  };
  const XPtr<vlx::XObj> file = linked(one, u"/pictures/Ann.png", 1);
  struct Case {
    const char* what;
    XPtr<vlx::XObj> first, second;
    bool equal;
  } const cases[] = {
      {"the same picture", file, file, true},
      {"no second picture", file, {}, false},
      {"one file in another letter case", file, linked(two, u"/PICTURES/ann.PNG", 1), true},
      {"another file", file, linked(two, u"/pictures/Bob.png", 1), false},
      {"a file and an address of one text", file, linked(two, u"/pictures/Ann.png", 2), false},
      {"one address", linked(one, u"https://example.org/Ann.png", 2), linked(two, u"https://example.org/Ann.png", 2), true},
      {"an address in another letter case", linked(one, u"https://example.org/Ann.png", 2),
       linked(two, u"https://example.org/ann.png", 2), false},
      {"the same stored bytes", stored(one, png(Qt::red)), stored(two, png(Qt::red)), true},
      {"other stored bytes", stored(one, png(Qt::red)), stored(two, png(Qt::blue)), false},
  };
  for (const Case& c : cases) EXPECT_EQ(CZentaraView::ValuesEqual(c.first.get(), c.second.get()), c.equal) << c.what;
}

}  // namespace
}  // namespace chartwin
