#pragma once
// The locale service of a project's host; hosts without one get the fixed en-US service.
class XIFHolder;
class XLocaleInfo;

namespace vlx {

XLocaleInfo& ProjectLocale(XIFHolder* holder);

}  // namespace vlx
