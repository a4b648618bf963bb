#pragma once
// An expression: the formula of a computed field, the criteria of a selection, a search or a
// report, the condition of a conditional format, the rule of an expression group. It holds a
// tree of nodes (or none) and the options that its text comparisons use; it is evaluated for
// one object, shown as text, stored in the layouts 511 and 600, repaired and copied.
#include <map>
#include <string>

#include "expression/ExprNodes.h"
#include "platform/CString.h"
#include "vlx/XIterator.h"

// Hands out the keys of an ordered map of objects to counts, each once. It holds a reference to
// every key, so the objects outlive the expression that listed them.
class CStdMapIterator : public XIterator, public vlx::CObj {
public:
  void Add(vlx::XObj* object);

  bool GetNext(vlx::XObj** out) override;
  bool Restart() override;
  LONG GetSize() override { return static_cast<LONG>(m_map.size()); }

private:
  std::map<vlx::XObj*, LONG> m_map;
  std::map<vlx::XObj*, LONG>::iterator m_pos = m_map.end();
  std::map<vlx::XObj*, XPtr<vlx::XObj>> m_held;
};

class CExpression : public vlx::CObj {
public:
  static const DWORD dwExprCurrentVersion;
  static const DWORD aExprVersions[1];

  using NodeVisitor = void (*)(expression::NodePtr& slot, unsigned long data);

  CExpression() = default;
  CExpression(expression::IExprNode* root, const expression::CountOptions* options);
  // Copies share the root node; Copy makes an independent tree.
  CExpression(const CExpression& other) = default;
  CExpression& operator=(const CExpression& other) = default;

  static XPtr<CExpression> New(bool value);
  // Reads one stored expression of either layout. Null with ok false when the block is not an
  // expression; an expression (whose root may be null) with ok false when a node was damaged.
  // After a failure the read position is at the end.
  static XPtr<CExpression> Load(const BYTE*& pos, const BYTE* end, expression::IFieldDefHolder* holder, bool* ok);

  // Sizing and saving throw CExprGeneralError for a tree that cannot be stored (an object constant).
  long Size(int layout) const;
  void Save(CByteWriter& out, int layout) const;
  long Size511() const { return Size(expression::elLayout511); }
  long Size600() const { return Size(expression::elLayout600); }
  // The caller's buffer holds at least the size of the same layout.
  void Save511(BYTE*& pos) const { saveTo(pos, Size511(), expression::elLayout511); }
  void Save600(BYTE*& pos) const { saveTo(pos, Size600(), expression::elLayout600); }
  long SizeEx() const { return Size600(); }
  void SaveEx(BYTE*& pos) const { Save600(pos); }
  // Into a buffer of `length` bytes; false, with nothing written, when the stored form does not fit.
  bool SaveEx(BYTE* pos, long length) const { return saveTo(pos, length, expression::elLayout600); }

  XPtr<CExpression> Copy() const;
  // Into another project (the assigner maps field identifiers). changedMeaning, when given, tells
  // whether a field or constant that the project lacks was replaced.
  XPtr<CExpression> CopyTo(XProject* project, IXFieldAssigner* assigner, bool* changedMeaning = nullptr) const;

  bool IsEmpty() const;
  bool IsFalse() const;

  bool Count(expression::ICountContext* context, XVariant& result) const;
  // True only for an evaluation that finished with the boolean TRUE.
  bool Count(expression::ICountContext* context) const;

  void Stringize(std::u16string& text, XLocaleInfo* locale) const;
  void Stringize(CString& text, XLocaleInfo* locale) const;
  // In a code page; 0 is the ANSI code page (GetAnsiCodePage of the platform's code pages).
  void Stringize(CStringA& text, XLocaleInfo* locale, int codePage) const;

  expression::ETypeCheckState CheckFDTypes(expression::ITypeHolder* holder) const;
  bool ChangeTypes(const std::map<vlx::XObj*, expression::ITypeChange*>& changes);
  bool ChangeConstant(XChConstant* constant, const XVariant& value, bool replace);
  void ChangeFieldDefType(XChFieldDef* field, EFieldType type);
  void RemoveFieldDef(XChFieldDef* field);

  // True when the tree contains "ANYFIELD".
  bool GetFieldDefs(XIterator** fields) const;
  bool GetConstants(XIterator** constants) const;
  void DecrementLimitTo(int n);

  static void DoForEach(expression::NodePtr& slot, NodeVisitor visitor, unsigned long data);
  void ForEach(NodeVisitor visitor, unsigned long data) { DoForEach(m_root, visitor, data); }
  void DeleteNots();
  bool GetRootNode(expression::IExprNode** root) const { return XObjCopyRef(m_root.get(), root); }
  const expression::CountOptions& GetOptions() const { return m_options; }
  bool FixExpression(expression::IFieldDefHolder*) { return true; }

private:
  expression::IExprNode& root() const;
  bool saveTo(BYTE*& pos, long capacity, int layout) const;
  // Repairs the tree under a holder; a root that lost its type becomes the constant given.
  void correctTypes(expression::ITypeHolder* holder, bool valueOfUntyped);

  expression::NodePtr m_root;
  expression::CountOptions m_options;
};
