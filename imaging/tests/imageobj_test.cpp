/*
 * Tests the image object that places a picture file in a document. Each test builds a fresh
 * document over a fake shell, writes small bitmaps into a temporary folder, and drives the object
 * through several paths: loading from a file or from stored properties, turning and mirroring,
 * masks, drawing to a screen or into a print bitmap, and saving. The shell collects the messages
 * the object raises, and the user preference for automatic fine printing is written per case
 * before an object loads. Objects showing one file share one decoded picture until one of them
 * changes it.
 */
#include <gmock/gmock.h>

#include "app/document.h"
#include "app/objregistry.h"
#include "app/panel.h"
#include "app/properties.h"
#include "app/tests/fakes.h"
#include "imaging/imagefile.h"
#include "imaging/imageobj.h"
#include "imaging/packeddib.h"
#include "imaging/tests/fixtures.h"
#include "platform/fsutil.h"
#include "platform/registry.h"

namespace {

class ImageObj : public ::testing::Test {
protected:
    // Kinds and image objects are registered before every test so that doc.CreateObject can find
    // them by name; the fixture's members already exist at this point, since they are built before
    // SetUp runs.
    void SetUp() override
    {
        RegisterTestKinds();
        RegisterImageObjects();
    }
    // A 4 x 2 picture: left half red, right half blue, with the top-left pixel green.
    std::string WritePicture(const std::string& name)
    {
        BitmapPtr b = CreateDIB(4, 2);
        CDC dc(b.get());
        dc.FillSolidRect(CRect(0, 0, 2, 2), RGB(255, 0, 0));
        dc.FillSolidRect(CRect(2, 0, 4, 2), RGB(0, 0, 255));
        // The green pixel is set after both fills, so only (0,0) is green while (1,0), (0,1) and
        // (1,1) stay red; the turning and mirroring tests follow this one pixel.
        dc.SetPixel(0, 0, RGB(0, 255, 0));
        const std::string path = dir / name;
        EXPECT_TRUE(WriteBmpFile(path, *b));
        return path;
    }
    // CDC takes a non-const bitmap, so the const is cast away; only GetPixel is called through it.
    static COLORREF Pixel(const CBitmap& b, int x, int y) { CDC dc(const_cast<CBitmap*>(&b)); return dc.GetPixel(x, y); }
    void SetUserDword(const char* name, std::uint32_t v)
    {
        // The guard points registry access at the current user's program root for this scope,
        // where the test of corrections later reads DefaultAutoFinePrint back.
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        WriteRegistryDword("Settings", name, v);
    }

    testsupport::ScopedSettings settings;
    testsupport::TempDir dir;
    FakeShell shell;
    // Members are built in declaration order, so the shell exists before the document is
    // constructed from it.
    CKolajuDoc doc{shell};
};

TEST_F(ImageObj, AutoFinePrintKeyAndUserPreference)
{
    const std::string path = WritePicture("p.bmp");
    struct Case { const char* key; std::uint32_t preference; bool autoFine; int sharpness; };
    // Without a stored AutoFinePrint key the user preference decides: 1 gives auto fine printing
    // with sharpness 1, and 0 gives neither. A stored "0" or "1" overrides the preference either
    // way.
    const Case cases[] = {{nullptr, 1, true, 1}, {nullptr, 0, false, 0}, {"0", 1, false, 0}, {"1", 0, true, 1}};
    for (const Case& c : cases) {
        // Written before the object loads, because the cases without a key take their result from
        // this preference.
        SetUserDword("DefaultAutoFinePrint", c.preference);
        CProperties props;
        props.AddString("Path", path);
        if (c.key) props.AddString("AutoFinePrint", c.key);
        CImageObj obj(&doc);
        ASSERT_TRUE(obj.LoadProperties(props));
        int r, g, b, br, sharp;
        bool autoFine;
        obj.GetCorrection(r, g, b, br, sharp, autoFine);
        EXPECT_EQ(autoFine, c.autoFine);
        EXPECT_EQ(sharp, c.sharpness);
    }
}

TEST_F(ImageObj, StoredRotationTurnsThePictureAndKeepsThePosition)
{
    CProperties props;
    props.AddString("Path", WritePicture("p.bmp"));
    // Position is left, top, right, bottom, and the stored rotation leaves it unchanged while the
    // picture itself turns.
    props.AddString("Position", "10,20,30,70");
    props.AddString("Rotation", "90");
    CImageObj obj(&doc);
    obj.LoadProperties(props);
    EXPECT_EQ(obj.GetPosition(), CRect(10, 20, 30, 70));
    // The 4 x 2 picture turned by 90 is 2 x 4.
    EXPECT_EQ(obj.GetPictureSize(), (CSize{2, 4}));
    EXPECT_EQ(obj.GetRotation(), 90);
    EXPECT_EQ(Pixel(*obj.GetPicture(), 1, 0), RGB(0, 255, 0));  // top-left went to the top-right
    CProperties out;
    obj.SaveProperties(out);
    // The rotation goes back out under the same key, so a saved document turns the picture again
    // when it is loaded.
    EXPECT_EQ(out.GetString("Rotation").value_or(""), "90");
}

TEST_F(ImageObj, TurningAndMirroringUndoThemselves)
{
    CImageObj obj(&doc);
    ASSERT_TRUE(obj.LoadFile(WritePicture("p.bmp")));
    BitmapPtr mask = CreateMonoBitmap(4, 2, false);
    SetBit(mask->RowFromTop(0), 0, 0);
    obj.SetMask(std::move(mask));
    obj.SetPosition(CRect(10, 10, 50, 30));
    const auto picture = fixtures::Rgb(*obj.GetPicture()), maskBits = fixtures::Rgb(*obj.GetMask());
    ASSERT_TRUE(obj.RotateMirror(90, false));
    // The turn keeps the centre and swaps the sides: (10,10,50,30) is 40 x 20 around (30,20), and
    // turning it gives 20 x 40 around the same point, which is (20,0,40,40).
    EXPECT_EQ(obj.GetPosition(), CRect(20, 0, 40, 40));
    EXPECT_EQ(GetBit(obj.GetMask()->RowFromTop(0), 1), 0);  // the mask turned with the picture
    // A turn of 270 undoes the 90: position, pixels, mask and rotation all come back exactly.
    ASSERT_TRUE(obj.RotateMirror(270, false));
    EXPECT_EQ(obj.GetPosition(), CRect(10, 10, 50, 30));
    EXPECT_EQ(fixtures::Rgb(*obj.GetPicture()), picture);
    EXPECT_EQ(fixtures::Rgb(*obj.GetMask()), maskBits);
    EXPECT_EQ(obj.GetRotation(), 0);

    // Mirroring flips left and right, so green moves from (0,0) to (3,0) in the 4-wide picture.
    obj.RotateMirror(0, true);
    EXPECT_TRUE(obj.IsMirrored());
    EXPECT_EQ(Pixel(*obj.GetPicture(), 3, 0), RGB(0, 255, 0));
    obj.RotateMirror(90, false);
    EXPECT_EQ(obj.GetRotation(), 270);  // turning while mirrored adds 270
    // The 270 undoes the 90 made while mirrored, and a second mirror clears the flag, giving back
    // the original pixels.
    obj.RotateMirror(270, false);
    obj.RotateMirror(0, true);
    EXPECT_FALSE(obj.IsMirrored());
    EXPECT_EQ(obj.GetRotation(), 0);
    EXPECT_EQ(fixtures::Rgb(*obj.GetPicture()), picture);
}

TEST_F(ImageObj, SavingPicksTheExtensionAndKeepsTheMask)
{
    CImageObj obj(&doc);
    // With no picture loaded there is nothing to write, so saving fails.
    EXPECT_FALSE(obj.SaveFile(dir / "none"));  // no picture
    ASSERT_TRUE(obj.LoadFile(WritePicture("p.bmp")));
    EXPECT_TRUE(obj.SaveFile(dir / "copy"));
    // A name without an extension is saved with ".BMP" added in upper case.
    EXPECT_TRUE(platform::FileExists(dir / "copy.BMP"));
    // A ".jpg" name is refused, and no file is left behind.
    EXPECT_FALSE(obj.SaveFile(dir / "copy.jpg"));
    EXPECT_FALSE(platform::FileExists(dir / "copy.jpg"));
    obj.SetMask(CreateMonoBitmap(4, 2, false));
    FillBitmapRect(*obj.GetMask(), CRect(0, 0, 1, 2), BLACKNESS);
    ASSERT_TRUE(obj.SaveFile(dir / "masked.bmp"));
    CImagePtr back = LoadImageFile(dir / "masked.bmp");
    ASSERT_TRUE(back && back->mask);
    // The mask is written into the file and comes back from LoadImageFile as the picture's mask.
    EXPECT_EQ(fixtures::Rgb(*back->mask), fixtures::Rgb(*obj.GetMask()));
}

TEST_F(ImageObj, RelativePathsLiveInTheFramesFolder)
{
    platform::MakeFolders(dir / "frames");
    WritePicture("frames/f1.bmp");
    SetMachineString("Frames", "BaseDir1", dir / "frames");
    struct Case { std::string path; bool loads; };
    // A bare name resolves under the frames folder, and a full path inside that folder also loads;
    // the network and drive-letter paths do not load here.
    const Case cases[] = {{"f1.bmp", true}, {dir / "frames/f1.bmp", true}, {"\\\\server\\f1.bmp", false}, {"C:\\f1.bmp", false}};
    for (const Case& c : cases) {
        CImageObj obj(&doc);
        EXPECT_EQ(obj.LoadFile(c.path), c.loads) << c.path;
        if (c.loads) { EXPECT_EQ(obj.GetPath(), dir / "frames/f1.bmp"); }
    }
    CProperties props;
    props.AddString("Caption", "A");
    props.AddString("Path", "missing.bmp");
    CImageObj obj(&doc);
    EXPECT_TRUE(obj.LoadProperties(props));
    // Loading the properties still succeeds when the file is missing, but the shell receives one
    // message naming the file, and the object stays empty.
    EXPECT_THAT(shell.messages, ::testing::ElementsAre(61508u));
    EXPECT_THAT(shell.texts.back(), ::testing::HasSubstr("missing.bmp"));
    EXPECT_TRUE(obj.IsEmpty());
}

TEST_F(ImageObj, StepPicturesAndPanels)
{
    CImageObj obj(&doc);
    struct Case { const char* caption; const char* step; int index; };
    // The select step's image depends on the caption; "T" and "b" share 15, which the edit step
    // also gives. The other steps are looked up by name with an empty caption.
    const Case cases[] = {{"B frame", "select", 17}, {"A", "SELECT", 16}, {"S", "select", 34}, {"T", "select", 15},
                          {"b", "select", 15}, {"", "frame", 12}, {"", "Transparent", 2}, {"", "edit", 15},
                          {"", "save", 3}, {"", "print", 0}};
    for (const Case& c : cases) {
        // One object is reused for every case, and only its caption changes between them.
        obj.SetCaption(c.caption);
        EXPECT_EQ(obj.GetStepImage(c.step), c.index) << c.caption << " " << c.step;
    }
    CPanelList* panels = obj.GetPanels();
    // The image object has three panels; the paint object checked next has two.
    ASSERT_EQ(panels->size(), 3u);
    EXPECT_EQ((*panels)[1].GetDialogName(), "CImageCorrectDlg");
    CPaintObj paint(&doc);
    ASSERT_EQ(paint.GetPanels()->size(), 2u);
    EXPECT_EQ((*paint.GetPanels())[1].GetAlternativePane(), 59903);
    CAsIsImageObj asIs(&doc);
    EXPECT_EQ((*asIs.GetPanels())[0].GetDialogName(), "CPaintSelectDlg");
    EXPECT_EQ(obj.GetPanels(), CImageObj(&doc).GetPanels());  // one list per class
}

TEST_F(ImageObj, TransparentColourMakesAMaskAndIsStored)
{
    fixtures::Indexed pic = fixtures::Pattern(6, 3, 4, 2);
    fixtures::Write(dir / "c.gif", fixtures::Gif(pic, {2, false, -1, false}));
    CImageObj obj(&doc);
    // The key is the colour of the picture's first pixel, so the mask is 0 at (0,0).
    const COLORREF key = ColorOf(pic.palette[pic.index[0]]);
    ASSERT_TRUE(obj.LoadFileWithColor(dir / "c.gif", key));
    ASSERT_TRUE(obj.GetMask());
    EXPECT_EQ(GetBit(obj.GetMask()->RowFromTop(0), 0), 0);
    CProperties out;
    obj.SaveProperties(out);
    std::uint32_t stored = 0;
    EXPECT_TRUE(out.GetUInt("TransparentColor", stored));
    EXPECT_EQ(stored, key);
    // "Type" is the first pair written, ahead of TransparentColor and the other values.
    EXPECT_EQ(out.Pairs().front().first, "Type");
}

TEST_F(ImageObj, FrameIsCreatedOnceAndDrawnWithoutAPicture)
{
    CImageObj* obj = static_cast<CImageObj*>(doc.CreateObject("Image"));
    ASSERT_TRUE(obj);
    // GetFrame(false) only looks up the frame; GetFrame(true) creates it, and later lookups return
    // that same object.
    EXPECT_FALSE(obj->GetFrame(false));
    CImageObj* frame = obj->GetFrame(true);
    ASSERT_TRUE(frame);
    EXPECT_EQ(obj->GetFrame(false), frame);
    EXPECT_TRUE(obj->IsFrameValid());
    // The object counts as empty until its frame has a picture.
    EXPECT_TRUE(obj->IsEmpty());
    ASSERT_TRUE(frame->LoadFile(WritePicture("frame.bmp")));
    EXPECT_FALSE(obj->IsEmpty());

    BitmapPtr screen = CreateDIB(40, 20);
    CDC dc(screen.get());
    dc.FillSolidRect(CRect(0, 0, 40, 20), RGB(9, 9, 9));
    obj->Draw({&dc, nullptr}, CRect(0, 0, 39, 19), CRect(0, 0, 39, 19), CRect(0, 0, 39, 19), nullptr, false, true, false);
    // The frame fills the place (4:2 picture in a 40:20 place) over a white underlay.
    EXPECT_EQ(dc.GetPixel(0, 19), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(39, 0), RGB(0, 0, 255));
}

TEST_F(ImageObj, DrawsOnScreenAndIntoThePrintBitmapThroughItsMask)
{
    CImageObj obj(&doc);
    ASSERT_TRUE(obj.LoadFile(WritePicture("p.bmp")));
    BitmapPtr mask = CreateMonoBitmap(4, 2, false);
    FillBitmapRect(*mask, CRect(2, 0, 4, 2), BLACKNESS);  // the blue half is transparent
    obj.SetMask(std::move(mask));
    const CRect sheet(0, 0, 79, 39), place(0, 0, 79, 39);

    BitmapPtr screen = CreateDIB(80, 40);
    CDC dc(screen.get());
    dc.FillSolidRect(CRect(0, 0, 80, 40), RGB(9, 9, 9));
    obj.Draw({&dc, nullptr}, place, sheet, sheet, nullptr, false, false, false);
    EXPECT_EQ(obj.GetPosition(), CRect(0, 0, 79, 39));  // default placement fills the place
    // (30,30) lies in the red left half; (60,30) lies in the masked right half, so the grey
    // background shows through.
    EXPECT_EQ(dc.GetPixel(30, 30), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(60, 30), RGB(9, 9, 9));

    CPackedDIB print;
    ASSERT_TRUE(print.Create(80, 40, 24));
    obj.Draw({nullptr, &print}, place, sheet, sheet, nullptr, true, true, true);
    // The bottom row is read; each pixel is three bytes in blue, green, red order, so +2 is red.
    const std::uint8_t* p = print.RowFromTop(39);
    EXPECT_EQ(p[10 * 3 + 2], 255);  // bilinear: drawn where all four neighbours are shown
    EXPECT_EQ(p[10 * 3 + 0], 0);
    EXPECT_EQ(p[60 * 3 + 0], 255);  // transparent: the white paper stays
    EXPECT_EQ(p[60 * 3 + 1], 255);

    CImageObj empty(&doc);
    CPackedDIB untouched;
    untouched.Create(4, 4, 24);
    empty.Draw({nullptr, &untouched}, place, sheet, sheet, nullptr, true, true, true);  // nothing in print mode
    // The newly created print bitmap reads 255 here, and drawing an empty object in print mode
    // leaves it that way.
    EXPECT_EQ(untouched.RowFromTop(0)[0], 255);
}

TEST_F(ImageObj, PrintAsItIsPictureEmptiesTheSheetButStoredDocumentsKeepIt)
{
    doc.GetSheet().SetRect(CRect(0, 0, 99, 99));
    CAsIsImageObj obj(&doc);
    ASSERT_TRUE(obj.LoadFile(WritePicture("p.bmp")));
    // Loading a file into an as-is picture empties the sheet rectangle.
    EXPECT_TRUE(doc.GetSheet().GetRect().IsRectEmpty());
    doc.GetSheet().SetRect(CRect(0, 0, 99, 99));
    CProperties props;
    props.AddString("Path", dir / "p.bmp");
    CAsIsImageObj stored(&doc);
    stored.LoadProperties(props);
    // Loading the same kind from stored properties leaves the sheet as it was.
    EXPECT_EQ(doc.GetSheet().GetRect(), CRect(0, 0, 99, 99));
}

// Objects that show one file decode it once and share the picture until one of them changes
// it; each keeps its own mask, and a file changed on disk is read again.
TEST_F(ImageObj, ObjectsShowingOneFileShareItsPicture)
{
    const std::string path = WritePicture("p.bmp");
    CImageObj a(&doc), b(&doc);
    ASSERT_TRUE(a.LoadFile(path));
    ASSERT_TRUE(b.LoadFile(path));
    // Both objects hold the same decoded bitmap.
    EXPECT_EQ(a.GetPicture(), b.GetPicture());
    ASSERT_TRUE(a.RotateMirror(90, false));
    // Turning gives a its own copy, so b keeps the shared original.
    EXPECT_NE(a.GetPicture(), b.GetPicture());
    EXPECT_EQ(Pixel(*b.GetPicture(), 0, 0), RGB(0, 255, 0));  // untouched by the turn

    BitmapPtr wider = CreateDIB(6, 2);
    ASSERT_TRUE(WriteBmpFile(path, *wider));
    CImageObj c(&doc);
    ASSERT_TRUE(c.LoadFile(path));
    // The file changed on disk, so a new load reads it again (6 wide), while b keeps the 4-wide
    // picture it already had.
    EXPECT_EQ(c.GetPicture()->Width(), 6);
    EXPECT_EQ(b.GetPicture()->Width(), 4);

    BitmapPtr mask = CreateMonoBitmap(6, 2, false);
    ASSERT_TRUE(WriteBmpWithMask(dir / "m.bmp", *wider, *mask));
    CImageObj d(&doc), e(&doc);
    ASSERT_TRUE(d.LoadFile(dir / "m.bmp"));
    ASSERT_TRUE(e.LoadFile(dir / "m.bmp"));
    EXPECT_EQ(d.GetPicture(), e.GetPicture());
    FillBitmapRect(*d.GetMask(), CRect(0, 0, 6, 2), BLACKNESS);  // as the mask editor does
    // Editing d's mask does not reach e, because each object keeps its own mask even while the
    // picture is shared.
    EXPECT_EQ(GetBit(e.GetMask()->RowFromTop(0), 0), 1);
    CImageObj f(&doc);
    ASSERT_TRUE(f.LoadFile(dir / "m.bmp"));
    // A later load takes the mask from the file, not from d's edited copy.
    EXPECT_EQ(GetBit(f.GetMask()->RowFromTop(0), 0), 1);
}

TEST_F(ImageObj, CorrectionsFromThePanelBecomeTheUsersDefault)
{
    CImageObj obj(&doc);
    ASSERT_TRUE(obj.LoadFile(WritePicture("p.bmp")));
    // The final true, the auto fine print flag, becomes the user's DefaultAutoFinePrint; 5 is
    // saved as Correct_R.
    obj.SetCorrection(CreateDIB(4, 2), 5, 0, -3, 2, 1, true);
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    // The 0 default is returned only when the value is absent, so reading 1 shows it was written.
    EXPECT_EQ(ReadRegistryDword("Settings", "DefaultAutoFinePrint", 0), 1u);
    CProperties out;
    obj.SaveProperties(out);
    EXPECT_EQ(out.GetString("Correct_R").value_or(""), "5");
    EXPECT_EQ(out.GetString("AutoFinePrint").value_or(""), "1");
    // Registered kinds come from the object manager.
    EXPECT_TRUE(dynamic_cast<CImageObj*>(doc.CreateObject("image")));
    EXPECT_TRUE(dynamic_cast<CPaintObj*>(CreateInternalObject(InternalKind::PaintImage, &doc).get()));
}

}  // namespace

namespace {

TEST_F(ImageObj, LargePicturesAreReducedInStepsOnScreen)
{
    BitmapPtr big = CreateDIB(640, 320);
    CDC bdc(big.get());
    bdc.FillSolidRect(CRect(0, 0, 320, 320), RGB(255, 0, 0));
    bdc.FillSolidRect(CRect(320, 0, 640, 320), RGB(0, 0, 255));
    ASSERT_TRUE(WriteBmpFile(dir / "big.bmp", *big));
    CImageObj obj(&doc);
    ASSERT_TRUE(obj.LoadFile(dir / "big.bmp"));
    BitmapPtr mask = CreateMonoBitmap(640, 320, false);
    // The right half of the mask is transparent, matching the blue half of the picture.
    FillBitmapRect(*mask, CRect(320, 0, 640, 320), BLACKNESS);
    obj.SetMask(std::move(mask));
    BitmapPtr screen = CreateDIB(20, 10);
    CDC dc(screen.get());
    dc.FillSolidRect(CRect(0, 0, 20, 10), RGB(9, 9, 9));
    const CRect sheet(0, 0, 19, 9);
    obj.Draw({&dc, nullptr}, sheet, sheet, sheet, nullptr, false, false, false);  // 32 times smaller
    // (4,5) falls in the red left half after the reduction; (15,5) falls in the masked half, so
    // the background stays.
    EXPECT_EQ(dc.GetPixel(4, 5), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(15, 5), RGB(9, 9, 9));
}

}  // namespace

namespace {

// A picture that cannot be loaded leaves the one in the place, with its turn, corrections and
// mask; a message names the file, its folder and the reason in plain words.
TEST_F(ImageObj, AFailedLoadKeepsThePictureAndSaysWhy)
{
    const fixtures::Indexed pic = fixtures::Pattern(6, 4, 4, 1);
    const std::string good = dir / "good.bmp";
    testsupport::WriteFile(good, fixtures::Bmp(pic, 8));
    testsupport::WriteFile(dir / "broken.jpg", "not a picture");
    CImageObj obj(&doc);
    obj.SetCaption("A");
    // A transparent colour from the palette gives the picture a mask before the loads that fail.
    ASSERT_TRUE(obj.LoadFileWithColor(good, ColorOf(pic.palette[1])));
    ASSERT_TRUE(obj.GetMask());
    obj.SetAutoFinePrint(true);
    ASSERT_TRUE(obj.RotateMirror(90, false));
    const CBitmap* picture = obj.GetPicture();
    for (const char* name : {"broken.jpg", "missing.bmp"}) {
        // Neither a file that is not a picture nor a missing one replaces anything: picture, mask,
        // path, rotation and corrections all stay.
        EXPECT_FALSE(obj.LoadFileWithColor(dir / name, kNoColor)) << name;
        EXPECT_EQ(obj.GetPicture(), picture) << name;
        EXPECT_TRUE(obj.GetMask()) << name;
        EXPECT_EQ(obj.GetPath(), good) << name;
        EXPECT_EQ(obj.GetRotation(), 90) << name;
        int r, g, b, br, sharp;
        bool autoFine = false;
        obj.GetCorrection(r, g, b, br, sharp, autoFine);
        EXPECT_TRUE(autoFine) << name;
    }

    struct Case { const char* caption; const char* name; PictureState state; unsigned id; const char* says; };
    const Case cases[] = {
        {"A", "beach.jpg", PictureState::NotFound, 61508, "no longer there"},
        {"A", "beach.jpg", PictureState::Damaged, 61508, "damaged"},
        {"", "beach.tif", PictureState::UnknownKind, 61525, "Windows bitmap"},
        {"Image", "pano.bmp", PictureState::TooLarge, 61525, "40000 × 5000 pixels"},
        {"Image", "beach.jpg", PictureState::Partial, 61526, "only part of it"},
    };
    for (const Case& c : cases) {
        PictureReport report;
        report.state = c.state;
        // The size is set in every case; only the too-large message is expected to show it.
        report.width = 40000, report.height = 5000;
        const std::optional<Message> m = PictureLoadMessage(c.caption, "/home/ann/Pictures/" + std::string(c.name), report);
        ASSERT_TRUE(m) << c.name;
        EXPECT_EQ(m->id, c.id) << c.name;
        // The file name appears in double quotes, and its folder appears separately.
        EXPECT_THAT(m->text, ::testing::HasSubstr("\"" + std::string(c.name) + "\"")) << c.name;
        EXPECT_THAT(m->text, ::testing::HasSubstr("/home/ann/Pictures")) << c.name;
        EXPECT_THAT(m->text, ::testing::HasSubstr(c.says)) << c.name;
        // With the caption "Image" the message must not repeat that word.
        EXPECT_THAT(m->text, ::testing::Not(::testing::HasSubstr("ImageImage"))) << c.name;
    }
    EXPECT_THAT(PictureLoadMessage("A", "/x/beach.jpg", {PictureState::NotFound})->text,
                ::testing::HasSubstr("for image A"));
    // A picture that was read gives no message at all.
    EXPECT_FALSE(PictureLoadMessage("A", "/x/beach.jpg", {PictureState::Read}));

    // A document whose picture is gone opens with the place empty, and says so.
    CProperties props;
    props.AddString("Path", dir / "gone.jpg");
    CImageObj stored(&doc);
    // Earlier messages are cleared so that exactly one message from this load can be counted.
    shell.texts.clear();
    stored.LoadProperties(props);
    EXPECT_FALSE(stored.HasPicture());
    ASSERT_EQ(shell.texts.size(), 1u);
    EXPECT_THAT(shell.texts[0], ::testing::HasSubstr("\"gone.jpg\""));
}

}  // namespace
