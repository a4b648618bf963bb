// Region records: fills PDF can paint, frames and inversions from the rendered page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageFixtures.h"

namespace {

using B = CEmfBuilder;

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A region record of `count` rectangles of 10 x 10 units in a row from (100, 100); `extra`
// comes before the region data (brush, frame size).
std::vector<uint32_t> Region(const std::vector<uint32_t>& extra, uint32_t count) {
  std::vector<uint32_t> fields = {100, 100, 100 + 10 * count, 110, 32 + 16 * count};
  fields.insert(fields.end(), extra.begin(), extra.end());
  for (uint32_t v : {32u, 1u, count, 16 * count, 100u, 100u, 100 + 10 * count, 110u}) fields.push_back(v);
  for (uint32_t i = 0; i < count; ++i)
    for (uint32_t v : {100 + 10 * i, 100u, 110 + 10 * i, 110u}) fields.push_back(v);
  return fields;
}

std::string Play(uint32_t rop2, uint32_t type, const std::vector<uint32_t>& fields, std::string* file = nullptr) {
  return Drawing(PageContent(B()
                                 .Record(emr::SETROP2, {rop2})
                                 .Record(emr::CREATEBRUSHINDIRECT, {1, 0, 0x0000FF, 0})
                                 .Record(type, fields)
                                 .Bytes(),
                             file));
}

TEST(RegionRecordTest, SolidFillsCloseEveryTwoHundredFiftyRectangles) {
  const std::string drawing = Play(13, emr::FILLRGN, Region({1}, 600));
  EXPECT_EQ(Occurrences(drawing, " re\n"), 600u);
  EXPECT_EQ(Occurrences(drawing, "f\n"), 3u) << drawing.substr(0, 400);
  EXPECT_NE(drawing.find("1 0 0 sc\n"), std::string::npos);
  // The 250th rectangle (x 2590), the 500th (x 5090) and the last are each followed by "f".
  for (const char* last : {"2590", "5090", "6090"})
    EXPECT_NE(drawing.find(std::string(last) + " 100 10 10 re\nf\n"), std::string::npos) << last;
}

TEST(RegionRecordTest, WhatEachRecordAndRop2Writes) {
  struct Case {
    const char* name;
    uint32_t rop2, type;
    std::vector<uint32_t> fields;
    bool image;    // drawn from the rendered page
    bool clipped;  // inside a bracket clipped to the region
    const char* rect;
  };
  const Case cases[] = {
      {"fill, copy pen", 13, emr::FILLRGN, Region({1}, 2), false, false, "110 100 10 10 re\n"},
      {"fill, white", 16, emr::FILLRGN, Region({1}, 2), false, false, "1 1 1 sc\n"},
      {"fill, no operation", 11, emr::FILLRGN, Region({1}, 2), false, false, nullptr},
      {"fill, exclusive or", 7, emr::FILLRGN, Region({1}, 2), true, true, "110 100 10 10 re\n"},
      {"paint, copy pen", 13, emr::PAINTRGN, Region({}, 2), false, false, "100 100 10 10 re\n"},
      // One unit further left and up, three wider and taller.
      {"frame 2 x 2", 13, emr::FRAMERGN, Region({1, 2, 2}, 1), true, true, "99 99 13 13 re\n"},
      {"invert", 13, emr::INVERTRGN, Region({}, 1), true, false, nullptr},
  };
  for (const Case& c : cases) {
    std::string file;
    const std::string drawing = Play(c.rop2, c.type, c.fields, &file);
    EXPECT_EQ(drawing.find(" Do\n") != std::string::npos, c.image) << c.name << "\n" << drawing;
    EXPECT_EQ(drawing.find("q %ROP2 begin\n") != std::string::npos, c.clipped) << c.name << "\n" << drawing;
    if (c.clipped) EXPECT_NE(drawing.find("W n\n"), std::string::npos) << c.name;
    if (c.rect) EXPECT_NE(drawing.find(c.rect), std::string::npos) << c.name << "\n" << drawing;
    if (!c.rect && !c.image) EXPECT_EQ(drawing.find(" re\n"), std::string::npos) << c.name << "\n" << drawing;
  }
}

TEST(RegionRecordTest, InversionTakesTheRenderedBoundsAndOneUnitAround) {
  const std::string drawing = Play(13, emr::INVERTRGN, Region({}, 1));
  EXPECT_NE(drawing.find("1 0 0 1 99 99 cm\n12 0 0 12 0 0 cm\n"), std::string::npos) << drawing;
}

TEST(RegionRecordTest, MoreRectanglesThanTheDataHoldsRefuseThePage) {
  std::vector<uint32_t> fields = Region({1}, 2);
  fields[8] = 3;  // the count
  CPDFDC dc;
  EXPECT_FALSE(dc.AddMetafileBytes(B().Record(emr::FILLRGN, fields).Bytes(), nullptr));
}

}  // namespace
