#pragma once
// What the workbook reader hands its cells to, and the keep-alive of a long build.
#include <cstdint>

#include "platform/CString.h"

class IExcelSheetDataReciever {
public:
  virtual ~IExcelSheetDataReciever() = default;
  // Reading stopped on a workbook that cannot be read.
  virtual void OnReadError() = 0;
  // The most rows and columns wanted; both come preset to -1, no limit.
  virtual void GetLimits(int32_t& rows, int32_t& columns) = 0;
  // A sheet's used range is about to be read (sheet counted from 1); false skips it.
  virtual bool BeginSheet(int32_t rows, int32_t columns, int32_t sheet, const CString& name) = 0;
  // One cell of a non-empty row: column within the used range, row counted over the non-empty
  // rows; the number format only for the first 21 rows of the used range. False ends the sheet.
  virtual bool OnCell(int32_t column, int32_t row, const CString& text, const CString* format) = 0;
};

class IKeepalive {
public:
  virtual ~IKeepalive() = default;
  virtual void Start(int32_t steps) = 0;
  // False when the user asked to stop.
  virtual bool KeepAlive() = 0;
  virtual void Stop() = 0;
};
