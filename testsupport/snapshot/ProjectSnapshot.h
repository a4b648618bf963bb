#pragma once
// Everything a project enumerates, as one line of text per object, keyed by the object's path and
// held in named parts:
// what its typed interfaces answer (scenarios, charts, sub-charts, boxes with their records,
// offices and values, fields in their order, persons, groups, profiles, reports, directories,
// rules, drawings, the project's walks) and the stored values its data enumeration hands out.
// Two snapshots are equal when every part of every line is; the difference lists the parts that are not.
#include <map>
#include <set>
#include <string>

class XProject;

namespace snapshot {

class CProjectSnapshot {
public:
  static CProjectSnapshot Of(XProject* project);
  // This snapshot with every object and part that differs between the two others as `to` has it:
  // what playing a step from `from` to `to` should make of this state.
  CProjectSnapshot WithChange(const CProjectSnapshot& from, const CProjectSnapshot& to) const;

  // The parts of one object's line by their names.
  using Parts = std::map<std::string, std::string>;

  bool operator==(const CProjectSnapshot& other) const { return m_objects == other.m_objects; }
  // The paths whose lines differ, at most `limit`, each with the parts of the line only this
  // snapshot has after "-" and those only the other has after "+"; empty when they are equal.
  std::string DifferenceTo(const CProjectSnapshot& other, size_t limit = 12) const;
  // What differs, named so that it can be left out of later comparisons: an object on one side
  // only by its path, a part that differs by its name for every object of the same kind.
  std::set<std::string> DifferingParts(const CProjectSnapshot& other) const;
  CProjectSnapshot Without(const std::set<std::string>& parts) const;

private:
  std::map<std::string, Parts> m_objects;  // by the object's path
};

}  // namespace snapshot
