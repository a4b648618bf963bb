// The sample chart published in book mode by the plug-in loaded as a host loads it: the data
// interface of PubDataPort gives the job and renders each sub-chart's page metafile when the
// publisher asks for it; the file is read back by poppler and qpdf, and each page is set beside
// the chart's own PNG export of its sub-chart.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "ImgKit/ImageProvider.h"
#include "ForwardingPubData.h"
#include "NullHost.h"
#include "CommandOutput.h"
#include "emf/Emf.h"
#include "emf/TextRecords.h"
#include "PubKit/ProjectLookup.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTChartAttr.h"
#include "ZTChart/elements/content/CComparer.h"
#include "platform/ModuleDescription.h"
#include "platform/ModuleLibrary.h"
#include "vlx/IPublishProgress.h"
#include "vlx/IPublishTargetInterfaces.h"
#include "vlx/IZTPublishInterface.h"
#include "vlx/XProject.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XProperty.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProjectEntries.h"
#include "vlx/XPtr.h"

namespace fs = std::filesystem;

namespace {

struct CRunFailed : std::runtime_error {
  CRunFailed() : std::runtime_error("run failed") {}
};

class CProgress final : public IGlobalProgress {
public:
  void Step() override {}
  void SetStepCount(int32_t) override {}
  void SetText(const WCHAR*) override {}
  bool IsCancelled() override { return false; }
  [[noreturn]] void Fail() override { throw CRunFailed(); }
  void AddMessage(const WCHAR* text) override { messages.emplace_back(text); }
  std::vector<CString> messages;
};

// Pictures come from the image library, as in the publisher program.
class CPictureHost final : public CNullHost {
public:
  vlxpu::IPUImageProvider* createImageProvider() const override { return g_fnCreateImageProvider(); }
};

// The real job, with the page metafiles rendered on demand as the publisher program will render
// them before it calls the publisher.
class CRenderingJob final : public CForwardingPubData, public IPdfPublishInterface {
public:
  CRenderingJob(IZTPubAdvancedDataInterface* real, IGlobalProgress* progress)
      : CForwardingPubData(real), m_progress(progress) {}
  std::vector<CString> rendered;
  std::vector<LONGLONG> renderedIds;

  bool GetImageCompression() override { return m_pdf()->GetImageCompression(); }
  bool GetGrayScale() override { return m_pdf()->GetGrayScale(); }
  bool GetAscii() override { return m_pdf()->GetAscii(); }
  bool GetFontsEmbedding() override { return m_pdf()->GetFontsEmbedding(); }
  bool GetIncludeDrillButtons() override { return m_pdf()->GetIncludeDrillButtons(); }
  int GetSubchartLevel(const LONGLONG& id) override { return m_pdf()->GetSubchartLevel(id); }
  bool GetMetafilePaths(int type, std::vector<CString>& paths, const LONGLONG* subChart) override {
    paths.clear();
    if (type != 3 || !subChart) return false;
    CString path;
    if (!m_real->CreateSubchartMetafile(*subChart, path)) return false;
    rendered.push_back(path);
    renderedIds.push_back(*subChart);
    paths.push_back(path);
    return true;
  }
  IPdfPublishInterface* GetPdfPublishInterface() override { return this; }
  IGlobalProgress* GetGlobalProgress() override { return m_progress; }

private:
  IPdfPublishInterface* m_pdf() { return m_real->GetPdfPublishInterface(); }
  IGlobalProgress* m_progress;
};

// Every field value the boxes show assigned an empty text, so that the pages hold no text and the
// comparison is between drawings alone.
void EmptyFieldValues(XProject* project, XIterator* values) {
  for (XPtr<vlx::XObj> item; values && values->GetNext(&item) && item;) project->ExecuteCommand(XCommand(u"", item.get()));
}

void EmptyBoxFields(XProject* project) {
  XPtr<XChSubChart> first;
  XPtr<XChScenario> scenario;
  ASSERT_TRUE(project->GetFirstSubChart(&first) && first && first->GetScenario(&scenario) >= 0 && scenario);
  XPtr<XIterator> persons, offices;
  scenario->EnumPersons(&persons);
  for (XPtr<vlx::XObj> item; persons && persons->GetNext(&item) && item;) {
    XPtr<XIterator> values;
    if (auto* person = dynamic_cast<XChPerson*>(item.get())) person->EnumFieldVals(&values);
    EmptyFieldValues(project, values.get());
  }
  scenario->EnumOffices(&offices);
  for (XPtr<vlx::XObj> item; offices && offices->GetNext(&item) && item;) {
    XPtr<XIterator> values;
    if (auto* office = dynamic_cast<XChOffice*>(item.get())) office->EnumFieldVals(&values);
    EmptyFieldValues(project, values.get());
  }
}

// The export laid unscaled on white paper of the page's size: it is transparent where nothing is
// drawn, and the page box rounds the sub-chart's size up to whole points.
QImage OnPaper(const QImage& exported, QSize size) {
  QImage paper(size, QImage::Format_RGB32);
  paper.fill(Qt::white);
  QPainter(&paper).drawImage(0, 0, exported);
  return paper;
}

// The share of pixels whose colours lie further apart than a quarter of the range in a channel.
double DifferingShare(const QImage& a, const QImage& b) {
  long count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64 || std::abs(qBlue(p) - qBlue(q)) > 64) ++count;
    }
  return double(count) / (double(a.width()) * a.height());
}

// The plug-in, loaded as a host loads it, publishes the job.
void PublishWithPlugin(IZTPubAdvancedDataInterface* real, CRenderingJob& job, CProgress& progress) {
  CDataInterfaceHolder holder(&job, nullptr, false);
  ASSERT_EQ(GetModuleDescription(GetModuleFolder() + "/libPdfOut.so"), "Zentara 7 Publisher");
  void* library = LoadModuleLibrary("libPdfOut.so");
  auto info = reinterpret_cast<PublisherInfoFn>(GetModuleSymbol(library, "PublisherInfo"));
  auto create = reinterpret_cast<CreateInterfaceFn>(GetModuleSymbol(library, "CreateInterface"));
  ASSERT_TRUE(info && create);
  CPublisherInfoEx record;
  ASSERT_EQ(info(&record), 0);
  EXPECT_EQ(record.name, CString(u"Zentara PDF publisher"));
  EXPECT_EQ(record.targetKind, 8);
  IZTPublishInterface* publisher = create(&holder);
  ASSERT_NE(publisher, nullptr);
  real->EnumerateSubcharts(publisher, &progress);
  publisher->SetOption(0);
  publisher->Release(true);
  FreeModuleLibrary(library);
}

// Half the size, each pixel the mean of four: text that two rasterisers hint and smooth apart
// comes out alike, text or shapes out of place do not.
QImage Softened(const QImage& image) {
  return image.scaled(image.width() / 2, image.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// `softened`: compared at half the size, for pages with text.
void ExpectPagesDrawnAsExports(XProject* project, CRenderingJob& job, const fs::path& folder, const fs::path& output,
                               bool softened = false) {
  // Each page at 96 dpi beside the sub-chart's own export at 96 dpi.
  std::printf("pages and exports in %s\n", folder.c_str());
  for (size_t i = 0; i < job.renderedIds.size(); ++i) {
    const std::string page = std::to_string(i + 1);
    const fs::path rendered = folder / ("page-" + page);
    ASSERT_EQ(std::system(("pdftoppm -r 96 -f " + page + " -l " + page + " -singlefile -png " + output.string() + " " +
                           rendered.string()).c_str()),
              0);
    const fs::path exported = folder / ("export-" + page + ".png");
    XChSubChart* subChart = pubkit::FindById<XChSubChart>(project, job.renderedIds[i]);
    ASSERT_NE(subChart, nullptr);
    // What the job asks of a book page: no title, headers, footers or master-page objects.
    CZTChartAttr attributes;
    attributes.removeTitle = attributes.removeHeadersFooters = attributes.removeMPO = true;
    attributes.needShadow = false;
    attributes.includeShowManagers = attributes.excludeDrillSpaces = true;
    ASSERT_TRUE(CZTChart::CreatePicture(exported.u16string().c_str(), subChart, eflPng, false, &attributes, nullptr,
                                        nullptr, 96));
    const QImage fromPdf = QImage(QString::fromStdString(rendered.string() + ".png")).convertToFormat(QImage::Format_RGB32);
    const QImage own(QString::fromStdString(exported.string()));
    ASSERT_FALSE(fromPdf.isNull() || own.isNull()) << page;
    // The page is the sub-chart's size: at one resolution the two differ by rounding alone.
    EXPECT_NEAR(fromPdf.width(), own.width(), 4) << "page " << page;
    EXPECT_NEAR(fromPdf.height(), own.height(), 4) << "page " << page;
    const QImage ownPart = OnPaper(own, fromPdf.size());
    ownPart.save(QString::fromStdString((folder / ("export-" + page + "-on-page.png")).string()));
    // Edges fall on different pixels in the two renderers, and the rasterisers draw text apart:
    // at most 3% of the pixels may differ.
    const double share = softened ? DifferingShare(Softened(fromPdf), Softened(ownPart)) : DifferingShare(fromPdf, ownPart);
    std::printf("page %s: %.4f of the pixels differ\n", page.c_str(), share);
    EXPECT_LT(share, 0.03) << "page " << page << " in " << folder;
  }
}

TEST(SamplePublishTest, TheSampleWithoutTextBecomesOnePagePerSubChartDrawnAsItsExport) {
  CNullHost host;
  XPtr<XProject> project;
  ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
  // The project is the file's copy in memory: the file itself is left as it is.
  EmptyBoxFields(project.get());
  XSetProjectLong(project.get(), pubparam::BookOrWall, -1, 1);
  XSetProjectLong(project.get(), pubparam::PublishTarget, -1, 8);
  const fs::path folder = fs::temp_directory_path() / "pdfout-sample";
  fs::create_directories(folder);
  const fs::path output = folder / "sample.pdf";
  fs::remove(output);

  CProgress progress;
  CDataInterfaceHolder real(project.get(), FromUtf8(output.string()), nullptr, &progress, true);
  ASSERT_FALSE(real.IsEmpty());
  CRenderingJob job(real.Get(), &progress);
  PublishWithPlugin(real.Get(), job, progress);
  EXPECT_TRUE(progress.messages.empty());

  ASSERT_FALSE(job.rendered.empty());
  const std::string pages = "Pages:           " + std::to_string(job.rendered.size()) + "\n";
  const std::string pdfinfo = Shell("pdfinfo " + output.string());
  EXPECT_NE(pdfinfo.find(pages), std::string::npos) << pdfinfo;
  const std::string check = Shell("qpdf --check " + output.string());
  EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;

  // Without a paper size from the job, each page is its sub-chart's size as the job recorded it
  // when it rendered the page, rounded to whole points.
  double paper[2] = {0, 0};
  ASSERT_FALSE(job.GetPDFPaperSize(paper));
  const std::string sizes = Shell("pdfinfo -f 1 -l " + std::to_string(job.renderedIds.size()) + " " + output.string());
  for (size_t i = 0; i < job.renderedIds.size(); ++i) {
    const CDSize size = job.GetSubchartSize(job.renderedIds[i]);
    const std::string key = "Page " + std::string(i < 9 ? "   " : "  ") + std::to_string(i + 1) + " size: ";
    const size_t at = sizes.find(key);
    ASSERT_NE(at, std::string::npos) << sizes;
    double width = 0, height = 0;
    ASSERT_EQ(std::sscanf(sizes.c_str() + at + key.size(), "%lf x %lf", &width, &height), 2) << sizes;
    EXPECT_NEAR(width, size.cx * 72, 1) << sizes;
    EXPECT_NEAR(height, size.cy * 72, 1) << sizes;
  }

  ExpectPagesDrawnAsExports(project.get(), job, folder, output);
}

}  // namespace

namespace {

// The texts of a page metafile's text records, in record order.
std::vector<std::u16string> MetafileTexts(const CString& path) {
  CEmf emf;
  std::vector<std::u16string> texts;
  if (!emf.Load(ToUtf8(path.GetString()))) return texts;
  for (const auto& record : emf.Records())
    if (const auto* text = dynamic_cast<const CEmfExtTextOutRecord*>(record.get()))
      for (const CEmfText& run : text->Runs()) texts.push_back(run.text);
  return texts;
}

std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}

// With and without embedding: every text the chart draws reads back from its page, the fonts are
// those the job asked for, and each page is drawn as the chart's own export draws it.
TEST(SamplePublishTest, TheSamplesTextsReadBackInTheFacesTheChartMeasuredWith) {
  for (const bool embed : {false, true}) {
    CPictureHost host;
    XPtr<XProject> project;
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    XSetProjectLong(project.get(), pubparam::BookOrWall, -1, 1);
    XSetProjectLong(project.get(), pubparam::PublishTarget, -1, 8);
    XSetProjectLong(project.get(), pubparam::PdfFontsEmbedding, -1, embed ? 1 : 0);
    const fs::path folder = fs::temp_directory_path() / (embed ? "pdfout-sample-embedded" : "pdfout-sample-text");
    fs::create_directories(folder);
    const fs::path output = folder / "sample.pdf";
    fs::remove(output);
    CProgress progress;
    CDataInterfaceHolder real(project.get(), FromUtf8(output.string()), nullptr, &progress, true);
    ASSERT_FALSE(real.IsEmpty());
    CRenderingJob job(real.Get(), &progress);
    PublishWithPlugin(real.Get(), job, progress);
    EXPECT_TRUE(progress.messages.empty());
    EXPECT_NE(Shell("qpdf --check " + output.string()).find("No syntax or stream encoding errors"), std::string::npos);

    size_t checked = 0;
    for (size_t i = 0; i < job.rendered.size(); ++i) {
      const std::string page = std::to_string(i + 1);
      const std::string text = Squeezed(CommandOutput("pdftotext -f " + page + " -l " + page + " " + output.string() + " -"));
      for (const std::u16string& drawn : MetafileTexts(job.rendered[i])) {
        const std::string wanted = Squeezed(ToUtf8(drawn));
        if (wanted.empty()) continue;
        const size_t found = text.find(wanted);
        EXPECT_NE(found, std::string::npos) << "page " << page << ": " << wanted << "\n" << text;
        ++checked;
      }
    }
    EXPECT_GT(checked, 10u) << "the sample's boxes show names and titles";

    const std::string fonts = CommandOutput("pdffonts " + output.string());
    std::istringstream rows(fonts);
    std::string row;
    size_t liberation = 0;
    for (int skip = 0; skip < 2 && std::getline(rows, row);) ++skip;
    while (std::getline(rows, row)) {
      if (embed) {
        EXPECT_TRUE(std::regex_search(row, std::regex("^[A-Z]{6}\\+FVL_abc_xyz\\d+ +Type 1C .* yes +yes +no"))) << row;
        continue;
      }
      // Each face by its own PostScript name: Arial is drawn with Liberation Sans.
      EXPECT_TRUE(std::regex_search(row, std::regex("^\\S+ +TrueType .* no +no +no"))) << row;
      liberation += row.rfind("Liberation", 0) == 0;
    }
    EXPECT_TRUE(embed || liberation > 0) << fonts;
    ExpectPagesDrawnAsExports(project.get(), job, folder, output, true);
  }
}

}  // namespace

namespace {

// The colour space and encoding of each image `pdfimages -list` lists (their masks left out).
std::vector<std::array<std::string, 2>> ListedImages(const std::string& pdf) {
  std::istringstream rows(CommandOutput("pdfimages -list " + pdf));
  std::vector<std::array<std::string, 2>> images;
  std::string row;
  for (int skip = 0; skip < 2 && std::getline(rows, row);) ++skip;
  while (std::getline(rows, row)) {
    std::istringstream fields(row);
    std::string page, num, type, width, height, color, comp, bpc, enc;
    fields >> page >> num >> type >> width >> height >> color >> comp >> bpc >> enc;
    if (type == "image") images.push_back({color, enc});
  }
  return images;
}

// The top box's photo is one image of the book: DCT-coded with image compression, Flate-coded
// without, gray in gray mode.
TEST(SamplePublishTest, TheSamplesPhotoIsOneImageCodedAsTheJobAsks) {
  const struct {
    bool compress, gray;
    const char *color, *encoding;
  } cases[] = {{true, false, "rgb", "jpeg"}, {false, false, "rgb", "image"}, {true, true, "gray", "jpeg"}};
  for (const auto& c : cases) {
    CPictureHost host;
    XPtr<XProject> project;
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    XSetProjectLong(project.get(), pubparam::BookOrWall, -1, 1);
    XSetProjectLong(project.get(), pubparam::PublishTarget, -1, 8);
    XSetProjectLong(project.get(), pubparam::PdfImageCompression, -1, c.compress ? 1 : 0);
    XSetProjectLong(project.get(), pubparam::PdfGrayScale, -1, c.gray ? 1 : 0);
    const fs::path folder = fs::temp_directory_path() / "pdfout-sample-photo";
    fs::create_directories(folder);
    const fs::path output = folder / "sample.pdf";
    fs::remove(output);
    CProgress progress;
    CDataInterfaceHolder real(project.get(), FromUtf8(output.string()), nullptr, &progress, true);
    ASSERT_FALSE(real.IsEmpty());
    CRenderingJob job(real.Get(), &progress);
    PublishWithPlugin(real.Get(), job, progress);
    EXPECT_TRUE(progress.messages.empty());
    const auto images = ListedImages(output.string());
    ASSERT_EQ(images.size(), 1u) << CommandOutput("pdfimages -list " + output.string());
    EXPECT_EQ(images[0][0], c.color) << c.encoding;
    EXPECT_EQ(images[0][1], c.encoding) << c.color;
  }
}

}  // namespace

namespace {

// The field value that shows `shown` holds the address instead, and its definition is marked as
// a link.
void MakeALink(XProject* project, const std::u16string& shown, const std::u16string& address) {
  XPtr<XChSubChart> first;
  XPtr<XChScenario> scenario;
  ASSERT_TRUE(project->GetFirstSubChart(&first) && first && first->GetScenario(&scenario) >= 0 && scenario);
  XPtr<XIterator> persons;
  scenario->EnumPersons(&persons);
  for (XPtr<vlx::XObj> item; persons && persons->GetNext(&item) && item;) {
    auto* person = dynamic_cast<XChPerson*>(item.get());
    XPtr<XIterator> values;
    if (person) person->EnumFieldVals(&values);
    for (XPtr<vlx::XObj> value; values && values->GetNext(&value) && value;) {
      auto* fieldValue = dynamic_cast<XChFieldVal*>(value.get());
      XPtr<XChFieldDef> definition;
      if (!fieldValue || GetFieldValText(fieldValue).str() != shown || !fieldValue->GetFieldDef(&definition) || !definition)
        continue;
      XPtr<XProperty> style;
      ASSERT_TRUE(XCreateProp(&style, XP_FIELD_DEF));
      auto* flags = dynamic_cast<CFieldDefStyle*>(style.get());
      flags->members = CFieldDefStyle::M_HYPERLINKED;
      flags->flags = CFieldDefStyle::F_HYPERLINKED;
      style->SetMembers(CFieldDefStyle::M_HYPERLINKED);
      project->ExecuteCommand(XCommand(style.get(), definition.get()));
      project->ExecuteCommand(XCommand(address.c_str(), fieldValue));
      // The address the value leads to is its link.
      XPtr<XProperty> link;
      ASSERT_TRUE(XCreateProp(&link, XP_FIELD_VAL));
      auto* target = dynamic_cast<CFieldValStyle*>(link.get());
      target->value.SetString(address.c_str());
      target->members = CFieldValStyle::M_VALUE;
      link->SetMembers(CFieldValStyle::M_VALUE);
      project->ExecuteCommand(XCommand(link.get(), fieldValue));
      return;
    }
  }
  FAIL() << "no value shows the text";
}

// Each page's link annotations as qpdf reads them, one a line: page, rectangle, and the address
// or the page the link leads to; then each page's words with "example" in them and their boxes
// from pdftotext, measured from the page's bottom.
std::string LinksAndWords(const std::string& file) {
  return Shell("qpdf --json --json-key=pages --json-key=qpdf " + file +
               " | python3 -c 'import json,sys\n"
               "d=json.load(sys.stdin); o=d[\"qpdf\"][1]; pages=[p[\"object\"] for p in d[\"pages\"]]\n"
               "v=lambda r: o[\"obj:\"+r][\"value\"]\n"
               "for n,p in enumerate(pages):\n"
               "  for a in v(p).get(\"/Annots\", []):\n"
               "    a=v(a); act=a.get(\"/A\", {}); r=\" \".join(\"%.1f\" % x for x in a[\"/Rect\"])\n"
               "    t=act[\"/URI\"][2:] if \"/URI\" in act else \"page %d\" % (pages.index(act[\"/D\"][0])+1)\n"
               "    print(\"link\", n+1, r, t)'; " +
               "pdftotext -bbox " + file + " - | python3 -c 'import sys,re\n"
               "n=0; h=0\n"
               "for l in sys.stdin:\n"
               "  m=re.search(r\"<page width=\\\"([\\d.]+)\\\" height=\\\"([\\d.]+)\\\"\", l)\n"
               "  if m: n+=1; h=float(m.group(2))\n"
               "  m=re.search(r\"xMin=\\\"([\\d.]+)\\\" yMin=\\\"([\\d.]+)\\\" xMax=\\\"([\\d.]+)\\\" yMax=\\\"([\\d.]+)\\\">([^<]*example[^<]*)<\", l)\n"
               "  if m: x0,y0,x1,y1=map(float,m.groups()[:4]); print(\"word\", n, \"%.1f %.1f %.1f %.1f\" % (x0,h-y1,x1,h-y0))'");
}

}  // namespace

// A box's link field is clickable over its text in the PDF, and with navigation arrows each
// drill mark leads to its sub-chart's page.
TEST(SamplePublishTest, LinkFieldsAndDrillMarksBecomeLinksOverWhatTheyDraw) {
  CPictureHost host;
  XPtr<XProject> project;
  ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
  XSetProjectLong(project.get(), pubparam::BookOrWall, -1, 1);
  XSetProjectLong(project.get(), pubparam::PublishTarget, -1, 8);
  XVariant arrows;
  arrows.SetTag4(1);
  project->SetParameterValue(pubparam::NavigationArrows, -1, arrows);
  MakeALink(project.get(), u"Chief Executive Officer", u"https://example.com/\u00e9quipe");
  const fs::path folder = fs::temp_directory_path() / "pdfout-sample-links";
  fs::create_directories(folder);
  const fs::path output = folder / "sample.pdf";
  fs::remove(output);
  CProgress progress;
  CDataInterfaceHolder real(project.get(), FromUtf8(output.string()), nullptr, &progress, true);
  ASSERT_FALSE(real.IsEmpty());
  CRenderingJob job(real.Get(), &progress);
  PublishWithPlugin(real.Get(), job, progress);
  EXPECT_TRUE(progress.messages.empty());

  const std::string listed = LinksAndWords(output.string());
  std::istringstream lines(listed);
  struct Box {
    int page;
    double l, b, r, t;
    std::string target;
  };
  std::vector<Box> links, words;
  for (std::string kind; lines >> kind;) {
    Box box;
    lines >> box.page >> box.l >> box.b >> box.r >> box.t;
    std::getline(lines, box.target);
    (kind == "link" ? links : words).push_back(box);
  }
  ASSERT_FALSE(words.empty()) << listed;
  for (const Box& word : words) {
    const double x = (word.l + word.r) / 2, y = (word.b + word.t) / 2;
    const bool covered = std::any_of(links.begin(), links.end(), [&](const Box& link) {
      return link.page == word.page && link.target == " https://example.com/%C3%A9quipe" &&
             std::min(link.l, link.r) <= x && x <= std::max(link.l, link.r) && std::min(link.b, link.t) <= y &&
             y <= std::max(link.b, link.t);
    });
    EXPECT_TRUE(covered) << "the word on page " << word.page << " at " << x << ", " << y << "\n" << listed;
  }
  const bool drills = std::any_of(links.begin(), links.end(), [](const Box& link) {
    return link.target.starts_with(" page ") && link.target != " page " + std::to_string(link.page);
  });
  EXPECT_TRUE(drills) << listed;
}
