#include "controllers/conditions/CondFormDlg.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "Widgetry/GroupDialog.h"
#include "ZT5Wizard/FormatFieldsSheet.h"
#include "ZT5Wizard/FormatSheets.h"
#include "ZT5Wizard/LineChartSheets.h"
#include "controllers/conditions/CFPropHelper.h"
#include "controllers/conditions/CondCatchers.h"
#include "controllers/conditions/CondStrings.h"
#include "platform/StringArguments.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MsgMap.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XProject.h"

namespace {

using Dlg = CCondFormDlg;
constexpr DWORD kCondPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kConditionList =
    LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | WS_BORDER | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kCondFormItems[] = {
    {EDlgItemKind::ListView, Dlg::IDC_CONDITIONS, u"", 6, 6, 178, 126, kConditionList},
    {EDlgItemKind::Button, Dlg::IDC_ADD, u"&Add...", 6, 139, 42, 14, kCondPush},
    {EDlgItemKind::Button, Dlg::IDC_EDIT, u"&Edit...", 52, 139, 42, 14, kCondPush},
    {EDlgItemKind::Button, Dlg::IDC_COPY, u"Co&py", 98, 139, 42, 14, kCondPush},
    {EDlgItemKind::Button, Dlg::IDC_DELETE, u"&Delete", 142, 139, 42, 14, kCondPush},
    {EDlgItemKind::Button, Dlg::IDC_UP, u"", 187, 6, 18, 14, BS_OWNERDRAW | WS_TABSTOP},
    {EDlgItemKind::Button, Dlg::IDC_DOWN, u"", 187, 24, 18, 14, BS_OWNERDRAW | WS_TABSTOP},
    {EDlgItemKind::Text, Dlg::IDC_PREVIEW_LABEL, u"Preview of format to use when the condition is true :", 213, 6, 114,
     18, 0},
    {EDlgItemKind::Text, Dlg::IDC_PREVIEW, u"", 213, 29, 134, 65, WS_BORDER},
    {EDlgItemKind::Button, Dlg::IDC_FORMAT_BOX, u"Format &Box", 213, 102, 64, 14, kCondPush},
    {EDlgItemKind::Button, Dlg::IDC_FORMAT_FIELDS, u"Format &Fields", 283, 102, 64, 14, kCondPush},
    {EDlgItemKind::Button, Dlg::IDC_CLEAR_FORMAT, u"&Clear Format", 213, 120, 64, 14, kCondPush},
    {EDlgItemKind::Button, Dlg::IDC_FORMAT_CONNECTOR, u"Format C&onnector", 283, 120, 64, 14, kCondPush},
    {EDlgItemKind::Button, IDOK, u"OK", 213, 138, 64, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 283, 138, 64, 14, kCondPush},
    {EDlgItemKind::Text, Dlg::IDC_PROFILES_LABEL, u"Select the Profiles to show when the condition is true :", 211, 5,
     114, 18, 0},
    {EDlgItemKind::ListView, Dlg::IDC_PROFILES, u"", 210, 25, 134, 107, kConditionList},
};
constexpr DLGTEMPLATE kCondFormTemplate{Dlg::IDD, u"Conditional Formatting", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                        350, 158, u"MS Shell Dlg", 8, kCondFormItems, std::size(kCondFormItems)};

struct CondTip {
  int control;
  const WCHAR* text;
};
constexpr CConditionRows::Texts kConditionTexts{IDS_COND_NAME_PATTERN, IDS_COND_EMPTY_NAME, IDS_COND_NAME_EXISTS,
                                                IDS_COND_DELETE, CGroupDialog::ehmCondition};

constexpr CondTip kCondTips[] = {
    {Dlg::IDC_ADD, u"Add new conditional formatting"},
    {Dlg::IDC_EDIT, u"Modify selected conditional formatting"},
    {Dlg::IDC_DELETE, u"Delete selected conditional formatting"},
    {Dlg::IDC_COPY, u"Add copy of selected conditional formatting"},
    {Dlg::IDC_UP, u"Move selected conditional formatting up"},
    {Dlg::IDC_DOWN, u"Move selected conditional formatting down"},
    {Dlg::IDC_FORMAT_BOX, u"Format box styles for selected conditional formatting"},
    {Dlg::IDC_FORMAT_FIELDS, u"Format box fields for selected conditional formatting"},
    {Dlg::IDC_CLEAR_FORMAT, u"Clear selected conditional formatting"},
    {Dlg::IDC_FORMAT_CONNECTOR, u"Format connectors for selected conditional formatting"},
};

// The modes of the catcher's owner.
constexpr int kCondChartMode = 0, kSimpleProfileMode = 1, kCompositeMode = 2;
constexpr DWORD kCompositeProfileType = 3;
constexpr EXProperty kBoxKinds[] = {XP_BOX, XP_BOX_SHADOW, XP_POS_LAYOUT, XP_L6_POS};
constexpr EXProperty kConnectorKinds[] = {XP_LINE, XP_LINE_SHADOW};

bool IsCheckChange(const NMLISTVIEW* change) {
  return (change->uChanged & LVIF_STATE) && (change->uOldState & LVIS_STATEIMAGEMASK) &&
         (change->uNewState & LVIS_STATEIMAGEMASK);
}

bool IsOneOf(EXProperty kind, std::span<const EXProperty> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The record's box list of the value map, holding only the kinds given, for a sheet.
void FillBoxList(CCFPropHelper& helper, CCondItem& record, std::span<const EXProperty> kinds) {
  CStdPropList& list = helper.BoxList();
  list.RemoveAll();
  const auto own = record.formats->valueMap.find(CCondFormatSet::kBoxKey);
  if (own == record.formats->valueMap.end() || !own->second) return;
  own->second->ForEach([&](XProperty* property) {
    if (IsOneOf(property->GetPropId(), kinds)) list.AddCopy(property);
  });
}

// The record's profile look of the box; null when it has none.
CProfileStyle* ProfileStyleOf(CCondItem& record) {
  const auto own = record.formats->valueMap.find(CCondFormatSet::kBoxKey);
  if (own == record.formats->valueMap.end() || !own->second) return nullptr;
  return dynamic_cast<CProfileStyle*>(own->second->Find(XP_PROFILE));
}

}  // namespace

BEGIN_MESSAGE_MAP(CCondFormDlg, ETSLayoutDialog)
ON_BN_CLICKED(IDC_ADD, OnAdd)
ON_BN_CLICKED(IDC_EDIT, OnEdit)
ON_BN_CLICKED(IDC_COPY, OnCopy)
ON_BN_CLICKED(IDC_DELETE, OnDelete)
ON_BN_CLICKED(IDC_UP, OnMoveUp)
ON_BN_CLICKED(IDC_DOWN, OnMoveDown)
ON_BN_CLICKED(IDC_FORMAT_BOX, OnFormatBox)
ON_BN_CLICKED(IDC_FORMAT_FIELDS, OnFormatFields)
ON_BN_CLICKED(IDC_CLEAR_FORMAT, OnClearFormat)
ON_BN_CLICKED(IDC_FORMAT_CONNECTOR, OnFormatConnector)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_CONDITIONS, OnConditionChanged)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_PROFILES, OnProfileChanged)
END_MESSAGE_MAP()

CCondFormDlg::CCondFormDlg(CWnd* parent, CZentaraView* view, ICondCatcher* catcher, CStdPropList* standardList,
                           CCondFormatSet::DesignMap* fieldFormats)
    : ETSLayoutDialog(kCondFormTemplate, parent),
      CImgPropHelper(view),
      m_rows(kConditionTexts),
      m_view(view),
      m_catcher(catcher),
      m_standardList(standardList),
      m_fieldFormats(fieldFormats) {
  if (!catcher) return;
  m_preview.SetPosition(catcher->GetPosition());
  XIFHolder* host = catcher->GetProject() ? catcher->GetProject()->GetIFHolder() : nullptr;
  if (XChartApp* app = host ? host->getApp() : nullptr) RegisterIn(app, false);
}

CCondFormDlg::~CCondFormDlg() {
  if (XChartApp* app = GetRegisteredApp()) UnregisterFrom(app);
  m_preview.SetRecord(nullptr);
  for (CCondItem* record : m_records) delete record;
}

int CCondFormDlg::GetHelpID() { return !m_catcher || m_catcher->GetKind() == kCondChartMode ? 35 : 115; }

int CCondFormDlg::GetMode() const { return m_catcher ? m_catcher->GetKind() : kCondChartMode; }

BOOL CCondFormDlg::OnInitDialog() {
  ETSLayoutDialog::OnInitDialog();
  m_rows.Attach(this, IDC_CONDITIONS);
  m_profiles.SubclassDlgItem(IDC_PROFILES, this);
  m_up.SubclassDlgItem(IDC_UP, this);
  m_down.SubclassDlgItem(IDC_DOWN, this);
  m_preview.SubclassDlgItem(IDC_PREVIEW, this);
  Layout().AddItem(IDC_CONDITIONS, 0, 0, 0.5, 1);
  for (int id : {IDC_ADD, IDC_EDIT, IDC_COPY, IDC_DELETE}) Layout().AddItem(id, 0, 1, 0, 1);
  for (int id : {IDC_UP, IDC_DOWN}) Layout().AddItem(id, 0.5, 0, 0.5, 0);
  for (int id : {IDC_PREVIEW_LABEL, IDC_PROFILES_LABEL}) Layout().AddItem(id, 0.5, 0, 1, 0);
  for (int id : {IDC_PREVIEW, IDC_PROFILES}) Layout().AddItem(id, 0.5, 0, 1, 1);
  for (int id : {int(IDC_FORMAT_BOX), int(IDC_FORMAT_FIELDS), int(IDC_CLEAR_FORMAT), int(IDC_FORMAT_CONNECTOR), int(IDOK), int(IDCANCEL)})
    Layout().AddItem(id, 1, 1, 1, 1);
  UpdateLayout();
  m_profiles.SetExtendedStyle(m_profiles.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  m_profiles.InsertColumn(0, u"");
  if (m_catcher) {
    CString title;
    if (m_catcher->GetTitle(&title)) SetWindowText(title);
    if (m_records.empty()) {
      m_catcher->LoadItems(&m_records);
      m_counter = m_catcher->GetCount();
    }
    m_rows.Fill(m_records);
    ShowModeControls();
    m_rows.Select(0);
    if (m_profiles.GetItemCount() > 0) m_profiles.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_rows.FitColumn();
    m_profiles.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    UpdateControls();
  }
  AddToolTips();
  return TRUE;
}

void CCondFormDlg::AddToolTips() {
  if (!m_tips.Create(this)) return;
  for (const CondTip& tip : kCondTips)
    if (CWnd* control = GetDlgItem(tip.control)) m_tips.AddTool(control, tip.text);
  m_tips.Activate(TRUE);
}

void CCondFormDlg::ShowModeControls() {
  const bool composite = GetMode() == kCompositeMode;
  for (int id : {int(IDC_PROFILES), int(IDC_PROFILES_LABEL)})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(composite ? SW_SHOW : SW_HIDE);
  for (int id : {IDC_PREVIEW_LABEL, IDC_PREVIEW, IDC_FORMAT_FIELDS, IDC_CLEAR_FORMAT, IDC_FORMAT_BOX, IDC_FORMAT_CONNECTOR})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(composite ? SW_HIDE : SW_SHOW);
}

CCondItem* CCondFormDlg::SelectedRecord() const { return m_rows.SelectedRecord(); }

void CCondFormDlg::UpdateControls() {
  CCondItem* record = SelectedRecord();
  m_preview.SetRecord(record);
  const int mode = GetMode();
  const auto enable = [this](int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
  };
  for (int id : {IDC_COPY, IDC_EDIT, IDC_DELETE, IDC_UP, IDC_DOWN, IDC_FORMAT_BOX, IDC_FORMAT_FIELDS, IDC_CLEAR_FORMAT,
                 IDC_FORMAT_CONNECTOR})
    enable(id, record != nullptr);
  if (mode == kSimpleProfileMode) enable(IDC_FORMAT_CONNECTOR, false), enable(IDC_FORMAT_BOX, false);
  if (mode == kCompositeMode) enable(IDC_FORMAT_CONNECTOR, false);
  if (record) enable(IDC_FORMAT_FIELDS, mode != kCompositeMode && CCFPropHelper(this, record).HasTextFields());
  if (mode == kCompositeMode && record) FillProfiles(*record);
}

void CCondFormDlg::FillProfiles(CCondItem& record) {
  const CProfileStyle* style = ProfileStyleOf(record);
  XProject* project = m_catcher->GetProject();
  std::vector<DWORD> members;
  m_catcher->GetMemberProfiles(&members);
  m_fillingProfiles = true;
  m_profiles.DeleteAllItems();
  for (DWORD id : members) {
    XPtr<XChProfile> profile;
    if (!project || !project->GetProfile(LONG(id), &profile) || !profile) continue;
    CProfileStyle own(CProfileStyle::kAllMembers);
    profile->GetProfileStyle(own);
    auto* named = dynamic_cast<XObject*>(profile.get());
    const CString name = named ? named->GetName() : CString();
    if (DWORD(own.profileType) == kCompositeProfileType || profile.get() == m_catcher->GetOwner() ||
        own.profileType == 0 || name.IsEmpty())
      continue;
    const int row = m_profiles.InsertItem(m_profiles.GetItemCount(), name.GetString());
    m_profiles.SetItemData(row, DWORD_PTR(id));
    m_profiles.SetCheck(row, style && style->profileIds.count(int32_t(id)) != 0);
  }
  m_fillingProfiles = false;
}

void CCondFormDlg::OnConditionChanged(NMHDR* notice, LRESULT*) {
  if (m_rows.IsFilling()) return;
  const auto* change = reinterpret_cast<NMLISTVIEW*>(notice);
  if (IsCheckChange(change)) m_rows.Select(change->iItem);
  UpdateControls();
  m_preview.Invalidate();
}

void CCondFormDlg::OnProfileChanged(NMHDR* notice, LRESULT*) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(notice);
  CCondItem* record = SelectedRecord();
  CProfileStyle* style = record ? ProfileStyleOf(*record) : nullptr;
  if (m_fillingProfiles || !IsCheckChange(change) || !style || !m_catcher || !m_catcher->GetProject()) return;
  const LONG id = LONG(m_profiles.GetItemData(change->iItem));
  XPtr<XChProfile> profile;
  if (!m_catcher->GetProject()->GetProfile(id, &profile) || !profile) return;
  if (m_profiles.GetCheck(change->iItem)) style->profileIds.insert(id);
  else style->profileIds.erase(id);
  style->members |= CProfileStyle::M_PROFILE_TYPE | CProfileStyle::M_PROFILE_IDS;
}

void CCondFormDlg::OnAdd() {
  if (m_rows.Add(this, m_catcher, m_view, m_records, m_counter)) UpdateControls();
}

void CCondFormDlg::OnEdit() { m_rows.EditSelected(this, m_catcher ? m_catcher->GetProject() : nullptr, m_view); }

CString CCondFormDlg::CopyName(const CString& base, const std::vector<CString>& taken, int* clashes) {
  CString first = CondString(IDS_COND_COPY_PATTERN);
  first.Replace(u"%d", u"");
  first = FillArguments(first, {base});
  first.Replace(u"()", u"");
  CString name = first;
  *clashes = 0;
  for (bool clashed = true; clashed && *clashes <= kMaxCopies;) {
    clashed = false;
    for (const CString& text : taken) {
      if (text == name) ++*clashes, clashed = true;
      if (*clashes > 0) name = FillArguments(NumberedText(IDS_COND_COPY_PATTERN, *clashes), {base});
    }
  }
  return name;
}

void CCondFormDlg::OnCopy() {
  CCondItem* source = SelectedRecord();
  if (!source || !m_catcher) return;
  int clashes = 0;
  const CString name = CopyName(source->GetName(), m_rows.RowTexts(), &clashes);
  if (clashes > kMaxCopies) {
    AfxShowMessageBox(this, CondString(IDS_COND_COPY_LIMIT).GetString(), CondString(IDS_COND_CAPTION).GetString(),
                      MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  std::unique_ptr<CCondItem> copy(m_catcher->CreateItem(name.GetString()));
  if (!copy || !copy->formats) return;
  copy->copy = true;
  CopyFormats(*source, *copy);
  m_records.push_back(copy.release());
  m_rows.AddRow(m_records.back(), true);
  m_rows.FitColumn();
  m_rows.Select(m_rows.List().GetItemCount() - 1);
  UpdateControls();
}

void CCondFormDlg::CopyFormats(CCondItem& source, CCondItem& copy) {
  if (source.formats->condition && copy.formats->condition) {
    copy.formats->condition->expression = source.formats->condition->expression;
    copy.formats->condition->SetModified();
  }
  CCFPropHelper target(this, &copy);
  const bool labels = GetMode() == kSimpleProfileMode;
  for (const auto& [key, list] : source.formats->valueMap)
    if (key != CCondFormatSet::kBoxKey && list) list->ForEach([&, key = key](XProperty* property) { target.setFieldProp(key, property); });
  if (labels)
    for (const auto& [key, list] : source.formats->labelMap)
      if (key != CCondFormatSet::kBoxKey && list) list->ForEach([&, key = key](XProperty* property) { target.setLabelProp(key, property); });
  const auto boxOf = [](CCondFormatSet::DesignMap& map) {
    const auto box = map.find(CCondFormatSet::kBoxKey);
    return box == map.end() ? nullptr : box->second.get();
  };
  if (CStdPropList* box = boxOf(source.formats->valueMap)) target.onApply(box, eamSelection);
  if (CStdPropList* box = labels ? boxOf(source.formats->labelMap) : nullptr) target.onApply(box, EApplyMode(9));
}

void CCondFormDlg::OnDelete() {
  CCondItem* record = SelectedRecord();
  m_preview.SetRecord(nullptr);
  if (record && !m_rows.DeleteSelected(this, m_records, m_counter)) m_preview.SetRecord(record);
  UpdateControls();
  m_preview.Invalidate();
}

void CCondFormDlg::OnFormatBox() {
  CCondItem* record = SelectedRecord();
  if (!record) return;
  CCFPropHelper helper(this, record);
  FillBoxList(helper, *record, kBoxKinds);
  helper.ClearChanged();
  DoXPropSheetModal(&helper.BoxList(), this, 0, IDS_COND_BOX_TITLE, nullptr, 0, false, false);
  if (!helper.IsChanged()) return;
  record->changed |= CCondItem::kBoxChanged;
  m_preview.Invalidate();
}

void CCondFormDlg::OnFormatConnector() {
  CCondItem* record = SelectedRecord();
  if (!record) return;
  CCFPropHelper helper(this, record);
  FillBoxList(helper, *record, kConnectorKinds);
  helper.ClearChanged();
  DoXConectorsProp(&helper.BoxList(), this);
  if (!helper.IsChanged()) return;
  record->changed |= CCondItem::kConnectorChanged;
  m_preview.Invalidate();
}

void CCondFormDlg::OnFormatFields() {
  CCondItem* record = SelectedRecord();
  if (!record || !m_catcher) return;
  CCFPropHelper helper(this, record);
  const XPtr<XChFieldDef> field = helper.FirstTextField();
  if (!field) return;
  const bool simpleProfile = GetMode() == kSimpleProfileMode;
  CStdPropList list;
  const EXProperty* kinds = nullptr;
  for (LONG i = XGetFieldPropIds(&kinds, field->GetType()) - 1; i >= 0; --i) {
    if (simpleProfile && kinds[i] == XP_TEXT_SHADOW) continue;
    XPtr<XProperty> property;
    if (XCreateProp(&property, kinds[i]) && helper.getFieldProp(field->GetId(), property.get())) list.Add(property.get());
  }
  if (simpleProfile) {
    XPtr<XProperty> item;
    if (XCreateProp(&item, XP_PROFILE_ITEM) && helper.getFieldProp(field->GetId(), item.get())) list.Add(item.get());
  }
  helper.ClearChanged();
  std::set<long> selection(record->fieldSelection.begin(), record->fieldSelection.end());
  DoXFormatFieldsModal(&helper, &list, selection, this);
  if (!helper.IsChanged()) return;
  record->changed |= CCondItem::kFieldsChanged;
  m_preview.Invalidate();
}

void CCondFormDlg::OnClearFormat() {
  CCondItem* record = SelectedRecord();
  if (!record) return;
  if (GetMode() == kSimpleProfileMode) record->changed = CCondItem::kFieldsChanged;
  else if (CCFClearDlg(this, &record->changed).DoModal() != IDOK) return;
  const DWORD flags = record->changed;
  for (auto& [key, list] : record->formats->valueMap) {
    if (!list) continue;
    list->ForEach([&, key = key](XProperty* property) {
      const EXProperty kind = property->GetPropId();
      const bool clear = key != CCondFormatSet::kBoxKey ? (flags & CCondItem::kFieldsChanged) != 0
                         : IsOneOf(kind, kBoxKinds)       ? (flags & CCondItem::kBoxChanged) != 0
                                                          : IsOneOf(kind, kConnectorKinds) && (flags & CCondItem::kConnectorChanged) != 0;
      if (clear) property->SetMembers(0);
    });
  }
  record->changed = 0;
  m_preview.Invalidate();
}

void CCondFormDlg::OnOK() {
  m_rowOrder = m_rows.TakeRowOrder();
  EndDialog(IDOK);
}

void CCondFormDlg::OnItemsChanged(XUpdator* updator) {
  RetypeConditions(m_records, m_catcher ? m_catcher->GetProject() : nullptr, updator);
}
