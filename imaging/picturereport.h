// How reading a picture file went: read whole, read in part (a damaged file), or why not.
#pragma once

#include <cstdint>

enum class PictureState {
    Read,         // the whole picture
    Partial,      // damaged: only part of it could be decoded, the rest is filled
    NotFound,     // no such file or folder
    NoAccess,     // not a regular file, or not readable
    UnknownKind,  // the name does not end in a picture extension we read
    Damaged,      // not a picture of its kind, or too damaged to show anything
    TooLarge,     // states more pixels than can be read (the size is given)
    NoMemory,     // the picture could not be allocated
};

struct PictureReport {
    PictureState state = PictureState::Read;
    std::int64_t width = 0, height = 0;  // the size the file states, when known

    bool Loaded() const { return state == PictureState::Read || state == PictureState::Partial; }
};

// Sets *report (when given) and returns false, for the readers' failure paths.
inline bool Refuse(PictureReport* report, PictureState state)
{
    if (report) report->state = state;
    return false;
}
