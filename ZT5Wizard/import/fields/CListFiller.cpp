#include "import/fields/CListFiller.h"

#include <algorithm>

#include "ZT5Wizard/CImportSortInfo.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTViewCtrl/AdvSortInfo.h"
#include "import/fields/ProjectFields.h"
#include "import/manager/SettingsBlocks.h"
#include "platform/ResModule.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

constexpr UINT kFailedPicture = 4594;
constexpr int kPictureType = 5;

XPtr<XChScenario> FirstScenario(XProject* project) {
  XPtr<XIterator> scenarios;
  XPtr<vlx::XObj> item;
  if (project) project->EnumScenarios(&scenarios);
  return XPtr<XChScenario>(scenarios && scenarios->GetNext(&item) ? item.get() : nullptr);
}

std::vector<XPtr<XChOffice>> OfficesOf(XChScenario* scenario) {
  std::vector<XPtr<XChOffice>> offices;
  XPtr<XIterator> list;
  scenario->EnumOffices(&list);
  for (XPtr<vlx::XObj> item; list && list->GetNext(&item);)
    if (XPtr<XChOffice> office(item.get()); office) offices.push_back(office);
  return offices;
}

// The stored ids; false when the block is cut short of what its count announces.
bool ReadOrder(CDataBuffer& block, std::vector<LONG>& ids) {
  CBlockReader reader(block);
  int32_t count = 0;
  if (!reader.Long(count)) return true;
  if (count < 0 || count > reader.Left() / 4) return false;
  ids.resize(count);
  for (LONG& id : ids) {
    int32_t value = 0;
    reader.Long(value);
    id = value;
  }
  return true;
}

}  // namespace

COfficeCompare::COfficeCompare(XChScenario* offices, const CAdvSortInfo& info) : m_offices(offices), m_info(info) {}

bool COfficeCompare::operator()(LONG recordA, LONG recordB) const {
  XPtr<XChOffice> a, b;
  if (!m_offices || !m_offices->GetOffice(recordA, &a) || !a || !m_offices->GetOffice(recordB, &b) || !b) return false;
  return m_info.CompareOffices(a.get(), b.get()) < 0;
}

CListFiller::CListFiller(IDataReciever* receiver, XProject* project, int maxRows)
    : m_receiver(receiver), m_project(project), m_maxRows(maxRows) {}

void CListFiller::Fill(const LONG* fieldIds, int count, bool sorted) {
  if (!m_receiver || !m_project) return;
  std::vector<XPtr<XChFieldDef>> columns;
  if (!fieldIds || count < 1) {
    columns = ProjectFields(m_project.get());
  } else {
    for (int i = 0; i < count; ++i) {
      XPtr<XChFieldDef> field;
      if (m_project->GetFieldDef(fieldIds[i], &field) && field) columns.push_back(field);
    }
  }
  for (size_t c = 0; c < columns.size(); ++c) {
    auto* object = dynamic_cast<XObject*>(columns[c].get());
    m_receiver->AddColumn(static_cast<int>(c), columns[c]->GetId(), object ? object->GetName() : CString());
  }
  const XPtr<XChScenario> scenario = FirstScenario(m_project.get());
  if (!scenario) return;
  const auto room = [this](int rows) { return m_maxRows < 0 || rows < m_maxRows; };
  int rows = 0;
  if (sorted) {
    for (LONG id : CollectRecords(scenario.get())) {
      if (!room(rows++)) break;
      XPtr<XChOffice> office;
      if (scenario->GetOffice(id, &office) && office) WriteRow(office.get(), columns);
    }
    return;
  }
  for (const XPtr<XChOffice>& office : OfficesOf(scenario.get())) {
    if (!room(rows++)) break;
    WriteRow(office.get(), columns);
  }
}

std::vector<LONG> CListFiller::CollectRecords(XChScenario* scenario) {
  std::vector<LONG> ids;
  CDataBuffer stored;
  if (stored.LoadData(m_project.get(), kOrderPid, -1) && ReadOrder(stored, ids)) return ids;
  ids.clear();
  for (const XPtr<XChOffice>& office : OfficesOf(scenario)) ids.push_back(office->GetId());
  CImportSortInfo order(m_project.get(), CAdvSortInfo::kPlaceImport);
  if (!order.LoadInfo() || order.IsEmpty()) return ids;
  std::stable_sort(ids.begin(), ids.end(), COfficeCompare(scenario, order));
  CDataBuffer block;
  AppendLong(block, static_cast<int32_t>(ids.size()));
  for (LONG id : ids) AppendLong(block, id);
  block.SaveData(m_project.get(), kOrderPid, -1);
  return ids;
}

void CListFiller::WriteRow(XChOffice* office, const std::vector<XPtr<XChFieldDef>>& columns) {
  const int row = m_receiver->AddRow();
  COfficeValues values(office);
  for (size_t c = 0; c < columns.size(); ++c)
    if (const XPtr<XChFieldVal> value = values.Get(columns[c].get()); value)
      WriteCell(row, static_cast<int>(c), value.get());
}

void CListFiller::WriteCell(int row, int column, XChFieldVal* value) {
  CString text;
  if ((static_cast<int>(value->GetSchema()) & 0xFF) == kPictureType) {
    XVariant held;
    auto* object = dynamic_cast<XObject*>(value);
    XPtr<vlxpu::IPUPicture> picture(object && object->GetValue(&held) ? held.GetObject() : nullptr);
    if (picture && picture->GetImage() && picture->GetImageState() >= 0) text = GetFieldValText(value);
    else AfxLoadString(kFailedPicture, text);
  } else {
    text = GetFieldValText(value);
  }
  m_receiver->SetCell(row, column, text, value);
}
