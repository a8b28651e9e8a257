// The most-recently-used document list: four paths kept in the user settings under
// "Recent File List" as File1 (newest) to File4. Files of the template folders are never listed.
#pragma once

#include <string>
#include <vector>

class CRecentFileList {
public:
    static constexpr std::size_t kSize = 4;

    void Load();
    void Save() const;
    // Moves path to the front (comparing full paths).
    void Add(const std::string& path);
    void Remove(std::size_t index);
    const std::vector<std::string>& Paths() const { return m_paths; }

private:
    std::vector<std::string> m_paths;
};
