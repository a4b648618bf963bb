#include "ZT5Wizard/styletext/StyleTextKeywords.h"

#include <iterator>

#include "platform/ResModule.h"

namespace styletext {

namespace {

constexpr StyleKeyword kShadow[] = {
    {u"noshadow", 0, 0x01, -1, esvLong, 0},
    {u"drop", 0, 0x01, 12320, esvLong, 1},
    {u"continuousdrop", 0, 0x01, 12321, esvLong, 2},
    {u"diffuselightfrontdrop", 0, 0x01, 12322, esvLong, 3},
    {u"pointlightfrontdrop", 0, 0x01, 12323, esvLong, 4},
    {u"raisedline", 0, 0x01, 12324, esvLong, 5},
    {u"sunkenline", 0, 0x01, 12325, esvLong, 6},
    {u"raised", 0, 0x01, 12326, esvLong, 7},
    {u"sunken", 0, 0x01, 12327, esvLong, 8},
    {u"lineshadow", 0, 0x01, 12328, esvLong, 9},
    {u"down_right", 0, 0x08, -1, esvLong, 0},
    {u"down_left", 0, 0x08, -1, esvLong, 1},
    {u"up_right", 0, 0x08, -1, esvLong, 3},
    {u"up_left", 0, 0x08, -1, esvLong, 2},
};

constexpr StyleKeyword kFill[] = {
    {u"nobackground", 0, 0x01, 12306, esvLong, 0},
    {u"transparent", 0, 0x01, 12307, esvLong, 0},
    {u"solidfill", 0, 0x01, 12308, esvLong, 1},
    {u"gradient", 0, 0x01, 12309, esvLong, 2},
    {u"texture", 0, 0x01, 12310, esvLong, 3},
    {u"picture", 0, 0x01, 12311, esvLong, 4},
    {u"fittochart", 0, 0x80, 12312, esvLong, 0},
    {u"fittobox", 0, 0x80, 12071, esvLong, 0x80},
    {u"horizontal", 0, 0x04, 12314, esvLong, 0x000},
    {u"vertical", 0, 0x04, 12315, esvLong, 0x100},
    {u"diagonalup", 0, 0x04, 12316, esvLong, 0x200},
    {u"diagonaldown", 0, 0x04, 12317, esvLong, 0x300},
    {u"fromcorner", 0, 0x04, 12318, esvLong, 0x400},
    {u"fromcenter", 0, 0x04, 12319, esvLong, 0x500},
    {u"linked", 0, 0x100, -1, esvYesNo, 1},
    {u"0", 0, 0x08, -1, esvLong, 0},
    {u"1", 0, 0x08, -1, esvLong, 1},
    {u"2", 0, 0x08, -1, esvLong, 2},
    {u"3", 0, 0x08, -1, esvLong, 3},
};

constexpr StyleKeyword kBox[] = {
    {u"rect", 0, 0x01, 12296, esvLong, 1},
    {u"roundrect", 0, 0x01, 12297, esvLong, 2},
    {u"octagon", 0, 0x01, 12298, esvLong, 3},
    {u"triangle", 0, 0x01, 12299, esvLong, 4},
    {u"circle", 0, 0x01, 12300, esvLong, 5},
    {u"triangleinrectangle", 0, 0x01, 12301, esvLong, 6},
    {u"circleinsquare", 0, 0x01, 12302, esvLong, 7},
    {u"circleintriangle", 0, 0x01, 12303, esvLong, 8},
    {u"invtriangleinrectangle", 0, 0x01, 12304, esvLong, 9},
    {u"rhombus", 0, 0x01, 12305, esvLong, 10},
    {u"hair", 0, 0x04, 12282, esvLong, 1},
    {u"single", 0, 0x04, 12283, esvLong, 2},
    {u"double", 0, 0x04, 12284, esvLong, 3},
    {u"triple", 0, 0x04, 12285, esvLong, 4},
    {u"quad", 0, 0x04, 12286, esvLong, 5},
    {u"singlesingle", 0, 0x04, 12070, esvLong, 6},
    {u"doublesingle", 0, 0x04, 12288, esvLong, 7},
    {u"triplesingle", 0, 0x04, 12289, esvLong, 8},
    {u"quadsingle", 0, 0x04, 12290, esvLong, 9},
    {u"singledouble", 0, 0x04, 12291, esvLong, 10},
    {u"singletriple", 0, 0x04, 12292, esvLong, 11},
    {u"singlequad", 0, 0x04, 12293, esvLong, 12},
};

// Alignment values are the text style's alignment bits: horizontal 0 left, 2 right, 6 centre;
// vertical 0 top, 8 bottom, 24 centre.
constexpr StyleKeyword kFont[] = {
    {u"wordwrap", 0, 0x200, 12276, esvYesNo, 1},
    {u"normal", 0, 0x04, 12278, esvLong, 400},
    {u"bold", 0, 0x04, 12277, esvLong, 700},
    {u"italic", 0, 0x08, 12267, esvYesNo, 1},
    {u"underline", 0, 0x10, 12268, esvYesNo, 1},
    {u"strikeout", 0, 0x20, 12269, esvYesNo, 1},
    {u"left", 0, 0x100, 12270, esvLong, 0},
    {u"right", 0, 0x100, 12271, esvLong, 2},
    {u"center", 0, 0x100, 12272, esvLong, 6},
    {u"top", 0, 0x100, 12273, esvLong, 0},
    {u"bottom", 0, 0x100, 12274, esvLong, 8},
    {u"vcenter", 0, 0x100, 12275, esvLong, 24},
};

// Pen styles: geometric with mitred joins, solid, dotted or dashed.
constexpr StyleKeyword kConnector[] = {
    {u"solid", 0, 0x01, 12279, esvLong, 0x12000},
    {u"dotted", 0, 0x01, 12280, esvLong, 0x12002},
    {u"dashed", 0, 0x01, 12281, esvLong, 0x12001},
    {u"in", 0, 0x20, 12294, esvLong, 1},
    {u"out", 0, 0x10, 12295, esvLong, 1},
};

constexpr BoxStyleSection kBoxSections[] = {
    {u"fields_show", -1, {}, nullptr},
    {u"connector", 12336, kConnector, ConvertConnectorWord},
    {u"box_fill", -1, kFill, ConvertFillWord},
    {u"font", -1, kFont, ConvertFontWord},
    {u"box", -1, kBox, ConvertBoxWord},
    {u"box_shadow", -1, kShadow, ConvertShadowWord},
    {u"connector_shadow", -1, kShadow, ConvertShadowWord},
    {u"font_shadow", -1, kShadow, ConvertShadowWord},
};

constexpr ChartStyleSection kChartSections[] = {
    {u"chart", 12259},        {u"title", 12260},        {u"left_header", -1}, {u"center_header", -1},
    {u"right_header", -1},    {u"left_footer", -1},     {u"center_footer", -1}, {u"right_footer", -1},
};

// Lower case without spaces.
CString SectionKey(CString name) {
  name.MakeLower();
  name.Replace(u" ", u"");
  return name;
}

template <class Section>
const Section* FindSection(std::span<const Section> sections, const CString& name) {
  const CString key = SectionKey(name);
  const Section* found = nullptr;
  for (const Section& section : sections) {
    CString spelling;
    if (key == section.name ||
        (section.textId != -1 && AfxLoadString(UINT(section.textId), spelling) && key == SectionKey(spelling)))
      found = &section;
  }
  return found;
}

}  // namespace

KeywordTable ShadowKeywords() { return kShadow; }
KeywordTable FillKeywords() { return kFill; }
KeywordTable BoxKeywords() { return kBox; }
KeywordTable FontKeywords() { return kFont; }
KeywordTable ConnectorKeywords() { return kConnector; }
std::span<const BoxStyleSection> BoxSections() { return kBoxSections; }
std::span<const ChartStyleSection> ChartSections() { return kChartSections; }

// The second spelling is compared as the resources hold it, so one with capitals never matches.
const StyleKeyword* FindKeyword(KeywordTable table, const CString& word) {
  CString lowered(word);
  lowered.MakeLower();
  for (const StyleKeyword& entry : table) {
    CString spelling;
    if (lowered == entry.keyword || (entry.textId != -1 && AfxLoadString(UINT(entry.textId), spelling) && lowered == spelling))
      return &entry;
  }
  return nullptr;
}

const BoxStyleSection* FindStyleSection(const CString& name) { return FindSection(BoxSections(), name); }
const ChartStyleSection* FindChartStyleSection(const CString& name) { return FindSection(ChartSections(), name); }

}  // namespace styletext
