#pragma once
// Whether a project can be refreshed from the data source it was imported from: the import left
// the source's hierarchy in the project's information, and the project still holds it.
class XProject;

bool CanRefreshFromSource(XProject* project);
