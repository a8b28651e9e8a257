// Names of the content in the program's five languages, and the names file ("names.ini") that
// the programs read beside the content (resources/contentnames.h).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gen {

inline constexpr const char* kLanguages[] = {"en", "ja", "de", "es", "fr"};

// A text in the five languages; a missing one is the English text.
struct Words {
    const char* en = "";
    const char* ja = nullptr;
    const char* de = nullptr;
    const char* es = nullptr;
    const char* fr = nullptr;
    std::string In(std::string_view language) const;
};

// Writes the names file of a folder: "." names the folder, the other keys its files (without
// extension). Stops the generator when it cannot.
void WriteNames(const std::string& folder, const std::vector<std::pair<std::string, Words>>& names);

// The programs list content folders newest first: gives the folders times in the given order.
void OrderFolders(const std::vector<std::string>& folders);

}  // namespace gen
