// The sample chart published as a presentation by the plug-in loaded as a host loads it, over the
// real data interface of PubDataPort: LibreOffice converts it, the PDF has one page per slide, its
// texts show the cover title, the contents and the index with their slide numbers, and each
// sub-chart slide shows the chart as its own PNG export does. The pages stay in the folder the
// test prints, for a person to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>

#include "NullHost.h"
#include "office/PackageFixtures.h"
#include "PubKit/ProjectLookup.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTChartAttr.h"
#include "platform/ModuleDescription.h"
#include "platform/ModuleLibrary.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "preview/CPptTemplatePreview.h"
#include "vlx/IPublishProgress.h"
#include "vlx/IZTPreviewInterface.h"
#include "vlx/IZTPublishInterface.h"
#include "vlx/XProject.h"
#include "vlx/XProjectEntries.h"

namespace fs = std::filesystem;

namespace {

class CProgress final : public IGlobalProgress {
public:
  void Step() override {}
  void SetStepCount(int32_t) override {}
  void SetText(const WCHAR*) override {}
  bool IsCancelled() override { return false; }
  [[noreturn]] void Fail() override { throw std::runtime_error("run failed"); }
  void AddMessage(const WCHAR* text) override { messages.emplace_back(text); }
  std::vector<CString> messages;
};

void SetText(XProject* project, int pid, const char16_t* text) {
  XVariant value;
  value.SetString(text);
  project->SetParameterValue(pid, -1, value);
}

// The box around what is not white, leaving out the bottom band of the navigation links.
QRect Ink(const QImage& image, int bottomBand) {
  QRect box;
  for (int y = 0; y < image.height() - bottomBand; ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
  return box;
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

// Passes every step on to the plug-in's publisher and keeps the announced sub-charts in order.
class CRecordingPublisher final : public IZTPublishInterface {
public:
  explicit CRecordingPublisher(IZTPublishInterface* publisher) : m_publisher(publisher) {}
  std::vector<LONGLONG> subCharts;
  void Release(bool complete) override { m_publisher->Release(complete); }
  void AddCoverPage() override { m_publisher->AddCoverPage(); }
  void AddContents() override { m_publisher->AddContents(); }
  void AddSubchart(LONGLONG id, const WCHAR* name, LONGLONG chart) override {
    subCharts.push_back(id);
    m_publisher->AddSubchart(id, name, chart);
  }
  void AddIndex() override { m_publisher->AddIndex(); }
  void SetOption(int32_t option) override { m_publisher->SetOption(option); }

private:
  IZTPublishInterface* m_publisher;
};

TEST(SamplePublishTest, TheSampleBecomesABookOfSlidesThatLibreOfficeShows) {
  if (!fixtures::HasSoffice()) GTEST_SKIP() << "LibreOffice (libreoffice-impress-nogui) is not installed";
  CNullHost host;
  XPtr<XProject> project;
  ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
  XSetProjectLong(project.get(), pubparam::BookOrWall, -1, 1);
  XSetProjectLong(project.get(), pubparam::PublishTarget, -1, 4);
  XSetProjectLong(project.get(), pubparam::IncludeTitlePage, -1, 1);
  XSetProjectLong(project.get(), pubparam::IncludeContentsPage, -1, 1);
  XSetProjectLong(project.get(), pubparam::IncludeIndexPage, -1, 1);
  XSetProjectLong(project.get(), pubparam::EmbeddedType, -1, 0);
  SetText(project.get(), pubparam::CoverPageText, u"Sample Organisation");
  const fs::path folder = fs::temp_directory_path() / "slidesout-sample";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path output = folder / "sample.pptx";

  CProgress progress;
  CDataInterfaceHolder real(project.get(), FromUtf8(output.string()), nullptr, &progress, true);
  ASSERT_FALSE(real.IsEmpty());
  ASSERT_EQ(GetModuleDescription(GetModuleFolder() + "/libSlidesOut.so"), "Zentara 7 Publisher");
  void* library = LoadModuleLibrary("libSlidesOut.so");
  auto info = reinterpret_cast<PublisherInfoFn>(GetModuleSymbol(library, "PublisherInfo"));
  auto create = reinterpret_cast<CreateInterfaceFn>(GetModuleSymbol(library, "CreateInterface"));
  auto preview = reinterpret_cast<CreatePreviewFn>(GetModuleSymbol(library, "CreatePreview"));
  ASSERT_TRUE(info && create && preview);
  CPublisherInfoEx record;
  ASSERT_EQ(info(&record), 0);
  EXPECT_EQ(record.targetKind, 4);
  EXPECT_EQ(record.officeVersion, 12);
  EXPECT_EQ(record.name, CString(u"Zentara PowerPoint publisher"));
  EXPECT_EQ(record.extension, CString(u".pptx"));
  IZTPublishInterface* created = create(&real);
  ASSERT_NE(created, nullptr);
  CRecordingPublisher recording(created);
  IZTPublishInterface* publisher = &recording;
  publisher->SetOption(0);
  int steps[4] = {};
  int count = 0;
  real->GetSteps(steps, count);
  for (int i = 0; i < count; ++i) {
    if (steps[i] == 0) publisher->AddCoverPage();
    if (steps[i] == 1) publisher->AddIndex();
    if (steps[i] == 2) publisher->AddContents();
    if (steps[i] == 3) real->EnumerateSubcharts(publisher, &progress);
  }
  publisher->Release(true);
  ASSERT_TRUE(fs::exists(output));

  const auto summary = fixtures::Lines(fixtures::Summary(output.string()));
  for (const auto& line : summary) EXPECT_NE(line.rfind("error:", 0), 0u) << line;
  EXPECT_EQ(fixtures::XmlLint(output.string(), folder.string()), "");
  int slides = 0;
  for (const auto& line : summary)
    if (line.rfind("layout|", 0) == 0) ++slides;
  std::vector<int> charts;  // the slides with a chart picture
  for (const auto& line : summary)
    if (line.find("||picture|") != std::string::npos) charts.push_back(std::atoi(line.c_str()));
  ASSERT_FALSE(charts.empty());

  const std::string pdf = fixtures::ToPdf(output.string(), folder.string());
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(fixtures::PdfPages(pdf), slides);
  const std::string text = fixtures::Shell("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("Sample Organisation"), std::string::npos) << text;
  // Every contents entry and index entry shows the slide numbers it links to.
  for (const auto& line : summary) {
    if (line.find("||slide ") == std::string::npos || line.find("|Contents||") != std::string::npos ||
        line.find("|Index||") != std::string::npos)
      continue;
    const std::string shown = line.substr(line.find('|') + 1, line.find("||") - line.find('|') - 1);
    if (!shown.empty()) EXPECT_NE(text.find(shown.substr(0, shown.find(','))), std::string::npos) << line;
  }

  // Each chart slide's picture beside its sub-chart's own export, both cut to their ink and set to
  // one size; the sub-chart slides follow the cover and contents in the order they were announced.
  std::printf("pages and exports in %s\n", folder.c_str());
  ASSERT_EQ(charts.size(), recording.subCharts.size());
  for (size_t i = 0; i < charts.size(); ++i) {
    const int slide = charts[i];
    XChSubChart* subChart = pubkit::FindById<XChSubChart>(project.get(), recording.subCharts[i]);
    ASSERT_NE(subChart, nullptr);
    const fs::path exported = folder / ("export-" + std::to_string(slide) + ".png");
    CZTChartAttr attributes;
    attributes.removeTitle = attributes.removeHeadersFooters = attributes.removeMPO = true;
    attributes.needShadow = false;
    attributes.includeShowManagers = attributes.excludeDrillSpaces = true;
    ASSERT_TRUE(CZTChart::CreatePicture(exported.u16string().c_str(), subChart, eflPng, false, &attributes, nullptr,
                                        nullptr, 96));
    const QImage own(QString::fromStdString(exported.string()));
    ASSERT_FALSE(own.isNull());
    const QImage page = fixtures::PdfPage(pdf, slide, (folder / ("slide-" + std::to_string(slide))).string());
    ASSERT_FALSE(page.isNull());
    int place[4] = {};
    for (const auto& line : summary)
      if (line.rfind("picture|" + std::to_string(slide) + "|", 0) == 0)
        std::sscanf(line.c_str(), "picture|%*d|%d|%d|%d|%d", &place[0], &place[1], &place[2], &place[3]);
    const QRect picture(place[0] * 96 / 72, place[1] * 96 / 72, place[2] * 96 / 72, place[3] * 96 / 72);
    ASSERT_FALSE(picture.isEmpty()) << slide;
    QImage paper(own.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, own);
    const QImage slideChart = page.copy(picture);
    const QRect a = Ink(slideChart, 0), b = Ink(paper, 0);
    ASSERT_FALSE(a.isEmpty() || b.isEmpty()) << slide;
    const QImage ours = slideChart.copy(a).scaled(300, 300 * b.height() / std::max(1, b.width()));
    const QImage theirs = paper.copy(b).scaled(ours.size());
    ours.save(QString::fromStdString((folder / ("slide-" + std::to_string(slide) + "-ink.png")).string()));
    theirs.save(QString::fromStdString((folder / ("export-" + std::to_string(slide) + "-ink.png")).string()));
    // The two renderers place edges and texts on different pixels, and the slide shows the chart
    // smaller: at most 12% of the pixels may differ.
    const double share = DifferingShare(ours, theirs);
    std::printf("slide %d: %.4f of the pixels differ\n", slide, share);
    EXPECT_LT(share, 0.12) << "slide " << slide << " in " << folder;
  }

  // The preview draws the first sub-chart's slide: a picture with a black shadow.
  IZTPreviewInterface* view = preview();
  ASSERT_NE(view, nullptr);
  QImage canvas(400, 300, QImage::Format_RGB32);
  canvas.fill(Qt::gray);
  {
    CPainterDevice device(&canvas);
    CDC dc(&device);
    view->DrawPublishPreview(&dc, RECT{0, 0, 400, 300}, &real);
  }
  canvas.save(QString::fromStdString((folder / "preview.png").string()));
  // The job's portrait slide, fitted and centred, its shadow 6 pixels right of and below it.
  const RECT fitted = PreviewPageRect(RECT{0, 0, 400, 300}, 540, 720);
  EXPECT_EQ(canvas.pixel(fitted.right + 3, fitted.bottom + 3) & 0xFFFFFF, 0u);
  EXPECT_NE(canvas.pixel(fitted.left + 20, fitted.top + 20) & 0xFFFFFF, 0xA0A0A4u);
  view->Release();
  FreeModuleLibrary(library);
}

}  // namespace
