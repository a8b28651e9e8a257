// Print reservations on a folder standing for the camera floppy, with faults injected.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/registry.h"
#include "platform/testsupport/testsupport.h"
#include "imaging/imagefile.h"
#include "sources/kamiro.h"
#include "sources/thumb411.h"
#include "sources/tests/faultyfs.h"
#include "sources/tests/fixtures.h"
#include "sources/tests/scriptedprompt.h"

using testsupport::ReadFile;
using testsupport::WriteFile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace sources;

namespace {

// Stands for the picture steps: the camera picture and thumbnail are fixed bytes.
class CFakePictures : public IFloppyPictures {
public:
    // Fails for an empty print, which PictureFailure relies on. Otherwise it writes a camera file
    // of "camera:" plus the first 100 print bytes, and a thumbnail of k411Size bytes of 0x80.
    bool Make(const std::string& print, const std::string& cameraJpeg, const std::string& thumbnail) override
    {
        std::string picture = ReadFile(print);
        if (picture.empty()) return false;
        WriteFile(cameraJpeg, "camera:" + picture.substr(0, 100));
        WriteFile(thumbnail, std::string(k411Size, '\x80'));
        return true;
    }
};

// Returns 0 when Stat fails, so a missing file never matches a real time.
std::uint64_t MTime(const std::string& path)
{
    FileStat st;
    return DefaultFileSystem().Stat(path, st) == 0 ? st.lastWrite : 0;
}

}  // namespace

class KamiroTest : public ::testing::Test {
protected:
    testsupport::TempDir floppy;
    testsupport::TempDir work;
    // root ends in '/', the same form GetRoot returns.
    std::string root = floppy.Path() + "/";
    CScriptedPrompt prompt;
    // The faulty file system covers the floppy folder. The tests set its fields (capacityClusters,
    // noDisk, writeProtected, failingCopy, readOnlyFile, copies) to inject each fault.
    CFaultyFileSystem fs{floppy.Path()};
    std::unique_ptr<CKamiroFileSystem> kamiro;
    std::string print = work / "sheet.jpg";

    void SetUp() override
    {
        // Built in SetUp so that it uses this test's prompt and faulty file system. The fake
        // picture step replaces the real one; tests that need real pictures build their own
        // CKamiroFileSystem or call WriteThumbnail411 directly.
        kamiro = std::make_unique<CKamiroFileSystem>(root.c_str(), prompt, fs);
        kamiro->SetPictures(std::make_unique<CFakePictures>());
        // A 3000-byte print picture, whose size the cluster counts in SpaceCheckCountsClusters
        // depend on.
        WriteFile(print, std::string(3000, 'P'));
    }
    std::string At(const std::string& name) const { return root + name; }
    bool Exists(const std::string& name) const { return access(At(name).c_str(), F_OK) == 0; }
    std::vector<std::string> Files()
    {
        std::vector<std::string> names;
        DefaultFileSystem().List(floppy.Path(), names);
        std::sort(names.begin(), names.end());
        return names;
    }
    // Keeps only the text from the first [JOB] onward, so the checks ignore whatever comes before
    // it in the order file.
    std::string Jobs()
    {
        std::string text = ReadFile(At("MISC/AUTPRINT.MRK"));
        auto pos = text.find("[JOB]");
        return pos == std::string::npos ? "" : text.substr(pos);
    }
    // Writes the three 20000-byte files of reservation n, dated 100000000 CurrentFileTime units
    // per number into the past, so higher numbers are older. With resaved, the camera picture is
    // dated 20000000 units later than its print picture and thumbnail.
    void MakeOldReservation(int n, bool resaved)
    {
        char zwd[16], kmr[16], thumb[16];
        std::snprintf(zwd, sizeof zwd, "ZWD-%03dS.JPG", n);
        std::snprintf(kmr, sizeof kmr, "KMR-%03dS.JPG", n);
        std::snprintf(thumb, sizeof thumb, "KMR-%03dS.411", n);
        for (const char* name : {zwd, kmr, thumb}) WriteFile(At(name), std::string(20000, 'o'));
        std::uint64_t t = CurrentFileTime() - 100000000ull * n;
        for (const char* name : {zwd, kmr, thumb}) DefaultFileSystem().SetLastWriteTime(At(name), t);
        if (resaved) DefaultFileSystem().SetLastWriteTime(At(kmr), t + 20000000);
    }
};

TEST_F(KamiroTest, NextNumber)
{
    // The cases show the rules. The next number is one past the highest KMR-nnnS.JPG or .411 name,
    // and names match without regard to case. Once 999 is taken, the lowest free number is used.
    // Malformed names, ZWD names and .JPEG files do not count.
    struct Case {
        std::vector<std::string> files;
        int number;
    } cases[] = {
        {{}, 1},
        {{"KMR-001S.JPG", "KMR-002S.JPG", "KMR-003S.JPG", "KMR-004S.JPG", "KMR-005S.JPG"}, 6},
        {{"KMR-999S.JPG", "KMR-003S.JPG"}, 1},
        {{"KMR-999S.JPG", "KMR-001S.JPG", "KMR-002S.411"}, 3},
        {{"KMR-ABCS.JPG", "KMR-1X3S.JPG", "KMR-12.JPG"}, 1},
        {{"kmr-010s.jpg", "ZWD-050S.JPG", "KMR-020S.JPEG"}, 11},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        for (const auto& f : c.files) WriteFile(dir / f, "");
        EXPECT_EQ(kamiro->FindNextNumber(dir.Path() + "/"), c.number) << ::testing::PrintToString(c.files);
    }
    std::vector<std::string> names;
    for (int i = 1; i <= 999; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "KMR-%03dS.JPG", i);
        WriteFile(At(name), "");
    }
    // With all 999 numbers taken, 0 means that no number is left.
    EXPECT_EQ(kamiro->FindNextNumber(root), 0);
}

TEST_F(KamiroTest, ReservationWritesFourFilesWithOneTime)
{
    // A quantity of 2 appears in the order as PRT QTY=002.
    ASSERT_TRUE(kamiro->WriteImage(print, 2));
    EXPECT_THAT(prompt.shown, IsEmpty());
    EXPECT_EQ(prompt.waitDepth, 0);
    // Files lists only the floppy folder's own entries, sorted; the order file sits inside MISC.
    EXPECT_THAT(Files(), ElementsAre("KMR-001S.411", "KMR-001S.JPG", "MISC", "ZWD-001S.JPG"));
    EXPECT_EQ(ReadFile(At("ZWD-001S.JPG")), ReadFile(print));
    EXPECT_EQ(ReadFile(At("KMR-001S.JPG")).substr(0, 7), "camera:");
    EXPECT_EQ(ReadFile(At("KMR-001S.411")), std::string(k411Size, '\x80'));
    std::uint64_t t = MTime(At("ZWD-001S.JPG"));
    EXPECT_NE(t, 0u);
    // All four files carry the write time of the print picture copy.
    for (const char* name : {"KMR-001S.JPG", "KMR-001S.411", "MISC/AUTPRINT.MRK"}) EXPECT_EQ(MTime(At(name)), t) << name;
    // Each job line ends in CRLF, a blank line follows each job, and the picture is named relative
    // to MISC.
    EXPECT_EQ(Jobs(), "[JOB]\r\nPRT TYP=STD\r\nPRT QTY=002\r\nIMG FMT=JFIF\r\n<IMG SRC=\"../ZWD-001S.JPG\">\r\n\r\n");
}

TEST_F(KamiroTest, SecondReservationExtendsTheOrder)
{
    ASSERT_TRUE(kamiro->WriteImage(print, 1));
    std::string first = ReadFile(At("KMR-001S.JPG"));
    // jobAnswers scripts the question asked when an order already exists. kJobsKeep appends the
    // new job after the old one.
    prompt.jobAnswers = {kJobsKeep};
    ASSERT_TRUE(kamiro->WriteImage(print, 3));
    EXPECT_EQ(prompt.queries, 1);
    EXPECT_THAT(Files(), ElementsAre("KMR-001S.411", "KMR-001S.JPG", "KMR-002S.411", "KMR-002S.JPG", "MISC",
                                     "ZWD-001S.JPG", "ZWD-002S.JPG"));
    // The earlier camera picture is not rewritten.
    EXPECT_EQ(ReadFile(At("KMR-001S.JPG")), first);
    EXPECT_EQ(Jobs(),
              "[JOB]\r\nPRT TYP=STD\r\nPRT QTY=001\r\nIMG FMT=JFIF\r\n<IMG SRC=\"../ZWD-001S.JPG\">\r\n\r\n"
              "[JOB]\r\nPRT TYP=STD\r\nPRT QTY=003\r\nIMG FMT=JFIF\r\n<IMG SRC=\"../ZWD-002S.JPG\">\r\n\r\n");
    // Cancel in the question leaves the floppy as it was, without the claimed number.
    auto before = Files();
    prompt.jobAnswers = {kJobsCancel};
    EXPECT_FALSE(kamiro->WriteImage(print, 1));
    EXPECT_EQ(Files(), before);
}

TEST_F(KamiroTest, SpaceCheckCountsClusters)
{
    // Empty floppy: 2 clusters for the order, 6 for the 3000-byte print picture, 1 for the
    // camera picture and 9 for the 4608-byte thumbnail.
    const std::uint64_t needed = 2 + 6 + 1 + 9;
    // One cluster short of what the reservation needs.
    fs.capacityClusters = needed - 1;
    prompt.answers = {kIdRetry, kIdCancel};
    EXPECT_FALSE(kamiro->WriteImage(print, 1));
    // Each attempt shows 61519, the message ReportWriteError gives for kErrDiskFull. Retry checks
    // again, Cancel gives up, and nothing is written.
    EXPECT_THAT(prompt.shown, ElementsAre(61519u, 61519u));
    EXPECT_THAT(Files(), IsEmpty());

    prompt = CScriptedPrompt();
    // Exactly enough clusters passes, so the check does not ask for one cluster too many.
    fs.capacityClusters = needed;
    EXPECT_TRUE(kamiro->WriteImage(print, 1));
    EXPECT_THAT(prompt.shown, IsEmpty());
}

TEST_F(KamiroTest, FullDiskDeletesOldReservationsInPairs)
{
    MakeOldReservation(1, false);
    MakeOldReservation(2, true);  // the user saved KMR-002S.JPG again
    WriteFile(At("KMR-003S.411"), "");  // a number claimed by a failed reservation
    // The six 20000-byte old files are counted at 240 clusters. That leaves 17 free where 18 are
    // needed.
    fs.capacityClusters = 6 * 40 + 17;  // the old files leave one cluster too few
    prompt.answers = {kIdOk};
    prompt.jobAnswers = {kJobsNewOrder};
    // After OK, reservation 1 is deleted whole. Reservation 2 loses only ZWD-002S.JPG, because its
    // camera picture was saved again. KMR-003S.411 keeps number 3 claimed, so the new reservation
    // takes 4.
    ASSERT_TRUE(kamiro->WriteImage(print, 1));
    EXPECT_THAT(prompt.shown, ElementsAre(61523u));
    EXPECT_THAT(Files(), ElementsAre("KMR-002S.411", "KMR-002S.JPG", "KMR-003S.411", "KMR-004S.411", "KMR-004S.JPG",
                                     "MISC", "ZWD-004S.JPG"));
}

TEST_F(KamiroTest, FullDiskCancelKeepsOldReservations)
{
    MakeOldReservation(1, false);
    fs.capacityClusters = 3 * 40;
    prompt.answers = {kIdCancel};
    EXPECT_FALSE(kamiro->WriteImage(print, 1));
    EXPECT_THAT(prompt.shown, ElementsAre(61523u));
    // Cancel leaves all old files in place, and no MISC folder is made.
    EXPECT_THAT(Files(), ElementsAre("KMR-001S.411", "KMR-001S.JPG", "ZWD-001S.JPG"));
}

TEST_F(KamiroTest, DeleteOldPrintFiles)
{
    EXPECT_FALSE(kamiro->DeleteOldPrintFiles(root));  // nothing to delete counts as failure
    MakeOldReservation(1, false);
    MakeOldReservation(2, true);
    WriteFile(At("ZWD-007X.JPG"), "not a print picture name");
    // Reservation 1 goes whole. Reservation 2 keeps its resaved camera picture and thumbnail.
    // ZWD-007X.JPG does not match the print-picture name and stays.
    EXPECT_TRUE(kamiro->DeleteOldPrintFiles(root));
    EXPECT_THAT(Files(), ElementsAre("KMR-002S.411", "KMR-002S.JPG", "ZWD-007X.JPG"));

    // A write-protected disk is found by the probe before anything is deleted.
    MakeOldReservation(3, false);
    fs.writeProtected = true;
    prompt.answers = {kIdRetry, kIdCancel};
    // 61518 is the message ReportWriteError gives for kErrWriteProtect. Retry probes again and
    // Cancel gives up, leaving both files of reservation 3.
    EXPECT_FALSE(kamiro->DeleteOldPrintFiles(root));
    EXPECT_THAT(prompt.shown, ElementsAre(61518u, 61518u));
    EXPECT_TRUE(Exists("KMR-003S.JPG"));
    EXPECT_TRUE(Exists("ZWD-003S.JPG"));
}

TEST_F(KamiroTest, ReadOnlyPictureIsReportedAsWriteProtect)
{
    MakeOldReservation(1, false);
    // Only one file is read-only. The failure to delete it is reported with the same message as a
    // write-protected disk.
    fs.readOnlyFile = At("KMR-001S.JPG");
    prompt.answers = {kIdCancel};
    EXPECT_FALSE(kamiro->DeleteOldPrintFiles(root));
    EXPECT_THAT(prompt.shown, ElementsAre(61518u));
}

TEST_F(KamiroTest, NoDisk)
{
    fs.noDisk = true;
    prompt.answers = {kIdRetry, kIdCancel};
    EXPECT_FALSE(kamiro->WriteImage(print, 1));
    // With no disk, Retry brings 61522 back, and after Cancel the failure is reported with 61520,
    // the kErrFileNotFound message.
    EXPECT_THAT(prompt.shown, ElementsAre(61522u, 61522u, 61520u));
    EXPECT_EQ(prompt.texts[0], "There is no disk.\n\nInsert a disk, and then try again.");

    // The disk is put in while the message is shown.
    prompt = CScriptedPrompt();
    prompt.answers = {kIdRetry};
    // onMessage runs while the message is up, so the Retry that follows finds the disk.
    prompt.onMessage = [&](unsigned) { fs.noDisk = false; };
    EXPECT_TRUE(kamiro->WriteImage(print, 1));
    EXPECT_THAT(prompt.shown, ElementsAre(61522u));
}

TEST_F(KamiroTest, WriteProtectedDisk)
{
    fs.writeProtected = true;
    prompt.answers = {kIdCancel};
    EXPECT_FALSE(kamiro->WriteImage(print, 1));
    // Cancelling the write-protect message leads to the 61520 failure report, and nothing is
    // written.
    EXPECT_THAT(prompt.shown, ElementsAre(61518u, 61520u));
    EXPECT_THAT(Files(), IsEmpty());

    // The user slides the tab back and answers Retry.
    prompt = CScriptedPrompt();
    prompt.answers = {kIdRetry};
    prompt.onMessage = [&](unsigned) { fs.writeProtected = false; };
    EXPECT_TRUE(kamiro->WriteImage(print, 1));
    EXPECT_THAT(prompt.shown, ElementsAre(61518u));
    EXPECT_TRUE(Exists("MISC/AUTPRINT.MRK"));
}

TEST_F(KamiroTest, FileNamedMiscBlocksTheOrder)
{
    WriteFile(At("MISC"), "a file");
    EXPECT_FALSE(kamiro->WriteImage(print, 1));
    EXPECT_THAT(prompt.shown, ElementsAre(61521u));
    // The MISC file is left untouched. 61521 is also what CreateFolder shows when a file stands at
    // the folder's path.
    EXPECT_EQ(kamiro->GetLastError(), kErrAccessDenied);
    EXPECT_EQ(ReadFile(At("MISC")), "a file");
}

TEST_F(KamiroTest, FailedCopies)
{
    struct Case {
        int failingCopy;
        std::vector<std::string> files;
    } cases[] = {
        {0, {}},  // the print picture: the claimed number is given back
        {1, {"KMR-001S.411", "ZWD-001S.JPG"}},
        {3, {"KMR-001S.411", "KMR-001S.JPG", "MISC", "ZWD-001S.JPG"}},  // the order: the old one stays
    };
    for (const Case& c : cases) {
        // Each case starts from an empty floppy folder, a fresh prompt and a reset copy count.
        testsupport::RemoveTree(floppy.Path());
        mkdir(floppy.Path().c_str(), 0700);
        prompt = CScriptedPrompt();
        fs.copies = 0;
        // copies counts the copy calls, and failingCopy picks the one that fails; by the cases, 1
        // is the camera picture.
        fs.failingCopy = c.failingCopy;
        EXPECT_FALSE(kamiro->WriteImage(print, 1)) << c.failingCopy;
        // Each failure is reported once, with 61520.
        EXPECT_THAT(prompt.shown, ElementsAre(61520u)) << c.failingCopy;
        EXPECT_EQ(Files(), c.files) << c.failingCopy;
    }
    // After the failing order copy, the order file reads back empty.
    EXPECT_EQ(ReadFile(At("MISC/AUTPRINT.MRK")), "");
}

TEST_F(KamiroTest, PictureFailure)
{
    // An empty print makes the fake picture step fail. No file is left, not even a thumbnail
    // claiming the number.
    WriteFile(print, "");
    EXPECT_FALSE(kamiro->WriteImage(print, 1));
    EXPECT_THAT(prompt.shown, ElementsAre(61520u));
    EXPECT_THAT(Files(), IsEmpty());
}

TEST_F(KamiroTest, ReportWriteError)
{
    // An answer of 0 means no scripted answer. Only the write-protect message takes an answer, and
    // only Retry makes ReportWriteError return true.
    struct Case {
        int error;
        int answer;
        bool retry;
        unsigned message;
    } cases[] = {
        {kErrAccessDenied, 0, false, 61517}, {kErrWriteProtect, kIdRetry, true, 61518},
        {kErrWriteProtect, kIdCancel, false, 61518}, {kErrDiskFull, 0, false, 61519},
        {kErrFileNotFound, 0, false, 61520},
    };
    for (const Case& c : cases) {
        prompt = CScriptedPrompt();
        if (c.answer) prompt.answers = {c.answer};
        EXPECT_EQ(kamiro->ReportWriteError(c.error, "/f/x.jpg"), c.retry) << c.error;
        EXPECT_THAT(prompt.shown, ElementsAre(c.message)) << c.error;
    }
    prompt = CScriptedPrompt();
    kamiro->ReportWriteError(kErrAccessDenied, "/f/x.jpg");
    // The access-denied text begins by naming the path that failed.
    EXPECT_EQ(prompt.texts[0].substr(0, 38), "Cannot write to /f/x.jpg.\nThe file may");
}

TEST_F(KamiroTest, CreateFolder)
{
    // With true, missing parent folders are created. With false, a missing parent fails without
    // any message.
    EXPECT_TRUE(kamiro->CreateFolder(At("a/b/c"), true));
    EXPECT_TRUE(Exists("a/b/c"));
    EXPECT_FALSE(kamiro->CreateFolder(At("x/y"), false));
    EXPECT_THAT(prompt.shown, IsEmpty());
    WriteFile(At("f"), "");
    // A file standing at the path fails the call and shows 61521.
    EXPECT_FALSE(kamiro->CreateFolder(At("f"), true));
    EXPECT_THAT(prompt.shown, ElementsAre(61521u));
    fs.writeProtected = true;
    prompt = CScriptedPrompt();
    prompt.answers = {kIdCancel};
    EXPECT_FALSE(kamiro->CreateFolder(At("g"), true));
    EXPECT_THAT(prompt.shown, ElementsAre(61518u));
}

TEST(Thumbnail411, Bytes)
{
    // Each 6-byte group covers four pixels: four Y values, then Cb and Cr, with 128 meaning no
    // colour. 64 x 48 / 4 groups x 6 bytes gives the 4608 bytes of k411Size.
    std::vector<std::uint8_t> white(64 * 48 * 3, 255);
    auto bytes = Encode411(white.data(), 64 * 3);
    for (std::size_t g = 0; g < k411Size; g += 6)
        ASSERT_THAT(std::vector<int>(bytes.begin() + g, bytes.begin() + g + 6), ElementsAre(255, 255, 255, 255, 128, 128));

    // Bottom-up rows; the first group of the top row is red, red, red, green.
    std::vector<std::uint8_t> pixels(64 * 48 * 3, 0);
    std::uint8_t* top = pixels.data() + 47 * 64 * 3;
    // Pixels are stored blue, green, red, so offset 2 is red and offset 1 of pixel 3 is green.
    for (int k = 0; k < 3; ++k) top[k * 3 + 2] = 255;
    top[3 * 3 + 1] = 255;
    // A negative stride walks the bottom-up buffer downward from its top row.
    bytes = Encode411(top, -64 * 3);
    // Y of red 76, of green 149; Cb terms -44 x 3 and -85 sum to -217, a quarter truncated
    // toward zero is -54; Cr terms 127 x 3 and -107 give 68.
    EXPECT_THAT(std::vector<int>(bytes.begin(), bytes.begin() + 6), ElementsAre(76, 76, 76, 149, 74, 196));
    // The next group of the top row is black: Y of 0 and colour bytes of 128.
    EXPECT_THAT(std::vector<int>(bytes.begin() + 6, bytes.begin() + 12), ElementsAre(0, 0, 0, 0, 128, 128));
}

TEST(DriveDetection, FindsTheMountedFloppy)
{
    testsupport::TempDir sys;
    // Makes a block-device entry under sys with a size in sectors and, unless removable is
    // negative, a removable flag.
    auto device = [&](const std::string& name, long long sectors, int removable) {
        mkdir((sys / name).c_str(), 0755);
        WriteFile(sys / name + "/size", std::to_string(sectors) + "\n");
        if (removable >= 0) WriteFile(sys / name + "/removable", std::to_string(removable) + "\n");
    };
    device("kjtfd0", 2880, 1);
    device("kjtsda", 500000000, 0);
    device("kjtsdb", 30000000, 1);
    device("kjtsdc", 2400, 1);
    device("kjtsdd", 2882, 1);
    mkdir((sys / "kjtsdd/kjtsdd1").c_str(), 0755);
    WriteFile(sys / "kjtsdd/kjtsdd1/size", "2880\n");
    WriteFile(sys / "kjtsdd/kjtsdd1/partition", "1\n");
    // The symlink lets GetDriveKind find the partition by name at the top level.
    symlink((sys / "kjtsdd/kjtsdd1").c_str(), (sys / "kjtsdd1").c_str());

    struct Case {
        const char* device;
        int kind;
    } cases[] = {
        {"kjtfd0", 350}, {"kjtsda", 1}, {"kjtsdb", 2}, {"kjtsdc", 525}, {"kjtsdd1", 350},
        {"missing", 0}, {"../etc", 0}, {"", 0},
    };
    // By the cases, 2880 and 2400 sectors on a removable device give two different kinds. A large
    // fixed disk gives 1 and a large removable one gives 2. A partition is judged by its own size
    // (kjtsdd1 at 2880 inside a 2882-sector disk). A missing name, a path climbing out, or an
    // empty name gives 0.
    for (const Case& c : cases) EXPECT_EQ(CKamiroFileSystem::GetDriveKind(c.device, sys.Path()), c.kind) << c.device;

    // The \040 in the mount point is the mounts-file escape for a space, and it comes back
    // decoded. kjtfd0's mount is chosen over kjtsdd1's.
    WriteFile(sys / "mounts",
              "proc /proc proc rw 0 0\n/dev/kjtsda /home ext4 rw 0 0\n/dev/kjtsdb /media/ann/STICK vfat rw 0 0\n"
              "/dev/kjtfd0 /media/ann/KAMIRO\\040DISK vfat rw 0 0\n/dev/kjtsdd1 /media/second vfat rw 0 0\n");
    EXPECT_EQ(FindFloppyRoot(sys / "mounts", sys.Path()), "/media/ann/KAMIRO DISK/");
    WriteFile(sys / "mounts", "/dev/kjtsdd1 /media/second vfat rw 0 0\n");
    EXPECT_EQ(FindFloppyRoot(sys / "mounts", sys.Path()), "/media/second/");
    WriteFile(sys / "mounts", "/dev/kjtsda / ext4 rw 0 0\n");
    // No mount of a floppy kind gives an empty root.
    EXPECT_EQ(FindFloppyRoot(sys / "mounts", sys.Path()), "");
}

TEST(DriveDetection, SettingOverrides)
{
    testsupport::ScopedSettings settings;
    {
        RegistryRootGuard guard(Hive::CurrentUser, kProgramRoot);
        ASSERT_TRUE(WriteRegistryString("Settings", "FloppyRoot", "~/camera"));
    }
    CKamiroFileSystem k;
    // The setting's leading ~ is expanded from HOME, and a trailing '/' is added.
    EXPECT_EQ(k.GetRoot(), std::string(getenv("HOME")) + "/camera/");
    CKamiroFileSystem given("/mnt/f");
    // A root given to the constructor is used instead of the setting, with '/' appended.
    EXPECT_EQ(given.GetRoot(), "/mnt/f/");
}

TEST_F(KamiroTest, ThumbnailOfRealPictures)
{
    // Reads the 16 six-byte groups of one thumbnail row, each row being 96 bytes.
    auto groups = [](const std::string& bytes, int row) {
        std::vector<std::vector<int>> out;
        for (int g = 0; g < 16; ++g) {
            std::vector<int> group;
            for (std::size_t i = 0; i < 6; ++i)
                group.push_back(static_cast<unsigned char>(bytes[std::size_t(row) * 96 + std::size_t(g) * 6 + i]));
            out.push_back(group);
        }
        return out;
    };
    const std::vector<int> white = {255, 255, 255, 255, 128, 128};

    BitmapPtr blank = CreateDIB(200, 150);
    FillBitmap(*blank, WHITENESS);
    // An all-white picture gives white groups in all 48 rows.
    ASSERT_TRUE(kamiro->WriteThumbnail411(work / "white.411", *blank));
    std::string bytes = ReadFile(work / "white.411");
    ASSERT_EQ(bytes.size(), k411Size);
    for (int row = 0; row < 48; ++row)
        for (const auto& g : groups(bytes, row)) ASSERT_EQ(g, white) << row;

    // A wide red picture lies in rows 12 to 35 of the white canvas.
    BitmapPtr wide = CreateDIB(640, 240);
    CDC(wide.get()).FillSolidRect(CRect(0, 0, 640, 240), RGB(255, 0, 0));
    ASSERT_TRUE(kamiro->WriteThumbnail411(work / "wide.411", *wide));
    bytes = ReadFile(work / "wide.411");
    ASSERT_EQ(bytes.size(), k411Size);
    // Scaled to the width of 64, 640 x 240 becomes 24 rows, centred from row (48 - 24) / 2 = 12.
    // The rows above and below stay white.
    for (int row : {0, 11, 36, 47}) EXPECT_EQ(groups(bytes, row)[5], white) << row;
    // Pure red gives Y 76 for every pixel, Cb 128 - 44 = 84 and Cr 128 + 127 = 255.
    for (int row : {12, 24, 35}) EXPECT_EQ(groups(bytes, row)[5], (std::vector<int>{76, 76, 76, 76, 84, 255})) << row;

    // A picture of the thumbnail's own size is taken pixel for pixel.
    BitmapPtr exact = CreateDIB(64, 48);
    CDC dc(exact.get());
    for (int x = 0; x < 3; ++x) dc.SetPixel(x, 0, RGB(255, 0, 0));
    dc.SetPixel(3, 0, RGB(0, 255, 0));
    ASSERT_TRUE(kamiro->WriteThumbnail411(work / "exact.411", *exact));
    // The same bytes Encode411 gives for red, red, red, green.
    EXPECT_EQ(groups(ReadFile(work / "exact.411"), 0)[0], (std::vector<int>{76, 76, 76, 149, 74, 196}));
}

TEST_F(KamiroTest, ReservationWithRealPictures)
{
    // No SetPictures call is made here, so this object uses its own picture step rather than the
    // fake.
    CKamiroFileSystem real(root.c_str(), prompt, fs);
    ASSERT_TRUE(fixtures::WritePhoto(print, 1376, 1024, RGB(30, 90, 200)));
    ASSERT_TRUE(real.WriteImage(print, 1));
    EXPECT_THAT(prompt.shown, IsEmpty());
    BitmapPtr camera = JpegLoad(At("KMR-001S.JPG"));
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->Width(), 640);
    // The camera picture is 640 x 480 here. The 1376/1024 ratio of about 1.344 is wider than
    // 640/480, so the print fills the width and white is left above it.
    EXPECT_EQ(camera->Height(), 480);
    CDC dc(camera.get());
    EXPECT_TRUE(fixtures::Near(dc.GetPixel(320, 0), RGB(255, 255, 255), 24));  // fitted by width: white above
    EXPECT_TRUE(fixtures::Near(dc.GetPixel(320, 240), RGB(30, 90, 200), 24));
    EXPECT_EQ(ReadFile(At("KMR-001S.411")).size(), k411Size);
    // The print picture itself is copied byte for byte.
    EXPECT_EQ(ReadFile(At("ZWD-001S.JPG")), ReadFile(print));

    WriteFile(print, "not a JPEG");
    // A print that is not a JPEG fails the picture step and is reported with 61520.
    EXPECT_FALSE(real.WriteImage(print, 1));
    EXPECT_THAT(prompt.shown, ElementsAre(61520u));
}

// A FIFO or a folder where a file of the disk belongs: every access fails at once, the FIFO
// is not opened for reading or writing, and nothing is written into the folder.
TEST(PosixFileSystem, NothingButRegularFilesIsOpened)
{
    testsupport::TempDir dir;
    const std::string fifo = dir / "KMR-001S.JPG", folder = dir / "MISC", file = dir / "file";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    WriteFile(file, "kept");
    IFileSystem& fs = DefaultFileSystem();
    for (const std::string& path : {fifo, folder}) {
        std::string data;
        const std::vector<std::pair<const char*, std::function<int()>>> calls = {
            {"ReadFile", [&] { return fs.ReadFile(path, data, 1024); }},
            {"Touch", [&] { return fs.Touch(path); }},
            {"ProbeWritable", [&] { return fs.ProbeWritable(path); }},
            {"WriteFile", [&] { return fs.WriteFile(path, "new", false); }},
            {"CopyFile from", [&] { return fs.CopyFile(path, dir / "copy", false, false); }},
            {"CopyFile to", [&] { return fs.CopyFile(file, path, false, false); }},
            {"ReplaceFile from", [&] { return fs.ReplaceFile(path, file); }},
        };
        for (const auto& call : calls) {
            int err = kErrNone;
            // Opening a FIFO waits for a peer, so a call that opened it would hang; the check
            // requires each call to return without waiting.
            EXPECT_TRUE(testsupport::ReturnsWithoutWaitingOn(fifo, [&] { err = call.second(); })) << call.first << " " << path;
            EXPECT_NE(err, kErrNone) << call.first << " " << path;
        }
    }
    // The regular file keeps its content, and no copy is created.
    EXPECT_EQ(ReadFile(file), "kept");
    EXPECT_NE(access((dir / "copy").c_str(), F_OK), 0);
}
