// How photos look on the sheet: shrunk by averaging on screen, at print and in exports.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/document.h"
#include "app/objregistry.h"
#include "app/properties.h"
#include "app/sheet.h"
#include "app/tests/fakes.h"
#include "imaging/imagefile.h"
#include "imaging/imageobj.h"
#include "imaging/packeddib.h"
#include "imaging/picturecache.h"
#include "imaging/sheetdraw.h"
#include "platform/fsutil.h"
#include "platform/gdi/dc.h"

namespace {

class SheetQuality : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestKinds();
        RegisterImageObjects();
    }
    // Luminance (0..255) of the pixel of a 24-bit picture.
    static double Luma(const CBitmap& b, int x, int y)
    {
        const std::uint8_t* p = b.RowFromTop(y) + 3 * x;
        return 0.114 * p[0] + 0.587 * p[1] + 0.299 * p[2];
    }
    static double StdDev(const CBitmap& b, const CRect& r)
    {
        double sum = 0, sq = 0;
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x, ++n) sum += Luma(b, x, y), sq += Luma(b, x, y) * Luma(b, x, y);
        const double mean = sum / n;
        return std::sqrt(std::max(0.0, sq / n - mean * mean));
    }
    // A 2000 x 1500 photo of vertical lines one pixel wide, black and white.
    std::string WriteGrating(const std::string& name)
    {
        BitmapPtr b = CreateDIB(2000, 1500);
        for (int y = 0; y < 1500; ++y) {
            std::uint8_t* row = b->RowFromTop(y);
            for (int x = 1; x < 2000; x += 2) row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = 255;
        }
        const std::string path = dir / name;
        const bool jpeg = name.ends_with(".jpg");
        EXPECT_TRUE(jpeg ? JpegSave(path, *b, 100) != 0 : WriteBmpFile(path, *b));
        return path;
    }
    // A 1600 x 1200 photo-like picture (waves, gradients, a disc) as photo.jpg, and the pixels
    // that JPEG decodes to at full size as photo.bmp.
    void WritePhoto()
    {
        const int w = 1600, h = 1200;
        BitmapPtr photo = CreateDIB(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = photo->RowFromTop(y) + 3 * x;
                p[0] = std::uint8_t(128 + 100 * std::sin(x / 13.0) * std::cos(y / 17.0));
                p[1] = std::uint8_t(y * 255 / h);
                p[2] = std::uint8_t(30 + x * 150 / w + ((x - 800) * (x - 800) + (y - 600) * (y - 600) < 300 * 300 ? 60 : 0));
            }
        ASSERT_TRUE(JpegSave(dir / "photo.jpg", *photo, 90));
        BitmapPtr decoded = JpegLoad(dir / "photo.jpg");
        ASSERT_TRUE(decoded && WriteBmpFile(dir / "photo.bmp", *decoded));
    }
    struct Setting {
        const char* key;
        int value;
    };
    // A cut-out of a picture of this size as the mask editor leaves it: an oval with a hole,
    // slanted and curved edges, a line one pixel wide and a lone pixel outside it.
    static BitmapPtr CutOutMask(CSize size)
    {
        const int w = size.cx, h = size.cy;
        BitmapPtr mask = CreateMonoBitmap(w, h, true);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double u = (x - w / 2.0) / (w * 0.42), v = (y - h / 2.0) / (h * 0.4), r = u * u + v * v;
                const bool line = x == y / 2 + 20, lone = x == w - 10 && y == 10;
                if ((r < 1 && !(r < 0.09 && u > 0)) || line || lone) SetBit(mask->RowFromTop(y), x, 1);
            }
        return mask;
    }
    // A 600 x 400 sheet showing the picture file in two places, 8 and about 4 times smaller than
    // it is, with these stored settings, cut out or not; drawn on screen or exported. `eighths`
    // receives the scales the two places were drawn from.
    BitmapPtr RenderPhotoSheet(const char* name, const std::vector<Setting>& settings, bool screen, int* eighths,
                               bool cutOut = false)
    {
        FakeShell sh;
        CKolajuDoc d{sh};
        d.GetSheet().SetRect(CRect(0, 0, 599, 399));
        CImageObj small(&d), large(&d);
        for (CImageObj* obj : {&small, &large}) {
            CProperties props;
            props.AddString("Path", dir / name);
            for (const Setting& s : settings) props.AddInt(s.key, s.value);
            if (!props.GetString("AutoFinePrint")) props.AddInt("AutoFinePrint", 0);  // whatever the user's default
            EXPECT_TRUE(obj->LoadProperties(props));
            if (cutOut) obj->SetMask(CutOutMask(obj->GetPictureSize()));
        }
        d.GetSheet().AddPlace(CRect(10, 10, 209, 159), &small);
        d.GetSheet().AddPlace(CRect(220, 10, 589, 389), &large);
        BitmapPtr out = CreateDIB(600, 400);
        if (screen) {
            CDC dc(out.get());
            DrawSheet(d.GetSheet(), DrawTarget{&dc, nullptr}, nullptr, CRect(0, 0, 599, 399), nullptr, true, false);
        } else {
            EXPECT_TRUE(ExportImage(d, dir / "out.bmp", 1));
            out = ReadBmpFile(dir / "out.bmp");
        }
        if (eighths) eighths[0] = small.DrawnEighths(), eighths[1] = large.DrawnEighths();
        return out;
    }
    // A JPEG of one colour.
    bool WritePlain(const char* name, int w, int h, COLORREF colour)
    {
        BitmapPtr b = CreateDIB(w, h);
        CDC(b.get()).FillSolidRect(CRect(0, 0, w, h), colour);
        return JpegSave(dir / name, *b, 95) != 0;
    }
    // The document's sheet drawn on a w x h screen page, or exported at the sheet's resolution.
    BitmapPtr Render(bool screen, int w, int h)
    {
        if (!screen) return ExportImage(doc, dir / "out.bmp", 1) ? ReadBmpFile(dir / "out.bmp") : nullptr;
        BitmapPtr out = CreateDIB(w, h);
        CDC dc(out.get());
        DrawSheet(doc.GetSheet(), DrawTarget{&dc, nullptr}, nullptr, CRect(0, 0, w - 1, h - 1), nullptr, true, false);
        return out;
    }
    // Mean absolute difference of one channel between two pictures of the same size.
    static double MeanDifference(const CBitmap& a, const CBitmap& b, int channel)
    {
        double sum = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x) sum += std::abs(a.RowFromTop(y)[3 * x + channel] - b.RowFromTop(y)[3 * x + channel]);
        return sum / (double(a.Width()) * a.Height());
    }

    testsupport::ScopedSettings settings;
    testsupport::TempDir dir;
    FakeShell shell;
    CKolajuDoc doc{shell};
};

// The place is 280 x 210 units: the photo is shown 7.1 times smaller.
TEST_F(SheetQuality, ShrunkLineGratingIsEvenGreyOnScreenAtPrintAndInExports)
{
    for (const char* name : {"grating.bmp", "grating.jpg"}) {
        doc.GetSheet().SetRect(CRect(0, 0, 299, 229));
        CImageObj photo(&doc);
        ASSERT_TRUE(photo.LoadFile(WriteGrating(name)));
        doc.GetSheet().AddPlace(CRect(10, 10, 289, 219), &photo);
        const CRect middle(60, 60, 240, 170);

        ASSERT_TRUE(ExportImage(doc, dir / "out.bmp", 1));
        BitmapPtr exported = ReadBmpFile(dir / "out.bmp");
        ASSERT_TRUE(exported);
        EXPECT_LT(StdDev(*exported, middle), 10.0) << name << " exported";
        EXPECT_NEAR(Luma(*exported, 150, 115), 128, 12) << name;

        BitmapPtr screen = CreateDIB(300, 230);
        CDC dc(screen.get());
        DrawSheet(doc.GetSheet(), DrawTarget{&dc, nullptr}, nullptr, CRect(0, 0, 299, 229), nullptr, true, false);
        EXPECT_LT(StdDev(*screen, middle), 10.0) << name << " on screen";

        // Half size on screen (a fitted window) and three times larger at print.
        BitmapPtr half = CreateDIB(150, 115);
        CDC hdc(half.get());
        DrawSheet(doc.GetSheet(), DrawTarget{&hdc, nullptr}, nullptr, CRect(0, 0, 149, 114), nullptr, true, false);
        EXPECT_LT(StdDev(*half, CRect(30, 30, 120, 85)), 10.0) << name << " at half size";
        CPackedDIB print;
        ASSERT_TRUE(print.Create(900, 690, 24));
        DrawSheet(doc.GetSheet(), DrawTarget{nullptr, &print}, nullptr, CRect(0, 0, 899, 689), nullptr, true, true);
        BitmapPtr printed = print.ToDIBSection();
        EXPECT_LT(StdDev(*printed, CRect(180, 180, 720, 510)), 10.0) << name << " at print";
        doc.GetSheet().Clear();
    }
}

// The file's ending decides its format whatever type the dialog's box was left on; names
// without a known ending take the type.
TEST_F(SheetQuality, ExportWritesTheFormatOfItsName)
{
    doc.GetSheet().SetRect(CRect(0, 0, 39, 29));
    struct Case { const char* name; int type; std::string magic; };
    const Case cases[] = {{"a.png", 1, "\x89PNG"}, {"b.PNG", 2, "\x89PNG"}, {"c.bmp", 2, "BM"}, {"d.jpg", 1, "\xFF\xD8\xFF"},
                          {"e.JPEG", 3, "\xFF\xD8\xFF"}, {"f.pdf", 1, "%PDF"}, {"g.kolaju", 3, "\x89PNG"},
                          {"h", 2, "\xFF\xD8\xFF"}, {"i.x/j", 1, "BM"}};
    platform::MakeFolders(dir / "i.x");
    for (const Case& c : cases) {
        ASSERT_TRUE(ExportImage(doc, dir / c.name, c.type)) << c.name;
        EXPECT_EQ(testsupport::ReadFile(dir / c.name).substr(0, c.magic.size()), c.magic) << c.name;
    }
}

// "Print a photo": a 4:3 photo on a page of slightly other proportions fills the sheet edge to
// edge; a picture place of a template keeps the whole picture inside.
TEST_F(SheetQuality, PrintedPhotoFillsItsSheetEdgeToEdge)
{
    BitmapPtr red = CreateDIB(400, 300);
    CDC rdc(red.get());
    rdc.FillSolidRect(CRect(0, 0, 400, 300), RGB(255, 0, 0));
    ASSERT_TRUE(WriteBmpFile(dir / "red.bmp", *red));
    CAsIsImageObj photo(&doc);
    ASSERT_TRUE(photo.LoadFile(dir / "red.bmp"));
    doc.GetSheet().SetRect(CRect(0, 0, 1375, 1023));
    doc.GetSheet().AddPlace(CRect(), &photo);
    ASSERT_TRUE(ExportImage(doc, dir / "photo.bmp", 1));
    BitmapPtr out = ReadBmpFile(dir / "photo.bmp");
    ASSERT_TRUE(out);
    CDC dc(out.get());
    for (CPoint p : {CPoint(0, 512), CPoint(1375, 512), CPoint(688, 0), CPoint(688, 1023), CPoint(0, 0), CPoint(1375, 1023)})
        EXPECT_EQ(dc.GetPixel(p.x, p.y), RGB(255, 0, 0)) << p.x << "," << p.y;

    CImageObj placed(&doc);
    ASSERT_TRUE(placed.LoadFile(dir / "red.bmp"));
    placed.SetPlaceSize(1375, 1023);  // extents, as the sheet walk sets them
    EXPECT_EQ(placed.SetDefaultPosition(), CRect(5, 0, 1369, 1023));
}

// A JPEG drawn smaller than it is decodes at a reduced DCT scale and never at full size; the
// sheet looks as it does drawn from the full-size picture (mean difference at most 2 per
// channel), on screen and in the export.
TEST_F(SheetQuality, ReducedDecodeLooksLikeTheFullPicture)
{
    WritePhoto();
    for (bool screen : {false, true}) {
        int eighths[2] = {};
        BitmapPtr scaled = RenderPhotoSheet("photo.jpg", {}, screen, eighths);
        BitmapPtr full = RenderPhotoSheet("photo.bmp", {}, screen, nullptr);
        ASSERT_TRUE(scaled && full);
        EXPECT_EQ(eighths[0], 1);
        EXPECT_EQ(eighths[1], 2);
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(MeanDifference(*scaled, *full, c), 2.0) << "channel " << c << (screen ? " on screen" : " exported");
    }
}

// A corrected, turned or cut-out photo is made at the scale it is drawn (the JPEG), not
// corrected at full size and then reduced (the bitmap of its pixels): both look alike, on screen
// and in the export. Sharpening on a reduced copy is weakened by the square of the reduction.
// A cut-out's edge comes from its full-size mask either way.
TEST_F(SheetQuality, CorrectionsAtTheDrawnScaleLookLikeCorrectedFullPictures)
{
    WritePhoto();
    struct Case { const char* what; std::vector<Setting> settings; bool cutOut = false; };
    const Case cases[] = {
        {"auto fine print", {{"AutoFinePrint", 1}, {"Sharepness", 0}}},
        {"colour balance and brightness", {{"Correct_R", 12}, {"Correct_G", -8}, {"Correct_B", 5}, {"Brightness", -3}}},
        {"darker", {{"Brightness", 6}, {"Correct_B", -20}}},
        {"sharpness 3", {{"Sharepness", 3}}},
        {"turned and mirrored", {{"Rotation", 90}, {"Inverse", 1}}},
        {"everything", {{"Rotation", 270}, {"AutoFinePrint", 1}, {"Correct_R", -10}, {"Brightness", 2}, {"Sharepness", 2}}},
        {"cut out", {}, true},
        {"cut out, turned and corrected", {{"Rotation", 90}, {"AutoFinePrint", 1}, {"Correct_B", 8}}, true},
    };
    for (const Case& c : cases)
        for (bool screen : {false, true}) {
            const std::string where = std::string(c.what) + (screen ? " on screen" : " exported");
            int eighths[2] = {};
            BitmapPtr scaled = RenderPhotoSheet("photo.jpg", c.settings, screen, eighths, c.cutOut);
            BitmapPtr full = RenderPhotoSheet("photo.bmp", c.settings, screen, nullptr, c.cutOut);
            ASSERT_TRUE(scaled && full) << where;
            EXPECT_EQ(eighths[0], 1) << where;
            EXPECT_GE(eighths[1], 2) << where;
            EXPECT_LT(eighths[1], 8) << where;
            for (int ch = 0; ch < 3; ++ch) EXPECT_LE(MeanDifference(*scaled, *full, ch), 2.0) << where << ", channel " << ch;
        }
}

// The screen keeps one copy of a photo, of the scale it shows; a print or an export makes the
// copies of its own scale and lets go of them when it is done, sharing each decode among the
// places that show the file meanwhile.
TEST_F(SheetQuality, ScreenAndPrintKeepCopiesOfTheirOwnScale)
{
    WritePhoto();
    const std::string path = dir / "photo.jpg";
    doc.GetSheet().SetRect(CRect(0, 0, 599, 399));
    CImageObj photo(&doc);
    ASSERT_TRUE(photo.LoadFile(path));
    doc.GetSheet().AddPlace(CRect(0, 0, 199, 149), &photo);  // 8 times smaller at one pixel a unit
    auto show = [&](int w, int h) {
        BitmapPtr screen = CreateDIB(w, h);
        CDC dc(screen.get());
        DrawSheet(doc.GetSheet(), DrawTarget{&dc, nullptr}, nullptr, CRect(0, 0, w - 1, h - 1), nullptr, true, false);
    };
    EXPECT_EQ(photo.ScreenEighths(), 0);
    show(600, 400);
    EXPECT_EQ(photo.ScreenEighths(), 1);
    ASSERT_TRUE(ExportImage(doc, dir / "out.bmp", 1, kSheetUnitsPerInch * 4));  // 2400 x 1600
    EXPECT_EQ(photo.DrawnEighths(), 4);
    EXPECT_EQ(photo.ScreenEighths(), 1) << "the screen holds no print-size copy";
    show(1200, 800);
    EXPECT_EQ(photo.ScreenEighths(), 2) << "one copy: the scale shown now";
    // A panel's preview asks for a copy of the size it shows.
    EXPECT_EQ(photo.PictureAtLeast({150, 100})->Width(), 200);
    EXPECT_EQ(photo.PictureAtLeast({1000, 100})->Width(), 1000);
    EXPECT_EQ(photo.PictureAtLeast({4000, 3000})->Width(), 1600);

    // Within a hold a decode stays shared though nobody else holds it; afterwards it is gone.
    std::weak_ptr<const CImage> seen;
    {
        CPictureHold hold;
        seen = LoadSharedScaled(path, 3);
        ASSERT_FALSE(seen.expired());
        EXPECT_EQ(LoadSharedScaled(path, 3).get(), seen.lock().get());
    }
    EXPECT_TRUE(seen.expired());
}

// A cut-out whose lines are thinner than the pixels of the copy it is drawn from keeps the
// photo's colour along them: each pixel is a mix of the photo's colour and the white under it,
// at print and on screen.
TEST_F(SheetQuality, ThinCutOutLinesKeepThePhotosColour)
{
    const std::uint8_t bgr[3] = {60, 160, 230};
    ASSERT_TRUE(WritePlain("plain.jpg", 800, 600, RGB(bgr[2], bgr[1], bgr[0])));
    BitmapPtr mask = CreateMonoBitmap(800, 600, true);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (x % 50 == 7 || y % 50 == 7 || x == y + 100) SetBit(mask->RowFromTop(y), x, 1);
    doc.GetSheet().SetRect(CRect(0, 0, 99, 74));
    CImageObj photo(&doc);
    ASSERT_TRUE(photo.LoadFile(dir / "plain.jpg"));
    photo.SetMask(std::move(mask));
    doc.GetSheet().AddPlace(CRect(0, 0, 99, 74), &photo);  // 8 times smaller
    for (bool screen : {false, true}) {
        SCOPED_TRACE(screen ? "on screen" : "exported");
        BitmapPtr out = Render(screen, 100, 75);
        ASSERT_TRUE(out);
        EXPECT_EQ(photo.DrawnEighths(), 1);
        int lines = 0, off = 0;
        for (int y = 0; y < 75; ++y)
            for (int x = 0; x < 100; ++x) {
                const std::uint8_t* p = out->RowFromTop(y) + 3 * x;
                const double share = (255.0 - p[0]) / (255 - bgr[0]);  // of the photo's colour
                lines += share > 0.05;
                for (int c = 1; c < 3; ++c) off += std::abs(p[c] - (255 - share * (255 - bgr[c]))) > 5;
            }
        EXPECT_GT(lines, 1000);
        EXPECT_EQ(off, 0);
    }
}

// The screen keeps a cut-out's mask at the size of the copy it shows; a mask the editor changes
// in place shows changed at the next redraw (here a photo too large for smooth edges on screen,
// drawn through the kept mask alone).
TEST_F(SheetQuality, ScreenShowsAMaskChangedInPlace)
{
    ASSERT_TRUE(WritePlain("plain.jpg", 2000, 1200, RGB(200, 30, 30)));
    doc.GetSheet().SetRect(CRect(0, 0, 99, 59));
    CImageObj photo(&doc);
    ASSERT_TRUE(photo.LoadFile(dir / "plain.jpg"));
    photo.SetMask(CreateMonoBitmap(2000, 1200, false));  // all shown
    doc.GetSheet().AddPlace(CRect(0, 0, 99, 59), &photo);
    auto centre = [&] { return CDC(Render(true, 100, 60).get()).GetPixel(50, 30); };
    EXPECT_NEAR(GetGValue(centre()), 30, 6);
    for (int y = 500; y < 700; ++y) std::fill_n(photo.GetMask()->RowFromTop(y) + 110, 30, 0);  // a transparent hole
    EXPECT_EQ(centre(), RGB(255, 255, 255));
    EXPECT_EQ(photo.ScreenEighths(), 1);
}

// A photo whose file is deleted or written over after it was placed still prints, from the
// largest copy still held (the screen's, else the smallest decode) enlarged, never the other
// picture now in its place, and a panel's preview gets that copy too; the object says its file
// is lost. An unchanged file prints from a decode of the size printed.
TEST_F(SheetQuality, PhotoWhoseFileWentAwayPrintsFromTheCopiesHeld)
{
    const std::string path = dir / "photo.jpg";
    struct Case { const char* what; std::function<void()> change; bool lost; bool shownFirst; bool cutOut; };
    const Case cases[] = {
        {"unchanged", [] {}, false, false, true},
        {"deleted", [&] { std::remove(path.c_str()); }, true, false, false},
        {"deleted after it was shown", [&] { std::remove(path.c_str()); }, true, true, false},
        {"deleted, cut out", [&] { std::remove(path.c_str()); }, true, true, true},
        {"written over by another picture", [&] { WritePlain("photo.jpg", 400, 300, RGB(0, 200, 0)); }, true, false, true},
        {"written over by one of its size", [&] { WritePlain("photo.jpg", 800, 600, RGB(0, 200, 0)); }, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WritePlain("photo.jpg", 800, 600, RGB(200, 30, 30)));
        FakeShell sh;
        CKolajuDoc d{sh};
        d.GetSheet().SetRect(CRect(0, 0, 199, 149));
        CImageObj photo(&d);
        ASSERT_TRUE(photo.LoadFile(path));
        if (c.cutOut) {
            BitmapPtr mask = CreateMonoBitmap(800, 600, true);
            for (int y = 0; y < 600; ++y) std::fill_n(mask->RowFromTop(y), 50, 0xFF);  // the left half shown
            photo.SetMask(std::move(mask));
        }
        d.GetSheet().AddPlace(CRect(0, 0, 199, 149), &photo);  // 4 times smaller at one pixel a unit
        auto screen = [&](int w, int h) {
            BitmapPtr out = CreateDIB(w, h);
            CDC dc(out.get());
            DrawSheet(d.GetSheet(), DrawTarget{&dc, nullptr}, nullptr, CRect(0, 0, w - 1, h - 1), nullptr, true, false);
            return out;
        };
        if (c.shownFirst) screen(200, 150);
        c.change();
        d.ForgetLostPictureFiles();  // what the screen found before is not this export's
        ASSERT_TRUE(ExportImage(d, dir / "out.bmp", 1, kSheetUnitsPerInch * 4));  // 800 x 600: the full size
        EXPECT_EQ(photo.FileLost(), c.lost);
        // The user is told once which file it was.
        d.ReportLostPictureFiles();
        d.ReportLostPictureFiles();
        EXPECT_EQ(sh.messages.size(), c.lost ? 1u : 0u);
        if (c.lost && !sh.texts.empty()) {
            EXPECT_THAT(sh.texts[0], ::testing::HasSubstr(path));
        }
        BitmapPtr printed = ReadBmpFile(dir / "out.bmp");
        ASSERT_TRUE(printed && printed->Width() == 800);
        BitmapPtr shown = screen(400, 300);
        std::shared_ptr<const CBitmap> preview = photo.PictureAtLeast({800, 600});  // a panel's
        ASSERT_TRUE(preview);
        for (const CBitmap* out : std::initializer_list<const CBitmap*>{printed.get(), shown.get(), preview.get()}) {
            CDC dc(const_cast<CBitmap*>(out));
            const int w = out->Width(), h = out->Height();
            EXPECT_NEAR(GetRValue(dc.GetPixel(w / 4, h / 2)), 200, 8) << w;
            EXPECT_NEAR(GetGValue(dc.GetPixel(w / 4, h / 2)), 30, 8) << w;
            if (c.cutOut && out != preview.get()) EXPECT_EQ(dc.GetPixel(3 * w / 4, h / 2), RGB(255, 255, 255)) << w;
            else EXPECT_NEAR(GetGValue(dc.GetPixel(3 * w / 4, h / 2)), 30, 8) << w;
        }
        std::remove(path.c_str());
    }
}

// At print and on screen the edge of a cut-out is blended by how much of each pixel the mask
// shows, when the picture is shrunk and when it is enlarged; the picture's own mask stays as it
// was.
TEST_F(SheetQuality, CutOutEdgesAreSmoothAtPrintAndOnScreen)
{
    BitmapPtr red = CreateDIB(40, 40);
    CDC rdc(red.get());
    rdc.FillSolidRect(CRect(0, 0, 40, 40), RGB(255, 0, 0));
    BitmapPtr mask = CreateMonoBitmap(40, 40, true);
    for (int y = 0; y < 40; ++y)
        for (int x = y + 1; x < 40; ++x) SetBit(mask->RowFromTop(y), x, 1);  // shown above the diagonal
    ASSERT_TRUE(WriteBmpWithMask(dir / "cut.bmp", *red, *mask));
    const std::string stored = testsupport::ReadFile(dir / "cut.bmp");
    for (int side : {17, 160}) {
        FakeShell sh;
        CKolajuDoc d{sh};
        d.GetSheet().SetRect(CRect(0, 0, side - 1, side - 1));
        CImageObj cut(&d);
        ASSERT_TRUE(cut.LoadFile(dir / "cut.bmp"));
        d.GetSheet().AddPlace(CRect(0, 0, side - 1, side - 1), &cut);
        for (bool screen : {false, true}) {
            BitmapPtr out;
            if (screen) {
                out = CreateDIB(side, side);
                CDC dc(out.get());
                DrawSheet(d.GetSheet(), DrawTarget{&dc, nullptr}, nullptr, CRect(0, 0, side - 1, side - 1), nullptr,
                          true, false);
            } else {
                ASSERT_TRUE(ExportImage(d, dir / "out.bmp", 1));
                out = ReadBmpFile(dir / "out.bmp");
            }
            ASSERT_TRUE(out);
            int between = 0, redOnly = 0, white = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const std::uint8_t* p = out->RowFromTop(y) + 3 * x;
                    if (p[2] != 255 || p[0] != p[1]) ADD_FAILURE() << "not a shade of red at " << x << "," << y;
                    (p[1] == 0 ? redOnly : p[1] == 255 ? white : between)++;
                }
            SCOPED_TRACE(std::to_string(side) + (screen ? " on screen" : " at print"));
            EXPECT_GE(between, side / 2);  // about one blended pixel per row along the edge
            EXPECT_GT(redOnly, side * side / 3);
            EXPECT_GT(white, side * side / 3);
        }
        EXPECT_EQ(GetBit(cut.GetMask()->RowFromTop(0), 39), 1);
        EXPECT_EQ(GetBit(cut.GetMask()->RowFromTop(0), 0), 0);
    }
    EXPECT_EQ(testsupport::ReadFile(dir / "cut.bmp"), stored);
}

// A cut-out photo far larger than the view (its mask at the photo's full size) also has a
// blended edge on screen, not the steps of its one-bit mask.
TEST_F(SheetQuality, LargeCutOutPhotoIsSmoothOnScreen)
{
    ASSERT_TRUE(WritePlain("big.jpg", 2400, 1600, RGB(200, 30, 30)));
    BitmapPtr mask = CreateMonoBitmap(2400, 1600, false);
    for (int y = 0; y < 1600; ++y)
        for (int x = 0; x < 2400; ++x) SetBit(mask->RowFromTop(y), x, 2 * x > 3 * y);  // shown above the diagonal
    doc.GetSheet().SetRect(CRect(0, 0, 239, 159));
    CImageObj photo(&doc);
    ASSERT_TRUE(photo.LoadFile(dir / "big.jpg"));
    photo.SetMask(std::move(mask));
    doc.GetSheet().AddPlace(CRect(0, 0, 239, 159), &photo);
    BitmapPtr out = Render(true, 240, 160);
    int between = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 240; ++x) between += out->RowFromTop(y)[3 * x + 1] > 60 && out->RowFromTop(y)[3 * x + 1] < 225;
    EXPECT_GE(between, 80);  // about one blended pixel per row along the edge
    EXPECT_LT(photo.ScreenEighths(), 8);  // drawn from a reduced decode
}

// A frame with a rounded window over a photo, printed three times larger than the frame's
// pixels: along the window's corner the photo meets the frame in shades between the two, the
// edge follows the arc smoothly, without the steps of the frame's one-bit mask, and the frame's
// colour under its window (pure blue, as frames are stored) does not bleed into the edge.
TEST_F(SheetQuality, PhotoCornerInARoundedFrameIsSmoothAtPrint)
{
    const int w = 60, h = 40, r = 12;
    BitmapPtr yellow = CreateDIB(w, h), green = CreateDIB(w, h);
    CDC(green.get()).FillSolidRect(CRect(0, 0, w, h), RGB(0, 255, 0));
    // The window (6, 6)-(54, 34) with corners of radius 12 is transparent.
    BitmapPtr mask = CreateMonoBitmap(w, h, false);
    auto inWindow = [&](double x, double y) {
        const double cx = std::clamp(x, 6.0 + r, 54.0 - r), cy = std::clamp(y, 6.0 + r, 34.0 - r);
        return x > 6 && x < 54 && y > 6 && y < 34 && (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
    };
    CDC frameDC(yellow.get());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool window = inWindow(x + 0.5, y + 0.5);
            SetBit(mask->RowFromTop(y), x, !window);
            frameDC.SetPixel(x, y, window ? RGB(0, 0, 255) : RGB(255, 255, 0));
        }
    ASSERT_TRUE(WriteBmpWithMask(dir / "frame.bmp", *yellow, *mask));
    ASSERT_TRUE(WriteBmpFile(dir / "photo.bmp", *green));
    doc.GetSheet().SetRect(CRect(0, 0, w - 1, h - 1));
    auto* photo = static_cast<CImageObj*>(doc.CreateObject("Image"));
    ASSERT_TRUE(photo && photo->LoadFile(dir / "photo.bmp"));
    CImageObj* frame = photo->GetFrame(true);
    ASSERT_TRUE(frame && frame->LoadFile(dir / "frame.bmp"));
    doc.GetSheet().AddPlace(CRect(0, 0, w - 1, h - 1), photo);
    ASSERT_TRUE(ExportImage(doc, dir / "out.bmp", 1, 3 * kSheetUnitsPerInch));
    BitmapPtr out = ReadBmpFile(dir / "out.bmp");
    ASSERT_TRUE(out && out->Width() == 3 * w);
    // Row by row over the upper left corner's steeper half, where the edge lies: the frame's
    // share of the row left of the arc's centre.
    const int cx = 3 * (6 + r), cy = 3 * (6 + r);
    std::vector<double> edge;
    int shades = 0;
    for (int y = cy - 3 * r * 7 / 10; y <= cy; ++y) {
        double frameShare = 0;
        for (int x = 0; x < cx; ++x) {
            const std::uint8_t* p = out->RowFromTop(y) + 3 * x;
            EXPECT_EQ(p[0], 0) << x << "," << y;  // a mix of the two, no blue
            EXPECT_EQ(p[1], 255) << x << "," << y;
            frameShare += p[2] / 255.0;
            shades += p[2] != 0 && p[2] != 255;
        }
        edge.push_back(frameShare);
    }
    double bend = 0;
    for (std::size_t i = 1; i + 1 < edge.size(); ++i)
        bend = std::max(bend, std::abs(edge[i + 1] - 2 * edge[i] + edge[i - 1]));
    EXPECT_GE(shades, int(edge.size()));
    EXPECT_LT(bend, 0.5);  // the mask's steps alone bend it by 0.75
    doc.GetSheet().Clear();
}

}  // namespace
