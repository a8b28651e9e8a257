// The template folders (base folders of the Template catalogue in the machine settings) hold
// what users start from: a file inside them is never overwritten, never becomes a document's
// path and never enters the recent-file list.
#pragma once

#include <string>

// Whether path (which need not exist; its folder should) lies inside a template folder,
// comparing canonical paths, so that links and "." or ".." parts do not hide it.
bool IsInTemplateFolder(const std::string& path);
