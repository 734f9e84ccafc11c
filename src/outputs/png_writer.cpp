#include "outputs/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "console/cp437.h"
#include "console/vga_palette.h"

namespace ba {

namespace {

// What libpng's callbacks reach: the bytes written so far and its last error.
struct WriteState {
    std::string* out;
    char error[128];
};

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    state->out->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

void onError(png_structp png, png_const_charp message) {
    auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
    std::strncpy(state->error, message != nullptr ? message : "libpng failed", sizeof state->error - 1);
    state->error[sizeof state->error - 1] = '\0';
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// The rows of a 4-bit image: two pixels a byte, the left one in the high half.
std::vector<png_byte> packRows(const ColourImage& image, std::size_t& stride) {
    stride = (static_cast<std::size_t>(image.width) + 1) / 2;
    std::vector<png_byte> packed(stride * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* in = &image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width)];
        png_byte* row = &packed[static_cast<std::size_t>(y) * stride];
        int x = 0;
        for (; x + 1 < image.width; x += 2)
            row[x / 2] = static_cast<png_byte>((in[x] & 15) << 4 | (in[x + 1] & 15));
        if (x < image.width) row[x / 2] = static_cast<png_byte>((in[x] & 15) << 4);
    }
    return packed;
}

// Everything libpng is given, made beforehand: between setjmp and longjmp
// nothing of C++ is built or destroyed.
struct PngJob {
    png_uint_32 width;
    png_uint_32 height;
    png_bytepp rows;
    png_color palette[16];
    png_textp texts;
    int textCount;
    int compression;
};

bool runLibpng(const PngJob& job, WriteState& state) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &state, writeBytes, flushNothing);
    png_set_IHDR(png, info, job.width, job.height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, job.palette, 16);
    if (job.textCount > 0) png_set_text(png, info, job.texts, job.textCount);
    // Palette images compress best unfiltered.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, job.compression);
    png_write_info(png, info);
    png_write_image(png, job.rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string pngTextOf(std::string_view cp437) {
    std::string text;
    text.reserve(cp437.size());
    for (const char byte : cp437) {
        const char32_t character = cp437::toUnicode(static_cast<std::uint8_t>(byte));
        const bool latin1 = (character >= 0x20 && character < 0x7F) || (character >= 0xA0 && character <= 0xFF);
        text += latin1 ? static_cast<char>(character) : '?';
    }
    return text;
}

std::string appendPng(const ColourImage& image, const std::vector<PngText>& texts, std::string& out) {
    if (image.width <= 0 || image.height <= 0) return "an image of no pixels";
    std::size_t stride = 0;
    std::vector<png_byte> packed = packRows(image, stride);
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = &packed[y * stride];

    std::vector<std::string> keywords, values;
    for (const PngText& text : texts) {
        keywords.push_back(text.keyword.substr(0, 79));
        values.push_back(pngTextOf(text.text));
    }
    std::vector<png_text> chunks(texts.size());
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        chunks[i] = {};
        chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
        chunks[i].key = keywords[i].data();
        chunks[i].text = values[i].data();
        chunks[i].text_length = values[i].size();
    }

    PngJob job{};
    job.width = static_cast<png_uint_32>(image.width);
    job.height = static_cast<png_uint_32>(image.height);
    job.rows = rows.data();
    for (std::size_t c = 0; c < 16; ++c) job.palette[c] = {kVgaPalette[c].red, kVgaPalette[c].green, kVgaPalette[c].blue};
    job.texts = chunks.data();
    job.textCount = static_cast<int>(chunks.size());
    // Large pictures (a whole atlas) are packed faster and hardly larger.
    job.compression = packed.size() > 4 * 1024 * 1024 ? 3 : 6;

    WriteState state{&out, {}};
    out.reserve(out.size() + packed.size() / 8 + 1024);
    if (!runLibpng(job, state)) return state.error[0] != '\0' ? std::string(state.error) : "libpng failed";
    return {};
}

}  // namespace ba
