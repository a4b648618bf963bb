// Templates on the chart window: a box template dropped on a selected box restyles the whole
// selection in one step, dropped elsewhere only its box, a design dropped on the chart all its boxes,
// and a dropped path that is no template changes nothing; template styles applied to boxes; Apply
// Template File's choices and steps, its look kept to the active sub-chart, and a cancelled field
// matching that takes everything back.
#include <QApplication>
#include <QMimeData>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QTest>

#include "ToolFixture.h"
#include <fstream>
#include "VLZtxx/records/CBoxStyle.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "Widgetry/MapFieldDlg.h"
#include "view/ApplyTemplateDialogs.h"
#include "vlx/XChDesign.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace chartwin {
namespace {

constexpr COLORREF kTemplateFrame = 0x00335577;
constexpr UINT kApplyTemplateFile = 32993;

class ChartTemplatesTest : public ToolTest {
protected:
  // A template file of the type that gives boxes a frame of its colour: a box template through
  // the design of its box, any other through its chart's designs of the fixture's four levels and
  // of assistants (level 0).
  CString FramedTemplate(const std::string& name, ETemplateType type) {
    XPtr<XProject> project;
    XCreateProject(&project, &app, true, nullptr);
    XPtr<XChSubChart> top;
    XPtr<XChart> chart;
    project->GetFirstSubChart(&top);
    top->GetChart(&chart);
    std::vector<XPtr<XChBoxDesign>> designs;
    for (LONG level = 0; type != ettBox && level <= 4; ++level)
      if (XPtr<XChBoxDesign> design; chart->GetBoxDesign(level, &design)) designs.push_back(design);
    if (type == ettBox) {
      XPtr<XChBoxDesign> design;
      if (!project->GetBoxDesign(0, &design)) project->CreateBoxDesign(&design, 0);
      designs.push_back(design);
    }
    XPtr<XProperty> frame = FrameStyle(kTemplateFrame);
    for (const XPtr<XChBoxDesign>& design : designs) {
      XPtr<XChDesignList> own;
      XPtr<XChDesignItem> item;
      EXPECT_TRUE(design && design->GetDesignList(-1, &own) &&
                  own->GetOrCreateItem(&item, XP_BOX, CBoxStyle::M_LINE_COLOR));
      if (item) project->ExecuteCommand(XCommand(kSetPropertyCode, frame.get(), item.get()));
    }
    XSetFileType(project.get(), eflTemplate7, type);
    const CString path = File(name);
    EXPECT_EQ(XSaveProjectFile(project.get(), path, eflTemplate7, true), 0) << name;
    return path;
  }
  static COLORREF FrameOf(XChPosition* position) {
    CBoxStyle style(CBoxStyle::M_LINE_COLOR);
    position->GetBoxStyle(style, 0);
    return style.lineColor;
  }
  // Three boxes of one level, none of them the top.
  std::vector<CZTBox*> ThreeBoxes() const {
    std::vector<CZTBox*> found;
    for (CZTBox* box : Boxes(view))
      if (found.size() < 3 && box->GetLevel() >= 2 && box->GetXPosition() && box->IsSelectable()) found.push_back(box);
    return found;
  }
  CPoint Inside(CZTBox* box) const {
    CDRect rect = box->GetDrawRect();
    view->ABStoDP(rect);
    return CPoint(int(rect.left + rect.Width() / 3), int(rect.top + rect.Height() / 2));
  }
  // The Templates panel's data.
  struct CTemplateData {
    CTemplateData() {
      mime.setData(QString::fromStdString(ToUtf8(GetClipboardFormatMimeType(doctest::CDocTestApp::TestTemplateFormat()).str())),
                   QByteArray("template"));
      data.Attach(&mime);
    }
    QMimeData mime;
    COleDataObject data;
  };
  // A drop of the Templates panel's data at the point.
  bool DropTemplate(const CString& path, CPoint at) {
    app.templatePath = path;
    CTemplateData dragged;
    const bool taken = Tool()->OnDrop(&dragged.data, &at, true);
    Pump();
    return taken;
  }
  static XPtr<XProperty> FrameStyle(COLORREF colour) {
    XPtr<XProperty> frame;
    XCreateProp(&frame, XP_BOX);
    dynamic_cast<CBoxStyle&>(*frame).lineColor = colour;
    frame->SetMembers(CBoxStyle::M_LINE_COLOR);
    return frame;
  }
  void Select(const std::vector<CZTBox*>& boxes) {
    for (size_t at = 0; at < boxes.size(); ++at) view->SetActiveElement(boxes[at], at == 0, false, true);
  }
  std::vector<XPtr<XChPosition>> PositionsOf(const std::vector<CZTBox*>& boxes) {
    std::vector<XPtr<XChPosition>> positions;
    for (CZTBox* box : boxes) positions.emplace_back(box->GetXPosition());
    return positions;
  }
};

TEST_F(ChartTemplatesTest, ABoxTemplateDroppedOnASelectedBoxRestylesTheSelectionInOneStep) {
  const CString path = FramedTemplate("box.ztxt", ettBox);
  const std::vector<CZTBox*> boxes = ThreeBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  const std::vector<XPtr<XChPosition>> positions = PositionsOf(boxes);
  Select(boxes);
  const int steps = Steps();
  EXPECT_TRUE(DropTemplate(path, Inside(boxes[1])));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Apply template"));
  for (const XPtr<XChPosition>& position : positions) EXPECT_EQ(FrameOf(position.get()), kTemplateFrame);
}

TEST_F(ChartTemplatesTest, ABoxTemplateDroppedOnAnUnselectedBoxRestylesThatBoxAlone) {
  const CString path = FramedTemplate("box.ztxt", ettBox);
  const std::vector<CZTBox*> boxes = ThreeBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  const std::vector<XPtr<XChPosition>> positions = PositionsOf(boxes);
  const COLORREF before = FrameOf(positions[0].get());
  Select({boxes[0], boxes[1]});
  EXPECT_TRUE(DropTemplate(path, Inside(boxes[2])));
  EXPECT_EQ(FrameOf(positions[2].get()), kTemplateFrame);
  EXPECT_EQ(FrameOf(positions[0].get()), before);
}

TEST_F(ChartTemplatesTest, ADesignDroppedOnTheChartRestylesAllItsBoxesInOneStep) {
  const CString path = FramedTemplate("design.ztxt", ettDesign);
  const std::vector<XPtr<XChPosition>> positions = PositionsOf(ThreeBoxes());
  ASSERT_EQ(positions.size(), 3u);
  const int steps = Steps();
  EXPECT_TRUE(DropTemplate(path, Inside(ThreeBoxes()[1])));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Apply template"));
  for (const XPtr<XChPosition>& position : positions) EXPECT_EQ(FrameOf(position.get()), kTemplateFrame);
}

TEST_F(ChartTemplatesTest, ADroppedPathThatIsNoTemplateChangesNothing) {
  const std::vector<CZTBox*> boxes = ThreeBoxes();
  ASSERT_FALSE(boxes.empty());
  const CString text = File("notes.ztxt");
  std::ofstream(ToUtf8(text.str())) << "no template here";
  const int steps = Steps();
  for (const CString& path : {text, File("missing.ztxt"), CString()})
    EXPECT_FALSE(DropTemplate(path, Inside(boxes[0]))) << ToUtf8(path.str());
  EXPECT_EQ(Steps(), steps);
}

TEST_F(ChartTemplatesTest, TheStylesOfATemplateForTheSelectionAreOneStep) {
  const std::vector<CZTBox*> boxes = ThreeBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  const std::vector<XPtr<XChPosition>> positions = PositionsOf(boxes);
  Select(boxes);
  const CTemplateStyles styles{{-1, FrameStyle(kTemplateFrame)}};
  const int steps = Steps();
  EXPECT_TRUE(Tool()->ApplyTemplateToSelection(styles));
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  for (const XPtr<XChPosition>& position : positions) EXPECT_EQ(FrameOf(position.get()), kTemplateFrame);
  EXPECT_FALSE(Tool()->ApplyTemplateToSelection({})) << "an empty template applies nothing";
}

TEST_F(ChartTemplatesTest, StylesAtTheMouseGoToTheSelectionOverOneOfItsBoxesElseToTheBoxAlone) {
  constexpr COLORREF kOther = 0x00112233;
  const std::vector<CZTBox*> boxes = ThreeBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  const std::vector<XPtr<XChPosition>> positions = PositionsOf(boxes);
  const COLORREF before = FrameOf(positions[0].get());
  CTemplateData dragged;
  Select({boxes[0], boxes[1]});
  app.templateStyles = {{-1, FrameStyle(kTemplateFrame)}};
  QTest::mouseMove(Window(), QPoint(Inside(boxes[2]).x, Inside(boxes[2]).y));
  EXPECT_TRUE(Tool()->ApplyTemplateAtCursor(&dragged.data));
  Pump();
  EXPECT_EQ(FrameOf(positions[2].get()), kTemplateFrame);
  EXPECT_EQ(FrameOf(positions[0].get()), before) << "the box under the mouse was not selected";
  // Over a box of the selection, the whole selection.
  const std::vector<CZTBox*> again = ThreeBoxes();
  Select(again);
  app.templateStyles = {{-1, FrameStyle(kOther)}};
  const int steps = Steps();
  QTest::mouseMove(Window(), QPoint(Inside(again[1]).x, Inside(again[1]).y));
  EXPECT_TRUE(Tool()->ApplyTemplateAtCursor(&dragged.data));
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  for (const XPtr<XChPosition>& position : positions) EXPECT_EQ(FrameOf(position.get()), kOther);
  app.templateStyles.clear();
}

// Answers the dialogs that open one after the other, each by the next script.
class CDialogAnswers {
public:
  explicit CDialogAnswers(std::vector<std::function<void(CDialog&)>> scripts) : m_scripts(std::move(scripts)) {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!dialog || dialog == m_last || !dialog->GetSafeHwnd()->isVisible() || m_next >= m_scripts.size()) return;
      m_last = dialog;
      shown.push_back(dialog->GetWindowText());
      m_scripts[m_next++](*dialog);
    });
    m_poll.start(10);
  }
  std::vector<CString> shown;

private:
  std::vector<std::function<void(CDialog&)>> m_scripts;
  size_t m_next = 0;
  CDialog* m_last = nullptr;
  QTimer m_poll;
};

void DlgClick(CDialog& dialog, int id) {
  CButton(dialog.GetDlgItem(id)->GetSafeHwnd()).SetCheck(BST_CHECKED);
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}
void DlgUnclick(CDialog& dialog, int id) {
  CButton(dialog.GetDlgItem(id)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}
bool DlgChecked(CDialog& dialog, int id) { return CButton(dialog.GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }
bool DlgEnabled(CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
std::function<void(CDialog&)> DlgChooseFile(const CString& path) {
  return [path](CDialog& dialog) {
    dialog.GetDlgItem(IDC_FD_NAME)->SetWindowText(path);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  };
}

TEST_F(ChartTemplatesTest, TheApplyDialogClearsTheContentsOptionsForLookAndFeelAndKeepsDesignAndBranch) {
  using D = CApplyTemplateDlg;
  CApplyTemplateDlg dialog(nullptr, document->GetXProject());
  bool checked = false;
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(DlgChecked(dialog, D::IDC_LOOK_AND_FEEL));
    EXPECT_TRUE(DlgChecked(dialog, D::IDC_ACTIVE_SUBCHART));
    EXPECT_FALSE(DlgEnabled(dialog, D::IDC_CONSTANTS));
    EXPECT_FALSE(DlgChecked(dialog, D::IDC_CONSTANTS));
    DlgClick(dialog, D::IDC_CONTENTS);
    EXPECT_TRUE(DlgChecked(dialog, D::IDC_CONSTANTS));
    EXPECT_TRUE(DlgChecked(dialog, D::IDC_ENTIRE_CHART));
    EXPECT_FALSE(DlgEnabled(dialog, D::IDC_ACTIVE_SUBCHART));
    DlgUnclick(dialog, D::IDC_BRANCH);
    DlgClick(dialog, D::IDC_LOOK_AND_FEEL);
    EXPECT_FALSE(DlgChecked(dialog, D::IDC_BOX_LAYOUT));
    EXPECT_TRUE(DlgChecked(dialog, D::IDC_DESIGN));
    EXPECT_FALSE(DlgChecked(dialog, D::IDC_BRANCH));
    EXPECT_EQ(dialog.GetDlgItem(D::IDC_CHECK_ALL)->GetWindowText(), CString(u"Chec&k All"));
    checked = true;
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(checked);
  EXPECT_FALSE(dialog.IsContents());
  EXPECT_EQ(int(dialog.GetApplyMode()), 7);
  EXPECT_EQ(dialog.m_design, 1);
  EXPECT_EQ(dialog.m_branch, 0);
  EXPECT_EQ(dialog.m_applyToChart, 1) << "Design alone applies a style";
}

TEST_F(ChartTemplatesTest, ApplyTemplateFileLooksOnlyAtTemplateFilesAndACancelLeavesNoStep) {
  const CString design = FramedTemplate("design.ztxt", ettDesign), box = FramedTemplate("box.ztxt", ettBox);
  ASSERT_TRUE(StateIn(view, kApplyTemplateFile).enabled);
  const int steps = Steps();
  {
    // A box template is no template file: no dialog follows the file's.
    CDialogAnswers answers({DlgChooseFile(box)});
    Choose(kApplyTemplateFile);
    EXPECT_EQ(answers.shown.size(), 1u);
  }
  {
    CDialogAnswers answers({DlgChooseFile(design), [](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDCANCEL, 0); }});
    Choose(kApplyTemplateFile);
    ASSERT_EQ(answers.shown.size(), 2u);
    EXPECT_EQ(answers.shown[1], CString(u"Apply Template Properties"));
  }
  EXPECT_EQ(Steps(), steps);
}

TEST_F(ChartTemplatesTest, ApplyTemplateFileGivesTheActiveSubChartTheDesignInOneStepThatUndoTakesBack) {
  const CString design = FramedTemplate("design.ztxt", ettDesign);
  // The boxes below a manager go to a sub-chart of their own, which keeps its look.
  CZTBox* manager = nullptr;
  for (CZTBox* box : ThreeBoxes())
    if (!manager && box->GetXPosition()->CanCreateSubChart(false)) manager = box;
  ASSERT_TRUE(manager);
  const XPtr<XChPosition> managerPosition(manager->GetXPosition());
  XChSubChart* other = document->GetModel().InsertSubChartBreak(managerPosition.get(), false, u"Below", 0);
  ASSERT_TRUE(other);
  Pump();
  std::vector<XPtr<XChPosition>> below;
  other->ForEachBox([](XChPosition* box, void* into) { static_cast<std::vector<XPtr<XChPosition>>*>(into)->emplace_back(box); },
                    &below, true, false);
  std::erase_if(below, [&](const XPtr<XChPosition>& box) { return box == managerPosition || box->GetKind() < 0; });
  ASSERT_FALSE(below.empty());
  document->GetXProject()->ClearUndoHistory(true, true);
  const std::vector<XPtr<XChPosition>> shown = PositionsOf(ThreeBoxes());
  const COLORREF before = FrameOf(below[0].get());
  ASSERT_NE(before, kTemplateFrame);
  CDialogAnswers answers({DlgChooseFile(design), [](CDialog& dialog) {
                            DlgClick(dialog, CApplyTemplateDlg::IDC_ACTIVE_SUBCHART);
                            dialog.SendMessage(WM_COMMAND, IDOK, 0);
                          }});
  Choose(kApplyTemplateFile);
  ASSERT_EQ(answers.shown.size(), 2u);
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(UndoText(), UndoOf("Apply template"));
  for (const XPtr<XChPosition>& position : shown) EXPECT_EQ(FrameOf(position.get()), kTemplateFrame);
  for (const XPtr<XChPosition>& position : below) EXPECT_EQ(FrameOf(position.get()), before) << "a box of another sub-chart";
  ASSERT_TRUE(document->GetModel().Undo());
  EXPECT_EQ(Steps(), 0);
  for (const XPtr<XChPosition>& position : shown) EXPECT_NE(FrameOf(position.get()), kTemplateFrame);
}

void GiveConstant(XProject* project, const WCHAR* name, const WCHAR* value) {
  XPtr<XChConstant> constant;
  project->CreateConstant(&constant, name, XVariant::kText);
  project->ExecuteCommand(XCommand(value, static_cast<vlx::XObj*>(constant.get())));
}
std::u16string ConstantOf(XProject* project, const WCHAR* name) {
  XVariant value;
  project->FindConstant(name, &value, nullptr);
  return std::u16string(value.Tag() == XVariant::kText && value.GetText() ? value.GetText() : u"");
}

TEST_F(ChartTemplatesTest, ContentsWithConstantsTheProjectHasAsksFirstAndIgnoreKeepsThem) {
  XPtr<XProject> look;
  XCreateProject(&look, &app, true, nullptr);
  GiveConstant(look.get(), u"Budget", u"template budget");
  GiveConstant(look.get(), u"Rate", u"template rate");
  XSetFileType(look.get(), eflTemplate7, ettDesign);
  const CString path = File("constants.ztxt");
  ASSERT_EQ(XSaveProjectFile(look.get(), path, eflTemplate7, true), 0);
  XProject* project = document->GetXProject();
  GiveConstant(project, u"Budget", u"own budget");
  project->ClearUndoHistory(true, true);
  const auto apply = [&](UINT answer) {
    CDialogAnswers answers({DlgChooseFile(path),
                            [](CDialog& dialog) {
                              DlgClick(dialog, CApplyTemplateDlg::IDC_CONTENTS);
                              // All twelve are ticked: the toggle clears them, then Constants alone.
                              DlgClick(dialog, CApplyTemplateDlg::IDC_CHECK_ALL);
                              DlgClick(dialog, CApplyTemplateDlg::IDC_CONSTANTS);
                              dialog.SendMessage(WM_COMMAND, IDOK, 0);
                            },
                            [answer](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, answer, 0); }});
    Choose(kApplyTemplateFile);
    // The file, the choices, then the duplicates prompt under the main window's title; the
    // fields pair by themselves.
    ASSERT_EQ(answers.shown.size(), 3u);
    EXPECT_EQ(answers.shown[2], frame.GetWindowText());
  };
  apply(IDCANCEL);
  EXPECT_EQ(ConstantOf(project, u"Rate"), u"") << "a cancelled prompt takes everything back";
  EXPECT_EQ(Steps(), 0);
  apply(IDOK);
  EXPECT_EQ(ConstantOf(project, u"Budget"), u"own budget");
  EXPECT_EQ(ConstantOf(project, u"Rate"), u"template rate");
  EXPECT_EQ(Steps(), 1);
}

TEST_F(ChartTemplatesTest, ACancelledFieldMatchingTakesBackTheCopiedConstantsAndLeavesNoStep) {
  XPtr<XProject> look;
  XCreateProject(&look, &app, true, nullptr);
  GiveConstant(look.get(), u"Rate", u"template rate");
  // A field the chart lacks: the fields cannot all pair by themselves.
  XPtr<XChFieldDef> field;
  look->CreateFieldDef(&field, -1);
  look->ExecuteCommand(XCommand(u"Cost Centre", static_cast<vlx::XObj*>(field.get())));
  XSetFileType(look.get(), eflTemplate7, ettDesign);
  const CString path = File("fields.ztxt");
  ASSERT_EQ(XSaveProjectFile(look.get(), path, eflTemplate7, true), 0);
  XProject* project = document->GetXProject();
  project->ClearUndoHistory(true, true);
  const auto fieldCount = [project] {
    XPtr<XIterator> fields;
    project->EnumFieldDefs(&fields);
    return fields ? fields->GetSize() : 0;
  };
  const LONG fields = fieldCount();
  bool matching = false;
  CDialogAnswers answers({DlgChooseFile(path),
                          [](CDialog& dialog) {
                            DlgClick(dialog, CApplyTemplateDlg::IDC_CONTENTS);
                            DlgClick(dialog, CApplyTemplateDlg::IDC_CHECK_ALL);
                            DlgClick(dialog, CApplyTemplateDlg::IDC_CONSTANTS);
                            dialog.SendMessage(WM_COMMAND, IDOK, 0);
                          },
                          // The duplicates prompt: Ignore.
                          [](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); },
                          [&matching](CDialog& dialog) {
                            matching = dynamic_cast<CMapFieldDlg*>(&dialog) != nullptr;
                            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
                          }});
  Choose(kApplyTemplateFile);
  ASSERT_EQ(answers.shown.size(), 4u);
  EXPECT_TRUE(matching) << "the field matching opened";
  EXPECT_EQ(ConstantOf(project, u"Rate"), u"");
  EXPECT_EQ(fieldCount(), fields);
  EXPECT_EQ(Steps(), 0);
}

}  // namespace
}  // namespace chartwin
