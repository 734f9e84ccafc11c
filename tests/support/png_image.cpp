#include "support/png_image.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace ba::testing {

namespace {

std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 2])) << 8 |
           static_cast<std::uint8_t>(bytes[at + 3]);
}

int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

bool readPng(const std::filesystem::path& path, PngImage& image, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return decodePng(bytes, image, error);
}

bool decodePng(const std::string& bytes, PngImage& image, std::string& error) {
    image = {};
    if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
        error = "not a PNG file";
        return false;
    }
    std::string compressed;
    int colourType = -1;
    int depth = 0;
    std::vector<std::uint8_t> palette;
    std::size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = bigEndian32(bytes, at);
        const std::string type = bytes.substr(at + 4, 4);
        if (at + 12 + length > bytes.size()) break;
        const std::size_t data = at + 8;
        if (type == "IHDR") {
            image.width = static_cast<int>(bigEndian32(bytes, data));
            image.height = static_cast<int>(bigEndian32(bytes, data + 4));
            depth = static_cast<std::uint8_t>(bytes[data + 8]);
            colourType = static_cast<std::uint8_t>(bytes[data + 9]);
            const int interlace = static_cast<std::uint8_t>(bytes[data + 12]);
            const bool rgb = depth == 8 && (colourType == 2 || colourType == 6);
            const bool indexed = colourType == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8);
            if ((!rgb && !indexed) || interlace != 0) {
                error = "only 8-bit RGB or RGBA and palette images without interlacing are read";
                return false;
            }
            image.bitDepth = depth;
            image.colourType = colourType;
        } else if (type == "PLTE") {
            palette.assign(bytes.begin() + static_cast<std::ptrdiff_t>(data),
                           bytes.begin() + static_cast<std::ptrdiff_t>(data + length));
            image.paletteSize = length / 3;
        } else if (type == "tEXt") {
            const std::string chunk = bytes.substr(data, length);
            const std::size_t nul = chunk.find('\0');
            if (nul != std::string::npos) image.texts[chunk.substr(0, nul)] = chunk.substr(nul + 1);
        } else if (type == "IDAT") {
            compressed.append(bytes, data, length);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    if (colourType < 0 || image.width <= 0 || image.height <= 0) {
        error = "no image header";
        return false;
    }
    if (colourType == 3 && palette.size() < 3) {
        error = "a palette image without its palette";
        return false;
    }
    // Bytes a pixel (at least one, for the filters), and bytes a row.
    const std::size_t channels = colourType == 6 ? 4 : colourType == 2 ? 3 : 1;
    const std::size_t stride = (static_cast<std::size_t>(image.width) * channels * static_cast<std::size_t>(depth) + 7) / 8;
    std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(image.height));
    uLongf rawLength = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawLength, reinterpret_cast<const Bytef*>(compressed.data()),
                   static_cast<uLong>(compressed.size())) != Z_OK ||
        rawLength != raw.size()) {
        error = "the image data does not inflate to the image's size";
        return false;
    }
    // Undo each row's filter in place, then keep red, green and blue.
    std::vector<std::uint8_t> previous(stride, 0);
    image.rgb.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3, 0);
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
        std::uint8_t* line = &raw[y * (stride + 1)];
        const int filter = line[0];
        std::uint8_t* row = line + 1;
        for (std::size_t i = 0; i < stride; ++i) {
            const int left = i >= channels ? row[i - channels] : 0;
            const int up = previous[i];
            const int upLeft = i >= channels ? previous[i - channels] : 0;
            int predictor = 0;
            switch (filter) {
                case 0: break;
                case 1: predictor = left; break;
                case 2: predictor = up; break;
                case 3: predictor = (left + up) / 2; break;
                case 4: predictor = paeth(left, up, upLeft); break;
                default: error = "unknown row filter"; return false;
            }
            row[i] = static_cast<std::uint8_t>(row[i] + predictor);
        }
        for (std::size_t x = 0; x < static_cast<std::size_t>(image.width); ++x) {
            std::uint8_t* out = &image.rgb[(y * static_cast<std::size_t>(image.width) + x) * 3];
            if (colourType != 3) {
                for (std::size_t c = 0; c < 3; ++c) out[c] = row[x * channels + c];
                continue;
            }
            const std::size_t bit = x * static_cast<std::size_t>(depth);
            const unsigned index = row[bit / 8] >> (8 - depth - bit % 8) & ((1u << depth) - 1);
            if (index >= image.paletteSize) {
                error = "a pixel past the palette";
                return false;
            }
            for (std::size_t c = 0; c < 3; ++c) out[c] = palette[index * 3 + c];
        }
        previous.assign(row, row + stride);
    }
    return true;
}

}  // namespace ba::testing
