#pragma once
// The project: the one object a document owns, through which every deliverable reaches its data.
// Ids are 32-bit signed; out parameters are optional, receive a referenced interface (the caller
// releases it) and are cleared when nothing is found. Create operations given the id -1 take the
// class's next free id; they answer the new id, or -1 with a cleared out parameter.
#include <cstdint>

#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XChPosition.h"
#include "vlx/XObj.h"

class XIterator;
class XVariant;
class XProperty;
class XCommand;
class XObject;
class XDataUnknown;
class XAccessFilter;
class XIFHolder;
class XUpdator;
class XReadBytes;
class XSaveBytes;
class XAuthor;
// The result codes of the project's operations: up to this one they report success, above it a
// failure.
constexpr LONG kFailureAbove = 9;
// The result that rolls an update back although it reports success.
constexpr LONG kRollbackResult = 3;
// Whether a code of the file, copy and editing functions reports success; their negative codes
// are errors too.
constexpr bool IsSuccessCode(LONG result) { return result >= 0 && result <= kFailureAbove; }

class XProject;
class XVersion;
class XChFieldDef;
class XChConstant;
class XChScenario;
class XChHierarchy;
class XChSubChart;
class XChPosition;
class XChEasyDesign;
class XChBoxDesign;
class XChCriteria;
class XChExpGroup;
class XChProfile;
class XChReport;
class XChIndex;
class CProjectStyle;
class CProjectFileInfo;
enum EXProperty : int;
enum EFileType : int;
namespace vlxls {
class ILSBoxLayout;
}
namespace vlxl6 {
class ILSBoxLayout;
}
namespace vlxpu {
class IPUPicture;
class IPUDownloadNotify;
}

// The project's lookups, creation, walks, update cycle, parameters and files.
class XChProject : public virtual vlx::XObj {
public:
  // Field definitions whose category byte (the schema's second byte) is the argument; answers their number.
  virtual int EnumFieldDefsByCategory(int category, XIterator** fieldDefs) = 0;
  virtual void EnumFieldDefs(XIterator** fieldDefs) = 0;
  virtual bool GetFieldDef(LONG id, XChFieldDef** fieldDef) = 0;
  virtual LONG CreateFieldDef(XChFieldDef** fieldDef, LONG id) = 0;
  // The project's current sub-chart (also called GetSubChart, GetActiveSubChart or GetCurrentSubChart).
  virtual bool GetFirstSubChart(XChSubChart** subChart) = 0;
  virtual void EnumScenarios(XIterator** scenarios) = 0;
  virtual bool GetScenario(LONG id, XChScenario** scenario) = 0;
  // With a source the new scenario is a full copy of it.
  virtual LONG CreateScenario(XChScenario** scenario, XChScenario* source) = 0;
  // A scenario with a hierarchy, a chart and its sub-chart; a title (even empty) goes to sub-title 0,
  // the box flag adds a first box (also called CreateScenarioWithChart).
  virtual LONG CreateNamedScenario(XChScenario** scenario, const WCHAR* title, bool box) = 0;
  virtual void EnumEasyDesigns(XIterator** designs) = 0;
  virtual bool GetEasyDesign(LONG id, XChEasyDesign** design) = 0;
  virtual LONG CreateEasyDesign(XChEasyDesign** design, EXProperty kind, LONG id) = 0;
  virtual void EnumBoxDesigns(XIterator** designs) = 0;
  virtual bool GetBoxDesign(LONG id, XChBoxDesign** design) = 0;
  virtual LONG CreateBoxDesign(XChBoxDesign** design, LONG id) = 0;
  virtual void EnumCriteria(XIterator** criteria) = 0;
  virtual bool GetCriteria(LONG id, XChCriteria** criteria) = 0;
  virtual LONG CreateCriteria(XChCriteria** criteria, LONG id) = 0;
  virtual void EnumRefGroups(XIterator** groups) = 0;
  virtual bool GetRefGroup(LONG id, XChExpGroup** group) = 0;
  virtual LONG CreateRefGroup(XChExpGroup** group) = 0;
  virtual void EnumProfiles(XIterator** profiles) = 0;
  virtual bool GetProfile(LONG id, XChProfile** profile) = 0;
  virtual LONG CreateProfile(XChProfile** profile) = 0;
  virtual void EnumReports(XIterator** reports) = 0;
  virtual bool GetReport(LONG id, XChReport** report) = 0;
  virtual LONG CreateReport(XChReport** report) = 0;
  // The built-in directory -1; with false only when it holds items. The directories always exist:
  // nothing is created (also called GetSearchIndex or GetDefaultIndex).
  virtual bool GetFirstBuiltInIndex(XChIndex** index, bool evenIfEmpty) = 0;
  // The built-in directory -2 (also called GetTreePanelIndex).
  virtual bool GetSecondBuiltInIndex(XChIndex** index, bool evenIfEmpty) = 0;
  virtual void EnumConstants(XIterator** constants) = 0;
  // By exact name, with regard to case; reads the constant's value. Creates nothing
  // (also called FindConstantValue or FindConstantByName; the object-model utilities call this lookup
  // CreateConstant).
  virtual bool FindConstant(const WCHAR* name, XVariant* value, XChConstant** constant) = 0;
  virtual bool GetConstant(LONG id, XChConstant** constant) = 0;
  // A new constant, or the existing one of that name; value types 3, 5, 7 and 8 (also called AddConstant).
  virtual LONG CreateConstant(XChConstant** constant, const WCHAR* name, LONG valueType) = 0;
  virtual void EnumIndexes(XIterator** indexes) = 0;
  virtual bool GetIndex(LONG id, XChIndex** index) = 0;
  virtual LONG CreateIndex(XChIndex** index) = 0;
  // Every position of every sub-chart of every chart of every hierarchy of every scenario: each
  // sub-chart's tree from its top box, a box before the boxes below it.
  virtual void ForEachPosition(XPositionCallback callback, void* context) = 0;
  // The same walk for the boxes of kinds 2 to 4.
  virtual void ForEachBox(XPositionCallback callback, void* context) = 0;
  virtual XAccessFilter* GetAccessFilter() = 0;
  // The host's interface holder given at creation, without a reference (also called GetHost).
  virtual XIFHolder* GetIFHolder() = 0;
  virtual bool IsReady() = 0;
  // 0 and 1 normal, 2 writes otherwise refused are allowed (what others call the master-page mode),
  // 3 an import runs; answers the previous mode (also called SetProjectMode, SetOperatingMode).
  virtual LONG SetMode(LONG mode) = 0;
  virtual LONG GetMode() = 0;
  virtual bool HasPendingItems() = 0;
  virtual bool IsRecording() = 0;
  // From the object index by class id (high half of the key) and id; no reference added.
  virtual vlx::XObj* FindObject(LONG id, LONG classId) = 0;
  // Also called GetFileInfo, GetProjectInfo or GetSourceInfo.
  virtual void GetInfo(CProjectFileInfo& info, DWORD mask) = 0;
  // Selector 0 created, 1 last printed, 2 last modified (false while not set); any other the current date.
  virtual bool GetProjectDate(int selector, double* date) = 0;
  virtual XVersion* GetVersion() = 0;
  virtual void SetLastPrintedDate(double date) = 0;
  // With null: whether there are any.
  virtual bool EnumUndoSteps(XIterator** steps) = 0;
  virtual bool EnumRedoSteps(XIterator** steps) = 0;
  // Suspends the recording of undo records; answers the previous setting (also called SetUndoPaused).
  virtual bool SetQuietFlag(bool suspend) = 0;
  // Enables undo; answers the previous setting (also called SetKeepUndo).
  virtual bool SetNotifyFlag(bool enable) = 0;
  virtual int GetUpdateLevel() = 0;
  // Opens a nested update; only the outermost one starts an undo step and commits. Answers the level
  // before the call. Other code passes (hint, flags, undo) here; step names go to SetStepTexts.
  virtual LONG BeginUpdate(LPARAM source, LONG hint, bool undoable) = 0;
  virtual bool SetStepTexts(const WCHAR* name, const WCHAR* description, bool replace) = 0;
  // Stores the result (codes above 9 are failures) and closes one level; the outermost commits.
  // Code that reads the two arguments as (hint, flags) passes 0, 0.
  virtual LONG EndUpdate(LONG result, bool replace) = 0;
  // An earlier non-zero code is kept unless forced.
  virtual void SetResult(LONG code, bool force) = 0;
  virtual void SetUpdateHint(LONG hint, bool replace) = 0;
  // Null while updates stay open; the caller clears the description when done.
  virtual XUpdator* CommitUpdate() = 0;
  virtual void ClearUndoHistory(bool undo, bool redo) = 0;
  // The outcome is the result code.
  virtual void ExecuteCommand(XCommand command) = 0;
  virtual LONG GetResult() = 0;  // codes up to 9 are successes
  virtual LONG GetMarkedFieldDef(XChFieldDef** fieldDef, bool* flag) = 0;
  virtual LONG GetRoleFieldDefId(LONG role) = 0;  // also called GetSpecialFieldId
  virtual bool GetProjectStyle(CProjectStyle& style) = 0;
  // The default property of the property's kind for the category of the schema word
  // (also called GetDefaultFormat or GetDefaultStyle).
  virtual bool GetCategoryDefault(LONG schema, XProperty* property) = 0;
  virtual void SetCategoryDefault(LONG schema, XProperty* property) = 0;
  virtual bool GetDrawingDefault(LONG kind, XProperty* property) = 0;
  virtual void SetDrawingDefault(LONG kind, XProperty* property) = 0;
  // Boxes of a hierarchy's first chart; without one the largest count.
  virtual LONG CountBoxes(XChHierarchy* hierarchy) = 0;
  virtual bool GetDefaultBoxLayout(vlxls::ILSBoxLayout** layout) = 0;
  // Converts the default box-content layout (also called CreateL6BoxLayout).
  virtual bool CreateL6Layout(vlxl6::ILSBoxLayout** layout) = 0;
  // The listener of the project's picture downloads (not owned); told on the project's thread.
  virtual void SetDownloadListener(vlxpu::IPUDownloadNotify* listener) = 0;
  // The picture with id 0 (also called GetDefaultPicture, GetEmptyPicture or GetProjectPicture).
  virtual bool GetPictureStore(vlxpu::IPUPicture** store) = 0;
  virtual bool CopyPicture(vlxpu::IPUPicture** picture, vlxpu::IPUPicture* source, LONG option) = 0;
  // Both also called CreatePicture.
  virtual bool CreatePictureFromFile(vlxpu::IPUPicture** picture, const WCHAR* path, LONG flags) = 0;
  virtual bool CreatePictureFromData(vlxpu::IPUPicture** picture, LONG format, DWORD size, const void* data,
                                     LONG option) = 0;
  virtual bool CreatePictureFromDib(vlxpu::IPUPicture** picture, DWORD size, const void* dib, LONG option) = 0;
  // Parameters are keyed by (id, index); a negative index counts as 0.
  // The parameter that holds a stored file password (index 0).
  static constexpr LONG kPasswordParameter = 1180;
  // The value, or a cleared variant and false (also called FindFieldDefText or GetParamValue).
  virtual bool GetParameterValue(LONG id, LONG index, XVariant& value) = 0;
  virtual bool GetParameter(LONG id, LONG index, XObject** parameter) = 0;  // the object itself
  // Creates the parameter when missing (also called AddFieldDefEntry).
  virtual void SetParameterValue(LONG id, LONG index, const XVariant& value) = 0;
  virtual void RemoveParameter(LONG id, LONG index) = 0;  // also called RemoveFieldDefEntry
  // Keeps a binary value (tag kBytes) as the parameter; a value of another kind is not kept.
  void PutBinaryParam(int id, const XVariant* value, LONG index);
  // Kind: the serializer kind of the format, -1 to choose by the extension.
  virtual LONG ReadFromFile(const WCHAR* path, LONG kind) = 0;
  virtual LONG Load(XReadBytes* source, LONG kind, const WCHAR* extension) = 0;
  virtual LONG Save(XSaveBytes* sink, EFileType kind, int mode, const WCHAR* extension) = 0;
  virtual LONG SaveFile(const WCHAR* path, EFileType type) = 0;
};

// What a project writer is told to save. The project is one holder; a chart object made from
// one sub-chart, the HTML publisher and the documents are others. The answers given here are the
// interface's own, which the project keeps.
class XSaveChoice {
public:
  // True lets the save go on despite the writer's problems; false stops it with result 11.
  virtual bool solveErrors(XIterator* /*problems*/) { return false; }
  // The writer saves the project that owns this object.
  virtual vlx::XObj* getTopChoice() = 0;
  virtual LONG getTopLevel() = 0;
  // Whether objects of the class go with the save; an iterator, when set, names which ones.
  virtual bool enumChoices(int classId, XIterator** choices) = 0;
  virtual bool getObjectChoice(vlx::XObj** object) { return XNoInterface(object); }
  // The save flags; false counts as 0.
  virtual bool enumFlags(int* /*flags*/) { return false; }
  // Whether to keep the temporary project built for a selection (also called checkProject).
  virtual bool testChoice(XProject* /*project*/) { return true; }

protected:
  ~XSaveChoice() = default;
};

class XProject : public XChProject, public XSaveChoice {};

// The project's identity.
class XVersion : public virtual vlx::XObj {
public:
  virtual LONG GetFileType() = 0;
  virtual LONG GetTemplateKind() = 0;  // -1 unless the file type is a template type
  virtual bool GetFilePath(CString& path) = 0;
  virtual void SetFilePath(const WCHAR* path) = 0;
  virtual bool GetGuid(BYTE guid[16]) = 0;
  virtual void EnumAuthors(XIterator** authors) = 0;
  virtual void RecordAuthor(const WCHAR* name, const WCHAR* email) = 0;
};

// One user who worked on the project. The last three texts come from the project's summary.
class XAuthor : public virtual vlx::XObj {
public:
  virtual CString GetAuthorName() = 0;
  virtual CString GetAuthorEMail() = 0;
  virtual double GetDate() = 0;
  virtual CString GetThirdText() = 0;
  virtual CString GetContactInfo() = 0;
  virtual CString GetManager() = 0;
  virtual CString GetComments() = 0;
};
