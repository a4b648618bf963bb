#pragma once
// Reports that projects of the older format kept in one binary block: magic 0xFD0100FD, the
// number of records, then each record with its length. Every record becomes a new report of the
// project, saved through a report copy; field numbers are the project's field ids.
#include "VLZtsm/IFieldMap.h"
#include "ZTChart/ZTChartApi.h"
#include "platform/Types.h"

class XProject;
class XVariant;

// A record that ends early or holds a count, length or mode it cannot have.
class ZTCHART_API CConvertReportError {};

// Reads the block into reports of the project. A damaged record costs only itself; a damaged
// block ends the reading, and the reports read before stay. False when anything was damaged.
ZTCHART_API bool ConvertOlderReports(XProject* project, const XVariant& block);

struct ZTCHART_API COlderReportsWritten {
  int written = 0;
  // Reports whose criterion the older format cannot hold.
  int leftOut = 0;
  // A name or face that the ANSI code page cannot hold was written with "?" in its place.
  bool textLost = false;
};

// Writes every report of the project into a new block. Groups, columns, sort keys and summary
// fields whose field has no number are left out of their report.
ZTCHART_API COlderReportsWritten WriteOlderReports(XProject* project, XVariant& block, expression::IFieldMap& map);
