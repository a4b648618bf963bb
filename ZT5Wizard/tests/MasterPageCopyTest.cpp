// The template's master page copied onto a chart's: its drawings replace the chart's, and its
// sub-titles fill those the user left empty or as the template had them.
#include "TemplateFixture.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "vlx/XChDrawing.h"
#include "vlx/XVariant.h"

namespace {

struct MasterPageCopyTest : TemplateFixture {
  CApplyTemplateFile applier{nullptr};
  XPtr<XChart> chart;
  XPtr<XChSubChart> subChart;

  void SetUp() override {
    TemplateFixture::SetUp();
    Prepare();
  }
  // Boxes and sub-charts go before the project they belong to.
  void Prepare() {
    chart.Release();
    subChart.Release();
    applier = CApplyTemplateFile(nullptr);
    target = NewProject();
    applier = CApplyTemplateFile(target.get());
    ASSERT_TRUE(applier.LoadTemplate(source.get()));
    target->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
  }
  struct ModeScope {
    ModeScope(XProject* project, LONG mode) : project(project), former(project->SetMode(mode)) {}
    ~ModeScope() { project->SetMode(former); }
    XProject* project;
    LONG former;
  };
  static XPtr<XChSubChart> SubChartOf(XProject* project) {
    XPtr<XChSubChart> of;
    project->GetFirstSubChart(&of);
    return of;
  }
  // A master-page shape whose left edge tells it apart.
  static void AddDrawing(XProject* project, double left) {
    ModeScope masterPage(project, 2);
    XPtr<XChDrawing> drawing;
    SubChartOf(project)->CreateDrawing(&drawing, 0);
    ASSERT_TRUE(drawing);
    XPtr<XProperty> style;
    XCreateProp(&style, XP_DRAWING);
    auto& record = dynamic_cast<CDrawingStyle&>(*style);
    record.drawingType = 2;
    record.rect = CDoubleRect{left, 1.0, left + 1.0, 2.0};
    style->SetMembers(CDrawingStyle::M_DRAWING_TYPE | 0xF0);
    project->ExecuteCommand(XCommand(style.get(), drawing.get()));
  }
  std::vector<double> MasterPageLefts() {
    std::vector<double> lefts;
    XPtr<XIterator> drawings;
    chart->EnumDrawings(&drawings);
    for (XPtr<vlx::XObj> item; drawings && drawings->GetNext(&item);) {
      CDrawingStyle style(0xF0);
      dynamic_cast<XChDrawing*>(item.get())->GetDrawingStyle(style);
      lefts.push_back(style.rect.left);
    }
    return lefts;
  }
  static XPtr<XChSubTitle> MainTitle(XProject* project) {
    ModeScope masterPage(project, 2);
    XPtr<XChSubTitle> title;
    SubChartOf(project)->GetSubTitle(0, &title);
    return title;
  }
  static void SetTitle(XProject* project, const std::u16string& text) {
    ModeScope masterPage(project, 2);
    project->ExecuteCommand(XCommand(text.c_str(), MainTitle(project).get()));
  }
  static std::u16string TitleOf(XProject* project) {
    ModeScope masterPage(project, 2);
    XVariant text;
    MainTitle(project)->GetPlainText(text, false);
    return text.GetText() ? text.GetText() : u"";
  }
};

TEST_F(MasterPageCopyTest, TheTemplatesDrawingsReplaceTheMasterPagesOwnEachTime) {
  AddDrawing(applier.GetTemplate(), 1.5);
  AddDrawing(target.get(), 4.0);
  EXPECT_TRUE(applier.CopyMasterPage(chart.get()));
  EXPECT_TRUE(applier.CopyMasterPage(chart.get()));
  EXPECT_EQ(MasterPageLefts(), std::vector<double>{1.5});
  EXPECT_TRUE(applier.CopyMasterPage(nullptr));
}

TEST_F(MasterPageCopyTest, TheMainTitleIsTakenUnlessTheUserChangedIt) {
  const struct {
    const char* name;
    std::u16string own;
    std::u16string after;
  } cases[] = {
      {"empty", u"", u"Sales"},
      {"as the template has it", u"Sales", u"Sales"},
      {"changed by the user", u"Board", u"Board"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    SetTitle(applier.GetTemplate(), u"Sales");
    SetTitle(target.get(), c.own);
    applier.CopyMasterPage(chart.get());
    EXPECT_EQ(TitleOf(target.get()), c.after);
  }
}

// The creation date a template's title shows becomes today's; other fields stay fields. (The
// title comes back as the rich text it is stored as: this host has no rich-text service.)
TEST_F(MasterPageCopyTest, ACopiedTitleShowsTheCreationDateAsToday) {
  CString created, path;
  GetHFTargetList().GetTagString(aatCreated, created);
  GetHFTargetList().GetTagString(aatPath, path);
  SetTitle(applier.GetTemplate(), (u"Made " + created + u" in " + path).str());
  applier.CopyMasterPage(chart.get());
  const std::u16string title = TitleOf(target.get());
  EXPECT_EQ(title.find(created.str()), std::u16string::npos) << ToUtf8(title);
  // The tag's name, without the marks the rich text writes escaped.
  const std::u16string pathName = path.str().substr(0, path.str().find_first_of(u"\x01]"));
  ASSERT_FALSE(pathName.empty());
  EXPECT_NE(title.find(pathName), std::u16string::npos) << ToUtf8(title);
}

}  // namespace
