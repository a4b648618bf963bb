#include "Widgetry/XProfile.h"

#include <algorithm>
#include <cstring>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTChart/text/ReportWrap.h"
#include "sheets/CallCondFormat.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XPropAgent.h"
#include "vlx/XProject.h"

namespace {

using ProfileStyleProp = CPropT<CProfileStyle, XP_PROFILE>;

// The stored style's flag bits.
constexpr DWORD kFlagGrid = 0x1, kFlagExcluded = 0x2, kFlagTopBox = 0x4, kFlagRows = 0x8, kFlagFixedWidth = 0x10,
                kFlagOption = 0x20;
// What Save reads of the stored style, and what each kind writes.
constexpr LONG kReadMembers = 0x31F, kHtmlMembers = CProfileStyle::M_HTML_PROFILE,
               kStandardMembers = CProfileStyle::M_SHOW_GRID | CProfileStyle::M_EXCLUDE_FROM_SELECTOR |
                                  CProfileStyle::M_TOP_BOX_PROFILE | CProfileStyle::M_HTML_PROFILE,
               kCompositeMembers = CProfileStyle::M_COMPOSITE_ROWS | CProfileStyle::M_FIXED_WIDTH_COLUMNS |
                                   CProfileStyle::M_HTML_PROFILE | CProfileStyle::M_COMPOSITE_OPTION;
constexpr COLORREF kShadowGrey = 0xC0C0C0, kCompositeFrame = 0xEBEBEB;

vlx::XObj* AsObj(XChProfile* profile) { return static_cast<vlx::XObj*>(profile); }
vlx::XObj* AsObj(XProperty* property) { return static_cast<vlx::XObj*>(property); }

XPtr<XProperty> EmptyLook(EXProperty kind) {
  XPtr<XProperty> look;
  XCreateProp(&look, kind);
  if (look) XGetItemDefaultStyle(dynamic_cast<vlx::CStyle*>(look.get()), kind, nullptr);
  if (look) look->SetMembers(0);
  return look;
}

XPtr<XProperty> StoredLook(XChProfile* profile, EXProperty kind) {
  XPtr<XProperty> look;
  XCreateProp(&look, kind);
  if (look) GetObjectProp(AsObj(profile), look.get());
  return look;
}

XPtr<XProperty> Duplicate(const XPtr<XProperty>& look) {
  XPtr<XProperty> copy;
  if (look) look->Duplicate(&copy);
  return copy;
}

void WriteLook(XProject* project, XProperty* look, XChProfile* target) {
  if (look && look->GetMembers() != 0) project->ExecuteCommand(XCommand(AsObj(look), AsObj(target)));
}

DWORD StoredKind(XChProfile* profile) {
  CProfileStyle style(CProfileStyle::M_PROFILE_TYPE);
  return profile && profile->GetProfileStyle(style) ? style.profileType : 0;
}

std::vector<XPtr<XChProfile>> PartsOf(XChProfile* profile, bool tabs) {
  std::vector<XPtr<XChProfile>> parts;
  XPtr<XIterator> listed;
  if (profile) profile->EnumCompositeParts(tabs, &listed, nullptr);
  for (XPtr<vlx::XObj> object; listed && listed->GetNext(&object);)
    if (XPtr<XChProfile> part(object.get()); part) parts.push_back(part);
  return parts;
}

bool Listed(const std::vector<LONG>& list, LONG id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

XProfile::XProfile(const CString& profileName, XProject* project, ICallCondFormat* caller, bool allFields)
    : name(profileName), m_caller(caller), m_project(project) {
  standardBox = EmptyLook(XP_BOX);
  standardShadow = EmptyLook(XP_BOX_SHADOW);
  compositeBox = EmptyLook(XP_BOX);
  compositeText = EmptyLook(XP_TEXT);
  if (!project) return;
  if (auto* shadow = dynamic_cast<CShadowStyle*>(standardShadow.get())) {
    shadow->style = SHADOW_DROP;
    shadow->shadowColor = kShadowGrey;
  }
  auto* standard = dynamic_cast<CBoxStyle*>(standardBox.get());
  auto* composite = dynamic_cast<CBoxStyle*>(compositeBox.get());
  if (composite) composite->lineColor = kCompositeFrame;
  if (standard && composite && !standard->background.picture && !composite->background.picture) {
    XPtr<vlxpu::IPUPicture> store;
    project->GetPictureStore(&store);
    standard->background.picture = composite->background.picture = store;
  }
  if (!allFields) return;
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> object; fields && fields->GetNext(&object);)
    if (XPtr<XChFieldDef> field(object.get()); field)
      lines.push_back(XPtr<XProfDirItem>(new XProfDirItem(field, project, false, lines)));
}

// A copy always takes the lines and looks: a copy of a copy that was never saved must not lose
// them.
XProfile::XProfile(const XProfile& other) : CObj(other) {
  *this = other;
  for (XPtr<XProfDirItem>& line : lines) line = XPtr<XProfDirItem>(new XProfDirItem(*line));
  copyLooks(other);
}

XProfile& XProfile::operator=(const XProfile& other) {
  if (this == &other) return *this;
  modified = other.modified;
  name = other.name;
  lines = other.lines;
  showGrid = other.showGrid;
  displayForTopBox = other.displayForTopBox;
  excludeFromSelector = other.excludeFromSelector;
  kind = other.kind;
  htmlText = other.htmlText;
  standardBox = other.standardBox;
  standardShadow = other.standardShadow;
  compositeBox = other.compositeBox;
  compositeText = other.compositeText;
  m_original = other.m_original;
  m_tabs = other.m_tabs;
  m_selected = other.m_selected;
  m_widths = other.m_widths;
  m_viewType = other.m_viewType;
  m_caller = other.m_caller;
  m_conditionsChanged = other.m_conditionsChanged;
  m_project = other.m_project;
  return *this;
}

void XProfile::copyLooks(const XProfile& other) {
  standardBox = Duplicate(other.standardBox);
  standardShadow = Duplicate(other.standardShadow);
  compositeBox = Duplicate(other.compositeBox);
  compositeText = Duplicate(other.compositeText);
}

void XProfile::NewProfile(XProfile** out, XChProfile* profile, XProject* project, ICallCondFormat* caller) {
  if (!out || !profile) return;
  auto* made = new XProfile;
  made->AddRef();
  *out = made;
  if (auto* named = dynamic_cast<XObject*>(static_cast<vlx::XObj*>(profile))) made->name = named->GetName();
  made->m_project = project;
  made->m_caller = caller;
  made->m_original = profile;
  made->modified = false;
  CProfileStyle style(CProfileStyle::kAllMembers);
  profile->GetProfileStyle(style);
  made->showGrid = style.flags & kFlagGrid;
  made->excludeFromSelector = style.flags & kFlagExcluded;
  made->displayForTopBox = style.flags & kFlagTopBox;
  made->m_viewType = int(((style.flags & kFlagRows) ? kViewRows : 0) | (style.flags & (kFlagFixedWidth | kFlagOption)));
  made->kind = int(style.profileType);
  // A line of a field met before replaces the earlier one.
  XPtr<XIterator> items;
  profile->EnumProfileItems(&items);
  for (XPtr<vlx::XObj> object; items && items->GetNext(&object);) {
    XPtr<XChProfileItem> item(object.get());
    if (!item) continue;
    XPtr<XProfDirItem> line(new XProfDirItem(item.get(), project));
    std::erase_if(made->lines, [&](const XPtr<XProfDirItem>& earlier) { return earlier->fieldId == line->fieldId; });
    made->lines.push_back(line);
  }
  made->standardBox = EmptyLook(XP_BOX);
  made->standardShadow = EmptyLook(XP_BOX_SHADOW);
  made->compositeBox = EmptyLook(XP_BOX);
  made->compositeText = EmptyLook(XP_TEXT);
  switch (made->kind) {
    case kHtml:
      if (style.htmlProfile.Tag() == XVariant::kText) made->htmlText = style.htmlProfile.GetText();
      break;
    case kStandard:
      made->standardBox = StoredLook(profile, XP_BOX);
      made->standardShadow = StoredLook(profile, XP_BOX_SHADOW);
      break;
    case kComposite: {
      for (const XPtr<XChProfile>& part : PartsOf(profile, true)) made->m_tabs.push_back(part->GetId());
      for (const XPtr<XChProfile>& part : PartsOf(profile, false)) made->m_selected.push_back(part->GetId());
      if (style.htmlProfile.Tag() == XVariant::kBytes && style.htmlProfile.GetBytes()) {
        const size_t count = std::min<size_t>(style.htmlProfile.GetLength() / sizeof(LONG), made->m_selected.size());
        for (size_t i = 0; i < count; ++i) {
          LONG width = 0;
          std::memcpy(&width, style.htmlProfile.GetBytes() + i * sizeof(LONG), sizeof width);
          if (width >= 0) made->m_widths[made->m_selected[i]] = width;
        }
      }
      made->compositeText = StoredLook(profile, XP_TEXT);
      made->compositeBox = StoredLook(profile, XP_BOX);
      if (made->compositeBox) made->compositeBox->SetMembers(made->compositeBox->GetMembers() | CBoxStyle::M_BACKGROUND);
      break;
    }
    default:
      break;
  }
}

bool XProfile::CreateOriginalProfile() {
  if (m_original || !m_project || m_project->CreateProfile(&m_original) < 0 || !m_original) return false;
  int saved = 0;
  for (const XPtr<XProfDirItem>& line : lines)
    if (line->Save(m_project.get(), m_original.get())) ++saved;
  clearLinesBefore(saved);
  return true;
}

void XProfile::ResetOriginal() {
  m_original.Release();
  if (standardBox) standardBox->SetMembers(0);
  if (standardShadow) standardShadow->SetMembers(0);
  ReleaseProfile();
}

void XProfile::ReleaseProfile() {
  m_original.Release();
  modified = true;
  for (const XPtr<XProfDirItem>& line : lines) line->SetModified();
}

bool XProfile::AddCompositeProfile(LONG id, bool selected) {
  std::vector<LONG>& list = listOf(selected);
  if (Listed(list, id)) return false;
  list.push_back(id);
  return true;
}

bool XProfile::RemoveCompositeProfile(LONG id, bool selected) { return std::erase(listOf(selected), id) != 0; }

bool XProfile::ClearCompositeProfile(bool selected) {
  listOf(selected).clear();
  return true;
}

bool XProfile::GetCompositeProfiles(std::vector<LONG>& out, bool selected) const {
  const std::vector<LONG>& list = selected ? m_selected : m_tabs;
  out.insert(out.end(), list.begin(), list.end());
  return true;
}

LONG XProfile::GetCompViewWidth(LONG id) const {
  const auto found = m_widths.find(id);
  return found == m_widths.end() ? -1 : found->second;
}

void XProfile::clearLinesBefore(int kept) {
  XPtr<XIterator> items;
  m_original->EnumProfileItems(&items);
  ClearNValues(AsObj(m_original.get()), items, m_project.get(), -kept);
}

void XProfile::removeParts(XProject* project, bool tabs, const std::vector<LONG>& keep) {
  for (const XPtr<XChProfile>& part : PartsOf(m_original.get(), tabs))
    if (!Listed(keep, part->GetId()))
      project->ExecuteCommand(XCommand(kAddFlaggedMembersCode, AsObj(part.get()), AsObj(m_original.get())));
}

bool XProfile::CopyCompositeDataToProfile(bool selected) {
  if (!m_original) return false;
  XProject* project = XGetProject(AsObj(m_original.get()));
  if (!project) return false;
  const std::vector<LONG>& list = listOf(selected);
  const bool tabs = !selected;
  removeParts(project, tabs, list);
  std::vector<LONG> stored;
  for (const XPtr<XChProfile>& part : PartsOf(m_original.get(), tabs)) stored.push_back(part->GetId());
  std::vector<XPtr<XChProfile>> found;
  for (LONG id : list) {
    XPtr<XChProfile> part;
    if (!project->GetProfile(id, &part) || !part) continue;
    if (!Listed(stored, id)) m_original->AddCompositePart(tabs, part.get());
    found.push_back(part);
  }
  for (const XPtr<XChProfile>& part : found) m_original->MoveCompositePart(part.get(), nullptr);
  return true;
}

void XProfile::saveStandard(XProject* project, CProfileStyle& style, DWORD storedKind) {
  style.members = kStandardMembers;
  if (storedKind != kStandard)
    for (bool tabs : {false, true}) removeParts(project, tabs, {});
  style.htmlProfile.Reset();
  int saved = 0;
  for (const XPtr<XProfDirItem>& line : lines)
    if (line->Save(project, m_original.get())) ++saved;
  clearLinesBefore(saved);
  style.flags = (showGrid ? kFlagGrid : 0) | (excludeFromSelector ? kFlagExcluded : 0) | (displayForTopBox ? kFlagTopBox : 0);
  WriteLook(project, standardBox.get(), m_original.get());
  WriteLook(project, standardShadow.get(), m_original.get());
}

void XProfile::saveComposite(XProject* project, CProfileStyle& style, DWORD storedKind) {
  if (storedKind != kComposite) clearLinesBefore(0);
  style.members = kCompositeMembers;
  style.flags = ((m_viewType & kViewRows) ? kFlagRows : 0) | ((m_viewType & kViewFixedWidth) ? kFlagFixedWidth : 0) |
                ((m_viewType & kViewOption) ? kFlagOption : 0);
  CopyCompositeDataToProfile(true);
  CopyCompositeDataToProfile(false);
  std::vector<LONG> widths;
  for (LONG id : m_selected) {
    if (GetCompViewWidth(id) < 0) m_widths[id] = 0;
    widths.push_back(m_widths[id]);
  }
  style.htmlProfile.SetBytes(DWORD(widths.size() * sizeof(LONG)), widths.data());
  WriteLook(project, compositeText.get(), m_original.get());
  WriteLook(project, compositeBox.get(), m_original.get());
}

bool XProfile::Save(XProject* project) {
  if (!modified || !project) return false;
  if (!m_original && (project->CreateProfile(&m_original) < 0 || !m_original)) return false;
  if (!m_project) m_project = project;
  XChProfile* target = m_original.get();
  project->ExecuteCommand(XCommand(name.GetString(), AsObj(target)));
  XPtr<ProfileStyleProp> style;
  if (!ProfileStyleProp::Create(&style)) return false;
  style->members = kReadMembers;
  target->GetProfileStyle(*style);
  const DWORD storedKind = StoredKind(target);
  switch (kind) {
    case kHtml:
      clearLinesBefore(0);
      style->htmlProfile.SetString(htmlText.GetString());
      style->members = kHtmlMembers;
      style->flags = 0;
      break;
    case kComposite:
      saveComposite(project, *style, storedKind);
      break;
    default:
      saveStandard(project, *style, storedKind);
      break;
  }
  modified = false;
  style->members |= CProfileStyle::M_PROFILE_TYPE;
  style->profileType = DWORD(kind);
  project->ExecuteCommand(XCommand(AsObj(static_cast<XProperty*>(style.get())), AsObj(target)));
  if (m_conditionsChanged && m_caller) m_caller->Apply();
  m_conditionsChanged = false;
  return true;
}

void XProfile::DoCallCondFormat(CWnd* parent) {
  if (!m_caller) return;
  std::vector<LONG> ids;
  if (kind == kComposite) {
    ids = m_tabs;
    ids.insert(ids.end(), m_selected.begin(), m_selected.end());
  }
  if (!m_caller->Prepare(m_original.get(), ids) || m_caller->Run(parent) != 1) return;
  modified = true;
  m_conditionsChanged = true;
}

bool XProfile::AddProfilePropeties(CStdPropList* list) {
  if (!m_original || !list) return false;
  XPtr<ProfileStyleProp> style;
  if (!ProfileStyleProp::Create(&style)) return false;
  style->members = CProfileStyle::kAllMembers;
  m_original->GetProfileStyle(*style);
  if (m_viewType & kViewOption) style->flags |= kFlagOption;
  else style->flags &= ~kFlagOption;
  list->Add(style.get());
  return true;
}
