#include "ZTViewCtrl/FindCriteria.h"

#include <algorithm>
#include <memory>

#include "platform/ArchiveData.h"
#include "platform/ui/Controls.h"

namespace {

constexpr const WCHAR* kComparisons[ecComparisonCount] = {
    u"contains",     u"equal to", u"not equal to", u"greater than", u"less than", u"greater than or equal to",
    u"less than or equal to", u"is empty", u"is not empty", u"is hidden", u"excluded from calculation",
    u"excluded from counts"};

}  // namespace

const WCHAR* ComparisonText(int comparison) {
  return comparison >= 0 && comparison < ecComparisonCount ? kComparisons[comparison] : u"";
}

const WCHAR* AndOrText(int link) { return link == eaoAnd ? u"and" : link == eaoOr ? u"or" : u""; }

CFindAction& CFindAction::operator=(const CFindAction& other) {
  if (this != &other) {
    Release();
    doCopy(other);
  }
  return *this;
}

void CFindAction::Release() {
  for (COneCriteria* criterion : m_criteria) delete criterion;
  m_criteria.clear();
}

void CFindAction::AddNextCriteria(COneCriteria* criterion, int link) {
  if (!criterion) return;
  criterion->setAndOr(link);
  m_criteria.push_back(criterion);
}

void CFindAction::setParams(bool matchCase, bool selectAll, bool wholeWord) {
  m_matchCase = matchCase;
  m_selectAll = selectAll;
  m_wholeWord = wholeWord;
}

void CFindAction::getParams(bool& matchCase, bool& selectAll, bool& wholeWord) const {
  matchCase = m_matchCase;
  selectAll = m_selectAll;
  wholeWord = m_wholeWord;
}

bool CFindAction::IsEqual(const CFindAction& other) const {
  if (m_criteria.size() != other.m_criteria.size()) return false;
  for (size_t i = 0; i < m_criteria.size(); ++i)
    if (!m_criteria[i]->IsEqual(*other.m_criteria[i])) return false;
  return m_matchCase == other.m_matchCase && m_selectAll == other.m_selectAll && m_wholeWord == other.m_wholeWord;
}

void CFindAction::doCopy(const CFindAction& other) {
  for (const COneCriteria* criterion : other.m_criteria) m_criteria.push_back(new COneCriteria(*criterion));
  setParams(other.m_matchCase, other.m_selectAll, other.m_wholeWord);
}

void CFindAction::doFindChanged(bool run) {
  if (m_server) m_server->doFindFA(this, run);
}

void CFindContainer::Release() {
  for (CFindAction* action : m_actions) delete action;
  m_actions.clear();
}

int CFindContainer::FindDuplicateAction(const CFindAction* action) const {
  for (size_t i = 0; action && i < m_actions.size(); ++i)
    if (m_actions[i]->IsEqual(*action)) return int(i);
  return -1;
}

void CFindContainer::AddNewFindAction(CFindAction* action) {
  if (!action) return;
  while (int(m_actions.size()) > kMaxKept) {
    delete m_actions.back();
    m_actions.pop_back();
  }
  if (const int duplicate = FindDuplicateAction(action); duplicate >= 0) {
    delete m_actions[size_t(duplicate)];
    m_actions.erase(m_actions.begin() + duplicate);
  }
  action->SetServer(m_server);
  m_actions.insert(m_actions.begin(), action);
  if (m_client) m_client->OnFindListChanged();
}

void CFindContainer::setServer(IComboFindSrv* server) {
  m_server = server;
  for (CFindAction* action : m_actions) action->SetServer(server);
}

void CFindContainer::MakeComboString(const CFindAction* action, CString& text) {
  text.Empty();
  if (!action || action->GetCount() == 0) return;
  const COneCriteria* first = action->GetAt(0);
  if (action->GetCount() == 1 && first->getSchema() == -1 && first->getComparison() == ecContains) {
    text = first->getContents();
    return;
  }
  auto piece = [&text](const CString& part) { text += u"<" + part + u">"; };
  for (int i = 0; i < action->GetCount(); ++i) {
    const COneCriteria* criterion = action->GetAt(i);
    piece(criterion->getFieldName());
    piece(criterion->getComparisonStr());
    if (ComparisonTakesContents(criterion->getComparison())) piece(criterion->getContents());
    if (criterion->getAndOr() == eaoAnd || criterion->getAndOr() == eaoOr) piece(criterion->getAndOrStr());
  }
}

void CFindContainer::UpdateComboFind(CComboBox* combo) {
  if (!combo || !combo->GetSafeHwnd()) return;
  combo->ResetContent();
  for (CFindAction* action : m_actions) {
    if (!m_client || !m_client->IsFindActionShown(action)) continue;
    CString text;
    MakeComboString(action, text);
    combo->SetItemData(combo->AddString(text), DWORD_PTR(action));
    action->SetShown(true);
  }
  combo->SetCurSel(0);
}

void COneCriteria::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    ArchiveWriteLong(archive, m_link);
    ArchiveWriteLong(archive, m_comparison);
    ArchiveWriteLong(archive, m_schema);
    ArchiveWriteString(archive, m_contents);
    ArchiveWriteString(archive, m_fieldName);
    return;
  }
  m_link = ArchiveReadLong(archive);
  m_comparison = ArchiveReadLong(archive);
  m_schema = ArchiveReadLong(archive);
  m_contents = ArchiveReadString(archive);
  m_fieldName = ArchiveReadString(archive);
}

void CFindAction::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    ArchiveWriteLong(archive, int32_t(m_criteria.size()));
    for (COneCriteria* criterion : m_criteria) criterion->Serialize(archive);
    ArchiveWriteLong(archive, m_matchCase);
    ArchiveWriteLong(archive, m_selectAll);
    ArchiveWriteLong(archive, m_wholeWord);
    return;
  }
  const int32_t count = ArchiveReadLong(archive);
  // Each criterion is read before the next is made: a count beyond the file ends at its end.
  for (int32_t i = 0; i < count; ++i) {
    auto criterion = std::make_unique<COneCriteria>();
    criterion->Serialize(archive);
    m_criteria.push_back(criterion.release());
  }
  m_matchCase = ArchiveReadLong(archive) != 0;
  m_selectAll = ArchiveReadLong(archive) != 0;
  m_wholeWord = ArchiveReadLong(archive) != 0;
}

void CFindContainer::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    ArchiveWriteLong(archive, int32_t(m_actions.size()));
    for (CFindAction* action : m_actions) action->Serialize(archive);
    return;
  }
  const int32_t count = ArchiveReadLong(archive);
  for (int32_t i = 0; i < count; ++i) {
    auto action = std::make_unique<CFindAction>();
    action->Serialize(archive);
    action->SetServer(m_server);
    m_actions.push_back(action.release());
  }
}
