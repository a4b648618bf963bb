// Saving for the earliest version: what such files cannot hold is found before the save, each
// problem repairs the project it was found in, and the open project is never the one repaired.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "files/CBufferSaveFilter.h"
#include "files/ZTXWriter.h"
#include "orgdata/boxes/CPosition.h"
#include "tests/fixtures/ProjectFakes.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XSaveError.h"

namespace {

projectfakes::CHost g_host;

XPtr<XProject> NewProject(bool filled) {
  XPtr<XProject> project;
  XCreateProject(&project, &g_host, filled, nullptr);
  return project;
}

std::vector<XPtr<XSaveError>> ErrorsOf(XProject* project) {
  XPtr<vlx::CBufferSaveFilter> sink(new vlx::CBufferSaveFilter(project));
  XPtr<ZTX::CWriter> writer(new ZTX::CWriter(sink.get(), 1));
  XPtr<XIterator> list;
  std::vector<XPtr<XSaveError>> errors;
  const bool found = writer->GetErrors(project, &list);
  EXPECT_EQ(found, list != nullptr);
  for (XPtr<vlx::XObj> item; list && list->GetNext(&item) && item;)
    errors.emplace_back(dynamic_cast<XSaveError*>(item.get()));
  return errors;
}

std::vector<LONG> CodesOf(XProject* project) {
  std::vector<LONG> codes;
  for (const XPtr<XSaveError>& error : ErrorsOf(project)) codes.push_back(error->GetCode());
  return codes;
}

std::vector<std::u16string> FieldNames(XProject* project) {
  std::vector<std::u16string> names;
  XPtr<XIterator> defs;
  project->EnumFieldDefs(&defs);
  for (XPtr<vlx::XObj> def; defs && defs->GetNext(&def) && def;)
    if (auto* object = dynamic_cast<XObject*>(def.get())) names.push_back(object->GetName().str());
  return names;
}

void AddFieldDefs(XProject* project, size_t total) {
  while (FieldNames(project).size() < total) {
    XPtr<XChFieldDef> def;
    project->CreateFieldDef(&def, -1);
    project->ExecuteCommand(XCommand(u"Extra", def.get()));
  }
}

XPtr<XChDrawing> BoundDrawing(XProject* project, EDrawingBinding horizontal, EDrawingBinding binding) {
  XPtr<XChSubChart> subChart;
  project->GetFirstSubChart(&subChart);
  XPtr<XChDrawing> drawing;
  subChart->CreateDrawing(&drawing, 0);
  XPtr<CPropT<CDrawingStyle, XP_DRAWING>> style;
  if (drawing && CPropT<CDrawingStyle, XP_DRAWING>::Create(&style)) {
    style->drawingType = 2;
    style->horBinding = horizontal;
    style->binding = binding;
    if (binding == BIND_BOX) {
      XPtr<XChPosition> box;
      subChart->GetTopPosition()->GetChild(0, &box);
      style->anchor = XPtr<vlx::XObj>(box.get());
    }
    style->rect = CDoubleRect{1.0, 1.0, 2.0, 2.0};
    style->SetMembers(binding == BIND_BOX ? 0xFF : 0xF7);
    project->ExecuteCommand(XCommand(style.get(), drawing.get()));
  }
  return drawing;
}

TEST(EarliestSaveTest, AProjectWithoutChartOrFieldsReportsBothInOrder) {
  EXPECT_EQ(CodesOf(NewProject(false).get()), (std::vector<LONG>{140, 142}));
  // Without a chart to save the project cannot be repaired.
  const std::vector<XPtr<XSaveError>> errors = ErrorsOf(NewProject(false).get());
  ASSERT_FALSE(errors.empty());
  EXPECT_FALSE(errors[0]->Solve(-1, 0, 0, 0, 0));
}

TEST(EarliestSaveTest, FieldDefinitionsAreKeptWithinTheEarliestCount) {
  struct CCase {
    size_t total;
    std::vector<LONG> codes;
    size_t afterRepair;
  } cases[] = {{2, {}, 2}, {29, {}, 29}, {30, {142}, 29}, {31, {142}, 29}};
  for (const CCase& c : cases) {
    const XPtr<XProject> project = NewProject(true);
    AddFieldDefs(project.get(), c.total);
    const std::vector<XPtr<XSaveError>> errors = ErrorsOf(project.get());
    ASSERT_EQ(errors.size(), c.codes.size()) << c.total;
    if (errors.empty()) continue;
    EXPECT_EQ(errors[0]->GetCode(), c.codes[0]);
    const std::u16string first = FieldNames(project.get())[0];
    EXPECT_TRUE(errors[0]->Solve(-1, 0, 0, 0, 0));
    EXPECT_EQ(FieldNames(project.get()).size(), c.afterRepair) << c.total;
    EXPECT_EQ(FieldNames(project.get())[0], first);
  }
}

TEST(EarliestSaveTest, WithoutFieldDefinitionsTheRepairMakesNameAndTitle) {
  const XPtr<XProject> project = NewProject(true);
  XPtr<CStdListIterator> all(new CStdListIterator);
  XPtr<XIterator> defs;
  project->EnumFieldDefs(&defs);
  for (XPtr<vlx::XObj> def; defs && defs->GetNext(&def) && def;) all->push_back(def);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(all.get())));
  ASSERT_TRUE(FieldNames(project.get()).empty());
  const std::vector<XPtr<XSaveError>> errors = ErrorsOf(project.get());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0]->Solve(-1, 0, 0, 0, 0));
  EXPECT_EQ(FieldNames(project.get()), (std::vector<std::u16string>{u"Name", u"Title"}));
}

TEST(EarliestSaveTest, BoundDrawingsShareOneErrorAndMoveToThePage) {
  const XPtr<XProject> project = NewProject(true);
  const XPtr<XChDrawing> centred = BoundDrawing(project.get(), BIND_CENTER, BIND_SUBCHART);
  const XPtr<XChDrawing> right = BoundDrawing(project.get(), BIND_RIGHT, BIND_SUBCHART);
  BoundDrawing(project.get(), BIND_CENTER, BIND_BOX);  // anchored to a box: stays as it is
  BoundDrawing(project.get(), BIND_LEFT, BIND_SUBCHART);
  const std::vector<XPtr<XSaveError>> errors = ErrorsOf(project.get());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->GetCode(), 144);
  CDrawingStyle before(0xFFF), moved(0xFFF);
  centred->GetDrawingStyle(before);
  EXPECT_FALSE(errors[0]->Solve(3, 0, 0, 800, 600));
  EXPECT_TRUE(errors[0]->Solve(0, 0, 0, 800, 600));
  centred->GetDrawingStyle(moved);
  EXPECT_EQ(moved.horBinding, BIND_LEFT);
  EXPECT_DOUBLE_EQ(moved.rect.left, 401.0);
  EXPECT_DOUBLE_EQ(moved.rect.right, 402.0);
  EXPECT_DOUBLE_EQ(moved.rect.top, before.rect.top);
  right->GetDrawingStyle(moved);
  EXPECT_DOUBLE_EQ(moved.rect.left, 801.0);
  EXPECT_TRUE(CodesOf(project.get()).empty());
}

}  // namespace
