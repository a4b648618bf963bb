#pragma once
// A run's surroundings for the workbook adapter over the fixtures of testdata/import, and a
// receiver that keeps what the reader hands it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportRunFixture.h"
#include "XlsSource/CXlsSource.h"

constexpr const char* kWriterBook = ZT_TESTDATA "/import/staff-writer.xlsx";
constexpr const char* kOfficeBook = ZT_TESTDATA "/import/staff-office.xlsx";
constexpr const char* kOfficeXls = ZT_TESTDATA "/import/staff-office.xls";

struct CRecordingReciever : IExcelSheetDataReciever {
  struct Sheet {
    int rows, columns, number;
    std::string name;
    std::vector<std::vector<std::string>> cells;    // by non-empty row, then column
    std::vector<std::vector<std::string>> formats;  // "(none)" where none was given
  };
  std::vector<Sheet> sheets;
  int readErrors = 0;
  int rowLimit = -1;

  void OnReadError() override { ++readErrors; }
  void GetLimits(int32_t& rows, int32_t&) override { rows = rowLimit; }
  bool BeginSheet(int32_t rows, int32_t columns, int32_t number, const CString& name) override {
    sheets.push_back({rows, columns, number, Narrow(name), {}, {}});
    return true;
  }
  bool OnCell(int32_t column, int32_t row, const CString& text, const CString* format) override {
    Sheet& sheet = sheets.back();
    if (size_t(row) >= sheet.cells.size()) {
      sheet.cells.resize(size_t(row) + 1);
      sheet.formats.resize(size_t(row) + 1);
    }
    EXPECT_EQ(sheet.cells[size_t(row)].size(), size_t(column)) << "cells arrive in column order";
    sheet.cells[size_t(row)].push_back(Narrow(text));
    sheet.formats[size_t(row)].push_back(format ? Narrow(*format) : "(none)");
    return true;
  }
};

struct WorkbookFixture : ImportRunFixture {
  void Source(const std::string& path) {
    CIPInfo run;
    manager->GetIPInfo(run);
    run.m_strInputSource = FromUtf8(path);
    manager->SetIPInfo(run);
  }
  CRecordingReciever Read(const std::string& path, std::vector<int32_t> sheets, bool displayed) {
    Source(path);
    CXlsSource source(manager.get());
    CRecordingReciever receiver;
    source.ReadSheets(&receiver, sheets.empty() ? nullptr : sheets.data(), int32_t(sheets.size()), displayed);
    return receiver;
  }
};
