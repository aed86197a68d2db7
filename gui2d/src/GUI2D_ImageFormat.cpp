// GUI2D_ImageFormat: format choice by extension and the BMP, JPEG and GIF writers.
#include "GUI2D_ImageFormat.h"

#include "GUI_Object.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include <unordered_map>
#include <vector>

namespace {
/// Pictures with more distinct colours than this go through giflib's colour-cube quantiser.
constexpr std::size_t MAX_PALETTE_SOURCE_COLOURS = 4096;

/// giflib's writer into memory: appends the bytes to the QByteArray given as the user data.
int appendTo(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

/// A plot has few colours: its 256 most frequent ones are kept exactly and every other one
/// (the edges of smoothed text) takes the nearest of them. False, leaving indices and palette
/// unspecified, when the picture has more than MAX_PALETTE_SOURCE_COLOURS colours.
bool plotPalette(const std::vector<GifByteType>& red, const std::vector<GifByteType>& green,
                 const std::vector<GifByteType>& blue, std::vector<GifByteType>& indices,
                 std::vector<GifColorType>& palette) {
    auto rgbAt = [&](std::size_t i) {
        return (std::uint32_t(red[i]) << 16) | (std::uint32_t(green[i]) << 8) |
               std::uint32_t(blue[i]);
    };
    std::unordered_map<std::uint32_t, std::size_t> uses;
    for (std::size_t i = 0; i < red.size(); ++i) {
        ++uses[rgbAt(i)];
        if (uses.size() > MAX_PALETTE_SOURCE_COLOURS)
            return false;
    }
    std::vector<std::pair<std::size_t, std::uint32_t>> byUse;
    for (const auto& [rgb, n] : uses)
        byUse.emplace_back(n, rgb);
    // Most used first; equal counts in colour order, so that the file does not depend on the
    // hash table's order.
    std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    const std::size_t kept = std::min<std::size_t>(byUse.size(), 256);
    auto channel = [](std::uint32_t rgb, int shift) {
        return static_cast<GifByteType>((rgb >> shift) & 0xFF);
    };
    std::unordered_map<std::uint32_t, GifByteType> indexOf;
    for (std::size_t k = 0; k < kept; ++k) {
        const std::uint32_t rgb = byUse[k].second;
        palette[k] = GifColorType{channel(rgb, 16), channel(rgb, 8), channel(rgb, 0)};
        indexOf[rgb] = static_cast<GifByteType>(k);
    }
    for (std::size_t k = kept; k < byUse.size(); ++k) {
        const std::uint32_t rgb = byUse[k].second;
        long best = -1;
        std::size_t bestIndex = 0;
        for (std::size_t j = 0; j < kept; ++j) {
            const long dr = long(channel(rgb, 16)) - palette[j].Red;
            const long dg = long(channel(rgb, 8)) - palette[j].Green;
            const long db = long(channel(rgb, 0)) - palette[j].Blue;
            const long d = dr * dr + dg * dg + db * db;
            if (best < 0 || d < best) {
                best = d;
                bestIndex = j;
            }
        }
        indexOf[rgb] = static_cast<GifByteType>(bestIndex);
    }
    for (std::size_t i = 0; i < red.size(); ++i)
        indices[i] = indexOf[rgbAt(i)];
    return true;
}
} // namespace

namespace {
struct Format {
    const char* name;
    /// The filter of the file chooser; its first pattern gives the extension of a bare name.
    const char* filter;
    const char* extension;
    /// The extensions that name the format, in the two cases recognised.
    std::vector<const char*> extensions;
};

const Format FORMATS[] = {
    {"BMP", "BMP (*.bmp)", "bmp", {"bmp", "BMP"}},
    {"JPEG", "JPEG (*.jpg *.jpeg)", "jpg", {"jpg", "JPG", "jpeg", "JPEG"}},
    {"GIF", "GIF (*.gif)", "gif", {"gif", "GIF"}},
};

/// The format that fileName's extension names, or null.
const Format* namedFormat(const std::string& fileName) {
    const std::string::size_type dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return nullptr;
    const std::string ext = fileName.substr(dot + 1);
    for (const Format& format : FORMATS)
        for (const char* known : format.extensions)
            if (ext == known)
                return &format;
    return nullptr;
}
} // namespace

std::string GUI2D_ImageFormat::choose(const std::string& fileName) {
    const Format* format = namedFormat(fileName);
    return format != nullptr ? format->name : "BMP";
}

bool GUI2D_ImageFormat::isNamed(const std::string& fileName) {
    return namedFormat(fileName) != nullptr;
}

std::string GUI2D_ImageFormat::filters() {
    std::string text;
    for (const Format& format : FORMATS)
        text += (text.empty() ? "" : ";;") + std::string(format.filter);
    return text;
}

std::string GUI2D_ImageFormat::ofFilter(const std::string& filter) {
    for (const Format& format : FORMATS)
        if (filter == format.filter)
            return format.name;
    return "BMP";
}

std::string GUI2D_ImageFormat::extension(const std::string& format) {
    for (const Format& known : FORMATS)
        if (format == known.name)
            return known.extension;
    return "bmp";
}

bool GUI2D_ImageFormat::write(const QImage& image, const std::string& fileName,
                              const std::string& format) {
    if (image.isNull() || fileName.empty())
        return false;
    if (format == "GIF")
        return writeGif(image, fileName);
    QImageWriter writer(GUI_Object::toQFileName(fileName), QByteArray(format.c_str()));
    return writer.write(image);
}

bool GUI2D_ImageFormat::writeGif(const QImage& image, const std::string& fileName) {
    if (image.isNull())
        return false;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width();
    const int height = rgb.height();
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<GifByteType> red(count), green(count), blue(count), indices(count);
    for (int y = 0; y < height; ++y) {
        const uchar* line = rgb.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            red[i] = line[3 * x];
            green[i] = line[3 * x + 1];
            blue[i] = line[3 * x + 2];
        }
    }
    // Quantised to 256 colours: a plot's own colours exactly, a picture of many colours through
    // the colour cube, which keeps 5 bits of each primary.
    std::vector<GifColorType> palette(256);
    if (!plotPalette(red, green, blue, indices, palette)) {
        int colours = 256;
        if (GifQuantizeBuffer(static_cast<unsigned>(width), static_cast<unsigned>(height), &colours,
                              red.data(), green.data(), blue.data(), indices.data(),
                              palette.data()) == GIF_ERROR)
            return false;
    }

    // Encoded in memory, then written as the toolkit writes the other formats, so that the file
    // takes the same permissions (giflib would create it readable by its owner only) and no
    // half-written file is left when the encoding fails.
    QByteArray encoded;
    int error = 0;
    GifFileType* gif = EGifOpen(&encoded, appendTo, &error);
    if (gif == nullptr)
        return false;
    ColorMapObject* map = GifMakeMapObject(256, palette.data());
    bool ok = map != nullptr;
    ok = ok && EGifPutScreenDesc(gif, width, height, 8, 0, map) != GIF_ERROR;
    ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, indices.data() + static_cast<std::size_t>(y) * width, width) !=
             GIF_ERROR;
    if (map != nullptr)
        GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        ok = false;
    if (!ok)
        return false;
    QFile file(GUI_Object::toQFileName(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    ok = file.write(encoded) == encoded.size();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}
