// The chart view's command map: one table, built on first use, whose base is the view base's map.
// Lookup takes the first entry that fits, so an id may carry a command entry and an update entry.
// Commands whose features come later stay in the map, disabled, through LaterFeatureCommands.
#include <algorithm>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZtCommon/TextMarks.h"
#include "controllers/MoveControllers.h"
#include "controllers/NewPositionControllers.h"
#include "controllers/SelectController.h"
#include "controllers/TextEditController.h"
#include "controllers/ZTController.h"
#include "document/ZTEditSelection.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "ZTViewCtrl/FindHolder.h"
#include "platform/ui/Keyboard.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XUpdator.h"

namespace {

// Commands and their select targets.
struct CSelectTargetRow {
  UINT id;
  int target;
};
constexpr CSelectTargetRow kSelectTargets[] = {
    {159, 1},   {32958, 2},  {32959, 3},  {32962, 4},  {32961, 6},  {32910, 7},  {32957, 8},  {155, 9},
    {156, 10},  {157, 11},   {158, 12},   {32963, 13}, {32967, 14}, {164, 15},   {32965, 16}, {160, 17},
    {162, 18},  {163, 19},   {161, 20},   {33172, 21}, {33196, 22}, {33204, 23},
};

// Commands that choose a tool, and its kind.
struct CToolRow {
  UINT id;
  int kind;
  // Switched at once before the request is posted.
  bool sendFirst = false;
};
constexpr CToolRow kToolCommands[] = {
    {251, 0},  {32817, 1}, {341, 2},  {33181, 4, true}, {32800, 7}, {32801, 8}, {346, 9},  {188, 13}, {185, 14},
    {186, 15}, {246, 16},  {247, 17}, {195, 18},        {254, 19},  {252, 20},  {253, 21}, {199, 22}, {250, 23},
    {249, 24}, {248, 25}, {33179, 26}, {33109, 27},
};

constexpr UINT kSelectToolCommand = 251;

// The keys that insert a box at the hot box, and the kind of the position tool that does it.
constexpr CToolRow kInsertionKeys[] = {{33076, 15}, {33077, 13}, {33078, 14}, {33079, 17}, {33081, 16}};
// The position tools, which insert at the hot box at once when chosen with Ctrl.
constexpr int kFirstPositionTool = 13, kLastPositionTool = 17;
constexpr int kPersonsTool = 1;

// Commands that go to the current tool: its operation and its enable test.
struct CForwardRow {
  UINT id;
  void (CZTController::*run)();
  bool (CZTController::*enabled)() const;
};
const CForwardRow kForwarded[] = {
    {459, &CZTController::EditText, &CZTController::CanEditText},
    {33161, &CZTController::EditText, nullptr},
    {462, &CZTController::EditPicture, &CZTController::CanEditPicture},
    {32813, &CZTController::EditHyperlink, &CZTController::CanEditHyperlink},
    {33218, &CZTController::EditHyperlink, &CZTController::CanEditHyperlink},
    {32814, &CZTController::OpenHyperlink, &CZTController::CanOpenHyperlink},
    {33088, &CZTController::CopyHyperlink, &CZTController::CanCopyHyperlink},
    {32921, &CZTController::CopyBoxContents, &CZTController::CanCopyBoxData},
    {32899, &CZTController::CopyBoxFormat, &CZTController::CanCopyBoxData},
    {33031, &CZTController::FormatDate, &CZTController::CanFormatDate},
    {32990, &CZTController::FormatDateOfText, &CZTController::CanFormatDateOfText},
    {198, &CZTController::InsertComment, &CZTController::CanInsertComment},
    {33250, &CZTController::EditComment, &CZTController::CanEditComment},
    {33248, &CZTController::DeleteComment, &CZTController::CanEditComment},
    {33259, &CZTController::ShowComment, &CZTController::CanEditComment},
    {135, &CZTController::SortSelection, &CZTController::CanSortSelection},
};

const CForwardRow* ForwardRowOf(UINT id) {
  for (const CForwardRow& row : kForwarded)
    if (row.id == id) return &row;
  return nullptr;
}

// The drawing-order commands of the selected free objects.
struct COrderRow {
  UINT id;
  bool toFront;
  bool oneStep;
};
constexpr COrderRow kOrderCommands[] = {{382, true, false}, {383, false, false}, {32911, true, true}, {32912, false, true}};
constexpr UINT kHideObjects = 418, kShowObjects = 419;

// The restructuring commands: their step name and mode flag.
struct CRestructureRow {
  UINT id;
  UINT stepName;
  int mode;
};
constexpr CRestructureRow kRestructure[] = {
    {33143, IDS_STEP_GROUP_LEFT, CZTModel::kGroupLeft},    {33144, IDS_STEP_GROUP_RIGHT, CZTModel::kGroupRight},
    {33145, IDS_STEP_DEMOTE_LEFT, CZTModel::kDemoteLeft},  {33146, IDS_STEP_DEMOTE_RIGHT, CZTModel::kDemoteRight},
    {33147, IDS_STEP_PROMOTE, CZTModel::kPromote},         {33148, IDS_STEP_UNGROUP, CZTModel::kUngroup},
    {33149, IDS_STEP_DEMOTE_BOX, CZTModel::kDemoteBox},    {33150, IDS_STEP_PROMOTE_BOX, CZTModel::kPromoteBox},
};

const CRestructureRow* RestructureRowOf(UINT id) {
  for (const CRestructureRow& row : kRestructure)
    if (row.id == id) return &row;
  return nullptr;
}

// The first step's name of a list of undo or redo steps; empty for none.
CString FirstStepName(XIterator* steps) {
  XPtr<vlx::XObj> step;
  if (!steps || !steps->GetNext(&step)) return CString();
  auto* doing = dynamic_cast<XChDoing*>(step.get());
  return doing && doing->GetName() ? CString(doing->GetName()) : CString();
}

}  // namespace

// The table's rows.
struct CZentaraViewMap {
  using V = CZentaraView;
  std::vector<AFX_MSGMAP_ENTRY> entries;

  template <auto F>
  void command(UINT id) {
    entries.push_back({WM_COMMAND, CN_COMMAND, id, id, nullptr, &AfxThunk::Command<F>});
  }
  template <auto F>
  void range(UINT first, UINT last) {
    entries.push_back({WM_COMMAND, CN_COMMAND, first, last, nullptr, &AfxThunk::CommandRange<F>});
  }
  template <auto F>
  void update(UINT id) {
    entries.push_back({WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, nullptr, &AfxThunk::UpdateUI<F>});
  }
  template <auto F>
  void updateRange(UINT first, UINT last) {
    entries.push_back({WM_COMMAND, CN_UPDATE_COMMAND_UI, first, last, nullptr, &AfxThunk::UpdateUI<F>});
  }
  template <auto F>
  void message(UINT number) {
    entries.push_back({number, 0, 0, 0, nullptr, &AfxThunk::Message<F>});
  }
  void add(const AFX_MSGMAP_ENTRY& entry) { entries.push_back(entry); }

  void build() {
    // Printing and the deferred call come first.
    message<&V::OnDeferredCall>(kDeferredCallMessage);
    command<&V::OnFilePrint>(57607);
    command<&V::OnFilePrintDirect>(57608);
    command<&V::OnFilePrintPreview>(57609);
    command<&V::OnFilePrintSetup>(57606);
    command<&V::OnRedraw>(291);
    range<&V::OnPublishCommand>(302, 306);
    range<&V::OnPublishCommand>(32874, 32874);
    // Edit
    command<&V::OnUndo>(33092);
    update<&V::OnUpdateUndo>(33092);
    command<&V::OnRedo>(33093);
    update<&V::OnUpdateRedo>(33093);
    command<&V::OnCut>(57635);
    update<&V::OnUpdateCut>(57635);
    command<&V::OnCopy>(57634);
    update<&V::OnUpdateCopy>(57634);
    command<&V::OnPaste>(57637);
    update<&V::OnUpdatePaste>(57637);
    command<&V::OnDelete>(150);
    update<&V::OnUpdateDelete>(150);
    // Select
    command<&V::OnSelectAll>(154);
    update<&V::OnUpdateSelectAll>(154);
    for (const CSelectTargetRow& row : kSelectTargets) range<&V::OnSelectTarget>(row.id, row.id);
    for (UINT id : {155u, 156u, 157u, 158u, 32957u, 33204u, 161u}) update<&V::OnUpdateNotMasterPage>(id);
    update<&V::OnUpdateActiveBox>(32967);
    update<&V::OnUpdateActiveBox>(160);
    update<&V::OnUpdatePeers>(159);
    update<&V::OnUpdateHiddenBoxes>(32963);
    update<&V::OnUpdateConnectingLines>(162);
    update<&V::OnUpdateFreeObjects>(32910);
    update<&V::OnUpdateFreeLines>(32962);
    update<&V::OnUpdateAuxLines>(32961);
    update<&V::OnUpdateHiddenConnectingLines>(163);
    update<&V::OnUpdatePositionsWithAnchored>(32965);
    update<&V::OnUpdateSimilarFormatting>(33172);
    update<&V::OnUpdateAnchoredObjects>(164);
    update<&V::OnUpdateShapes>(32958);
    update<&V::OnUpdateFreeImages>(32959);
    update<&V::OnUpdateLockedBoxes>(33196);
    // View
    range<&V::OnShowLevels>(V::kFirstLevelCommand, V::kLastLevelCommand);
    updateRange<&V::OnUpdateShowLevels>(V::kFirstLevelCommand, V::kLastLevelCommand);
    command<&V::OnOverview>(32778);
    update<&V::OnUpdateOverviewCommand>(32778);
    command<&V::OnFitToWidth>(32934);
    update<&V::OnUpdateAlwaysEnabled>(32934);
    command<&V::OnFitToWindow>(32777);
    update<&V::OnUpdateFitToWindow>(32777);
    command<&V::OnActualSize>(32935);
    update<&V::OnUpdateActualSize>(32935);
    command<&V::OnZoomIn>(32775);
    command<&V::OnZoomOut>(32776);
    command<&V::OnZoomTo50>(33216);
    command<&V::OnZoomWheel>(33243);
    update<&V::OnUpdateZoomWheel>(33243);
    command<&V::OnShowLevelSelect>(V::kShowLevelSelectCommand);
    update<&V::OnUpdateShowLevelSelect>(V::kShowLevelSelectCommand);
    command<&V::OnZoomTo>(32779);
    update<&V::OnUpdateZoomTo>(32779);
    command<&V::ToggleShowBranchMode>(180);
    update<&V::OnUpdateShowBranchMode>(180);
    command<&V::OnShowBranch>(33009);
    update<&V::OnUpdateShowBranch>(33009);
    command<&V::OnStack>(32994);
    command<&V::OnSelectLevels>(165);
    update<&V::OnUpdateNotMasterPage>(165);
    // Anchors
    command<&V::OnAnchor>(169);
    update<&V::OnUpdateAnchor>(169);
    command<&V::OnUnanchor>(33011);
    update<&V::OnUpdateUnanchor>(33011);
    // The box and line format buttons, which the property panel serves
    for (UINT id : {205u, 531u, 293u, 292u, 294u, 33061u}) update<&V::OnUpdateBoxFormat>(id);
    command<&V::OnBoxProperties>(33061);
    command<&V::OnBoxShadow>(294);
    command<&V::OnBoxLayout>(33139);
    update<&V::OnUpdateBoxLayout>(33139);
    command<&V::OnPictureProperties>(33084);
    update<&V::OnUpdatePictureProperties>(33084);
    for (UINT id : {32902u, 32903u, 32904u, 33062u, 32905u}) update<&V::OnUpdateLineFormat>(id);
    command<&V::OnLineProperties>(33062);
    command<&V::OnLineShadow>(32905);
    for (UINT id : {33008u, 33014u, 33047u, 33048u, 33049u, 33108u, 33175u}) {
      range<&V::OnChartFormat>(id, id);
      update<&V::OnUpdateEditWithTool>(id);
    }
    update<&V::OnUpdateArrowsPicker>(32906);
    update<&V::OnUpdateBoxShapePicker>(32907);
    update<&V::OnUpdateShapeButton>(33010);
    // Tools
    for (const CToolRow& row : kToolCommands) {
      range<&V::OnToolCommand>(row.id, row.id);
      updateRange<&V::OnUpdateToolCommand>(row.id, row.id);
    }
    command<&V::OnSelectFields>(342);
    update<&V::OnUpdateSelectFields>(342);
    command<&V::OnInsertSubChartBreaks>(400);
    update<&V::OnUpdateInsertSubChartBreaks>(400);
    command<&V::OnRemoveSubChartBreaks>(401);
    update<&V::OnUpdateRemoveSubChartBreaks>(401);
    command<&V::OnApplyTemplateFile>(32993);
    update<&V::OnUpdateApplyTemplateFile>(32993);
    command<&V::OnCreateSubCharts>(399);
    update<&V::OnUpdateCreateSubCharts>(399);
    command<&V::OnCreateSubChartsAlternative>(706);
    command<&V::OnNewSubCharts>(193);
    update<&V::OnUpdateNewSubCharts>(193);
    command<&V::OnRemoveAllBreaks>(33039);
    update<&V::OnUpdateRemoveAllBreaks>(33039);
    command<&V::OnSubChartUp>(402);
    command<&V::OnDeleteChart>(32949);
    command<&V::OnRenameChart>(33065);
    command<&V::OnProtectProject>(32929);
    command<&V::OnPushData>(33223);
    update<&V::OnUpdateProtectProject>(32929);
    update<&V::OnUpdateSubChartUp>(402);
    range<&V::OnAlign>(V::kFirstAlignCommand, V::kLastAlignCommand);
    updateRange<&V::OnUpdateAlign>(V::kFirstAlignCommand, V::kLastAlignCommand);
    range<&V::OnBindTo>(V::kFirstBindToCommand, V::kLastBindToCommand);
    updateRange<&V::OnUpdateBindTo>(V::kFirstBindToCommand, V::kLastBindToCommand);
    command<&V::OnSnapToChart>(33182);
    update<&V::OnUpdateSnapToChart>(33182);
    command<&V::OnInsertNewPerson>(189);
    update<&V::OnUpdateInsertNewPerson>(189);
    range<&V::OnFreeFormLineFlag>(V::kFirstFreeFormLineCommand, V::kLastFreeFormLineCommand);
    updateRange<&V::OnUpdateFreeFormLineFlag>(V::kFirstFreeFormLineCommand, V::kLastFreeFormLineCommand);
    command<&V::OnRemoveHyperlink>(33220);
    update<&V::OnUpdateRemoveHyperlink>(33220);
    command<&V::OnLegendProperties>(33180);
    update<&V::OnUpdateLegendProperties>(33180);
    command<&V::OnTableProperties>(33184);
    update<&V::OnUpdateTableProperties>(33184);
    command<&V::OnFormatLegendKey>(33187);
    update<&V::OnUpdateFormatLegendKey>(33187);
    command<&V::OnClearLegendKey>(33192);
    update<&V::OnUpdateClearLegendKey>(33192);
    range<&V::OnCenterChart>(32942, 32943);
    updateRange<&V::OnUpdateCenterChart>(32942, 32943);
    for (const CToolRow& row : kInsertionKeys) {
      range<&V::OnInsertAtHotBox>(row.id, row.id);
      update<&V::OnUpdateAlwaysEnabled>(row.id);
    }
    // Commands of the current tool
    for (const CForwardRow& row : kForwarded) {
      range<&V::OnForwardCommand>(row.id, row.id);
      if (row.enabled) updateRange<&V::OnUpdateForwardCommand>(row.id, row.id);
    }
    command<&V::OnFormatProperties>(279);
    update<&V::OnUpdateShowProperties>(279);
    command<&V::OnSpacing>(207);
    update<&V::OnUpdateSpacing>(207);
    command<&V::OnFormatFields>(32936);
    update<&V::OnUpdateFormatFields>(32936);
    message<&V::OnReopenFormatFields>(UM_REOPENFORMATFIELDS);
    for (const COrderRow& row : kOrderCommands) {
      range<&V::OnChangeOrder>(row.id, row.id);
      update<&V::OnUpdateChangeOrder>(row.id);
    }
    range<&V::OnShowHideObjects>(kHideObjects, kShowObjects);
    updateRange<&V::OnUpdateShowHideObjects>(kHideObjects, kShowObjects);
    range<&V::OnInsertFieldCode>(CTextEditController::kFirstFieldCode, CTextEditController::kLastFieldCode);
    updateRange<&V::OnUpdateInsertFieldCode>(CTextEditController::kFirstFieldCode,
                                             CTextEditController::kLastFieldCode);
    command<&V::OnEditDate>(425);
    update<&V::OnUpdateEditDate>(425);
    // Restructuring
    for (const CRestructureRow& row : kRestructure) {
      range<&V::OnRestructure>(row.id, row.id);
      updateRange<&V::OnUpdateRestructure>(row.id, row.id);
    }
    // Status pane, and the commands the document handles but the tool enables
    update<&V::OnUpdateCountPane>(IStatusPanes::kCountPane);
    update<&V::OnUpdateEditWithTool>(138);
    update<&V::OnUpdateEditWithTool>(33032);
    // Chart Styles: the style is picked from the button's menu.
    command<&V::OnNoAction>(471);
    update<&V::OnUpdateEditWithTool>(471);
    range<&V::OnChartStyle>(V::kFirstChartStyleCommand, V::kLastChartStyleCommand);
    updateRange<&V::OnUpdateChartStyle>(V::kFirstChartStyleCommand, V::kLastChartStyleCommand);
    command<&V::OnMoreChartStyles>(631);
    update<&V::OnUpdateMoreChartStyles>(631);
    // Commands that run nothing
    for (UINT id : {32867u, 32868u}) {
      command<&V::OnNoAction>(id);
      update<&V::OnUpdateNotMasterPage>(id);
    }
    for (UINT id : {32872u, 32873u}) {
      command<&V::OnNoAction>(id);
      update<&V::OnUpdateDisabled>(id);
    }
    // Groups
    command<&V::OnConditionalFormatting>(428);
    command<&V::OnManageRules>(33141);
    update<&V::OnUpdateAlwaysEnabled>(33141);
    command<&V::OnApplyRules>(33151);
    update<&V::OnUpdateApplyRules>(33151);
    command<&V::OnEditGroup>(33038);
    update<&V::OnUpdateEditGroup>(33038);
    command<&V::OnDataGroups>(319);
    command<&V::OnSelectGroup>(32871);
    command<&V::OnCreateGroup>(32870);
    command<&V::OnEmailGroup>(33240);
    for (UINT id : {319u, 32870u, 32871u, 33240u}) update<&V::OnUpdateGroupCommand>(id);
    message<&V::OnApplyGroupMessage>(UM_APPLYGROUP);
    command<&V::OnNoAction>(136);
    command<&V::OnSpellCheck>(335);
    // Find and replace
    command<&V::OnEditFind>(166);
    command<&V::OnEditReplace>(167);
    command<&V::OnEditFindNext>(32932);
    update<&V::OnUpdateEditFindNext>(32932);
    command<&V::OnEditFindPrev>(33060);
    command<&V::OnEditFindByPhoto>(344);
    message<&V::OnReplace>(UM_REPLACE_FIELD);
    update<&V::OnUpdateSpellCheck>(335);
    command<&V::OnExportData>(32918);
    update<&V::OnUpdateNotMasterPage>(32918);
    command<&V::OnSendToExcel>(32898);
    update<&V::OnUpdateSendToExcel>(32898);
    command<&V::OnDefineConstants>(33174);
    update<&V::OnUpdateDefineConstants>(33174);
    command<&V::OnNoAction>(33135);
    update<&V::OnUpdateAlwaysEnabled>(33135);
    command<&V::OnProjectProperties>(132);
    update<&V::OnUpdateAlwaysEnabled>(132);
    command<&V::OnOptimizeBranchStyles>(32919);
    update<&V::OnUpdateNotMasterPage>(32919);
    range<&V::OnHelpTopic>(141, 143);
    updateRange<&V::OnUpdateAlwaysEnabled>(141, 143);
    // The commands of features still to come.
    for (UINT id : CZentaraView::LaterFeatureCommands()) {
      command<&V::OnNoAction>(id);
      update<&V::OnUpdateDisabled>(id);
    }
    // Window messages
    add({WM_MOUSEWHEEL, 0, 0, 0, nullptr, &AfxThunk::Wheel<&V::OnMouseWheel>});
    add({WM_DESTROY, 0, 0, 0, nullptr, &AfxThunk::Void<&V::OnDestroy>});
    message<&V::OnZoomScale>(UM_ZOOMSCALE);
    message<&V::OnPreReconstructMessage>(UM_PRERECONSTRUCT);
    add({WM_SETCURSOR, 0, 0, 0, nullptr, &AfxThunk::SetCursor<&V::OnSetCursor>});
    message<&V::OnSetTool>(UM_SETTOOL);
    message<&V::OnToolRefresh>(UM_TOOLREFRESH);
    add({WM_SIZE, 0, 0, 0, nullptr, &AfxThunk::Size<&V::OnSize>});
    message<&V::OnShowLevelMessage>(UM_SHOWLEVEL);
    message<&V::OnGroupStyle>(UM_GROUPSTYLE);
    message<&V::OnKeepTool>(UM_KEEPTOOL);
    message<&V::OnBoxPanel>(UM_BOXPANEL);
    add({WM_SETFOCUS, 0, 0, 0, nullptr, &AfxThunk::Focus<&V::OnSetFocus>});
    entries.push_back({0, 0, 0, 0, nullptr, nullptr});
  }
};

const std::vector<UINT>& CZentaraView::LaterFeatureCommands() {
  // Each later layer takes its commands out of this list.
  static const std::vector<UINT> ids = [] {
    std::vector<UINT> list = {
        // File: page setup, project properties and password, push data, help
        32769, 307,
    };
    return list;
  }();
  return ids;
}

const AFX_MSGMAP* CZentaraView::GetThisMessageMap() {
  static const CZentaraViewMap table = [] {
    CZentaraViewMap made;
    made.build();
    return made;
  }();
  static const AFX_MSGMAP map{&CZentaraViewBase::GetThisMessageMap, table.entries.data(), table.entries.size() - 1};
  return &map;
}

const AFX_MSGMAP* CZentaraView::GetMessageMap() const { return GetThisMessageMap(); }

// Printing and redrawing

void CZentaraView::OnRedraw() { Invalidate(TRUE); }

void CZentaraView::OnFilePrint() {
  CZTModel* model = GetModel();
  if (!model) return;
  CZTTransaction step(model, u" ", 0, true, PrintRecordsUndo(model->GetProject()) ? 1 : 0);
  if (CWnd* main = myAfxGetMainWnd()) main->UpdateWindow();
  CZentaraViewBase::OnFilePrint();
}

void CZentaraView::OnFilePrintPreview() {
  if (CWnd* main = myAfxGetMainWnd()) main->UpdateWindow();
  CZTViewUpdator update(this);
  update.Lock();
  CloseEditors();
  DoFilePrintPreview();
}

// Undo and redo: an open editor takes its own step back first.

void CZentaraView::OnUndo() {
  if (CTextEditController* editor = TextEditor(); editor && editor->CanUndoText()) return editor->UndoText();
  if (CZTModel* model = GetModel()) {
    SetTool(ektSelect);
    model->Undo();
  }
}

void CZentaraView::OnRedo() {
  if (CTextEditController* editor = TextEditor(); editor && editor->CanRedoText()) return editor->RedoText();
  if (CZTModel* model = GetModel()) {
    SetTool(ektSelect);
    model->Redo();
  }
}

void CZentaraView::UpdateStepText(CCmdUI* ui, bool undo) {
  const CString format = ViewString(undo ? IDS_UNDO_MENU : IDS_REDO_MENU);
  // While a text is edited the editor's own steps count, and they have no name.
  if (CTextEditController* editor = TextEditor()) {
    ui->Enable(undo ? editor->CanUndoText() : editor->CanRedoText());
    if (ui->m_pMenu) ui->SetText(FillMark(format, u"%s", CString()));
    return;
  }
  CZTModel* model = GetModel();
  XProject* project = model ? model->GetProject() : nullptr;
  CZTSelection* selection = GetSelection();
  XPtr<XIterator> steps;
  const bool listed = project && (undo ? project->EnumUndoSteps(&steps) : project->EnumRedoSteps(&steps)) && steps &&
                      steps->GetSize() > 0;
  const bool onlyLegends = selection && !selection->IsEmpty() && selection->AreAllItmsLegends();
  ui->Enable(listed && !onlyLegends);
  if (ui->m_pMenu) ui->SetText(FillMark(format, u"%s", listed ? FirstStepName(steps.get()) : CString()));
}

void CZentaraView::OnUpdateUndo(CCmdUI* ui) { UpdateStepText(ui, true); }
void CZentaraView::OnUpdateRedo(CCmdUI* ui) { UpdateStepText(ui, false); }

// The clipboard and delete commands go to the tool.

void CZentaraView::OnUpdateCut(CCmdUI* ui) { ui->Enable(m_viewport.CanCut()); }
void CZentaraView::OnUpdateCopy(CCmdUI* ui) { ui->Enable(m_viewport.CanCopy()); }
void CZentaraView::OnUpdatePaste(CCmdUI* ui) { ui->Enable(m_viewport.CanPaste()); }
void CZentaraView::OnUpdateDelete(CCmdUI* ui) { ui->Enable(m_viewport.CanDelete()); }

void CZentaraView::OnForwardCommand(UINT id) {
  const CForwardRow* row = ForwardRowOf(id);
  if (CZTController* controller = m_viewport.GetController(); row && controller) (controller->*row->run)();
}

void CZentaraView::OnUpdateForwardCommand(CCmdUI* ui) {
  const CForwardRow* row = ForwardRowOf(ui->m_nID);
  const CZTController* controller = m_viewport.GetController();
  ui->Enable(row && row->enabled && controller && (controller->*row->enabled)());
  if (ui->m_nID == 462 && controller)
    ui->SetText(ViewString(controller->HasNoPicture() ? IDS_SELECT_PICTURE_MENU : IDS_REPLACE_PICTURE_MENU));
}

void CZentaraView::OnChangeOrder(UINT id) {
  CZTController* controller = m_viewport.GetController();
  for (const COrderRow& row : kOrderCommands)
    if (row.id == id && controller) controller->ChangeOrder(row.toFront, row.oneStep);
}

void CZentaraView::OnUpdateChangeOrder(CCmdUI* ui) {
  const CZTController* controller = m_viewport.GetController();
  ui->Enable(controller && controller->CanChangeOrder());
}

void CZentaraView::OnShowHideObjects(UINT id) {
  if (CZTController* controller = m_viewport.GetController()) controller->ShowHideObjects(id == kShowObjects);
}

void CZentaraView::OnUpdateShowHideObjects(CCmdUI* ui) {
  const CZTController* controller = m_viewport.GetController();
  ui->Enable(controller && (ui->m_nID == kShowObjects ? controller->CanShowObjects() : controller->CanHideObjects()));
}

void CZentaraView::OnUpdateShowProperties(CCmdUI* ui) { ui->Enable(m_viewport.CanShowProperties()); }

// Auto text goes into the text being edited, or with the select tool into a new free text.
void CZentaraView::OnInsertFieldCode(UINT id) {
  if (CTextEditController* editor = TextEditor()) return editor->InsertFieldCode(id);
  if (auto* select = dynamic_cast<CSelectController*>(m_viewport.GetController()))
    select->InsertAutoTextElement(int(id - CTextEditController::kFirstFieldCode));
}

void CZentaraView::OnUpdateInsertFieldCode(CCmdUI* ui) {
  const CTextEditController* editor = TextEditor();
  const auto* select = dynamic_cast<const CSelectController*>(m_viewport.GetController());
  ui->Enable(editor ? editor->CanInsertFieldCode() : select && !select->IsChartLocked());
}

void CZentaraView::OnEditDate() {
  if (CTextEditController* editor = TextEditor()) editor->EditDate();
}

void CZentaraView::OnUpdateEditDate(CCmdUI* ui) {
  const CTextEditController* editor = TextEditor();
  ui->Enable(editor && editor->CanEditDate());
}

// Restructuring the selected branch

void CZentaraView::OnRestructure(UINT id) {
  const CRestructureRow* row = RestructureRowOf(id);
  CZTModel* model = GetModel();
  CZTSelection* selection = GetEditSelection();
  if (!row || !model || !selection) return;
  CZTTransaction step(model, ViewString(row->stepName));
  model->Restructure(selection->GetSelectionList(), row->mode);
}

void CZentaraView::OnUpdateRestructure(CCmdUI* ui) {
  const CRestructureRow* row = RestructureRowOf(ui->m_nID);
  CZTModel* model = GetModel();
  CZTSelection* selection = GetEditSelection();
  if (!row || !model || !selection || selection->IsMRB()) return ui->Enable(FALSE);
  // Free-form boxes are not restructured: a selection of them alone offers nothing.
  const CZTElementList& elements = selection->GetSelectionList();
  const bool anyOrdinary = std::any_of(elements.begin(), elements.end(), [](CZTElement* element) {
    auto* box = dynamic_cast<CZTBox*>(element);
    return box && !box->IsFreeFormElement();
  });
  ui->Enable(anyOrdinary && (model->GetRestructureFlags(elements) & row->mode) != 0);
}

// Selecting by a target

void CZentaraView::OnSelectTarget(UINT id) {
  for (const CSelectTargetRow& row : kSelectTargets)
    if (row.id == id) OnSelect(row.target);
}

// Tools

void CZentaraView::OnToolCommand(UINT id) {
  for (const CToolRow& row : kToolCommands) {
    if (row.id != id) continue;
    if (row.kind >= kFirstPositionTool && row.kind <= kLastPositionTool && GetKeyState(VK_CONTROL) < 0)
      return InsertAtHotBox(row.kind);
    const int kind = row.id == kSelectToolCommand ? SelectCommandKind() : row.kind;
    if (row.sendFirst && GetSafeHwnd()) SendMessage(UM_SETTOOL, WPARAM(kind), 0);
    SetTool(kind);
    // A click on a tool's button leaves the keys where they were: the chart takes them, so that
    // the tool hears Escape.
    if (GetSafeHwnd()) SetFocus();
  }
}

void CZentaraView::OnInsertAtHotBox(UINT id) {
  for (const CToolRow& row : kInsertionKeys)
    if (row.id == id) InsertAtHotBox(row.kind);
}

void CZentaraView::InsertAtHotBox(int kind) {
  CZTBox* hot = GetHotBox();
  if (!hot || GetToolKind() != ektSelect || !GetSafeHwnd()) return;
  SendMessage(UM_SETTOOL, WPARAM(kind), 0);
  auto* creator = dynamic_cast<CNewPositionController*>(m_viewport.GetController());
  if (creator && creator->GetControllerKind() == kind) creator->CreatePositionsAndReturn(hot);
}

void CZentaraView::OnSnapToChart() {
  if (auto* tool = dynamic_cast<CFreeFormController*>(m_viewport.GetController())) tool->SnapToChart();
}

void CZentaraView::OnUpdateSnapToChart(CCmdUI* ui) {
  auto* tool = dynamic_cast<CFreeFormController*>(m_viewport.GetController());
  ui->Enable(tool && tool->GetContextBox(false));
}

bool CZentaraView::DefinesPersonFields() const {
  XProject* project = GetModel() ? GetModel()->GetProject() : nullptr;
  XPtr<XIterator> fields;
  if (project) project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> next; fields && fields->GetNext(&next);)
    if (auto* field = dynamic_cast<XChFieldDef*>(next.get()); field && field->GetKind() == efoPerson) return true;
  return false;
}

bool CZentaraView::IsToolAllowed(int kind) const {
  // Selecting is possible whatever the tool; a chart that may not be edited allows the zoom
  // tools besides.
  const CZTController* controller = m_viewport.GetController();
  if (!controller) return false;
  if (kind == ektSelect) return true;
  if (controller->IsChartLocked()) return kind == ektZoomRect || kind == ektPan;
  static constexpr int kNotOnMasterPage[] = {1, 2, 4, 9, 13, 14, 15, 16, 17, 23};
  static constexpr int kNotInBranchMode[] = {9, 18, 19, 20, 21, 22, 24, 25, 26, 27};
  auto listed = [kind](const auto& kinds) { return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds); };
  if (GetMasterPageMode() && listed(kNotOnMasterPage)) return false;
  if (kind == kPersonsTool && !DefinesPersonFields()) return false;
  CZTChart* chart = GetZTChart();
  return !(chart && chart->IsBranchMode() && listed(kNotInBranchMode));
}

void CZentaraView::OnUpdateToolCommand(CCmdUI* ui) {
  for (const CToolRow& row : kToolCommands) {
    if (row.id != ui->m_nID) continue;
    ui->SetCheck(GetToolKind() == row.kind ? 1 : 0);
    ui->Enable(IsToolAllowed(row.kind));
  }
}

// States

void CZentaraView::OnUpdateCountPane(CCmdUI* ui) {
  ui->Enable(m_viewport.ShowsTrackerInfo() || m_viewport.HasCreateCount());
}

void CZentaraView::OnUpdateNotMasterPage(CCmdUI* ui) { ui->Enable(!GetMasterPageMode()); }
void CZentaraView::OnUpdateAlwaysEnabled(CCmdUI* ui) { ui->Enable(TRUE); }
void CZentaraView::OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
void CZentaraView::OnUpdateEditWithTool(CCmdUI* ui) { ui->Enable(CanEditWithTool()); }
