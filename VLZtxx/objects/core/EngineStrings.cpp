#include "objects/core/EngineStrings.h"

namespace vlx {
namespace {

constexpr ResString kStrings[] = {
    // Box-level names.
    {7004, u"Groups"},
    {7005, u"Assistant Boxes"},
    {7006, u"Level"},
    {7007, u"Boxes"},
    // Field schemas: the long names, then the short names.
    {7008, u"General"},
    {7009, u"Zip Code"},
    {7010, u"Zip Code +4"},
    {7011, u"Phone Number"},
    {7012, u"Social Security Number"},
    {7013, u"Title"},
    {7014, u"Person's Name"},
    {7015, u"Date"},
    {7016, u"Number"},
    {7017, u"Money"},
    {7018, u"Percentage"},
    {7019, u"Picture"},
    {7044, u"E-mail"},
    {7020, u"Text"},
    {7021, u"ZIP"},
    {7022, u"ZIP4"},
    {7023, u"PHN"},
    {7024, u"SSN"},
    {7025, u"Title"},
    {7026, u"Name"},
    {7027, u"Date"},
    {7028, u"Amount"},
    {7029, u"Money"},
    {7030, u"Percentage"},
    {7031, u"Picture"},
    // Built-in criteria, the first directory's name and the constant.
    {7035, u"All Boxes"},
    {7037, u"Directory1"},
    {7042, u"TODAY"},
    {7038, u"Profile1"},
    {7039, u"Report1"},
    // Default names of a chart and of its first sub-chart.
    {7034, u"Chart1"},
    {7041, u"Sub-chart1"},
    {7040, u"Sub-chart"},
    // A new project's chart title and default field names.
    {7001, u"Chart Title"},
    {7002, u"Name"},
    {7003, u"Title"},
    // The base name of criteria made for the rules of files before 7.0.
    {7045, u"Criteria"},
};

}  // namespace

constinit CResModule g_engineModule("VLZtxx", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace vlx
