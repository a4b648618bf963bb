#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CPdfOut.h"
#include "PageFixtures.h"
#include "PdfJobFake.h"
#include "emf/Emf.h"
#include "platform/gdi/SolidBrush.h"

namespace fs = std::filesystem;
using namespace Gdiplus;

namespace {

uint32_t Get(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void Put(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// The offset of the first record of one of the types, or 0.
size_t Find(const std::vector<uint8_t>& emf, std::initializer_list<uint32_t> types) {
  for (size_t at = Get(emf, 4); at + 8 <= emf.size(); at += Get(emf, at + 4))
    for (uint32_t type : types)
      if (Get(emf, at) == type) return at;
  return 0;
}

std::vector<uint8_t> Sample() {
  return RecordPage([](Graphics& g) {
    SolidBrush brush(Color(255, 0, 0, 200));
    Pen pen(Color(255, 0, 0, 0), 1.5f);
    const PointF line[] = {{10, 10}, {60, 40}, {110, 10}};
    g.DrawLines(&pen, line, 3);
    g.FillEllipse(&brush, 30.0f, 20.0f, 60.0f, 30.0f);
  });
}

struct Damage {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> apply;
};

const Damage kDamages[] = {
    {"a record cut short", [](std::vector<uint8_t>& emf) { emf.resize(Find(emf, {emr::FILLPATH}) + 12); }},
    {"a record smaller than its fields",
     [](std::vector<uint8_t>& emf) {
       const size_t at = Find(emf, {emr::SETWORLDTRANSFORM});
       ASSERT_NE(at, 0u);
       Put(emf, at + 4, 12);
     }},
    {"a point count beyond the record",
     [](std::vector<uint8_t>& emf) {
       const size_t at = Find(emf, {emr::POLYLINE, emr::POLYLINE16, emr::POLYBEZIERTO, emr::POLYLINETO, emr::POLYBEZIERTO16, emr::POLYLINETO16});
       ASSERT_NE(at, 0u);
       Put(emf, at + 24, 0x7FFFFFFF);
     }},
    {"a handle beyond the table",
     [](std::vector<uint8_t>& emf) {
       const size_t at = Find(emf, {emr::SELECTOBJECT});
       ASSERT_NE(at, 0u);
       Put(emf, at + 8, 500);
     }},
    {"a negative device size", [](std::vector<uint8_t>& emf) { Put(emf, 72, uint32_t(-1024)); }},
};

TEST(DamagedPageTest, NothingIsWrittenOverTheOlderFile) {
  const fs::path folder = fs::temp_directory_path() / ("pdfout-damaged-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  for (const auto& damage : kDamages) {
    std::vector<uint8_t> emf = Sample();
    damage.apply(emf);
    EXPECT_FALSE(CEmf().LoadBytes(emf)) << damage.name;

    CPdfJobFake job;
    job.outputPath = (folder / "out.pdf").string();
    std::ofstream(job.outputPath) << "older";
    const fs::path page = folder / "page.emf";
    std::ofstream(page, std::ios::binary).write(reinterpret_cast<const char*>(emf.data()), std::streamsize(emf.size()));
    job.parts[1001] = {FromUtf8(page.string())};
    job.subcharts[1] = {u"One", 1};
    CPdfOut* out = new CPdfOut(CDataInterfaceHolder(&job, nullptr, false));
    EXPECT_THROW(out->AddSubchart(1, u"One", 0), CRunStopped) << damage.name;
    out->Release(true);
    ASSERT_EQ(job.messages.size(), 1u) << damage.name;
    EXPECT_EQ(job.messages[0], CString(u"Document can't be published."));
    std::ifstream in(job.outputPath);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "older") << damage.name;
  }
  fs::remove_all(folder);
}

TEST(DamagedPageTest, ARestoreBeyondTheSavesIsIgnoredAndLevelsBalance) {
  std::vector<uint8_t> emf = Sample();
  // A RESTOREDC of -3 in place of the first SETWORLDTRANSFORM's start: the page's levels still
  // close as they opened.
  const size_t at = Find(emf, {emr::SELECTOBJECT});
  ASSERT_NE(at, 0u);
  std::vector<uint8_t> restore(12);
  Put(restore, 0, emr::RESTOREDC);
  Put(restore, 4, 12);
  Put(restore, 8, uint32_t(-3));
  emf.insert(emf.begin() + long(at), restore.begin(), restore.end());
  Put(emf, 48, Get(emf, 48) + 12);
  const std::string content = PageContent(emf);
  size_t q = 0, Q = 0;
  for (size_t i = 0; i + 1 < content.size(); ++i) {
    if ((i == 0 || content[i - 1] == '\n') && content[i + 1] == '\n') q += content[i] == 'q', Q += content[i] == 'Q';
  }
  EXPECT_GT(q, 2u);
  EXPECT_EQ(q, Q) << content;
}

}  // namespace
