#include "sections/Parameters.h"

#include <cstdlib>
#include <vector>

#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "sections/CReadContext.h"
#include "sections/MarkupWriteContext.h"
#include "platform/ByteIO.h"
#include "platform/CodePage.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

constexpr LONG kDirectoryFont = 1081, kDirectoryFields = 1071, kProfileFont = 1082, kProfileFields = 1072;
constexpr LONG kSwitches[] = {1055, 1056};
constexpr LONG kTargetTexts = 1126;
constexpr size_t kFontBlock = 64;

struct ExternalTarget {
  const char* type;
  LONG index, parameter;
};
constexpr ExternalTarget kTargets[] = {{"Zentara", 0, 1133}, {"PowerPoint", 1, 1127}, {"Word", 2, 1128}, {"Glimmet", 3, 1129},
                                       {"PDF", 4, 1131},     {"HTML", 5, 1130},       {"Excel", 6, 1132}};

using CTextProp = XPropAuto<CPropT<CTextStyle, XP_TEXT>>;

// The text style as a Windows LOGFONTA followed by the colour.
std::vector<BYTE> fontBlock(const CTextStyle& style) {
  CByteWriter out;
  const LOGFONT& f = style.font;
  for (LONG v : {f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight}) out.I32(v);
  for (BYTE v : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision, f.lfQuality,
                 f.lfPitchAndFamily})
    out.U8(v);
  CStringA face;
  WideToMultiByte(FixedTextView(f.lfFaceName), CP_ACP, face);
  std::string name = face.str();
  name.resize(LF_FACESIZE, '\0');
  for (char c : name) out.U8(static_cast<BYTE>(c));
  out.U32(style.color);
  return out.Data();
}

// A font block of exactly its size; any other length is ignored.
bool readFontBlock(const std::vector<BYTE>& block, CTextStyle& style) {
  if (block.size() != kFontBlock) return false;
  CByteReader in(block.data(), block.size());
  LOGFONT& f = style.font;
  LONG values[5] = {};
  for (LONG& v : values) in.I32(v);
  f.lfHeight = -std::abs(values[0]);
  f.lfWidth = values[1];
  f.lfEscapement = values[2];
  f.lfOrientation = values[3];
  f.lfWeight = values[4];
  for (BYTE* v : {&f.lfItalic, &f.lfUnderline, &f.lfStrikeOut, &f.lfCharSet, &f.lfOutPrecision, &f.lfClipPrecision,
                  &f.lfQuality, &f.lfPitchAndFamily})
    in.U8(*v);
  std::string face(reinterpret_cast<const char*>(block.data() + 28), LF_FACESIZE);
  face.resize(face.find('\0') == std::string::npos ? LF_FACESIZE - 1 : face.find('\0'));
  CString wide;
  MultiByteToWide(face, CP_ACP, wide);
  style.SetFaceName(std::u16string_view(wide.str()).substr(0, LF_FACESIZE - 1));
  DWORD color = 0;
  in.Skip(LF_FACESIZE);
  in.U32(color);
  style.color = color;
  style.wordWrap = 1;
  style.align = 0;
  style.members = 0x3FF;
  return true;
}

template <class Item>
std::vector<XPtr<Item>> itemsOf(XIterator* items) {
  std::vector<XPtr<Item>> out;
  for (XPtr<vlx::XObj> item; items && items->GetNext(&item) && item;)
    if (XPtr<Item> typed(item.get()); typed) out.push_back(typed);
  return out;
}

CString nameOf(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named && named->HasName() ? named->GetName() : CString(u"--invalid name--");
}

}  // namespace

namespace ZT4_WRITE {

namespace {

void writeFontAndFields(MarkupWriteContext& context, vlx::XObj* firstItem, LONG fontId, LONG fieldsId, const CString& fields) {
  xmlNodePtr section = context.Section().parameters;
  CTextProp style(0x3FF);
  GetObjectProp(firstItem, &style);
  const std::vector<BYTE> block = fontBlock(style);
  xmlNodePtr font = context.AddChild(section, "parameter", ZT4::kIndent);
  context.SetIntAttribute(font, "paramID", fontId);
  context.SetA85Block(font, block.data(), block.size());
  xmlNodePtr list = context.AddChild(section, "parameter", ZT4::kIndent);
  context.SetIntAttribute(list, "paramID", fieldsId);
  context.SetTabText(list, fields);
}

template <class Owner, class Item>
XPtr<Owner> firstOf(void (XChProject::*enumerate)(XIterator**), XProject* project) {
  XPtr<XIterator> owners;
  (project->*enumerate)(&owners);
  std::vector<XPtr<Owner>> all = itemsOf<Owner>(owners.get());
  return all.empty() ? nullptr : all.front();
}

void writeDirectory(MarkupWriteContext& context) {
  XPtr<XChIndex> directory = firstOf<XChIndex, XChIndexItem>(&XChProject::EnumIndexes, context.Project());
  if (!directory) return;
  XPtr<XIterator> items;
  directory->EnumItems(&items);
  const auto all = itemsOf<XChIndexItem>(items.get());
  if (all.empty()) return;
  CString fields;
  for (const auto& item : all) fields += FromUtf8(std::to_string(item->GetId()) + "\n");
  writeFontAndFields(context, all.front().get(), kDirectoryFont, kDirectoryFields, fields);
}

void writeProfile(MarkupWriteContext& context) {
  XPtr<XChProfile> profile = firstOf<XChProfile, XChProfileItem>(&XChProject::EnumProfiles, context.Project());
  if (!profile) return;
  XPtr<XIterator> items;
  profile->EnumProfileItems(&items);
  const auto all = itemsOf<XChProfileItem>(items.get());
  if (all.empty()) return;
  CString fields;
  for (const auto& item : all)
    if (XPtr<XChFieldDef> fieldDef; context.Project()->GetFieldDef(item->GetId(), &fieldDef))
      fields += FromUtf8(std::to_string(item->GetId()) + " ") + nameOf(item.get()) + u"\n";
  writeFontAndFields(context, all.front().get(), kProfileFont, kProfileFields, fields);
}

}  // namespace

void WriteParameters(MarkupWriteContext& context) {
  xmlNodePtr section = context.Section().parameters;
  context.AppendSection(section);
  writeDirectory(context);
  writeProfile(context);
  for (const ExternalTarget& target : kTargets) context.SetAttribute(context.AddChild(section, "extcmd", ZT4::kIndent), "type", target.type);
  for (LONG id : kSwitches) {
    XVariant value;
    if (!context.Project()->GetParameterValue(id, -1, value) || value.IsEmpty() || value.GetLong() != 0) continue;
    xmlNodePtr parameter = context.AddChild(section, "parameter", ZT4::kIndent);
    context.SetIntAttribute(parameter, "paramID", id);
    context.SetPlainText(parameter, CString(u"0"));
  }
  context.AppendBreak(section, "");
}

}  // namespace ZT4_WRITE

namespace ZT4 {

namespace {

constexpr char kParameters[] = "/ztml:chart/ztml:parameters/ztml:parameter";

xmlNodePtr parameterNode(CReadContext& context, LONG id) {
  const std::string path = std::string(kParameters) + "[@paramID=\"" + std::to_string(id) + "\"]";
  return context.SelectFirst(nullptr, path.c_str());
}

// The lines of a field list: the field definition's id, then an optional title after a space.
struct FieldLine {
  LONG fieldDef;
  CString title;
};

std::vector<FieldLine> fieldLines(const CString& text) {
  std::vector<FieldLine> lines;
  std::u16string rest = text.str();
  while (!rest.empty()) {
    const size_t end = rest.find(u'\n');
    std::u16string line = rest.substr(0, end);
    rest = end == std::u16string::npos ? std::u16string() : rest.substr(end + 1);
    const std::string digits = ToUtf8(line);
    FieldLine parsed{std::atoi(digits.c_str()), CString()};
    if (const size_t space = line.find(u' '); space != std::u16string::npos) {
      std::u16string title = line.substr(space + 1);
      while (!title.empty() && (title.front() == u' ' || title.front() == u'\t')) title.erase(0, 1);
      while (!title.empty() && (title.back() == u' ' || title.back() == u'\t' || title.back() == u'\r')) title.pop_back();
      parsed.title = CString(title);
    }
    lines.push_back(parsed);
  }
  return lines;
}

bool isPicture(CReadContext& context, LONG id, bool& exists) {
  XPtr<XChFieldDef> fieldDef;
  exists = context.Project()->GetFieldDef(id, &fieldDef) && fieldDef;
  return exists && fieldDef->GetType() == eftPicture;
}

bool readFont(CReadContext& context, LONG id, CTextProp& font) {
  xmlNodePtr node = parameterNode(context, id);
  std::vector<BYTE> block;
  return node && context.ReadBinaryValue(node, block) && readFontBlock(block, font);
}

void readDirectory(CReadContext& context) {
  xmlNodePtr list = parameterNode(context, kDirectoryFields);
  if (!list) return;
  CTextProp font(0);
  const bool withFont = readFont(context, kDirectoryFont, font);
  CString text;
  context.ReadFilteredText(list, text, 0);
  XPtr<XChIndex> directory;
  if (context.Project()->CreateIndex(&directory) < 0 || !directory) return;
  bool any = false;
  for (const FieldLine& line : fieldLines(text)) {
    bool exists = false;
    XPtr<XChIndexItem> item;
    if (isPicture(context, line.fieldDef, exists) || !exists || !directory->AddItem(&item, line.fieldDef, nullptr) || !item)
      continue;
    any = true;
    if (!line.title.IsEmpty()) context.Assign(line.title.GetString(), item.get());
    if (withFont) context.Apply(&font, item.get());
  }
  if (!any) context.Project()->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(directory.get())));
}

void readProfile(CReadContext& context) {
  xmlNodePtr list = parameterNode(context, kProfileFields);
  if (!list) return;
  CTextProp font(0);
  const bool withFont = readFont(context, kProfileFont, font);
  CString text;
  context.ReadFilteredText(list, text, 0);
  XPtr<XChProfile> profile;
  if (context.Project()->CreateProfile(&profile) < 0 || !profile) return;
  bool any = false;
  for (const FieldLine& line : fieldLines(text)) {
    bool exists = false;
    const bool picture = isPicture(context, line.fieldDef, exists);
    XPtr<XChProfileItem> item;
    if (!exists || !profile->CreateProfileItem(&item, line.fieldDef, nullptr) || !item) continue;
    any = true;
    if (!line.title.IsEmpty()) context.Assign(line.title.GetString(), item.get());
    if (picture) {
      XPropAuto<CPropT<CProfileItemStyle, XP_PROFILE_ITEM>> merged(CProfileItemStyle::M_MERGE_COLUMNS);
      merged.mergeColumns = 0;
      context.Apply(&merged, item.get());
    } else if (withFont) {
      context.Apply(&font, item.get());
    }
  }
  if (!any) context.Project()->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(profile.get())));
}

void setSwitch(CReadContext& context, LONG id, bool on) {
  XVariant value;
  value.SetTag5(on ? 1 : 0);
  context.Project()->SetParameterValue(id, -1, value);
}

void readRemaining(CReadContext& context) {
  for (LONG id : kSwitches) setSwitch(context, id, true);
  for (xmlNodePtr node : context.Select(nullptr, "/ztml:chart/ztml:parameters/ztml:parameter|/ztml:chart/ztml:parameters/ztml:extcmd")) {
    std::string word;
    if (context.ReadKeyword(node, "@type", word)) {
      for (const ExternalTarget& target : kTargets)
        if (word == target.type) {
          XVariant empty;
          empty.SetString(u"");
          context.Project()->SetParameterValue(kTargetTexts, target.index, empty);
          setSwitch(context, target.parameter, true);
        }
      continue;
    }
    LONG id = 0;
    if (!context.ReadIntAttribute(node, "@paramID", id) || (id != kSwitches[0] && id != kSwitches[1])) continue;
    CString text;
    context.ReadFilteredText(node, text, 0);
    setSwitch(context, id, text.str() != u"0");
  }
}

}  // namespace

void ReadParameters(CReadContext& context) {
  readDirectory(context);
  readProfile(context);
  readRemaining(context);
}

}  // namespace ZT4
