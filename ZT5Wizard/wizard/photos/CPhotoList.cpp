#include "wizard/photos/CPhotoList.h"
#include "wizard/photos/Listed.h"
#include "wizard/photos/ShownEntries.h"

#include <QPainter>
#include <QScrollBar>
#include <QTreeWidget>

#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTViewCtrl/FindHolder.h"
#include "platform/gdi/CBitmap.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace PhotoManager {

namespace {

constexpr int kIconSize = 16, kColumnWidth = 200;

// The states drawn: empty, a picture, a red cross, an hourglass, three dots for waiting.
QImage StateIcon(int index) {
  QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  switch (index) {
    case CPhotoList::eReady:
      painter.setPen(QPen(Qt::darkGray, 1));
      painter.setBrush(QColor(120, 180, 240));
      painter.drawRect(2, 3, 11, 10);
      painter.setBrush(QColor(40, 140, 40));
      painter.drawPolygon(QPolygon({QPoint(3, 12), QPoint(7, 7), QPoint(12, 12)}));
      break;
    case CPhotoList::eFailed:
      painter.setPen(QPen(Qt::red, 2));
      painter.drawLine(3, 3, 12, 12);
      painter.drawLine(12, 3, 3, 12);
      break;
    case CPhotoList::eHourglass:
      painter.setPen(QPen(Qt::black, 1));
      painter.drawPolygon(QPolygon({QPoint(4, 2), QPoint(11, 2), QPoint(4, 13), QPoint(11, 13)}));
      break;
    case CPhotoList::ePending:
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::darkGray);
      for (int x : {3, 7, 11}) painter.drawEllipse(QPoint(x, 8), 1, 1);
      break;
    default:
      break;
  }
  return image;
}

CString FieldName(XChFieldDef* field) {
  auto* named = dynamic_cast<XObject*>(field);
  return named ? named->GetName() : CString();
}

}  // namespace

void CPhotoList::MakeImages() {
  m_images.Create(kIconSize, kIconSize, ILC_COLOR24 | ILC_MASK, 5, 0);
  for (int index = eEmpty; index <= ePending; ++index) {
    CBitmap bitmap;
    bitmap.CreateFromPixels(StateIcon(index));
    m_images.Add(&bitmap, RGB(255, 255, 255));
  }
  SetImageList(&m_images, TVSIL_NORMAL);
}

XPtr<XChPosition> CPhotoList::GetBox(HTREEITEM item) const {
  XPtr<XChPosition> box;
  XChRecord* record = GetRecord(item);
  if (!record || !m_chart || !record->GetBox(m_chart.get(), &box)) return nullptr;
  return box;
}

std::vector<HTREEITEM> CPhotoList::Rows() const {
  std::vector<HTREEITEM> rows;
  for (HTREEITEM row = GetRootItem(); row; row = GetNextRow(row)) rows.push_back(row);
  return rows;
}

HTREEITEM CPhotoList::FindRow(XChRecord* record) const {
  for (HTREEITEM row : Rows())
    if (GetRecord(row) == record) return row;
  return nullptr;
}

void CPhotoList::ReselectRow() {
  HTREEITEM row = GetSelectedItem();
  if (!row) row = GetRootItem();
  if (!row) return;
  SelectItem(nullptr);
  SelectItem(row);
}

void CPhotoList::Fill(XChart* chart, unsigned level, bool rebuildColumns) {
  m_level = level;
  m_chart = chart;
  if (!m_images.IsCreated()) MakeImages();
  XPtr<XChRecord> remembered;
  if (!rebuildColumns) remembered = GetRecord(GetSelectedItem());
  DeleteAllItems();
  m_records.clear();
  XPtr<XProject> project = chart ? XGetProject(static_cast<vlx::XObj*>(chart)) : nullptr;
  if (rebuildColumns) {
    DeleteAllColumns();
    m_columns.clear();
    XPtr<XIterator> fields;
    if (project) project->EnumFieldDefs(&fields);
    for (const XPtr<XChFieldDef>& field : Listed<XChFieldDef>(fields.get())) {
      InsertColumn(GetColumnCount(), FieldName(field.get()).GetString(), TLCFMT_LEFT, kColumnWidth);
      m_columns.push_back(field->GetId());
    }
  }
  XPtr<XChHierarchy> hierarchy;
  if (chart) chart->GetHierarchy(&hierarchy);
  XPtr<XIterator> tops;
  if (hierarchy) hierarchy->EnumDown(&tops);
  for (const XPtr<XChRecord>& record : Listed<XChRecord>(tops.get())) AddRecordItems(record.get(), TVI_ROOT, 1);
  for (HTREEITEM row : Rows()) Expand(row, TVE_EXPAND);
  HTREEITEM selected = remembered ? FindRow(remembered.get()) : nullptr;
  if (!selected) selected = GetRootItem();
  if (selected) SelectItem(selected);
}

HTREEITEM CPhotoList::AddRecordItems(XChRecord* record, HTREEITEM parent, unsigned depth) {
  HTREEITEM last = nullptr;
  for (const auto& [entry, box] : ShownEntries(record, m_chart.get())) {
    for (size_t column = 0; column < m_columns.size(); ++column) {
      XPtr<XChField> field;
      CString text;
      XPtr<XChFieldDef> definition;
      if (box->GetField(m_columns[column], &field) && field && field->GetFieldDef(&definition) && definition &&
          definition->GetType() != eftPicture)
        text = FindFieldText(field.get(), nullptr);
      if (column == 0) last = InsertItem(text.GetString(), eNone, eNone, parent, TVI_LAST);
      else if (last) SetItemText(last, int(column), text.GetString());
    }
    if (m_columns.empty()) last = InsertItem(u"", eNone, eNone, parent, TVI_LAST);
    m_records.emplace_back(entry);
    SetItemData(last, reinterpret_cast<DWORD_PTR>(entry.get()));
  }
  if (!record || (m_level != 0 && depth >= m_level)) return last;
  XPtr<XIterator> children;
  record->EnumDown(&children);
  // A record without a box of its own keeps its children at its parent's place.
  HTREEITEM under = last ? last : parent;
  for (const XPtr<XChRecord>& child : Listed<XChRecord>(children.get())) {
    HTREEITEM added = AddRecordItems(child.get(), under, depth + 1);
    if (!last && added) last = added;
  }
  return last;
}

int CPhotoList::GetFieldColumn(LONG fieldId) const {
  for (size_t column = 0; column < m_columns.size(); ++column)
    if (m_columns[column] == fieldId) return int(column);
  return -1;
}

void CPhotoList::EnsureFieldColumnVisible(LONG fieldId) {
  const int column = GetFieldColumn(fieldId);
  auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  if (column < 0 || !tree) return;
  int left = 0;
  for (int before = 0; before < column; ++before) left += GetColumnWidth(before);
  const int right = left + GetColumnWidth(column);
  QScrollBar* bar = tree->horizontalScrollBar();
  const int shown = bar->value(), width = tree->viewport()->width();
  if (left < shown) bar->setValue(left);
  else if (right > shown + width) bar->setValue(right - width);
}

}  // namespace PhotoManager
