// The cache folder: hash, index records, size, eviction and clearing.
#include <gmock/gmock.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/fsutil.h"
#include "sources/filesystem.h"
#include "sources/tests/cachetest.h"

using testsupport::WriteFile;

TEST(CacheFolder, FolderHash)
{
    struct Case {
        std::string path;
        std::uint32_t hash;
    } cases[] = {
        {"", 0}, {"C:\\", 0x248}, {"C:", 0x178}, {"/home/ann/Pictures", 0x2DD177},
        {"/\xE5\x86\x99\xE7\x9C\x9F", 0x19E611},  // bytes above 127 count as negative
    };
    // The same path must always give the same hash.
    for (const Case& c : cases) EXPECT_EQ(FolderHash(c.path), c.hash) << c.path;
    CScopedCacheFolder cache;
    // The base name is the cache folder plus the hash as eight upper-case hex digits: 0x178 gives
    // "00000178".
    EXPECT_EQ(CacheBaseName("C:"), cache / "00000178");
}

TEST(CacheFolder, IndexRecords)
{
    CCacheEntry e{"/p/a.jpg", 0x0123456789ABCDEFull, 7};
    // A record holds the path up to byte 259, then the 8-byte write time at 260 and the 4-byte
    // index at 268, both least significant byte first.
    std::uint8_t record[kCacheEntrySize];
    EncodeCacheEntry(e, record);
    // "/p/a.jpg" is 8 bytes, so its terminating zero sits at byte 8.
    EXPECT_EQ(record[8], 0);
    EXPECT_EQ(record[259], 0);
    EXPECT_THAT(std::vector<int>(record + 260, record + 272),
                ::testing::ElementsAre(0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01, 7, 0, 0, 0));
    std::string file(reinterpret_cast<char*>(record), kCacheEntrySize);
    std::string unterminated(kCacheEntrySize, 'x');
    // The input holds a valid record, one of all 'x' with no zero in its path, a second valid
    // record and the first 100 bytes of a third.
    auto entries = ParseIndexFile(file + unterminated + file + file.substr(0, 100));
    ASSERT_EQ(entries.size(), 2u);  // the record without a terminated path and the partial one are dropped
    EXPECT_EQ(entries[1].path, "/p/a.jpg");
    EXPECT_EQ(entries[1].lastWrite, e.lastWrite);
    EXPECT_EQ(entries[1].index, 7u);
}

TEST(CacheFolder, DefaultFolderIsCreated)
{
    testsupport::ScopedSettings settings;
    ResetCacheFolder();
    std::string expected = platform::XdgCacheHome() + "/kolaju/thumbnails";
    EXPECT_EQ(GetCacheFolder(), expected);
    EXPECT_TRUE(platform::IsFolder(expected));
    // Taking the lock creates the mutex file inside the cache folder, which is checked below.
    CCacheMutex mutex;
    EXPECT_TRUE(mutex.Lock());
    mutex.Unlock();
    EXPECT_TRUE(platform::FileExists(expected + "/" + kCacheMutexName));
    RegistryRootGuard root(Hive::LocalMachine, kCacheRoot);
    // The stored default root keeps the "~" form rather than the expanded path.
    EXPECT_EQ(ReadRegistryString("Folders", "DefaultRoot", nullptr).value_or(""), "~/.cache/kolaju/thumbnails");
    ResetCacheFolder();
}

class CacheEvictionTest : public ::testing::Test {
protected:
    CScopedCacheFolder cache;
    CCacheMutex mutex;

    // A cache set whose index was last read `age` seconds ago.
    void MakeSet(const char* name, std::size_t npiBytes, int age)
    {
        WriteFile(cache / (std::string(name) + ".NPI"), std::string(npiBytes, 0));
        WriteFile(cache / (std::string(name) + ".NPM"), "m");
        WriteFile(cache / (std::string(name) + ".IDX"), "");
        // times[0] is the access time, set `age` seconds before a fixed moment, so a larger age
        // means an older last read; times[1], the modification time, is the same for every set.
        timespec times[2] = {{1000000000 - age, 0}, {900000000, 0}};
        utimensat(AT_FDCWD, (cache / (std::string(name) + ".IDX")).c_str(), times, 0);
    }
    bool Has(const char* name) { return platform::FileExists(cache / (std::string(name) + ".IDX")); }
};

TEST_F(CacheEvictionTest, RemovesLeastRecentlyReadFolders)
{
    const char* names[] = {"0000000A", "0000000B", "0000000C", "0000000D", "0000000E", "0000000F"};
    for (int i = 0; i < 6; ++i) MakeSet(names[i], 262144, (i * 7 % 6 + 1) * 100);  // ages 100..600 mixed
    // 1 572 864 is 6 × 262 144, the .NPI bytes alone.
    EXPECT_EQ(GetCacheSize(), 1572864u);
    EXPECT_EQ(GetCacheEntryCount(), 6);
    // The target is 90 % of the limit (0.9 × 1 048 576). Removing two sets would leave 1 048 576
    // bytes, above it; removing three leaves 786 432, below it.
    SetCacheLimit(mutex, 1048576);  // target 943 719: three sets of 262 144 must go
    EXPECT_EQ(GetCacheLimit(), 1048576u);
    EXPECT_EQ(GetCacheSize(), 786432u);
    // Ages: A 100, B 200, C 300, D 400, E 500, F 600: the three oldest reads go.
    EXPECT_TRUE(Has("0000000A") && Has("0000000B") && Has("0000000C"));
    EXPECT_FALSE(Has("0000000D") || Has("0000000E") || Has("0000000F"));
    // Evicting a set removes its .NPI and .NPM along with its .IDX.
    EXPECT_FALSE(platform::FileExists(cache / "0000000F.NPI"));
    EXPECT_FALSE(platform::FileExists(cache / "0000000F.NPM"));
    // The cache is already under the limit, so trimming returns 0.
    EXPECT_EQ(TrimCache(mutex), 0);  // below the limit: nothing happens
}

TEST_F(CacheEvictionTest, ClearRemovesEverySet)
{
    MakeSet("00000001", 10, 1);
    MakeSet("00000002", 10, 1);
    WriteFile(cache / "notes.txt", "kept");
    // Only cache sets are removed: the unrelated notes.txt and the mutex file stay.
    ClearCache(mutex);
    EXPECT_EQ(GetCacheEntryCount(), 0);
    EXPECT_EQ(GetCacheSize(), 0u);
    EXPECT_TRUE(platform::FileExists(cache / "notes.txt"));
    EXPECT_TRUE(platform::FileExists(cache / kCacheMutexName));
}
