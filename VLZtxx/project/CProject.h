#pragma once
// The project: the one object a document owns. It is at once the data factory that creates, keeps
// and deletes every data object of the document, a data object itself (class -48), and the owner
// of the update cycle, the undo steps and the change description.
//
// State bits of the data objects, as the undo log relies on them: bit 28 only ever means
// "released" (the last-release hook ran) and marks nothing else, so no change sets it and undo
// never needs to restore it. Bit 29 means "attached": Attach sets it, Detach clears it, so an
// object that undo brings back is attached exactly as before its deletion; the save walk and the
// sibling arrangement use it as a temporary mark (cleared = marked) and set it again before they
// end, so a finished change never leaves it cleared on an attached object.
#include <utility>
#include <vector>

#include "charts/formats/CDataCacher.h"
#include "objects/core/CDataFactory.h"
#include "objects/core/CDataHolded.h"
#include "orgdata/XOrgProject.h"
#include "orgdata/fields/XFieldNotices.h"
#include "VLZtxx/CProjectFileInfo.h"
#include "project/CCommandDispatcher.h"
#include "project/CDoing.h"
#include "project/CObjectRegistry.h"
#include "project/CProjectIdentity.h"
#include "project/CProjectPictures.h"
#include "project/CUpdateCycle.h"
#include "vlx/CHierarchyRange.h"
#include "vlx/XCommand.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XCompare.h"
#include "vlx/XProject.h"

namespace vlx {

class CChart;

class CProject : public XProject,
                 public XVersion,
                 public CDataFactory,
                 public CDataHolded,
                 public XFieldNotices,
                 public XOrgProject {
public:
  static constexpr LONG kClassId = kProjectClass;
  // The result of an operation this library cannot carry out yet: a failure, so that the update
  // that ran it rolls back instead of keeping half of what the caller meant.
  static constexpr LONG kNotAvailable = 99;
  // Flags handed out for a held password.
  static constexpr LONG kPasswordPlain = CProjectIdentity::kPasswordPlain;
  static constexpr LONG kPasswordWithBreak = CProjectIdentity::kPasswordWithBreak;

  explicit CProject(XIFHolder* holder);
  ~CProject() override;

  // --- XChProject: lookups and creation ---
  int EnumFieldDefsByCategory(int category, XIterator** fieldDefs) override;
  void EnumFieldDefs(XIterator** fieldDefs) override;
  bool GetFieldDef(LONG id, XChFieldDef** fieldDef) override;
  LONG CreateFieldDef(XChFieldDef** fieldDef, LONG id) override;
  bool GetFirstSubChart(XChSubChart** subChart) override;
  void EnumScenarios(XIterator** scenarios) override;
  bool GetScenario(LONG id, XChScenario** scenario) override;
  LONG CreateScenario(XChScenario** scenario, XChScenario* source) override;
  LONG CreateNamedScenario(XChScenario** scenario, const WCHAR* title, bool box) override;
  void EnumEasyDesigns(XIterator** designs) override;
  bool GetEasyDesign(LONG id, XChEasyDesign** design) override;
  LONG CreateEasyDesign(XChEasyDesign** design, EXProperty kind, LONG id) override;
  void EnumBoxDesigns(XIterator** designs) override;
  bool GetBoxDesign(LONG id, XChBoxDesign** design) override;
  LONG CreateBoxDesign(XChBoxDesign** design, LONG id) override;
  void EnumCriteria(XIterator** criteria) override;
  bool GetCriteria(LONG id, XChCriteria** criteria) override;
  LONG CreateCriteria(XChCriteria** criteria, LONG id) override;
  void EnumRefGroups(XIterator** groups) override;
  bool GetRefGroup(LONG id, XChExpGroup** group) override;
  LONG CreateRefGroup(XChExpGroup** group) override;
  void EnumProfiles(XIterator** profiles) override;
  bool GetProfile(LONG id, XChProfile** profile) override;
  LONG CreateProfile(XChProfile** profile) override;
  void EnumReports(XIterator** reports) override;
  bool GetReport(LONG id, XChReport** report) override;
  LONG CreateReport(XChReport** report) override;
  bool GetFirstBuiltInIndex(XChIndex** index, bool evenIfEmpty) override;
  bool GetSecondBuiltInIndex(XChIndex** index, bool evenIfEmpty) override;
  void EnumConstants(XIterator** constants) override;
  bool FindConstant(const WCHAR* name, XVariant* value, XChConstant** constant) override;
  bool GetConstant(LONG id, XChConstant** constant) override;
  LONG CreateConstant(XChConstant** constant, const WCHAR* name, LONG valueType) override;
  void EnumIndexes(XIterator** indexes) override;
  bool GetIndex(LONG id, XChIndex** index) override;
  LONG CreateIndex(XChIndex** index) override;
  void ForEachPosition(XPositionCallback callback, void* context) override;
  void ForEachBox(XPositionCallback callback, void* context) override;
  XAccessFilter* GetAccessFilter() override;
  XIFHolder* GetIFHolder() override;
  bool IsReady() override { return m_ready; }
  LONG SetMode(LONG mode) override;
  LONG GetMode() override { return m_mode; }
  bool HasPendingItems() override { return m_pictures.HasPending(); }
  bool IsRecording() override { return m_cycle.IsRecording(); }
  XObj* FindObject(LONG id, LONG classId) override;
  void GetInfo(CProjectFileInfo& info, DWORD mask) override;
  bool GetProjectDate(int selector, double* date) override;
  XVersion* GetVersion() override { return this; }
  void SetLastPrintedDate(double date) override;

  // --- XVersion: the project's identity ---
  LONG GetFileType() override;
  LONG GetTemplateKind() override;
  bool GetFilePath(CString& path) override;
  void SetFilePath(const WCHAR* path) override;
  // Made from the system's random source on the first request; kept in memory only.
  bool GetGuid(BYTE guid[16]) override;
  void EnumAuthors(XIterator** authors) override;
  void RecordAuthor(const WCHAR* name, const WCHAR* email) override;
  // The template sub-kind is kept only for the template file types 2, 6, 10 and 14.
  void SetOrigin(LONG fileType, LONG subKind);
  // Null gives the product name of the current file format.
  void SetProductText(const WCHAR* text);
  void SetModifiedDate(double date);
  // Each field definition after those its formula uses; definitions in a ring keep their place.
  void OrderFieldDefsByDependency();
  // Groups whose condition now reaches a filtering formula field are no longer applied.
  void RefreshGroupFlags();

  // --- XOrgProject ---
  LONGLONG GetCurrentHierarchy() const override { return m_currentHierarchy; }
  void SetCurrentHierarchy(LONGLONG key) override { m_currentHierarchy = key; }
  CHierarchyRange& GetCurrentRange() override { return m_currentRange; }
  void UpdateKeyFieldDefs() override;
  void FillDesignDefaults(XProperty* property) override;

  // --- XChProject: undo and the update cycle ---
  bool EnumUndoSteps(XIterator** steps) override;
  bool EnumRedoSteps(XIterator** steps) override;
  bool SetQuietFlag(bool suspend) override { return m_cycle.SetQuiet(suspend); }
  bool SetNotifyFlag(bool enable) override { return m_cycle.SetUndoEnabled(enable); }
  int GetUpdateLevel() override { return m_cycle.Level(); }
  LONG BeginUpdate(LPARAM source, LONG hint, bool undoable) override;
  bool SetStepTexts(const WCHAR* name, const WCHAR* description, bool replace) override;
  LONG EndUpdate(LONG result, bool replace) override;
  void SetResult(LONG code, bool force) override { SetStatus(code, force); }
  void SetUpdateHint(LONG hint, bool replace) override { m_cycle.Info().SetHint(hint, replace); }
  XUpdator* CommitUpdate() override;
  void ClearUndoHistory(bool undo, bool redo) override;
  // The format records that are kept only for the undo and redo steps: no object of the project
  // uses them, so a save leaves them out.
  std::vector<XDataUnknown*> RecordsKeptForSteps();
  void ExecuteCommand(XCommand command) override { m_commands.Execute(command); }
  LONG GetResult() override { return GetStatus(); }

  // --- XChProject: field roles, defaults, layouts, pictures, parameters, files ---
  LONG GetMarkedFieldDef(XChFieldDef** fieldDef, bool* flag) override;
  LONG GetRoleFieldDefId(LONG role) override;
  bool GetProjectStyle(CProjectStyle& style) override;
  // The project's own properties (kind XP_PROJECT and its siblings) kept in the category defaults.
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  bool GetCategoryDefault(LONG schema, XProperty* property) override;
  void SetCategoryDefault(LONG schema, XProperty* property) override;
  bool GetDrawingDefault(LONG kind, XProperty* property) override;
  void SetDrawingDefault(LONG kind, XProperty* property) override;
  LONG CountBoxes(XChHierarchy* hierarchy) override;
  bool GetDefaultBoxLayout(vlxls::ILSBoxLayout** layout) override;
  bool CreateL6Layout(vlxl6::ILSBoxLayout** layout) override;
  void SetDownloadListener(vlxpu::IPUDownloadNotify* listener) override { m_cacher.SetDownloadListener(listener); }
  bool GetPictureStore(vlxpu::IPUPicture** store) override;
  bool CopyPicture(vlxpu::IPUPicture** picture, vlxpu::IPUPicture* source, LONG option) override;
  bool CreatePictureFromFile(vlxpu::IPUPicture** picture, const WCHAR* path, LONG flags) override;
  bool CreatePictureFromData(vlxpu::IPUPicture** picture, LONG format, DWORD size, const void* data,
                             LONG option) override;
  bool CreatePictureFromDib(vlxpu::IPUPicture** picture, DWORD size, const void* dib, LONG option) override;
  std::vector<CString> EmbedAllPictures() { return m_pictures.EmbedAll(); }
  IZtImgFilter* CollectPicturesInUse(LONG mode, LONG fieldId) override { return m_pictures.CollectInUse(mode, fieldId); }
  bool GetParameterValue(LONG id, LONG index, XVariant& value) override;
  bool GetParameter(LONG id, LONG index, XObject** parameter) override;
  void SetParameterValue(LONG id, LONG index, const XVariant& value) override;
  void RemoveParameter(LONG id, LONG index) override;
  LONG ReadFromFile(const WCHAR* path, LONG kind) override;
  LONG Load(XReadBytes* source, LONG kind, const WCHAR* extension) override;
  LONG Save(XSaveBytes* sink, EFileType kind, int mode, const WCHAR* extension) override;
  LONG SaveFile(const WCHAR* path, EFileType type) override;
  bool SaveToStorage(XStorage* target) override;
  bool LoadFromStorage(StorageFill fill, void* argument) override;

  // --- XSaveChoice: the project saves itself whole ---
  bool solveErrors(XIterator*) override { return false; }
  XObj* getTopChoice() override { return static_cast<XProject*>(this); }
  LONG getTopLevel() override { return 0; }
  bool enumChoices(int classId, XIterator** choices) override;
  bool getObjectChoice(XObj** object) override { return XNoInterface(object); }
  bool enumFlags(int*) override { return false; }
  bool testChoice(XProject*) override { return true; }

  // --- The project as a data object ---
  LONG GetClassId() override { return kClassId; }
  bool HasName() override { return false; }
  CString GetName() override { return u"--Project--"; }
  bool EnumRelated(LONG classId, XIterator** out) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void Enumerate(XAction* visitor) override;
  // Its children depend on the version asked for, so the whole enumeration runs.
  void EnumerateChildren(XAction* visitor) override { Enumerate(visitor); }
  void OnWatchedCreated(XDataUnknown* created) override;
  void OnWatchedDeleted(XDataUnknown* deleted) override;
  // Field-definition notices, passed on to the project's dependent objects.
  void OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord) override;
  void OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) override;
  void OnFieldRoleChanging(XDataUnknown* fieldDef, LONG newRole) override;
  void OnFieldRoleChanged(XDataUnknown* fieldDef, LONG oldRole) override;
  void OnFieldOptionChanging(XDataUnknown* fieldDef) override;
  void OnFieldOptionChanged(XDataUnknown* fieldDef) override;
  // Only the current sub-chart (-68) is set here; the other values are the project's stored values.
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  // Attaches the project and makes its fixed objects; false when its result is a failure.
  bool Attach() override;
  // The last release tears the project down inside a bulk update.
  void OnLastRelease() override;

  // --- The project's data-factory answers ---
  XDataUnknown* GetProjectObject() override { return this; }
  CDataUnknown* FindOwnChild(LONG classId, LONG key) override;
  const std::list<CDataUnknown*>* OwnChildList(LONG classId) override;
  // Parameter class ids without a creator of their own make a plain parameter.
  XDataUnknown* Create(XDataUnknown* owner, LONG classId, LONG key, XDataUnknown* existing) override;
  CDataUnknown* CreateChild(CDataUnknown* owner, LONG classId, LONG key, EKeyCheck check) override;
  XDataUnknown* GetCached(XProperty* property, LONG classId) override { return m_cacher.GetCached(property, classId); }
  vlxpu::IPUImageProvider* GetImageProvider() override { return m_cacher.Provider(); }
  XProject* GetProject() override { return this; }
  void OnValueChanged(XDataUnknown* object, LONG typeWord, const void* oldData, const void* newData, LONG oldCount,
                      LONG newCount) override;
  void RecordOldValue(XDataUnknown* object, LONG typeWord, const void* data, LONG count) override;
  void RecordNewValue(XDataUnknown* object, LONG typeWord, const void* data, LONG count) override;
  void RecordReferenceChange(XDataUnknown* object, LONG key, XDataUnknown* oldRef, XDataUnknown* newRef) override;
  void RecordOldReference(XDataUnknown* object, LONG key, XDataUnknown* oldRef) override;
  void RecordNewReference(XDataUnknown* object, LONG key, XDataUnknown* newRef) override;
  void RecordReferenceSwap(XDataUnknown* object, LONG key, XDataUnknown* newRef, XDataUnknown* oldRef) override;
  void OnEvent(XDataUnknown* object, LONG code, XDataUnknown* item, LONG flag) override;
  void RecordCallback(XDataUnknown* object, LONG key, XDoingCallback callback, LPARAM argument) override;
  void OnVariantChanged(XDataUnknown* object, XVariant oldValue, bool removed) override;
  void OnCreated(XDataUnknown* object) override;
  void OnDeleted(XDataUnknown* object) override;
  void OnPropChanged(XDataUnknown* object, DWORD mask) override;
  void RecordRestoreValue(XDataUnknown* object, LONG key, const double* point, LONG word) override;
  // Whether new offices get no person: while a load runs (the host is not asked yet).
  bool IsNested() override;
  bool IsReplaying() override { return m_cycle.IsReplaying(); }
  void BeginObjectCopy(XDataUnknown* object) override;
  void EndObjectCopy(XDataUnknown* object) override;
  LONG NextSerial() override { return ++m_highestSerial; }
  // The serials that reading the project from its file uses up (XTakeSerialsAsRead).
  void TakeSerialsAsRead();
  void AddToKeyIndex(XDataUnknown* object) override;
  void RemoveFromKeyIndex(XDataUnknown* object) override;

  // --- Engine-side operations ---
  // Loading, creating and emptying run inside bulk updates: no undo step, nothing announced.
  void BeginBulkUpdate();
  LONG EndBulkUpdate();
  bool IsLoading() const { return m_bulkDepth > 0; }
  // Objects whose format records (text, font, money, amount) hold equal values come to share
  // the first one the pass meets; for an older file version the records are compared, and made
  // anew, as that version holds them.
  void CacheAllFmt(DWORD version);
  // Whether two format records of a class that the pass compares may hold equal values. The project
  // holds every record a read reached: with none equal, the pass after a read would change nothing.
  bool HoldsEqualFormats();
  // Clears the marks a partial save or copy left, so that a new marker walk starts afresh.
  void UnmarkAll();
  // Empties the project, makes its fixed objects again and clears its result.
  void Empty();
  // Marks every object final and releases everything the project holds.
  void unComplete();
  // The type change of a field definition: recorded in the description and, unless a step is
  // playing, handed to every data object of the project.
  void DoFinalize(CDataUnknown* fieldDef, const XVariant& oldValue, bool removed);
  // Queues a finished picture download; callable from any thread.
  void QueuePending(XPendingItem* item) { m_pictures.Queue(item); }
  // The update cycle: its description, its replays and whether it is closed.
  CUpdateCycle& GetUpdateCycle() { return m_cycle; }
  // The charts of the scenarios in their order, each scenario's in its list, in place of what the
  // list held; held, as work on them may change the lists.
  void ListCharts(std::vector<XPtr<CChart>>& charts);
  // The preview the information record hands out until it is asked to draw afresh.
  void SetPreview(CProjectFileInfo::Preview preview) { m_preview = std::move(preview); }
  // The file functions read and set the path, the origin word and the file password through the
  // identity, without the identity notice.
  CProjectIdentity& GetIdentity() { return m_identity; }

private:
  // The handlers take the project's own objects, stop its recording and fail what it cannot do yet.
  friend class CCommandDispatcher;
  // The fill of a new project gives new offices a person and fails what it cannot do yet.
  friend class CNewProjectFiller;

  using Held = XPtr<CDataUnknown>;
  using List = CObjectRegistry::List;
  using Map = CObjectRegistry::Map;

  // Lookups and creation shared by every class.
  template <class I>
  bool findAs(LONG classId, LONG id, I** out);
  void enumerate(LONG classId, XIterator** out);
  template <class I>
  LONG createAs(LONG classId, I** out, LONG id);
  CDataUnknown* createChild(LONG classId, LONG id);
  // The project itself for its own class and key 0, else the registry's object.
  CDataUnknown* findChild(LONG classId, LONG key);
  bool builtInIndex(LONG id, XChIndex** index, bool evenIfEmpty);
  void walk(const LONG* path, size_t length, XDataUnknown* from, void (*visit)(XDataUnknown*, void*), void* context);

  void makeFixedObjects(bool withDefaultGroups);
  // Calls the notice on the receivers in their order: field definitions, box designs, reference
  // groups, profiles, reports, directory -2, directory -1, the directory list, scenarios.
  template <class F>
  void passFieldNotice(bool toFieldDefs, bool toGroups, bool toReports, F&& notice);

  LONG failNotAvailable();

  // CDataFactory
  CDataUnknown* GetFactoryData() override { return this; }
  XDataUnknown* CreateCachedRecord(LONG classId, LONG key) override { return m_cacher.CreateCached(classId, key); }

  // A sub-title's text property, styled by the host's rich-text service.
  XPtr<XProperty> titleProperty(XChSubTitle* subTitle, const WCHAR* text);

  // Stored values and relations.
  void enumValues(XAction* visitor);
  void setDate(CProjectIdentity::Date which, const void* data);
  void setCurrentSubChart(XDataUnknown* subChart);
  void setMarkedFieldDef(const void* data);
  void moveChild(const XPlacePair& place, bool before, LONG cls);

  CProjectIdentity m_identity;

  bool m_ready = true;
  Held m_currentSubChart;
  LONG m_mode = 0;
  Held m_defaultCriteria;
  Held m_defaultExpGroup;
  Held m_roleFieldDefs[2];
  Held m_markedFieldDef;

  // The children; the cache reads its records from the registry, so the registry outlives it.
  CObjectRegistry m_registry;
  CDataCacher m_cacher{static_cast<CDataUnknown&>(*this), m_registry};
  CProjectPictures m_pictures{*this, m_cacher};
  LONG m_highestSerial = 0;
  LONGLONG m_currentHierarchy = kNoKey64;
  CHierarchyRange m_currentRange;
  CProjectFileInfo::Preview m_preview;  // drawn by the host once, until asked again

  CUpdateCycle m_cycle{*this, m_pictures, m_cacher};
  CCommandDispatcher m_commands{*this};

  LONG m_bulkDepth = 0;
  bool m_filling = false;  // new offices may get a person while a new project is filled
  bool m_copyingScenario = false;  // the copy brings the person of each office it makes
  bool m_complete = false;  // attached with its fixed objects; teardown pending
};

}  // namespace vlx

