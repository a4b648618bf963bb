// What the writers give together is one well-formed SVG document, whatever the texts hold, as
// xmllint reads it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "ContextFixture.h"
#include "HtmlOut/HtmlText.h"

using htmltest::BoxStyle;

namespace {

bool IsWellFormed(const CString& svg) {
  char path[] = "/tmp/zt-svg-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) return false;
  ::close(fd);
  std::ofstream(path, std::ios::binary) << ToUtf8(svg.str());
  const int status = std::system((std::string("xmllint --noout ") + path + " 2>/dev/null").c_str());
  ::unlink(path);
  return status == 0;
}

}  // namespace

TEST(SvgDocument, WritersMakeWellFormedMarkup) {
  htmltest::CPageContext page(3);
  CHtmlChartContext& context = page.context;
  context.SetOriginShift(true);
  CString body, piece;

  CZTBoxStyle gradient = BoxStyle(SHAPE_ROUND_RECTANGLE, CBackground::STYLE_GRADIENT, 0x0000FF, BORDER_SINGLE);
  gradient.background.gradStyle = 0x500;
  gradient.background.fillFlags = CBackground::kAlignToField;
  gradient.BoxShadow()->style = SHADOW_RAISED;
  gradient.BoxShadow()->offsetHorizontal = gradient.BoxShadow()->offsetVertical = 0.05;
  context.WriteBoxShadow(piece, gradient, CDRect(1, 1, 2, 2), false);
  body += piece;
  context.WriteFill(piece, &gradient, CDRect(1, 1, 2, 2), u"id='Group1'");
  body += piece;

  CTextStyle text(0x1FF);
  SetFixedText(text.font.lfFaceName, u"Arial \"<&'>");
  text.font.lfHeight = -10;
  text.font.lfItalic = 1;
  text.font.lfUnderline = 1;
  CShadowStyle shadow;
  shadow.style = SHADOW_SUNKEN;
  shadow.offsetHorizontal = 0.02;
  context.WriteLabel(piece, u"<script>alert('x')</script> & \"quotes\"  two", CDRect(1, 1, 3, 2), &text, &shadow, false,
                     3, u"id'1");
  body += piece;
  context.WriteLabel(piece, u"https://host/a?b=1&c='2'", CDRect(1, 2, 3, 3), &text, nullptr, false, -1, CString());
  body += piece;
  context.WriteLine(piece, {0, 0}, {1, 1}, LINE_DASHED, 0.01, 0xFF, true, true);
  body += piece;
  context.WriteImage(piece, u"Img1_a'b.png", CDRect(0, 0, 1, 1), CDRect(0.5, 0.5, 2, 2), 3, u"P\"1");
  body += piece;
  context.WriteInnerFigure(piece, SHAPE_CIRCLE_IN_TRIANGLE, CDRect(1, 1, 2, 2), CString(), 0, 0.01, CString(), 0, 0);
  body += piece;

  const CString svg = u"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1000 1000'><defs>" +
                      context.GetMarkerDefinitions() + u"</defs>\n" + body + u"</svg>\n";
  EXPECT_TRUE(IsWellFormed(svg)) << ToUtf8(svg.str());
  EXPECT_FALSE(IsWellFormed(u"<svg><text>a &nbsp; b</text></svg>"));  // the check itself sees faults
}
