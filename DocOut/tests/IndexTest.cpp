// The index table and the table of contents of a published document, read back by ElementTree
// and, for the page numbers a reader sees, by LibreOffice and pdftotext.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CDocOut.h"
#include "office/OfficeRunTest.h"
#include "office/PackageFixtures.h"
#include "platform/gdi/GdiTypes.h"

namespace fs = std::filesystem;

namespace {

// The index table's shape and its cells: "rows x cells, columns N" and each cell's text with its
// link ("text->bookmark") and fields ("{PAGEREF __1__ \h=3}").
constexpr const char* kIndexReader = R"(
import sys, zipfile, xml.etree.ElementTree as ET
W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
body = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('word/document.xml')).find(W + 'body')
tables = body.findall(W + 'tbl')
table = tables[-1]
rows = table.findall(W + 'tr')
cols = body.find(W + 'sectPr/' + W + 'cols')
print('%d x %d, columns %s' % (len(rows), len(rows[0].findall(W + 'tc')), cols.get(W + 'num') if cols is not None else '1'))
def text(node):
    out = ''
    field = None
    for item in node.iter():
        if item.tag == W + 'hyperlink':
            pass
        if item.tag == W + 'instrText':
            field = item.text.strip()
        elif item.tag == W + 't':
            out += ('{%s=%s}' % (field, item.text)) if field else item.text
            field = None
    return out
for row in rows:
    cells = []
    for cell in row.findall(W + 'tc'):
        links = [h.get(W + 'anchor') for h in cell.iter(W + 'hyperlink')]
        cells.append(text(cell) + ('->' + '/'.join(links) if links else ''))
    print(' | '.join(cells))
)";

struct IndexTest : COfficeRunTest {
  void SetUp() override {
    PublishInto("docout", "chart.docx");
    for (LONGLONG id : {11, 12, 13}) {
      const std::string path = (folder / ("chart" + std::to_string(id) + ".emf")).string();
      fixtures::WriteChart(path, 0x3050C0, 0);
      job.metafiles[id] = FromUtf8(path);
    }
    job.names = {{11, u"Board"}, {12, u"Sales"}, {13, u"Support"}, {14, u"Unpublished"}};
  }
  void Publish() {
    auto* publisher = new CDocOut(holder);
    publisher->AddCoverPage();
    publisher->AddContents();
    for (LONGLONG id : {11, 12, 13, 14}) publisher->AddSubchart(id, job.names[id].GetString(), 1);
    publisher->AddIndex();
    publisher->Release(true);
  }
  std::string IndexTable() {
    std::ofstream(folder / "index.py") << kIndexReader;
    return fixtures::Shell("/usr/bin/python3 '" + (folder / "index.py").string() + "' '" + job.outputPath + "' 2>&1");
  }
};

TEST_F(IndexTest, EntriesLinkToTheirChartsWithPageReferences) {
  job.index = {{u"Ann Archer", {11}}, {u"Bob Baker", {13, 12}}, {u"Cid Cooper", {14}}};
  job.indexColumns = 1;
  Publish();
  EXPECT_EQ(IndexTable(),
            "3 x 2, columns 1\n"
            "Ann Archer->__1__ | {PAGEREF __1__ \\h=3}->__1__\n"
            "Bob Baker->__3__ | {PAGEREF __3__ \\h=5},{PAGEREF __2__ \\h=4}->__3__/__2__\n"
            "Cid Cooper | \n");
  EXPECT_EQ(fixtures::XmlLint(job.outputPath, folder.string()), "");
  if (!fixtures::HasSoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  const std::string pdf = fixtures::ToPdf(job.outputPath, folder.string());
  ASSERT_FALSE(pdf.empty());
  // Cover, contents, three sub-charts, index.
  ASSERT_EQ(fixtures::PdfPages(pdf), 6);
  auto page = [&](int number) {
    return fixtures::Shell("pdftotext -layout -f " + std::to_string(number) + " -l " + std::to_string(number) + " '" + pdf + "' -");
  };
  const std::string index = page(6);
  EXPECT_NE(index.find("Ann Archer"), std::string::npos) << index;
  EXPECT_NE(index.find("5,4"), std::string::npos) << index;
  const std::string contents = page(2);
  for (const char* line : {"Board", "Sales", "Support", "Index"}) EXPECT_NE(contents.find(line), std::string::npos) << contents;
  for (int number = 3; number <= 5; ++number) fixtures::PdfPage(pdf, number, (folder / ("page" + std::to_string(number))).string());
}

TEST_F(IndexTest, TableShapeFollowsTheOrderOfEntries) {
  for (int i = 0; i < 7; ++i) job.index.push_back({FromUtf8("E" + std::to_string(i + 1)), {11}});
  job.indexColumns = 3;
  Publish();
  EXPECT_EQ(fixtures::Lines(IndexTable())[0], "3 x 6, columns 1");
  EXPECT_EQ(fixtures::Lines(IndexTable())[3].substr(0, 6), "E7->__");
  job.downOver = true;
  Publish();
  EXPECT_EQ(fixtures::Lines(IndexTable())[0], "7 x 2, columns 3");
  EXPECT_EQ(fixtures::XmlLint(job.outputPath, folder.string()), "");
}

TEST_F(IndexTest, NoEntriesMakeNoIndex) {
  Publish();
  EXPECT_EQ(fixtures::Lines(IndexTable())[0], "1 x 1, columns 1");  // the cover's table is the last
}

TEST_F(IndexTest, ContentsInALargeFontPushTheReferencesOn) {
  // Seventeen contents lines of 48 points fill more than one page, so the first chart is on page 4.
  std::vector<LONGLONG> ids;
  for (LONGLONG id = 21; id <= 36; ++id) {
    const std::string path = (folder / ("chart" + std::to_string(id) + ".emf")).string();
    fixtures::WriteChart(path, 0x3050C0, 0);
    job.metafiles[id] = FromUtf8(path);
    job.names[id] = FromUtf8("Chart " + std::to_string(id));
    ids.push_back(id);
  }
  CTextStyle large;
  large.SetFaceName(u"Arial");
  large.font.lfHeight = -48;
  large.members = CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT;
  job.contentsFont = large;
  job.landscape = false;
  job.indexColumns = 1;
  job.index = {{u"First", {21}}, {u"Last", {36}}};
  auto* publisher = new CDocOut(holder);
  publisher->AddCoverPage();
  publisher->AddContents();
  for (LONGLONG id : ids) publisher->AddSubchart(id, job.names[id].GetString(), 1);
  publisher->AddIndex();
  publisher->Release(true);
  const std::vector<std::string> rows = fixtures::Lines(IndexTable());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NE(rows[1].find("=4}"), std::string::npos) << rows[1];
  EXPECT_NE(rows[2].find("=19}"), std::string::npos) << rows[2];
  if (!fixtures::HasSoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  const std::string pdf = fixtures::ToPdf(job.outputPath, folder.string());
  ASSERT_FALSE(pdf.empty());
  // Cover, two contents pages, sixteen sub-charts, index.
  ASSERT_EQ(fixtures::PdfPages(pdf), 20);
  const std::string first = fixtures::Shell("pdftotext -f 4 -l 4 '" + pdf + "' -");
  EXPECT_NE(first.find("Chart 21"), std::string::npos) << first;
  EXPECT_EQ(first.find("Chart 22"), std::string::npos) << first;
}

}  // namespace
