#pragma once
// Everything a project enumerates, as one line of text per object, keyed by the object's path:
// what its typed interfaces answer (scenarios, charts, sub-charts, boxes with their records,
// offices and values, fields in their order, persons, groups, profiles, reports, directories,
// rules, drawings, the project's walks) and the stored values its data enumeration hands out.
// Two snapshots are equal when every line is; the difference lists the lines that are not.
#include <map>
#include <string>

class XProject;

namespace snapshot {

class CProjectSnapshot {
public:
  static CProjectSnapshot Of(XProject* project);

  bool operator==(const CProjectSnapshot& other) const { return m_lines == other.m_lines; }
  // The lines that differ, this snapshot's after "-" and the other's after "+", at most `limit`
  // paths; empty when the snapshots are equal.
  std::string DifferenceTo(const CProjectSnapshot& other, size_t limit = 24) const;
  // The line of the path, or empty.
  std::string At(const std::string& path) const;

  std::map<std::string, std::string>& Lines() { return m_lines; }

private:
  std::map<std::string, std::string> m_lines;
};

}  // namespace snapshot
