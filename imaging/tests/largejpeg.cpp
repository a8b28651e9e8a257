/*
 * Writes a synthetic RGB JPEG through libjpeg's compressor one scanline at a time, so only one row
 * buffer of width times three samples is ever held. The compressor is created, pointed at the
 * file, configured, started, fed rows until next_scanline reaches the height, then finished and
 * destroyed, in the order libjpeg requires.
 */
#include "imaging/tests/largejpeg.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace fixtures {

bool WriteLargeJpeg(const std::string& path, int width, int height, bool arithmetic)
{
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!f || width <= 0 || height <= 0) return false;
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);  // errors end the program: a test generator only
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f.get());
    c.image_width = JDIMENSION(width);
    c.image_height = JDIMENSION(height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 75, TRUE);
    c.arith_code = arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(std::size_t(width) * 3);
    while (c.next_scanline < c.image_height) {
        // Green scales the row index into 0..254 with integer division: height 4 gives 0, 63, 127,
        // 191.
        const auto green = JSAMPLE(c.next_scanline * 255u / JDIMENSION(height));
        for (int x = 0; x < width; ++x) {
            // With an odd width the middle column falls on the right: width 5 puts columns 0 and 1
            // on the left.
            const bool left = x < width / 2;
            row[3 * std::size_t(x)] = left ? 220 : 30;
            row[3 * std::size_t(x) + 1] = green;
            row[3 * std::size_t(x) + 2] = left ? 30 : 220;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // The flush result reports write errors on buffered data; the FILE is closed when f leaves
    // scope.
    return std::fflush(f.get()) == 0;
}

}  // namespace fixtures
