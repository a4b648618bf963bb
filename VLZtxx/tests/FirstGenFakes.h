#pragma once
// Stand-ins for the first-generation box layout, which this library does not hold: a layout of
// margins and grid counts entered in the project caches as class -19 while a test lasts, and a
// host whose converter maps those values to a second-generation root and back.
#include <array>
#include <map>
#include <vector>

#include "ProjectFakes.h"
#include "RecordingWriter.h"
#include "VLZtxx/records/CL5PosStyle.h"
#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/formats/CDataCacher.h"
#include "vlx/ILSBoxLayout5.h"
#include "vlx/XBacking.h"
#include "vlx/XVariant.h"

namespace firstgenfakes {

class CFakeBoxLayout : public vlx::CDataCached, public vlxls::ILSBoxLayout {
public:
  enum : LONG { kTop = 24, kLeft = 40, kRight = 56, kBottom = 72, kRows = 82, kColumns = 98 };
  using CDataCached::CDataCached;

  LONG GetClassId() override { return vlx::kBoxLayoutClass; }

  void Duplicate(vlx::XObj** copy) override {
    auto* project = dynamic_cast<vlx::CProject*>(m_pFactory ? m_pFactory->GetProjectObject() : nullptr);
    XPtr<XDataUnknown> made;
    if (project) made.Attach(project->NewCachedRecord(vlx::kBoxLayoutClass));
    auto* layout = dynamic_cast<CFakeBoxLayout*>(made.get());
    if (!layout) return (void)XNoInterface(copy);
    layout->CopyFrom(*this);
    XObjCopyRef(static_cast<vlx::XObj*>(static_cast<vlxls::ILSBoxLayout*>(layout)), copy);
  }

  bool GetValue(XVariant& value) override {
    auto* style = dynamic_cast<CL5PosStyle*>(PropertyOf(value));
    if (!style) return false;
    if (style->members & CL5PosStyle::M_LAYOUT) style->layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(static_cast<vlxls::ILSBoxLayout*>(this)));
    style->members &= CL5PosStyle::M_LAYOUT;
    return true;
  }
  void SetValue(const XVariant& value) override {
    if (CFakeBoxLayout* other = held(PropertyOf(value))) CopyFrom(*other);
  }
  bool MatchesProp(XProperty* property) override {
    CFakeBoxLayout* other = held(property);
    return other && (other == this || (other->margins == margins && other->rows == rows && other->columns == columns));
  }

  void CopyFrom(const CFakeBoxLayout& other) {
    margins = other.margins;
    rows = other.rows;
    columns = other.columns;
  }

  std::array<double, 4> margins{};  // left, top, right, bottom
  int16_t rows = 1;
  int16_t columns = 1;

protected:
  void WriteValues(vlx::XAction* writer) override {
    const LONG ids[] = {kLeft, kTop, kRight, kBottom};
    for (size_t i = 0; i < margins.size(); ++i) writer->VisitValue(ids[i], &margins[i], 0);
    writer->VisitValue(kRows, &rows, 0);
    writer->VisitValue(kColumns, &columns, 0);
  }
  void ReadValue(LONG id, const void* data, LONG) override {
    const LONG ids[] = {kLeft, kTop, kRight, kBottom};
    for (size_t i = 0; i < margins.size(); ++i)
      if (id == ids[i]) vlx::ReadStored(data, margins[i]);
    if (id == kRows) vlx::ReadStored(data, rows);
    if (id == kColumns) vlx::ReadStored(data, columns);
  }

private:
  static CFakeBoxLayout* held(XProperty* property) {
    auto* style = dynamic_cast<CL5PosStyle*>(property);
    return style ? dynamic_cast<CFakeBoxLayout*>(style->layout.get()) : nullptr;
  }
};

// A writer of a whole pass: it keeps the layouts written in the place of layout roots.
class CMappingWriter : public CRecordingWriter {
public:
  using CRecordingWriter::CRecordingWriter;
  void NoteOldLayout(LONG root, LONG layout) override { map[root] = layout; }
  bool GetOldLayout(LONG root, LONG& layout) override {
    const auto it = map.find(root);
    return it != map.end() && (layout = it->second, true);
  }
  std::map<LONG, LONG> map;
};

// The 32-bit values written under the id, in writing order.
inline std::vector<LONG> Values(const CRecordingWriter& writer, LONG id) {
  std::vector<LONG> values;
  for (const auto& value : writer.values)
    if (value.id == id && value.bytes.size() == 4) values.push_back(*reinterpret_cast<const LONG*>(value.bytes.data()));
  return values;
}

// Enters the stand-in as class -19 for the projects made while it lives.
class CFakeLayoutClass {
public:
  CFakeLayoutClass() : m_entry(vlx::kBoxLayoutClass, &vlx::CDataCacher::Make<CFakeBoxLayout>) {}

private:
  vlx::CDataCacher::CClassEntry m_entry;
};

// A host whose converter carries the margins and grid counts across; it counts its conversions.
class CConvertingHost : public projectfakes::CHost, public XBacking {
public:
  XBacking* getBacking() const override { return const_cast<CConvertingHost*>(this); }
  bool GetTemplatesPath(ETemplateType, CString&, bool) override { return false; }
  bool IsReaderAborted() override { return false; }

  bool ConvertBoxLayout(vlxls::ILSBoxLayout* old, vlxl6::ILSBoxLayout* root, bool toNew) override {
    auto* layout = dynamic_cast<CFakeBoxLayout*>(old);
    auto* to = dynamic_cast<vlx::CL6Root*>(root);
    if (!layout || !to) return false;
    ++(toNew ? toNewCount : toOldCount);
    CL6BoxLayoutStyle style(CL6BoxLayoutStyle::M_LEFT_MARGIN | CL6BoxLayoutStyle::M_TOP_MARGIN | CL6BoxLayoutStyle::M_RIGHT_MARGIN |
                            CL6BoxLayoutStyle::M_BOTTOM_MARGIN | CL6BoxLayoutStyle::M_ROW_COUNT | CL6BoxLayoutStyle::M_COLUMN_COUNT);
    if (toNew) {
      style.margins = {layout->margins[0], layout->margins[1], layout->margins[2], layout->margins[3]};
      style.rowCount = layout->rows;
      style.columnCount = layout->columns;
      to->SetDesignMode(true);
      to->SetStyle(&style);
      to->EndDesign();
    } else {
      to->GetStyle(&style);
      layout->margins = {style.margins.left, style.margins.top, style.margins.right, style.margins.bottom};
      layout->rows = static_cast<int16_t>(style.rowCount);
      layout->columns = static_cast<int16_t>(style.columnCount);
    }
    return true;
  }

  int toNewCount = 0;
  int toOldCount = 0;
};

// A shared layout root of the project whose margins are all `margin`.
inline XPtr<vlx::XObj> MarginRoot(vlx::CProject& project, double margin) {
  XPtr<XDataUnknown> made;
  made.Attach(project.NewCachedRecord(vlx::kLayoutRootClass));
  auto* root = dynamic_cast<vlx::CL6Root*>(made.get());
  CL6BoxLayoutStyle style(0xF);
  style.margins = {margin, margin, margin, margin};
  root->SetDesignMode(true);
  root->SetStyle(&style);
  root->EndDesign();
  XPtr<XPropT<CL6PosStyle>> property(new XPropT<CL6PosStyle>());
  property->layout = XPtr<vlx::XObj>(made.get());
  property->members = CL6PosStyle::M_LAYOUT;
  XPtr<XDataUnknown> cached;
  project.FindInOwner(property.get(), vlx::kLayoutRootClass, &cached);
  return XPtr<vlx::XObj>(cached.get());
}

}  // namespace firstgenfakes
