#include "ZT5Wizard/CFieldAnalyzer.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "ZT5Wizard/CImportManager.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTViewCtrl/AdvSortInfo.h"
#include "import/fields/ProjectFields.h"
#include "import/fields/ValueColumn.h"
#include "platform/ResModule.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr UINT kCannotBuildHierarchy = 4044;

// count >= percent of total, the share rounded to the nearest whole value.
bool AtLeast(int32_t count, int percent, int32_t total) { return count >= (int64_t(total) * percent + 50) / 100; }
bool MoreThan(int32_t count, int percent, int32_t total) { return count > (int64_t(total) * percent + 50) / 100; }

std::vector<XPtr<XChOffice>> Records(XProject* project) {
  std::vector<XPtr<XChOffice>> records;
  XPtr<XIterator> scenarios;
  if (project) project->EnumScenarios(&scenarios);
  XPtr<vlx::XObj> first;
  XPtr<XChScenario> scenario(scenarios && scenarios->GetNext(&first) ? first.get() : nullptr);
  XPtr<XIterator> offices;
  if (scenario) scenario->EnumOffices(&offices);
  XPtr<vlx::XObj> item;
  while (offices && offices->GetNext(&item))
    if (XPtr<XChOffice> office(item.get()); office) records.push_back(office);
  return records;
}

// The record's value of the field as text; false when the record has no value of it.
bool RecordText(COfficeValues& record, XChFieldDef* field, CString& text) {
  const XPtr<XChFieldVal> value = record.Get(field);
  if (!value) return false;
  text = GetFieldValText(value.get());
  return true;
}

int DigitsAtEnd(const CString& text) {
  int count = 0;
  for (int i = text.GetLength() - 1; i >= 0 && text[i] >= u'0' && text[i] <= u'9'; --i) ++count;
  return count;
}

}  // namespace

CColumnStats::CSample CColumnStats::Recognise(const CString& text, CTypeRecognizer& recognizer) {
  CSample sample;
  if (text.IsEmpty()) {
    sample.empty = true;
    return sample;
  }
  sample.length = text.GetLength();
  CString value = text;
  sample.mail = CTypeRecognizer::IsMail(value);
  sample.link = sample.mail || CTypeRecognizer::IsLink(value) || CTypeRecognizer::IsLink3(value);
  sample.picture = CTypeRecognizer::IsPicture(value);
  sample.phone = CTypeRecognizer::IsPhone(value);
  sample.social = CTypeRecognizer::IsSocial(value);
  sample.zip = CTypeRecognizer::IsZIP(value);
  sample.zip4 = CTypeRecognizer::IsZIP4(value);
  if (recognizer.IsDateTime(value)) {
    sample.date = true;
  } else if (recognizer.IsImpossibleDate(value)) {
    // Written as a date, it is no number either ("31.02.2004" reads as one with "." grouping).
    sample.impossibleDate = true;
    sample.shown = value;
    return sample;
  }

  CIsCurrency amount;
  if (!recognizer.IsAmount(value, amount)) return sample;
  sample.amount = true;
  sample.money = amount.m_bMoney;
  sample.percent = amount.m_bPercent;
  sample.negative = amount.m_bNegative;
  sample.symbol = amount.m_strSymbol;
  sample.grouped = amount.m_bGrouped;
  sample.noDecimals = amount.m_bNoDecimals;
  if (amount.m_bNoDecimals) {
    sample.shownLength = value.GetLength();
    sample.leadingZero = value.GetLength() >= 2 && value[0] == u'0';
    return sample;
  }
  CString digits = value;
  if (amount.m_bMoney && !amount.m_strSymbol.IsEmpty()) digits.Replace(amount.m_strSymbol, u"");
  if (amount.m_bPercent) digits.Replace(u"%", u"");
  digits.Replace(u" ", u"");
  const size_t first = digits.str().find_first_not_of(u'0'), last = digits.str().find_last_not_of(u'0');
  digits = first == std::u16string::npos ? CString() : CString(std::u16string_view(digits.str()).substr(first, last - first + 1));
  sample.decimals = std::min(DigitsAtEnd(digits), 9);
  return sample;
}

void CColumnStats::Add(const CSample& sample) {
  ++m_samples;
  if (sample.empty) {
    ++m_empties;
    return;
  }
  m_characters += sample.length;
  m_mails += sample.mail;
  m_links += sample.link;
  m_pictures += sample.picture;
  m_phones += sample.phone;
  m_socials += sample.social;
  m_zips += sample.zip;
  m_zip4s += sample.zip4;
  m_dates += sample.date;
  if (sample.impossibleDate) {
    if (m_impossibleDates++ == 0) m_firstImpossibleDate = sample.shown;
    return;
  }
  if (!sample.amount) return;
  if (sample.money) ++m_money;
  else if (sample.percent) ++m_percents;
  else ++m_numbers;
  m_signBalance += sample.negative ? 1 : -1;
  if (m_symbol.IsEmpty()) m_symbol = sample.symbol;
  m_grouped += sample.grouped;
  if (sample.noDecimals) {
    ++m_integral;
    m_shortest = std::min(m_shortest, sample.shownLength);
    m_longest = std::max(m_longest, sample.shownLength);
    m_leadingZeros += sample.leadingZero;
    return;
  }
  m_decimals = std::max(m_decimals, sample.decimals);
}

int32_t CColumnStats::GuessSchema() const {
  const int32_t n = m_samples - m_empties;
  const std::pair<int32_t, int32_t> candidates[] = {{m_phones, kSchemaPhone}, {m_socials, kSchemaSocial},
                                                    {m_zips, kSchemaZip},     {m_zip4s, kSchemaZip4},
                                                    {m_percents, kSchemaPercent}, {Dates(), kSchemaDate},
                                                    {m_mails, kSchemaMail}};
  int32_t schema = kSchemaText;
  // Without a non-empty value no kind has a share.
  for (const auto& [count, candidate] : candidates)
    if (n > 0 && AtLeast(count, 70, n)) schema = candidate;
  if (schema == kSchemaZip && m_numbers > m_zips && GuessNumeric() == kSchemaNumber) return kSchemaNumber;
  return schema == kSchemaText ? GuessNumeric() : schema;
}

int32_t CColumnStats::GuessNumeric() const {
  const int32_t n = m_samples - m_empties;
  if (m_numbers == n) {
    const int64_t share = m_numbers ? int64_t(m_leadingZeros) * 100 / m_numbers : 0;
    return share > 60 || (share > 5 && m_shortest == m_longest) ? kSchemaText : kSchemaNumber;
  }
  int32_t best = kSchemaText;
  int64_t bestShare = 95;
  for (const auto& [count, candidate] : {std::pair{m_money, kSchemaMoney}, std::pair{m_pictures, kSchemaPicture},
                                         std::pair{Dates(), kSchemaDate}}) {
    const int64_t share = int64_t(count) * 100 / n;
    if (share > bestShare) {
      best = candidate;
      bestShare = share;
    }
  }
  return best;
}

bool CColumnStats::IsTypeConfirmed(int basicType) const {
  switch (basicType) {
    case 2: return true;
    case 3: return MoreThan(m_money, 69, m_samples);
    case 4: return MoreThan(m_numbers, 69, m_samples);
    case 5: return MoreThan(m_pictures, 69, m_samples);
    case 6: return MoreThan(Dates(), 69, m_samples);
    default: return false;
  }
}

// Any amount converts to money or to a number.
bool CColumnStats::FitsType(int basicType) const {
  const int32_t values = m_samples - m_empties;
  switch (basicType) {
    case 1: case 2: return true;
    case 3: case 4: return m_money + m_numbers + m_percents == values;
    case 5: return m_pictures == values;
    case 6: return Dates() == values;
    default: return false;
  }
}

bool CFieldAnalyzer::GetColumnStats(XProject* project, LONG fieldId, CColumnStats& stats) {
  auto found = m_stats.find(fieldId);
  if (found == m_stats.end()) {
    XPtr<XChFieldDef> field;
    if (!project || !project->GetFieldDef(fieldId, &field) || !field) return false;
    CColumnStats made;
    CString text;
    for (const XPtr<XChOffice>& record : Records(project))
      if (COfficeValues values(record.get()); RecordText(values, field.get(), text)) made.AddSample(text, m_recognizer);
    found = m_stats.emplace(fieldId, made).first;
  }
  stats = found->second;
  return true;
}

const CColumnStats* CFieldAnalyzer::FindStats(LONG fieldId) const {
  const auto found = m_stats.find(fieldId);
  return found == m_stats.end() ? nullptr : &found->second;
}

const CFieldAnalyzer::ValueProfile* CFieldAnalyzer::FindValueProfile(LONG fieldId) const {
  const auto found = m_profiles.find(fieldId);
  return found == m_profiles.end() ? nullptr : &found->second;
}

LONG CFieldAnalyzer::FindBestField(int32_t schema) const {
  const auto measure = [schema](const CColumnStats& stats) {
    switch (schema) {
      case kSchemaZip: return stats.m_zips;
      case kSchemaPhone: return stats.m_phones;
      case kSchemaSocial: return stats.m_socials;
      case kSchemaMoney: return stats.m_money;
      case kSchemaPercent: return stats.m_percents;
      default: return 0;
    }
  };
  LONG best = -1;
  int32_t bestCount = 0;
  for (const auto& [id, stats] : m_stats) {
    if (stats.GuessSchema() != schema) continue;
    if (best == -1 || measure(stats) > bestCount) {
      best = id;
      bestCount = measure(stats);
    }
  }
  return best;
}

bool CFieldAnalyzer::ScoreKeyPairs(CImportManager* manager) {
  m_pairs.clear();
  m_profiles.clear();
  m_stats.clear();
  XProject* project = manager ? manager->GetXProject() : nullptr;
  const std::vector<XPtr<XChOffice>> records = Records(project);
  const std::vector<XPtr<XChFieldDef>> fields = ProjectFields(project);
  if (records.empty() || fields.size() < 2) {
    CString text;
    AfxLoadString(kCannotBuildHierarchy, text);
    if (manager) manager->PutMessage(kMessageWarning, text, 0);
    return false;
  }
  const int32_t count = static_cast<int32_t>(records.size());
  // Kept over all fields, so that each record's person is fetched once.
  std::vector<COfficeValues> values;
  values.reserve(records.size());
  for (const XPtr<XChOffice>& record : records) values.emplace_back(record.get());
  std::map<LONG, CValueColumn> columns;
  // One sample per distinct value, in the column's order of them; its room serves every column.
  std::vector<CColumnStats::CSample> recognised;
  for (const XPtr<XChFieldDef>& field : fields) {
    ValueProfile& profile = m_profiles[field->GetId()];
    CValueColumn& column = columns[field->GetId()];
    const bool sampled = static_cast<int32_t>(field->GetSchema()) == kSchemaText;
    CColumnStats* stats = sampled ? &m_stats[field->GetId()] : nullptr;
    recognised.clear();
    column.Reserve(records.size(), 8 * records.size());
    for (COfficeValues& record : values) {
      CString text;
      RecordText(record, field.get(), text);
      const auto [distinct, added] = column.Add(text.str());
      if (text.IsEmpty()) {
        ++profile.empties;
        if (stats) stats->AddSample(text, m_recognizer);
        continue;
      }
      if (!stats) continue;
      if (added) recognised.push_back(CColumnStats::Recognise(text, m_recognizer));
      stats->Add(recognised[distinct]);
    }
    profile.records = count;
    profile.distinct = static_cast<int32_t>(column.Distinct());
    profile.average = profile.distinct ? (2 * (count - profile.empties) + profile.distinct) / (2 * profile.distinct) : count;
  }
  for (const auto& [positionId, position] : m_profiles)
    for (const auto& [reportsToId, reportsTo] : m_profiles)
      m_pairs[{positionId, reportsToId}] =
          positionId == reportsToId
              ? kImpossible
              : PairPenalty(position, columns.at(positionId), reportsTo, columns.at(reportsToId), count);
  return true;
}

int32_t CFieldAnalyzer::PairPenalty(const ValueProfile& position, const CValueColumn& positionValues,
                                    const ValueProfile& reportsTo, const CValueColumn& reportsToValues,
                                    int32_t records) const {
  if (records == 1) return 0;
  const int32_t limit = std::clamp(records / 4, 25, 100);
  int64_t penalty = position.empties + std::abs(reportsTo.empties - 1);
  if (reportsTo.average > 20) penalty += reportsTo.average - 20;
  if (reportsTo.average > 10) penalty += reportsTo.average - 10;
  if (penalty > limit) return kImpossible;

  // Both columns index their distinct values, so each Reports To value is looked up among the
  // positions once and the records compare indices, not texts.
  constexpr uint32_t kNotLooked = CValueColumn::kNone - 1;
  std::vector<uint32_t> positionOf(reportsToValues.Distinct(), kNotLooked);
  std::vector<bool> counted(reportsToValues.Distinct());
  int32_t dangling = 0;
  int64_t distinct = 0;
  const int64_t room = std::max(limit, records / 4);
  for (size_t i = 0; i < reportsToValues.Records(); ++i) {
    const uint32_t value = reportsToValues.DistinctOf(i);
    if (value == CValueColumn::kNone) continue;
    uint32_t& found = positionOf[value];
    if (found == kNotLooked) found = positionValues.Find(reportsToValues.Value(i));
    const bool dangles = found == CValueColumn::kNone ||
                         (positionValues.DistinctOf(i) == found && positionValues.Repeats(found) <= 1);
    if (!dangles) continue;
    ++dangling;
    if (!counted[value]) {
      counted[value] = true;
      ++distinct;
    }
    if (penalty > room - int64_t(reportsTo.average) * distinct) return kImpossible;
  }
  if (MoreThan(dangling, 30, records)) return kImpossible;
  penalty += int64_t(reportsTo.average) * distinct;
  if ((penalty * 200 + records) / (2 * records) >= 100) return kImpossible;
  return static_cast<int32_t>(penalty);
}

int32_t CFieldAnalyzer::GetPairPenalty(LONG positionId, LONG reportsToId) const {
  const auto found = m_pairs.find({positionId, reportsToId});
  return found == m_pairs.end() ? kImpossible : found->second;
}
