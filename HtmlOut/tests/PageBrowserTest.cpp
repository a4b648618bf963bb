// The sample's chart page as a current browser draws it: headless Chromium loads the page from a
// local web server, and its document and its picture are checked against the chart.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ContextFixture.h"
#include "HtmlOut/HtmlText.h"
#include "SampleChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"

using htmltest::Count;
namespace fs = std::filesystem;

namespace {

constexpr double kPixelsPerInch = 96;
constexpr int kBodyMargin = 8;  // the browser's own margin round the page

// A web server of the folder on a free port of this machine, for as long as it lives.
class CLocalServer {
public:
  explicit CLocalServer(const fs::path& folder) {
    const std::string command =
        "python3 -c \"import http.server, os, sys; os.chdir(sys.argv[1]); "
        "s = http.server.ThreadingHTTPServer(('127.0.0.1', 0), http.server.SimpleHTTPRequestHandler); "
        "print(os.getpid(), s.server_address[1], flush=True); s.serve_forever()\" '" +
        folder.string() + "' 2>/dev/null";
    m_pipe = ::popen(command.c_str(), "r");
    if (m_pipe && std::fscanf(m_pipe, "%d %d", &m_pid, &m_port) != 2) m_pid = m_port = 0;
  }
  ~CLocalServer() {
    if (m_pid > 0) ::kill(m_pid, SIGTERM);
    if (m_pipe) ::pclose(m_pipe);
  }
  int Port() const { return m_port; }

private:
  FILE* m_pipe = nullptr;
  int m_pid = 0;
  int m_port = 0;
};

std::string Chromium(const std::string& arguments) {
  const std::string command =
      "chromium --headless --no-sandbox --disable-gpu --hide-scrollbars " + arguments + " 2>/dev/null";
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

TEST(PageInBrowser, TheSamplesPageShowsEveryBoxWithItsFillAndItsHitTestRectangle) {
  htmltest::CSampleChart sample;
  ASSERT_TRUE(sample.subChart);
  const fs::path folder = fs::temp_directory_path() / ("html-page-" + std::to_string(::getpid()));
  fs::create_directories(folder);

  std::vector<CZTBox*> boxes;
  htmltest::CollectBoxes(sample.chart->GetRootGroupBox(), boxes);
  ASSERT_FALSE(boxes.empty());
  // The last box gets a diagonal gradient from blue to yellow.
  {
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, XP_BOX));
    auto& look = dynamic_cast<CBoxStyle&>(*property);
    look.background.SetStyle(CBackground::STYLE_GRADIENT);
    look.background.gradStyle = 0x200;
    look.background.color = 0xFF0000;
    look.background.gradColor2 = 0x00FFFF;
    property->SetMembers(CBoxStyle::M_BACKGROUND);
    sample.project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()),
                                            static_cast<vlx::XObj*>(boxes.back()->GetXPosition())));
    sample.chart->Init(nullptr, nullptr);
    boxes.clear();
    htmltest::CollectBoxes(sample.chart->GetRootGroupBox(), boxes);
  }
  std::vector<CZTBox*> shown;
  for (CZTBox* box : boxes)
    if (box->GetXPosition() && !box->IsHiddenBox() && box->IsVisible()) shown.push_back(box);
  CBoxPhotoKeeper keeper;
  std::vector<LONGLONG> published{sample.subChart->GetKey64()};
  for (CZTBox* box : shown)
    if (box->IsDownDrill() && box->GetChildSubChart()) published.push_back(box->GetChildSubChart()->GetKey64());
  ASSERT_GE(published.size(), 2u);
  CHtmlChartContext context(CString(folder.u16string()) + u"/", sample.chart.get(), keeper, published, 0, false, false,
                            false, 0, 2, false, false);
  ASSERT_TRUE(context.WriteChartPageFile());
  const std::string page = ToUtf8(context.ChartPageFileName().str());
  ASSERT_TRUE(fs::exists(folder / page));
  EXPECT_FALSE(context.WriteChartPageFile()) << "an existing page is kept";

  CLocalServer server(folder);
  ASSERT_GT(server.Port(), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/" + page;
  const std::string dom = Chromium("--dump-dom '" + url + "'");
  EXPECT_EQ(Occurrences(dom, "<svg id=\"PageGroup\""), 1u) << dom.substr(0, 2000);
  EXPECT_EQ(Occurrences(dom, "<g id=\"Group"), shown.size());
  EXPECT_EQ(Occurrences(dom, "_HitTestRect\""), shown.size());
  // The sub-chart arrow leads to the other page; each dotted-line area links to the managers' boxes.
  EXPECT_EQ(Occurrences(dom, "<a href=\"" + ToUtf8(ChartPageName(published[1]).str()) + "\" name=\"SubChartArrow\">"), 1u)
      << dom.substr(0, 2000);
  int areas = 0;
  size_t reports = 0;
  for (CZTBox* box : shown) {
    std::vector<CString> names;
    if (box->GetDottedLineAreaSize().cy <= 1e-6) continue;
    box->GetAllDottedPositions(names);
    ++areas;
    reports += names.size();
  }
  EXPECT_EQ(Occurrences(dom, ">Also reports to:<"), size_t(areas));
  EXPECT_EQ(Occurrences(dom, ".html#Group"), reports);

  CDRect chart;
  context.GetChartRect(chart, false);
  const int width = int(chart.Width() * kPixelsPerInch) + 2 * kBodyMargin + 1;
  const int height = int(chart.Height() * kPixelsPerInch) + 2 * kBodyMargin + 1;
  const fs::path picture = folder / "screen.png";
  Chromium("--screenshot='" + picture.string() + "' --window-size=" + std::to_string(width) + "," +
           std::to_string(height) + " '" + url + "'");
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(picture.string())));
  int checked = 0;
  for (CZTBox* box : shown) {
    const CZTBoxStyle style(box, false);
    if ((style.background.style & 0x3F) != CBackground::STYLE_SIMPLE || !style.IsBackgroundEnabled()) continue;
    CDRect rect = box->GetBorderRect(false);
    context.ToPageRect(rect);
    // A point of the fill beside the box's texts: a little inside its top-left corner.
    const int x = kBodyMargin + int((rect.left + 0.06) * kPixelsPerInch);
    const int y = kBodyMargin + int((rect.top + 0.06) * kPixelsPerInch);
    if (!image.rect().contains(x, y)) continue;
    const QColor colour = image.pixelColor(x, y);
    const COLORREF fill = style.background.color;
    EXPECT_NEAR(colour.red(), int(fill & 0xFF), 3) << ToUtf8(box->GetName().str());
    EXPECT_NEAR(colour.green(), int((fill >> 8) & 0xFF), 3) << ToUtf8(box->GetName().str());
    EXPECT_NEAR(colour.blue(), int((fill >> 16) & 0xFF), 3) << ToUtf8(box->GetName().str());
    ++checked;
  }
  EXPECT_GE(checked, 10);

  // A gradient box shows two different colours of its gradient at two of its corners.
  int gradients = 0;
  for (CZTBox* box : shown) {
    const CZTBoxStyle style(box, false);
    if ((style.background.style & 0x3F) != CBackground::STYLE_GRADIENT || !style.IsBackgroundEnabled()) continue;
    CDRect rect = box->GetBorderRect(false);
    context.ToPageRect(rect);
    const auto [a, b] = CHtmlChartContext::GradientColours(style.background);
    const QColor first = image.pixelColor(kBodyMargin + int((rect.left + 0.06) * kPixelsPerInch),
                                          kBodyMargin + int((rect.top + 0.06) * kPixelsPerInch));
    const QColor second = image.pixelColor(kBodyMargin + int((rect.right - 0.06) * kPixelsPerInch),
                                           kBodyMargin + int((rect.bottom - 0.06) * kPixelsPerInch));
    EXPECT_NE(first.rgb(), second.rgb()) << ToUtf8(box->GetName().str());
    for (const QColor& seen : {first, second}) {
      const int channels[3][3] = {{seen.red(), int(a & 0xFF), int(b & 0xFF)},
                                  {seen.green(), int((a >> 8) & 0xFF), int((b >> 8) & 0xFF)},
                                  {seen.blue(), int((a >> 16) & 0xFF), int((b >> 16) & 0xFF)}};
      for (const auto& c : channels) {
        EXPECT_GE(c[0], std::min(c[1], c[2]) - 3) << ToUtf8(box->GetName().str());
        EXPECT_LE(c[0], std::max(c[1], c[2]) + 3) << ToUtf8(box->GetName().str());
      }
    }
    ++gradients;
  }
  EXPECT_GE(gradients, 1);

  // The top box's photo: the screenshot shows the photo file's picture where the page puts it.
  std::ifstream written(folder / page, std::ios::binary);
  std::stringstream text;
  text << written.rdbuf();
  const std::string html = text.str();
  const std::string group = "<g id='" + ToUtf8(CHtmlChartContext::FormatGroupId(shown.front()->GetXPosition()).str());
  const size_t opened = html.find(group + "' transform='translate(");
  ASSERT_NE(opened, std::string::npos);
  int gx = 0, gy = 0, x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(std::sscanf(html.c_str() + opened + group.size(), "' transform='translate(%d %d)'", &gx, &gy), 2);
  const size_t imageAt = html.find("<image href='", opened);
  ASSERT_LT(imageAt, html.find("</g>", opened));
  char source[256] = {};
  ASSERT_EQ(std::sscanf(html.c_str() + imageAt, "<image href='%255[^']' x='%d' y='%d' width='%d' height='%d'", source, &x,
                        &y, &w, &h),
            5);
  QImage photo;
  ASSERT_TRUE(photo.load(QString::fromStdString((folder / source).string())));
  const double toPixels = kPixelsPerInch / 200;
  const int pw = int(w * toPixels), ph = int(h * toPixels);
  ASSERT_GT(pw, 4);
  const QImage scaled = photo.scaled(pw, ph, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  int alike = 0, samples = 0;
  for (const double fx : {0.3, 0.5, 0.7}) {
    for (const double fy : {0.3, 0.5, 0.7}) {
      const QColor expected = scaled.pixelColor(int(pw * fx), int(ph * fy));
      const QColor seen = image.pixelColor(kBodyMargin + int((gx + x) * toPixels + pw * fx),
                                           kBodyMargin + int((gy + y) * toPixels + ph * fy));
      alike += std::abs(seen.red() - expected.red()) + std::abs(seen.green() - expected.green()) +
                   std::abs(seen.blue() - expected.blue()) <
               60;
      ++samples;
    }
  }
  EXPECT_GE(alike, samples - 2) << source;
  fs::remove_all(folder);
}
