// The connection of an auxiliary line: its two records, its edges, and that it never outlives
// a record it names.
#include <gtest/gtest.h>

#include "charts/auxlines/CAuxFmt.h"
#include "orgdata/tree/CRecord.h"
#include "tests/fixtures/BoxFakes.h"
#include "tests/fixtures/RecordingWriter.h"

using namespace boxfakes;
using vlx::CAuxFmt;

namespace {

class AuxConnectionTest : public BoxTest {
protected:
  XPtr<CAuxFmt> Connect(LONG from, LONG to, signed char startEdge, signed char endEdge) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    const LONG id = hierarchy->CreateAuxLine(-1);
    XPtr<XDataUnknown> found;
    hierarchy->FindRelated(vlx::kAuxLineFormatClass, id, &found);
    XPtr<CAuxFmt> line(dynamic_cast<CAuxFmt*>(found.get()));
    if (!line) return line;
    line->SetValueById(CAuxFmt::kStartRecordValue, &from, 0);
    line->SetValueById(CAuxFmt::kEndRecordValue, &to, 0);
    line->SetValueById(CAuxFmt::kStartEdgeValue, &startEdge, 0);
    line->SetValueById(CAuxFmt::kEndEdgeValue, &endEdge, 0);
    return line;
  }
  XPtr<vlx::CRecord> Record(LONG id) {
    XPtr<XDataUnknown> found;
    hierarchy->FindRelated(vlx::kRecordClass, id, &found);
    return XPtr<vlx::CRecord>(dynamic_cast<vlx::CRecord*>(found.get()));
  }
};

}  // namespace

TEST_F(AuxConnectionTest, DeletingARecordDropsTheLineAndUndoBringsBoth) {
  const LONG a = Unit(), b = Unit();
  auto line = Connect(a, b, 1, 3);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->Record(0), Record(a).get());
  EXPECT_EQ(line->Record(1), Record(b).get());
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(static_cast<XDataUnknown*>(Record(a).get()));
  }
  EXPECT_TRUE(line->IsDeleted());
  EXPECT_EQ(line->Record(0), nullptr);  // nothing left that names a deleted record
  EXPECT_EQ(line->Record(1), nullptr);
  Undo();
  EXPECT_FALSE(line->IsDeleted());
  EXPECT_EQ(line->Record(0), Record(a).get());
  EXPECT_EQ(line->Record(1), Record(b).get());
  EXPECT_EQ(line->Edge(0), 1);
  EXPECT_EQ(line->Edge(1), 3);
}

TEST_F(AuxConnectionTest, EdgeFiveIsWrittenForOlderReaders) {
  const LONG a = Unit();
  struct Case { signed char start, end; DWORD version; signed char written[2]; };
  const Case cases[] = {{5, 5, 0x500F2, {4, 2}}, {5, 5, 0x700F2, {5, 5}}, {1, 3, 0x500F2, {1, 3}}};
  for (const Case& c : cases) {
    auto line = Connect(a, 424242, c.start, c.end);  // the end names no record of the hierarchy
    ASSERT_TRUE(line);
    CRecordingWriter writer(c.version);
    line->EnumValues(&writer);
    EXPECT_EQ(writer.Ids(), (std::vector<LONG>{32, 74, 48, 90}));
    EXPECT_EQ(writer.As<signed char>(CAuxFmt::kStartEdgeValue), c.written[0]) << c.version;
    EXPECT_EQ(writer.As<signed char>(CAuxFmt::kEndEdgeValue), c.written[1]) << c.version;
    EXPECT_EQ(writer.As<LONG>(CAuxFmt::kStartRecordValue), a);
    EXPECT_EQ(writer.As<LONG>(CAuxFmt::kEndRecordValue), -1);
  }
}
