// The Comments panel over a real view of the sample: edits written back through the host with
// only the style they changed, the host kinds' toolbars and editing, the panel's own notifications,
// inserting and deleting through the host, and what a paste and a copy keep.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QAbstractScrollArea>
#include <QImage>
#include <QMimeData>
#include <QTest>

#include <algorithm>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CommentFixture.h"
#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "VLZtsm/TSysData.h"
#include "XlBridge/Workbook.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/CommentPanel.h"
#include "ZTViewCtrl/ICommentsEdit.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "bars/StaticToolBar.h"
#include "panels/comments/CommentControl.h"
#include "panels/comments/CommentEditCtrl.h"
#include "view/PrintPreview.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Printer.h"
#include "platform/ui/PrinterRecords.h"
#include "platform/ui/WinApp.h"
#include "sheets/IXPropEvent.h"
#include "vlx/XIterator.h"
#include "vlx/XPropAgent.h"
#include "vlx/XUpdator.h"

namespace comment_panel_test {

// An update in which the given drawings changed, or only the persons.
class CCommentUpdate : public XUpdator, public vlx::CAutoObj {
public:
  CCommentUpdate(XProject* project, bool drawings) : m_project(project), m_drawings(drawings) {
    if (!drawings) m_classFlags[-8] = 0x4;
  }
  DWORD GetObjectFlags(vlx::XObj*) override { return 0; }
  bool EnumChanged(DWORD, LONG classId, XIterator**) override { return m_drawings && classId == -36; }
  XProject* GetProject() override { return m_project; }
  bool HasChanges() override { return true; }
  bool GetTypeChanges(std::map<vlx::XObj*, vlx::CTypeChange*>&) override { return false; }
  LONG GetHint() override { return 0; }
  LONG GetResult() override { return 0; }
  LPARAM GetSource() override { return 0; }
  double* GetArea(double area[4]) override { return area; }
  void Clear() override {}

private:
  XProject* m_project;
  bool m_drawings;
};

// The host: stores what the panel hands it in the project, and records it.
class CCommentsApp : public CWinApp, public CChartAppImpl, public CPrintDataHolder, public ICommentsEdit {
public:
  // The printer prints to a file, which a preview never writes; the print test prints into a
  // file of its own.
  CCommentsApp() : CWinApp(u"CommentPanelTest") {
    CPrintDataHolder::initInstance(this);
    CDevNames names;
    names.driver = u"CUPS";
    names.device = u"PDF";
    const std::filesystem::path unwritten =
        std::filesystem::temp_directory_path() / ("zt-comments-preview-" + std::to_string(::getpid())) / "preview.pdf";
    names.output = AfxFileOutput(FromUtf8(unwritten.string()));
    SetPrintData(CDevMode(u"PDF").ToBlock(), names.ToBlock());
  }
  ~CCommentsApp() override { CPrintDataHolder::exitInstance(); }
  IPrintDataHolder* getPrintDataHolder() override { return this; }
  CZTView* getActiveView() override { return active; }
  int GetAppKind() override { return kind; }
  ICommentsEdit* getICommentsEdit() override { return this; }

  bool insertComment(XChDrawing** comment) override {
    AddComment(project, chart, box, u"");
    NotifyItemsChanged(std::make_unique<CCommentUpdate>(project, true).get());
    XPtr<XIterator> drawings;
    chart->EnumBoundDrawings(&drawings);
    XPtr<vlx::XObj> last;
    for (XPtr<vlx::XObj> next; drawings && drawings->GetNext(&next);) last = next;
    auto* made = dynamic_cast<XChDrawing*>(last.get());
    if (made) XObjCopyRef(made, comment);
    return made != nullptr;
  }
  bool hasComment() override { return box != nullptr; }
  void deleteComment(CXObjList& comments) override {
    comments.Restart();
    for (XPtr<vlx::XObj> next; comments.GetNext(&next);) deleted.push_back(next.get());
  }
  bool changeCommentText(XChDrawing* comment, const WCHAR* text, XProperty* style) override {
    changes.push_back({comment, text, XPtr<XProperty>(style)});
    project->ExecuteCommand(XCommand(text, static_cast<vlx::XObj*>(comment)));
    // The project tells every panel of the change it made.
    NotifyItemsChanged(std::make_unique<CCommentUpdate>(project, true).get());
    return true;
  }
  bool editCommentFont(CStdPropList* properties) override {
    auto* style = dynamic_cast<CTextStyle*>(properties->Find(XP_TEXT));
    if (!style || !fontSheet) return false;
    fontSheet(*style);
    return properties->GetEvent()->onApply(properties, EApplyMode(0));
  }

  struct CChange {
    XChDrawing* comment;
    CString text;
    XPtr<XProperty> style;
  };
  CZTView* active = nullptr;
  int kind = 0;
  XProject* project = nullptr;
  XChart* chart = nullptr;
  XChPosition* box = nullptr;
  std::function<void(CTextStyle&)> fontSheet;
  std::vector<CChange> changes;
  std::vector<vlx::XObj*> deleted;
};

void SetPrinterPresent(bool present) {
  TSysData::SetDefaultPrinterProbe(present ? +[] { return true; } : +[] { return false; });
  TSysData::GetSigletonSysData().updatePrinterExisting();
}

class CommentPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The program's hub holds the rich text service that comments are read through.
    ASSERT_EQ(XOpenProjectFile(&project, &app, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    ASSERT_TRUE(frame.Create(nullptr, u"Org chart", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr, 0));
    ASSERT_TRUE(view.CreateView(&frame, CRect(0, 0, 900, 400)));
    view.Init(subChart.get(), nullptr, nullptr);
    app.active = &view;
    CZTBoxList list(false);
    view.GetZTChart()->GetBoxList(&list, 0);
    ASSERT_GE(list.GetCount(), 2);
    for (int i = 0; i < 2; ++i) boxes.push_back(list.GetAt(i)->GetXPosition());
    chart = view.GetZTChart()->GetXChart();
    app.project = project.get();
    app.chart = chart.get();
  }
  void TearDown() override {
    // The machine's own answer again.
    TSysData::SetDefaultPrinterProbe(nullptr);
    TSysData::GetSigletonSysData().updatePrinterExisting();
    if (panel) panel->DestroyWindow();
    app.active = nullptr;
    view.DestroyWindow();
    frame.DestroyWindow();
  }
  void MakePanel() {
    panel = new CCommentPanel(nullptr);
    ASSERT_TRUE(panel->doCreate(&app, &frame));
    grid = panel->GetGrid();
    grid->SetChart(project.get(), chart.get());
  }
  XChDrawing* CommentOn(XChPosition* box) {
    for (ROWCOL row = 1; row <= grid->GetRowCount(); ++row)
      if (grid->GetPosition(row) == box) return grid->GetComment(row);
    return nullptr;
  }
  // Opens the comment cell's editor on the comment of the box.
  CRichEditCtrl* Edit(XChPosition* box) {
    const ROWCOL row = grid->FindRow(CommentOn(box));
    if (!row || !grid->SetCurrentCell(row, CCommentControl::kCommentColumn) || !grid->StartEditing()) return nullptr;
    return grid->GetCommentEditor()->GetEditor();
  }
  static CString Plain(CString rtf) {
    CRichHelper::ConvertRTFToText(rtf);
    return rtf;
  }

  CCommentsApp app;
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  CFrameWnd frame;
  CZTExtView view;
  std::vector<XChPosition*> boxes;
  CCommentPanel* panel = nullptr;
  CCommentControl* grid = nullptr;
};

// A comment's own text style: alignment bottom left.
void SetBottomAligned(XProject* project, XChDrawing* comment) {
  XPtr<XProperty> property;
  ASSERT_TRUE(XCreateProp(&property, XP_TEXT));
  auto& style = dynamic_cast<CTextStyle&>(*property);
  style.align = 8;
  style.members = CTextStyle::M_ALIGN;
  property->SetMembers(style.members);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(comment)));
}

TEST_F(CommentPanelTest, AnEditGoesToTheHostWithOnlyTheStyleTheFontSheetChanged) {
  const struct {
    const char* name;
    bool ownAlignment, centre;
    DWORD carried, stored;
    BYTE align;
  } cases[] = {
      {"plain comment, text only", false, false, 0, 0, 0},
      {"bottom-aligned comment centred in the sheet", true, true, CTextStyle::M_ALIGN, CTextStyle::M_ALIGN, 6 | 8},
  };
  AddComment(project.get(), chart.get(), boxes[0], u"Budget review next quarter");
  MakePanel();
  XChDrawing* comment = CommentOn(boxes[0]);
  ASSERT_TRUE(comment);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.ownAlignment) SetBottomAligned(project.get(), comment);
    app.changes.clear();
    CRichEditCtrl* edit = Edit(boxes[0]);
    ASSERT_TRUE(edit);
    CGXCommentEditCtrl* cell = grid->GetCommentEditor();
    EXPECT_EQ(cell->GetCarriedMask() & c.carried, c.carried);
    edit->SetSel(edit->GetTextLength(), edit->GetTextLength());
    edit->ReplaceSel(u" and hiring");
    app.fontSheet = [](CTextStyle& style) {
      style.align = BYTE((style.align & ~6) | 6);
      style.members = CTextStyle::M_ALIGN;
    };
    if (c.centre) cell->RunCommand(CGXCommentEditCtrl::ID_FONT);
    ASSERT_TRUE(grid->EndEditing());
    ASSERT_EQ(app.changes.size(), 1u) << "stored once";
    EXPECT_EQ(app.changes[0].comment, comment);
    EXPECT_EQ(Plain(app.changes[0].text), CString(u"Budget review next quarter and hiring"));
    auto* stored = dynamic_cast<CTextStyle*>(app.changes[0].style.get());
    EXPECT_EQ(stored != nullptr, c.stored != 0);
    if (stored) {
      EXPECT_EQ(DWORD(stored->members), c.stored);
      EXPECT_EQ(stored->align, c.align) << "the comment's vertical bits are kept";
    }
    // The rich text went into the comment as text, not as its codes.
    XVariant text;
    ASSERT_TRUE(comment->GetPlainText(text, subChart.get()) && text.GetText());
    EXPECT_EQ(CString(text.GetText()), CString(u"Budget review next quarter and hiring"));
    project->ExecuteCommand(XCommand(u"Budget review next quarter", static_cast<vlx::XObj*>(comment)));
  }
}

TEST_F(CommentPanelTest, OnlyTheEditingProgramInsertsDeletesAndEdits) {
  AddComment(project.get(), chart.get(), boxes[0], u"Budget review next quarter");
  const struct {
    int kind;
    bool editing, printHidden;
  } cases[] = {{0, true, false}, {2, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    app.kind = c.kind;
    MakePanel();
    CZTStaticToolBar* bar = panel->GetToolBar();
    for (UINT id : {CCommentPanel::ID_INSERT, CCommentPanel::ID_DELETE})
      EXPECT_EQ(bar->CommandToIndex(id) >= 0, c.editing) << id;
    EXPECT_EQ(Edit(boxes[0]) != nullptr, c.editing);
    grid->CancelEditing();
    panel->DisablePrint();
    const int print = bar->CommandToIndex(CCommentPanel::ID_PRINT);
    ASSERT_GE(print, 0);
    EXPECT_EQ((bar->GetButtonStyle(print) & TBBS_HIDDEN) != 0, c.printHidden);
    panel->DestroyWindow();
    panel = nullptr;
  }
}

TEST_F(CommentPanelTest, ThePanelsOwnEditIsNotListedAgainButOtherChangesAre) {
  AddComment(project.get(), chart.get(), boxes[0], u"Budget review next quarter");
  MakePanel();
  CRichEditCtrl* edit = Edit(boxes[0]);
  ASSERT_TRUE(edit);
  const ROWCOL row = grid->FindRow(CommentOn(boxes[0]));
  edit->ReplaceSel(u"Reviewed");
  ASSERT_TRUE(grid->EndEditing());
  ROWCOL current = 0, col = 0;
  grid->GetCurrentCell(&current, &col);
  EXPECT_EQ(current, row) << "a rebuild would have left no current cell";
  // A person's new name only repaints; a changed drawing lists the comments again.
  panel->OnItemsChanged(std::make_unique<CCommentUpdate>(project.get(), false).get());
  grid->GetCurrentCell(&current, &col);
  EXPECT_EQ(current, row);
  AddComment(project.get(), chart.get(), boxes[1], u"Second box");
  panel->OnItemsChanged(std::make_unique<CCommentUpdate>(project.get(), true).get());
  EXPECT_TRUE(CommentOn(boxes[1]));
  EXPECT_FALSE(grid->GetCurrentCell(&current, &col) && current);
  // Another project's change is not this list's.
  XPtr<XProject> other;
  ASSERT_EQ(XOpenProjectFile(&other, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
  grid->SetCurrentCell(row, CCommentControl::kCommentColumn);
  panel->OnItemsChanged(std::make_unique<CCommentUpdate>(other.get(), true).get());
  grid->GetCurrentCell(&current, &col);
  EXPECT_EQ(current, row);
  panel->OnDocumentClosed(project.get());
  EXPECT_EQ(grid->GetRowCount(), 0u);
}

TEST_F(CommentPanelTest, InsertOpensTheNewCommentsEditorAndDeleteHandsTheSelectedComments) {
  MakePanel();
  app.box = boxes[0];
  ASSERT_TRUE(panel->IsCommandEnabled(CCommentPanel::ID_INSERT));
  panel->OnInsertComment();
  XChDrawing* made = CommentOn(boxes[0]);
  ASSERT_TRUE(made);
  EXPECT_TRUE(grid->IsEditing());
  EXPECT_TRUE(grid->IsNewComment());
  ROWCOL row = 0, col = 0;
  grid->GetCurrentCell(&row, &col);
  EXPECT_EQ(grid->GetComment(row), made);
  grid->GetCommentEditor()->GetEditor()->ReplaceSel(u"Welcome aboard");
  ASSERT_TRUE(grid->EndEditing());
  EXPECT_FALSE(grid->IsNewComment());
  ASSERT_EQ(app.changes.size(), 1u);
  EXPECT_EQ(Plain(app.changes[0].text), CString(u"Welcome aboard"));
  grid->SetCurrentCell(grid->FindRow(made), CCommentControl::kAuthorColumn);
  ASSERT_TRUE(panel->IsCommandEnabled(CCommentPanel::ID_DELETE));
  panel->OnDeleteComment();
  ASSERT_EQ(app.deleted.size(), 1u);
  EXPECT_EQ(app.deleted[0], static_cast<vlx::XObj*>(made));
}

TEST_F(CommentPanelTest, APasteKeepsEveryCharacterAndACopyGivesTheText) {
  AddComment(project.get(), chart.get(), boxes[0], u"Budget review next quarter");
  MakePanel();
  CRichEditCtrl* edit = Edit(boxes[0]);
  ASSERT_TRUE(edit);
  CGXCommentEditCtrl* cell = grid->GetCommentEditor();
  edit->SetSel(0, 0);
  for (UINT id : {CGXCommentEditCtrl::ID_CUT, CGXCommentEditCtrl::ID_COPY})
    EXPECT_FALSE(cell->IsCommandEnabled(id)) << "nothing selected";
  QMimeData pasted;
  pasted.setHtml(QStringLiteral("<p><b>Zo\u00eb \u6771\u4eac</b> </p>"));
  ASSERT_TRUE(cell->PasteData(pasted));
  EXPECT_EQ(edit->GetWindowText().Left(6), CString(u"Zo\u00eb \u6771\u4eac"));
  edit->SetSel(0, 3);
  EXPECT_TRUE(cell->IsCommandEnabled(CGXCommentEditCtrl::ID_COPY));
  ASSERT_TRUE(grid->EndEditing());
  const ROWCOL row = grid->FindRow(CommentOn(boxes[0]));
  grid->SetCurrentCell(row, CCommentControl::kCommentColumn);
  grid->CopySelectedRows();
  const QString copied = QApplication::clipboard()->text();
  EXPECT_TRUE(copied.contains(QStringLiteral("Zo\u00eb \u6771\u4eac Budget review"))) << copied.toStdString();
  EXPECT_FALSE(copied.contains(QStringLiteral("\\rtf")));
}


TEST_F(CommentPanelTest, ThePrintedListShowsEachCommentWithItsBox) {
  AddComment(project.get(), chart.get(), boxes[0], u"Budget review next quarter");
  MakePanel();
  SetPrinterPresent(false);
  EXPECT_FALSE(panel->isPrintEnabled()) << "no printer";
  SetPrinterPresent(true);
  EXPECT_TRUE(panel->isPrintEnabled());
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("zt-comments-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path pdf = folder / "comments.pdf";
  CDevNames names;
  names.driver = u"CUPS";
  names.device = u"PDF";
  names.output = AfxFileOutput(FromUtf8(pdf.string()));
  CPrinterDC dc(names, CDevMode(u"PDF"));
  ASSERT_TRUE(dc.IsValid());
  ASSERT_TRUE(grid->PrintTo(dc));
  std::string text;
  if (FILE* pipe = ::popen(("pdftotext -layout '" + pdf.string() + "' -").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
  }
  std::filesystem::remove_all(folder);
  for (const char* shown : {"Helen Carter", "Budget review next quarter"}) EXPECT_NE(text.find(shown), std::string::npos) << shown << text;
  // Page setup writes the orientation as the printer's records hold it.
  for (const bool landscape : {true, false}) {
    CDevMode mode(u"PDF");
    CCommentPanel::SetPageSetup(mode, 8, landscape);
    EXPECT_EQ(mode.Orientation(), landscape ? 2 : 1);
    EXPECT_EQ(mode.PaperSize(), 8);
  }
}

TEST_F(CommentPanelTest, AClickBelowTheLastRowStoresTheEditOnceAndClearsTheSelection) {
  AddComment(project.get(), chart.get(), boxes[0], u"Budget review next quarter");
  MakePanel();
  auto* table = qobject_cast<QAbstractScrollArea*>(grid->GetSafeHwnd());
  ASSERT_TRUE(table);
  EXPECT_EQ(table->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  const ROWCOL last = grid->GetRowCount();
  grid->SetSelection(CGXRange(1, 1, last, CCommentControl::kCommentColumn));
  CRichEditCtrl* edit = Edit(boxes[0]);
  ASSERT_TRUE(edit);
  edit->ReplaceSel(u"Reviewed");
  const CRect lastRow = grid->CalcRectFromRowCol(last, 1, last, 1);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(lastRow.left + 5, lastRow.bottom + 10));
  QApplication::processEvents();
  ASSERT_EQ(app.changes.size(), 1u);
  EXPECT_EQ(Plain(app.changes[0].text), CString(u"Reviewed"));
  EXPECT_FALSE(grid->GetSelection().IsValid());
  // A chart without comments shows an empty list without scroll bars.
  panel->OnDocumentClosed(project.get());
  EXPECT_EQ(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// The preview shows the list in the main window, which gives up the print command once it closes.
TEST_F(CommentPanelTest, ThePreviewShowsTheListOverTheMainWindow) {
  AddComment(project.get(), chart.get(), boxes[0], u"Budget review next quarter");
  SetPrinterPresent(true);
  MakePanel();
  frame.SetWindowText(u"Host");
  ASSERT_TRUE(panel->IsCommandEnabled(CCommentPanel::ID_PREVIEW));
  panel->SendMessage(WM_COMMAND, CCommentPanel::ID_PREVIEW, 0);
  QApplication::processEvents();
  CZTPrintPreview* preview = grid->GetPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(app.getIPrintFromPreviewOwner(), static_cast<IPrintFromPreviewOwner*>(grid));
  const QImage page = preview->RenderPage(1);
  ASSERT_FALSE(page.isNull());
  int dark = 0;
  for (int y = 0; y < page.height(); y += 2)
    for (int x = 0; x < page.width(); x += 2) dark += qGray(page.pixel(x, y)) < 128;
  EXPECT_GT(dark, 50) << "the page shows the rows";
  preview->OnCommand(ID_PREVIEW_CLOSE, 0);
  EXPECT_EQ(grid->GetPreview(), nullptr);
  EXPECT_EQ(frame.GetWindowText(), CString(u"Host"));
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_EQ(app.getIPrintFromPreviewOwner(), nullptr);
}

// With nothing selected every row goes to the workbook, as text, and nothing is selected after.
TEST_F(CommentPanelTest, SendToExcelWithNothingSelectedSendsEveryRowAsText) {
  AddComment(project.get(), chart.get(), boxes[0], u"Budget review next quarter");
  AddComment(project.get(), chart.get(), boxes[1], u"Second box");
  MakePanel();
  const ROWCOL rows = grid->GetRowCount();
  ASSERT_GE(rows, 2u);
  const std::filesystem::path cache = std::filesystem::temp_directory_path() / ("zt-comments-excel-" + std::to_string(::getpid()));
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  std::vector<std::string> opened;
  CDesktopOpenerScript opener([&](const CString& path) {
    opened.push_back(ToUtf8(std::u16string_view(path.GetString())));
    return TRUE;
  });
  ASSERT_TRUE(panel->IsCommandEnabled(CCommentPanel::ID_SEND_TO_EXCEL));
  panel->SendMessage(WM_COMMAND, CCommentPanel::ID_SEND_TO_EXCEL, 0);
  unsetenv("XDG_CACHE_HOME");
  ASSERT_EQ(opened.size(), 1u);
  std::string error;
  xls::CSheetCells cells;
  const std::unique_ptr<xls::CWorkbook> book = xls::OpenWorkbook(opened[0], error);
  ASSERT_TRUE(book && book->ReadSheet(0, cells, error)) << error;
  EXPECT_EQ(ROWCOL(cells.rowCount), rows);
  std::vector<std::u16string> texts;
  for (int row = 0; row < cells.rowCount; ++row)
    if (const auto* cell = cells.Find(row, 3)) texts.push_back(cell->text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), u"Budget review next quarter"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), u"Second box"), texts.end());
  EXPECT_FALSE(grid->GetSelection().IsValid());
  std::filesystem::remove_all(cache);
}

}  // namespace comment_panel_test
