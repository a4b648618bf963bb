// Where a printed chart puts what the chart window shows: a text box made with the text tool on a
// new chart prints where the window draws it beside the boxes, from the command line and from the
// window's Print dialog alike.
#include <QImage>
#include <QKeyEvent>
#include <QTextEdit>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "ProgramRun.h"
#include "ToolFixture.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/editors/InPlaceEditor.h"
#include "ZTChart/editors/XRichEdit.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "controllers/TextEditController.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"

namespace chartwin {
// Named, so that its tool ids do not meet those of other tests in one batch.
namespace printedplaces {

constexpr UINT kSelectCommand = 251, kTextTool = 195, kHorVertLineTool = 248;

std::string ToolOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ::pclose(pipe);
  }
  return output;
}

struct CPlace {
  double x = 0, y = 0;
};

// The middle of each word's box on the PDF's first page, in points, by the word.
std::map<std::string, CPlace> PrintedWords(const std::string& pdf) {
  std::map<std::string, CPlace> words;
  std::istringstream lines(ToolOutput("pdftotext -f 1 -l 1 -bbox '" + pdf + "' - 2>&1"));
  for (std::string line; std::getline(lines, line);) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    char word[128] = {};
    if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%127[^<]", &x0, &y0, &x1, &y1,
                    word) == 5)
      words[word] = CPlace{(x0 + x1) / 2, (y0 + y1) / 2};
  }
  return words;
}

CPlace Middle(const CDRect& r) { return CPlace{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The PDF's first page drawn at one pixel per point.
QImage PrintedPage(const std::string& pdf) {
  const std::string out = pdf + "-page";
  ToolOutput("pdftoppm -png -r 72 -singlefile -f 1 -l 1 '" + pdf + "' '" + out + "'");
  return QImage(QString::fromStdString(out + ".png"));
}

// Whether the page has ink along most of the row between the columns, a point either way.
bool InkAlong(const QImage& page, double left, double right, double y) {
  int inked = 0, all = 0;
  for (int x = int(std::lround(left)); x <= int(std::lround(right)); ++x, ++all)
    for (int dy = -1; dy <= 1; ++dy)
      if (page.valid(x, int(std::lround(y)) + dy) && qGray(page.pixel(x, int(std::lround(y)) + dy)) < 128) {
        ++inked;
        break;
      }
  return all > 0 && inked * 10 >= all * 9;
}

// A new chart of a manager and two subordinates named by single words, in a chart window.
class PrintedPlacesTest : public ToolTest {
protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    subChart.Release();
    document.reset();
    document = NewDocument();
    ASSERT_TRUE(document && document->GetXProject()->GetFirstSubChart(&subChart));
    NameBoxes({u"Adams", u"Baker", u"Clark"});
    view = Open();
    ASSERT_TRUE(view->GetViewport().GetController());
  }

  void NameBoxes(const std::vector<std::u16string>& names) {
    XProject* project = document->GetXProject();
    XPtr<XChFieldDef> name;
    XPtr<XIterator> fields;
    project->EnumFieldDefs(&fields);
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);)
      if (auto* named = dynamic_cast<XObject*>(item.get()); named && named->HasName() && named->GetName() == u"Name")
        name = XPtr<XChFieldDef>(item.get());
    XPtr<XChart> chart;
    ASSERT_TRUE(name && subChart->GetChart(&chart));
    auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
    XPtr<XIterator> children;
    if (tree) tree->GetRootPosition()->EnumChildren(&children);
    XPtr<vlx::XObj> first;
    ASSERT_TRUE(children && children->GetNext(&first));
    std::vector<XPtr<XChPosition>> boxes{XPtr<XChPosition>(first.get())};
    for (size_t i = 1; i < names.size(); ++i) {
      XPtr<XChPosition> below;
      ASSERT_TRUE(boxes.front()->InsertSubordinate(&below, -1, true));
      boxes.push_back(below);
    }
    for (size_t i = 0; i < names.size(); ++i) {
      XPtr<XChOffice> office;
      XPtr<XChPerson> person;
      XPtr<XChFieldVal> value;
      ASSERT_TRUE(boxes[i]->GetOffice(&office) && office->GetPerson(&person) && person->GetFieldVal(name->GetId(), &value));
      project->ExecuteCommand(XCommand(names[i].c_str(), value.get()));
    }
  }

  // A text box made where the text tool clicks, with the word typed into it.
  CZTFreeObj* TypeTextBox(QPoint at, const QString& word) {
    Choose(kTextTool);
    PressAndDrag(Window(), at, {});
    auto* editor = dynamic_cast<CTextEditController*>(Tool());
    EXPECT_TRUE(editor && editor->GetEditor() && editor->GetEditor()->GetControl());
    if (!editor || !editor->GetEditor() || !editor->GetEditor()->GetControl()) return nullptr;
    QWidget* typed = editor->GetEditor()->GetControl()->Widget();
    typed->setFocus();
    QApplication::setActiveWindow(typed->window());
    for (const QChar ch : word) {
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : typed;
      QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch)),
          release(QEvent::KeyRelease, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
      QApplication::sendEvent(target, &press);
      QApplication::sendEvent(target, &release);
      Pump();
    }
    Choose(kSelectCommand);
    return LastMade();
  }

  // Where the window draws a box's name: the middle of its first field, in chart inches.
  CPlace NameOf(const std::u16string& name) {
    for (CZTBox* box : Boxes(view))
      if (CZTField* field = box->GetFirstField(); field && FieldText(field->GetXField()) == name) {
        CDRect r;
        EXPECT_TRUE(field->GetEditRect(r));
        return Middle(r);
      }
    ADD_FAILURE() << "no box named " << ToUtf8(name);
    return {};
  }
};

// The window's places map onto the page by one scale and shift, which the boxes' names give; the
// text box's word and a free line lie where that map puts them.
TEST_F(PrintedPlacesTest, FreeObjectsPrintWhereTheWindowDrawsThemBesideTheBoxes) {
  const std::optional<QPoint> empty = EmptyPlace(20);
  ASSERT_TRUE(empty);
  CZTFreeObj* text = TypeTextBox(*empty, "Zebra");
  ASSERT_TRUE(text);
  CDRect written;
  ASSERT_TRUE(text->GetEditRect(written));
  const std::optional<QPoint> room = EmptyPlace(60);
  ASSERT_TRUE(room);
  Choose(kHorVertLineTool);
  PressAndDrag(Window(), *room + QPoint(0, 30), {*room + QPoint(30, 30), *room + QPoint(60, 30)});
  CZTFreeObj* line = LastMade();
  ASSERT_TRUE(line && line != text);
  const CDRect drawn = line->GetDrawRect();
  const CPlace a = NameOf(u"Adams"), b = NameOf(u"Baker"), c = NameOf(u"Clark"), t = Middle(written);
  const CString chart = File("with-text.ztx");
  ASSERT_EQ(XSaveProjectFile(document->GetXProject(), chart, eflProject7, true), 0);

  program::CProgramFolders folders;
  const std::string fromLine = (folders.Root() / "line.pdf").string(), fromDialog = (folders.Root() / "dialog.pdf").string();
  const program::Outcome printed = folders.Run({"-pt", ToUtf8(chart.str()), "ZT", "ZT", "FILE:" + fromLine});
  ASSERT_EQ(printed.status, 0) << printed.errors;
  std::map<std::string, std::string> env = folders.Environment(true);
  env["CUPS_SERVER"] = (folders.Root() / "no-cups.sock").string();
  const program::Outcome dialog = folders.RunWith(ZT_PRINT_RUN, {ToUtf8(chart.str()), fromDialog}, env, 120);
  EXPECT_EQ(dialog.status, 0) << dialog.errors;

  for (const std::string& pdf : {fromLine, fromDialog}) {
    const std::string what = pdf == fromLine ? "from the command line" : "from the dialog";
    std::map<std::string, CPlace> words = PrintedWords(pdf);
    ASSERT_TRUE(words.count("Adams") && words.count("Baker") && words.count("Clark") && words.count("Zebra")) << what;
    const CPlace pa = words["Adams"], pb = words["Baker"], pc = words["Clark"], pt = words["Zebra"];
    // Points per inch of the window: the subordinates stand apart across, the manager above.
    const double s = (pc.x - pb.x) / (c.x - b.x);
    ASSERT_GT(s, 1.0) << what;
    EXPECT_NEAR((pa.y - pb.y) / (a.y - b.y), s, 0.02 * s) << what;
    const double x = pa.x + (t.x - a.x) * s, y = pa.y + (t.y - a.y) * s;
    EXPECT_NEAR(pt.x, x, 0.05 * s) << what;
    EXPECT_NEAR(pt.y, y, 0.05 * s) << what;
    const double lineY = pa.y + ((drawn.top + drawn.bottom) / 2 - a.y) * s;
    const double quarter = (drawn.right - drawn.left) / 4;
    EXPECT_TRUE(InkAlong(PrintedPage(pdf), pa.x + (drawn.left + quarter - a.x) * s, pa.x + (drawn.right - quarter - a.x) * s,
                         lineY))
        << what;
  }
}

}  // namespace printedplaces
}  // namespace chartwin
