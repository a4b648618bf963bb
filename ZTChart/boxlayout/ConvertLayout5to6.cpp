// First-generation rows of items become rows of second-generation cells: every items row of a
// cell takes one second-generation row, so a grid row grows to its tallest cell.
#include <algorithm>
#include <utility>
#include <vector>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CL6CellStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CLSBoxLayoutStyle.h"
#include "VLZtxx/records/CLSItemStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/PictureToImage.h"
#include "ZTChart/boxlayout/ConvertLayout.h"
#include "boxlayout/LayoutCommands.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

bool empty(vlxl6::ILSCell* cell) { return static_cast<nsLayoutBox::ICell*>(cell)->IsEmpty(); }

using ztchart::boxlayout::ProjectOf;
using ztchart::boxlayout::SetProperty;

XPtr<vlxls::ILSCell> cellAt(vlxls::ILSBoxLayout* layout, int row, int column) {
  XPtr<vlxls::ILSCell> cell;
  layout->GetCell(row, column, &cell);
  return cell;
}

// The items rows of the cell, in order; separators give none.
std::vector<XPtr<vlxls::ILSItemsRow>> itemsRows(vlxls::ILSCell* cell) {
  std::vector<XPtr<vlxls::ILSItemsRow>> rows;
  if (!cell || cell->IsEmpty()) return rows;
  for (int i = 0; i < cell->GetRowCount(); ++i) {
    XPtr<vlxls::ILSRow> row;
    if (cell->GetRow(i, &row) && row->GetRowKind() == 1)
      if (XPtr<vlxls::ILSItemsRow> items(dynamic_cast<vlxls::ILSItemsRow*>(row.get())); items) rows.push_back(items);
  }
  return rows;
}

int rowCountOf(vlxls::ILSBoxLayout* layout, int row, int column) {
  return static_cast<int>(itemsRows(cellAt(layout, row, column).get()).size());
}

CBoxStyle separatorBorder() {
  CBoxStyle border(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE);
  border.style = BORDER_SINGLE;
  border.lineColor = 0xFF000000;
  border.lineStyle = LINE_SOLID;
  return border;
}

class CForward {
public:
  CForward(vlxls::ILSBoxLayout* from, vlxl6::ILSBoxLayout* to) : m_from(from), m_to(to) {}

  SConversionReport Run() {
    CLSBoxLayoutStyle style(CLSBoxLayoutStyle::kAllMembers);
    m_from->GetStyle(style);
    const int rows = style.rowCount, columns = style.columnCount;
    std::vector<int> first(rows + 1, 0);
    for (int i = 0; i < rows; ++i) {
      int tallest = 0;
      for (int j = 0; j < columns; ++j) tallest = std::max(tallest, rowCountOf(m_from, i, j));
      first[i + 1] = first[i] + std::max(tallest, 1);
    }
    const int above = std::max(rowCountOf(m_from, -2, 0), rowCountOf(m_from, -2, 1));
    const int below = std::max(rowCountOf(m_from, -1, 0), rowCountOf(m_from, -1, 1));
    CL6BoxLayoutStyle grid(0xFF);
    grid.margins = style.margins;
    grid.l6Param1 = above;
    grid.l6Param2 = below;
    grid.rowCount = first[rows];
    grid.columnCount = columns;
    m_to->SetStyle(&grid);
    m_rows = first[rows];
    m_columns = columns;

    cell(-2, 0, -4, above - rowCountOf(m_from, -2, 0));
    cell(-2, 1, -3, above - rowCountOf(m_from, -2, 1));
    cell(-1, 0, -2, 0);
    cell(-1, 1, -1, 0);
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < columns; ++j) cell(i, j, j, first[i]);
    lines(rows, columns, first);
    mergePictures();
    return m_report;
  }

private:
  // The source cell (fromRow, fromColumn) into the column or part from the start row.
  void cell(int fromRow, int fromColumn, int column, int startRow) {
    const auto rows = itemsRows(cellAt(m_from, fromRow, fromColumn).get());
    LONG index = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
      XPtr<vlxl6::ILSCell> into;
      const bool found = m_to->GetCell(startRow + static_cast<LONG>(k), column, &into);
      bool separated = false;
      vlxls::ILSItemsRow* row = rows[k].get();
      if (row->IsEmpty()) continue;
      for (int i = 0; i < row->GetItemCount(); ++i, ++index) {
        XPtr<vlxls::ILSItem> item;
        if (!row->GetItem(i, &item)) continue;
        if (!found || !this->item(item.get(), into.get(), separated))
          m_report.dropped.push_back({fromRow, fromColumn, index, item->GetItemKind()});
      }
    }
  }

  // False when the destination took no item for it.
  bool item(vlxls::ILSItem* from, vlxl6::ILSCell* into, bool& separated) {
    XProject* project = ProjectOf(into);
    if (!project) return false;
    LONG identity = -1;
    if (auto* field = dynamic_cast<vlxls::ILSField*>(from); field && from->GetItemKind() == 0) {
      XPtr<XChFieldDef> definition;
      identity = field->GetFieldDef(&definition);
    }
    XPtr<vlxl6::ILSItem> pattern, made;
    const LONG last = empty(into) ? 0 : into->GetTermCount();
    if (!m_to->GetTemplate(identity, &pattern) || !into->InsertItem(last, pattern.get(), &made) || !made)
      return false;
    CLSItemStyle look(CLSItemStyle::kAllMembers);
    from->GetItemStyle(look);
    CL6ItemStyle flags(CL6ItemStyle::kAllMembers);
    flags.itemFlags = look.itemFlags & 0x7000;
    if (vlx::XObj* picture = look.itemValue.GetObject()) flags.itemRef = XPtr<vlx::XObj>(picture);
    made->SetStyle(&flags);
    made->SetImageStyle(ImageStyleFromPicture(placement(look)));
    separators(from, made.get(), separated);
    if (from->GetItemKind() == 0) return true;
    XVariant value;
    if (auto* object = dynamic_cast<XObject*>(from); object && object->GetValue(&value))
      project->ExecuteCommand(XCommand(value.GetText(), made.get()));
    SetProperty(project, dynamic_cast<vlx::XObj*>(from), made.get(), XP_TEXT);
    SetProperty(project, dynamic_cast<vlx::XObj*>(from), made.get(), XP_TEXT_SHADOW);
    return true;
  }

  // Where the item's picture stands and how large: the picture bits of its flags and its two
  // measures. A size of nothing by nothing is none: the new item keeps its own.
  static CPictureStyle placement(const CLSItemStyle& look) {
    const bool sized = look.itemPair != std::pair{0.0, 0.0};
    CPictureStyle picture(CPictureStyle::M_STRETCHED | CPictureStyle::M_ALIGNMENT |
                          (sized ? CPictureStyle::M_PERCENT | CPictureStyle::M_TARGET_SIZE : 0));
    picture.placement = look.itemFlags & CLSItemStyle::kItemCode;
    picture.targetSize = look.itemPair;
    return picture;
  }

  // A visible line after an item becomes a border between it and the next item of its row.
  static void separators(vlxls::ILSItem* from, vlxl6::ILSItem* made, bool& separated) {
    CL6ItemStyle clear(CL6ItemStyle::M_FLAG16);
    clear.itemFlags = 0;
    if (separated) {
      made->SetStyle(&clear);
      made->SetEdgeStyle(1, separatorBorder());
      separated = false;
    }
    CLineStyle line(CLineStyle::M_STYLE | CLineStyle::M_COLOR | CLineStyle::M_WIDTH);
    if (from->GetSecondLine(line) && (line.members & CLineStyle::M_STYLE) && line.style != LINE_NONE) {
      made->SetStyle(&clear);
      made->SetEdgeStyle(3, separatorBorder());
      separated = true;
    }
  }

  void lines(int rows, int columns, const std::vector<int>& first) {
    for (int i = 0; i + 1 < rows; ++i) {
      XPtr<vlxls::ILSLine> line;
      if (!m_from->GetRowLine(i, &line)) continue;
      CLineStyle style(CLineStyle::M_STYLE | CLineStyle::M_COLOR | CLineStyle::M_WIDTH);
      line->GetLineStyle(style);
      m_to->SetRowSeparator(first[i + 1] - 1, style);
      CLineStyle kind(CLineStyle::M_DIRECTION);
      kind.direction = line->IsVisible() ? 3 : 4;
      m_to->SetRowSeparator(first[i + 1] - 1, kind);
    }
    for (int j = 0; j + 1 < columns; ++j) {
      XPtr<vlxls::ILSLine> line;
      if (!m_from->GetColumnLine(j, &line)) continue;
      CLineStyle style(CLineStyle::M_STYLE | CLineStyle::M_COLOR | CLineStyle::M_WIDTH);
      line->GetLineStyle(style);
      m_to->SetColumnSeparator(j, style);
      CLineStyle kind(CLineStyle::M_DIRECTION);
      kind.direction = line->IsVisible() ? 5 : 6;
      m_to->SetColumnSeparator(j, kind);
    }
  }

  bool isPictureField(vlxl6::ILSCell* cell) {
    XPtr<vlxl6::ILSItem> item;
    XPtr<XChFieldDef> definition;
    if (empty(cell) || cell->GetTermCount() != 1 || !cell->GetItem(0, &item) || item->GetItemType() != 0) return false;
    return item->GetFieldDef(&definition) != -1 && definition && definition->GetType() == eftPicture;
  }

  bool openBelow(int row, int column) {
    CLineStyle line(CLineStyle::M_STYLE);
    XPtr<vlxl6::ILSCell> cell;
    if (!m_to->GetRowSeparator(row - 1, line) || line.style != LINE_NONE) return false;
    return m_to->GetCell(row, column, &cell) && empty(cell.get());
  }

  // A picture field alone in its cell spans the empty cells below it up to the next line.
  void mergePictures() {
    for (int c = 0; c < m_columns; ++c)
      for (int r = 0; r < m_rows; ++r) {
        XPtr<vlxl6::ILSCell> cell;
        if (!m_to->GetCell(r, c, &cell) || !isPictureField(cell.get())) continue;
        int t = r + 1;
        while (t < m_rows && openBelow(t, c)) ++t;
        if (t == r + 1) continue;
        CL6CellStyle span(CL6CellStyle::M_CELL_PARAM2 | CL6CellStyle::M_CELL_PARAM3);
        span.cellParam2 = 1;
        span.cellParam3 = t - r;
        cell->SetStyle(&span);
      }
  }

  vlxls::ILSBoxLayout* m_from;
  vlxl6::ILSBoxLayout* m_to;
  int m_rows = 0;
  int m_columns = 0;
  SConversionReport m_report;
};

}  // namespace

SConversionReport ConvertLayout5to6(vlxls::ILSBoxLayout* from, vlxl6::ILSBoxLayout* to) {
  return from && to ? CForward(from, to).Run() : SConversionReport{.dropped = {}, .refused = true};
}
