// Small hand-written free objects: the drawings they become.
#include <gtest/gtest.h>

#include "MarkupDump.h"
#include "MarkupFixture.h"

namespace {

using namespace markupfixture;

std::string document(const std::string& freeObjects, const std::string& styles) {
  return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<ztml:chart xmlns:ztml=\"urn:velmora:ztml\"><ztml:hierarchy>"
         "<ztml:company><ztml:position id=\"Record_1\"><ztml:boxView/></ztml:position></ztml:company>"
         "<ztml:freeObjects>" + freeObjects + "</ztml:freeObjects></ztml:hierarchy><ztml:styles>" + styles +
         "</ztml:styles></ztml:chart>";
}

// The drawings read, up to their fill.
std::string drawings(const std::string& freeObjects, const std::string& styles) {
  CRichTextHost host;
  XPtr<XProject> opened;
  EXPECT_EQ(OpenMarkup(document(freeObjects, styles), &host, &opened), 0) << freeObjects;
  std::string lines, dump = opened ? DumpChart(opened.get()) : "";
  for (size_t at = dump.find("drawing"); at != std::string::npos; at = dump.find("drawing", at + 1)) {
    const std::string line = dump.substr(at, dump.find('\n', at) - at);
    lines += line.substr(0, line.find(" fill")) + "\n";
  }
  return lines;
}

TEST(MarkupFreeObjects, ElementsBecomeDrawings) {
  struct Case {
    const char* name;
    std::string freeObjects, styles, expected;
  } cases[] = {
      {"corners are put in order; an unknown type is a rectangle",
       "<ztml:freeObject id=\"FreeObj_1\" type=\"oval\"><ztml:rect left=\"3\" top=\"2\" right=\"1\" bottom=\"0.5\"/></ztml:freeObject>", "",
       "drawing 2 at 1 0.5 3 2 bound 0/0/0 to none pen 12000/-1 width 0 shadow 0 font 0 charset 0 aspect 0\n"},
      {"an anchor names a box of the company, or is dropped",
       "<ztml:freeObject id=\"FreeObj_1\" type=\"rect\"><ztml:rect left=\"0\" top=\"0\" right=\"1\" bottom=\"1\"/>"
       "<ztml:anchor positionRef=\"Record_1\"/></ztml:freeObject>"
       "<ztml:freeObject id=\"FreeObj_2\" type=\"rect\"><ztml:rect left=\"0\" top=\"0\" right=\"1\" bottom=\"1\"/>"
       "<ztml:anchor positionRef=\"Record_9&quot;]|//*[@id=&quot;Record_1\"/></ztml:freeObject>", "",
       "drawing 2 at 0 0 1 1 bound 0/0/0 to none pen 12000/-1 width 0 shadow 0 font 0 charset 0 aspect 0\n"
       "drawing 2 at 0 0 1 1 bound 0/0/512 to unnamed pen 12000/-1 width 0 shadow 0 font 0 charset 0 aspect 0\n"},
      {"a line's course comes from its type and its record's way",
       "<ztml:freeObject id=\"FreeObj_1\" type=\"horizLine\"><ztml:rect left=\"0\" top=\"1\" right=\"2\" bottom=\"1\"/>"
       "<ztml:freeLine valueInfoRef=\"LineInfo_1\"/></ztml:freeObject>"
       "<ztml:freeObject id=\"FreeObj_2\" type=\"vertLine\"><ztml:rect left=\"1\" top=\"0\" right=\"1\" bottom=\"2\"/></ztml:freeObject>"
       "<ztml:freeObject id=\"FreeObj_3\" type=\"diagLine\"><ztml:rect left=\"0\" top=\"0\" right=\"1\" bottom=\"1\"/>"
       "<ztml:freeLine valueInfoRef=\"LineInfo_1\"/></ztml:freeObject>",
       "<ztml:lines><ztml:lineInfo id=\"LineInfo_1\" direction=\"lb2rt\" width=\"0.5\"/></ztml:lines>",
       "drawing 1 at 0 1 2 1 bound 0/0/0 to none pen 12000/4 width 0.5 shadow 0 font 0 charset 0 aspect 0\n"
       "drawing 1 at 1 0 1 2 bound 0/0/0 to none pen 12000/5 width 0.00694444 shadow 0 font 0 charset 0 aspect 0\n"
       "drawing 1 at 0 0 1 1 bound 0/0/0 to none pen 12000/2 width 0.5 shadow 0 font 0 charset 0 aspect 0\n"},
      {"a picture keeps its aspect ratio unless its photo record stretches it",
       "<ztml:freeObject id=\"FreeObj_1\" type=\"picture\"><ztml:rect left=\"0\" top=\"0\" right=\"1\" bottom=\"1\"/>"
       "<ztml:freePhoto valueInfoRef=\"PhotoInfo_1\" fileInfoRef=\"Photo_9\"/></ztml:freeObject>"
       "<ztml:freeObject id=\"FreeObj_2\" type=\"picture\"><ztml:rect left=\"0\" top=\"0\" right=\"1\" bottom=\"1\"/>"
       "<ztml:freePhoto valueInfoRef=\"PhotoInfo_2\"/></ztml:freeObject>",
       "<ztml:photos><ztml:photoInfo id=\"PhotoInfo_1\" retainAspectRatio=\"true\"/>"
       "<ztml:photoInfo id=\"PhotoInfo_2\" retainAspectRatio=\"false\"/></ztml:photos>",
       "drawing 6 at 0 0 1 1 bound 0/0/0 to none pen 12000/-1 width 0 shadow 0 font 0 charset 0 aspect 1\n"
       "drawing 6 at 0 0 1 1 bound 0/0/0 to none pen 12000/-1 width 0 shadow 0 font 0 charset 0 aspect 0\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(drawings(c.freeObjects, c.styles), c.expected) << c.name;
}

}  // namespace
