// The exported functions end to end: a picture memorised with qpxsim comes back as the exact
// picture the conversion formulas give for the emulator's frame bytes.
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "printerlink/tests/linkfixture.h"
#include "capture/qpxcapture.h"
#include "resources/strings.h"

namespace {

// Size of both packed pictures.
constexpr int kW = 688, kH = 512;

int Clamp(int v) { return std::clamp(v, 0, 255); }

// Blue, green, red of source pixel (x, row) of the frame, by the floating-point formulas.
std::array<int, 3> FloatPixel(const std::vector<std::uint8_t>& f, int x, int row)
{
    // Source rows are 754 pixels of two bytes each. A pixel pair shares one four-byte group (cr,
    // y0, cb, y1), and x & ~1 selects the group of the pair's first pixel.
    const std::uint8_t* g = &f[(std::size_t(row) * 754 + std::size_t(x & ~1)) * 2];
    // Luma is stretched from 60..235 to 0..255 and capped only at the top; a negative value stays
    // negative until the channel clamps.
    int cr = g[0] - 128, cb = g[2] - 128, y = std::min(((x & 1 ? g[3] : g[1]) - 60) * 255 / 175, 255);
    double yf = 1.164 * y;
    return {Clamp(int(yf + 2.017 * cb - 0.001 * cr)), Clamp(int(yf - 0.391 * cb - 0.813 * cr)),
            Clamp(int(yf - 0.002 * cb + 1.596 * cr))};
}

// The same by the integer formulas with gain k.
std::array<int, 3> IntegerPixel(const std::vector<std::uint8_t>& f, int x, int row, int k)
{
    const std::uint8_t* g = &f[(std::size_t(row) * 754 + std::size_t(x & ~1)) * 2];
    // Luma is kept at 16 times scale; the cap 4095 is the largest value that still divides down to
    // 255. For y 200 and k 29: (200 − 70) × 29 + 8 = 3778, and 3778 / 16 = 236.
    int cr = g[0] - 128, cb = g[2] - 128, yk = std::min(((x & 1 ? g[3] : g[1]) - 70) * k + 8, 4095);
    return {Clamp((yk + 27 * cb - 3 * cr) / 16), Clamp((yk - 14 * cr - 4 * cb) / 16), Clamp((yk + 27 * cr) / 16)};
}

// Target pixel (x, y) from columns 25 .. 25 + sw - 1 and all rows, bilinear in integers.
template <typename Source>
std::array<int, 3> Expected(Source source, int sw, int x, int y)
{
    const int W = kW - 1, H = kH - 1;
    // A target column maps across W = 687 steps onto sw − 1 source steps: col is the whole part
    // and fx the remainder in 687ths. Rows map 511 steps onto the 447 steps between source rows 0
    // and 447. For example, x = 687 gives col 25 + sw − 1 with fx 0.
    int col = 25 + x * (sw - 1) / W, fx = x * (sw - 1) % W, row = y * 447 / H, fy = y * 447 % H;
    // At the last column or row the neighbour is the pixel itself, so no sample is read outside
    // the span.
    int right = col < 25 + sw - 1 ? col + 1 : col, below = row < 447 ? row + 1 : row;
    auto a = source(col, row), b = source(right, row), c = source(col, below), d = source(right, below);
    std::array<int, 3> out{};
    for (int k = 0; k < 3; ++k) {
        // Each row blend is truncated before the vertical blend, so the expected values depend on
        // this order of rounding.
        int top = (a[k] * (W - fx) + b[k] * fx) / W, bottom = (c[k] * (W - fx) + d[k] * fx) / W;
        out[k] = (top * (H - fy) + bottom * fy) / H;
    }
    return out;
}

// Pixels that differ from the expected picture (rows bottom-up after the 40-byte header).
template <typename Source>
int Mismatches(const std::uint8_t* block, int bytesPerPixel, Source source, int sw)
{
    // Rows are padded to a multiple of four bytes. Neither 2064 nor 2752 needs any padding, but
    // the rounding keeps the formula general.
    const std::size_t stride = std::size_t(kW * bytesPerPixel + 3) / 4 * 4;
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Target row y is stored at block row 511 − y because the rows are bottom-up.
            const std::uint8_t* p = block + 40 + std::size_t(kH - 1 - y) * stride + std::size_t(x) * bytesPerPixel;
            auto e = Expected(source, sw, x, y);
            // With four-byte pixels, the fourth byte must be zero as well.
            wrong += p[0] != e[0] || p[1] != e[1] || p[2] != e[2] || (bytesPerPixel == 4 && p[3] != 0);
        }
    return wrong;
}

// Draws a test picture, has the qpxsim tool memorise it into the emulated printer, and keeps the
// emulator's video bytes as the frame from which the expected results are computed.
class CaptureExports : public EmulatedPrinterTest {
protected:
    void SetUp() override
    {
        EmulatedPrinterTest::SetUp();
        // A picture with colours, a gradient, black and white.
        QImage picture(640, 480, QImage::Format_RGB888);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, 640, 480);
        gradient.setColorAt(0, Qt::black);
        gradient.setColorAt(0.5, QColor(255, 120, 30));
        gradient.setColorAt(1, Qt::white);
        painter.fillRect(picture.rect(), gradient);
        painter.fillRect(40, 40, 120, 90, Qt::blue);
        painter.fillRect(480, 300, 120, 120, Qt::green);
        painter.end();
        std::string file = m_pictures.Path() + "/picture.png";
        ASSERT_TRUE(picture.save(QString::fromStdString(file)));
        std::string command = testsupport::BinaryDir() + "/bin/qpxsim --printer " + PrinterFolder() + " memorise " + file;
        ASSERT_EQ(std::system(command.c_str()), 0);
        // The expected pictures come from these exact bytes, not from the drawn image, so any
        // changes qpxsim makes to the image do not matter.
        frame = Printer()->Video();
    }
    std::vector<std::uint8_t> frame;
    testsupport::TempDir m_pictures;
};

// QApplication keeps references to argc and argv, so they live at namespace scope and outlive
// every application object.
int g_argc = 1;
char g_name[] = "capture_ui_tests";
char* g_argv[] = {g_name, nullptr};

}  // namespace

TEST_F(CaptureExports, TheDIBIsTheExpectedPicture)
{
    QApplication app(g_argc, g_argv);
    QWidget window;
    void* block = GetQpxCaptureDIB("LPT1", &window);
    ASSERT_TRUE(block);
    auto source = [&](int x, int row) { return FloatPixel(frame, x, row); };
    // The DIB uses the floating-point formulas, three bytes per pixel, and source columns 25 to
    // 728.
    EXPECT_EQ(Mismatches(static_cast<const std::uint8_t*>(block), 3, source, 704), 0);
    const auto* header = static_cast<const std::uint8_t*>(block);
    EXPECT_EQ(header[14], 24);
    std::free(block);
    // After the call, the caller's window is still enabled and the emulated printer has been
    // disconnected.
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(Printer()->Connected());
}

TEST_F(CaptureExports, TheBitmapIsTheExpectedPictureWithTheWhiteLevel)
{
    QApplication app(g_argc, g_argv);
    void* block = GetQpxCaptureBmp("LPT1", nullptr);
    ASSERT_TRUE(block);
    std::array<unsigned, 256> counts{};
    // Builds a histogram of the first 168896 frame bytes, with each count capped at 65535.
    for (int i = 0; i < 168896; ++i) counts[frame[i]] = std::min(counts[frame[i]] + 1, 65535u);
    int v = 256;
    unsigned sum = 0;
    while (sum < 10000) sum += counts[--v];
    // The level is clamped to 184..232 and turned into the gain; a level of 200 gives 54 − 25 =
    // 29.
    int k = 54 - std::clamp(v, 184, 232) / 8;
    auto source = [&](int x, int row) { return IntegerPixel(frame, x, row, k); };
    // The bitmap uses the integer formulas, four bytes per pixel, and source columns 25 to 753.
    EXPECT_EQ(Mismatches(static_cast<const std::uint8_t*>(block), 4, source, 729), 0);
    std::free(block);
}

TEST_F(CaptureExports, AFailureIsExplainedAndGivesNull)
{
    QApplication app(g_argc, g_argv);
    // With nothing memorised, the capture fails with text 105.
    Change([](printersim::Printer& p) { p.Forget(); });
    QString shown;
    // The error box blocks inside its own exec loop. A zero-delay timer runs in that loop, records
    // the box's text and accepts it, so the capture call can return.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    EXPECT_EQ(GetQpxCaptureDIB("LPT1", nullptr), nullptr);
    EXPECT_EQ(shown.toStdString(), LoadString("capture", 105));
}
