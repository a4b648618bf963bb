#include "sections/BoxLayouts.h"

#include <algorithm>
#include <optional>
#include <set>

#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "sections/CReadContext.h"
#include "styles/StyleWriteContext.h"
#include "sections/FieldDefs.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"

namespace {

constexpr LONG kHeader = -4, kFooter = -2, kGrid = 0;
constexpr double kMargin = 1.0 / 36;

using CItemVisit = std::function<void(vlxl6::ILSItem*, XChFieldDef*)>;

void forEachCellItem(vlxl6::ILSBoxLayout* layout, LONG row, LONG code, const CItemVisit& visit) {
  XPtr<vlxl6::ILSCell> cell;
  if (!layout->GetCell(row, code, &cell) || !cell) return;
  XPtr<vlxl6::ILSItem> item;
  for (LONG i = 0; cell->GetItem(i, &item) && item; ++i) {
    XPtr<XChFieldDef> fieldDef;
    if (item->GetItemType() == 0 && item->GetFieldDef(&fieldDef) >= 0 && fieldDef) visit(item.get(), fieldDef.get());
  }
}

// The field definitions of a cell's field items, in order.
std::vector<XPtr<XChFieldDef>> fieldsOf(vlxl6::ILSBoxLayout* layout, LONG row, LONG code) {
  std::vector<XPtr<XChFieldDef>> fields;
  forEachCellItem(layout, row, code, [&](vlxl6::ILSItem*, XChFieldDef* fieldDef) { fields.emplace_back(fieldDef); });
  return fields;
}

// A line between rows (row lines 3 and 4) or columns (5 and 6); the second of each pair lies inside the box.
bool lineAfter(vlxl6::ILSBoxLayout* layout, LONG index, bool row, bool& inside) {
  CLineStyle line;
  if (!(row ? layout->GetRowSeparator(index, line) : layout->GetColumnSeparator(index, line)) || line.style == LINE_NONE)
    return false;
  inside = line.direction != (row ? 3 : 5);
  return true;
}

}  // namespace

namespace ZT4 {

void ForEachFieldItem(vlxl6::ILSBoxLayout* layout, const CItemVisit& visit) {
  for (LONG band : {kHeader, kGrid, kFooter}) {
    const bool grid = band == kGrid;
    const LONG codes = grid ? layout->GetCount(kGrid, false) : 2;
    for (LONG row = 0; row < layout->GetCount(band, true); ++row)
      for (LONG code = 0; code < codes; ++code) forEachCellItem(layout, row, band + code, visit);
  }
}

bool ShowsLabel(vlxl6::ILSBoxLayout* layout, XChFieldDef* fieldDef) {
  std::optional<bool> shown;
  ForEachFieldItem(layout, [&](vlxl6::ILSItem* item, XChFieldDef* shows) {
    if (shown || shows->GetId() != fieldDef->GetId()) return;
    CL6ItemStyle style(CL6ItemStyle::M_LABEL_SHOWN);
    shown = item->GetStyle(&style) && (style.itemFlags & CL6ItemStyle::F_LABEL_SHOWN);
  });
  return shown.value_or(false);
}

}  // namespace ZT4

namespace ZT4_WRITE {

ChCopLayoutInfo::ChCopLayoutInfo(vlxl6::ILSBoxLayout* layout) : m_layout(layout) {
  const LONG columns = layout->GetCount(kGrid, false), rows = layout->GetCount(kGrid, true);
  for (LONG column = 0; column < columns; ++column) {
    size_t widest = 0;
    for (LONG row = 0; row < rows; ++row) widest = std::max(widest, fieldsOf(layout, row, column).size());
    m_widths.push_back(static_cast<LONG>(widest));
  }
}

bool ChCopLayoutInfo::IsEqual(const ChCop& other) const {
  const auto* o = dynamic_cast<const ChCopLayoutInfo*>(&other);
  return o && o->m_layout.get() == m_layout.get();
}

void ChCopLayoutInfo::writeBand(StyleWriteContext& context, xmlNodePtr parent, LONG firstCode) const {
  for (LONG row = 0; row < m_layout->GetCount(firstCode, true); ++row)
    for (LONG code : {firstCode, firstCode + 1}) {
      xmlNodePtr labels = context.CreateElement("labelRow");
      xmlAddChild(parent, labels);
      const auto fields = fieldsOf(m_layout.get(), row, code);
      for (const auto& fieldDef : fields)
        context.SetAttribute(context.AddChild(labels, "labelCell", ""), "fieldDefRef", FieldDefRef(context, fieldDef.get()));
      if (fields.empty()) xmlAddChild(labels, context.CreateElement("labelCell"));
    }
}

void ChCopLayoutInfo::writeGrid(StyleWriteContext& context, xmlNodePtr parent) const {
  const LONG rows = m_layout->GetCount(kGrid, true), columns = static_cast<LONG>(m_widths.size());
  for (LONG row = 0; row < std::max<LONG>(rows, 1); ++row) {
    xmlNodePtr labels = context.CreateElement("labelRow");
    xmlAddChild(parent, labels);
    const bool placeholder = row >= rows || columns == 0;
    for (LONG column = 0; column < std::max<LONG>(columns, 1); ++column) {
      const LONG width = placeholder || m_widths[column] == 0 ? 1 : m_widths[column];
      const auto fields = placeholder ? std::vector<XPtr<XChFieldDef>>() : fieldsOf(m_layout.get(), row, column);
      for (LONG j = 0; j < width; ++j) {
        xmlNodePtr cell = context.CreateElement("labelCell");
        xmlAddChild(labels, cell);
        if (j < static_cast<LONG>(fields.size())) context.SetAttribute(cell, "fieldDefRef", FieldDefRef(context, fields[j].get()));
        bool inside = false;
        if (row == 0 && j == width - 1 && column + 1 < columns && lineAfter(m_layout.get(), column, false, inside))
          context.SetAttribute(cell, "vertLine", inside ? "insideBox" : "boxSize");
        if (column == 0 && j == 0 && row + 1 < rows && lineAfter(m_layout.get(), row, true, inside))
          context.SetAttribute(cell, "horizLine", inside ? "insideBox" : "boxSize");
      }
    }
  }
}

bool ChCopLayoutInfo::Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const {
  xmlNodePtr element = AppendRecord(context, section, "boxLayout", indent);
  CL6BoxLayoutStyle style;
  m_layout->GetStyle(&style);
  context.SetRealAttribute(element, "topMargin", style.margins.top);
  context.SetRealAttribute(element, "leftMargin", style.margins.left);
  context.SetRealAttribute(element, "rightMargin", style.margins.right);
  context.SetRealAttribute(element, "bottomMargin", style.margins.bottom);
  xmlNodePtr header = context.CreateElement("headerLabels");
  xmlAddChild(element, header);
  writeBand(context, header, kHeader);
  xmlNodePtr grid = context.CreateElement("boxLabels");
  xmlAddChild(element, grid);
  writeGrid(context, grid);
  xmlNodePtr footer = context.CreateElement("footerLabels");
  xmlAddChild(element, footer);
  writeBand(context, footer, kFooter);
  return true;
}

}  // namespace ZT4_WRITE

namespace ZT4 {

vlxl6::ILSBoxLayout* CLbl::built() const { return dynamic_cast<vlxl6::ILSBoxLayout*>(layout.get()); }

void CLbl::addField(CReadContext& context, xmlNodePtr labelCell, LONG row, LONG column) {
  CFld* field = context.Ref(context.fieldDefs, labelCell, "@fieldDefRef", false);
  XPtr<vlxl6::ILSCell> cell;
  XPtr<vlxl6::ILSItem> item;
  if (!field || !field->FieldDef() || !built()->GetCell(row, column, &cell) || !cell) return;
  if (!built()->GetTemplate(field->FieldDef()->GetId(), &item) || !item) return;
  // An empty cell answers its placeholder as its one item.
  LONG count = 0;
  for (XPtr<vlxl6::ILSItem> existing; !static_cast<nsLayoutBox::ICell*>(cell.get())->IsEmpty() && cell->GetItem(count, &existing) && existing;) ++count;
  cell->InsertItem(count, item.get(), nullptr);
}

XProperty* CLbl::ShowingLabels(const std::set<LONG>& fields) {
  if (fields.empty() || !built()) return this;
  XPtr<CLayoutProp>& variant = m_labelled[fields];
  if (variant) return variant.get();
  XPtr<vlxl6::ILSBoxLayout> copy;
  if (!built()->Clone(&copy) || !copy) return this;
  ForEachFieldItem(copy.get(), [&](vlxl6::ILSItem* item, XChFieldDef* fieldDef) {
    if (!fields.count(fieldDef->GetId())) return;
    CL6ItemStyle style(CL6ItemStyle::M_LABEL_SHOWN);
    item->GetStyle(&style);
    style.itemFlags |= CL6ItemStyle::F_LABEL_SHOWN;
    style.members = CL6ItemStyle::M_LABEL_SHOWN;
    item->SetStyle(&style);
  });
  copy->Update();
  if (!CLayoutProp::Create(&variant) || !variant) return this;
  variant->SetMembers(M_LAYOUT);
  variant->layout = static_cast<vlx::XObj*>(copy.get());
  return variant.get();
}

void CLbl::readBand(CReadContext& context, const char* rows, LONG firstCode) {
  LONG row = 0, code = firstCode;
  for (xmlNodePtr labels : context.Select(Node(), rows)) {
    if (built()->GetCount(firstCode, true) == row) built()->InsertRow(row, code);
    for (xmlNodePtr cell : context.Select(labels, "ztml:labelCell")) addField(context, cell, row, code);
    if (code == firstCode) {
      code = firstCode + 1;
    } else {
      code = firstCode;
      ++row;
    }
  }
}

void CLbl::readGrid(CReadContext& context) {
  const std::vector<xmlNodePtr> rows = context.Select(Node(), "ztml:boxLabels/ztml:labelRow");
  std::vector<std::vector<xmlNodePtr>> cells;
  for (xmlNodePtr labels : rows) cells.push_back(context.Select(labels, "ztml:labelCell"));
  const bool grid = std::all_of(cells.begin(), cells.end(), [&](const auto& c) { return c.size() == cells.front().size(); });
  std::set<size_t> boundaries;
  std::vector<std::pair<LONG, bool>> columnLines, rowLines;
  std::string word;
  for (const auto& row : cells)
    for (size_t index = 0; grid && index < row.size(); ++index)
      if (context.ReadKeyword(row[index], "@vertLine", word) && (word == "insideBox" || word == "boxSize")) {
        boundaries.insert(index);
        columnLines.emplace_back(static_cast<LONG>(columnLines.size()), word == "insideBox");
      }
  for (LONG row = 0; row < static_cast<LONG>(cells.size()); ++row) {
    if (built()->GetCount(kGrid, true) == row) built()->InsertRow(row, kGrid);
    LONG column = 0;
    for (size_t index = 0; index < cells[row].size(); ++index) {
      const bool newColumn = !grid || boundaries.count(index);
      if (built()->GetCount(kGrid, false) == column) built()->InsertColumn(column);
      if (grid && context.ReadKeyword(cells[row][index], "@horizLine", word) && (word == "insideBox" || word == "boxSize"))
        rowLines.emplace_back(row, word == "insideBox");
      addField(context, cells[row][index], row, column);
      if (newColumn) ++column;
    }
  }
  setLines(rowLines, true);
  setLines(columnLines, false);
}

void CLbl::setLines(const std::vector<std::pair<LONG, bool>>& lines, bool rows) {
  const LONG count = built()->GetCount(kGrid, rows);
  for (const auto& [index, inside] : lines) {
    if (index < 0 || index >= count - 1) continue;
    CLineStyle line(CLineStyle::M_STYLE | CLineStyle::M_COLOR | CLineStyle::M_WIDTH | CLineStyle::M_DIRECTION);
    line.style = LINE_SOLID;
    line.color = 0;
    line.width = 1.0 / 144;
    line.direction = rows ? (inside ? 4 : 3) : (inside ? 6 : 5);
    if (rows) built()->SetRowSeparator(index, line);
    else built()->SetColumnSeparator(index, line);
  }
}

void CLbl::Read(CReadContext& context) {
  XPtr<vlxl6::ILSBoxLayout> made;
  if (!context.Project()->CreateL6Layout(&made) || !made) return;
  layout = made.get();
  members = M_LAYOUT;
  if (!Node()) return;
  CL6BoxLayoutStyle margins(CL6BoxLayoutStyle::M_LEFT_MARGIN | CL6BoxLayoutStyle::M_TOP_MARGIN |
                            CL6BoxLayoutStyle::M_RIGHT_MARGIN | CL6BoxLayoutStyle::M_BOTTOM_MARGIN);
  margins.margins = {kMargin, kMargin, kMargin, kMargin};
  context.ReadRealAttribute(Node(), "@topMargin", margins.margins.top);
  context.ReadRealAttribute(Node(), "@leftMargin", margins.margins.left);
  context.ReadRealAttribute(Node(), "@rightMargin", margins.margins.right);
  context.ReadRealAttribute(Node(), "@bottomMargin", margins.margins.bottom);
  made->SetStyle(&margins);
  readBand(context, "ztml:headerLabels/ztml:labelRow", kHeader);
  readGrid(context);
  readBand(context, "ztml:footerLabels/ztml:labelRow", kFooter);
  made->EndDesign();
}

void ReadBoxLayouts(CReadContext& context) {
  ReadSection(context, context.layouts, "/ztml:chart/ztml:layouts/ztml:boxLayout", "/ztml:chart/ztml:layouts/@defaultInfoRef");
}

}  // namespace ZT4
