#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PageFixtures.h"
#include "emf/Emf.h"

namespace {

using B = CEmfBuilder;
constexpr uint32_t kStock = 0x80000000u;

std::string Play(const B& page, int colorMode = 0) { return Drawing(PageContent(page.Bytes(), nullptr, colorMode)); }

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A line from (10, 10) to (200, 10) with the pen made by `create`.
std::string Stroke(const B& withPen) {
  B page = withPen;
  page.Record(emr::SELECTOBJECT, {1}).Record(emr::MOVETOEX, {10, 10}).Record(emr::LINETO, {200, 10});
  return Play(page);
}

B ExtPen(uint32_t style, uint32_t width, std::initializer_list<uint32_t> entries = {}) {
  B page;
  // EXTCREATEPEN with its style entries.
  switch (entries.size()) {
    case 0: page.Record(emr::EXTCREATEPEN, {1, 0, 0, 0, 0, style, width, 0, 0, 0, 0}); break;
    default: {
      const auto e = std::vector<uint32_t>(entries);
      page.Record(emr::EXTCREATEPEN, {1, 0, 0, 0, 0, style, width, 0, 0, 0, 3, e[0], e[1], e[2]});
    }
  }
  return page;
}

TEST(PenStyleTest, DashesCapsAndJoinsFollowThePen) {
  const struct {
    const char* name;
    B pen;
    const char* dash;  // the "d" operator, or "" when none is written
    const char* cap;
  } cases[] = {
      {"simple dashed pen", B().Record(emr::CREATEPEN, {1, 1, 1, 0, 0}), "[11\n7\n] 0 d\n", "1 J\n"},
      {"cosmetic dashed, flat caps", ExtPen(0x201, 1), "[12\n6\n] 0 d\n", ""},
      {"geometric dotted, square caps, width 4", ExtPen(0x10102, 4), "[4\n4\n] 2 d\n", ""},
      {"cosmetic alternate, round caps", ExtPen(0x8, 1), "[0\n2\n] 0 d\n", "1 J\n"},
      {"cosmetic alternate, flat caps", ExtPen(0x208, 1), "[1\n1\n] 0 d\n", ""},
      {"geometric alternate", ExtPen(0x10208, 1), "", ""},
      {"user entries, flat caps", ExtPen(0x10207, 1, {5, 2, 7}), "[5\n2\n7\n0\n] 0 d\n", ""},
  };
  for (const auto& c : cases) {
    const std::string content = Stroke(c.pen);
    if (*c.dash)
      EXPECT_NE(content.find(c.dash), std::string::npos) << c.name << "\n" << content;
    else
      EXPECT_EQ(content.find(" d\n"), std::string::npos) << c.name << "\n" << content;
    if (*c.cap)
      EXPECT_NE(content.find(c.cap), std::string::npos) << c.name << "\n" << content;
    else
      EXPECT_EQ(content.find(" J\n"), std::string::npos) << c.name << "\n" << content;
    EXPECT_EQ(Count(content, "S\n"), 1u) << c.name;
  }
}

TEST(PenStyleTest, ANullPenStrokesNothing) {
  const std::string content =
      Play(B().Record(emr::SELECTOBJECT, {kStock | 8}).Record(emr::RECTANGLE, {10, 10, 100, 100}));
  EXPECT_EQ(Count(content, "f*\n"), 1u) << content;
  EXPECT_EQ(Count(content, "b*\n"), 0u);
}

TEST(ColourTest, ColourModesAndStockBrushes) {
  const auto filled = [](uint32_t brush) {
    B page;
    if (brush & kStock)
      page.Record(emr::SELECTOBJECT, {brush});
    else
      page.Record(emr::CREATEBRUSHINDIRECT, {1, 0, brush, 0}).Record(emr::SELECTOBJECT, {1});
    return page.Record(emr::RECTANGLE, {10, 10, 100, 100});
  };
  const struct {
    const char* name;
    B page;
    int mode;
    const char* fill;
  } cases[] = {
      {"red in colour", filled(0x0000FF), 0, "\n1 0 0 sc\n"},
      {"red in gray", filled(0x0000FF), 3, "\n0.3 sc\n"},
      {"dark gray with grays inverted", filled(0x404040), 2, "\n0.75 0.75 0.75 sc\n"},
      {"light gray stock brush", filled(kStock | 1), 0, "\n0.75 0.75 0.75 sc\n"},
      {"stock number 9 changes nothing", filled(kStock | 9), 0, "\n1 1 1 sc\n"},
  };
  for (const auto& c : cases) {
    const std::string content = Play(c.page, c.mode);
    EXPECT_NE(content.find(c.fill), std::string::npos) << c.name << "\n" << content;
  }
}

TEST(ShapeTest, FiguresAndTheirPaths) {
  const std::string ellipse = Play(B().Record(emr::ELLIPSE, {0, 0, 100, 50}));
  EXPECT_EQ(Count(ellipse, " c\n"), 4u) << ellipse;
  EXPECT_EQ(Count(ellipse, " m\n"), 1u);
  // A one-point polyline draws nothing; a polydraw of move, line and one closed curve.
  EXPECT_EQ(Count(Play(B().Record(emr::POLYLINE, {0, 0, 0, 0, 1, 5, 5})), "S\n"), 0u);
  const std::string drawn = Play(B().Record(emr::POLYDRAW, {0, 0, 0, 0, 5, 0, 0, 10, 0, 10, 10, 20, 10, 20, 0,
                                                           0x06 | 0x02 << 8 | 0x04 << 16 | 0x04 << 24, 0x05}));
  EXPECT_EQ(Count(drawn, " m\n"), 1u) << drawn;
  EXPECT_EQ(Count(drawn, " l\n"), 1u) << drawn;
  EXPECT_EQ(Count(drawn, " c\n"), 1u) << drawn;
  EXPECT_EQ(Count(drawn, "h\n"), 1u) << drawn;
  // Under ROP2 11 (no operation) nothing is drawn.
  EXPECT_EQ(Count(Play(B().Record(emr::SETROP2, {11}).Record(emr::RECTANGLE, {10, 10, 50, 50})), " re\n") +
                Count(Play(B().Record(emr::SETROP2, {11}).Record(emr::RECTANGLE, {10, 10, 50, 50})), " m\n"),
            0u);
  // A full circle sweeps four quarter curves.
  const std::string circle = Play(B().Record(emr::ARC, {0, 0, 100, 100, 100, 50, 100, 50}));
  EXPECT_EQ(Count(circle, " c\n"), 4u) << circle;
  // An angle arc of no sweep draws only the line to its start.
  const std::string angle = Play(B().Record(emr::ANGLEARC, {50, 50, 20, B::F(0), B::F(0)}));
  EXPECT_EQ(Count(angle, " c\n"), 0u);
  EXPECT_EQ(Count(angle, " l\n"), 1u);
}

TEST(StateTest, SavesRestoresAndTransforms) {
  const B rect = B().Record(emr::RECTANGLE, {10, 10, 50, 50});
  const auto with = [](std::initializer_list<std::pair<uint32_t, std::vector<uint32_t>>> records) {
    B page;
    for (const auto& [type, fields] : records) {
      switch (fields.size()) {
        case 0: page.Record(type, {}); break;
        case 1: page.Record(type, {fields[0]}); break;
        case 7: page.Record(type, {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]}); break;
        default: page.Record(type, {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]}); break;
      }
    }
    return page.Record(emr::RECTANGLE, {10, 10, 50, 50});
  };
  // A positive count restores one level, as -1 does.
  EXPECT_EQ(Play(with({{emr::SAVEDC, {}}, {emr::SAVEDC, {}}, {emr::RESTOREDC, {3}}})),
            Play(with({{emr::SAVEDC, {}}, {emr::SAVEDC, {}}, {emr::RESTOREDC, {B::I(-1)}}})));
  // A transform that cannot be inverted, or one of an unknown mode, changes nothing.
  const std::uint32_t zero = B::F(0);
  EXPECT_EQ(Play(with({{emr::SETWORLDTRANSFORM, {zero, zero, zero, zero, zero, zero}}})), Play(rect));
  EXPECT_EQ(Play(with({{emr::MODIFYWORLDTRANSFORM, {B::F(2), zero, zero, B::F(2), zero, zero, 4}}})), Play(rect));
  EXPECT_NE(Play(with({{emr::MODIFYWORLDTRANSFORM, {B::F(2), zero, zero, B::F(2), zero, zero, 2}}})), Play(rect));
  // A mapping change that a restore undoes at once is not made.
  EXPECT_EQ(Play(with({{emr::SAVEDC, {}}, {emr::SETMAPMODE, {2}}, {emr::RESTOREDC, {B::I(-1)}}})),
            Play(with({{emr::SAVEDC, {}}, {emr::RESTOREDC, {B::I(-1)}}})));
  // 0.1 mm units: 100 of them are 28.35 points.
  const std::string metric = Play(B().Record(emr::SETMAPMODE, {2}).Record(emr::MOVETOEX, {0, 0}).Record(emr::LINETO, {100, 0}));
  EXPECT_NE(metric.find("0.283465 0 0 0.283465 "), std::string::npos) << metric;
  // Page points are kept in 1/16 point: the end lands within that of 100 units.
  EXPECT_NE(metric.find("0 0.06 m\n100.1 0.06 l\n"), std::string::npos) << metric;
}

// A flood fill spreads over what is already drawn, which PDF cannot do: the page is one image.
TEST(StateTest, AFloodFillMakesThePageOneImage) {
  for (const bool fill : {false, true}) {
    B page;
    page.Record(emr::RECTANGLE, {10, 10, 100, 100});
    if (fill) page.Record(emr::EXTFLOODFILL, {50, 50, 0, 1});
    std::string file;
    const std::string content = Drawing(PageContent(page.Bytes(), &file));
    EXPECT_EQ(Count(content, " re\n") + Count(content, " m\n") > 0, !fill) << content;
    EXPECT_EQ(Count(file, "/Subtype /Image"), fill ? 1u : 0u) << content;
  }
}

TEST(ClipRecordTest, OnlyClipsWithSomethingUnderThemAreWritten) {
  const uint32_t rect[4] = {20, 20, 80, 80};
  const auto clip = [&](B page) { return page.Record(emr::INTERSECTCLIPRECT, {rect[0], rect[1], rect[2], rect[3]}); };
  EXPECT_EQ(Count(Play(clip(B().Record(emr::SAVEDC, {})).Record(emr::RESTOREDC, {B::I(-1)}).Record(emr::RECTANGLE, {10, 10, 100, 100})), "W* n"), 0u);
  EXPECT_EQ(Count(Play(clip(B()).Record(emr::RECTANGLE, {10, 10, 100, 100})), "W* n"), 1u);
  EXPECT_EQ(Count(Play(B().Record(emr::RECTANGLE, {10, 10, 100, 100}).Record(emr::INTERSECTCLIPRECT, {rect[0], rect[1], rect[2], rect[3]})), "W* n"), 0u)
      << "the end of the page draws nothing under the last clip";
  EXPECT_EQ(Count(Play(clip(clip(B())).Record(emr::RECTANGLE, {10, 10, 100, 100})), "W* n"), 2u);
  EXPECT_EQ(Count(Play(clip(clip(clip(B()))).Record(emr::RECTANGLE, {10, 10, 100, 100})), "W* n"), 3u)
      << "a drawing under the innermost clip keeps every clip around it";
  // Resetting the clip while none is set writes nothing and keeps clips as paths.
  const std::string reset = Play(B().Record(emr::EXTSELECTCLIPRGN, {0, 5}).Record(emr::RECTANGLE, {10, 10, 100, 100}));
  EXPECT_EQ(Count(reset, "W"), 0u) << reset;
}

// A clip that plain clip paths cannot follow, such as a reset of the clip, takes the page to
// region arithmetic only when something is drawn under it: the reset that ends a page leaves its
// clips as they are written.
TEST(ClipRecordTest, RegionsOnlyForAClipWithSomethingUnderIt) {
  for (const bool drawnAfter : {false, true}) {
    B page;
    page.Record(emr::INTERSECTCLIPRECT, {20, 20, 80, 80}).Record(emr::RECTANGLE, {10, 10, 100, 100});
    page.Record(emr::EXTSELECTCLIPRGN, {0, 5});
    if (drawnAfter) page.Record(emr::RECTANGLE, {30, 30, 120, 120});
    const std::string content = Play(page);
    // The region's outline closes on its first point; a clip path does not.
    EXPECT_EQ(Count(content, "5.67 136.06 l\n"), drawnAfter ? 1u : 0u) << content;
    EXPECT_EQ(Count(content, "W* n\n"), 1u) << content;
    EXPECT_EQ(Count(content, "b*\n"), drawnAfter ? 2u : 1u) << content;
    EXPECT_EQ(content.find("W", content.find("b*\n")), std::string::npos) << "the reset draws unclipped\n" << content;
  }
}

}  // namespace

namespace {

TEST(EmfRecordModelTest, LoadsRecordsWithTheirIndexes) {
  CEmf emf;
  ASSERT_TRUE(emf.LoadBytes(CEmfBuilder().Bytes()));
  ASSERT_EQ(emf.Records().size(), 1u);
  EXPECT_EQ(emf.Records()[0]->Type(), emr::EOF_);
  EXPECT_EQ(emf.Records()[0]->FileIndex(), 1u);
  EXPECT_EQ(emf.Records()[0]->StoredIndex(), 0u);
  // An unknown record is counted in the file but not stored.
  ASSERT_TRUE(emf.LoadBytes(CEmfBuilder().Record(200, {1, 2}).Record(emr::SAVEDC, {}).Bytes()));
  ASSERT_EQ(emf.Records().size(), 2u);
  EXPECT_EQ(emf.Records()[0]->FileIndex(), 2u);
  EXPECT_EQ(emf.Records()[0]->StoredIndex(), 0u);
  EXPECT_EQ(emf.FindRecord(1), nullptr);
  EXPECT_EQ(emf.FindRecord(2), emf.Records()[0].get());
  EXPECT_EQ(emf.FindRecord(3), emf.Records()[1].get());
  EXPECT_EQ(emf.FindRecord(9), nullptr);
  // The 16-bit form of a polyline draws as the 32-bit one.
  const auto polyline = CEmfBuilder().Record(emr::POLYLINE, {0, 0, 0, 0, 3, 10, 10, 50, 40, 90, 10}).Bytes();
  const auto small = CEmfBuilder().Record(emr::POLYLINE16, {0, 0, 0, 0, 3, 10 | 10 << 16, 50 | 40 << 16, 90 | 10 << 16}).Bytes();
  EXPECT_EQ(PageContent(polyline), PageContent(small));
  EXPECT_NE(PageContent(polyline).find(" l\nS\n"), std::string::npos);
}

// A page that cannot be loaded leaves no record of the page loaded before it, read from its file
// first as it is.
TEST(EmfRecordModelTest, AFileThatFailsToLoadLeavesNoRecordsOfTheLastPage) {
  std::string folder = (std::filesystem::temp_directory_path() / "pdfout-load-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  // Removed however the test ends.
  const std::unique_ptr<const std::string, void (*)(const std::string*)> removal(
      &folder, [](const std::string* made) { std::filesystem::remove_all(*made); });
  const std::vector<uint8_t> good = CEmfBuilder().Record(emr::SAVEDC, {}).Record(emr::RESTOREDC, {0xFFFFFFFFu}).Bytes();
  const std::vector<uint8_t> damaged(good.begin(), good.end() - 12);
  const auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return folder + "/" + name;
  };
  const std::string page = write("page.emf", good), broken = write("broken.emf", damaged);
  for (const std::string& failing : {folder + "/missing.emf", broken}) {
    CEmf emf;
    ASSERT_TRUE(emf.Load(page));
    ASSERT_EQ(emf.Records().size(), 3u);
    EXPECT_FALSE(emf.Load(failing)) << failing;
    EXPECT_TRUE(emf.Records().empty()) << failing;
    EXPECT_TRUE(emf.Bytes().empty()) << failing;
    ASSERT_TRUE(emf.Load(page));
    EXPECT_EQ(emf.Records().size(), 3u);
    EXPECT_EQ(emf.Bytes(), good);
  }
}

}  // namespace

namespace {

// The drawing's placing and path operators, one a line.
std::vector<std::string> PlacedPath(const std::string& drawing) {
  std::vector<std::string> ops;
  size_t start = 0;
  for (size_t end = drawing.find('\n'); end != std::string::npos; start = end + 1, end = drawing.find('\n', start)) {
    const std::string line = drawing.substr(start, end - start);
    for (const char* op : {" cm", " m", " l"})
      if (line.size() > 3 && line.compare(line.size() - std::strlen(op), std::strlen(op), op) == 0) ops.push_back(line);
  }
  return ops;
}

// A mapping changed between two lines places the second as on a page that starts with it, and the
// first as on a page without it.
TEST(StateTest, EachLineTakesTheMappingInForceWhenItIsDrawn) {
  const uint32_t one = B::F(1), zero = B::F(0);
  const struct {
    const char* name;
    uint32_t type;
    std::vector<uint32_t> fields;
  } changes[] = {
      {"viewport origin", emr::SETVIEWPORTORGEX, {100, 0}},
      {"window origin", emr::SETWINDOWORGEX, {B::I(-40), 30}},
      {"map mode", emr::SETMAPMODE, {2}},
      {"world transform", emr::SETWORLDTRANSFORM, {one, zero, zero, one, B::F(25), B::F(5)}},
  };
  const auto line = [](B& page) { page.Record(emr::MOVETOEX, {10, 10}).Record(emr::LINETO, {200, 10}); };
  const auto change = [](B& page, uint32_t type, const std::vector<uint32_t>& f) {
    if (f.size() == 1) page.Record(type, {f[0]});
    else if (f.size() == 2) page.Record(type, {f[0], f[1]});
    else page.Record(type, {f[0], f[1], f[2], f[3], f[4], f[5]});
  };
  B plain;
  line(plain);
  const std::vector<std::string> before = PlacedPath(Play(plain));
  for (const auto& c : changes) {
    B both, after;
    line(both);
    change(both, c.type, c.fields);
    line(both);
    change(after, c.type, c.fields);
    line(after);
    std::vector<std::string> expected = before;
    for (const std::string& op : PlacedPath(Play(after))) expected.push_back(op);
    EXPECT_EQ(PlacedPath(Play(both)), expected) << c.name << "\n" << Play(both) << "\n--\n" << Play(after);
  }
}

}  // namespace
