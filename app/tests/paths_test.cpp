/*
 * Checks the path helpers and the catalogue scanner. The helpers split paths with either slash
 * kind, join them, handle trailing separators and extensions, and delete files by wildcard.
 * CFilePathList reads base folders from machine settings keyed BaseDir1, BaseDir2 and so on, and
 * turns each subfolder into an entry with a display name. Each catalogue test writes its settings
 * first and then builds a list, so the list sees them at construction. The fixture holds scoped
 * settings and a temporary content folder for the duration of each test.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

#include "app/filepathlist.h"
#include "app/paths.h"
#include "app/tests/fakes.h"
#include "platform/fsutil.h"
#include "resources/strings.h"

using testsupport::TempDir;

// A path with no separator has "." as its folder. Only a dot after the last separator starts an
// extension, and only the last dot counts. A path ending in a separator has an empty file part,
// and its folder drops that separator.
TEST(Paths, FolderFileAndExtensionParts)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* file;
        const char* ext;
    } cases[] = {
        {"photo.jpg", ".", "photo.jpg", ".jpg"},
        {"/photo.jpg", "/", "photo.jpg", ".jpg"},
        {"/home/ann/photo.JPG", "/home/ann", "photo.JPG", ".JPG"},
        {"C:\\photo.jpg", "C:\\", "photo.jpg", ".jpg"},        // drive root keeps its separator
        {"C:\\Data\\a.b\\card", "C:\\Data\\a.b", "card", ""},  // dot in a folder is no extension
        {"\\\\server\\share", "\\\\server", "share", ""},
        {"a//b.kju", "a//", "b.kju", ".kju"},
        {"/home/ann/", "/home/ann", "", ""},
        {"", ".", "", ""},
        {"archive.tar.gz", ".", "archive.tar.gz", ".gz"},
        {"写真/夏.jpeg", "写真", "夏.jpeg", ".jpeg"},
    };
    // SCOPED_TRACE labels any failure with the path being checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFolderPart(c.path), c.folder);
        EXPECT_EQ(GetFileNamePart(c.path), c.file);
        EXPECT_EQ(GetExtensionPart(c.path), c.ext);
    }
}

// JoinPath adds a separator only when the base does not already end in one of either kind.
TEST(Paths, JoinAndTrailingSeparators)
{
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(JoinPath("C:\\x\\", "b"), "C:\\x\\b");

    std::string p = "/a";
    EXPECT_TRUE(AddTrailingBackslash(p));
    EXPECT_EQ(p, "/a/");
    EXPECT_FALSE(AddTrailingBackslash(p));
    // A path already kMaxPathBytes long cannot grow by one, so the separator is refused.
    std::string longPath(kMaxPathBytes, 'x');
    EXPECT_FALSE(AddTrailingBackslash(longPath));

    // Every trailing separator is removed, so "/a///" becomes "/a". The first character is kept
    // even when it is one, so "//" becomes "/".
    p = "/a///";
    EXPECT_TRUE(RemoveTrailingBackslash(p));
    EXPECT_EQ(p, "/a");
    p = "/";
    EXPECT_FALSE(RemoveTrailingBackslash(p));  // never the first character
    EXPECT_EQ(p, "/");
    p = "//";
    EXPECT_TRUE(RemoveTrailingBackslash(p));
    EXPECT_EQ(p, "/");
}

// The extension is added only when the file part has none. A dot in a folder, as in "a.b/card",
// does not count. A missing leading dot is supplied, and an existing extension in another case
// counts as present.
TEST(Paths, DefaultExtensionAndRemoval)
{
    struct Case {
        const char* path;
        const char* ext;
        bool added;
        const char* result;
    } cases[] = {
        {"card", ".KJU", true, "card.KJU"},
        {"card", "KJU", true, "card.KJU"},
        {"card.kju", ".KJU", false, "card.kju"},
        {"a.b/card", "bmp", true, "a.b/card.bmp"},
    };
    for (const Case& c : cases) {
        std::string p = c.path;
        EXPECT_EQ(SetDefaultExtension(p, c.ext), c.added) << c.path;
        EXPECT_EQ(p, c.result);
    }
    // RemoveExtension cuts from the last dot of the file part and answers false once there is none
    // left.
    std::string p = "/x/a.b/photo.jpeg";
    EXPECT_TRUE(RemoveExtension(p));
    EXPECT_EQ(p, "/x/a.b/photo");
    EXPECT_FALSE(RemoveExtension(p));
}

// Patterns match without regard to case, so "*.NPI" removes b.npi too. The folder d.npi matches
// but is neither deleted nor counted, which is why "*.*" counts only keep.txt. A pattern in a
// missing folder deletes nothing.
TEST(Paths, DeleteMatchingFilesDeletesFilesOnly)
{
    TempDir dir;
    for (const char* name : {"A.NPI", "b.npi", "c.idx", "keep.txt"}) testsupport::WriteFile(dir / name, "x");
    mkdir((dir / "d.npi").c_str(), 0755);
    EXPECT_EQ(DeleteMatchingFiles(dir / "*.NPI"), 2);
    EXPECT_FALSE(platform::FileExists(dir / "A.NPI"));
    EXPECT_FALSE(platform::FileExists(dir / "b.npi"));
    EXPECT_TRUE(platform::IsFolder(dir / "d.npi"));
    EXPECT_EQ(DeleteMatchingFiles(dir / "?.idx"), 1);
    EXPECT_EQ(DeleteMatchingFiles(dir / "*.*"), 1);
    EXPECT_TRUE(platform::IsFolder(dir / "d.npi"));
    EXPECT_EQ(DeleteMatchingFiles(dir / "missing/*"), 0);
}

class Catalogue : public ::testing::Test {
protected:
    testsupport::ScopedSettings settings;
    TempDir content;

    // Creates every missing folder along the path and returns the joined path.
    std::string MakeFolder(const std::string& base, const std::string& name)
    {
        platform::MakeFolders(JoinPath(base, name));
        return JoinPath(base, name);
    }
};

// With only BaseDir2 set, the list is empty, because base folders are read from number one upward.
// Scan rereads the settings, and the trailing "/" on BaseDir1 does not double the separator in the
// entry's path.
TEST_F(Catalogue, BaseFoldersMustBeNumberedFromOne)
{
    MakeFolder(content.Path(), "seal");
    SetMachineString("Template", "BaseDir2", content.Path());
    CFilePathList list("Template");
    EXPECT_TRUE(list.empty());

    SetMachineString("Template", "BaseDir1", content.Path() + "/");
    EXPECT_TRUE(list.Scan("Template"));
    ASSERT_EQ(list.size(), 2u);  // seal, once from each base folder
    EXPECT_EQ(list[0].GetPath(), content / "seal");
}

// The hidden ".hidden" folder and the plain file make no entries. The mapping key SEAL names the
// folder "Seal", and a folder with no mapping shows its own name.
TEST_F(Catalogue, DisplayNamesComeFromMappingsWithoutRegardToCase)
{
    MakeFolder(content.Path(), "Seal");
    MakeFolder(content.Path(), "card");
    MakeFolder(content.Path(), ".hidden");
    testsupport::WriteFile(content / "notes.txt", "");
    SetMachineString("Frames", "BaseDir1", content.Path());
    SetMachineString("Frames\\Mappings", "SEAL", "Stickers");
    CFilePathList list("Frames");
    ASSERT_EQ(list.size(), 2u);
    std::map<std::string, std::string> names;
    for (const CFilePath& p : list) names[GetFileNamePart(p.GetPath())] = p.GetDisplayName();
    EXPECT_EQ(names["Seal"], "Stickers");
    EXPECT_EQ(names["card"], "card");
    EXPECT_EQ(list.GetDisplayName("sEaL"), "Stickers");
}

// "{lang}" in the base folder is replaced by the language. A names.ini entry for that language
// wins, and the "en" entry is used when there is none. A mapping overrides names.ini, as "label"
// shows.
TEST_F(Catalogue, NamesFilesNameFoldersInTheProgramsLanguageBelowTheMappings)
{
    testsupport::WriteFile(MakeFolder(content / "ja", "seal") + "/names.ini", "[.]\nen=Stickers\nja=シール\n");
    testsupport::WriteFile(MakeFolder(content / "ja", "card") + "/names.ini", "[.]\nen=Cards\n");
    testsupport::WriteFile(MakeFolder(content / "ja", "label") + "/names.ini", "[.]\nja=ラベル\n");
    MakeFolder(content / "en", "seal");
    SetMachineString("Template", "BaseDir1", content / "{lang}");
    SetMachineString("Template\\Mappings", "LABEL", "Étiquettes");
    struct Case {
        const char* language;
        std::map<std::string, std::string> names;  // folder path -> display name
    };
    const Case cases[] = {
        {"ja", {{content / "ja/seal", "シール"}, {content / "ja/card", "Cards"}, {content / "ja/label", "Étiquettes"}}},
        {"de", {{content / "en/seal", "seal"}}},  // no German tree: the English one
    };
    for (const Case& c : cases) {
        resources::SetLanguage(c.language);
        std::map<std::string, std::string> names;
        for (const CFilePath& p : CFilePathList("Template")) names[p.GetPath()] = p.GetDisplayName();
        EXPECT_EQ(names, c.names) << c.language;
    }
    // Restores the strings so later tests do not run in the last language set here.
    resources::ResetStrings();
}

// Entries run newest write time first. "older" and "newer" are given the same write time, and
// "newer", made later, comes first. The sleeps keep the folders' other times apart.
TEST_F(Catalogue, NewestFirstAndEqualTimesByCreation)
{
    std::string older = MakeFolder(content.Path(), "older");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::string newer = MakeFolder(content.Path(), "newer");
    std::string newest = MakeFolder(content.Path(), "newest");
    // Same last-write time for "older" and "newer"; "newest" written later.
    timespec same[2] = {{1000000, 0}, {1000000, 0}};
    utimensat(AT_FDCWD, older.c_str(), same, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    utimensat(AT_FDCWD, newer.c_str(), same, 0);
    timespec later[2] = {{2000000, 0}, {2000000, 0}};
    utimensat(AT_FDCWD, newest.c_str(), later, 0);

    SetMachineString("ClipArt", "BaseDir1", content.Path());
    CFilePathList list("ClipArt");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].GetPath(), newest);
    EXPECT_EQ(list[1].GetPath(), newer);
    EXPECT_EQ(list[2].GetPath(), older);
}

// A leading "~" is resolved against the home folder. That folder lies outside the temporary
// directory, so the test removes it itself.
TEST_F(Catalogue, HomeRelativeBaseFolder)
{
    std::string base = platform::HomeFolder() + "/catalogue-home";
    MakeFolder(base, "own");
    SetMachineString("Frames", "BaseDir1", "~/catalogue-home");
    CFilePathList list("Frames");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].GetPath(), base + "/own");
    testsupport::RemoveTree(base);
}
