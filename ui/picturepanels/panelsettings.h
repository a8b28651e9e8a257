// Settings of the picture panels: the recent image folders of the select panel and the last
// frame group of the frame panel, both in the user's settings.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The recent image folders, newest first: section "Recent Image Folders", entries "Folder1"
// to "Folder20".
class CRecentFolderList {
public:
    static constexpr std::size_t kSize = 20;

    void Load();
    // Writes the entries (empty ones where the list is shorter).
    void Save() const;
    // Moves the folder to the front (a trailing separator does not make another folder); the
    // oldest entry beyond the twentieth goes. False when the list was already so.
    bool Add(const std::string& folder);
    // Removes the folder; false when it is not listed.
    bool Remove(const std::string& folder);
    const std::vector<std::string>& Folders() const { return m_folders; }

private:
    std::vector<std::string> m_folders;
};

// The folders offered while the recent list is empty (first run): the user's pictures folder
// when it holds files, then the bundled sample photos (machine key Samples\Folder).
std::vector<std::string> FirstRunImageFolders(const std::string& userPictures);

// The index of the group whose name equals last exactly; the first group when none does; -1
// without groups.
int ChooseFrameGroup(const std::vector<std::string>& groups, const std::string& last);
