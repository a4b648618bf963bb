#pragma once
// Whether a project can be refreshed from the data source it was imported from: the import left
// the source's hierarchy in the project's information, the project still holds it, and the
// hierarchy's refresh information names the adapter that read the source.
class XProject;

bool IsProjectRefreshable(XProject* project);
