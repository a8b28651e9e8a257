/*
 * Checks FindPictureFileType against a table of names. Only the ending decides, compared without
 * regard to case, and it sets both the kind and whether the file opens as a document. A name with
 * no known ending, or with a known one followed by another ending, gives no type.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/picturefiles.h"

TEST(PictureFiles, KindAndDocumentUseFollowTheEnding)
{
    struct Case {
        const char* name;
        std::optional<PictureFileKind> kind;
        bool opensAsDocument;
    };
    // ".jpg" counts as an ending but a bare "jpg" does not, and "a.pmp" is found as a Jpeg that
    // does not open as a document.
    const Case cases[] = {
        {"/p/a.bmp", PictureFileKind::Bitmap, true}, {"A.JPG", PictureFileKind::Jpeg, true},
        {"a.Jpe", PictureFileKind::Jpeg, true},      {"a.JPEG", PictureFileKind::Jpeg, true},
        {"a.gif", PictureFileKind::Gif, true},       {"a.pmp", PictureFileKind::Jpeg, false},
        {".jpg", PictureFileKind::Jpeg, true},       {"jpg", std::nullopt, false},
        {"a.tif", PictureFileKind::Tiff, true},      {"a.TIFF", PictureFileKind::Tiff, true},
        {"b.Png", PictureFileKind::Png, true},       {"a.jpg.txt", std::nullopt, false},
        {"a.png.kju", std::nullopt, false},
        {"", std::nullopt, false},                   {"a.KJU", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureFileType* type = FindPictureFileType(c.name);
        ASSERT_EQ(type != nullptr, c.kind.has_value());
        if (!type) continue;
        EXPECT_EQ(type->kind, *c.kind);
        EXPECT_EQ(type->opensAsDocument, c.opensAsDocument);
    }
}
