#include "ZTChart/text/OlderReports.h"

#include <cstring>
#include <string>

#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprIsHiddenNode.h"
#include "VLZtsm/CExprLogNode.h"
#include "VLZtsm/CExprNotNode.h"
#include "VLZtsm/CExprToTextNode.h"
#include "VLZtsm/CExprValueNode.h"
#include "VLZtsm/CExpression.h"
#include "ZTChart/text/ReportWrap.h"
#include "platform/ByteIO.h"
#include "platform/CodePage.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

using namespace expression;

constexpr uint32_t kBlockMagic = 0xFD0100FD;
constexpr int kNodeDepthLimit = 200;  // deeper trees are damaged records, not stack overflows

// The record's reader: every read checks what is left and fails the record when it is short.
class CRecordReader {
public:
  CRecordReader(const BYTE* data, size_t length) : m_in(data, length) {}

  uint8_t U8() { return Check(m_in.U8(m_u8)), m_u8; }
  uint16_t U16() { return Check(m_in.U16(m_u16)), m_u16; }
  uint32_t U32() { return Check(m_in.U32(m_u32)), m_u32; }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  int64_t I64() { return Check(m_in.I64(m_i64)), m_i64; }
  double F64() { return Check(m_in.F64(m_f64)), m_f64; }
  bool Bool() { return U8() != 0; }
  void Skip(size_t count) { Check(m_in.Skip(count)); }
  void Bytes(void* out, size_t count) { Check(m_in.Bytes(out, count)); }
  size_t Remaining() const { return m_in.Remaining(); }
  // A count of entries: never negative, never more than the bytes left.
  size_t Count() {
    const int32_t count = I32();
    Check(count >= 0 && static_cast<size_t>(count) <= Remaining());
    return static_cast<size_t>(count);
  }

private:
  static void Check(bool ok) {
    if (!ok) throw CConvertReportError();
  }

  CByteReader m_in;
  uint8_t m_u8 = 0;
  uint16_t m_u16 = 0;
  uint32_t m_u32 = 0;
  int64_t m_i64 = 0;
  double m_f64 = 0;
};

CString Ansi(const std::string& bytes) {
  CString text;
  MultiByteToWide(bytes, CP_ACP, text);
  return text;
}

class CRecordConverter {
public:
  CRecordConverter(XProject* project, const BYTE* data, size_t length) : m_project(project), m_in(data, length) {}

  void Convert() {
    const uint32_t version = m_in.U32();
    // 0xFE01nnFE: the version is the second stored byte.
    if ((version & 0xFFFF00FF) != 0xFE0100FE || ((version >> 8) & 0xFF) > 6) return;
    m_version = static_cast<int>((version >> 8) & 0xFF);
    XPtr<CReportWrap> report(new CReportWrap(m_project, nullptr));
    if (m_version >= 1) report->name = Name();
    Groups(*report);
    Columns(*report);
    Sorts(*report);
    if (NodePtr root = Node(0)) report->style.selection = XPtr<CExpression>(new CExpression(root.get(), nullptr));
    Summaries(*report);
    if (m_version >= 2) {
      Font(report->columnsFont);
      Font(report->headerFont);
      Font(report->printFooterFont);
    }
    if (m_version >= 5) Font(report->countColumnFont);
    if (m_version >= 6) report->style.landscape = m_in.Bool() ? 1 : 0;
    report->Save(m_project);
  }

private:
  CString Name() {
    const uint32_t length = m_in.U32();
    if (length == 0 || length > m_in.Remaining()) throw CConvertReportError();
    std::string bytes(length, '\0');
    m_in.Bytes(bytes.data(), length);
    return Ansi(bytes);
  }

  XPtr<XChFieldDef> Field() {
    XPtr<XChFieldDef> field;
    if (!m_project->GetFieldDef(m_in.I32(), &field)) field.Release();
    return field;
  }

  static bool IsNumber(XChFieldDef* field) { return field && field->GetType() == eftAmount; }

  // 1 byte (keep the font) or 69 bytes: a narrow LOGFONT, the colour and a value that is ignored.
  void Font(CTextStyle& style) {
    if (m_in.U8() != 0) return;
    LOGFONT font{};
    font.lfHeight = m_in.I32();
    font.lfWidth = m_in.I32();
    font.lfEscapement = m_in.I32();
    font.lfOrientation = m_in.I32();
    font.lfWeight = m_in.I32();
    font.lfItalic = m_in.U8();
    font.lfUnderline = m_in.U8();
    font.lfStrikeOut = m_in.U8();
    font.lfCharSet = m_in.U8();
    m_in.Skip(3);  // output and clip precision, quality
    font.lfPitchAndFamily = m_in.U8();
    char face[32] = {};
    m_in.Bytes(face, sizeof face);
    const COLORREF colour = m_in.U32();
    m_in.U32();
    if (font.lfHeight > 99 || font.lfHeight < -99) {
      style.font = LOGFONT{};
      style.SetFaceName(u"Arial");
      style.font.lfHeight = -12;
      style.font.lfWeight = 400;
      style.font.lfOutPrecision = 7;
      style.members = 0x3FF;
      return;
    }
    font.lfOutPrecision = 7;
    style.font = font;
    style.SetFaceName(Ansi(std::string(face, strnlen(face, sizeof face))).str());
    style.color = colour;
    style.members |= 0xFF;
  }

  void Groups(CReportWrap& report) {
    for (size_t n = m_in.Count(); n > 0; --n) {
      XPtr<CRepGroupWrap> group(new CRepGroupWrap(m_project, erftField));
      group->field = Field();
      if (m_version >= 2) Font(group->headerFont);
      if (m_version >= 4) {
        const uint32_t mode = m_in.U32();
        if (mode > 2) throw CConvertReportError();
        group->style.includeCount = mode;
      }
      if (!group->field) continue;
      group->headerFont.align = IsNumber(group->field.get()) ? 2 : 0;
      report.groups.push_back(group);
    }
  }

  void Columns(CReportWrap& report) {
    for (size_t n = m_in.Count(); n > 0; --n) {
      CRepSelWrap column;
      column.field = Field();
      if (m_version >= 2) Font(column.font);
      if (!column.field) continue;
      column.font.align = IsNumber(column.field.get()) ? 2 : 0;
      column.font.members |= CTextStyle::M_ALIGN;
      report.columns.push_back(column);
    }
  }

  void Sorts(CReportWrap& report) {
    for (size_t n = m_in.Count(); n > 0; --n) {
      CRepSortWrap sort;
      sort.flag = m_in.Bool() ? 1 : 0;
      sort.field = Field();
      if (sort.field) report.sorts.push_back(sort);
    }
  }

  static NodePtr Constant(const XVariant& value) { return NodePtr(new CExprConstNode(value, false)); }
  static NodePtr True() {
    XVariant yes;
    yes.SetTag4(1);
    return Constant(yes);
  }

  // One node and what it holds; a node that cannot stand gives none (or true, for comparisons).
  NodePtr Node(int depth) {
    if (depth > kNodeDepthLimit) throw CConvertReportError();
    switch (m_in.U32()) {
      case 1: {
        const uint32_t oper = m_in.U32();
        NodePtr left = Node(depth + 1), right = Node(depth + 1);
        if (!left || !right || oper > 1) return NodePtr();
        return NodePtr(new CExprLogNode(left.get(), right.get(), static_cast<CExprLogNode::EOrAndOper>(oper)));
      }
      case 2: {
        NodePtr operand = Node(depth + 1);
        return operand ? NodePtr(new CExprNotNode(operand.get())) : NodePtr();
      }
      case 3: {
        const uint32_t oper = m_in.U32();
        NodePtr left = Node(depth + 1), right = Node(depth + 1);
        if (!left || !right || oper > 9) return True();
        return NodePtr(new CExprBinaryNode(left.get(), right.get(), static_cast<CExprBinaryNode::EBinaryOper>(oper)));
      }
      case 4: {
        XPtr<XChFieldDef> field = Field();
        return field ? NodePtr(new CExprValueNode(field.get())) : NodePtr();
      }
      case 5: return ConstantNode();
      case 6: {
        const bool flag = m_in.Bool();
        XPtr<XChFieldDef> field = Field();
        if (!field) return True();
        return NodePtr(new CExprIsHiddenNode(field.get(), flag ? CExprIsHiddenNode::hoIsNotHidden : CExprIsHiddenNode::hoIsHidden));
      }
      default: return NodePtr();
    }
  }

  NodePtr ConstantNode() {
    XVariant value;
    switch (m_in.U16()) {
      case 5: value.SetDouble(m_in.F64()); break;
      case 8: {
        std::u16string text;
        for (char16_t c; (c = m_in.U16()) != 0;) text += c;
        value.SetString(text.c_str());
        break;
      }
      case 11: value.SetTag4(m_in.Bool() ? 1 : 0); break;
      case 20: {  // the 64-bit integer in its two halves, low half first
        const int64_t number = m_in.I64();
        value.SetTwoLongs(static_cast<LONG>(number & 0xFFFFFFFF), static_cast<LONG>(number >> 32));
        break;
      }
      default: return NodePtr();
    }
    return Constant(value);
  }

  // The group a summary entry belongs to: -1 the detail group, else the last group of that field.
  CRepGroupWrap* Target(CReportWrap& report, int32_t key) {
    if (key == -1) return report.detail.get();
    XPtr<XChFieldDef> field;
    if (!m_project->GetFieldDef(key, &field) || !field) return nullptr;
    CRepGroupWrap* target = nullptr;
    for (const auto& group : report.groups)
      if (group->field.get() == field.get()) target = group.get();
    return target;
  }

  void Summaries(CReportWrap& report) {
    for (size_t n = m_in.Count(); n > 0; --n) {
      CRepGroupWrap scratch(m_project, erftField);
      CRepGroupWrap* target = Target(report, m_in.I32());
      if (!target) target = &scratch;
      for (CRepSummarySlot& slot : target->summaries) {
        for (size_t fields = m_in.Count(); fields > 0; --fields)
          if (XPtr<XChFieldDef> field = Field()) slot.Add(field.get());
        if (m_version >= 2) Font(slot.font);
        slot.font.align = 0;
      }
      if (m_version >= 3) {
        const size_t skipped = m_in.Count();
        if (skipped > m_in.Remaining() / 4) throw CConvertReportError();
        m_in.Skip(skipped * 4);
        CTextStyle dropped(0);
        Font(dropped);
      }
    }
    report.style.showDetail = m_in.Bool() ? 1 : 0;
    report.style.reportOption = m_in.Bool() ? 1 : 0;
  }

  XProject* m_project;
  CRecordReader m_in;
  int m_version = 0;
};

// ---- writing

// One report as a record of the newest older version. A criterion the format cannot hold raises
// CConvertReportError, which leaves the report out.
class CRecordWriter {
public:
  CRecordWriter(XProject* project, expression::IFieldMap& map) : m_project(project), m_map(map) {}

  std::vector<uint8_t> Write(CReportWrap& report) {
    Prepare(report);
    m_out = CByteWriter();
    m_out.U32(0xFE0106FE);
    const std::string name = Ansi(report.name);
    m_out.U32(static_cast<uint32_t>(name.size()));
    m_out.Bytes(name.data(), name.size());
    m_out.U32(static_cast<uint32_t>(report.groups.size()));
    for (const auto& group : report.groups) {
      m_out.I32(Number(group->field.get()));
      Font(group->headerFont);
      m_out.U32(group->style.includeCount <= 2 ? group->style.includeCount : 0);
    }
    m_out.U32(static_cast<uint32_t>(report.columns.size()));
    for (const CRepSelWrap& column : report.columns) m_out.I32(Number(column.field.get())), Font(column.font);
    m_out.U32(static_cast<uint32_t>(report.sorts.size()));
    for (const CRepSortWrap& sort : report.sorts) m_out.U8(sort.flag ? 1 : 0), m_out.I32(Number(sort.field.get()));
    expression::IExprNode* root = nullptr;
    NodePtr held;
    if (report.style.selection.get() && report.style.selection->GetRootNode(&root)) held.Attach(root);
    Node(held.get());
    m_out.U32(static_cast<uint32_t>(report.groups.size() + 1));
    for (const auto& group : report.groups) Summaries(Number(group->field.get()), *group);
    Summaries(-1, *report.detail);
    m_out.U8(report.style.showDetail ? 1 : 0);
    m_out.U8(report.style.reportOption ? 1 : 0);
    for (const CTextStyle* font : {&report.columnsFont, &report.headerFont, &report.printFooterFont, &report.countColumnFont})
      Font(*font);
    m_out.U8(report.style.landscape ? 1 : 0);
    return m_out.Data();
  }

  bool TextLost() const { return m_textLost; }

private:
  LONG Number(XChFieldDef* field) { return field ? m_map.FieldToIndex(field) : -1; }
  bool Numbered(const XPtr<XChFieldDef>& field) { return Number(field.get()) >= 0; }

  void Prepare(CReportWrap& report) {
    std::erase_if(report.groups, [&](const XPtr<CRepGroupWrap>& group) { return !Numbered(group->field); });
    std::erase_if(report.columns, [&](const CRepSelWrap& column) { return !Numbered(column.field); });
    std::erase_if(report.sorts, [&](const CRepSortWrap& sort) { return !Numbered(sort.field); });
    std::vector<CRepGroupWrap*> all;
    for (auto& group : report.groups) all.push_back(group.get());
    all.push_back(report.detail.get());
    for (CRepGroupWrap* group : all)
      for (CRepSummarySlot& slot : group->summaries)
        std::erase_if(slot.fields, [&](const XPtr<XChFieldDef>& field) { return !Numbered(field); });
  }

  std::string Ansi(const CString& text) {
    CStringA bytes;
    WideToMultiByte(text.str(), CP_ACP, bytes);
    CString back;
    MultiByteToWide(bytes.str(), CP_ACP, back);
    if (back != text) m_textLost = true;
    return bytes.str();
  }

  void Font(const CTextStyle& style) {
    m_out.U8(0);
    const LOGFONT& f = style.font;
    for (LONG v : {f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight}) m_out.I32(v);
    for (BYTE v : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision, f.lfQuality,
                   f.lfPitchAndFamily})
      m_out.U8(v);
    std::string face = Ansi(CString(FixedTextView(f.lfFaceName)));
    face.resize(32, '\0');
    face[31] = '\0';
    m_out.Bytes(face.data(), 32);
    m_out.U32(style.color);
    m_out.U32(0x00FFFFFF);
  }

  void Summaries(LONG key, const CRepGroupWrap& group) {
    m_out.I32(key);
    for (const CRepSummarySlot& slot : group.summaries) {
      m_out.U32(static_cast<uint32_t>(slot.fields.size()));
      for (const auto& field : slot.fields) m_out.I32(Number(field.get()));
      if (slot.fields.empty()) m_out.U8(1);
      else Font(slot.font);
    }
    m_out.U32(0);
    m_out.U8(1);
  }

  void Text(const std::u16string& text) {
    m_out.U32(5);
    m_out.U16(8);
    for (char16_t c : text) m_out.U16(c);
    m_out.U16(0);
  }

  // A constant as the format holds it: texts, booleans and numbers; a constant shown as text
  // becomes its text first.
  void Constant(CExprConstNode& node) {
    XVariant value = node.GetValue();
    if (node.IsAsText()) value = AsText(value);
    switch (value.Tag()) {
      case XVariant::kText: return Text(value.GetText());
      case XVariant::kByte: return m_out.U32(5), m_out.U16(11), m_out.U8(value.GetByte() ? 1 : 0);
      case XVariant::kLong: return m_out.U32(5), m_out.U16(5), m_out.F64(value.GetLong());
      case XVariant::kNumber: return m_out.U32(5), m_out.U16(5), m_out.F64(value.GetDouble());
      case XVariant::kMoney: return m_out.U32(5), m_out.U16(5), m_out.F64(static_cast<double>(value.GetMoney()) / 10000.0);
      case XVariant::kDate: return Text(AsText(value).GetText());
      default: return Text(std::u16string());
    }
  }

  XVariant AsText(const XVariant& value) {
    std::string text;
    std::u16string shown;
    XIFHolder* holder = m_project->GetIFHolder();
    XLocaleInfo* locale = holder ? holder->getLocaleInfo() : nullptr;
    switch (value.Tag()) {
      case XVariant::kTwoLongs: {
        const int64_t number = (static_cast<int64_t>(value.GetSecondLong()) << 32) | static_cast<uint32_t>(value.GetFirstLong());
        text = "[" + std::to_string(number) + "]";
        break;
      }
      case XVariant::kByte: text = value.GetByte() ? "TRUE" : "FALSE"; break;
      case XVariant::kLong: text = std::to_string(value.GetLong()); break;
      case XVariant::kMoney:
        if (locale) locale->FormatMoney(shown, value.GetMoney(), nullptr);
        break;
      case XVariant::kNumber:
        if (locale) locale->FormatAmount(shown, value.GetDouble(), nullptr);
        break;
      case XVariant::kDate:
        if (locale) locale->FormatDate(shown, value.GetDouble(), u"", nullptr);
        break;
      case XVariant::kText: return value;
      default: break;
    }
    if (!text.empty()) shown = std::u16string(text.begin(), text.end());
    XVariant out;
    out.SetString(shown.c_str());
    return out;
  }

  void Node(IExprNode* node) {
    if (!node) return m_out.U32(0);
    switch (node->GetType()) {
      case IExprNode::etLogical: {
        auto& logical = dynamic_cast<CExprLogNode&>(*node);
        m_out.U32(1), m_out.U32(logical.GetOper());
        return Node(logical.GetLeft().get()), Node(logical.GetRight().get());
      }
      case IExprNode::etNot: return m_out.U32(2), Node(dynamic_cast<CExprNotNode&>(*node).GetOper());
      case IExprNode::etBinary: {
        auto& binary = dynamic_cast<CExprBinaryNode&>(*node);
        if (binary.GetOperation() >= 8) throw CConvertReportError();
        m_out.U32(3), m_out.U32(binary.GetOperation());
        return Node(binary.GetLeft().get()), Node(binary.GetRight().get());
      }
      case IExprNode::etValue: return FieldValue(dynamic_cast<CExprValueNode&>(*node).GetFieldDef());
      case IExprNode::etConst: return Constant(dynamic_cast<CExprConstNode&>(*node));
      case IExprNode::etIsHidden: return IsHidden(dynamic_cast<CExprIsHiddenNode&>(*node));
      case IExprNode::etToText: return Node(dynamic_cast<CExprToTextNode&>(*node).GetOper().get());
      default: throw CConvertReportError();
    }
  }

  void FieldValue(vlx::XObj* field) {
    const LONG number = Number(XPtr<XChFieldDef>(field).get());
    if (number < 0) throw CConvertReportError();
    m_out.U32(4), m_out.I32(number);
  }

  // The empty tests become comparisons with the empty text; the flag is set for "not hidden",
  // as the reader takes it.
  void IsHidden(CExprIsHiddenNode& node) {
    const auto oper = node.OPer();
    if (oper == CExprIsHiddenNode::hoIsEmpty || oper == CExprIsHiddenNode::hoIsNotEmpty) {
      m_out.U32(3), m_out.U32(oper == CExprIsHiddenNode::hoIsEmpty ? 0 : 1);
      FieldValue(node.GetFieldDef());
      return Text(std::u16string());
    }
    const LONG number = Number(XPtr<XChFieldDef>(node.GetFieldDef()).get());
    if (number < 0) throw CConvertReportError();
    m_out.U32(6), m_out.U8(oper == CExprIsHiddenNode::hoIsNotHidden ? 1 : 0), m_out.I32(number);
  }

  XProject* m_project;
  expression::IFieldMap& m_map;
  CByteWriter m_out;
  bool m_textLost = false;
};

}  // namespace

COlderReportsWritten WriteOlderReports(XProject* project, XVariant& block, expression::IFieldMap& map) {
  COlderReportsWritten result;
  std::vector<std::vector<uint8_t>> records;
  XPtr<XIterator> reports;
  if (project) project->EnumReports(&reports);
  if (reports && reports->Restart()) {
    for (XPtr<vlx::XObj> item; reports->GetNext(&item) && item;) {
      XPtr<XChReport> stored(item.get());
      if (!stored) continue;
      CReportWrap copy(stored.get(), project);
      CRecordWriter writer(project, map);
      try {
        records.push_back(writer.Write(copy));
        ++result.written;
        result.textLost = result.textLost || writer.TextLost();
      } catch (const CConvertReportError&) {
        ++result.leftOut;
      }
    }
  }
  CByteWriter out;
  out.U32(kBlockMagic);
  out.U32(static_cast<uint32_t>(records.size()));
  for (const auto& record : records) out.U32(static_cast<uint32_t>(record.size())), out.Bytes(record.data(), record.size());
  block.SetBytes(static_cast<DWORD>(out.Size()), out.Data().data());
  return result;
}

bool ConvertOlderReports(XProject* project, const XVariant& block) {
  const BYTE* data = block.GetBytes();
  if (!project || !data) return true;
  CByteReader in(data, block.GetLength());
  uint32_t magic = 0, count = 0;
  if (!in.U32(magic) || magic != kBlockMagic) return true;
  if (!in.U32(count)) return false;
  bool whole = true;
  for (; count > 0; --count) {
    uint32_t length = 0;
    if (!in.U32(length) || length > in.Remaining()) return false;
    const BYTE* record = data + in.Position();
    in.Skip(length);
    try {
      CRecordConverter(project, record, length).Convert();
    } catch (const CConvertReportError&) {
      whole = false;
    }
  }
  return whole;
}
