// The single document template: its strings (string 128: window title, default document name,
// new-file name, filter name, filter extension, file type identifier, file type name, joined
// by line feeds) and the file dialog filters made from them.
#pragma once

#include <string>
#include <vector>

#include "app/shell.h"

enum class DocString { WindowTitle, DocName, FileNewName, FilterName, FilterExt, RegFileTypeId, RegFileTypeName };

std::string GetDocString(DocString which);

// The document filter ("KJU File (*.KJU)", "*.KJU"); with pictures also the picture filter
// (string 61501) and all files.
std::vector<FileFilter> DocumentFilters(bool withPictures);
