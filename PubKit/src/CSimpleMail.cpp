#include "PubKit/CSimpleMail.h"

#include "MailStrings.h"
#include "PubKit/ProjectLookup.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"

namespace MailAddress {

namespace {

constexpr int kEMailCategory = 13;

bool HasLineBreak(const CString& text) { return text.Find(u'\r') >= 0 || text.Find(u'\n') >= 0; }

bool IsPrimaryEmail(XChFieldDef* field) {
  CFieldDefStyle style(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_PRIMARY_EMAIL);
  return field->GetFieldDefStyle(style) && ((style.schema >> 8) & 0xFF) == kEMailCategory &&
         (style.flags & CFieldDefStyle::F_PRIMARY_EMAIL);
}

CString FieldName(XChFieldDef* field) {
  auto* data = dynamic_cast<XObject*>(field);
  return data ? data->GetName() : CString();
}

}  // namespace

bool IsSafeRecipient(IAddrBit* part) {
  CString title, address;
  if (part->GetAddressTitle(title) && HasLineBreak(title)) return false;
  return !(part->GetAddressString(address) && HasLineBreak(address));
}

CSimpleMail::CSimpleMail(XProject* project) : m_project(project) {
  if (!project) return;
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  pubkit::ForEach<XChFieldDef>(fields.get(), [this](XChFieldDef* field) {
    if (field->GetType() == eftPicture) return;
    const int id = field->GetId();
    m_columns[id] = tagSVisibleField{true, FieldName(field)};
    m_places[int(m_places.size())] = id;
    if (IsPrimaryEmail(field)) m_primaryEmailId = id;
  });
}

bool CSimpleMail::getColumnIds(std::vector<int>* ids) {
  if (!ids) return false;
  for (const auto& column : m_columns) ids->push_back(column.first);
  return true;
}

bool CSimpleMail::isColumnVisible(int id) {
  const auto column = m_columns.find(id);
  return column != m_columns.end() && column->second.visible;
}

bool CSimpleMail::SetColumnVisible(int id, bool visible) {
  const auto column = m_columns.find(id);
  if (column == m_columns.end()) return false;
  column->second.visible = visible;
  return true;
}

bool CSimpleMail::getColumnNameById(int id, CString* name) {
  const auto column = m_columns.find(id);
  if (!name || column == m_columns.end()) return false;
  *name = column->second.name;
  return true;
}

bool CSimpleMail::setColumnPlace(int id, int place) {
  const auto there = m_places.find(place);
  if (there == m_places.end()) return false;
  if (there->second == id) return true;
  for (auto& [at, field] : m_places) {
    if (field != id) continue;
    field = there->second;
    there->second = id;
    return true;
  }
  return false;
}

std::vector<int> CSimpleMail::VisibleColumns() const {
  std::vector<int> ids;
  for (const auto& [place, id] : m_places)
    if (m_columns.at(id).visible) ids.push_back(id);
  return ids;
}

int CSimpleMail::getColumnPlace(int id) {
  const std::vector<int> visible = VisibleColumns();
  for (size_t number = 0; number < visible.size(); ++number)
    if (visible[number] == id) return int(number);
  return -1;
}

bool CSimpleMail::getAddrs(AddrBitList* parts, EAddAddr which) {
  if (!parts || !Known(which)) return false;
  List(which).CloneInto(*parts);
  return true;
}

bool CSimpleMail::getAddrs(CString* text, EAddAddr which) {
  AddrBitList parts;
  if (!text || !getAddrs(&parts, which)) return false;
  for (IAddrBit* part : parts) {
    CString address;
    part->GetAddressString(address);
    *text += address + CString(u"; ");
    part->Release();
  }
  return true;
}

int CSimpleMail::getAddrsCount(EAddAddr which) { return Known(which) ? int(List(which).Size()) : -1; }

bool CSimpleMail::addAddr(IAddrBit* part, EAddAddr which) {
  if (!part || !Known(which) || !IsSafeRecipient(part)) return false;
  List(which).Add(part->Clone());
  return true;
}

int CSimpleMail::addAddr(const CString* text, EAddAddr which) {
  std::vector<CString> addresses;
  if (!Known(which) || !GetAddressFromString(text, &addresses)) return 0;
  int added = 0;
  for (const CString& address : addresses) {
    if (HasLineBreak(address)) continue;
    if (int(m_lists[0].Size() + m_lists[1].Size() + m_lists[2].Size()) >= m_recipientLimit) {
      AfxMessageBox(MailString(IDS_MAIL_TOO_MANY_RECIPIENTS).GetString(), MB_OK | MB_ICONEXCLAMATION);
      return -added;
    }
    List(which).Add(new CAddrSimple(address));
    ++added;
  }
  return added;
}

bool CSimpleMail::setAddr(const AddrBitList* parts, EAddAddr which) {
  if (!parts || !Known(which)) return false;
  List(which).Clear();
  for (IAddrBit* part : *parts)
    if (part) addAddr(part, which);
  return true;
}

bool CSimpleMail::setAddr(const CString* text, EAddAddr which) {
  if (!Known(which)) return false;
  List(which).Clear();
  return addAddr(text, which) > 0;
}

void CSimpleMail::AnnounceColumns(IDataReciver* receiver, const std::vector<int>& columns) {
  for (size_t number = 0; number < columns.size(); ++number)
    receiver->AddColumn(int(number), m_columns[columns[number]].name);
}

bool CSimpleMail::RefillData(IDataReciver* receiver) {
  if (!receiver) return false;
  if (!m_project || m_primaryEmailId == -1) return true;
  const std::vector<int> columns = VisibleColumns();
  AnnounceColumns(receiver, columns);
  struct Rows {
    IDataReciver* receiver;
    const std::vector<int>& columns;
    int row = 0;
  } rows{receiver, columns};
  m_project->ForEachBox(
      [](XChPosition* box, void* context) {
        auto& rows = *static_cast<Rows*>(context);
        for (size_t number = 0; number < rows.columns.size(); ++number) {
          CString text;
          if (CAddrPositionBit(box, rows.columns[number]).GetAddressString(text))
            rows.receiver->SetCell(int(number), rows.row, text, box);
        }
        ++rows.row;
      },
      &rows);
  return true;
}

bool CSimpleMail::GetMailByData(CString* address, unsigned long data) {
  auto* box = dynamic_cast<XChPosition*>(reinterpret_cast<vlx::XObj*>(data));
  return address && box && CAddrPositionBit(box, m_primaryEmailId).GetAddressString(*address);
}

}  // namespace MailAddress
