// The logic of the frame saving dialog: the user picks a frame group (a folder of the
// "Frames" catalogue) and a frame name; the dialog window itself is the user interface's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/filepathlist.h"

class IShell;

class CFrameSaveModel {
public:
    struct Group {
        std::string displayName;
        std::string folder;
    };

    // Fills the groups, preselects LastSavedFrameGroup (default LastFrameGroup, default "") or
    // the first group, and proposes the current path's file name without its extension.
    explicit CFrameSaveModel(const std::string& currentPath);

    const std::vector<Group>& Groups() const { return m_groups; }
    int Selected() const { return m_selected; }  // -1 when there is no group
    void Select(int index);
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // A thumbnail was clicked: its file name without extension becomes the name.
    void PickFile(const std::string& path);

    // The target: group folder / name, ".BMP" added when the name has none.
    std::string TargetPath() const;
    // OK is enabled: a group is selected, the name is not empty and holds none of
    // " * / : < > ? \ |, and the target is neither read-only nor a folder.
    bool CanConfirm() const;
    // OK: asks before replacing an existing frame (61469); the target, or nothing when the
    // user keeps the dialog open. Records the group as LastSavedFrameGroup.
    std::optional<std::string> Confirm(IShell& shell);
    // New group named name below Frames BaseDir2: beeps without BaseDir2, shows 61487 when
    // the folder cannot be made; on success rescans and selects it.
    bool NewGroup(IShell& shell, const std::string& name);

    static bool IsValidName(const std::string& name);

private:
    void Fill();

    std::vector<Group> m_groups;
    int m_selected = -1;
    std::string m_name;
};
