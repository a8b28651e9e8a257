// The catalogue of content folders of one category ("Template", "Frames", "ClipArt"): every
// folder below the base folders BaseDir1, BaseDir2, ... (numbered without gaps) that the
// machine settings list under the category key, newest first. A folder's display name is its
// entry in the category's "Mappings" subkey, else the name its own names file gives it in the
// program's language (resources/contentnames.h), else the folder name.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Time stamps of a folder entry, in nanoseconds since the epoch. Where the file system keeps no
// creation (birth) time, the status change time stands in for it.
struct FindData {
    std::int64_t lastWriteTime = 0;
    std::int64_t creationTime = 0;
};

std::optional<FindData> ReadFindData(const std::string& path);

class CFilePath {
public:
    CFilePath(std::string path, std::optional<std::string> displayName, std::optional<FindData> findData);

    const std::string& GetPath() const { return m_path; }
    // The display name, or the folder name when the catalogue gave none.
    std::string GetDisplayName() const;
    // Time stamps, fetched from the file system on first need when absent.
    const FindData& GetFindData() const;

private:
    std::string m_path;
    std::optional<std::string> m_displayName;
    mutable std::optional<FindData> m_findData;
};

class CFilePathList {
public:
    CFilePathList() = default;
    explicit CFilePathList(const std::string& category);  // loads the mappings and scans

    // Re-reads the mappings and the base folders; true when at least one folder was found.
    bool Scan(const std::string& category);
    // The mapped display name of a folder name, or the name itself.
    std::string GetDisplayName(const std::string& folderName) const;

    std::size_t size() const { return m_paths.size(); }
    bool empty() const { return m_paths.empty(); }
    const CFilePath& operator[](std::size_t i) const { return m_paths[i]; }
    auto begin() const { return m_paths.begin(); }
    auto end() const { return m_paths.end(); }

private:
    void LoadMappings(const std::string& category);
    std::string FolderDisplayName(const std::string& folderName, const std::string& path) const;

    std::vector<CFilePath> m_paths;
    std::map<std::string, std::string> m_mappings;  // lower-cased folder name -> display name
};

// The base folders of a category (BaseDir1, BaseDir2, ... up to the first gap), with "~/"
// expanded and "{lang}" replaced by the program's language (by "en" when the folder of the
// language does not exist): content in words, such as templates, comes in a tree per language.
// Read from the machine settings.
std::vector<std::string> ReadBaseFolders(const std::string& category);
std::string WithLanguage(const std::string& folder);

// Unicode lower case, used for folder-name keys.
std::string LowerCaseText(const std::string& text);
