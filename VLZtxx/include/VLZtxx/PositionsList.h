#pragma once
// The boxes (and persons without a box) that a report or a search covers, and the conversion of
// a field's value into a value of another field type.
#include <vector>

#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

class CExpression;
class XLocaleInfo;

namespace vlxutils {

// The options and results of one CreatePositionsList call; the caller owns the vectors.
struct PosListOptions {
  enum EChoices : int32_t { Dynamic = 0, SelectionOnly = 1, Orphans = 2, EntireChart = 3, AllRecords = 4 };

  PosListOptions(std::vector<XPtr<XChPosition>>* list, XChart* listedChart, CExpression* condition, vlx::XObj* selection)
      : chart(listedChart), filter(condition), positions(list), source(selection) {}
  // The box alone is the selection; its chart is listed.
  PosListOptions(std::vector<XPtr<XChPosition>>* list, XChPosition* box, CExpression* condition)
      : filter(condition), positions(list), source(box ? XPtr<vlx::XObj>(static_cast<XIterator*>(new CFakeIterator(box))) : XPtr<vlx::XObj>()) {
    if (box) box->GetChart(&chart);
  }

  XPtr<XChart> chart;
  CExpression* filter = nullptr;  // none or empty: no filter
  std::vector<XPtr<XChPosition>>* positions = nullptr;  // empty on entry
  int32_t maxCount = -1;  // the downward walks stop there; negative: no limit
  // The level window around a start box: 0 the box, 1 its subordinates, -1 its owner box.
  int32_t fromLevel = 0;
  int32_t toLevel = 0x7FFFFFFF;
  bool reserved = false;
  bool includeIntermediate = false;  // also intermediate boxes, each walking its own subordinates
  bool followLinks = true;            // the walks go on into linked sub-charts
  bool includePeers = false;          // Dynamic without filter: the other subordinates of each start box's owner
  EChoices choice = Dynamic;
  std::vector<XPtr<vlx::XObj>>* objects = nullptr;  // the boxes again, and for Orphans and AllRecords the persons
  XPtr<vlx::XObj> source;  // the selection's iterator, for Dynamic and SelectionOnly
};

// Fills the vectors by the choice. Options that lack what the choice needs change nothing. A
// Dynamic list without any start box becomes EntireChart, and the options say so afterwards.
void CreatePositionsList(PosListOptions& options);

// The field's value as a value of the wanted type; false, and out untouched, for a pair of types
// that does not convert. Without a locale, the value's project's is used.
bool XConvertFieldVal(const XChFieldVal* value, EFieldType type, XLocaleInfo* locale, XVariant& out);

}  // namespace vlxutils
