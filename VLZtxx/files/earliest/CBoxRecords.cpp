#include "files/earliest/CBoxRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CPictureStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "files/earliest/CBoxLayouts.h"
#include "files/earliest/CConnectorPens.h"
#include "files/earliest/CPositionTree.h"
#include "files/earliest/CRecordConversions.h"
#include "files/earliest/CRecordShapes.h"
#include "files/earliest/ReaderTables.h"
#include "platform/CodePage.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XChDrawing.h"
#include "vlx/XCommand.h"

namespace ZTX {
namespace {

constexpr LONG kRootKind = 5, kGroupKind = 6;
constexpr LONG kPersonClass = -8;
constexpr LONG kMoneyKind = 3, kAmountKind = 4;

template <class Style, EXProperty Kind>
void apply(CReadState& state, const Style& style, vlx::XObj* target) {
  XPropAuto<CPropT<Style, Kind>> property(0);
  static_cast<Style&>(property) = style;
  state.Apply(&property, target);
}

// A node's settings go to the group an assistants group belongs to, else to the node's object.
XPtr<XChPosition> groupObject(XChPosition* object) {
  XPtr<XChPosition> group, assistants;
  if (object->GetGroup(&group) >= 0 && group && group->GetAssistantsGroup(&assistants) && assistants.get() == object)
    return group;
  return XPtr<XChPosition>(object);
}

bool isBox(XChPosition* position) {
  const LONG kind = position ? position->GetKind() : kRootKind;
  return kind != kRootKind && kind != kGroupKind;
}

// Every line break of a value's text becomes CR LF.
std::u16string crlf(const std::u16string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out += u"\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

// The group a value's record lies in: a value's attributes may come in an attribute group of their
// own inside the value list, as the version-4 writer puts them.
WORD valueGroup(const std::vector<WORD>& open) {
  auto at = open.rbegin();
  if (at != open.rend() && *at == 0x4010) ++at;
  return at == open.rend() ? 0 : *at;
}

}  // namespace

bool CBoxRecords::takesBox() const { return m_position && isBox(m_position.get()); }

void CBoxRecords::Handle(const CRecord& record) {
  const WORD list = valueGroup(m_state.openGroups);
  const bool inList = list == 0x4008 || list == 0x4017;
  switch (record.tag) {
    case 0x50:
      m_positionKey = Word(record, 0);
      m_position = m_tree.Object(m_positionKey);
      break;
    case 0x6007: m_position = nullptr; break;
    case 0x400C: openLayoutOwner(); break;
    case 0x600C: m_owner = nullptr; break;
    case 0x4008:
    case 0x4017: openPerson(); break;
    case 0x6008:
    case 0x6017:
      commitText();
      m_value = nullptr, m_field = nullptr, m_person = nullptr;
      break;
    case 0x51: boxRecord(record); break;
    case 0x53:
      if (takesBox()) apply<CBoxStyle, XP_BOX>(m_state, FrameOf(record), m_position.get());
      break;
    case 0x87: posFlag(CPosLayout::M_PICTURE_HIDDEN, CPosLayout::F_PICTURE_HIDDEN, true); break;
    case 0x9A: posFlag(CPosLayout::M_LAYOUT_FLAG, CPosLayout::F_LAYOUT_FLAG, Word(record, 2) != 0); break;
    case 0x92:
      if (takesBox()) apply<CShadowStyle, XP_BOX_SHADOW>(m_state, ShadowOf(record, m_state.unit), m_position.get());
      break;
    case 0xA1:
      if (const CBackground* fill = takesBox() ? m_state.Background(Dword(record, 0)) : nullptr) {
        CBoxStyle box(CBoxStyle::M_BACKGROUND);
        box.background = *fill;
        apply<CBoxStyle, XP_BOX>(m_state, box, m_position.get());
      }
      break;
    case 0x54: spacing(record); break;
    case 0x56: connectorLine(record); break;
    case 0x93:
      if (m_owner) apply<CShadowStyle, XP_LINE_SHADOW>(m_state, ShadowOf(record, m_state.unit), m_owner.get());
      break;
    case 0x94: {
      CLineStyle line(0);
      if (m_owner && ArrowOf(record, m_state.unit, line)) apply<CLineStyle, XP_LINE>(m_state, line, m_owner.get());
      break;
    }
    default:
      if (inList) valueRecord(record);
      break;
  }
}

void CBoxRecords::boxRecord(const CRecord& record) {
  if (!m_position) return;
  NeedsFixedSize(record);
  CPosLayout layout(CPosLayout::M_BOX_DISPLACEMENT);
  layout.boxDisplacement = {m_state.Length(Long(record, 0x14)), m_state.Length(Long(record, 0x18))};
  if (takesBox()) {
    layout.members |= CPosLayout::M_COLLAPSED | CPosLayout::M_HIDDEN | CPosLayout::M_AUTO_WIDTH | CPosLayout::M_AUTO_HEIGHT;
    if (Word(record, 8)) layout.flags |= CPosLayout::F_COLLAPSED;
    if (Word(record, 6)) layout.flags |= CPosLayout::F_HIDDEN;
    if (Word(record, 0x0A)) layout.flags |= CPosLayout::F_AUTO_WIDTH;
    if (Word(record, 0x0C)) layout.flags |= CPosLayout::F_AUTO_HEIGHT;
  }
  apply<CPosLayout, XP_POS_LAYOUT>(m_state, layout, m_position.get());
  if (!takesBox()) return;
  m_layouts.Give(Word(record, 0x20), m_position.get());
  CBoxStyle box(CBoxStyle::M_BACKGROUND);
  box.background = FillOf(record, 0x1C, 0x22);
  apply<CBoxStyle, XP_BOX>(m_state, box, m_position.get());
}

void CBoxRecords::posFlag(LONG member, DWORD flag, bool on) {
  if (!takesBox()) return;
  CPosLayout layout(member);
  layout.flags = on ? flag : 0;
  apply<CPosLayout, XP_POS_LAYOUT>(m_state, layout, m_position.get());
}

void CBoxRecords::openLayoutOwner() {
  const CPositionTree::CNode* node = m_tree.CurrentNode();
  XChPosition* object = m_tree.Object(m_tree.CurrentKey());
  m_owner = nullptr;
  if (!node || !object) return;
  const bool assistants = Word(node->node, 0x0C) != 0;
  m_layoutCode = node->layout.length == 0 ? 0 : Word(node->layout, assistants ? 0x0E : 0x0C);
  if (assistants) {
    object->GetAssistantsGroup(&m_owner);
    return;
  }
  m_owner = groupObject(object);
}

void CBoxRecords::spacing(const CRecord& record) {
  NeedsFixedSize(record);
  XChPosition* object = m_tree.Object(m_tree.CurrentKey());
  if (!object || !m_position) return;
  XPtr<XChPosition> target = groupObject(object);
  CSpacingStyle spacing(0x0F);
  spacing.topSpacing = m_state.Length(Word(record, 0x0A));
  spacing.bottomSpacing = m_state.Length(Word(record, 0x0C));
  spacing.horizSpacing = m_state.Length(Word(record, 0x0E));
  spacing.vertSpacing = m_state.Length(Word(record, 0x10));
  const bool groupNode = target->GetKind() == kGroupKind;
  if (groupNode || (target->GetFlags(0) & 0x8)) {
    if (Word(record, 0x0A) == 0) spacing.members &= ~CSpacingStyle::M_TOP_SPACING;
    if (Word(record, 0x0C) == 0) spacing.members &= ~CSpacingStyle::M_BOTTOM_SPACING;
  }
  if (groupNode) {
    XPtr<XChPosition> outer;
    if (target->GetGroup(&outer) >= 0 && outer) target = outer;
  }
  apply<CSpacingStyle, XP_SPACING>(m_state, spacing, target.get());
  if (!takesBox()) return;
  CPosLayout size(CPosLayout::M_MIN_SIZE);
  size.minSize = {m_state.Length(Word(record, 6)), m_state.Length(Word(record, 8))};
  apply<CPosLayout, XP_POS_LAYOUT>(m_state, size, m_position.get());
}

// The whole branch's record gives the owner's width and colour; every record gives a pen to the
// connectors its child number and the branch's old layout code name.
void CBoxRecords::connectorLine(const CRecord& record) {
  NeedsFixedSize(record);
  const CPositionTree::CNode* node = m_tree.CurrentNode();
  if (!m_owner || !node) return;
  const int child = Word(record, 6);
  if (child == 0) {
    CLineStyle line(CLineStyle::M_WIDTH | CLineStyle::M_COLOR);
    line.width = m_state.Length(std::abs(Short(record, 4)));
    line.color = Colour(record, 8);
    apply<CLineStyle, XP_LINE>(m_state, line, m_owner.get());
  }
  CLineStyle pen(CLineStyle::M_STYLE | CLineStyle::M_LINE_KIND);
  pen.style = static_cast<ELineStyle>(PenStyle(Word(record, 2)));
  pen.lineKind = pen.style == LINE_NONE ? 1 : 2;
  if (pen.style == LINE_NONE) pen.style = LINE_SOLID;
  const int n = m_owner->GetChildCount(nullptr);
  XPtr<XChPosition> first;
  const bool shifted = m_owner->GetChild(0, &first) == 1;
  for (const auto& [index, id] : ConnectorsOfPen(m_layoutCode, n, child, Word(node->node, 0x0A), shifted)) {
    XPtr<XChPosition> target(m_owner);
    if (index != kOwner) m_owner->GetChild(index, &target);
    XPtr<XChConnector> connector;
    if (target && target->GetConnector(id, &connector) && connector) apply<CLineStyle, XP_LINE>(m_state, pen, connector.get());
  }
}

void CBoxRecords::openPerson() {
  resetText();
  m_person = nullptr;
  if (!takesBox()) return;
  XPtr<XChOffice> office;
  if (!m_position->GetOffice(&office) || !office) return;
  if (office->GetPerson(&m_person) && m_person) return;
  XPtr<XChScenario> scenario;
  if (m_position->GetScenario(&scenario) && scenario) {
    const LONG key = m_positionKey;
    if (!scenario->GetPerson(key, nullptr)) {
      XCommand create(kCreateCode, nullptr, scenario.get());
      create.value.SetTwoLongs(key, kPersonClass);
      m_state.project->ExecuteCommand(create);
      scenario->GetPerson(key, &m_person);
    }
    if (!m_person) scenario->CreatePerson(&m_person);
  }
  if (m_person) m_state.AssignObject(m_person.get(), office.get());
}

void CBoxRecords::selectValue(const CRecord& record) {
  commitText();
  m_value = nullptr, m_field = nullptr;
  if (!m_person) return;
  const LONG id = m_state.Innermost() == 0x4008 ? Word(record, 0) : Long(record, 0);
  XPtr<XChFieldDef> fieldDef;
  if (!m_state.project->GetFieldDef(id, &fieldDef) || !fieldDef) return;
  m_valueKind = fieldDef->GetType();
  if (!m_person->GetFieldVal(id, &m_value) || !m_value) {
    XPtr<XChOffice> office;
    if (m_position && m_position->GetOffice(&office) && office) office->GetFieldVal(id, &m_value);
  }
  if (m_value) m_position->GetField(id, &m_field);
}

void CBoxRecords::valueRecord(const CRecord& record) {
  if (record.tag == 0x11) return selectValue(record);
  if (record.tag == 0x61) {
    NeedsLength(record, 8);
    if (m_value) m_attributes.Take(m_state, record);
    return;
  }
  if (!m_value) return;
  switch (record.tag) {
    case 0x60:
      if (m_valueKind < 3 || m_valueKind > 6) m_text += Text(record);
      break;
    case 0x70: number(record); break;
    case 0x80:
      if (m_field) apply<CZtImageStyle, XP_IMAGE>(m_state, PictureFormatOf(record, m_state.unit), m_field.get());
      break;
    case 0x85: m_state.pictures.Start(m_value.get(), record); break;
    case 0x99: {
      NeedsFixedSize(record);
      NeedsLength(record, 3);
      XPropAuto<CPropT<CFieldValStyle, XP_FIELD_VAL>> style(CFieldValStyle::M_EXCLUDE_FROM_CALCULATIONS);
      style.excludeFromCalculations = !(record.body[2] & 0x2);
      if (m_field) m_state.Apply(&style, m_field.get());
      break;
    }
    case 0x9D: {
      if (record.length == 0) break;
      XPropAuto<CPropT<CFieldValStyle, XP_FIELD_VAL>> style(CFieldValStyle::M_VALUE);
      MakeTextValue(style.value, m_state.buffer.Convert(record.body, record.length, ' '), CP_ACP);
      m_state.Apply(&style, m_value.get());
      break;
    }
    default: break;
  }
}

void CBoxRecords::number(const CRecord& record) {
  NeedsLength(record, 8);
  double value = 0;
  std::memcpy(&value, record.body, 8);
  XCommand assign(kAssignCode, nullptr, m_value.get());
  if (m_valueKind == kMoneyKind) {
    const bool outside = !(std::fabs(value) <= 922337203685477.6);
    assign.value.SetMoney(outside ? LONGLONG(0x8000000000000000ULL) : std::llrint(value * 10000.0));
  } else if (m_valueKind == kAmountKind) {
    assign.value.SetDouble(value);
  } else {
    return;
  }
  m_state.project->ExecuteCommand(assign);
}

std::u16string CBoxRecords::convert(size_t from, size_t to, const CTextStyle& style) const {
  CString wide;
  MultiByteToWide(std::string_view(m_text).substr(from, to - from), CRecordConversions::CodePageOf(style.font.lfCharSet), wide);
  return wide.str();
}

// The text runs along its font runs: each piece takes the code page of the font in force at its
// first character.
void CBoxRecords::commitText() {
  if (m_value && !m_text.empty()) {
    CTextStyle& style = m_attributes.text;
    std::u16string wide;
    size_t at = 0;
    for (const CTextRun& run : m_attributes.runs) {
      if (!run.IsFont()) continue;  // a value's text takes only its font runs
      const size_t end = std::min<size_t>(run.start, m_text.size());
      if (end > at) wide += convert(at, end, style), at = end;
      const LONG members = style.members;
      m_state.TakeFont(style, run.value);
      style.members = members;
    }
    wide += convert(at, m_text.size(), style);
    m_state.Assign(crlf(wide).c_str(), m_value.get());
    if (m_field && style.members) apply<CTextStyle, XP_TEXT>(m_state, style, m_field.get());
    if (m_field && m_attributes.shadow.members)
      apply<CShadowStyle, XP_TEXT_SHADOW>(m_state, m_attributes.shadow, m_field.get());
    m_value = nullptr, m_field = nullptr;
  }
  resetText();
}

void CBoxRecords::resetText() {
  m_attributes.Clear();
  m_attributes.text = m_state.defaultText;
  m_text.clear();
}

}  // namespace ZTX
