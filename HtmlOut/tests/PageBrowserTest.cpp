// The sample's chart page as a current browser draws it: headless Chromium loads the page from a
// local web server, and its document and its picture are checked against the chart.
#include <gtest/gtest.h>

#include <QImage>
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
  CBoxPhotoKeeper keeper;
  std::vector<LONGLONG> published;
  CHtmlChartContext context(CString(folder.u16string()) + u"/", sample.chart.get(), keeper, published, 0, false, false,
                            false, 0, 2, false, false);
  ASSERT_TRUE(context.WriteChartPageFile());
  const std::string page = ToUtf8(context.ChartPageFileName().str());
  ASSERT_TRUE(fs::exists(folder / page));
  EXPECT_FALSE(context.WriteChartPageFile()) << "an existing page is kept";

  std::vector<CZTBox*> boxes;
  htmltest::CollectBoxes(sample.chart->GetRootGroupBox(), boxes);
  std::vector<CZTBox*> shown;
  for (CZTBox* box : boxes)
    if (box->GetXPosition() && !box->IsHiddenBox() && box->IsVisible()) shown.push_back(box);

  CLocalServer server(folder);
  ASSERT_GT(server.Port(), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/" + page;
  const std::string dom = Chromium("--dump-dom '" + url + "'");
  EXPECT_EQ(Occurrences(dom, "<svg id=\"PageGroup\""), 1u) << dom.substr(0, 2000);
  EXPECT_EQ(Occurrences(dom, "<g id=\"Group"), shown.size());
  EXPECT_EQ(Occurrences(dom, "_HitTestRect\""), shown.size());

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
  fs::remove_all(folder);
}
