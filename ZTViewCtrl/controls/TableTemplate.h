#pragma once
// A table template (".ztt"): the choices of "Select Fields" kept in a small profile file, every
// value stored as UTF-8. Reading is bounded: the file by the profile reader's limit, each value
// by 1,024 characters, the label count by the file's size.
#include <vector>

#include "platform/CString.h"

class CTableTemplate {
public:
  struct Key {
    CString name;
    bool ascending = true;
  };
  // "reporting" of the file: off, or on with its form.
  enum EReporting : int { kNoReporting = 0, kBasedOn = 1, kPositionIds = 2 };
  static constexpr int kMaxValue = 1024;

  std::vector<CString> labels;
  bool headers = false;
  int reporting = kNoReporting;
  int apply = 0;
  CString manager;
  std::vector<Key> keys;  // the keys the file holds, in order, at most three

  // Written whole through a temporary file, so that a failed write keeps the file that was there.
  bool Write(const CString& path) const;
  // False, leaving the template as it was, when the file cannot be read.
  bool Read(const CString& path);
  // The labels that name one of the fields (letter case aside), in label order.
  std::vector<CString> KnownLabels(const std::vector<CString>& fieldNames) const;
};
