// GUI2D_ImageFormat: format choice by extension and the BMP, JPEG and GIF writers.
#include "GUI2D_ImageFormat.h"

#include "GUI_Object.h"

#include <QImage>
#include <QImageWriter>

#include <gif_lib.h>

#include <vector>

std::string GUI2D_ImageFormat::choose(const std::string& fileName) {
    const std::string::size_type dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return "BMP";
    const std::string ext = fileName.substr(dot + 1);
    if (ext == "gif" || ext == "GIF")
        return "GIF";
    if (ext == "jpeg" || ext == "JPEG" || ext == "jpg" || ext == "JPG")
        return "JPEG";
    return "BMP";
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
    int colours = 256;
    std::vector<GifColorType> palette(256);
    if (GifQuantizeBuffer(static_cast<unsigned>(width), static_cast<unsigned>(height), &colours,
                          red.data(), green.data(), blue.data(), indices.data(),
                          palette.data()) == GIF_ERROR)
        return false;

    int error = 0;
    GifFileType* gif = EGifOpenFileName(GUI_Object::toQFileName(fileName).toLocal8Bit().constData(),
                                        false, &error);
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
    return ok;
}
