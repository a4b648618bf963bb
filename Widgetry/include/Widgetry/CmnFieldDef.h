#pragma once
// The working copy of a project's field definitions that the field dialogs edit. Nothing here
// writes the project: the caller walks the list afterwards and applies every definition by its
// state (deleted ones are removed, new ones created, changed ones rewritten) in one undo step.
//
// A definition's state: 0 as read, 1 changed, 2 deleted (it stays in the list so that the caller
// can delete its engine definition; name checks, mapping choices and property changes skip it),
// 3 created here, which it stays whatever else changes. New definitions carry temporary negative
// ids (-2, -3, ...) that the caller replaces once the engine has made the real ones.
//
// The INamed slot GetValueType answers the XVariant tag of the schema's values (3 text, 6 money,
// 7 number, 1 picture, 8 date), which is what the field dialogs ask it for.
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "VLZtsm/FieldTypesMap.h"
#include "VLZtsm/INamed.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CFormula6.h"
#include "platform/CString.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XPropAgent.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"
#include "vlx/XValueMap.h"
#include "vlx/XVariant.h"

class CMapsTo6;
class CCmnFieldDef;
class CCmnFieldDefList;
class IErrorTypeInfo;
class XLocaleInfo;
class IXPropAnalyzer;
namespace vlxpu {
class IPUPicture;
}

// The formula of a working definition: the engine's formula plus the field chosen on each
// argument line of the formula sheet and two further ids. These travel with member bit 2.
class CCmnPropFormulaFmt : public CPropT<CFormula6, XP_FORMULA6> {
public:
  static constexpr LONG kLinesMember = 0x4;

  CCmnPropFormulaFmt() = default;
  CCmnPropFormulaFmt(const CCmnPropFormulaFmt& other);
  CCmnPropFormulaFmt& operator=(const CCmnPropFormulaFmt& other);

  LONG getLineFdId(int line) const;
  // Lines beyond the list extend it with -1.
  void setLineFdId(int line, LONG id);
  void copyList(const CCmnPropFormulaFmt& other);
  bool isEqualList(const CCmnPropFormulaFmt& other) const;
  int getLineCount() const { return int(m_lines.size()); }
  void resetLines();
  LONG m_extraId1 = -1, m_extraId2 = -1;

  bool Duplicate(XProperty** out) const override;
  bool CopyFrom(const XProperty& other) override;
  bool CompleteFrom(const XProperty& other, LONG members) override;
  bool Intersect(const XProperty& other) override;
  bool IsEqual(const XProperty& other) const override;

private:
  std::vector<LONG> m_lines = {-1, -1, -1};
};

// The definitions that depend on a changed one; not owned.
using CCmnFieldDefArray = std::vector<CCmnFieldDef*>;

class CCmnFieldDef : public expression::INamed {
public:
  enum EState : LONG { stUnchanged = 0, stChanged = 1, stDeleted = 2, stNew = 3 };

  // One row of the value-map editor: a committed and a working copy of the comparator, key and
  // value texts, the default flag and, for picture maps, the picture value and its flags.
  class CMapRow {
  public:
    enum ECopy { committed = 0, working = 1 };
    LONG getComparator(ECopy copy) const { return m_comparator[copy]; }
    const CString& getKey(ECopy copy) const { return m_key[copy]; }
    const CString& getValue(ECopy copy) const { return m_value[copy]; }
    // With workingOnly the working copy, else both.
    void setComparator(LONG code, bool workingOnly);
    void setKey(const CString& key, bool workingOnly);
    void setValue(const CString& value, bool workingOnly);
    // Working over committed.
    void commit();
    void undo();

    bool m_bDefault = false;
    XVariant m_picture;
    bool m_bOwnPicture = false, m_bNewPicture = false, m_bLoader = false, m_bLinked = false;

  private:
    LONG m_comparator[2] = {0, 0};
    CString m_key[2], m_value[2];
  };
  using MapRows = std::list<CMapRow*>;

  // From an engine definition, or a new definition of the schema when there is none.
  CCmnFieldDef(CCmnFieldDefList* owner, XChFieldDef* engine, EFieldSchema schema);
  ~CCmnFieldDef() override;
  CCmnFieldDef(const CCmnFieldDef&) = delete;
  CCmnFieldDef& operator=(const CCmnFieldDef&) = delete;

  // Owned by the list: counting does nothing.
  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }

  // INamed
  LONG getID() override { return m_id; }
  void getName(XVariant& name) override { name.SetString(m_name.GetString()); }
  // With a property pointer, also a new format property (money 13, number 12, date 11) copied
  // from the field's own, or the project's default for the schema.
  EFieldType GetFieldType(XProperty** format) override;
  expression::ERetValueType GetValueType() override { return expression::ERetValueType(ValueTagOf(getSchema())); }
  static DWORD ValueTagOf(DWORD schema);

  LONG getID() const { return m_id; }
  EFieldSchema getSchema() const;
  EFieldOwner getOwner() const;
  LONG getListOrder() const { return m_nListOrder; }
  DWORD getFlags() const;

  bool needFormula() const;
  bool isEnabledPerson() const { return !(getSchema() & efsCalculated); }
  bool canbeLink() const;
  bool isLink() const;
  bool isEmail(bool* primary) const;
  bool isMap() const;
  bool canbeMap() const;
  bool needFormat() const;
  // For a formula field that is not a mapped field: true, copying its line field ids.
  bool isFormula(std::vector<LONG>* lineIds) const;
  void setPropItem(LONG members, XProperty* property);
  void parseProps(IXPropAnalyzer* analyzer, IXPropSelector* selector);
  void SetChangedFlag() {
    if (m_nState == stUnchanged) m_nState = stChanged;
  }

  XProperty* getProp(EXProperty kind) const { return m_props.Find(kind); }
  CCmnPropFormulaFmt* getFormula() const;

  // The value map as rows.
  void ConvertCMapsTo6ToRow(CMapsTo6* map, MapRows& rows);
  void ConvertCMapsTo6ToRow() { ConvertCMapsTo6ToRow(m_map.get(), m_mapped); }
  bool ConvertToCMapsTo6(CMapsTo6* map, MapRows& rows, IErrorTypeInfo* errors);
  void ReplaceMappedList(MapRows* rows) {
    if (rows) m_mapped = *rows;
  }
  void doClearMap();
  void doClearMapInfo();
  void doSetDefault(CMapRow* row);
  void undoChanges();
  void setRefillMapRow(bool on) { m_bRefill = on; }
  bool needRefill() const { return m_bRefill; }
  MapRows& GetMappedList() { return m_mapped; }
  CCmnFieldDef* getMappedFD() const { return m_pKeyField; }
  void doSetMappedFD(CCmnFieldDef* key) { m_pKeyField = key; }
  CMapRow* getDefaultRow() const { return m_pDefaultRow; }
  bool getMatchCase() const { return m_bMatchCase; }
  void doSetMacthCase(bool on) { m_bMatchCase = on; }

  static CString getVarText(const XVariant& value, XLocaleInfo& locale, XProperty* format, DWORD schema);
  // The value map as the records that hold one see it; null without one.
  XValueMap* GetValueMap() const;

  // Public as the caller and the dialogs read and write them directly.
  XPtr<CMapsTo6> m_map;
  LONG m_nKeyFieldId = -1;
  CCmnFieldDef* m_pKeyField = nullptr;
  CMapRow* m_pDefaultRow = nullptr;
  bool m_bMatchCase = false;
  MapRows m_mapped;
  LONG m_nListOrder = -1;
  LONG m_nState = stUnchanged;
  CString m_name;
  LONG m_id = 0;
  XPtr<XChFieldDef> m_engine;
  CStdPropList m_props;
  bool m_bBecomingFormula = false;
  EFieldSchema m_lastNumberSchema = efsNumber;
  EFieldSchema m_lastTextSchema = efsGeneral;
  bool m_bFormulaIsDate = false;
  CCmnFieldDefList* m_pOwner = nullptr;
  bool m_bRefill = false;

protected:
  bool getXPicture(CMapRow* row, vlxpu::IPUPicture** out);

private:
  XProperty* formatOf(DWORD valueTag) const;
  void destroyRows();
};

// Told of map rows that do not convert; answering false stops further reports.
class IErrorTypeInfo {
public:
  virtual bool ReportKeyError(CCmnFieldDef::CMapRow* row) = 0;
  virtual bool ReportValueError(CCmnFieldDef::CMapRow* row) = 0;

protected:
  ~IErrorTypeInfo() = default;
};

// All field definitions of one project, in the project's order; owns them.
class CCmnFieldDefList : public std::list<CCmnFieldDef*> {
public:
  enum ECheckName { ecnCheck = 0, ecnUnnamed = 1 };

  explicit CCmnFieldDefList(XProject* project);
  virtual ~CCmnFieldDefList();
  CCmnFieldDefList(const CCmnFieldDefList&) = delete;
  CCmnFieldDefList& operator=(const CCmnFieldDefList&) = delete;

  XProject* GetXProject() const { return m_project.get(); }
  CCmnFieldDef* getFieldDefByID(LONG id) const;
  virtual bool HasField(LONG id) const { return getFieldDefByID(id) != nullptr; }
  LONG GetNextId() { return --m_nextId; }
  bool HasNewFieldDefs() const;
  // Mode 0 checks `name` (true: no clash); mode 1, and mode 0 with makeUnique, extend it with the
  // first free number and answer true.
  bool checkUnique(ECheckName mode, CString& name, const CCmnFieldDef* except, bool makeUnique);
  CCmnFieldDef* addNewField(EFieldSchema schema, CString name, bool makeUnique, bool hyperlinked);
  void restoreFirstOrder();
  void BuildPropList(EFieldSchema schema, CStdPropList& out) const;
  void BuildFormulaPropList(const CStdPropList* from, CStdPropList& out, EFieldSchema schema) const;
  void doChangeFormulaGtg(EFieldSchema schema, CStdPropList& list) const;
  void setNeedNewDottedLine(bool on) { m_bNeedNewDottedLine = on; }
  bool isNeedNewDottedLine() const { return m_bNeedNewDottedLine; }

  LONG m_nDottedLineId = -1;
  LONG m_nPrevDottedLineId = -1;
  BYTE m_nDottedLineOption = 0;
  LONG m_nDuplicateKeyId = -1, m_nDuplicateKeyId2 = -1;
  XPtr<XProperty> m_chartStyle, m_labelText, m_labelShadow;

private:
  XPtr<XProject> m_project;
  LONG m_nextId = -1;
  bool m_bNeedNewDottedLine = false;
};

// The property kinds a field of the schema carries, in order.
std::vector<EXProperty> FieldPropKinds(DWORD schema);
