// The position tree of version-4 files: one node per position with children, each naming its
// children's boxes, their values and texts, then the children's own nodes.
#include <algorithm>
#include <cstring>

#include "VLZtxx/TextHelpers.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CNameStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "files/ZTXWriter.h"
#include "files/earliest/CLayoutCode.h"
#include "files/earliest/CRecordConversions.h"
#include "files/earliest/CWriteHelper.h"
#include "files/earliest/PictureRecords.h"
#include "files/earliest/Version4Records.h"
#include "orgdata/boxes/CPosition.h"
#include "platform/CodePage.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"

namespace ZTX {
namespace {

constexpr size_t kListLength = 30;
constexpr WORD kOrdinaryBox = 0, kFirstKindBox = 1, kAssistantBox = 2, kGroupBox = 4;
constexpr LONG kFirstKind = 1, kGroupKind = 6;
constexpr DWORD kKeptOffsets = 1u << 20;
constexpr LONGLONG kNoMoney = static_cast<LONGLONG>(0x8000000000000000ULL);

int32_t units(double inches) { return CRecordConversions::ToStreamUnits(inches); }

std::vector<XPtr<XChPosition>> childrenOf(XChPosition* position, LONG count, bool assistants) {
  std::vector<XPtr<XChPosition>> children;
  for (LONG i = 0; i < count; ++i) {
    XPtr<XChPosition> child;
    if ((assistants ? position->GetAssistant(i, &child) : position->GetChild(i, &child)) >= 0 && child)
      children.push_back(child);
  }
  return children;
}

CFixedRecord spacingRecord(const CSpacingStyle& spacing, double width, double height) {
  return CFixedRecord(20)
      .Word(6, static_cast<WORD>(units(width)))
      .Word(8, static_cast<WORD>(units(height)))
      .Word(10, static_cast<WORD>(units(spacing.topSpacing)))
      .Word(12, static_cast<WORD>(units(spacing.bottomSpacing)))
      .Word(14, static_cast<WORD>(units(spacing.horizSpacing)))
      .Word(16, static_cast<WORD>(units(spacing.vertSpacing)))
      .Word(18, static_cast<WORD>(units(spacing.grpDistance)));
}

CFixedRecord nodeRecord(WORD n, WORD parent, WORD count) {
  return CFixedRecord(17).Word(2, n).Word(4, n).Word(6, parent).Word(8, n).Word(10, count);
}

CFixedRecord branchRecord(const CBranchLayout& branch, WORD code, WORD variant) {
  return CFixedRecord(18)
      .Long(2, units(branch.displacement.first))
      .Long(6, units(branch.displacement.second))
      .Word(12, code)
      .Word(14, code)
      .Word(16, variant);
}

std::u16string linkOf(XChFieldVal* held) {
  CFieldValStyle style(CFieldValStyle::M_VALUE);
  if (!held || !held->GetFieldValStyle(style)) return u"";
  return style.value.Tag() == XVariant::kText ? style.value.GetText() : u"";
}

XVariant valueOf(XChFieldVal* held) {
  XVariant value;
  if (auto* object = dynamic_cast<XObject*>(held)) object->GetValue(&value);
  return value;
}

XVariant displayText(XChFieldVal* held, XChFieldDef* def) {
  XVariant value = valueOf(held);
  if (value.Tag() != XVariant::kText && def) def->FormatValue(value);
  if (value.Tag() != XVariant::kText) value.SetString(u"");
  return value;
}

std::string ansi(const std::u16string& text) {
  CStringA out;
  WideToMultiByte(text.c_str(), CP_ACP, out);
  return out.str();
}

}  // namespace

WORD CWriteHelper::number(XChPosition* position) const {
  const auto found = m_numbers.find(position);
  return found == m_numbers.end() ? 0 : found->second;
}

void CWriteHelper::writePosition(XChPosition* position, WORD parent, BYTE inherited) {
  if (!position) {
    position = m_subChart->GetTopPosition();
    if (!position) return;
    m_parents[position] = 0xFFFF;
    m_numbers[position] = 0;
    m_counter = 0;
  }
  WORD n = number(position);
  LONG assistants = 0;
  const LONG count = position->GetChildCount(&assistants);
  XPtr<XChPosition> group;
  if (assistants > 0 && position->GetAssistantsGroup(&group) && group) {
    const WORD entries = static_cast<WORD>(assistants + 1);
    nodeRecord(n, parent, entries).Word(12, entries).WriteAs(m_writer, 0x41);
    CBranchLayout branch(0x7);
    group->GetBranchLayout(branch);
    branchRecord(branch, AssistantCode(branch.style), 0).WriteAs(m_writer, 0x42);
    const std::vector<XPtr<XChPosition>> helpers = childrenOf(position, assistants, true);
    std::vector<XPtr<XChPosition>> listed = helpers;
    listed.push_back(group);
    writeChildren(listed, n, kAssistantBox);
    for (const XPtr<XChPosition>& helper : helpers) writePosition(helper.get(), n, 0);
    parent = n;
    n = number(group.get());
  }
  const std::vector<XPtr<XChPosition>> children = childrenOf(position, count, false);
  const LONG first = children.empty() ? -1 : children.front()->GetKind();
  const WORD written = static_cast<WORD>(children.size() - (first == kFirstKind ? 1 : 0));
  if (written == 0) return;
  nodeRecord(n, parent, written)
      .Byte(14, first == kGroupKind ? 1 : 0)
      .Byte(15, first == kFirstKind || first == kGroupKind ? 0 : inherited)
      .Byte(16, first == kFirstKind ? 1 : 0)
      .WriteAs(m_writer, 0x41);
  CBranchLayout branch(0x7);
  position->GetBranchLayout(branch);
  const auto [code, variant] = BranchCodes(branch.style & 0x1F, units(branch.displacement.first));
  branchRecord(branch, code, variant).WriteAs(m_writer, 0x42);
  const WORD boxKind = first == kFirstKind ? kFirstKindBox : first == kGroupKind ? kGroupBox : kOrdinaryBox;
  writeChildren({children.begin() + (first == kFirstKind ? 1 : 0), children.end()}, n, boxKind);
  if (first == kFirstKind) {
    // The first child stands in for the second one, whose numbers it takes over.
    XChPosition* lead = children.front().get();
    m_numbers[lead] = number(children[1].get());
    m_parents[lead] = m_parents[children[1].get()];
    return writePosition(lead, n, 0);
  }
  for (const XPtr<XChPosition>& child : children) writePosition(child.get(), n, first == kGroupKind ? 1 : 0);
}

// The boxes of one node's children (group 7), each under a new number; the last one of an
// assistant node is the assistants group.
void CWriteHelper::writeChildren(const std::vector<XPtr<XChPosition>>& children, WORD parent, WORD kind) {
  m_writer.WriteWord(0x4007);
  for (size_t i = 0; i < children.size(); ++i) {
    XChPosition* child = children[i].get();
    m_parents[child] = parent;
    const WORD n = static_cast<WORD>(++m_counter);
    m_numbers[child] = n;
    m_writer.WriteRecord(0x50, &n, 2);
    const bool group = kind == kAssistantBox && i + 1 == children.size();
    writeBoxContent(child, group ? kGroupBox : kind);
  }
  m_writer.WriteWord(0x6007);
  m_writer.WriteWord(0x400C);
  m_writer.WriteWord(0x600C);
}

void CWriteHelper::writeBoxContent(XChPosition* position, WORD kind) {
  if (kind == kGroupBox) return writeGroupBox(position);
  CPosLayout layout(CPosLayout::M_BOX_FLAGS | CPosLayout::M_MIN_SIZE | CPosLayout::M_BOX_DISPLACEMENT);
  position->GetPosLayout(layout, 0);
  CBoxStyle box(0x1F);
  position->GetBoxStyle(box, 0);
  const bool plain = box.background.style == CBackground::STYLE_SIMPLE;
  CFixedRecord record(36);
  record.Word(2, kind)
      .Word(6, (layout.flags >> 9) & 1)
      .Word(8, (layout.flags >> 8) & 1)
      .Word(10, (layout.flags >> 11) & 1)
      .Word(12, (layout.flags >> 12) & 1)
      .Word(32, static_cast<WORD>(layoutNumber(position, false)));
  if (!(position->GetFlags(0) & kKeptOffsets))
    record.Long(20, units(layout.boxDisplacement.first)).Long(24, units(layout.boxDisplacement.second));
  if (plain) record.Colour(28, box.background.color);
  else record.Byte(28, 0xFF).Byte(29, 0xFF).Byte(30, 0xFF).Byte(31, 0xFF).Word(34, 0xFF);
  record.WriteAs(m_writer, 0x51);
  BoxFrame(box, false).WriteAs(m_writer, 0x53);
  CShadowStyle shadow(0x3F);
  position->GetShadowStyle(shadow, 0);
  Shadow(shadow, m_palette).WriteAs(m_writer, 0x92);
  if (!plain) {
    const DWORD fill = static_cast<DWORD>(backgroundNumber(box.background));
    m_writer.WriteRecord(0xA1, &fill, 4);
  }
  CSpacingStyle spacing(0x1F);
  position->GetSpacingStyle(spacing, 0);
  spacingRecord(spacing, layout.minSize.first, layout.minSize.second).WriteAs(m_writer, 0x54);
  writeValues(position);
}

void CWriteHelper::writeGroupBox(XChPosition* position) {
  CFixedRecord(36)
      .Word(2, kGroupBox)
      .Word(10, 1)
      .Word(12, 1)
      .Byte(28, 0xFF)
      .Byte(29, 0xFF)
      .Byte(30, 0xFF)
      .Byte(31, 0xFF)
      .Word(32, 0xFFFF)
      .Word(34, 0xFF)
      .WriteAs(m_writer, 0x51);
  CSpacingStyle spacing(0x1F);
  XPtr<XChPosition> parent;
  if (position->GetParent(&parent) >= 0 && parent) parent->GetSpacingStyle(spacing, 0);
  spacingRecord(spacing, 0, 0).WriteAs(m_writer, 0x54);
}

void CWriteHelper::writeValues(XChPosition* position) {
  // The value list makes a person of the box it is read into: a box without one has none.
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  if (!position->GetOffice(&office) || !office || !office->GetPerson(&person) || !person) return;
  XPtr<vlxls::ILSBoxLayout> layout;
  position->GetBoxLayout(&layout, 0);
  m_writer.WriteWord(0x4008);
  for (size_t i = 0; i < m_fields.size(); ++i) {
    openList(i, 0x4008, 0x4017);
    writeValue(position, person.get(), layout.get(), i);
  }
  m_writer.WriteWord(m_fields.size() > kListLength ? 0x6017 : 0x6008);
}

// The person holds the value; the box's field, when the box shows it, the text's looks.
XVariant CWriteHelper::formattedName(XChFieldVal* held) const {
  XVariant value = valueOf(held);
  if (value.Tag() != XVariant::kText) value.SetString(u"");
  XIFHolder* host = m_project->GetIFHolder();
  XLocaleInfo* locale = host ? host->getLocaleInfo() : nullptr;
  if (!locale) return value;
  std::u16string formatted;
  locale->FormatName(formatted, value.GetText(), 0);
  value.SetString(formatted.c_str());
  return value;
}

void CWriteHelper::writeValue(XChPosition* position, XChPerson* person, vlxls::ILSBoxLayout* layout, size_t index) {
  const CEntry& entry = m_fields[index];
  XChFieldDef* def = entry.def ? entry.def : m_fields[index - 1].def;
  XPtr<XChField> field;
  XPtr<XChFieldVal> held;
  if (def) position->GetField(def->GetId(), &field), person->GetFieldVal(def->GetId(), &held);
  XVariant value;
  std::u16string link;
  bool linked = false;
  if (!entry.def) {
    value.SetString(linkOf(held.get()).c_str());
  } else if (entry.linked && entry.valueType != eftPicture) {
    link = linkOf(held.get());
    linked = true;
    value = displayText(held.get(), def);
  } else if (entry.valueType == eftName) {
    value = formattedName(held.get());
  } else if (entry.valueType == eftText || entry.valueType == eftNone) {
    value = displayText(held.get(), def);
  } else if (entry.valueType == eftMoney) {
    const XVariant money = valueOf(held.get());
    if (money.Tag() == XVariant::kMoney && money.GetMoney() != kNoMoney) value.SetDouble(money.GetMoney() / 10000.0);
  } else if (entry.valueType == eftAmount || entry.valueType == eftPicture) {
    value = valueOf(held.get());
  } else {
    value = displayText(held.get(), def);
  }
  if (index < kListLength) {
    const WORD number = static_cast<WORD>(index);
    m_writer.WriteRecord(0x11, &number, 2);
  } else {
    const DWORD number = static_cast<DWORD>(index);
    m_writer.WriteRecord(0x11, &number, 4);
  }
  if (value.Tag() == XVariant::kText) {
    std::u16string text = value.GetText();
    RemoveCRLF(text.data());
    writeText(text.c_str());
  } else if (value.Tag() == XVariant::kNumber) {
    const double number = value.GetDouble();
    m_writer.WriteRecord(0x70, &number, 8);
  }
  if (linked) {
    const std::string bytes = ansi(link);
    const DWORD size = static_cast<DWORD>(bytes.size() + 1);
    m_writer.WriteRecord(0x9E, &size, 4);
    m_writer.WriteRecord(0x9D, bytes.c_str(), size);
  }
  if (value.Tag() == XVariant::kObject || value.Tag() == XVariant::kObjectWord) {
    CZtImageStyle image(0xFF);
    if (field && field->GetPictureStyle(image, 0))
      WritePictureRecords(m_writer, dynamic_cast<vlxpu::IPUPicture*>(value.GetObject()), CRecordConversions::PictureFormat(image));
    return;
  }
  CTextStyle style(0x7FF);
  if (!field || !field->GetTextStyle(style, 0)) return;
  CAttributeList list;
  if (entry.def && entry.valueType == eftName) {
    CNameStyle name(CNameStyle::M_NAME_FORMAT);
    list.Add(8, def->GetNameStyle(name) && (name.members & CNameStyle::M_NAME_FORMAT) ? name.nameFormat : 0);
  }
  list.Add(5, def && CLayoutCode::FieldFlag(layout, def->GetId()) ? 1 : 0);
  list.Layout(style);
  list.Font(style, fontNumber(style));
  CShadowStyle shadow(0x3F);
  field->GetShadowStyle(shadow, 0);
  list.TextShadow(shadow, m_palette);
  list.Write(m_writer);
}

void CWriteHelper::writeRichText(const XVariant& text, const CTextStyle& style, const CShadowStyle& shadow) {
  XIFHolder* host = m_project->GetIFHolder();
  XRichText* service = host ? host->getRichText() : nullptr;
  if (!service) return writePlainText(text.GetText(), style, shadow);
  service->SetRichText(style, text.GetText(), m_subChart.get());
  struct CRun {
    WORD id;
    DWORD value;
    WORD at;
  };
  std::vector<CRun> runs;
  std::string accumulated;
  DWORD last[4] = {};
  for (int at = 0;; ++at) {
    CTextStyle run(0x7FF);
    std::string piece;
    if (!service->GetCharOrRelease(at, run, piece)) break;
    const WORD p = static_cast<WORD>(accumulated.size());
    const DWORD values[4] = {static_cast<DWORD>(fontNumber(run)), FontSize(run), FontFlags(run), run.color};
    static const WORD kIds[4] = {2, 9, 1, 3};
    if (at == 0) {
      const int horizontal = run.align & 6;
      runs.push_back({7, static_cast<DWORD>(horizontal == 0 ? 0 : horizontal == 2 ? 2 : 1), p});
    }
    for (int i = 0; i < 4; ++i)
      if (at == 0 || values[i] != last[i]) runs.push_back({kIds[i], values[i], p});
    std::copy(std::begin(values), std::end(values), last);
    if (piece == "\x0B") piece = "\r";
    else if (piece == "\b") piece = std::string(8, ' ');
    accumulated += piece;
  }
  m_writer.WriteRecord(0x60, accumulated.c_str(), accumulated.size() + 1);
  CAttributeList list;
  list.Add(6, style.wordWrap ? 1 : 0);
  list.TextShadow(shadow, m_palette);
  for (const CRun& run : runs) list.Add(run.id, run.value, run.at);
  list.Write(m_writer);
}

}  // namespace ZTX
