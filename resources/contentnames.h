// Display names of content: a content folder (a template category, a frame or clip-art group,
// the mask shapes) may hold a names file, "names.ini", in UTF-8. Its sections are the folder
// itself, "[.]", and its pictures and templates by file name without extension; each line
// names one in one language:
//
//   [.]
//   en=Stickers
//   ja=シール
//   [Hearts]
//   en=Hearts
//   ja=ハート
//
// A name is shown in the program's language, else in English; without either the caller shows
// the file or folder name. Lines starting with "#" or ";" are comments.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace resources {

class ContentNames {
public:
    static constexpr const char* kFileName = "names.ini";
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    ContentNames() = default;
    // Reads the names file of the folder; without one (or one too large) there are no names.
    explicit ContentNames(const std::string& folder);
    // Reads names from the text of a names file.
    static ContentNames FromText(std::string_view text);

    // The name of an item ("." for the folder) in the language, else in English.
    std::optional<std::string> Find(std::string_view item, std::string_view language) const;
    // The same in the program's language.
    std::optional<std::string> Find(std::string_view item) const;
    // The name of a file of the folder, looked up by its name without extension.
    std::optional<std::string> FindFile(std::string_view fileName) const;
    bool empty() const { return m_names.empty(); }

private:
    std::map<std::string, std::map<std::string, std::string>> m_names;  // folded item -> language -> name
};

// The display name of a content folder from its own names file: the section "[.]".
std::optional<std::string> FolderDisplayName(const std::string& folder);

}  // namespace resources
