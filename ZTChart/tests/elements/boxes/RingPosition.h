#pragma once
// A position of a real project that also stands in a dotted-line ring of the test's making:
// it answers every question as the project's position, with flag bits of its own added and the
// next place of the ring handed out by itself. The engine sets a box's ring flag only while the
// box is made, so a test cannot ring boxes it made through commands.
#include "vlx/XChPosition.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"

class CRingPosition : public XChPosition, public vlx::CObj {
public:
  CRingPosition(XChPosition* real, DWORD flags) : m_real(real), m_flags(flags) {}

  void SetNext(XChPosition* next) { m_next = next; }
  DWORD GetFlags(BYTE selector) override { return m_real->GetFlags(selector) | m_flags; }
  bool GetNextDotted(XChPosition** next, XChPosition** nextLink) override {
    if (nextLink) *nextLink = nullptr;
    if (!m_next) return *next = nullptr, false;
    *next = m_next;
    m_next->AddRef();
    return true;
  }
  LONG GetId() override { return m_real->GetId(); }
  bool GetBranchLayout(CBranchLayout& style) override { return m_real->GetBranchLayout(style); }
  bool GetSpacingStyle(CSpacingStyle& style, int selector) override { return m_real->GetSpacingStyle(style, selector); }
  bool GetPosLayout(CPosLayout& style, int selector) override { return m_real->GetPosLayout(style, selector); }
  bool GetBoxStyle(CBoxStyle& style, int selector) override { return m_real->GetBoxStyle(style, selector); }
  bool GetShadowStyle(CShadowStyle& style, int selector) override { return m_real->GetShadowStyle(style, selector); }
  bool GetClampingLine(CLineStyle& style) override { return m_real->GetClampingLine(style); }
  bool GetL6PosStyle(CL6PosStyle& style, int selector) override { return m_real->GetL6PosStyle(style, selector); }
  bool GetL6BoxLayout(vlxl6::ILSBoxLayout** layout, int selector) override {
    return m_real->GetL6BoxLayout(layout, selector);
  }
  LONG GetKind() override { return m_real->GetKind(); }
  bool HasSubChart() override { return m_real->HasSubChart(); }
  bool GetHierarchy(XChHierarchy** hierarchy) override { return m_real->GetHierarchy(hierarchy); }
  bool GetSubChart(XChSubChart** subChart) override { return m_real->GetSubChart(subChart); }
  bool GetScenario(XChScenario** scenario) override { return m_real->GetScenario(scenario); }
  bool GetChart(XChart** chart) override { return m_real->GetChart(chart); }
  bool GetOriginal(XChPosition** original) override { return m_real->GetOriginal(original); }
  bool GetOpenedSubChart(XChSubChart** subChart, XChPosition** top) override {
    return m_real->GetOpenedSubChart(subChart, top);
  }
  bool CanCreateSubChart(bool allowChildless) override { return m_real->CanCreateSubChart(allowChildless); }
  bool GetRecord(XChRecord** record) override { return m_real->GetRecord(record); }
  bool GetOffice(XChOffice** office) override { return m_real->GetOffice(office); }
  void EnumConnectors(XIterator** connectors) override { m_real->EnumConnectors(connectors); }
  bool GetConnector(LONG id, XChConnector** connector) override { return m_real->GetConnector(id, connector); }
  void EnumFields(XIterator** fields) override { m_real->EnumFields(fields); }
  bool GetField(LONG id, XChField** field) override { return m_real->GetField(id, field); }
  void EnumDrawings(XIterator** drawings) override { m_real->EnumDrawings(drawings); }
  LONG GetColumnRow() override { return m_real->GetColumnRow(); }
  LONG GetGroupIndex() override { return m_real->GetGroupIndex(); }
  bool CanDelete() override { return m_real->CanDelete(); }
  bool CanInsert(LONG placement) override { return m_real->CanInsert(placement); }
  bool Insert(LONG placement, XChPosition** box) override { return m_real->Insert(placement, box); }
  bool CreateSubChart(XChSubChart** subChart, bool flag) override { return m_real->CreateSubChart(subChart, flag); }
  bool CreateGroup(XChPosition** group, bool assistants) override { return m_real->CreateGroup(group, assistants); }
  bool InsertSubordinate(XChPosition** box, LONG recordId, bool applyLevelFormats) override {
    return m_real->InsertSubordinate(box, recordId, applyLevelFormats);
  }
  void ApplyLevelFormats(bool inEveryChart) override { m_real->ApplyLevelFormats(inEveryChart); }
  void EnumLayoutChildren(XIterator** children) override { m_real->EnumLayoutChildren(children); }
  bool GetBranchSubChart(XChSubChart** subChart, XChPosition** top) override {
    return m_real->GetBranchSubChart(subChart, top);
  }
  LONG EnumCoBoxes(XIterator** coBoxes) override { return m_real->EnumCoBoxes(coBoxes); }
  LONG GetChildCount(LONG* assistants) override { return m_real->GetChildCount(assistants); }
  LONG GetChild(LONG index, XChPosition** child) override { return m_real->GetChild(index, child); }
  bool GetAssistantsGroup(XChPosition** group) override { return m_real->GetAssistantsGroup(group); }
  LONG GetAssistant(LONG index, XChPosition** assistant) override { return m_real->GetAssistant(index, assistant); }
  LONG GetParent(XChPosition** parent) override { return m_real->GetParent(parent); }
  void EnumChildren(XIterator** children) override { m_real->EnumChildren(children); }
  LONG GetSuperior(XChPosition** superior) override { return m_real->GetSuperior(superior); }
  bool GetCoManagerGroup(XChPosition** group) override { return m_real->GetCoManagerGroup(group); }
  LONG GetChildCountAll(LONG* assistants) override { return m_real->GetChildCountAll(assistants); }
  LONG GetChildAll(LONG index, XChPosition** child) override { return m_real->GetChildAll(index, child); }
  bool GetAssistantsGroupAll(XChPosition** group) override { return m_real->GetAssistantsGroupAll(group); }
  LONG GetAssistantAll(LONG index, XChPosition** assistant) override {
    return m_real->GetAssistantAll(index, assistant);
  }
  LONG GetParentAll(XChPosition** parent) override { return m_real->GetParentAll(parent); }
  void EnumChildrenAll(XIterator** children) override { m_real->EnumChildrenAll(children); }
  LONG GetSuperiorAll(XChPosition** superior) override { return m_real->GetSuperiorAll(superior); }
  bool FindOpenedSubChart(XChSubChart** subChart, XChPosition** top) override {
    return m_real->FindOpenedSubChart(subChart, top);
  }
  bool GetCoManagerGroupAll(XChPosition** group) override { return m_real->GetCoManagerGroupAll(group); }
  void EnumRecords(XIterator** records) override { m_real->EnumRecords(records); }
  LONG GetGroup(XChPosition** group) override { return m_real->GetGroup(group); }
  bool GetLink(XChSubChart** parent, XChPosition** link) override { return m_real->GetLink(parent, link); }
  LONG GetDemoteLevel() override { return m_real->GetDemoteLevel(); }
  LONG GetEmployeeRow() override { return m_real->GetEmployeeRow(); }
  bool GetBoxLayout(vlxls::ILSBoxLayout** layout, int mode) override { return m_real->GetBoxLayout(layout, mode); }
  XDataUnknown* QueryData() override { return m_real->QueryData(); }

private:
  XPtr<XChPosition> m_real;
  DWORD m_flags;
  XChPosition* m_next = nullptr;  // the test keeps the ring
};
