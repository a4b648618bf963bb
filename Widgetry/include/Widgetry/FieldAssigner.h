#pragma once
// The pairing of a source project's field definitions with a destination project's, for content
// that moves from one project to the other: a table from source ids to destination ids that the
// copies translate field references through. Exact matches (same schema, same name in the same
// letter case, and for formula fields the same formula over paired fields) pair by themselves.
//
// Modes: 1 to 3 a setup pasted from another document (3 leaves the source's formula fields out),
// 4 properties or drawings pasted between projects, 5 a template file applied.
//
// The rest the user pairs in the Map Fields dialog, which can also add source fields to the
// destination as new fields; a silent run adds every unpaired source field without asking.
#include <map>
#include <vector>

#include "vlx/XAction.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CWnd;
class XChart;

class CFieldAssigner : public IXFieldAssigner {
public:
  CFieldAssigner(XProject* destination, XProject* source, long mode);
  CFieldAssigner(const CFieldAssigner&) = default;
  CFieldAssigner& operator=(const CFieldAssigner&) = default;
  virtual ~CFieldAssigner() = default;

  // The exact matches; with a parent window, whatever stays unpaired goes to the user (or, silent,
  // becomes new destination fields). Answers the number of pairs: 0 when the user cancelled, and
  // after a message when nothing could be paired.
  int Assign(CWnd* parent, XChart* chart, int flags, bool flag, bool silent);
  bool CanAssign(XChFieldDef* destination, XChFieldDef* source, bool exact) const;
  // A null source removes the first pair of the destination.
  void SetAssign(XChFieldDef* destination, XChFieldDef* source);

  long SrcToDst(long sourceId) const;
  long DstToSrc(long destinationId) const;
  XChFieldDef* GetSrcFld(long id) const;
  XChFieldDef* GetDstFld(long id) const;
  XChFieldDef* ToDst(XChFieldDef* source) const;
  XChFieldDef* ToSrc(XChFieldDef* destination) const;
  bool IsSrcAssigned(XChFieldDef* source) const;
  bool IsDstAssigned(XChFieldDef* destination) const;
  // In mode 1 the destination's formula fields take nothing.
  bool IsDstExcluded(XChFieldDef* destination) const;
  int GetAssignedCount() const { return int(m_table.size()); }
  long GetFlags() const { return m_mode; }
  long GetAssoc(long sourceId) const { return SrcToDst(sourceId); }

  // IXFieldAssigner
  LONG AssignField(LONG sourceId) override { return LONG(SrcToDst(sourceId)); }

  XProject* GetDstProject() const { return m_destination.get(); }
  XProject* GetSrcProject() const { return m_source.get(); }
  // In the projects' order; the source's without its formula fields in mode 3.
  const std::vector<XPtr<XChFieldDef>>& DestinationFields() const { return m_destinationFields; }
  const std::vector<XPtr<XChFieldDef>>& SourceFields() const { return m_sourceFields; }

protected:
  friend class CMapFieldDlg;
  int ClearMap();

private:
  bool SameFormula(XChFieldDef* destination, XChFieldDef* source) const;
  static XChFieldDef* Find(XProject* project, long id);

  XPtr<XProject> m_destination, m_source;
  std::vector<XPtr<XChFieldDef>> m_destinationFields, m_sourceFields;
  std::map<long, long> m_table;
  long m_mode;
};
