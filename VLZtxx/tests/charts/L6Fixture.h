#pragma once
// Layouts being edited in a real project, and a replay of what one writes into another.
#include <optional>

#include <gtest/gtest.h>

#include "charts/boxlayout/CL6Cell.h"
#include "charts/boxlayout/CL6Item.h"
#include "charts/boxlayout/CL6Root.h"
#include "tests/fixtures/FormatFakes.h"
#include "vlx/XChFieldDef.h"

using namespace formatfakes;
using namespace projectfakes;
using vlx::CDataUnknown;
using vlx::CL6Cell;
using vlx::CL6Item;
using vlx::CL6Root;

namespace l6fixture {

// Writes the object and feeds what it wrote to the target as a reader would: the values in
// order, then each child record to the target's child of the same key (a cell's: index).
inline void Replay(CDataUnknown* from, CDataUnknown* into, std::optional<DWORD> version = std::nullopt) {
  CRecordingWriter written(version);
  from->Enumerate(&written);
  for (const auto& value : written.values)
    if (value.id >= 0) into->SetValueById(value.id, value.bytes.data(), value.length);
  const bool byIndex = dynamic_cast<CL6Cell*>(from) != nullptr;
  for (size_t i = 0; i < written.children.size(); ++i) {
    auto* child = dynamic_cast<CDataUnknown*>(written.children[i]);
    XPtr<XDataUnknown> target;
    into->GetSubObject(0, byIndex ? static_cast<LONG>(i) : child->GetKey(), &target);
    ASSERT_TRUE(target) << "child " << i;
    Replay(child, dynamic_cast<CDataUnknown*>(target.get()), version);
  }
}

class BoxLayoutTest : public ::testing::Test {
protected:
  // A top layout being edited, not yet in the cache.
  XPtr<CL6Root> Layout(LONG rows, LONG columns) {
    XPtr<CL6Root> layout(new CL6Root(dynamic_cast<CDataUnknown*>(project->GetProjectObject()), 900 + ++m_made));
    for (LONG r = 0; r < rows; ++r) layout->InsertRow(r, 0);
    for (LONG c = 0; c < columns; ++c) layout->InsertColumn(c);
    return layout;
  }
  CDataUnknown* Insert(CL6Root* layout, LONG row, LONG column, LONG templateKey) {
    CDataUnknown* inserted = nullptr;
    CL6Cell* cell = layout->GetCell(row, column);
    if (cell) cell->InsertItem(cell->ItemCount(), layout->GetTemplate(templateKey), &inserted);
    return inserted;
  }
  XPtr<XChFieldDef> Field(const char16_t* name = nullptr, DWORD schema = efsGeneral) {
    XPtr<XChFieldDef> made;
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->CreateFieldDef(&made, -1);
    auto* def = dynamic_cast<CDataUnknown*>(made.get());
    if (name) def->SetValueById(3, name, 0);
    if (schema != efsGeneral) def->SetValueById(20, &schema, 0);
    return made;
  }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);

private:
  LONG m_made = 0;
};

}  // namespace l6fixture
