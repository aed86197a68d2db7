// GUI2D_ImageFormat: the format of a saved picture chosen from its file name, and the writers:
// BMP and JPEG through the toolkit's image writer, GIF through giflib (the toolkit reads GIF
// but does not write it), quantised to a palette of 256 colours.
#pragma once

#include <string>

class QImage;

class GUI2D_ImageFormat {
public:
    /// "BMP" by default; the extension after the last "." gives "BMP" for bmp and BMP, "GIF"
    /// for gif and GIF, "JPEG" for jpeg, JPEG, jpg and JPG. Mixed case is not recognised.
    static std::string choose(const std::string& fileName);
    /// Whether the extension after the last "." of fileName is one that choose recognises.
    static bool isNamed(const std::string& fileName);

    /// The file chooser's filters, one per format, the bitmap first: "BMP (*.bmp);;JPEG (*.jpg
    /// *.jpeg);;GIF (*.gif)".
    static std::string filters();
    /// The format of one of those filters; "BMP" for any other text.
    static std::string ofFilter(const std::string& filter);
    /// The extension, without its dot, that a name of format without one takes: "bmp", "jpg"
    /// or "gif".
    static std::string extension(const std::string& format);
    /// Writes image to fileName in format ("BMP", "JPEG" or "GIF"); false when it could not be
    /// written (the file name is used unchanged).
    static bool write(const QImage& image, const std::string& fileName, const std::string& format);
    /// The GIF writer alone: a 256-colour palette quantised from the image's colours.
    static bool writeGif(const QImage& image, const std::string& fileName);
};
