// The bundled sample project rendered as the README's main command does it: the picture has the
// chart's size (at most 2048 pixels a side), every box has ink at its place and its name in the
// metafile's text inside it, and LibreOffice draws the metafile as we rasterise it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <map>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/support/ChartLayoutFixture.h"
#include "NullHost.h"
#include "tests/support/RecordedDrawing.h"
#include "platform/gdi/EmfPlayer.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/ChartExporter.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

using namespace elements;
namespace fs = std::filesystem;

namespace {

constexpr double kDpi = 96;

class SampleChartTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("sample-chart-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    shown.includeShowManagers = true;  // as the README's main command draws it
    chart = std::make_unique<CZTChart>(subChart, &shown);
    chart->Init(nullptr, nullptr);
    chart->RemoveViewMargins();
    frame = CChartExporter::Frame(*chart);
    chart->RestoreViewMargins();
    for (CZTGroupBox* node : AllNodes(*chart, 0))
      if (auto* box = dynamic_cast<CZTBox*>(node); box && !box->GetName().str().empty()) boxes.push_back(box);
    ASSERT_GE(boxes.size(), 20u);
    ASSERT_TRUE(CZTChart::CreatePicture(Path("sample.png").c_str(), subChart, eflPng, true, &shown, nullptr, nullptr));
    ASSERT_TRUE(chart->SaveAsMetafile(Path("sample.emf").c_str(), true, nullptr));
    ASSERT_TRUE(chart->SaveAsWMF(Path("sample.wmf").c_str(), true));
    ASSERT_TRUE(png.load(QString::fromStdU16String(Path("sample.png"))));
  }
  void TearDown() override { fs::remove_all(dir); }
  std::u16string Path(const char* file) const { return (dir / file).u16string(); }
  // A box's laid-out rectangle in the picture's pixels.
  QRect PixelsOf(const CZTBox* box) const {
    const CDRect r = box->GetRect(false);
    return QRect(QPoint(int((r.left - frame.left) * kDpi), int((r.top - frame.top) * kDpi)),
                 QPoint(int((r.right - frame.left) * kDpi) - 1, int((r.bottom - frame.top) * kDpi) - 1));
  }

  fs::path dir;
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  CZTChartAttr shown;
  std::unique_ptr<CZTChart> chart;
  CDRect frame;
  std::vector<CZTBox*> boxes;
  QImage png;
};

using Text = CRecordedDrawing::Text;

// The wide texts of an enhanced metafile file with their bounds.
std::vector<Text> TextsOf(const std::u16string& path) {
  std::ifstream in(fs::path(path), std::ios::binary);
  const std::vector<uint8_t> emf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<CEmfPlayer::Record> records;
  if (!CEmfPlayer::Records(emf.data(), emf.size(), records)) return {};
  return CRecordedDrawing::TextsOf(emf, records);
}

bool IsInk(QRgb pixel) { return qAlpha(pixel) > 128 && qGray(pixel) < 160; }

TEST_F(SampleChartTest, ThePictureHasTheChartsSizeAndInkAtEveryBox) {
  // A picture larger than 2048 pixels a side is written at that size.
  const double side = std::max(frame.Width(), frame.Height()) * kDpi;
  const double scale = side > 2048 ? 2048 / side : 1.0;
  EXPECT_NEAR(png.width(), frame.Width() * kDpi * scale, 1);
  EXPECT_NEAR(png.height(), frame.Height() * kDpi * scale, 1);
  for (const CZTBox* box : boxes) {
    // The boxes of a box list share the list's frame.
    if (box->GetBoxBorder() != 1) continue;
    // Every side of the box's frame is drawn where the layout put it.
    const QRect full = PixelsOf(box);
    const QRect at = QRect(QPoint(int(full.left() * scale), int(full.top() * scale)),
                           QPoint(int(full.right() * scale), int(full.bottom() * scale)))
                         .intersected(png.rect());
    int inkSides = 0;
    for (int side = 0; side < 4; ++side) {
      bool ink = false;
      for (int d = -2; d <= 2 && !ink; ++d) {
        const int x = side == 0 ? at.left() + d : side == 2 ? at.right() + d : at.center().x();
        const int y = side == 1 ? at.top() + d : side == 3 ? at.bottom() + d : at.center().y();
        ink = png.rect().contains(x, y) && IsInk(png.pixel(x, y));
      }
      inkSides += ink;
    }
    EXPECT_EQ(inkSides, 4) << box->GetName().str().size();
  }
}

TEST_F(SampleChartTest, EveryNameLiesInATextOfTheMetafileInsideItsBox) {
  const std::vector<Text> texts = TextsOf(Path("sample.emf"));
  ASSERT_FALSE(texts.empty());
  for (const CZTBox* box : boxes) {
    const QRect at = PixelsOf(box);
    std::u16string inside;
    for (const Text& t : texts) {
      const QPoint middle((t.bounds.left + t.bounds.right) / 2, (t.bounds.top + t.bounds.bottom) / 2);
      if (at.contains(middle)) inside += t.text;
    }
    // The position's object name ends in a full stop that the box does not show.
    std::u16string name = box->GetName().str();
    if (name.ends_with(u'.')) name.pop_back();
    std::erase(name, u' ');
    std::erase(inside, u' ');
    EXPECT_NE(inside.find(name), std::u16string::npos) << QString::fromStdU16String(name).toStdString();
  }
}

// The texts of the metafile that lie wholly inside the chart rectangle (a pixel's leeway), spaces
// left out.
std::u16string TextsInside(const std::vector<Text>& texts, CDRect r, const CDRect& frame) {
  r.OffsetRect(-frame.left, -frame.top);
  const QRect at(QPoint(int(r.left * kDpi) - 1, int(r.top * kDpi) - 1), QPoint(int(r.right * kDpi) + 1, int(r.bottom * kDpi) + 1));
  std::u16string inside;
  for (const Text& t : texts)
    if (at.contains(QPoint(t.bounds.left, t.bounds.top)) && at.contains(QPoint(t.bounds.right - 1, t.bounds.bottom - 1)))
      inside += t.text;
  std::erase(inside, u' ');
  return inside;
}

// The free objects: each text of the note, the legend and the comment (its author too) lies in
// the metafile inside its frame, and the dotted line between two boxes is laid out.
TEST_F(SampleChartTest, FreeObjectsAndTheDottedLineAreDrawn) {
  const std::vector<Text> texts = TextsOf(Path("sample.emf"));
  int frames = 0, comments = 0;
  for (CZTFreeObj* object : chart->GetFreeObjList()) {
    const char16_t* expected = nullptr;
    CDRect at;
    if (auto* comment = dynamic_cast<CZTComment*>(object)) {
      ++comments;
      expected = u"HelenCarterBudgetreviewnextquarter";
      at = comment->GetExtRect();
    } else if (auto* framed = dynamic_cast<CZTFreeObjBox*>(object)) {
      ++frames;
      expected = dynamic_cast<CZTLegend*>(framed) ? u"ManagementStaffDottedreportingline" : u"Figuresasofthefirstquarter";
      at = framed->GetExtRect();
    } else {
      continue;
    }
    const std::u16string inside = TextsInside(texts, at, frame);
    EXPECT_NE(inside.find(expected), std::u16string::npos) << QString::fromStdU16String(inside).toStdString();
  }
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(comments, 1);
  ASSERT_EQ(chart->GetAuxLineList().GetCount(), 1);
}

// Management and staff have fills of their own, and the chart's rule fills the fourth level: the
// colour shows at the middle of each box beside its text, and no two boxes touch.
TEST_F(SampleChartTest, BoxesShowTheirFillsAndStandApart) {
  const QColor management(0xBD, 0xD7, 0xEE), staff(0xFF, 0xF2, 0xCC), ruled(0xD5, 0xEF, 0xD5);
  int managers = 0, others = 0, fourth = 0;
  for (const CZTBox* box : boxes) {
    const QRect at = PixelsOf(box).intersected(png.rect());
    // The fill's colour is the most common one inside the frame.
    std::map<QRgb, int> counts;
    for (int y = at.top() + 3; y < at.bottom() - 2; ++y)
      for (int x = at.left() + 3; x < at.right() - 2; ++x) ++counts[png.pixel(x, y)];
    const auto most = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; });
    ASSERT_NE(most, counts.end());
    const QColor fill(most->first);
    EXPECT_TRUE(fill == management || fill == staff || fill == ruled)
        << QString::fromStdU16String(box->GetName().str()).toStdString();
    (fill == management ? managers : fill == ruled ? fourth : others) += 1;
  }
  EXPECT_EQ(managers, 5);
  // The accountants, the analyst and the four shared by the co-managers.
  EXPECT_EQ(fourth, 7);
  EXPECT_GT(others, 10);
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      // A hundredth of an inch apart at the least.
      const CDRect a = boxes[i]->GetRect(false), b = boxes[j]->GetRect(false);
      const bool apart = a.right + 0.01 <= b.left || b.right + 0.01 <= a.left || a.bottom + 0.01 <= b.top ||
                         b.bottom + 0.01 <= a.top;
      EXPECT_TRUE(apart) << QString::fromStdU16String(boxes[i]->GetName().str()).toStdString() << " / "
                                          << QString::fromStdU16String(boxes[j]->GetName().str()).toStdString();
    }
}

// The auditor reports to the chief financial officer and, by a dotted line, to the chief
// executive: both of her boxes list the other box's manager under their heading.
TEST_F(SampleChartTest, BothBoxesOfTheDottedLineReportListTheOtherManager) {
  const std::vector<Text> texts = TextsOf(Path("sample.emf"));
  std::vector<std::u16string> lists;
  for (const CZTBox* box : boxes)
    if (box->GetName().str().starts_with(u"Ruth Evans")) lists.push_back(TextsInside(texts, box->GetRect(false), frame));
  ASSERT_EQ(lists.size(), 2u);
  int toHelen = 0;
  for (const std::u16string& list : lists) {
    const bool helen = list.find(u"Alsoreportsto:HelenCarter") != std::u16string::npos;
    const bool olivia = list.find(u"Alsoreportsto:OliviaGrant") != std::u16string::npos;
    EXPECT_NE(helen, olivia) << QString::fromStdU16String(list).toStdString();
    toHelen += helen;
  }
  EXPECT_EQ(toHelen, 1);
}

// The title takes its alignment from the chart's design: it is centred over the chart. The centre
// header a new chart starts with gave way to it.
TEST_F(SampleChartTest, TheTitleIsCentredOverTheChart) {
  bool found = false;
  for (const Text& t : TextsOf(Path("sample.emf"))) {
    EXPECT_EQ(t.text.find(u"Chart Title"), std::u16string::npos);
    if (t.text.find(u"Example Corporation") == std::u16string::npos) continue;
    found = true;
    EXPECT_NEAR((t.bounds.left + t.bounds.right) / 2.0, frame.Width() * kDpi / 2, 0.05 * frame.Width() * kDpi);
  }
  EXPECT_TRUE(found);
}

// The branch split off into a sub-chart of its own is a picture of its own with all its boxes,
// each name inside its frame.
TEST_F(SampleChartTest, TheSplitOffBranchIsAPictureOfItsOwn) {
  XPtr<XChart> owner;
  XPtr<XIterator> parts;
  ASSERT_TRUE(subChart->GetChart(&owner) && owner);
  owner->EnumSubCharts(&parts);
  XPtr<XChSubChart> part;
  for (XPtr<vlx::XObj> item; parts && parts->GetNext(&item) && item;)
    if (auto* other = dynamic_cast<XChSubChart*>(item.get()); other && other != subChart.get()) part = XPtr<XChSubChart>(other);
  ASSERT_TRUE(part);
  CZTChart drawn(part);
  drawn.Init(nullptr, nullptr);
  ASSERT_TRUE(drawn.SaveAsMetafile(Path("part.emf").c_str(), true, nullptr));
  drawn.RemoveViewMargins();
  const CDRect partFrame = CChartExporter::Frame(drawn);
  drawn.RestoreViewMargins();
  const std::vector<Text> texts = TextsOf(Path("part.emf"));
  std::u16string names;
  for (CZTGroupBox* node : AllNodes(drawn, 0)) {
    auto* box = dynamic_cast<CZTBox*>(node);
    if (!box || box->GetName().str().empty()) continue;
    std::u16string name = box->GetName().str();
    if (name.ends_with(u'.')) name.pop_back();
    std::erase(name, u' ');
    EXPECT_NE(TextsInside(texts, box->GetRect(false), partFrame).find(name), std::u16string::npos)
        << QString::fromStdU16String(name).toStdString();
    names += name + u",";
  }
  EXPECT_EQ(names, u"AishaKhan,TomWeber,LenaFischer,RaviPatel,");
}

// The layout and the exports read and set the opened boxes' connectors without their objects;
// the object a piece gives when asked carries what they set, and the piece reads the same of it.
TEST_F(SampleChartTest, APiecesConnectorMadeAfterTheLayoutIsWhatThePieceDrew) {
  int pieces = 0;
  for (CZTGroupBox* node : AllNodes(*chart, 0))
    for (int i = 0; i < node->GetConnector().SegmentCount(); ++i) {
      CZTConnectorSegment* piece = node->GetConnector().GetAt(i);
      if (!piece) continue;
      CZTConnectorSegment::CLook look;
      piece->GetLook(look, nullptr, CZTConnectorSegment::CLook());
      CLineStyle before;
      piece->GetLineStyle(before);
      auto* connector = dynamic_cast<XChConnector*>(piece->GetXObj());
      ASSERT_TRUE(connector);
      EXPECT_EQ(look.drawn, !connector->IsHidden() || chart->IsShowHiddenLines());
      auto* found = dynamic_cast<CZTConnectorSegment*>(chart->Find(connector, true));
      EXPECT_TRUE(found && found->GetXObj() == connector);
      CLineStyle after;
      piece->GetLineStyle(after);
      EXPECT_TRUE(after.IsEqual(before));
      ++pieces;
    }
  EXPECT_GE(pieces, 20);
}

// The bounding box of what is drawn.
QRect Ink(const QImage& image) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (IsInk(image.pixel(x, y))) ink |= QRect(x, y, 1, 1);
  return ink;
}

int Grey(QRgb pixel) { return qAlpha(pixel) < 128 ? 255 : qGray(pixel); }

// LibreOffice reads both metafiles. It places a metafile on a page of its own; what it draws, scaled onto what we draw,
// differs by more than a quarter of the grey range in at most 5 % of the pixels (LibreOffice draws
// on its page at about a third of our resolution, and spaces small text otherwise).
TEST_F(SampleChartTest, LibreOfficeDrawsTheMetafileAsWeDo) {
  const std::string folder = dir.string();
  const std::string command = "timeout 120 soffice -env:UserInstallation=file://" + folder +
                              "/profile --headless --convert-to png --outdir '" + folder + "/lo' '" + folder +
                              "/sample.emf' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  QImage theirs;
  ASSERT_TRUE(theirs.load(QString::fromStdString(folder + "/lo/sample.png")));
  // Ours at the metafile's own size: the main command's picture may be shrunk to its limit.
  QImage full;
  ASSERT_TRUE(chart->SavePicture(Path("full.png").c_str(), UINT(frame.Width() * kDpi), UINT(frame.Height() * kDpi), IMG_PNG));
  ASSERT_TRUE(full.load(QString::fromStdU16String(Path("full.png"))));
  const QRect ours = Ink(full), seen = Ink(theirs);
  ASSERT_FALSE(seen.isEmpty());
  EXPECT_NEAR(double(seen.width()) / seen.height(), double(ours.width()) / ours.height(), 0.03);
  // Compared at a third of our size, so that a stroke a pixel apart still meets its twin.
  const QSize size = ours.size() / 3;
  const QImage mine = full.copy(ours).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QImage scaled = theirs.copy(seen).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  int64_t differ = 0;
  for (int y = 0; y < mine.height(); ++y)
    for (int x = 0; x < mine.width(); ++x) differ += std::abs(Grey(mine.pixel(x, y)) - Grey(scaled.pixel(x, y))) > 64;
  EXPECT_LT(double(differ) / (int64_t(mine.width()) * mine.height()), 0.05);
  // The Windows metafile shows the same chart.
  const std::string wmf = "timeout 120 soffice -env:UserInstallation=file://" + folder +
                          "/profile --headless --convert-to png --outdir '" + folder + "/lo-wmf' '" + folder +
                          "/sample.wmf' >/dev/null 2>&1";
  ASSERT_EQ(std::system(wmf.c_str()), 0);
  QImage fromWmf;
  ASSERT_TRUE(fromWmf.load(QString::fromStdString(folder + "/lo-wmf/sample.png")));
  const QRect wmfInk = Ink(fromWmf);
  ASSERT_FALSE(wmfInk.isEmpty());
  EXPECT_NEAR(double(wmfInk.width()) / wmfInk.height(), double(ours.width()) / ours.height(), 0.05);
}

}  // namespace

// The sample names letter paper, landscape, and stores no sheet of its own. Its chart keeps the
// layout it was made with (not reshaped to one page), and without a printer its pages are the
// letter sheet: a printable size, and a page count for a printout four times as large.
TEST_F(SampleChartTest, WithoutAPrinterThePagesAreThePaperItsCodeNames) {
  CPageSettings stored;
  ASSERT_TRUE(chart->GetPageSettings(&stored));
  ASSERT_EQ(stored.paperSize, 1);
  ASSERT_TRUE(stored.landscape);
  const CZTPrintInfo* info = chart->GetZTPrintInfo(true);
  ASSERT_NE(info, nullptr);
  EXPECT_DOUBLE_EQ(info->GetRealPrintSize().cx, 11.0);
  EXPECT_DOUBLE_EQ(info->GetRealPrintSize().cy, 8.5);
  EXPECT_GT(std::abs(frame.Width() / frame.Height() - 11.0 / 8.5), 0.1);
  ASSERT_TRUE(CZTChart::CreatePicture(Path("again.png").c_str(), subChart, eflPng, true, &shown, nullptr, nullptr));
  EXPECT_EQ(QImage(QString::fromStdU16String(Path("again.png"))), png);

  XPtr<XProperty> page;
  ASSERT_TRUE(XCreateProp(&page, XP_SUBCHART));
  auto& scaled = dynamic_cast<CSubChartStyle&>(*page);
  scaled.pageFlags = CSubChartStyle::F_ADJUST_TO_SCALE;
  scaled.scale = 400;
  page->SetMembers(CSubChartStyle::M_PAGE_OPTIONS | CSubChartStyle::M_SCALE);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(page.get()), static_cast<vlx::XObj*>(subChart.get())));
  CZTChart large(subChart, &shown);
  large.Init(nullptr, nullptr);
  info = large.GetZTPrintInfo(true);
  const CDSize printed = large.GetSizeWithoutPrintMargins();
  EXPECT_EQ(info->pagesAcross, int(std::ceil(printed.cx * 4 / 11.0)));
  EXPECT_EQ(info->pagesDown, int(std::ceil(printed.cy * 4 / 8.5)));
  EXPECT_GE(large.GetPageCount(), 8);
}
