#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChartFixture.h"
#include "SampleChart.h"
#include "ContextFixture.h"
#include "HtmlOut/HtmlText.h"
#include "ImgKit/ImageProvider.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"
#include "ZTChart/elements/content/CComparer.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"

using htmltest::BoxStyle;
using htmltest::Count;
using htmltest::CSampleChart;
using htmltest::FirstPhoto;

TEST(FreeObjectTexts, TextsTooWideEndInAnEllipsis) {
  CTextStyle style(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT);
  style.SetFaceName(u"Arial");
  style.font.lfHeight = -10;
  const CDRect wide(0, 0, 10, 1), narrow(0, 0, 0.6, 1), none(0, 0, 0.05, 1);
  struct Case {
    const WCHAR* text;
    CDRect rect;
    bool whole;
  };
  for (const Case& c : {Case{u"Short", wide, true}, Case{u"", narrow, true},
                        Case{u"A rather long title of a box", narrow, false}, Case{u"W", none, false}}) {
    const CString fitted = FitTextWithEllipsis(c.text, style, c.rect);
    if (c.whole) {
      EXPECT_EQ(fitted, CString(c.text));
      continue;
    }
    EXPECT_EQ(fitted.Right(3), CString(u"...")) << ToUtf8(fitted.str());
    EXPECT_LT(fitted.GetLength(), CString(c.text).GetLength() + 3);
    EXPECT_EQ(CString(c.text).Left(fitted.GetLength() - 3), fitted.Left(fitted.GetLength() - 3));
  }
  EXPECT_EQ(FitTextWithEllipsis(u"W", style, none), CString(u"..."));
  // The longest prefix: one more character would not fit.
  const CString text = u"A rather long title of a box";
  const CString fitted = FitTextWithEllipsis(text, style, narrow);
  const CString longer = text.Left(fitted.GetLength() - 2) + u"...";
  EXPECT_NE(FitTextWithEllipsis(longer, style, narrow), longer);
}

TEST(FreeObjectOutlines, BordersAreStrokedInsideTheirRectangle) {
  htmltest::CPageContext page;
  CString out;
  struct Case {
    EBorderStyle border;
    bool decorated, groupMode;
    EBoxShape shape;
    const WCHAR* path;  // empty: nothing written
  };
  for (const Case& c : {
           Case{BORDER_NONE, true, false, SHAPE_RECTANGLE, u""},
           Case{BORDER_NONE, true, true, SHAPE_RECTANGLE, u""},
           Case{BORDER_SINGLE, false, false, SHAPE_RECTANGLE, u""},
           // Half the weight in from the rectangle from 1 to 3 inches.
           Case{BORDER_SINGLE, true, false, SHAPE_RECTANGLE, u"d='M 202 202 L 598 202 L 598 598 L 202 598 Z'"},
           // Group mode draws a rectangle, with the outline flag off too.
           Case{BORDER_SINGLE, false, true, SHAPE_CIRCLE, u"d='M 202 202 L 598 202 L 598 598 L 202 598 Z'"},
       }) {
    CZTBoxStyle style = BoxStyle(c.shape, CBackground::STYLE_SIMPLE, 0xFF0000, c.border);
    style.SetDecorated(c.decorated);
    style.SetBorderWidth(0.02);
    page.context.WriteBoxStyleOutline(out, style, CDRect(1, 1, 3, 3), c.groupMode);
    if (!*c.path) {
      EXPECT_TRUE(out.IsEmpty()) << int(c.border) << c.decorated << c.groupMode << ToUtf8(out.str());
      continue;
    }
    EXPECT_GE(out.Find(c.path), 0) << ToUtf8(out.str());
    EXPECT_EQ(Count(out, u"stroke-width='4'"), 1) << ToUtf8(out.str());
  }
  // A framed shape draws its inner figure; a bevel shadow comes first, inside the outline's text.
  CZTBoxStyle framed = BoxStyle(SHAPE_CIRCLE_IN_RECTANGLE, CBackground::STYLE_SIMPLE, 0xFF0000, BORDER_SINGLE);
  framed.SetBorderWidth(0.02);
  framed.CShadowStyle::style = SHADOW_RAISED_LINE;
  framed.offsetHorizontal = framed.offsetVertical = 0.04;
  page.context.WriteBoxStyleOutline(out, framed, CDRect(1, 1, 3, 3), false);
  EXPECT_GE(out.Find(u"<ellipse "), 0) << ToUtf8(out.str());
  CString bevel;
  page.context.WriteBoxShadow(bevel, framed, CDRect(1, 1, 3, 3), true);
  ASSERT_FALSE(bevel.IsEmpty());
  EXPECT_EQ(out.Find(bevel), 0);
}

TEST(FreeObjectGroups, ABoxGroupPlacesItsContentFromTheBoxCorner) {
  struct Case {
    int32_t profile;
    bool handlers;
  };
  for (const Case& c : {Case{-1, false}, Case{2, true}}) {
    htmltest::CChartProject project;
    XChPosition* position = project.Add(project.root);
    CZTBox* box = project.LaidOut(position, project.MakeLayout(1, 1).get(), {2.0, 1.0});
    ASSERT_NE(box, nullptr);
    CBoxPhotoKeeper keeper;
    std::vector<LONGLONG> published;
    CHtmlChartContext context(u"/nowhere/", project.built.get(), keeper, published, c.profile, false, false, false, 0, 2,
                              false, false);
    CString out;
    context.OpenBoxGroup(out, CDRect(1, 0.5, 3, 1.5), *box);
    EXPECT_EQ(out.Find(u"\n<g id='" + CHtmlChartContext::FormatGroupId(position) + u"' transform='translate(200 100)'"),
              0)
        << ToUtf8(out.str());
    EXPECT_EQ(out.Find(u"onmousemove='onBoxMouseMove()' onmouseout='onBoxMouseOut()'") >= 0, c.handlers);
    EXPECT_TRUE(context.IsOriginShift());
    EXPECT_EQ(context.ToVmlPoint({1, 0.5}).x, 0);
  }
}

TEST(FreeObjectSample, TheSamplesFreeObjectsAndLinesAreDrawnAtTheirPlaces) {
  CSampleChart sample;
  ASSERT_TRUE(sample.subChart);
  CBoxPhotoKeeper keeper;
  std::vector<LONGLONG> published;
  CHtmlChartContext context(u"/nowhere/", sample.chart.get(), keeper, published, -1, false, false, false, 0, 2, false,
                            false);
  int boxes = 0;
  CString out;
  for (CZTFreeObj* object : sample.chart->GetFreeObjList()) {
    auto* frame = dynamic_cast<CZTFreeObjBox*>(object);
    if (!frame || !IsBoxDrawing(object->GetXDrawing()) || object->IsPicture()) continue;
    ++boxes;
    ASSERT_TRUE(context.WriteFreeBox(out, object));
    // The frame's fill stands over the object's outer rectangle on the page.
    CDRect outer = frame->GetExtRect();
    context.ToPageRect(outer);
    const CVmlPoint corner = context.ToVmlPoint(outer.TopLeft());
    EXPECT_GE(out.Find(FormatText("M %d %d ", corner.x, corner.y)), 0) << ToUtf8(out.str());
  }
  EXPECT_GE(boxes, 2);  // the note and the legend

  ASSERT_TRUE(context.WriteAuxLines(out));
  int segments = 0;
  for (CZTAuxLine* line : sample.chart->GetAuxLineList()) {
    std::vector<CDPoint> points;
    line->GetPointsForDrawing(points);
    if (line->IsVisible() && points.size() > 1) segments += int(points.size()) - 1;
  }
  EXPECT_GT(segments, 0);
  EXPECT_EQ(Count(out, u"<line "), segments) << ToUtf8(out.str());
}

TEST(FreeObjectSample, ARecordsPhotoPlacedTwiceIsOneFile) {
  CSampleChart sample;
  ASSERT_TRUE(sample.subChart);
  XPtr<XChRecord> record;
  XPtr<vlxpu::IPUPicture> photo = FirstPhoto(sample, record);
  ASSERT_TRUE(photo && record);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("html-photos-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  CBoxPhotoKeeper keeper;
  std::vector<LONGLONG> published;
  CHtmlChartContext context(CString(folder.u16string()) + u"/", sample.chart.get(), keeper, published, -1, false,
                            false, false, 0, 2, false, false);
  CString first, second, loose;
  const CDRect place(1, 1, 2, 2);
  ASSERT_TRUE(context.WriteEmbeddedPicture(first, photo.get(), place, place, record.get(), -1, u"a"));
  ASSERT_TRUE(context.WriteEmbeddedPicture(second, photo.get(), place, place, record.get(), -1, u"b"));
  const CString* name = keeper.GetPhotoFile(record->GetId(), photo->GetImage());
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(keeper.IsPhotoWritten(record->GetId(), photo->GetImage()));
  EXPECT_GE(first.Find(u"href='" + *name + u"'"), 0) << ToUtf8(first.str());
  EXPECT_GE(second.Find(u"href='" + *name + u"'"), 0) << ToUtf8(second.str());
  // Without a record the picture is a file of its own; the second call above used up a number.
  ASSERT_TRUE(context.WriteEmbeddedPicture(loose, photo.get(), place, place, nullptr, -1, CString()));
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file();
  EXPECT_EQ(files, 2u);
  int a = 0, b = 0;
  const std::string own = ToUtf8(name->str()), other = ToUtf8(loose.Mid(loose.Find(u"href='") + 6).str());
  ASSERT_EQ(std::sscanf(own.c_str(), "Img%d_", &a), 1);
  ASSERT_EQ(std::sscanf(other.c_str(), "Img%d_", &b), 1);
  EXPECT_EQ(b, a + 2);
  // A picture outside the page's reach is not written.
  EXPECT_FALSE(context.WriteEmbeddedPicture(loose, photo.get(), CDRect(1, 1, 1, 2), place, nullptr, -1, CString()));
  std::filesystem::remove_all(folder);
}
