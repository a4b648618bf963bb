#include "Widgetry/XDirectory.h"

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CIndexStyle.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTChart/text/ReportWrap.h"
#include "dialogs/WidgetryStrings.h"
#include "dialogs/items/ItemStrings.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr COLORREF kBlue = 0xFF0000;
constexpr EXProperty kProfileLineStyle = XP_PROFILE_ITEM;
constexpr EXProperty kLabelText = XProfDirItem::kLabelText;
constexpr EXProperty kValueText = XProfDirItem::kValueText;
constexpr LONG kDefaultValueType = eftText;
constexpr LONG kDefaultSchema = efsGeneral;

CString NameOf(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named ? named->GetName() : CString();
}

bool IsHyperlinked(XChFieldDef* field) {
  CFieldDefStyle style;
  return field && field->GetFieldDefStyle(style) && (style.flags & CFieldDefStyle::F_HYPERLINKED);
}

// The look of a new item's text that follows an existing item's: a link's blue, or plain black.
void AdaptCopiedText(XProperty* property, bool hyperlinked) {
  auto* text = dynamic_cast<CTextStyle*>(property);
  if (!text) return;
  text->font.lfItalic = hyperlinked;
  text->font.lfUnderline = hyperlinked;
  text->color = hyperlinked ? kBlue : 0;
  if (hyperlinked) text->SetFaceName(u"Verdana");
}

XPtr<XProperty> DefaultProperty(EXProperty kind, XProject* project, XChFieldDef* field) {
  XPtr<XProperty> property, defaults;
  XCreateProp(&property, kind);
  if (!property) return property;
  GetObjectProp(static_cast<vlx::XObj*>(project), property);
  if (XCreateProp(&defaults, kind) && XGetItemDefaultStyle(defaults.get(), kind, field)) {
    defaults->SetMembers(defaults->GetAllMembers());
    property->CompleteFrom(*defaults, 0);
  }
  if (auto* text = dynamic_cast<CTextStyle*>(property.get()); text && (kind == kValueText || kind == kLabelText)) {
    text->font.lfHeight = -8;
    text->align = 0;
    text->SetFaceName(u"Verdana");
  }
  return property;
}

XPtr<XChFieldDef> FieldOf(XProject* project, LONG id) {
  XPtr<XChFieldDef> field;
  if (project && id >= 0) project->GetFieldDef(id, &field);
  return field;
}

// The kinds an item of the field carries.
std::span<const EXProperty> KindsFor(XChFieldDef* field, bool directory) {
  const EXProperty* ids = nullptr;
  const LONG count = directory ? XGetIndexItemPropIds(&ids, field ? LONG(field->GetType()) : kDefaultValueType)
                               : XGetProfilePropIds(&ids, field ? LONG(field->GetSchema()) : kDefaultSchema);
  return {ids, size_t(ids ? count : 0)};
}

}  // namespace

XProfDirItem::XProfDirItem(XChFieldDef* field, XProject* project, bool directory, const ProfDirVector& present) {
  if (!project) return;
  modified = true;
  caption = fixedText = fieldName = field ? NameOf(field) : WidgetryString(IDS_ITEM_TEXT);
  fieldId = field ? field->GetId() : -1;
  const bool hyperlinked = IsHyperlinked(field);
  for (EXProperty kind : KindsFor(field, directory)) {
    XProperty* source = nullptr;
    for (const XPtr<XProfDirItem>& item : present)
      if ((source = item->properties.Find(kind))) break;
    XPtr<XProperty> property;
    if (source) {
      source->Duplicate(&property);
      if (!property) continue;
      if (kind == kProfileLineStyle) {
        if (auto* line = dynamic_cast<CProfileItemStyle*>(property.get())) line->value.Reset();
      } else if (kind != kLabelText) {
        AdaptCopiedText(property, hyperlinked);
      }
    } else {
      property = DefaultProperty(kind, project, field);
    }
    properties.Add(property.get());
  }
}

XProfDirItem::XProfDirItem(XChIndexItem* column, XProject* project) {
  if (!column) return;
  caption = NameOf(column);
  XPtr<XChFieldDef> field = FieldOf(project, column->GetId());
  fieldId = field ? field->GetId() : -1;
  fieldName = field ? NameOf(field) : caption;
  for (EXProperty kind : KindsFor(field, true)) {
    XPtr<XProperty> property;
    if (XCreateProp(&property, kind) && GetObjectProp(column, property)) properties.Add(property.get());
  }
}

XProfDirItem::XProfDirItem(XChProfileItem* line, XProject* project) {
  if (!line) return;
  caption = NameOf(line);
  fieldId = line->GetId();
  XPtr<XChFieldDef> field = FieldOf(project, fieldId);
  fieldName = field ? NameOf(field) : caption;
  for (EXProperty kind : KindsFor(field, false)) {
    XPtr<XProperty> property;
    if (XCreateProp(&property, kind) && GetObjectProp(line, property)) properties.Add(property.get());
  }
  if (field) return;
  if (auto* style = dynamic_cast<CProfileItemStyle*>(properties.Find(kProfileLineStyle))) {
    fixedText = style->value.GetText();
  }
}

XProfDirItem::XProfDirItem(const XProfDirItem& other) : CObj(other) { *this = other; }

XProfDirItem& XProfDirItem::operator=(const XProfDirItem& other) {
  if (this == &other) return *this;
  modified = other.modified;
  CopyProperties(other.properties);
  caption = other.caption;
  fixedText = other.fixedText;
  fieldName = other.fieldName;
  fieldId = other.fieldId;
  return *this;
}

void XProfDirItem::CopyProperties(const CStdPropList& from) {
  properties.RemoveAll();
  from.ForEach([this](XProperty* property) { properties.AddCopy(property); });
}

bool XProfDirItem::preAnalyze(XProperty* property) {
  if (!property) return true;
  properties.Remove(property->GetPropId());
  properties.Add(property);
  return true;
}

void XProfDirItem::WriteEntry(XProject* project, vlx::XObj* entry, bool captionIsFieldName) {
  CXObjList list;
  properties.ForEach([&list](XProperty* property) { list.AddTail(static_cast<vlx::XObj*>(property)); });
  project->ExecuteCommand(XCommand(kSetPropertyCode, &list, entry));
  project->ExecuteCommand(XCommand(captionIsFieldName ? u"" : caption.GetString(), entry));
  modified = false;
}

bool XProfDirItem::Save(XProject* project, XChIndex* directory) {
  XPtr<XChIndexItem> entry;
  if (!project || !directory || !directory->AddItem(&entry, fieldId < 0 ? -1 : fieldId, nullptr) || !entry) return false;
  if (modified) WriteEntry(project, static_cast<vlx::XObj*>(entry.get()), caption == fieldName);
  return true;
}

bool XProfDirItem::Save(XProject* project, XChProfile* profile) {
  XPtr<XChProfileItem> entry;
  if (!project || !profile || !profile->CreateProfileItem(&entry, fieldId < 0 ? -1 : fieldId, nullptr) || !entry)
    return false;
  if (!modified) return true;
  const bool hasField = FieldOf(project, fieldId) != nullptr;
  if (!hasField)
    if (auto* style = dynamic_cast<CProfileItemStyle*>(properties.Find(kProfileLineStyle))) {
      style->value.SetString(fixedText.GetString());
      style->members |= CProfileItemStyle::M_VALUE;
    }
  WriteEntry(project, static_cast<vlx::XObj*>(entry.get()), hasField && caption == fieldName);
  return true;
}

// Directories.

XDirectory::XDirectory(const CString& directoryName, XProject* project) : name(directoryName) {
  XPtr<XIterator> fields;
  if (project) project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> object; fields && fields->GetNext(&object);) {
    XPtr<XChFieldDef> field(object.get());
    if (field && field->GetKind() == efoPerson && field->GetType() != eftPicture)
      columns.push_back(XPtr<XProfDirItem>(new XProfDirItem(field, project, true, columns)));
  }
}

XDirectory::XDirectory(const XDirectory& other) : CObj(other) {
  *this = other;
  for (XPtr<XProfDirItem>& column : columns) column = XPtr<XProfDirItem>(new XProfDirItem(*column));
}

XDirectory& XDirectory::operator=(const XDirectory& other) {
  modified = other.modified;
  m_original = other.m_original;
  name = other.name;
  columns = other.columns;
  evenColor = other.evenColor;
  oddColor = other.oddColor;
  showGrid = other.showGrid;
  return *this;
}

void XDirectory::NewDirectory(XDirectory** out, XChIndex* index) {
  if (!out) return;
  *out = new XDirectory(index ? NameOf(index) : CString(), nullptr);
  (*out)->AddRef();
  XDirectory& made = **out;
  made.m_original = index;
  made.modified = false;
  if (!index) return;
  CIndexStyle style;
  index->GetIndexStyle(style);
  XPtr<XIterator> entries;
  index->EnumItems(&entries);
  XProject* project = XGetProject(index);
  for (XPtr<vlx::XObj> object; entries && entries->GetNext(&object);)
    if (XPtr<XChIndexItem> entry(object.get()); entry)
      made.columns.push_back(XPtr<XProfDirItem>(new XProfDirItem(entry.get(), project)));
  if (!made.columns.empty()) {
    made.evenColor = style.evenFill.color;
    made.oddColor = style.oddFill.color;
  }
  made.showGrid = style.showGrid != 0;
}

void XDirectory::ResetOriginal() {
  m_original.Release();
  modified = true;
  for (const XPtr<XProfDirItem>& column : columns) column->SetModified();
}

void XDirectory::Save(XProject* project) {
  if (!modified || !project) return;
  if (!m_original && (project->CreateIndex(&m_original) < 0 || !m_original)) return;
  auto* target = static_cast<vlx::XObj*>(m_original.get());
  XPtr<CPropT<CIndexStyle, XP_INDEX>> style;
  CPropT<CIndexStyle, XP_INDEX>::Create(&style);
  style->members = CIndexStyle::M_ODD_FILL | CIndexStyle::M_EVEN_FILL | CIndexStyle::M_SHOW_GRID;
  style->oddFill.SetStyle(CBackground::STYLE_SIMPLE);
  style->oddFill.color = oddColor;
  style->evenFill.SetStyle(CBackground::STYLE_SIMPLE);
  style->evenFill.color = evenColor;
  style->showGrid = showGrid ? 1 : 0;
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(static_cast<XProperty*>(style.get())), target));
  project->ExecuteCommand(XCommand(name.GetString(), target));
  int saved = 0;
  for (const XPtr<XProfDirItem>& column : columns)
    if (column->Save(project, m_original.get())) ++saved;
  XPtr<XIterator> entries;
  m_original->EnumItems(&entries);
  ClearNValues(target, entries, project, -saved);
  modified = false;
}
