#pragma once
// The locale service of a project's host; without one, the locale service over the fixed en-US data,
// so that text is read and written by the same rules with or without a host.
class XIFHolder;
class XLocaleInfo;

namespace vlx {

XLocaleInfo& ProjectLocale(XIFHolder* holder);

}  // namespace vlx
