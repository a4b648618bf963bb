#pragma once
// The record builder of one workbook import: a field definition per column, a person in its own
// office per non-empty row, the cell texts as values. It counts the number formats of the first
// rows per column and turns a column whose formats agree into a ZIP, phone, social-security,
// money or percentage field.
#include <map>
#include <vector>

#include "VLZtxx/NumberParsers.h"
#include "XlsSource/IExcelSheetDataReciever.h"
#include "platform/CString.h"
#include "vlx/XPtr.h"

class CImportManager;
class CXlsSource;
class XChPerson;
class XChScenario;
class XLocaleInfo;
class XProject;

struct TColumnStats {
  int32_t total = 0, zip = 0, zip4 = 0, phone = 0, ssn = 0, percent = 0, money = 0;
  std::map<CString, int32_t> symbols;
};

class CDataReciever : public IExcelSheetDataReciever {
public:
  CDataReciever(CImportManager* manager, CXlsSource* source, IKeepalive* keepalive);
  ~CDataReciever() override;
  CDataReciever(const CDataReciever&) = delete;
  CDataReciever& operator=(const CDataReciever&) = delete;

  void OnReadError() override {}
  void GetLimits(int32_t&, int32_t&) override {}
  bool BeginSheet(int32_t rows, int32_t columns, int32_t sheet, const CString& name) override;
  bool OnCell(int32_t column, int32_t row, const CString& text, const CString* format) override;
  void AddFormatSample(int32_t column, const CString& format);
  void ApplyColumnTypes();

private:
  void SetSchema(LONG fieldId, int32_t schema);
  void ScalePercentages(LONG fieldId);
  void SetMoneySymbol(LONG fieldId, const TColumnStats& stats);

  std::vector<TColumnStats> m_stats;
  CXlsSource* m_source;
  CImportManager* m_manager;
  XProject* m_project;
  XPtr<XChScenario> m_scenario;
  IKeepalive* m_keepalive;
  std::vector<XPtr<XChPerson>> m_persons;
  std::vector<LONG> m_fieldIds;
  bool m_recognition;
  XLocaleInfo& m_locale;
  CZTMoneyParser m_userMoney, m_systemMoney;
  CZTPercentParser m_percent;
};
