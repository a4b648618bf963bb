#pragma once
// What the imported columns hold: per column the counts of the value kinds the type recogniser
// finds and the field schema they suggest, and for every pair of columns how well they serve as
// the Position and Reports To keys of the hierarchy.
#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ZT5Wizard/CTypeRecognizer.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"

class CImportFieldCache;
class CImportManager;
class CValueColumn;
class XChFieldDef;
class XProject;

// Field schemas the import gives its fields; the low byte is the basic type.
enum EImportSchema : int32_t {
  kSchemaText = 0x101,
  kSchemaZip = 0x201,
  kSchemaZip4 = 0x301,
  kSchemaPhone = 0x401,
  kSchemaSocial = 0x501,
  kSchemaTitle = 0x601,
  kSchemaMail = 0xD01,
  kSchemaName = 0x702,
  kSchemaMoney = 0xA03,
  kSchemaNumber = 0x904,
  kSchemaPercent = 0x20B03,
  kSchemaPicture = 0xC05,
  kSchemaDate = 0x806,
  kSchemaAutomatic = 0x20101,
};

class ZT5WIZARD_API CColumnStats {
public:
  int32_t m_money = 0, m_numbers = 0, m_pictures = 0, m_dates = 0, m_phones = 0, m_zips = 0, m_socials = 0,
          m_percents = 0, m_zip4s = 0;
  int32_t m_samples = 0, m_empties = 0, m_links = 0, m_mails = 0;
  // Of the amounts written without decimals.
  int32_t m_shortest = INT32_MAX, m_longest = 0, m_leadingZeros = 0;
  int32_t m_integral = 0, m_grouped = 0, m_signBalance = 0;
  int32_t m_decimals = 0;  // at most 9
  int32_t m_characters = 0;
  CString m_symbol;  // the first currency symbol seen
  // Values of a date form whose day the month does not have; such a column is no date column.
  int32_t m_impossibleDates = 0;
  CString m_firstImpossibleDate;

  // What the recogniser finds in one value: it depends on nothing but the value, so a column's
  // repeated values are recognised once.
  struct CSample {
    bool empty = false, mail = false, link = false, picture = false, phone = false, social = false, zip = false,
         zip4 = false, date = false, impossibleDate = false, amount = false, money = false, percent = false,
         negative = false, grouped = false, noDecimals = false, leadingZero = false;
    int32_t length = 0;    // of the value
    int32_t shownLength = 0;  // of the value the link test left
    int32_t decimals = 0;
    CString symbol;
    CString shown;  // the value the link test left, kept for an impossible date only
  };
  static CSample Recognise(const CString& text, CTypeRecognizer& recognizer);
  void Add(const CSample& sample);
  // Counts one value; the link test may cut a link prefix off the recogniser's copy.
  void AddSample(const CString& text, CTypeRecognizer& recognizer) { Add(Recognise(text, recognizer)); }
  // The candidate kinds that at least 70 per cent of the non-empty values have (the last one
  // that passes wins), else what the numbers say; never a date while an impossible date is there.
  int32_t GuessSchema() const;
  int32_t GuessNumeric() const;
  // Name (2) always; money, number, picture and date (3 to 6) when more than 69 per cent of all
  // samples are of that kind, and no impossible date for a date.
  bool IsTypeConfirmed(int basicType) const;
  // Whether every non-empty value converts to the basic type (1 text ... 6 date).
  bool FitsType(int basicType) const;
  bool IsAllEmpty() const { return m_samples == m_empties; }
  // The dates that count for typing: none beside an impossible one.
  int32_t Dates() const { return m_impossibleDates ? 0 : m_dates; }

  // Gives the field a schema: the given one, else the one its name or these counts suggest.
  // linkWanted lets the counts decide the hyperlink flag as well. False when the project refuses
  // the schema or its format. With a cache, values that a new type would lose are kept there
  // first, and come back for a type they fit.
  bool DecideFieldType(XProject* project, XChFieldDef* field, XLocaleInfo& locale, int32_t schema, bool linkWanted,
                       CImportFieldCache* cache = nullptr) const;
  bool ApplyFieldType(XProject* project, XChFieldDef* field, XLocaleInfo& locale, int32_t schema, bool given,
                      bool linkWanted, CImportFieldCache* cache = nullptr) const;
  // The date format most of the first 100 records' values have, by the weights the type
  // recogniser gives; false when none has more than 30 per cent of the weight.
  static bool GuessDateFormat(XProject* project, XChFieldDef* field, XLocaleInfo& locale, CString& format);
  static bool SetDateTimeFormat(XProject* project, XChFieldDef* field, const CString& format);
  bool SetAmountFormat(XProject* project, XChFieldDef* field, XLocaleInfo& locale) const;
  bool SetMoneyFormat(XProject* project, XChFieldDef* field, XLocaleInfo& locale) const;
  static void SetLinkFlag(XProject* project, XChFieldDef* field, bool on);
};

class ZT5WIZARD_API CFieldAnalyzer {
public:
  static constexpr int32_t kImpossible = INT32_MAX;

  struct ValueProfile {
    int32_t records = 0;
    int32_t empties = 0;
    int32_t distinct = 0;
    int32_t average = 0;  // records per distinct value
  };

  // Both locales must outlive the analyser.
  CFieldAnalyzer(XLocaleInfo& userLocale, XLocaleInfo& systemLocale) : m_recognizer(userLocale, systemLocale) {}

  // The statistics of a column over the records of the project's first scenario, kept once made.
  bool GetColumnStats(XProject* project, LONG fieldId, CColumnStats& stats);
  const CColumnStats* FindStats(LONG fieldId) const;
  const ValueProfile* FindValueProfile(LONG fieldId) const;
  bool HasStats() const { return !m_stats.empty(); }
  bool HasValueProfiles() const { return !m_profiles.empty(); }
  // The best kept column of the schema; -1 when none suggests it.
  LONG FindBestField(int32_t schema) const;
  // Scores every ordered pair of columns of the manager's project as (Position, Reports To);
  // false, with a message to the manager, when there are no records or fewer than two fields.
  bool ScoreKeyPairs(CImportManager* manager);
  int32_t GetPairPenalty(LONG positionId, LONG reportsToId) const;

private:
  int32_t PairPenalty(const ValueProfile& position, const CValueColumn& positionValues, const ValueProfile& reportsTo,
                      const CValueColumn& reportsToValues, int32_t records) const;

  std::map<std::pair<LONG, LONG>, int32_t> m_pairs;
  std::map<LONG, ValueProfile> m_profiles;
  std::map<LONG, CColumnStats> m_stats;
  CTypeRecognizer m_recognizer;
};
