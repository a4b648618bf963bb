// What a printed chart says: a new chart, the sample and an imported chart printed with "-pt"
// into a PDF keep their texts as text, in sans faces, on the landscape page the sample prints on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "ProgramRun.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"

namespace doctest {
namespace {

std::string ToolOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ::pclose(pipe);
  }
  return output;
}

// The fonts pdffonts lists, by name.
std::vector<std::string> PdfFonts(const fs::path& pdf) {
  std::vector<std::string> names;
  const std::string listing = ToolOutput("pdffonts '" + pdf.string() + "' 2>&1");
  size_t line = listing.find('\n', listing.find("-----"));
  while (line != std::string::npos && line + 1 < listing.size()) {
    const size_t end = listing.find('\n', line + 1);
    const std::string row = listing.substr(line + 1, end - line - 1);
    if (!row.empty()) names.push_back(row.substr(0, row.find(' ')));
    line = end;
  }
  return names;
}

const std::string kSample = fs::absolute(ZT_TESTDATA "/sample/sample.ztx").string();
const std::string kStaff = fs::absolute(ZT_TESTDATA "/import/staff.csv").string();

class PrintedTextTest : public DocumentTest {
protected:
  // A new chart, as the "New Org Chart" command makes it, with a manager and two subordinates
  // named through the project's commands.
  CString NewChart(const std::vector<std::u16string>& names) {
    const auto document = NewDocument();
    XProject* project = document->GetXProject();
    XPtr<XChFieldDef> name;
    XPtr<XIterator> fields;
    project->EnumFieldDefs(&fields);
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);)
      if (auto* named = dynamic_cast<XObject*>(item.get()); named && named->HasName() && named->GetName() == u"Name")
        name = XPtr<XChFieldDef>(item.get());
    XPtr<XChSubChart> subChart;
    XPtr<XChart> chart;
    EXPECT_TRUE(name && project->GetFirstSubChart(&subChart) && subChart->GetChart(&chart));
    auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
    XPtr<XIterator> children;
    if (tree) tree->GetRootPosition()->EnumChildren(&children);
    XPtr<vlx::XObj> first;
    EXPECT_TRUE(children && children->GetNext(&first));
    std::vector<XPtr<XChPosition>> boxes{XPtr<XChPosition>(first.get())};
    for (size_t i = 1; i < names.size(); ++i) {
      XPtr<XChPosition> below;
      EXPECT_TRUE(boxes.front()->InsertSubordinate(&below, -1, true));
      boxes.push_back(below);
    }
    for (size_t i = 0; i < names.size() && name; ++i) {
      XPtr<XChOffice> office;
      XPtr<XChPerson> person;
      XPtr<XChFieldVal> value;
      EXPECT_TRUE(boxes[i]->GetOffice(&office) && office->GetPerson(&person) && person->GetFieldVal(name->GetId(), &value));
      if (value) project->ExecuteCommand(XCommand(names[i].c_str(), value.get()));
    }
    const CString path = File("new.ztx");
    EXPECT_EQ(XSaveProjectFile(project, path, eflProject7, true), 0);
    return path;
  }
};

// Each chart's texts read back from its printed page, in the faces that draw the fonts its boxes
// and title name (Arial's and Times New Roman's metric twins), on the sample's landscape page:
// printed from the command line and from the chart window's Print dialog (on the file printer a
// machine without printers has, whose own sheet is portrait), which leaves the chart as it was;
// the window's preview shows that sheet too (tests/programs/PrintRun.cpp).
TEST_F(PrintedTextTest, ANewAnImportedAndTheSampleChartPrintTheirTextsAsText) {
  program::CProgramFolders folders;
  const fs::path imported = folders.Root() / "imported.ztx";
  const program::Outcome import = folders.Run({"-q", "-i", kStaff, imported.string()});
  ASSERT_EQ(import.status, 0) << import.errors;
  const struct {
    const char* what;
    std::string chart;
    std::vector<std::string> texts;
  } charts[] = {
      {"new", ToUtf8(NewChart({u"Ada North", u"Ben South", u"Cy West"}).str()), {"Chart Title", "Ada North", "Ben South", "Cy West"}},
      {"imported", imported.string(), {"Bob Carter 1", "Cy Dunn 2", "Eli Fox 4", "Ann Baker 40"}},
      {"sample", kSample, {"Example Corporation", "Helen Carter", "Chief Executive Officer", "Marcus Reed"}},
  };
  for (const auto& c : charts) {
    const fs::path pdf = folders.Root() / (std::string(c.what) + ".pdf"),
                   dialog = folders.Root() / (std::string(c.what) + "-dialog.pdf");
    const program::Outcome printed = folders.Run({"-pt", c.chart, "ZT", "ZT", "FILE:" + pdf.string()});
    ASSERT_EQ(printed.status, 0) << c.what << ": " << printed.errors;
    // No print queue: the program prints on its file printer, as on a machine without printers.
    std::map<std::string, std::string> env = folders.Environment(true);
    env["CUPS_SERVER"] = (folders.Root() / "no-cups.sock").string();
    const program::Outcome fromWindow = folders.RunWith(ZT_PRINT_RUN, {c.chart, dialog.string()}, env, 120);
    EXPECT_EQ(fromWindow.status, 0) << c.what << ": " << fromWindow.errors;
    for (const fs::path& file : {pdf, dialog}) {
      const std::string what = c.what + (file == dialog ? std::string(" from the dialog") : std::string());
      const std::string text = ToolOutput("pdftotext '" + file.string() + "' - 2>&1");
      for (const std::string& wanted : c.texts) EXPECT_NE(text.find(wanted), std::string::npos) << what << ": " << wanted;
      const std::vector<std::string> fonts = PdfFonts(file);
      EXPECT_FALSE(fonts.empty()) << what << ": no text";
      for (const std::string& font : fonts)
        EXPECT_TRUE(font.rfind("LiberationSans", 0) == 0 || font.rfind("LiberationSerif", 0) == 0) << what << ": " << font;
      EXPECT_NE(ToolOutput("pdfinfo '" + file.string() + "' 2>&1").find("792 x 612 pts"), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace doctest
