// The controller base: links opened from the chart (project files as projects, every other file
// never, an import-only kind never imported), and segments and rectangles clipped to the chart.
#include <cmath>
#include <fstream>

#include "ChartWindowFixture.h"
#include "ZTChart/text/DesktopOpener.h"

namespace chartwin {
namespace {

// Opens nothing; notes what it was asked to open.
class CRecordingDocManager : public CDocManager {
public:
  CDocument* OpenDocumentFile(LPCWSTR path) override {
    opened.push_back(ToUtf8(CString(path).str()));
    return answer;
  }
  std::vector<std::string> opened;
  CDocument* answer = nullptr;
};

class ControllerBaseTest : public ChartWindowTest {
protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    view = Open();
    tool = view->GetViewport().GetController();
    ASSERT_TRUE(tool);
    delete app.m_pDocManager;
    app.m_pDocManager = documents = new CRecordingDocManager;
    documents->answer = document.get();
  }
  CString Made(const std::string& name) {
    std::ofstream(ToUtf8(File(name).str())) << "x";
    return File(name);
  }

  CZentaraView* view = nullptr;
  CZTController* tool = nullptr;
  CRecordingDocManager* documents = nullptr;
};

TEST_F(ControllerBaseTest, LinksOpenOnlyProjectFilesAsProjects) {
  struct {
    const char* what;
    CString link;
    bool opened;
  } const tests[] = {
      {"an existing project", Made("other.ztx"), true},
      {"an existing template, named in capitals", Made("STYLE.ZTXT"), true},
      {"a markup chart", Made("chart.ztml"), true},
      {"a missing project", File("missing.ztx"), false},
      {"an inner link that ends like a project", u"Zentara:other.ztx", false},
      {"nothing", u"  ", false},
  };
  for (const auto& test : tests) {
    documents->opened.clear();
    doctest::CShownBoxes boxes;
    EXPECT_EQ(tool->OpenLink(test.link, true), test.opened) << test.what;
    EXPECT_EQ(documents->opened.size(), test.opened ? 1u : 0u) << test.what;
    EXPECT_EQ(boxes.Shown("Unable to open link"), !test.opened) << test.what;
  }
}

// Another local file opens through the desktop once the user says yes; a No is no failure.
TEST_F(ControllerBaseTest, AnotherLocalFileOpensAfterTheUserSaysYes) {
  class CDesktop : public IDesktopOpener {
  public:
    bool Open(const std::string& target) override { return opened.push_back(target), true; }
    std::vector<std::string> opened;
  } desktop;
  CXdgOpener::SetSystem(&desktop);
  document->SetPathName(File("this.ztx"));
  Made("notes.txt");
  for (const int answer : {IDYES, IDNO}) {
    desktop.opened.clear();
    doctest::CShownBoxes boxes({answer});
    EXPECT_EQ(tool->OpenLink(u"notes.txt", true), answer == IDYES);
    EXPECT_TRUE(boxes.Shown(ToUtf8(File("notes.txt").str()))) << "the question names the file";
    EXPECT_FALSE(boxes.Shown("Unable to open link")) << answer;
    EXPECT_EQ(desktop.opened, answer == IDYES ? std::vector<std::string>{ToUtf8(File("notes.txt").str())}
                                              : std::vector<std::string>{});
  }
  CXdgOpener::SetSystem(nullptr);
}

TEST_F(ControllerBaseTest, ARelativeProjectLinkIsTakenFromTheDocumentsFolder) {
  Made("sibling.ztx");
  document->SetPathName(File("this.ztx"));
  ASSERT_TRUE(tool->OpenLink(u"sibling.ztx", false));
  ASSERT_EQ(documents->opened.size(), 1u);
  EXPECT_EQ(documents->opened[0], ToUtf8(File("sibling.ztx").str()));
}

// A chart link selects the box whose field shows the query's value; one to nothing says so.
TEST_F(ControllerBaseTest, AChartLinkSelectsTheBoxItNamesAndALinkToNothingSaysSo) {
  XPtr<XIterator> fields;
  document->GetXProject()->EnumFieldDefs(&fields);
  XPtr<XChFieldDef> name;
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item) && !name;)
    if (XPtr<XChFieldDef> field(item.get()); field && field->GetSchema() == efsName) name = field;
  ASSERT_TRUE(name);
  CZTBox* target = nullptr;
  std::u16string shown;
  for (CZTBox* box : Boxes(view)) {
    XPtr<XChField> field;
    if (box != Boxes(view).front() && box->GetXPosition() && box->GetXPosition()->GetField(name->GetId(), &field) &&
        !(shown = FieldText(field.get())).empty() && shown.find_first_of(u"&=%") == std::u16string::npos) {
      target = box;
      break;
    }
  }
  ASSERT_TRUE(target);
  const CString query = u"Zentara:?" + dynamic_cast<XObject*>(name.get())->GetName() + u"=";
  {
    doctest::CShownBoxes boxes;
    EXPECT_TRUE(tool->OpenLink(query + CString(shown.c_str()), true));
    EXPECT_FALSE(boxes.Shown("Unable to open link"));
  }
  EXPECT_TRUE(view->GetSelection()->IsActiveElement(view->GetZTChart()->FindBox(target->GetXPosition(), 7)));
  EXPECT_TRUE(documents->opened.empty());
  doctest::CShownBoxes boxes;
  EXPECT_FALSE(tool->OpenLink(query + u"Nobody%20at%20all", true));
  EXPECT_TRUE(boxes.Shown("Unable to open link"));
}

TEST_F(ControllerBaseTest, ClippingKeepsShapesInsideTheChartAndSlantedLinesOnTheirLine) {
  CRect chart;
  ASSERT_TRUE(tool->GetChartRect(chart, false, true));
  ASSERT_GT(chart.Width(), 10);
  ASSERT_GT(chart.Height(), 10);
  const CPoint middle = chart.CenterPoint();

  CRect rect(chart.left - 50, middle.y, chart.right + 50, chart.bottom + 9);
  ASSERT_TRUE(tool->ClipRectToChart(rect, true));
  EXPECT_EQ(rect, CRect(chart.left, middle.y, chart.right - 1, chart.bottom - 1));

  // A slanted segment with one end left of the chart stays on the line through its ends.
  int x1 = chart.left - 40, y1 = middle.y - 40, x2 = middle.x, y2 = middle.y;
  const double slope = double(y2 - y1) / (x2 - x1);
  ASSERT_TRUE(tool->ClipLineToChart(x1, y1, x2, y2, true));
  EXPECT_EQ(x1, chart.left);
  EXPECT_NEAR(y1, middle.y - slope * (middle.x - chart.left), 1.0);
  EXPECT_EQ(CPoint(x2, y2), middle);

  // A vertical one is clamped coordinate by coordinate.
  int vx1 = middle.x, vy1 = chart.top - 30, vx2 = middle.x, vy2 = chart.bottom + 30;
  ASSERT_TRUE(tool->ClipLineToChart(vx1, vy1, vx2, vy2, true));
  EXPECT_EQ(CRect(vx1, vy1, vx2, vy2), CRect(middle.x, chart.top, middle.x, chart.bottom - 1));
}

}  // namespace
}  // namespace chartwin
