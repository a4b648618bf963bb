#pragma once
// Data factories, field definitions, chart-model and project objects that answer every operation with nothing; tests override what they need.
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XDataFactory.h"
#include "vlx/XProject.h"

// Parameters are named as in the interfaces, and unused.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullDataFactory : public XDataFactory {
public:
  XDataUnknown* GetOrCreate(XDataUnknown* owner, LONG classId, LONG key, bool create) override { return {}; }
  LONG SetValueSilently(XDataUnknown* object, LONG valueId, const void* data, LONG length) override { return {}; }
  XDataUnknown* GetProjectObject() override { return {}; }
  XDataUnknown* GetCached(XProperty* property, LONG classId) override { return {}; }
  XDataUnknown* Create(XDataUnknown* owner, LONG classId, LONG key, XDataUnknown* existing) override { return {}; }
  void Delete(XDataUnknown* object) override {}
  XProject* GetProject() override { return {}; }
  void OnValueChanged(XDataUnknown* object, LONG typeWord, const void* oldData, const void* newData, LONG oldCount, LONG newCount) override {}
  void RecordOldValue(XDataUnknown* object, LONG typeWord, const void* data, LONG count) override {}
  void RecordNewValue(XDataUnknown* object, LONG typeWord, const void* data, LONG count) override {}
  void RecordReferenceChange(XDataUnknown* object, LONG key, XDataUnknown* oldRef, XDataUnknown* newRef) override {}
  void RecordOldReference(XDataUnknown* object, LONG key, XDataUnknown* oldRef) override {}
  void RecordNewReference(XDataUnknown* object, LONG key, XDataUnknown* newRef) override {}
  void RecordReferenceSwap(XDataUnknown* object, LONG key, XDataUnknown* newRef, XDataUnknown* oldRef) override {}
  void OnEvent(XDataUnknown* object, LONG code, XDataUnknown* item, LONG flag) override {}
  void RecordCallback(XDataUnknown* object, LONG key, XDoingCallback callback, LPARAM argument) override {}
  void OnVariantChanged(XDataUnknown* object, XVariant oldValue, bool removed) override {}
  void OnCreated(XDataUnknown* object) override {}
  void OnDeleted(XDataUnknown* object) override {}
  void OnPropChanged(XDataUnknown* object, DWORD mask) override {}
  void RecordRestoreValue(XDataUnknown* object, LONG key, const double* point, LONG word) override {}
  bool IsSuspended() override { return {}; }
  bool IsNested() override { return {}; }
  bool IsReplaying() override { return {}; }
  void BeginObjectCopy(XDataUnknown* object) override {}
  void EndObjectCopy(XDataUnknown* object) override {}
  void SetStatus(LONG code, bool force) override {}
  LONG NextSerial() override { return {}; }
  void AddToKeyIndex(XDataUnknown* object) override {}
  void RemoveFromKeyIndex(XDataUnknown* object) override {}
  void NotifyCreated(XDataUnknown* object) override {}
  void NotifyDeleted(XDataUnknown* object) override {}
  void NotifyReleased(XDataUnknown* object) override {}
  void NotifyChanged(XDataUnknown* object, DWORD mask) override {}
  LONG NextKey(LONG classId) override { return {}; }
  void RegisterKey(LONG classId, LONG key) override {}
  XAccessFilter* GetAccessFilter() override { return {}; }
  XIFHolder* GetIFHolder() override { return {}; }
};

class NullFieldDef : public XChFieldDef {
public:
  LONG GetId() override { return {}; }
  bool GetFieldDefStyle(CFieldDefStyle& style) override { return {}; }
  EFieldSchema GetSchema() override { return {}; }
  LONG GetKind() override { return {}; }
  EFieldType GetType() override { return {}; }
  bool GetEmptyValue(XVariant& value) override { return {}; }
  bool FormatValue(XVariant& value) override { return {}; }
  bool GetNameStyle(CNameStyle& style) override { return {}; }
  bool GetMoneyStyle(CMoneyStyle& style) override { return {}; }
  bool GetAmountStyle(CAmountStyle& style) override { return {}; }
  bool GetFormula6(CFormula6& formula) override { return {}; }
  bool GetFormulaStyle(CFormulaStyle& formula) override { return {}; }
  bool GetShadowStyle(CShadowStyle& style) override { return {}; }
  bool GetPictureStyle(CZtImageStyle& style) override { return {}; }
  bool GetDateTimeStyle(CDateTimeStyle& style) override { return {}; }
};

class NullPosition : public XChPosition, public vlx::CObj {
public:
  LONG GetId() override { return {}; }
  bool GetBranchLayout(CBranchLayout& style) override { return {}; }
  bool GetSpacingStyle(CSpacingStyle& style, int selector) override { return {}; }
  bool GetPosLayout(CPosLayout& style, int selector) override { return {}; }
  bool GetBoxStyle(CBoxStyle& style, int selector) override { return {}; }
  bool GetShadowStyle(CShadowStyle& style, int selector) override { return {}; }
  bool GetClampingLine(CLineStyle& style) override { return {}; }
  bool GetL6PosStyle(CL6PosStyle& style, int selector) override { return {}; }
  bool GetL6BoxLayout(vlxl6::ILSBoxLayout** layout, int selector) override { return {}; }
  LONG GetKind() override { return {}; }
  DWORD GetFlags(BYTE selector) override { return {}; }
  bool HasSubChart() override { return {}; }
  bool GetHierarchy(XChHierarchy** hierarchy) override { return {}; }
  bool GetSubChart(XChSubChart** subChart) override { return {}; }
  bool GetScenario(XChScenario** scenario) override { return {}; }
  bool GetChart(XChart** chart) override { return {}; }
  bool GetOriginal(XChPosition** original) override { return {}; }
  bool GetOpenedSubChart(XChSubChart** subChart, XChPosition** top) override { return {}; }
  bool CanCreateSubChart(bool allowChildless) override { return {}; }
  bool GetRecord(XChRecord** record) override { return {}; }
  bool GetOffice(XChOffice** office) override { return {}; }
  bool GetNextDotted(XChPosition** next, XChPosition** nextLink) override { return {}; }
  void EnumConnectors(XIterator** connectors) override {}
  bool GetConnector(LONG id, XChConnector** connector) override { return {}; }
  void EnumFields(XIterator** fields) override {}
  bool GetField(LONG id, XChField** field) override { return {}; }
  void EnumDrawings(XIterator** drawings) override {}
  LONG GetColumnRow() override { return {}; }
  LONG GetGroupIndex() override { return {}; }
  LONG GetDemoteLevel() override { return {}; }
  LONG GetEmployeeRow() override { return {}; }
  bool CanDelete() override { return {}; }
  bool CanInsert(LONG placement) override { return {}; }
  bool Insert(LONG placement, XChPosition** box) override { return {}; }
  bool CreateSubChart(XChSubChart** subChart, bool flag) override { return {}; }
  bool CreateGroup(XChPosition** group, bool assistants) override { return {}; }
  bool InsertSubordinate(XChPosition** box, LONG recordId, bool applyLevelFormats) override { return {}; }
  void ApplyLevelFormats(bool inEveryChart) override {}
  void EnumLayoutChildren(XIterator** children) override {}
  bool GetBranchSubChart(XChSubChart** subChart, XChPosition** top) override { return {}; }
  LONG EnumCoBoxes(XIterator** coBoxes) override { return {}; }
  LONG GetChildCount(LONG* assistants) override { return {}; }
  LONG GetChild(LONG index, XChPosition** child) override { return {}; }
  bool GetAssistantsGroup(XChPosition** group) override { return {}; }
  LONG GetAssistant(LONG index, XChPosition** assistant) override { return {}; }
  LONG GetParent(XChPosition** parent) override { return {}; }
  void EnumChildren(XIterator** children) override {}
  LONG GetSuperior(XChPosition** superior) override { return {}; }
  bool GetCoManagerGroup(XChPosition** group) override { return {}; }
  LONG GetChildCountAll(LONG* assistants) override { return {}; }
  LONG GetChildAll(LONG index, XChPosition** child) override { return {}; }
  bool GetAssistantsGroupAll(XChPosition** group) override { return {}; }
  LONG GetAssistantAll(LONG index, XChPosition** assistant) override { return {}; }
  LONG GetParentAll(XChPosition** parent) override { return {}; }
  void EnumChildrenAll(XIterator** children) override {}
  LONG GetSuperiorAll(XChPosition** superior) override { return {}; }
  bool FindOpenedSubChart(XChSubChart** subChart, XChPosition** top) override { return {}; }
  bool GetCoManagerGroupAll(XChPosition** group) override { return {}; }
  void EnumRecords(XIterator** records) override {}
  LONG GetGroup(XChPosition** group) override { return {}; }
  bool GetLink(XChSubChart** parent, XChPosition** link) override { return {}; }
};

class NullChart : public XChart, public vlx::CObj {
public:
  LONGLONG GetKey64() override { return {}; }
  LONG GetId() override { return {}; }
  bool GetChartStyle(CChartStyle& style) override { return {}; }
  bool GetSplitStyle(CSplitStyle& style) override { return {}; }
  bool GetShadowStyle(CShadowStyle& style) override { return {}; }
  bool GetTextStyle2(CTextStyle& style) override { return {}; }
  bool GetTextStyle(CTextStyle& style) override { return {}; }
  LONG GetHierarchy(XChHierarchy** hierarchy) override { return {}; }
  LONG GetScenario(XChScenario** scenario) override { return {}; }
  void EnumBoxDesigns(XIterator** designs) override {}
  bool GetBoxDesign(LONG level, XChBoxDesign** design) override { return {}; }
  void CreateRuleItem(CClampingState& holder, XChBoxDesign** design) override {}
  LONG GetClamping(XChClamping** clamping) override { return {}; }
  void EnumSubCharts(XIterator** subCharts) override {}
  bool GetSubChart(LONG id, XChSubChart** subChart) override { return {}; }
  bool GetMainSubChart(XChSubChart** subChart) override { return {}; }
  void DeleteExtraSubCharts() override {}
  void ClearBoxGroups() override {}
  void EnumSubCharts2(XIterator** subCharts) override {}
  bool GetSubChart2(LONG id, XChSubChart** subChart) override { return {}; }
  bool GetMainSubChart2(XChSubChart** subChart) override { return {}; }
  LONG GetFilterGroup(XChExpGroup** group) override { return {}; }
  LONG GetProfile(XChProfile** profile) override { return {}; }
  LONG GetReport(XChReport** report) override { return {}; }
  LONG GetIndex(XChIndex** index) override { return {}; }
  void EnumDrawings(XIterator** drawings) override {}
  void EnumBoundDrawings(XIterator** drawings) override {}
  void EnumAuxLines(XIterator** lines) override {}
  bool ShowsAllBoxes() override { return {}; }
  bool TakeNewChartFlag() override { return {}; }
  void GetDrawingDefaults(LONG drawingType, IXPropAnalyzer* list, IXPropSelector* selector) override {}
  void GetGeneralDrawingDefaults(IXPropAnalyzer* list, IXPropSelector* selector) override {}
  void GetBoxDefaults(IXPropAnalyzer* list, IXPropSelector* selector) override {}
  bool SetBoxDefault(LONG level, LONG fieldId, XProperty* property) override { return {}; }
  bool SetSubChartDefault(LONG key, XProperty* property) override { return {}; }
  bool SetDrawingDefault(LONG drawingType, XProperty* property) override { return {}; }
  bool SetGeneralDrawingDefault(XProperty* property) override { return {}; }
  LONG CreateDrawing(XChDrawing** drawing, XChSubChart* bindTo, LONG content) override { return {}; }
  bool CreateAuxLine(XChAuxLine** line) override { return {}; }
  void ForEachBox(XPositionCallback callback, void* context, BYTE onlyKinds2To4, BYTE skipHidden) override {}
  LONG QueryMainSubChart2() override { return {}; }
  void RegroupBoxes() override {}
  void RecalculateFormulas() override {}
  bool SetMultiSubCharts(bool multi) override { return {}; }
  bool AllowsMultiSubCharts() override { return {}; }
  void EnumItems(XIterator** items) override {}
  void ProcessPending() override {}
  void RebuildForCommit() override {}
  void RelayoutForCommit() override {}
  bool GetMasterPage(XChSubChart** masterPage) override { return {}; }
  bool GetRootObject(XChRoot** root) override { return {}; }
};

class NullSubChart : public XChSubChart, public vlx::CObj {
public:
  LONGLONG GetKey64() override { return {}; }
  LONG GetId() override { return {}; }
  void EnumSubTitles(XIterator** subTitles) override {}
  bool GetSubTitle(LONG id, XChSubTitle** subTitle) override { return {}; }
  bool GetBoxStyle(CBoxStyle& style) override { return {}; }
  bool GetShadowStyle(CShadowStyle& style) override { return {}; }
  bool GetSubChartStyle(CSubChartStyle& style) override { return {}; }
  LONG GetHierarchy(XChHierarchy** hierarchy) override { return {}; }
  LONG GetScenario(XChScenario** scenario) override { return {}; }
  LONG GetChart(XChart** chart) override { return {}; }
  bool GetShownParent(XChSubChart** parent, XChPosition** link) override { return {}; }
  bool GetShownRoot(XChPosition** root) override { return {}; }
  bool GetParent(XChSubChart** parent, XChPosition** link) override { return {}; }
  bool GetRootBox(XChPosition** root) override { return {}; }
  bool EnumChildSubCharts(XIterator** subCharts) override { return {}; }
  bool EnumChildSubChartsAlt(XIterator** subCharts) override { return {}; }
  void EnumAuxLines(XIterator** lines) override {}
  void EnumChartDrawings(XIterator** drawings) override {}
  void EnumBoundDrawings(XIterator** drawings) override {}
  void EnumDrawings(XIterator** drawings) override {}
  void CreateDrawing(XChDrawing** drawing, LONG content) override {}
  bool HasName() override { return {}; }
  LONG GetMaxLevel() override { return {}; }
  bool SetPoint(double x, double y) override { return {}; }
  void ForEachBox(XPositionCallback callback, void* context, bool onlyKinds2To4, bool secondOrder) override {}
  vlx::CPosition* GetTopBox() override { return {}; }
  vlx::CPosition* GetTopPosition() override { return {}; }
  bool IsEmpty() override { return {}; }
};

class NullProject : public XProject, public vlx::CAutoObj {
public:
  vlx::XObj* getTopChoice() override { return nullptr; }
  LONG getTopLevel() override { return {}; }
  bool enumChoices(int classId, XIterator** choices) override { return {}; }
  int EnumFieldDefsByCategory(int category, XIterator** fieldDefs) override { return {}; }
  void EnumFieldDefs(XIterator** fieldDefs) override {}
  bool GetFieldDef(LONG id, XChFieldDef** fieldDef) override { return {}; }
  LONG CreateFieldDef(XChFieldDef** fieldDef, LONG id) override { return {}; }
  bool GetFirstSubChart(XChSubChart** subChart) override { return {}; }
  void EnumScenarios(XIterator** scenarios) override {}
  bool GetScenario(LONG id, XChScenario** scenario) override { return {}; }
  LONG CreateScenario(XChScenario** scenario, XChScenario* source) override { return {}; }
  LONG CreateNamedScenario(XChScenario** scenario, const WCHAR* title, bool box) override { return {}; }
  void EnumEasyDesigns(XIterator** designs) override {}
  bool GetEasyDesign(LONG id, XChEasyDesign** design) override { return {}; }
  LONG CreateEasyDesign(XChEasyDesign** design, EXProperty kind, LONG id) override { return {}; }
  void EnumBoxDesigns(XIterator** designs) override {}
  bool GetBoxDesign(LONG id, XChBoxDesign** design) override { return {}; }
  LONG CreateBoxDesign(XChBoxDesign** design, LONG id) override { return {}; }
  void EnumCriteria(XIterator** criteria) override {}
  bool GetCriteria(LONG id, XChCriteria** criteria) override { return {}; }
  LONG CreateCriteria(XChCriteria** criteria, LONG id) override { return {}; }
  void EnumRefGroups(XIterator** groups) override {}
  bool GetRefGroup(LONG id, XChExpGroup** group) override { return {}; }
  LONG CreateRefGroup(XChExpGroup** group) override { return {}; }
  void EnumProfiles(XIterator** profiles) override {}
  bool GetProfile(LONG id, XChProfile** profile) override { return {}; }
  LONG CreateProfile(XChProfile** profile) override { return {}; }
  void EnumReports(XIterator** reports) override {}
  bool GetReport(LONG id, XChReport** report) override { return {}; }
  LONG CreateReport(XChReport** report) override { return {}; }
  bool GetFirstBuiltInIndex(XChIndex** index, bool evenIfEmpty) override { return {}; }
  bool GetSecondBuiltInIndex(XChIndex** index, bool evenIfEmpty) override { return {}; }
  void EnumConstants(XIterator** constants) override {}
  bool FindConstant(const WCHAR* name, XVariant* value, XChConstant** constant) override { return {}; }
  bool GetConstant(LONG id, XChConstant** constant) override { return {}; }
  LONG CreateConstant(XChConstant** constant, const WCHAR* name, LONG valueType) override { return {}; }
  void EnumIndexes(XIterator** indexes) override {}
  bool GetIndex(LONG id, XChIndex** index) override { return {}; }
  LONG CreateIndex(XChIndex** index) override { return {}; }
  void ForEachPosition(XPositionCallback callback, void* context) override {}
  void ForEachBox(XPositionCallback callback, void* context) override {}
  XAccessFilter* GetAccessFilter() override { return {}; }
  XIFHolder* GetIFHolder() override { return {}; }
  bool IsReady() override { return {}; }
  LONG SetMode(LONG mode) override { return {}; }
  LONG GetMode() override { return {}; }
  bool HasPendingItems() override { return {}; }
  bool IsRecording() override { return {}; }
  vlx::XObj* FindObject(LONG id, LONG classId) override { return {}; }
  void GetInfo(CProjectFileInfo& info, DWORD mask) override {}
  bool GetProjectDate(int selector, double* date) override { return {}; }
  XVersion* GetVersion() override { return {}; }
  void SetLastPrintedDate(double date) override {}
  bool EnumUndoSteps(XIterator** steps) override { return {}; }
  bool EnumRedoSteps(XIterator** steps) override { return {}; }
  bool SetQuietFlag(bool suspend) override { return {}; }
  bool SetNotifyFlag(bool enable) override { return {}; }
  int GetUpdateLevel() override { return {}; }
  LONG BeginUpdate(LPARAM source, LONG hint, bool undoable) override { return {}; }
  bool SetStepTexts(const WCHAR* name, const WCHAR* description, bool replace) override { return {}; }
  LONG EndUpdate(LONG result, bool replace) override { return {}; }
  void SetResult(LONG code, bool force) override {}
  void SetUpdateHint(LONG hint, bool replace) override {}
  XUpdator* CommitUpdate() override { return {}; }
  void ClearUndoHistory(bool undo, bool redo) override {}
  void ExecuteCommand(XCommand command) override {}
  LONG GetResult() override { return {}; }
  LONG GetMarkedFieldDef(XChFieldDef** fieldDef, bool* flag) override { return {}; }
  LONG GetRoleFieldDefId(LONG role) override { return {}; }
  bool GetProjectStyle(CProjectStyle& style) override { return {}; }
  bool GetCategoryDefault(LONG schema, XProperty* property) override { return {}; }
  void SetCategoryDefault(LONG schema, XProperty* property) override {}
  bool GetDrawingDefault(LONG kind, XProperty* property) override { return {}; }
  void SetDrawingDefault(LONG kind, XProperty* property) override {}
  LONG CountBoxes(XChHierarchy* hierarchy) override { return {}; }
  bool GetDefaultBoxLayout(vlxls::ILSBoxLayout** layout) override { return {}; }
  bool CreateL6Layout(vlxl6::ILSBoxLayout** layout) override { return {}; }
  void SetDownloadListener(vlxpu::IPUDownloadNotify* listener) override {}
  bool GetPictureStore(vlxpu::IPUPicture** store) override { return {}; }
  bool CopyPicture(vlxpu::IPUPicture** picture, vlxpu::IPUPicture* source, LONG option) override { return {}; }
  bool CreatePictureFromFile(vlxpu::IPUPicture** picture, const WCHAR* path, LONG flags) override { return {}; }
  bool CreatePictureFromData(vlxpu::IPUPicture** picture, LONG format, DWORD size, const void* data, LONG option) override { return {}; }
  bool CreatePictureFromDib(vlxpu::IPUPicture** picture, DWORD size, const void* dib, LONG option) override { return {}; }
  bool GetParameterValue(LONG id, LONG index, XVariant& value) override { return {}; }
  bool GetParameter(LONG id, LONG index, XObject** parameter) override { return {}; }
  void SetParameterValue(LONG id, LONG index, const XVariant& value) override {}
  void RemoveParameter(LONG id, LONG index) override {}
  LONG ReadFromFile(const WCHAR* path, LONG kind) override { return {}; }
  LONG Load(XReadBytes* source, LONG kind, const WCHAR* extension) override { return {}; }
  LONG Save(XSaveBytes* sink, EFileType kind, int mode, const WCHAR* extension) override { return {}; }
  LONG SaveFile(const WCHAR* path, EFileType type) override { return {}; }
};

#pragma GCC diagnostic pop
