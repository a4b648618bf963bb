// Templates applied by the document: a template link to every chart of a project with the parts
// its flags choose, and the options' template to a new blank chart, which becomes its copy.
#include "DocumentFixture.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "vlx/XChDesign.h"
#include "vlx/XCommand.h"

namespace doctest {
namespace {

constexpr COLORREF kTemplateFrame = 0x00335577;

struct DocumentTemplatesTest : DocumentTest {
  // A template file of the type whose chart gives boxes of level 1 a frame of its colour.
  CString FramedTemplate(const std::string& name, ETemplateType type) {
    XPtr<XProject> project;
    XCreateProject(&project, &app, true, nullptr);
    XPtr<XChSubChart> subChart;
    XPtr<XChart> chart;
    XPtr<XChBoxDesign> design;
    XPtr<XChDesignList> own;
    XPtr<XChDesignItem> item;
    project->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
    EXPECT_TRUE(chart->GetBoxDesign(1, &design) && design->GetDesignList(-1, &own) &&
                own->GetOrCreateItem(&item, XP_BOX, CBoxStyle::M_LINE_COLOR));
    XPtr<XProperty> frame;
    XCreateProp(&frame, XP_BOX);
    dynamic_cast<CBoxStyle&>(*frame).lineColor = kTemplateFrame;
    frame->SetMembers(CBoxStyle::M_LINE_COLOR);
    project->ExecuteCommand(XCommand(kSetPropertyCode, frame.get(), item.get()));
    XSetFileType(project.get(), eflTemplate7, type);
    const CString path = File(name);
    EXPECT_EQ(XSaveProjectFile(project.get(), path, eflTemplate7, true), 0) << name;
    return path;
  }
  // The frame the chart's design gives boxes of level 1.
  static COLORREF LevelOneFrameOf(XProject* project) {
    XPtr<XChSubChart> subChart;
    XPtr<XChart> chart;
    XPtr<XChBoxDesign> design;
    XPtr<XChDesignList> own;
    XPtr<XChDesignItem> item;
    project->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
    XPtr<XProperty> frame;
    XCreateProp(&frame, XP_BOX);
    frame->SetMembers(CBoxStyle::M_LINE_COLOR);
    if (!chart->GetBoxDesign(1, &design) || !design->GetDesignList(-1, &own) || !own->GetItem(XP_BOX, &item) ||
        !item || !GetObjectProp(item.get(), frame.get()) || !(frame->GetMembers() & CBoxStyle::M_LINE_COLOR))
      return 0xFFFFFFFF;
    return dynamic_cast<CBoxStyle&>(*frame).lineColor;
  }
  static COLORREF FrameOf(XProject* project) {
    XPtr<XChSubChart> subChart;
    XPtr<XChart> chart;
    project->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
    CBoxStyle style;
    XPtr<XChPosition> box = TopBox(chart.get());
    return box && box->GetBoxStyle(style, 1) ? style.lineColor : 0xFFFFFFFF;
  }
};

TEST_F(DocumentTemplatesTest, ATemplateLinkAppliesTheChosenPartsToEveryChart) {
  const CString design = FramedTemplate("design.ztxt", ettDesign);
  const CString box = FramedTemplate("box.ztxt", ettBox);
  const struct {
    const char* name;
    CString path;
    DWORD flags;
    bool applied;
    bool framed;
  } cases[] = {
      {"box designs", design, 0x1, true, true},
      {"no parts: the fields still match", design, 0, true, false},
      {"no path", CString(), 0x1, false, false},
      {"no such file", File("missing.ztxt"), 0x1, false, false},
      {"not a design template", box, 0x1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XPtr<XProject> project;
    XCreateProject(&project, &app, true, nullptr);
    const COLORREF own = FrameOf(project.get());
    EXPECT_EQ(CZentaraDoc::ApplyTemplateLink(project.get(), c.path, c.flags), c.applied);
    EXPECT_EQ(FrameOf(project.get()), c.framed ? kTemplateFrame : own);
    if (c.applied) EXPECT_EQ(UndoCount(project.get()), 0);
  }
}

TEST_F(DocumentTemplatesTest, ANewBlankChartTakesTheOptionsTemplateUnmodified) {
  FramedTemplate("named.ztxt", ettDesign);
  app.options.chartPropType = 2;
  app.options.templateName = u"named.ztxt";
  app.templatesFolder = File("");
  const auto document = NewDocument();
  XProject* project = document->GetXProject();
  ASSERT_TRUE(project);
  EXPECT_EQ(LevelOneFrameOf(project), kTemplateFrame);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(UndoCount(project), 0);
}

TEST_F(DocumentTemplatesTest, AWizardsChartTakesTheOptionsDesignTemplateAndDropsItsPendingFlags) {
  FramedTemplate("design.ztxt", ettDesign);
  FramedTemplate("box.ztxt", ettBox);
  app.options.chartPropType = 2;
  app.templatesFolder = File("");
  const struct {
    int mode;
    const char* templateName;
    bool framed;
  } cases[] = {{IZentaraDocHost::kImport, "design.ztxt", true},
               {IZentaraDocHost::kCollaboration, "design.ztxt", true},
               {IZentaraDocHost::kImport, "box.ztxt", false},
               {IZentaraDocHost::kImport, "missing.ztxt", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.templateName);
    app.options.templateName.Empty();
    const auto document = NewDocument();
    XProject* project = document->GetXProject();
    ASSERT_TRUE(project);
    const COLORREF own = LevelOneFrameOf(project);
    XVariant on;
    on.SetTag4(1);
    for (const LONG key : {1178, 1229}) project->SetParameterValue(key, -1, on);
    document->SetModifiedFlag(FALSE);
    app.options.templateName = FromUtf8(c.templateName);
    document->FinishWizardChart(project, c.mode);
    EXPECT_EQ(LevelOneFrameOf(project), c.framed ? kTemplateFrame : own);
    XVariant left;
    EXPECT_FALSE(project->GetParameterValue(1178, -1, left));
    EXPECT_FALSE(project->GetParameterValue(1229, -1, left));
    EXPECT_TRUE(document->IsModified());
  }
}

}  // namespace
}  // namespace doctest
