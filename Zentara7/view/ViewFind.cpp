// The chart view's find commands and its replacing of found text: each changed field through one
// value command, all of them in one undo step "Replace".
#include <charconv>
#include <set>
#include <string>

#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTViewCtrl/FindHolder.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/CaseFold.h"
#include "platform/ui/MessageBox.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"

namespace {

constexpr LONG kValueEndHint = 6;

// The occurrences of the search in the text, left to right, each after the one before; with
// whole word only those that stand as words.
std::vector<size_t> Occurrences(const std::u16string& text, const std::u16string& searched, bool matchCase,
                                bool wholeWord) {
  std::vector<size_t> found;
  if (searched.empty()) return found;
  const std::u16string folded = matchCase ? text : LowerKeepingLength(text);
  const std::u16string wanted = matchCase ? searched : LowerKeepingLength(searched);
  for (size_t at = folded.find(wanted); at != std::u16string::npos; at = folded.find(wanted, at + wanted.size()))
    if (!wholeWord || IsWholeWordAt(folded, at, wanted.size())) found.push_back(at);
  return found;
}

// The replacement read whole as the field's value; false when it is none.
bool ReplacementValue(XChField* field, const CString& replacement, IXFindData* data, XLocaleInfo* locale, XVariant& value) {
  const EFieldType type = field->GetType();
  if (type == eftDate) {
    CFindDate* date = data->getReplaceDate();
    if (!date || !date->IsValid()) return false;
    value.Reset(XVariant::kDate);
    value.SetDouble(date->value);
    return true;
  }
  if (type == eftMoney) {
    XPtr<XChFieldDef> definition;
    field->GetFieldDef(&definition);
    CMoneyStyle style(0x1FF);
    CY amount = 0;
    const bool styled = definition && definition->GetMoneyStyle(style);
    if (!locale || !locale->ParseMoney(replacement, amount, styled ? &style : nullptr)) return false;
    value.SetMoney(amount);
    return true;
  }
  const std::string text = ToUtf8(replacement.str());
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    // A number as the user's locale writes it, with its grouping.
    XPtr<XChFieldDef> definition;
    field->GetFieldDef(&definition);
    CAmountStyle style(0x7F);
    const bool styled = definition && definition->GetAmountStyle(style);
    if (!locale || !locale->ParseAmount(replacement, number, styled ? &style : nullptr)) return false;
  }
  value.SetDouble(number);
  return true;
}

}  // namespace

void CZentaraView::OnEditFind() { ShowFindDialog(true, nullptr, true); }

void CZentaraView::OnEditFindByPhoto() { ShowFindByFace(); }

void CZentaraView::OnEditReplace() { ShowReplaceDialog(); }

void CZentaraView::OnEditFindNext() { FindNext(); }

void CZentaraView::OnEditFindPrev() { FindPrev(); }

void CZentaraView::OnUpdateEditFindNext(CCmdUI* ui) { ui->Enable(isEnableNext() && !GetMasterPageMode()); }

LRESULT CZentaraView::OnReplace(WPARAM replaceData, LPARAM lParam) {
  auto* data = reinterpret_cast<IXFindData*>(replaceData);
  const int index = int(lParam);
  m_replaceInProgress = m_moreToReplace = true;
  if (XChField* shown = GetHighlightedField()) {
    if (CZTChart* chart = GetZTChart()) SetEliminateSymbols(chart->FindField(shown, 1), -1, 0);
    SendMessage(UM_SELECT_FIELD, 0, -1);  // forgets the field shown
  }
  CZTModel* model = GetModel();
  XProject* project = model ? model->GetProject() : nullptr;
  CXFieldArray& results = getFieldArray();
  if (data && model && project) {
    CString fieldName, searched, replacement;
    int comparison = 0;
    data->getCriteriaInfo(IXFindData::efcFirst, fieldName, comparison, searched);
    data->replaceWith(replacement);
    const bool matchCase = data->getFindCase();
    const bool wholeWord = data->getFindWholeWord();
    XIFHolder* host = project->GetIFHolder();
    XLocaleInfo* locale = host ? host->getLocaleInfo() : nullptr;
    CZTTransaction step(model, ViewString(IDS_STEP_REPLACE));
    // The results hold one entry per occurrence: each field is replaced once, all its
    // occurrences at a time, so that a replacement holding the text is not replaced again.
    std::set<XChField*> done;
    const int first = index == -1 ? 0 : index, last = index == -1 ? results.GetSize() - 1 : index;
    for (int i = first; i <= last && i < results.GetSize(); ++i) {
      XChField* field = results.GetAt(i);
      if (!field || !done.insert(field).second) continue;
      const EFieldType type = field->GetType();
      if (type == eftMoney || type == eftAmount || type == eftDate) {
        XVariant value;
        if (!ReplacementValue(field, replacement, data, locale, value)) {
          if (type == eftDate) AfxMessageBox(ViewString(IDS_INVALID_REPLACE_DATE), MB_OK | MB_ICONEXCLAMATION);
          continue;
        }
        model->DoCommand(CZTCommand(value, static_cast<vlx::XObj*>(field), 0, kValueEndHint));
        continue;
      }
      const std::u16string text = FindFieldText(field, host).str();
      std::vector<size_t> at = Occurrences(text, searched.str(), matchCase, wholeWord);
      if (index != -1) {
        // Only the occurrence this result stands for.
        const int offset = data->getFirstSearchIndex(index);
        std::vector<size_t> one;
        for (size_t found : at)
          if (offset >= 0 && found == size_t(offset)) one.push_back(found);
        at.swap(one);
      }
      if (at.empty()) continue;
      std::u16string changed;
      size_t from = 0;
      for (size_t found : at) {
        changed.append(text, from, found - from).append(replacement.str());
        from = found + searched.GetLength();
      }
      changed.append(text, from, std::u16string::npos);
      XVariant value;
      value.SetString(changed.c_str(), changed.size());
      if (model->DoCommand(CZTCommand(value, static_cast<vlx::XObj*>(field), 0, kValueEndHint)) != 0 || index == -1)
        continue;
      // The later occurrences of the same field move by the length the replacement changed.
      const int moved = replacement.GetLength() - searched.GetLength();
      for (int j = 0; j < results.GetSize(); ++j) {
        const int other = data->getFirstSearchIndex(j);
        if (j != index && results.GetAt(j) == field && other > int(at.front()))
          data->setFirstSearchIndex(j, std::max(0, other + moved));
      }
    }
  }
  m_moreToReplace = index != -1 && index != results.GetSize() - 1;
  m_replaceInProgress = false;
  PostMessage(UM_REFRESH_STATE, data ? 1 : 0, 0);
  return 0;
}
