// JPEG reading through libjpeg (scaled DCT decoding, the file streamed in pieces, the EXIF
// orientation read with libexif) and writing through TurboJPEG.
#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <jerror.h>
#include <libexif/exif-data.h>
#include <turbojpeg.h>

#include "imaging/imagefile.h"
#include "imaging/picturesource.h"
#include "platform/atomicfile.h"

namespace {

// Progressive files with more scans are refused: each scan walks the whole picture again.
constexpr int kMaxScans = 500;
// Files of several scans keep every DCT coefficient until the last one: allow as much as a
// picture at the pixel limit without colour subsampling needs.
constexpr std::uint64_t kMaxCoefficientBytes = std::uint64_t(kMaxPicturePixels) * 3 * 2;
constexpr std::size_t kPiece = 64 * 1024;
constexpr int kBatchRows = 16;

struct Decoder;

struct ErrorManager : jpeg_error_mgr {
    std::jmp_buf jump;
};

struct SourceManager : jpeg_source_mgr {
    CPictureSource* src = nullptr;
    std::uint64_t pos = 0;
};

enum class Stage { Header, Start, Rows };

// One decoding. Every object with a destructor lives here, outside the functions that call
// libjpeg, so that the longjmp of an error passes over none.
struct Decoder {
    explicit Decoder(CPictureSource& src)
    {
        cinfo.err = jpeg_std_error(&err);
        cinfo.client_data = this;
        source.src = &src;
    }
    ~Decoder()
    {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    SourceManager source{};
    jpeg_progress_mgr progress{};
    bool created = false;

    Stage stage = Stage::Header;
    bool damaged = false;  // a warning that the data is corrupt
    bool ended = false;    // the file ended before the picture did
    Stage endStage = Stage::Header;
    int endScan = 0;
    JDIMENSION endRow = 0;
    int placed = 0;  // rows of the file's picture written into `out`
    bool hopeless = false;  // cut or corrupt: the rest would be a huge grey picture

    std::array<std::uint8_t, 65535> exif{};  // the first EXIF segment
    std::size_t exifSize = 0;

    BitmapPtr out;
    std::vector<std::uint8_t> rows;  // a batch of decoded rows
};

Decoder& DecoderOf(j_common_ptr c) { return *static_cast<Decoder*>(c->client_data); }

[[noreturn]] void ErrorExit(j_common_ptr c) { std::longjmp(static_cast<ErrorManager*>(c->err)->jump, 1); }

void OutputMessage(j_common_ptr) {}

void EmitMessage(j_common_ptr c, int level)
{
    if (level >= 0) return;  // trace messages
    ++c->err->num_warnings;
    switch (c->err->msg_code) {
    case JWRN_EXTRANEOUS_DATA:  // stray bytes between segments, common in whole files
    case JWRN_JFIF_MAJOR:
    case JWRN_ADOBE_XFORM:
    case JWRN_BOGUS_ICC: break;
    default: DecoderOf(c).damaged = true;
    }
}

void ProgressMonitor(j_common_ptr c)
{
    if (c->is_decompressor && reinterpret_cast<j_decompress_ptr>(c)->input_scan_number > kMaxScans) {
        c->err->msg_code = JERR_BAD_PROGRESSION;
        (*c->err->error_exit)(c);
    }
}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

// Hands libjpeg the next piece of the file; at its end an end-of-image marker, as libjpeg's
// own sources do, so that a truncated file decodes as far as it goes.
boolean FillInput(j_decompress_ptr c)
{
    auto& s = *static_cast<SourceManager*>(c->src);
    const std::uint64_t size = s.src->Size();
    const std::size_t n = std::size_t(std::min<std::uint64_t>(size - std::min(s.pos, size), kPiece));
    const std::uint8_t* piece = n ? s.src->Get(s.pos, n) : nullptr;
    if (!piece) {
        static const JOCTET kEnd[2] = {0xFF, JPEG_EOI};
        Decoder& d = DecoderOf(reinterpret_cast<j_common_ptr>(c));
        if (!d.ended) {
            d.ended = true;
            d.endStage = d.stage;
            d.endScan = c->input_scan_number;
            d.endRow = c->output_scanline;
        }
        WARNMS(c, JWRN_JPEG_EOF);
        s.next_input_byte = kEnd;
        s.bytes_in_buffer = 2;
        return TRUE;
    }
    s.next_input_byte = piece;
    s.bytes_in_buffer = n;
    s.pos += n;
    return TRUE;
}

void SkipInput(j_decompress_ptr c, long n)
{
    if (n <= 0) return;
    auto& s = *static_cast<SourceManager*>(c->src);
    if (std::size_t(n) <= s.bytes_in_buffer) {
        s.next_input_byte += n;
        s.bytes_in_buffer -= std::size_t(n);
        return;
    }
    s.pos += std::uint64_t(n) - s.bytes_in_buffer;
    s.bytes_in_buffer = 0;
}

int NextByte(j_decompress_ptr c)
{
    jpeg_source_mgr* s = c->src;
    if (s->bytes_in_buffer == 0) (*s->fill_input_buffer)(c);
    --s->bytes_in_buffer;
    return *s->next_input_byte++;
}

// APP1 segments: the first one holding EXIF data is kept (at most one segment's 64 KB).
boolean ReadApp1(j_decompress_ptr c)
{
    Decoder& d = DecoderOf(reinterpret_cast<j_common_ptr>(c));
    int length = NextByte(c) << 8;
    length = (length | NextByte(c)) - 2;
    if (length <= 0) return TRUE;
    if (d.exifSize != 0) {
        (*c->src->skip_input_data)(c, length);
        return TRUE;
    }
    std::size_t n = 0;
    for (; n < std::size_t(length) && n < 6; ++n) d.exif[n] = std::uint8_t(NextByte(c));
    if (n < 6 || std::memcmp(d.exif.data(), "Exif\0\0", 6) != 0) {
        (*c->src->skip_input_data)(c, long(length) - long(n));
        return TRUE;
    }
    for (; n < std::size_t(length); ++n) d.exif[n] = std::uint8_t(NextByte(c));
    d.exifSize = n;
    return TRUE;
}

// The libjpeg steps, each behind its own setjmp: an error returns false.
bool ReadHeader(Decoder& d)
{
    j_decompress_ptr c = &d.cinfo;
    d.err.error_exit = ErrorExit;
    d.err.output_message = OutputMessage;
    d.err.emit_message = EmitMessage;
    if (setjmp(d.err.jump)) return false;
    jpeg_create_decompress(c);
    d.created = true;
    d.source.init_source = InitSource;
    d.source.fill_input_buffer = FillInput;
    d.source.skip_input_data = SkipInput;
    d.source.resync_to_restart = jpeg_resync_to_restart;
    d.source.term_source = TermSource;
    c->src = &d.source;
    d.progress.progress_monitor = ProgressMonitor;
    c->progress = &d.progress;
    jpeg_set_marker_processor(c, JPEG_APP0 + 1, ReadApp1);
    return jpeg_read_header(c, TRUE) == JPEG_HEADER_OK;
}

bool OutputSize(Decoder& d, int eighths, JDIMENSION* w, JDIMENSION* h)
{
    j_decompress_ptr c = &d.cinfo;
    if (setjmp(d.err.jump)) return false;
    c->scale_num = unsigned(eighths);
    c->scale_denom = 8;
    jpeg_calc_output_dimensions(c);
    *w = c->output_width;
    *h = c->output_height;
    return true;
}

// Where the decoded pixel (x, y) of a w x h picture goes in the shown picture, by the EXIF
// orientation: the start of source row y and the step from one pixel to the next.
struct Placement {
    std::uint8_t* start;
    std::ptrdiff_t step;
};

Placement Place(CBitmap& out, int orientation, int w, int h, int y)
{
    const std::ptrdiff_t stride = out.Stride();
    auto at = [&](int dx, int dy) { return out.RowFromTop(dy) + std::ptrdiff_t(dx) * 3; };
    switch (orientation) {
    case 2: return {at(w - 1, y), -3};          // mirrored left to right
    case 3: return {at(w - 1, h - 1 - y), -3};  // turned half round
    case 4: return {at(0, h - 1 - y), 3};       // mirrored top to bottom
    case 5: return {at(y, 0), -stride};         // mirrored along the main diagonal
    case 6: return {at(h - 1 - y, 0), -stride};  // to be turned a quarter clockwise
    case 7: return {at(h - 1 - y, w - 1), stride};
    case 8: return {at(y, w - 1), stride};      // to be turned a quarter counter-clockwise
    default: return {at(0, y), 3};
    }
}

// A file cut short or corrupt while stating many thousand pixels for each byte it holds had
// nothing to show: decoding the rest would only make a huge grey picture (and take seconds).
// Huffman-coded files cannot state that many (see Read); arithmetic coding has no such bound.
constexpr std::uint64_t kMaxPixelsPerByteOfBadFile = 4096;

bool Hopeless(Decoder& d)
{
    const j_decompress_ptr c = &d.cinfo;
    d.hopeless = (d.ended || d.damaged) &&
                 std::uint64_t(c->image_width) * c->image_height > kMaxPixelsPerByteOfBadFile * d.source.src->Size();
    return d.hopeless;
}

bool DecodeRows(Decoder& d, int orientation)
{
    j_decompress_ptr c = &d.cinfo;
    if (setjmp(d.err.jump)) return false;
    d.stage = Stage::Start;
    if (!jpeg_start_decompress(c) || Hopeless(d)) return false;
    d.stage = Stage::Rows;
    const int w = int(c->output_width), h = int(c->output_height), n = c->output_components;
    const std::size_t rowBytes = std::size_t(w) * std::size_t(n);
    JSAMPROW batch[kBatchRows];
    for (int i = 0; i < kBatchRows; ++i) batch[i] = d.rows.data() + rowBytes * std::size_t(i);
    while (c->output_scanline < c->output_height) {
        const int y0 = int(c->output_scanline);
        const int got = int(jpeg_read_scanlines(c, batch, kBatchRows));
        for (int i = 0; i < got; ++i) {
            const Placement p = Place(*d.out, orientation, w, h, y0 + i);
            const std::uint8_t* in = batch[i];
            std::uint8_t* o = p.start;
            if (n == 4) {
                // CMYK as Adobe writes it (inverted), which libjpeg does not turn into RGB itself.
                for (int x = 0; x < w; ++x, in += 4, o += p.step) {
                    o[0] = std::uint8_t(in[2] * in[3] / 255);
                    o[1] = std::uint8_t(in[1] * in[3] / 255);
                    o[2] = std::uint8_t(in[0] * in[3] / 255);
                }
            } else if (p.step == 3) {
                std::memcpy(o, in, rowBytes);
            } else {
                for (int x = 0; x < w; ++x, in += 3, o += p.step) o[0] = in[0], o[1] = in[1], o[2] = in[2];
            }
        }
        d.placed = y0 + got;
        if (got == 0 || Hopeless(d)) break;
    }
    return true;
}

// Fills the rows of the file's w x h picture from `from` on with grey, where they are shown.
void FillGrey(Decoder& d, int orientation, int w, int h, int from)
{
    for (int y = from; y < h; ++y) {
        const Placement p = Place(*d.out, orientation, w, h, y);
        std::uint8_t* o = p.start;
        for (int x = 0; x < w; ++x, o += p.step) o[0] = o[1] = o[2] = 128;
    }
}

// The EXIF orientation 1..8 (1 when there is none or it is not understood).
int OrientationOf(const std::uint8_t* exif, std::size_t size)
{
    if (size == 0) return 1;
    ExifData* data = exif_data_new();
    if (!data) return 1;
    // Only read: no entries are added or changed to follow the standard.
    exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(data, exif, unsigned(size));
    int value = 1;
    if (ExifEntry* e = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION))
        if (e->format == EXIF_FORMAT_SHORT && e->components >= 1 && e->data && e->size >= 2)
            value = exif_get_short(e->data, exif_data_get_byte_order(data));
    exif_data_unref(data);
    return value >= 1 && value <= 8 ? value : 1;
}

BitmapPtr Fail(PictureReport* report, PictureState state)
{
    Refuse(report, state);
    return nullptr;
}

// What a read is to do: decode at the smallest DCT scale (eighths) giving at least minW x minH
// (as shown), at a given scale, or at full size (neither given).
struct Request {
    int minW = 0, minH = 0;
    int eighths = 0;
};

// Decodes a JPEG file into a 24-bit DIB section as it is meant to be seen (EXIF orientation
// applied), as the request asks. Never larger than kMaxPicturePixels: a larger picture is
// decoded at the largest scale within the limit. `scale` receives the scale chosen, the size it
// gives, the size at full scale and the size a full-size load gives (all as shown).
BitmapPtr Read(CPictureSource& src, const Request& req, JpegScale* scale, PictureReport* report)
{
    if (!src.IsOpen()) return Fail(report, src.OpenState());
    if (src.Size() == 0 || src.Size() > kMaxImageFileBytes) return Fail(report, PictureState::Damaged);
    auto d = std::make_unique<Decoder>(src);
    if (!ReadHeader(*d)) return Fail(report, PictureState::Damaged);
    jpeg_decompress_struct& c = d->cinfo;
    const int orientation = OrientationOf(d->exif.data(), d->exifSize);
    const bool turned = orientation >= 5;
    const std::int64_t w = c.image_width, h = c.image_height;
    if (report) report->width = turned ? h : w, report->height = turned ? w : h;
    // Huffman coding spends at least one bit on every 8 x 8 block: a file stating more blocks
    // than it has bits cannot hold its picture (arithmetic coding is not bound so).
    if (!c.arith_code && std::uint64_t((w + 7) / 8) * std::uint64_t((h + 7) / 8) > 8 * src.Size())
        return Fail(report, PictureState::Damaged);
    const bool multiScan = c.progressive_mode || c.comps_in_scan < c.num_components;
    if (multiScan) {
        std::uint64_t coefficients = 0;
        for (int i = 0; i < c.num_components; ++i)
            coefficients += std::uint64_t(c.comp_info[i].width_in_blocks) * c.comp_info[i].height_in_blocks * DCTSIZE2 *
                            sizeof(JCOEF);
        if (coefficients > kMaxCoefficientBytes) return Fail(report, PictureState::TooLarge);
    }
    c.out_color_space = c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK ? JCS_CMYK : JCS_EXT_BGR;
    const int wantW = turned ? req.minH : req.minW, wantH = turned ? req.minW : req.minH;
    const bool byMinimum = req.minW > 0 && req.minH > 0;
    int chosen = 0, largest = 0;
    JDIMENSION sizes[9][2] = {};
    for (int eighths = 1; eighths <= 8; ++eighths) {
        JDIMENSION& ow = sizes[eighths][0];
        JDIMENSION& oh = sizes[eighths][1];
        if (!OutputSize(*d, eighths, &ow, &oh)) return Fail(report, PictureState::Damaged);
        if (std::int64_t(ow) * oh > kMaxPicturePixels) break;
        largest = eighths;
        if (chosen == 0 && byMinimum && int(ow) >= wantW && int(oh) >= wantH) chosen = eighths;
    }
    if (largest == 0) return Fail(report, PictureState::TooLarge);
    if (chosen == 0) chosen = req.eighths > 0 ? std::min(req.eighths, largest) : largest;
    auto shown = [&](int e, int* sw, int* sh) {
        *sw = int(turned ? sizes[e][1] : sizes[e][0]);
        *sh = int(turned ? sizes[e][0] : sizes[e][1]);
    };
    if (scale) {
        scale->eighths = chosen;
        shown(chosen, &scale->width, &scale->height);
        shown(largest, &scale->loadWidth, &scale->loadHeight);
        scale->loadEighths = largest;
        scale->fullWidth = int(turned ? h : w);
        scale->fullHeight = int(turned ? w : h);
    }
    JDIMENSION ow = 0, oh = 0;
    if (!OutputSize(*d, chosen, &ow, &oh)) return Fail(report, PictureState::Damaged);
    d->out = turned ? CreateDIB24(int(oh), int(ow)) : CreateDIB24(int(ow), int(oh));
    try {
        d->rows.resize(std::size_t(ow) * std::size_t(c.output_components) * kBatchRows);
    } catch (const std::bad_alloc&) {
        d->out.reset();
    }
    if (!d->out) return Fail(report, PictureState::NoMemory);
    const bool decoded = DecodeRows(*d, orientation);
    if (d->hopeless) return Fail(report, PictureState::Damaged);
    if (!decoded) {
        // An error after the first rows: those are shown, the rest grey, as for a cut file.
        if (d->placed == 0) return Fail(report, PictureState::Damaged);
        FillGrey(*d, orientation, int(ow), int(oh), d->placed);
        d->damaged = true;
    }
    if (d->ended) {
        // Nothing was decoded when the file ended before the first rows (one scan) or within
        // the first scan (several): there is no picture to show.
        const bool nothing = d->endStage == Stage::Header ||
                             (multiScan ? d->endScan <= 1 : d->endStage != Stage::Rows || d->endRow == 0);
        if (nothing) return Fail(report, PictureState::Damaged);
    }
    if (report) report->state = d->ended || d->damaged ? PictureState::Partial : PictureState::Read;
    return std::move(d->out);
}

struct TjFree {
    void operator()(void* h) const
    {
        if (h) tjDestroy(h);
    }
};
using TjHandle = std::unique_ptr<void, TjFree>;

// Encodes BGR rows (bottom-up when `bottomUp`) and writes the file atomically.
int Encode(const std::string& path, const std::uint8_t* bgr, int width, int height, int stride, bool bottomUp, int quality)
{
    TjHandle tj(tjInitCompress());
    if (!tj || !bgr || width <= 0 || height <= 0) return 0;
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    const int rc = tjCompress2(tj.get(), bgr, width, stride, height, TJPF_BGR, &out, &outSize, TJSAMP_420,
                               std::clamp(quality, 1, 100), bottomUp ? TJFLAG_BOTTOMUP : 0);
    std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(out, [](unsigned char* p) { tjFree(p); });
    if (rc != 0) return 0;
    return platform::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(out), outSize)) ? 1 : 0;
}

}  // namespace

BitmapPtr JpegLoadData(const std::uint8_t* data, std::size_t size, PictureReport* report)
{
    CPictureSource src(data, size);
    return Read(src, Request{}, nullptr, report);
}

BitmapPtr JpegLoad(const std::string& path, PictureReport* report)
{
    CPictureSource src(path);
    return Read(src, Request{}, nullptr, report);
}

BitmapPtr JpegLoadReduced(const std::string& path, int minWidth, int minHeight, int* fullWidth, int* fullHeight,
                          PictureReport* report)
{
    CPictureSource src(path);
    JpegScale scale;
    BitmapPtr b = Read(src, Request{std::max(1, minWidth), std::max(1, minHeight)}, &scale, report);
    if (fullWidth) *fullWidth = scale.fullWidth;
    if (fullHeight) *fullHeight = scale.fullHeight;
    return b;
}

BitmapPtr JpegLoadScaled(const std::string& path, int eighths, JpegScale* scale, PictureReport* report)
{
    CPictureSource src(path);
    return Read(src, Request{0, 0, std::clamp(eighths, 1, 8)}, scale, report);
}

int JpegSave(const std::string& path, const CBitmap& bitmap, int quality)
{
    if (bitmap.BitCount() == 24) return Encode(path, bitmap.Bits(), bitmap.Width(), bitmap.Height(), bitmap.Stride(), true, quality);
    BITMAPINFO info;
    info.bmiHeader.biBitCount = 24;
    std::vector<std::uint8_t> rows(std::size_t(DibStride(bitmap.Width(), 24)) * std::size_t(bitmap.Height()));
    if (GetDIBits(bitmap, 0, bitmap.Height(), rows.data(), info) != bitmap.Height()) return 0;
    return Encode(path, rows.data(), bitmap.Width(), bitmap.Height(), int(DibStride(bitmap.Width(), 24)), true, quality);
}

int JpegSaveDIB24(const std::string& path, const std::uint8_t* block, std::size_t blockSize, int quality)
{
    if (!block || blockSize < sizeof(BITMAPINFOHEADER)) return 0;
    BITMAPINFOHEADER h;
    std::memcpy(&h, block, sizeof h);
    if (h.biBitCount != 24 || h.biWidth <= 0 || h.biHeight <= 0 || h.biCompression != BI_RGB) return 0;
    const std::size_t offset = h.biSize + (h.biClrUsed && h.biSize >= 36 ? 4 * std::size_t(h.biClrUsed) : 0);
    const std::size_t stride = std::size_t(DibStride(h.biWidth, 24));
    if (offset > blockSize || stride * std::size_t(h.biHeight) > blockSize - offset) return 0;
    return Encode(path, block + offset, h.biWidth, h.biHeight, int(stride), true, quality);
}
