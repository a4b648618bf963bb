#include "sheets/designer/BoxLayout6Ctrl.h"

#include <QAbstractButton>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QResizeEvent>
#include <QWidget>
#include <iterator>
#include <vector>

#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/RegSettings.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "sheets/designer/BoxLayoutOptions.h"
#include "sheets/designer/ColumnsDlg.h"
#include "sheets/designer/HotspotPropDlg.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "VLZtxx/utils/DefaultStyles.h"

namespace {

constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kBoxLayoutItems[] = {
    {EDlgItemKind::Text, 4559, u"Mode:", 7, 5, 40, 8, 0},
    {EDlgItemKind::Button, CBoxLayout6Ctrl::IDC_SELECT_TOOL, u"Select", 7, 15, 40, 14, kPush},
    {EDlgItemKind::Button, CBoxLayout6Ctrl::IDC_INSET_LINE_TOOL, u"Insert centered line", 50, 15, 40, 14, kPush},
    {EDlgItemKind::Button, CBoxLayout6Ctrl::IDC_LINE_TOOL, u"Insert line", 93, 15, 40, 14, kPush},
    {EDlgItemKind::ListView, CBoxLayout6Ctrl::IDC_FIELDS, u"", 7, 34, 73, 150,
     LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS | WS_TABSTOP},
    {EDlgItemKind::Text, CBoxLayout6Ctrl::IDC_DRAG_BAR, u"", 80, 34, 9, 150, 0},
    {EDlgItemKind::Text, CBoxLayout6Ctrl::IDC_PREVIEW, u"Preview size", 90, 34, 223, 150, 0},
    {EDlgItemKind::Button, CBoxLayout6Ctrl::IDC_LAYOUT_OPTIONS, u"&Layout Options...", 113, 190, 64, 14, kPush},
    {EDlgItemKind::Button, CBoxLayout6Ctrl::IDC_CELL_FORMAT, u"&Cell Format...", 181, 190, 64, 14, kPush | WS_DISABLED},
    {EDlgItemKind::Button, CBoxLayout6Ctrl::IDC_HOTSPOTS, u"&Hotspots...", 249, 190, 64, 14, kPush},
};
constexpr DLGTEMPLATE kBoxLayoutTemplate = {CBoxLayout6Ctrl::IDD, u"Box Layout", WS_CHILD | WS_CAPTION, 320, 210,
                                            u"MS Shell Dlg", 8, kBoxLayoutItems, std::size(kBoxLayoutItems)};

// The boxes' layout record tells a multi-record box by this flag under this member.
constexpr LONG kMultiRecordMember = CPosLayout::M_MULTI_RECORD;
constexpr DWORD kMultiRecordFlag = CPosLayout::F_MULTI_RECORD;

XPtr<vlxl6::ILSBoxLayout> layoutOf(const XPtr<vlx::XObj>& object) { return XPtr<vlxl6::ILSBoxLayout>(object.get()); }

// A grid needs a row and a column to be designed in; a sub-box has no rows beside it.
void raiseEmptyCounts(vlxl6::ILSBoxLayout* entry, bool withAreas) {
  if (!entry) return;
  if (designer::RowCount(entry, 0) == 0) entry->InsertRow(0, 0);
  if (designer::ColumnCount(entry) == 0) entry->InsertColumn(0);
  if (!withAreas) return;
  if (designer::RowCount(entry, -4) == 0) entry->InsertRow(0, -4);
  if (designer::RowCount(entry, -2) == 0) entry->InsertRow(0, -2);
}

// The tooltips of the page's buttons.
constexpr std::pair<int, UINT> kButtonTips[] = {
    {CBoxLayout6Ctrl::IDC_SELECT_TOOL, 4591},    {CBoxLayout6Ctrl::IDC_INSET_LINE_TOOL, 4592},
    {CBoxLayout6Ctrl::IDC_LINE_TOOL, 4595},      {CBoxLayout6Ctrl::IDC_LAYOUT_OPTIONS, 4449},
    {CBoxLayout6Ctrl::IDC_CELL_FORMAT, 4487},    {CBoxLayout6Ctrl::IDC_HOTSPOTS, 4635},
};

QPixmap resourcePicture(UINT id) {
  QImage image;
  return LoadResourceImage(nullptr, MAKEINTRESOURCEW(id), RT_BITMAP, image) ? QPixmap::fromImage(image) : QPixmap();
}

// The pictures of a button in the order up, down, focus, disabled; one picture serves every state.
void showPictures(CWnd* button, std::initializer_list<UINT> pictures, bool enabled) {
  auto* face = button ? qobject_cast<QAbstractButton*>(button->GetSafeHwnd()) : nullptr;
  if (!face) return;
  const std::vector<UINT> ids(pictures);
  QIcon icon;
  if (ids.size() == 1) {
    icon.addPixmap(resourcePicture(ids[0]), QIcon::Normal);
    icon.addPixmap(resourcePicture(ids[0]), QIcon::Disabled);
  } else {
    icon.addPixmap(resourcePicture(ids[0]), QIcon::Normal);
    icon.addPixmap(resourcePicture(ids[2]), QIcon::Active);
    icon.addPixmap(resourcePicture(ids[3]), QIcon::Disabled);
  }
  face->setIcon(icon);
  face->setIconSize(QSize(16, 16));
  face->setText(QString());
  button->EnableWindow(enabled);
}

// A page's window tells no one of its new size: the sheet grows it behind the page's back.
class CPageSizeWatch : public QObject {
public:
  explicit CPageSizeWatch(CWnd& page) : m_page(page) { page.GetSafeHwnd()->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && watched == m_page.GetSafeHwnd()) {
      const QSize size = static_cast<QResizeEvent*>(event)->size();
      m_page.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(size.width()), WORD(size.height())));
    }
    return false;
  }

private:
  CWnd& m_page;
};

}  // namespace

BEGIN_MESSAGE_MAP(CBoxLayout6Ctrl, CXBasePropPage)
ON_COMMAND_RANGE(CBoxLayout6Ctrl::IDC_LINE_TOOL, CBoxLayout6Ctrl::IDC_SELECT_TOOL, OnTool)
ON_BN_CLICKED(CBoxLayout6Ctrl::IDC_HOTSPOTS, OnHotspots)
ON_BN_CLICKED(CBoxLayout6Ctrl::IDC_CELL_FORMAT, OnCellFormat)
ON_BN_CLICKED(CBoxLayout6Ctrl::IDC_LAYOUT_OPTIONS, OnLayoutOptions)
ON_WM_SIZE()
END_MESSAGE_MAP()

CBoxLayout6Ctrl::CBoxLayout6Ctrl(XProperty* layouts, XProperty* posLayout, bool singleRecord, bool noMultiRecord,
                                 bool startOnSubBox)
    : CXBasePropPage(kBoxLayoutTemplate),
      m_layouts(layouts),
      m_posLayout(posLayout),
      m_singleRecord(singleRecord || noMultiRecord),
      m_noMultiRecord(noMultiRecord),
      m_startOnSubBox(startOnSubBox),
      m_inches(InternationalOption(u"iMeasure") != CString(u"0")) {
  m_shown = m_singleRecord ? kSingle : startOnSubBox ? kSubBox : kMulti;
  m_initialMultiRecord = multiRecordValue();
  setShowsSubBoxCheck(true);
}

CBoxLayout6Ctrl::~CBoxLayout6Ctrl() = default;

CBoxLayout6Ctrl* CBoxLayout6Ctrl::ForBoxes(XProperty* layouts, XProperty* posLayout, bool conditional) {
  XPtr<XProperty> copy;
  if (layouts) layouts->Duplicate(&copy);
  const auto* record = dynamic_cast<CPosLayout*>(posLayout);
  const bool multi = record && (record->members & kMultiRecordMember) && (record->flags & kMultiRecordFlag);
  return new CBoxLayout6Ctrl(copy ? copy.get() : layouts, posLayout, !multi, false, conditional);
}

bool CBoxLayout6Ctrl::HasLayout(XProperty* layouts) {
  const auto* record = dynamic_cast<CL6PosStyle*>(layouts);
  return record && layoutOf(record->layout);
}

void CBoxLayout6Ctrl::buildLayouts() {
  auto* record = dynamic_cast<CL6PosStyle*>(m_layouts.get());
  if (!record) return;
  XPtr<vlxl6::ILSBoxLayout> shared = layoutOf(record->layout), multi = layoutOf(record->layout2);
  // The boxes' own layout belongs to their project; a working copy is no project's object yet.
  if (shared) m_project = XGetProject(static_cast<vlx::XObj*>(shared.get()));
  if (shared && shared->CreateSingleCopy(&m_entries[kSingle]) && m_entries[kSingle])
    record->layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(m_entries[kSingle].get()));
  // The multi-record copies only for a multi-record box: each copy is a new layout of the project.
  if (!m_singleRecord) buildMultiRecord();
  raiseEmptyCounts(m_entries[kSingle].get(), true);
  if (!m_entries[m_shown]) m_shown = kSingle;
}

bool CBoxLayout6Ctrl::buildMultiRecord() {
  auto* record = dynamic_cast<CL6PosStyle*>(m_layouts.get());
  if (!record || m_entries[kMulti]) return record && m_entries[kMulti];
  XPtr<vlxl6::ILSBoxLayout> shared = layoutOf(record->layout), multi = layoutOf(record->layout2);
  // The single-record entry has replaced the boxes' layout by now; the multi-record one comes
  // from the boxes' own multi-record layout when they have one.
  vlxl6::ILSBoxLayout* from = multi ? multi.get() : shared.get();
  if (!from || !from->CreateMultiRecord(&m_entries[kMulti], false) || !m_entries[kMulti]) return false;
  record->layout2 = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(m_entries[kMulti].get()));
  XPtr<vlxl6::ILSItem> subBox;
  if (m_entries[kMulti]->GetTemplate(designer::kSubBoxItem, &subBox) && subBox)
    m_entries[kSubBox] = XPtr<vlxl6::ILSBoxLayout>(subBox.get());
  raiseEmptyCounts(m_entries[kMulti].get(), true);
  raiseEmptyCounts(m_entries[kSubBox].get(), false);
  return true;
}

BOOL CBoxLayout6Ctrl::OnInitDialog() {
  CXBasePropPage::OnInitDialog();
  return TRUE;
}

BOOL CBoxLayout6Ctrl::OnSetActive() {
  // The canvas is the page's preview.
  if (m_owner) m_owner->showPreview(false);
  const BOOL shown = CXBasePropPage::OnSetActive();
  if (!m_canvas) build();
  m_canvas->HidePictureButton();
  return shown;
}

BOOL CBoxLayout6Ctrl::OnKillActive() {
  if (m_owner) m_owner->showPreview(true);
  passSubBoxScope();
  return CXBasePropPage::OnKillActive();
}

void CBoxLayout6Ctrl::passSubBoxScope() {
  if (IXBoxPropHelper* helper = pictureHelper())
    helper->setApplyMode(isSubBoxScope() && m_owner ? m_owner->getSubBoxScope() : -1);
}

bool CBoxLayout6Ctrl::takeSingleLayout(XProperty* layouts) {
  auto* record = dynamic_cast<CL6PosStyle*>(layouts);
  XPtr<vlxl6::ILSBoxLayout> from = record ? layoutOf(record->layout) : nullptr, copy;
  if (!from || !from->CreateSingleCopy(&copy) || !copy) return false;
  record->layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(copy.get()));
  m_entries[kSingle] = copy;
  raiseEmptyCounts(copy.get(), true);
  switchLayout(kSingle, true);
  return true;
}

template <class Read>
void CBoxLayout6Ctrl::takeFieldProps(Read read) {
  IXBoxPropHelper* helper = pictureHelper();
  XPtr<XIterator> fields;
  if (!helper || !helper->enumFieldDefs(&fields) || !fields) return;
  for (XPtr<vlx::XObj> entry; fields->GetNext(&entry) && entry;) {
    auto* def = dynamic_cast<XChFieldDef*>(entry.get());
    if (!def) continue;
    std::vector<EXProperty> kinds{XP_TEXT, XP_TEXT_SHADOW};
    if ((def->GetSchema() & 0xFF) == (efsPicture & 0xFF)) kinds.insert(kinds.begin(), {XP_IMAGE, XP_IMAGE_SHADOW});
    for (const EXProperty kind : kinds) {
      XPtr<XProperty> property;
      if (XCreateProp(&property, kind) && property && read(*helper, *def, property.get()))
        helper->setFieldProp(def->GetId(), property.get());
    }
  }
}

void CBoxLayout6Ctrl::useSelection(XProperty* property) {
  if (!m_canvas) {
    m_pendingSelection = XPtr<XProperty>(property);
    return;
  }
  // The selection's own property stays as it is: the page edits a copy.
  XPtr<XProperty> copy;
  if (!property || property->GetPropId() != XP_L6_POS || !property->Duplicate(&copy) || !copy) return;
  if (!takeSingleLayout(copy.get())) return;
  m_layouts = copy;
  // The multi-record copies were made from the layouts the page held before.
  m_entries[kMulti] = nullptr;
  m_entries[kSubBox] = nullptr;
  if (!m_singleRecord) buildMultiRecord();
  takeFieldProps([](IXBoxPropHelper& helper, XChFieldDef& def, XProperty* into) {
    return helper.getFieldPropOf(def.GetId(), into);
  });
  setDirty(true);
}

// The boxes' default layout, and each field's text and text shadow as the field defines them
// (empty for a field without properties).
void CBoxLayout6Ctrl::clearFormat() {
  IXBoxPropHelper* helper = pictureHelper();
  XPtr<vlxl6::ILSBoxLayout> defaults;
  if (m_canvas && helper && helper->getBoxLayout(&defaults) && defaults)
    if (auto* into = dynamic_cast<CL6PosStyle*>(m_layouts.get())) {
      const XPtr<vlx::XObj> before = into->layout;
      into->layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(defaults.get()));
      if (!takeSingleLayout(m_layouts.get())) into->layout = before;
    }
  takeFieldProps([](IXBoxPropHelper&, XChFieldDef& def, XProperty* into) {
    if (into->GetPropId() != XP_TEXT && into->GetPropId() != XP_TEXT_SHADOW) return false;
    if (!GetObjectProp(&def, into)) into->SetMembers(0);
    return true;
  });
  setDirty(true);
}

// The copies are made once the page is first shown: a sheet that never shows it leaves the
// project as it was.
void CBoxLayout6Ctrl::build() {
  buildLayouts();
  m_list.SubclassDlgItem(IDC_FIELDS, this);
  CRect preview;
  GetDlgItem(IDC_PREVIEW)->GetWindowRect(&preview);
  ScreenToClient(reinterpret_cast<POINT*>(&preview.left));
  ScreenToClient(reinterpret_cast<POINT*>(&preview.right));
  GetDlgItem(IDC_PREVIEW)->ShowWindow(SW_HIDE);
  m_canvas = std::make_unique<CLabel6Form>(m_entries[m_shown].get(), &m_drags, this);
  m_canvas->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, preview, this, UINT(-1));
  m_canvas->OnInitialUpdate();
  m_list.setCanvas(m_canvas.get());
  fillList();
  updateButtons();
  m_dragBar.SubclassDlgItem(IDC_DRAG_BAR, this);
  m_placement = std::make_unique<designer::CBoxLayoutPlacement>(
      *this, m_dragBar, m_list, *m_canvas,
      std::array<CWnd*, 3>{GetDlgItem(IDC_CELL_FORMAT), GetDlgItem(IDC_HOTSPOTS), GetDlgItem(IDC_LAYOUT_OPTIONS)});
  m_sizeWatch = std::make_unique<CPageSizeWatch>(*this);
  if (XPtr<XProperty> pending = m_pendingSelection) {
    m_pendingSelection = nullptr;
    useSelection(pending.get());
  }
  for (const auto& [id, tip] : kButtonTips) {
    CString text;
    AfxLoadString(tip, text);
    if (CWnd* button = GetDlgItem(id)) button->GetSafeHwnd()->setToolTip(QString::fromUtf16(text.GetString()));
  }
}

void CBoxLayout6Ctrl::updateToolBitmaps() {
  if (!m_canvas) return;
  const int tool = m_canvas->GetToolMode();
  const bool subBox = m_shown == kSubBox;
  if (tool == CLabel6Form::kSelectTool)
    showPictures(GetDlgItem(IDC_SELECT_TOOL), {4944}, true);
  else
    showPictures(GetDlgItem(IDC_SELECT_TOOL), {4561, 4944, 4943, 4942}, true);
  if (subBox)
    showPictures(GetDlgItem(IDC_LINE_TOOL), {4945}, false);
  else if (tool == CLabel6Form::kFullLineTool)
    showPictures(GetDlgItem(IDC_LINE_TOOL), {4941}, true);
  else
    showPictures(GetDlgItem(IDC_LINE_TOOL), {4432, 4941, 4940, 4945}, true);
  if (subBox)
    showPictures(GetDlgItem(IDC_INSET_LINE_TOOL), {4946}, false);
  else if (tool == CLabel6Form::kInsetLineTool)
    showPictures(GetDlgItem(IDC_INSET_LINE_TOOL), {4948}, true);
  else
    showPictures(GetDlgItem(IDC_INSET_LINE_TOOL), {4434, 4948, 4947, 4946}, true);
}

int& CBoxLayout6Ctrl::rememberedBarX() {
  static int x = 0;
  return x;
}

void CBoxLayout6Ctrl::OnSize(UINT kind, int cx, int cy) {
  if (!m_placement) return;
  if (kind == SIZE_DRAGBAR)
    m_placement->PlaceAroundBar();
  else
    m_placement->Place(cx, cy);
  if (m_rememberBar) rememberedBarX() = m_placement->BarX();
  Invalidate();
}

void CBoxLayout6Ctrl::onSheetInitialized() {
  if (m_placement && rememberedBarX() > 0) m_placement->MoveBarTo(rememberedBarX());
  m_rememberBar = true;
}

void CBoxLayout6Ctrl::fillList() {
  const bool multi = m_shown != kSingle;
  m_list.FillFromLayouts(m_entries[multi ? kMulti : kSingle].get(), m_shown == kMulti ? m_entries[kSubBox].get() : nullptr);
}

void CBoxLayout6Ctrl::switchLayout(int index, bool forced) {
  if (index < kSingle || index > kSubBox || !m_entries[index] || (index == m_shown && !forced)) return;
  m_shown = index;
  if (index == kSubBox) m_canvas->SetToolMode(CLabel6Form::kSelectTool);
  m_canvas->ChangeLayout(m_entries[index].get());
  m_canvas->CalcLayout(false);
  m_canvas->UpdateScrollSizes();
  fillList();
  m_canvas->Invalidate();
  m_canvas->UpdateWindow();
  updateButtons();
  updateSubBoxCheck();
}

void CBoxLayout6Ctrl::showSubBoxProperties(bool on) { switchLayout(on ? kSubBox : kMulti, false); }

void CBoxLayout6Ctrl::updateButtons() {
  if (!m_canvas || !GetDlgItem(IDC_HOTSPOTS)) return;
  const int needed = 1 + (m_canvas->hasSelectedFilledLayout() ? 1 : 0);
  const bool cells = m_canvas->getSelectedItemsCount() >= needed;
  GetDlgItem(IDC_CELL_FORMAT)->EnableWindow(cells);
  GetDlgItem(IDC_HOTSPOTS)->EnableWindow(cells);
  updateToolBitmaps();
}

void CBoxLayout6Ctrl::OnTool(UINT id) {
  if (!m_canvas) return;
  m_canvas->SetToolMode(id == IDC_SELECT_TOOL ? CLabel6Form::kSelectTool
                        : id == IDC_INSET_LINE_TOOL ? CLabel6Form::kInsetLineTool
                                                    : CLabel6Form::kFullLineTool);
  updateToolBitmaps();
}

void CBoxLayout6Ctrl::OnHotspots() {
  if (!m_canvas || !m_entries[m_shown]) return;
  XIFHolder* holder = m_project ? m_project->GetIFHolder() : nullptr;
  XChartApp* app = holder ? holder->getApp() : nullptr;
  CHotspotPropDlg dialog(m_project, app ? app->getIProfile() : nullptr, m_canvas->Selection(), m_canvas.get());
  if (dialog.DoModal() == IDOK) setDirty(true);
}

void CBoxLayout6Ctrl::formatCells(int pageType) {
  if (!m_canvas) return;
  CL6LabelPropHelper helper(this, pictureHelper(), this);
  CStdPropList list;
  list.SetEvent(&helper);
  m_canvas->FormatSelection(list, [&](vlxl6::ILSItem* item) { helper.CollectPictureState(item); }, UINT(pageType));
  list.ClearEvent();
  setDirty(true);
}

XPtr<vlxpu::IPUPicture> CBoxLayout6Ctrl::fieldPicture(LONG fieldId) {
  auto* pictures = dynamic_cast<IXImgPropHelper*>(m_owner ? m_owner->getSink() : nullptr);
  CZtImageStyle unused;
  return pictures && fieldId >= 0 ? pictures->getFieldPicture(fieldId, unused) : nullptr;
}

IXBoxPropHelper* CBoxLayout6Ctrl::pictureHelper() {
  return dynamic_cast<IXBoxPropHelper*>(m_owner ? m_owner->getSink() : nullptr);
}

void CBoxLayout6Ctrl::applyFormat(CStdPropList* list, EApplyMode mode) {
  if (!m_canvas) return;
  m_canvas->ApplyFormatToItems(list, int(mode));
  setDirty(true);
}

void CBoxLayout6Ctrl::repaintCanvas() {
  if (!m_canvas) return;
  m_canvas->Invalidate();
  m_canvas->UpdateWindow();
}

CXBasePropPage* CBoxLayout6Ctrl::createOptionsPage() {
  return m_canvas ? new CBoxLayoutOptions(m_canvas->Selection(), *m_canvas) : nullptr;
}

void CBoxLayout6Ctrl::OnLayoutOptions() {
  if (!m_canvas) return;
  CColumnsDlg dialog(*m_canvas, *this, m_shown == kSubBox, this, {m_posLayout.get(), m_singleRecord, m_noMultiRecord});
  if (dialog.DoModal() != IDOK) return;
  if (dialog.multiRecordChanged()) takeRecordMode(dialog.singleRecordResult());
  setDirty(true);
  m_canvas->HidePictureButton();
  m_canvas->Invalidate();
}

bool CBoxLayout6Ctrl::doApply() {
  if (!isDirty() || !m_canvas) return true;
  m_layouts->SetMembers(CL6PosStyle::M_LAYOUT | CL6PosStyle::M_LAYOUT2);
  // What the user dragged on the canvas goes into the shown layout's style.
  const CL6BoxLayoutStyle& dragged = m_canvas->Style();
  CL6BoxLayoutStyle written(dragged.members & (CL6BoxLayoutStyle::M_COLUMNS | CL6BoxLayoutStyle::M_LEFT_MARGIN |
                                               CL6BoxLayoutStyle::M_TOP_MARGIN | CL6BoxLayoutStyle::M_RIGHT_MARGIN |
                                               CL6BoxLayoutStyle::M_BOTTOM_MARGIN));
  written.margins = dragged.margins;
  written.columnMode = dragged.columnMode;
  written.columnWidths = dragged.columnWidths;
  if (written.members && m_entries[m_shown]) m_entries[m_shown]->SetStyle(&written);
  passSubBoxScope();
  return true;
}

// The boxes' layout record goes with the multi-record member only, and only when the user changed
// it; the sizing page hands on the record's other members, into the same entry of the list.
bool CBoxLayout6Ctrl::fillApplyList(CStdPropList* list) {
  if (!list) return true;
  if (m_layouts) list->AddCopy(m_layouts.get());
  if (!m_posLayout || multiRecordValue() == m_initialMultiRecord) return true;
  if (XProperty* held = list->Find(XP_POS_LAYOUT)) {
    held->CompleteFrom(*m_posLayout, kMultiRecordMember);
    return true;
  }
  XPtr<XProperty> copy;
  if (m_posLayout->Duplicate(&copy) && copy) {
    copy->SetMembers(kMultiRecordMember);
    list->Add(copy.get());
  }
  return true;
}

int CBoxLayout6Ctrl::multiRecordValue() const {
  const auto* record = dynamic_cast<const CPosLayout*>(m_posLayout.get());
  if (!record || m_noMultiRecord) return 0;
  if (!(record->members & kMultiRecordMember)) return 2;
  return (record->flags & kMultiRecordFlag) ? 1 : 0;
}

// The boxes become single- or multi-record boxes; the page shows the layout that they now use.
void CBoxLayout6Ctrl::takeRecordMode(bool singleRecord) {
  auto* record = dynamic_cast<CPosLayout*>(m_posLayout.get());
  if (!record) return;
  const bool changed = singleRecord != m_singleRecord;
  m_singleRecord = singleRecord;
  record->members |= kMultiRecordMember;
  if (singleRecord) {
    record->flags &= ~kMultiRecordFlag;
    // Sub-boxes are what the sheet applies to now, and single-record boxes have none.
    if (isSubBoxScope() && m_owner)
      if (CWnd* apply = m_owner->GetDlgItem(CXNewPropSheet::IDC_APPLY)) apply->ShowWindow(SW_HIDE);
  } else {
    record->flags |= kMultiRecordFlag;
  }
  if (!changed) return;
  if (!singleRecord && !buildMultiRecord()) return;
  switchLayout(singleRecord ? kSingle : kMulti, false);
  updateSubBoxCheck();
}

void CBoxLayout6Ctrl::updateSubBoxCheck() {
  CXBasePropPage::updateSubBoxCheck();
  CWnd* check = m_owner ? m_owner->GetDlgItem(CXNewPropSheet::IDC_SHOW_SUB_BOX) : nullptr;
  if (!check) return;
  check->EnableWindow(m_shown != kSingle);
  CButton(check->GetSafeHwnd()).SetCheck(m_shown == kSubBox ? BST_CHECKED : BST_UNCHECKED);
}
