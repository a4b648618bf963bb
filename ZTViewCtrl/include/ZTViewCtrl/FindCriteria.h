#pragma once
// The model of a find: one criterion, a request of up to four criteria with its switches, the
// history of past requests, and one criteria row of the find window as the last find read it.
// The history combo that shows past requests belongs to an embedding program (IComboFindClient);
// this system makes none.
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

class CArchive;
class CFindAction;
class CComboBox;

enum EComparison : int32_t {
  ecContains = 0,
  ecEqual = 1,
  ecNotEqual = 2,
  ecGreater = 3,
  ecLess = 4,
  ecGreaterOrEqual = 5,
  ecLessOrEqual = 6,
  ecEmpty = 7,
  ecNotEmpty = 8,
  ecHidden = 9,
  ecExcludedFromCalculation = 10,
  ecExcludedFromCounts = 11,
  ecComparisonCount = 12
};
enum EAndOrCriteria : int32_t { eaoNone = -1, eaoAnd = 0, eaoOr = 1 };

// The list text of a comparison; empty outside the codes.
const WCHAR* ComparisonText(int comparison);
// Codes 7 to 11 compare nothing with the criterion's contents.
inline bool ComparisonTakesContents(int comparison) { return comparison >= ecContains && comparison <= ecLessOrEqual; }
// "and", "or", else empty.
const WCHAR* AndOrText(int link);

class COneCriteria {
public:
  COneCriteria() = default;
  COneCriteria(const CString& fieldName, int comparison, const CString& contents, LONG schema)
      : m_fieldName(fieldName), m_schema(schema), m_comparison(comparison), m_contents(contents) {}

  void doCopy(const COneCriteria& other) { *this = other; }
  bool IsEqual(const COneCriteria& other) const {
    return m_fieldName == other.m_fieldName && m_schema == other.m_schema && m_comparison == other.m_comparison &&
           m_contents == other.m_contents && m_link == other.m_link;
  }
  const CString& getFieldName() const { return m_fieldName; }
  const CString& getContents() const { return m_contents; }
  int getComparison() const { return m_comparison; }
  LONG getSchema() const { return m_schema; }
  int getAndOr() const { return m_link; }
  void setAndOr(int link) { m_link = link; }
  CString getComparisonStr() const { return ComparisonText(m_comparison); }
  CString getAndOrStr() const { return AndOrText(m_link); }
  // Link, comparison, schema, contents, field name.
  void Serialize(CArchive& archive);

private:
  CString m_fieldName;
  LONG m_schema = -1;  // the field definition's schema word, -1 for any field
  int m_comparison = ecContains;
  CString m_contents;
  int m_link = eaoNone;
};

class IComboFindLink {
public:
  virtual void doFindChanged(bool run) = 0;

protected:
  ~IComboFindLink() = default;
};

// The Find page, which replays a request of the history.
class IComboFindSrv {
public:
  virtual void doFindFA(CFindAction* action, bool run) = 0;

protected:
  ~IComboFindSrv() = default;
};

// A history combo of an embedding program.
class IComboFindClient {
public:
  virtual void OnFindListChanged() = 0;
  virtual void SetFindServer(IComboFindSrv* server) = 0;
  virtual void AddFindAction(CFindAction* action) = 0;
  virtual bool IsFindActionShown(CFindAction* action) = 0;

protected:
  ~IComboFindClient() = default;
};

// A find request: its criteria (owned), each with the link to the next, and three switches.
class CFindAction : public IComboFindLink {
public:
  CFindAction() = default;
  CFindAction(const CFindAction& other) { doCopy(other); }
  CFindAction& operator=(const CFindAction& other);
  virtual ~CFindAction() { Release(); }

  void Release();
  void AddNextCriteria(COneCriteria* criterion, int link);
  void setParams(bool matchCase, bool selectAll, bool wholeWord);
  void getParams(bool& matchCase, bool& selectAll, bool& wholeWord) const;
  bool IsEqual(const CFindAction& other) const;
  void doCopy(const CFindAction& other);
  void doFindChanged(bool run) override;
  // The criteria, then the three switches; reading appends to the criteria.
  void Serialize(CArchive& archive);

  int GetCount() const { return int(m_criteria.size()); }
  const COneCriteria* GetAt(int i) const { return m_criteria[size_t(i)]; }
  bool IsShown() const { return m_shown; }
  void SetShown(bool shown) { m_shown = shown; }
  IComboFindSrv* GetServer() const { return m_server; }
  void SetServer(IComboFindSrv* server) { m_server = server; }

private:
  std::vector<COneCriteria*> m_criteria;
  bool m_matchCase = false;
  bool m_selectAll = false;
  bool m_wholeWord = false;
  bool m_shown = false;
  IComboFindSrv* m_server = nullptr;
};

// The history: newest first, without duplicates, at most 21 entries (owned).
class CFindContainer {
public:
  static constexpr int kMaxKept = 20;

  CFindContainer() = default;
  CFindContainer(const CFindContainer&) = delete;
  CFindContainer& operator=(const CFindContainer&) = delete;
  ~CFindContainer() { Release(); }

  void Release();
  void AddNewFindAction(CFindAction* action);
  // The combo lists the entries its client shows, each with the entry as item data.
  void UpdateComboFind(CComboBox* combo);
  // The entry as the history lists it.
  static void MakeComboString(const CFindAction* action, CString& text);
  // The entry equal to the action, or -1.
  int FindDuplicateAction(const CFindAction* action) const;
  // The entries in order; reading appends them. A truncated history raises the archive's
  // end-of-file exception and keeps what was read before it.
  void Serialize(CArchive& archive);

  void setServer(IComboFindSrv* server);
  void setClient(IComboFindClient* client) { m_client = client; }
  bool isClientExist() const { return m_client != nullptr; }
  int GetFindCount() const { return int(m_actions.size()); }
  CFindAction* GetAt(int i) const { return m_actions[size_t(i)]; }

private:
  std::vector<CFindAction*> m_actions;
  IComboFindClient* m_client = nullptr;
  IComboFindSrv* m_server = nullptr;
};

// One criteria row of the find window as a find read it.
class CFindInfo {
public:
  // Link, field id, comparison, contents and the four switches; names and list places are not compared.
  bool IsSame(const CFindInfo& other) const {
    return m_link == other.m_link && m_fieldId == other.m_fieldId && m_comparison == other.m_comparison &&
           m_contents == other.m_contents && m_wholeWord == other.m_wholeWord && m_matchCase == other.m_matchCase &&
           m_selectAll == other.m_selectAll && m_searchDown == other.m_searchDown;
  }
  void CopyFrom(const CFindInfo& other) {
    m_link = other.m_link;
    m_fieldId = other.m_fieldId;
    m_comparison = other.m_comparison;
    m_contents = other.m_contents;
    m_wholeWord = other.m_wholeWord;
    m_matchCase = other.m_matchCase;
    m_selectAll = other.m_selectAll;
    m_searchDown = other.m_searchDown;
  }

  int m_link = eaoNone;
  CString m_fieldName;
  LONG m_fieldId = -1;
  int m_comparison = ecContains;
  CString m_contents;
  bool m_wholeWord = false;
  bool m_matchCase = false;
  bool m_selectAll = false;
  bool m_searchDown = false;
  int m_fieldIndex = 0;
  int m_comparisonIndex = 0;
};
