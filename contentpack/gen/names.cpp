/*
 * Writes the per-folder names file and orders content folders by file time. WriteNames emits one
 * "[key]" section per entry with a "language=text" line for each code in kLanguages, using
 * Words::In to pick the text. OrderFolders works only through modification times, which the
 * programs use to list folders newest first.
 */
#include "contentpack/gen/names.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "contentpack/gen/paint.h"
#include "platform/atomicfile.h"

namespace gen {

std::string Words::In(std::string_view language) const
{
    // An unknown code falls through to the English field, and a null entry also ends up as
    // English; e.g. In("de") with de == nullptr returns en.
    const char* text = language == "ja" ? ja : language == "de" ? de : language == "es" ? es : language == "fr" ? fr : en;
    return text ? text : en;
}

void WriteNames(const std::string& folder, const std::vector<std::pair<std::string, Words>>& names)
{
    std::string out = "# Display names of this folder (\".\") and of its files, by language.\n";
    for (const auto& [key, words] : names) {
        out += "[" + key + "]\n";
        for (const char* language : kLanguages) out += std::string(language) + "=" + words.In(language) + "\n";
    }
    if (!platform::WriteFileAtomically(folder + "/names.ini", out)) Fail("cannot write the names of " + folder);
}

void OrderFolders(const std::vector<std::string>& folders)
{
    const std::time_t now = std::time(nullptr);
    for (std::size_t i = 0; i < folders.size(); ++i) {
        // The first element is the access time, the second the modification time: folder i is i
        // minutes older than folder 0, e.g. the third folder (i = 2) gets now − 120 s.
        timespec times[2] = {{now, 0}, {now - std::time_t(i) * 60, 0}};
        utimensat(AT_FDCWD, folders[i].c_str(), times, 0);
    }
}

}  // namespace gen
