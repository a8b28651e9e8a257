/*
 * Finds a picture file type by checking each entry of kPictureFileTypes in order against the end
 * of a name, with ASCII letters in the name folded to lower case.
 */
#include "platform/picturefiles.h"

namespace {

bool EndsWithNoCase(std::string_view name, std::string_view lowerEnding)
{
    if (name.size() < lowerEnding.size()) return false;
    // Keeps only the last lowerEnding.size() characters; only name is folded, so each extension
    // must already be lower case.
    name.remove_prefix(name.size() - lowerEnding.size());
    for (std::size_t i = 0; i < lowerEnding.size(); ++i) {
        char c = name[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != lowerEnding[i]) return false;
    }
    return true;
}

}  // namespace

const PictureFileType* FindPictureFileType(std::string_view name)
{
    for (const PictureFileType& type : kPictureFileTypes)
        if (EndsWithNoCase(name, type.extension)) return &type;
    return nullptr;
}
