#include <gtest/gtest.h>

#include <vector>

#include "VLZtxx/properties/XPropIds.h"

namespace {

using KindList = LONG (*)(const EXProperty**, LONG);

std::vector<int> Kinds(KindList list, LONG argument) {
  const EXProperty* ids = reinterpret_cast<const EXProperty*>(&ids);  // anything but null
  const LONG count = list(&ids, argument);
  if (count == 0) {
    EXPECT_EQ(ids, nullptr);
  }
  return ids ? std::vector<int>(ids, ids + count) : std::vector<int>();
}

struct Case {
  const char* name;
  KindList list;
  LONG argument;
  std::vector<int> kinds;
};

const std::vector<int> kPosition = {16, 17, 2, 3, 18, 51, 0, 1};
const std::vector<int> kProject = {23, 26, 14, 31, 30, 29, 39, 34, 28, 56, 35, 36, 37, 38, 43, 42};

TEST(KindLists, AnswerTheirObjectsKindsInOrder) {
  const Case cases[] = {
      {"project", XGetProjectPropIds, 0, kProject},
      {"position 4", XGetPositionPropIds, 4, kPosition},
      {"position 10", XGetPositionPropIds, 10, kPosition},
      {"position 6", XGetPositionPropIds, 6, {16, 17, 2, 3}},
      {"position 0", XGetPositionPropIds, 0, {}},
      {"position 7", XGetPositionPropIds, 7, {}},
      {"position 11", XGetPositionPropIds, 11, {}},
      {"field def 0x0C05", XGetFieldDefPropIds, 0x0C05, {10, 53, 6, 55}},
      {"field def 0x10904", XGetFieldDefPropIds, 0x10904, {10, 53, 12, 4, 5}},
      {"field def 0x0005", XGetFieldDefPropIds, 0x0005, {}},
      {"category 7", XGetFieldCtgPropIds, 7, {10, 53, 15, 4, 5}},
      {"category 8", XGetFieldCtgPropIds, 8, {10, 53, 11, 4, 5}},
      {"category 11", XGetFieldCtgPropIds, 11, {10, 53, 13, 4, 5}},
      {"category 13", XGetFieldCtgPropIds, 13, {10, 53, 4, 5}},
      {"category 14", XGetFieldCtgPropIds, 14, {}},
      {"profile", XGetProfilePropIds, -1, {30, 0, 1}},
      {"profile 0x105", XGetProfilePropIds, 0x105, {29, 28, 6, 55}},
      {"profile 1", XGetProfilePropIds, 1, {29, 28, 4, 5}},
      {"index item 5", XGetIndexItemPropIds, 5, {42, 28, 6, 55}},
      {"index item 3", XGetIndexItemPropIds, 3, {42, 28, 4, 5}},
      {"field 5", XGetFieldPropIds, 5, {14, 6, 55}},
      {"field 1", XGetFieldPropIds, 1, {14, 4, 5}},
      {"legend -1", XGetLegendPropIds, -1, {}},
      {"legend 0", XGetLegendPropIds, 0, {47, 4, 5, 0, 1}},
      {"table", XGetTablePropIds, -1, {45, 2}},
      {"table 1", XGetTablePropIds, 1, {46, 4, 5, 12}},
      {"table 2", XGetTablePropIds, 2, {46, 4, 5}},
      {"table 3", XGetTablePropIds, 3, {}},
      {"drawing -1", XGetDrawingPropIds, -1, {33, 2, 3}},
      {"drawing 0", XGetDrawingPropIds, 0, {}},
      {"drawing 5", XGetDrawingPropIds, 5, {9, 0, 1, 4, 5, 11}},
      {"drawing 6", XGetDrawingPropIds, 6, {9, 0, 1, 6, 55}},
      {"drawing 7", XGetDrawingPropIds, 7, {9, 0, 1, 4, 5}},
      {"drawing 8", XGetDrawingPropIds, 8, {}},
      {"design", XGetDesignPropIds, 0, {16, 17, 18, 2, 3, 4, 5, 0, 1, 6, 55}},
      {"sub-chart", XGetSubChartPropIds, -1, {7, 16, 17, 2, 3, 0, 1}},
      {"sub-title 6", XGetSubChartPropIds, 6, {8, 4, 5}},
      {"sub-title 7", XGetSubChartPropIds, 7, {}},
      {"label item", XGetLSItemPropIds, 1, {5, 4, 22, 20, 21}},
      {"field item", XGetLSItemPropIds, 0, {22, 20, 21}},
      {"report", XGetReportPropIds, 0, {39, 35, 36, 37, 38, 28, 4}},
      {"report sort item", XGetRepItemPropIds, 1, {}},
      {"report selection item", XGetRepItemPropIds, 2, {34, 4}},
      {"chart", XGetChartPropIds, 0, {41, 52, 4}},
      {"group", XGetGroupPropIds, 0, {25, 17}},
      {"connector", XGetConnectorPropIds, 0, {2, 3}},
      {"aux line", XGetAuxLinePropIds, 0, {33, 2, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(Kinds(c.list, c.argument), c.kinds) << c.name;
}

TEST(KindLists, ShareTheirArraysAndListTheSubTypes) {
  const EXProperty *project = nullptr, *category = nullptr, *aux = nullptr, *drawing = nullptr;
  XGetProjectPropIds(&project, 0);
  XGetFieldCtgPropIds(&category, -1);
  EXPECT_EQ(project, category);
  XGetAuxLinePropIds(&aux, 0);
  XGetDrawingPropIds(&drawing, -1);
  EXPECT_EQ(aux, drawing);

  const LONG* codes = nullptr;
  ASSERT_EQ(XGetFieldCtgListIds(&codes), 14);
  EXPECT_EQ(std::vector<LONG>(codes, codes + 14), (std::vector<LONG>{-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  ASSERT_EQ(XGetDrawingListIds(&codes), 8);
  EXPECT_EQ(std::vector<LONG>(codes, codes + 8), (std::vector<LONG>{-1, 1, 2, 3, 4, 5, 6, 7}));
  // Every listed code has a list.
  for (LONG i = 0; i < 8; ++i) EXPECT_GT(XGetDrawingPropIds(nullptr, codes[i]), 0) << codes[i];
}

}  // namespace
