#include "files/earliest/CFieldDefRecords.h"


#include "VLZtxx/ClassIds.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "files/earliest/CRecordConversions.h"
#include "files/earliest/CRecordShapes.h"
#include "files/earliest/ReaderTables.h"
#include "platform/CodePage.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"

namespace ZTX {
namespace {

constexpr WORD kShortList = 0x4008, kLongList = 0x4017;
constexpr LONG kTextKind = 1;

LONG schemaOf(WORD code) {
  switch (code) {
    case 1: return efsName;
    case 3: return efsNumber;
    case 4: return efsPicture;
    default: return efsGeneral;
  }
}

bool isTitle(const std::string& text) {
  if (text.size() != 5) return false;
  for (size_t i = 0; i < 5; ++i)
    if ((text[i] | 0x20) != "title"[i]) return false;
  return true;
}

}  // namespace

bool CFieldDefRecords::inList() const {
  const WORD list = m_state.Innermost();
  return list == kShortList || list == kLongList;
}

LONG CFieldDefRecords::identifier(const CRecord& record) const {
  const LONG id = m_state.Innermost() == kShortList ? Word(record, 0) : Long(record, 0);
  if (id < 0) Damaged();
  return id;
}

XChFieldDef* CFieldDefRecords::current() const {
  if (!m_current) Damaged();
  return m_current.get();
}

void CFieldDefRecords::Handle(const CRecord& record) {
  if (m_state.walk == 0) {
    if (record.tag != 0x11 || !inList()) return;
    const LONG id = identifier(record);
    m_current = nullptr;
    if (!m_state.project->GetFieldDef(id, &m_current)) m_state.project->CreateFieldDef(&m_current, id);
    return;
  }
  if (m_state.walk != 1) return;
  if (record.tag == 0x10 && (Short(record, 0) < 1)) Damaged();
  if (record.tag == 0xA9) NeedsFixedSize(record);
  if (record.tag == 0xFFD) projectDefaults(record);
  if (record.tag == 0x6005) attachFormulas();
  if (!inList()) return;
  switch (record.tag) {
    case 0x11: {
      const LONG id = identifier(record);
      m_current = nullptr;
      m_state.project->GetFieldDef(id, &m_current);
      break;
    }
    case 0x12: typeCode(record); break;
    case 0x13:
      current();
      NeedsFixedSize(record);
      m_formulas[m_current->GetId()] = XPtr<CZtxForm>(new CZtxForm(record.body, record.length));
      break;
    case 0x60: name(record); break;
    case 0x71: numberFormat(record); break;
    case 0x80: pictureFormat(record); break;
    case 0x81:
    case 0x82: current(); break;
    case 0x85: m_state.pictures.Start(current(), record); break;
    default: break;
  }
}

void CFieldDefRecords::setSchema(LONG schema, LONG owner, LONG members, DWORD flags) {
  XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(members);
  style.schema = static_cast<EFieldSchema>(schema);
  style.owner = static_cast<EFieldOwner>(owner);
  style.flags = flags;
  m_state.Apply(&style, current());
}

void CFieldDefRecords::typeCode(const CRecord& record) {
  current();
  const WORD code = Word(record, 0);
  const LONG members = CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER;
  if (code == 6) setSchema(efsGeneral, efoPerson, members | CFieldDefStyle::M_HYPERLINKED, CFieldDefStyle::F_HYPERLINKED);
  else setSchema(schemaOf(code), efoPerson, members);
}

void CFieldDefRecords::name(const CRecord& record) {
  XChFieldDef* fieldDef = current();
  if (record.length == 0) return;
  const std::string text = m_state.buffer.Convert(record.body, record.length, ' ');
  if (fieldDef->GetType() == kTextKind && isTitle(text))
    setSchema(efsTitle, efoPosition, CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  std::u16string wide;
  XIFHolder* host = m_state.project->GetIFHolder();
  if (XRichText* rich = host ? host->getRichText() : nullptr) {
    rich->SetTextA(text.c_str(), m_state.defaultText);
    rich->GetTextAndRelease(wide);
  } else {
    CString converted;
    MultiByteToWide(text, CRecordConversions::CodePageOf(m_state.defaultText.font.lfCharSet), converted);
    wide = converted.str();
  }
  m_state.Assign(wide.c_str(), fieldDef);
}

template <class Style, EXProperty Kind>
void numberFields(CReadState& state, XChFieldDef* fieldDef, const CRecord& record, bool money) {
  XPropAuto<CPropT<Style, Kind>> style(Style::kMaskLimit);
  if constexpr (Kind == XP_MONEY) fieldDef->GetMoneyStyle(style);
  else fieldDef->GetAmountStyle(style);
  const WORD flags = Word(record, 0x10);
  style.members = 0;
  if (!(flags & 0x02)) style.grouping = 0, style.members |= Style::M_GROUPING;
  if (flags & 0x10) style.numDigits = static_cast<int16_t>(Word(record, 0x0C)), style.members |= Style::M_NUM_DIGITS;
  if (flags & 0x04) style.noLeadingZero = flags & 0x08 ? -1 : 0, style.members |= Style::M_NO_LEADING_ZERO;
  if (!money) style.negativeOrder = 1, style.members |= Style::M_NEGATIVE_ORDER;
  state.Apply(&style, fieldDef);
}

void CFieldDefRecords::numberFormat(const CRecord& record) {
  XChFieldDef* fieldDef = current();
  NeedsFixedSize(record);
  const bool money = Word(record, 0x10) & 0x01;
  if (money) {
    setSchema(efsMoney, 0, CFieldDefStyle::M_SCHEMA);
    numberFields<CMoneyStyle, XP_MONEY>(m_state, fieldDef, record, true);
  } else {
    numberFields<CAmountStyle, XP_AMOUNT>(m_state, fieldDef, record, false);
  }
}

void CFieldDefRecords::pictureFormat(const CRecord& record) {
  XChFieldDef* fieldDef = current();
  XPropAuto<CPropT<CZtImageStyle, XP_IMAGE>> image(0);
  static_cast<CZtImageStyle&>(image) = PictureFormatOf(record, m_state.unit);
  m_state.Apply(&image, fieldDef);
}

void CFieldDefRecords::projectDefaults(const CRecord& record) {
  NeedsFixedSize(record);
  XPropAuto<CPropT<CProjectStyle, XP_PROJECT>> project(CProjectStyle::M_SHOW_SYMBOLS | CProjectStyle::M_SHOW_PAGE_LINES |
                                                       CProjectStyle::M_SHOW_HIDDEN_FIELDS);
  project.showSymbols = Word(record, 2) != 0;
  project.showPageLines = Word(record, 4) != 0;
  project.showHiddenFields = Word(record, 6) != 0;
  m_state.Apply(&project, m_state.project);
  XPropAuto<CPropT<CBranchLayout, XP_BRANCH_LAYOUT>> branch(CBranchLayout::M_STYLE | CBranchLayout::M_BRANCH_OPTION);
  branch.style = LayoutByPair(Word(record, 0x0E), Word(record, 0x10));
  branch.branchOption = Alignment(Word(record, 0x12));
  m_state.Apply(&branch, m_state.project);
}

// A formula counts when it reads another field the project defines, or counts boxes.
void CFieldDefRecords::attachFormulas() {
  for (auto& [id, form] : m_formulas) {
    XPtr<XChFieldDef> fieldDef, source;
    if (!m_state.project->GetFieldDef(id, &fieldDef)) continue;
    const bool counts = form->function == ef6Cnt;
    const bool reads = form->function != ef6None && form->field != id && m_state.project->GetFieldDef(form->field, &source);
    if (!counts && !reads) continue;
    m_current = fieldDef;
    setSchema(0, efoComputed, CFieldDefStyle::M_OWNER);
    form->fieldRef = source;
    form->members = CFormulaStyle::M_FUNCTION;
    m_state.Apply(form.get(), fieldDef.get());
  }
  m_formulas.clear();
  m_current = nullptr;
}

}  // namespace ZTX
