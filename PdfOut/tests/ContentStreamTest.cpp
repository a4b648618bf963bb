#include <gtest/gtest.h>

#include <fstream>

#include "CommandOutput.h"
#include "PageFixtures.h"
#include "platform/gdi/LinearGradientBrush.h"
#include "platform/gdi/SolidBrush.h"

using namespace Gdiplus;

namespace {

struct PageCase {
  const char* name;
  std::function<void(Graphics&)> draw;
  const char* operators;  // between the page's prologue and its end
};

const PageCase kPages[] = {
    {"rectangle with pen and brush",
     [](Graphics& g) {
       SolidBrush brush(Color(255, 0, 0, 255));
       Pen pen(Color(255, 255, 0, 0), 2);
       g.FillRectangle(&brush, 10.0f, 10.0f, 100.0f, 50.0f);
       g.DrawRectangle(&pen, 10.0f, 10.0f, 100.0f, 50.0f);
     },
     R"(Q
q
0.046875 0 0 -0.046875 0 141.76063 cm
0 0 1 sc
160 160.23 m
1760 160.23 l
1760 960.23 l
160 960.23 l
f*
32 w
1 0 0 SC
160 160.23 m
1760 160.23 l
1760 960.23 l
160 960.23 l
h
S
)"},
    {"dashed polyline",
     [](Graphics& g) {
       Pen pen(Color(255, 0, 0, 0), 1);
       pen.SetDashStyle(DashStyleDash);
       const PointF line[] = {{10, 10}, {60, 40}, {110, 10}};
       g.DrawLines(&pen, line, 3);
     },
     R"(Q
q
0.046875 0 0 -0.046875 0 141.76063 cm
16 w
[48
16
] 0 d
160 160.23 m
960 640.23 l
1760 160.23 l
S
)"},
    {"Bezier curves",
     [](Graphics& g) {
       Pen pen(Color(255, 0, 0, 255), 1);
       g.DrawBezier(&pen, PointF(0, 0), PointF(50, 80), PointF(100, -20), PointF(150, 60));
     },
     R"(Q
q
0.046875 0 0 -0.046875 0 141.76063 cm
16 w
0 0 1 SC
-0 0.23 m
800 1280.23 1600 -319.77 2400 960.23 c
S
)"},
    {"nested saved states",
     [](Graphics& g) {
       SolidBrush brush(Color(255, 0, 128, 0));
       auto outer = g.Save();
       g.SetClip(RectF(5, 5, 150, 100));
       auto inner = g.Save();
       g.SetClip(RectF(20, 20, 50, 50), CombineModeIntersect);
       g.FillRectangle(&brush, 0.0f, 0.0f, 100.0f, 100.0f);
       g.Restore(inner);
       g.FillRectangle(&brush, 100.0f, 0.0f, 20.0f, 20.0f);
       g.Restore(outer);
     },
     R"(Q
q
q
Q
3.75 138.01 m
116.25 138.01 l
116.25 63.01 l
3.75 63.01 l
h
W* n
q
Q
q
q
Q
15 126.76 m
52.5 126.76 l
52.5 89.26 l
15 89.26 l
h
W* n
q
Q
q
0.046875 0 0 -0.046875 0 141.76063 cm
0 0.5 0 sc
-0 0.23 m
1600 0.23 l
1600 1600.23 l
-0 1600.23 l
f*
Q
Q
q
Q
q
0.046875 0 0 -0.046875 0 141.76063 cm
0 0.5 0 sc
1600 0.23 m
1920 0.23 l
1920 320.23 l
1600 320.23 l
f*
Q
Q
q
)"},
    {"world transform",
     [](Graphics& g) {
       SolidBrush brush(Color(255, 128, 0, 0));
       g.TranslateTransform(50, 20);
       g.RotateTransform(30);
       g.FillRectangle(&brush, 0.0f, 0.0f, 40.0f, 20.0f);
     },
     R"(Q
q
0.046875 0 0 -0.046875 0 141.76063 cm
0.5 0 0 sc
800 320.23 m
1354.67 640.23 l
1194.67 917.56 l
640 597.56 l
f*
)"},
    {"clip rectangle with nothing under it",
     [](Graphics& g) {
       SolidBrush brush(Color(255, 0, 0, 0));
       auto state = g.Save();
       g.SetClip(RectF(20, 20, 50, 50));
       g.Restore(state);
       g.FillRectangle(&brush, 100.0f, 10.0f, 10.0f, 10.0f);
     },
     R"(Q
q
0.046875 0 0 -0.046875 0 141.76063 cm
1600 160.23 m
1760 160.23 l
1760 320.23 l
1600 320.23 l
f*
)"},
    {"clip path",
     [](Graphics& g) {
       SolidBrush brush(Color(255, 0, 0, 255));
       GraphicsPath path;
       path.AddEllipse(20, 10, 80, 40);
       g.SetClip(&path, CombineModeIntersect);
       g.FillRectangle(&brush, 0.0f, 0.0f, 200.0f, 100.0f);
     },
     R"(Q
75 119.25 m
75 110.94 61.56 104.25 45 104.25 c
28.44 104.25 15 110.94 15 119.25 c
15 127.56 28.44 134.25 45 134.25 c
61.56 134.25 75 127.56 75 119.25 c
h
W* n
q
Q
q
0.046875 0 0 -0.046875 0 141.76063 cm
0 0 1 sc
-0 0.23 m
3200 0.23 l
3200 1600.23 l
-0 1600.23 l
f*
)"},
    {"axis gradient",
     [](Graphics& g) {
       LinearGradientBrush brush(PointF(10, 0), PointF(110, 0), Color(255, 255, 0, 0), Color(255, 0, 0, 255));
       GraphicsPath box;
       box.AddEllipse(10, 10, 100, 50);
       g.FillPath(&brush, &box);
     },
     R"(Q
q
q
Q
82.5 115.5 m
82.5 105.12 65.75 96.75 45 96.75 c
24.31 96.75 7.5 105.12 7.5 115.5 c
7.5 125.88 24.31 134.25 45 134.25 c
65.75 134.25 82.5 125.88 82.5 115.5 c
h
W* n
q
Q
q
0.046875 0 0 -0.046875 0 141.76063 cm
q
160 160 1600 800 re W n
/Shading1 sh
Q
Q
Q
q
)"},
};

TEST(ContentStreamTest, RecordedPagesGiveTheirOperators) {
  for (const auto& page : kPages) {
    std::string file;
    const std::string content = PageContent(RecordPage(page.draw), &file);
    EXPECT_EQ(Drawing(content), page.operators) << page.name;
    // Only a shading needs a newer reader.
    const bool shaded = content.find(" sh\n") != std::string::npos;
    EXPECT_EQ(file.substr(0, 9), shaded ? "%PDF-1.4\n" : "%PDF-1.2\n") << page.name;
  }
}

}  // namespace

namespace {

TEST(ContentStreamTest, CompressedContentDecodesToTheSameOperators) {
  // Content of many pieces of 4096 bytes.
  const auto emf = RecordPage([](Graphics& g) {
    SolidBrush brush(Color(255, 0, 0, 200));
    for (int i = 0; i < 300; ++i) g.FillRectangle(&brush, float(i % 30) * 12, float(i / 30) * 18, 10.0f, 15.0f);
  });
  const std::string plain = PageContent(emf);
  for (bool ascii : {false, true}) {
    CPDFDC dc;
    dc.Options().ascii85 = ascii;
    ASSERT_TRUE(dc.AddMetafileBytes(emf, nullptr));
    const std::string pdf = dc.SaveToBytes();
    EXPECT_NE(pdf.find(ascii ? "/Filter [/ASCII85Decode /FlateDecode]" : "/Filter /FlateDecode\n"), std::string::npos);
    const std::string path = ::testing::TempDir() + "pdfout-compressed.pdf";
    std::ofstream(path, std::ios::binary) << pdf;
    // qpdf undoes the filters; the page's stream then reads as the uncompressed one.
    const std::string out = CommandOutput("qpdf --qdf --object-streams=disable " + path + " -");
    ASSERT_GT(plain.size(), 3 * 4096u);
    EXPECT_NE(out.find(plain), std::string::npos) << ascii;
  }
}

}  // namespace
