// Tests of the printing renderer: pages to a PDF printer, and the same rendering on images to
// see where the text and the page numbers land.
#include "GuiTest.h"

#include "GUI_DocumentPrinter.h"
#include "PdfPages.h"
#include "StdoutCapture.h"
#include "TempDir.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <deque>
#include <string>

namespace {
using DocumentPrinter = GuiTest;

QString longText(int paragraphs) {
    QString html;
    for (int i = 0; i < paragraphs; ++i)
        html += QString("<p>Paragraph %1 of a long description of the run.</p>").arg(i);
    return html;
}

// Passes on the result of print: the number of pages, or -1 when printing could not start.
int printToPdf(const QTextDocument& document, const std::string& fileName) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(fileName));
    return GUI_DocumentPrinter::print(document, printer);
}

TEST_F(DocumentPrinter, PrintsEveryPageToPdf) {
    TempDir dir;
    QTextDocument empty;
    // A document without text still gives one page, both in the returned count and in the file.
    EXPECT_EQ(printToPdf(empty, dir.file("empty.pdf")), 1);
    EXPECT_EQ(pdfPages(dir.file("empty.pdf")), 1);

    QTextDocument text;
    text.setHtml(longText(400));
    // The count returned by print is compared with the pages found in the file, so a page counted
    // but not written, or the reverse, would show.
    const int pages = printToPdf(text, dir.file("long.pdf"));
    EXPECT_GT(pages, 3);
    EXPECT_EQ(pdfPages(dir.file("long.pdf")), pages);
    // The shown document keeps its own layout.
    EXPECT_LT(text.pageSize().height(), 0);
}

TEST_F(DocumentPrinter, FailsWhenThePrinterCannotStart) {
    TempDir dir;
    QTextDocument text;
    text.setPlainText("text");
    StdoutCapture out;
    out.start();
    // The folder does not exist in the fresh temporary directory, so the output file cannot be
    // opened. The capture starts before the call because the message goes to standard output.
    EXPECT_EQ(printToPdf(text, dir.file("missing/folder/out.pdf")), -1);
    EXPECT_NE(out.stop().find("cannot start printing"), std::string::npos);
}

// Pages of 8.5 x 11 inches at 72 dots per inch, so that a margin is 72 pixels.
struct ImagePages {
    static constexpr int width = 612, height = 792, inch = 72;
    std::deque<QImage> pages; // a page stays where it is while the next is added

    int render(const QTextDocument& document) {
        // Starts again from one blank page, so the same object can render several documents in
        // turn.
        pages.assign(1, blank());
        // One painter for every page, moved on to the next image as a printer moves on.
        QPainter painter(&pages.back());
        const int count =
            GUI_DocumentPrinter::render(document, painter, QRectF(0, 0, width, height), [&] {
                // A painter can be active on one image at a time, so it must end on the old page
                // before it begins on the new one. The result of begin tells the renderer whether
                // it may go on.
                painter.end();
                pages.push_back(blank());
                return painter.begin(&pages.back());
            });
        painter.end();
        return count;
    }
    static QImage blank() {
        QImage image(width, height, QImage::Format_RGB32);
        // A new QImage holds undefined pixels; without the fill, inked could find dark spots that
        // nobody drew.
        image.fill(Qt::white);
        // 72 / 0.0254 is about 2834.6, rounded to 2835 dots per metre. The resolution decides how
        // many pixels a font's point size takes, so it has to agree with the 72 pixels per inch of
        // the page.
        const int dotsPerMeter = qRound(inch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }
    static bool inked(const QImage& image, const QRect& area) {
        // bottom() and right() of a QRect are its last row and column, hence the <= in both loops.
        // Pixels of grey 128 or lighter do not count as ink.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    }
};

TEST_F(DocumentPrinter, KeepsOneInchMarginsAndNumbersPagesBottomRight) {
    ImagePages out;
    const int inch = ImagePages::inch, w = ImagePages::width, h = ImagePages::height;
    const QRect top(0, 0, w, inch), left(0, 0, inch, h), right(w - inch, 0, inch, h);
    const QRect bottomLeft(0, h - inch, w / 2, inch);
    // On the 612 x 792 page this is x 306 to 539 and y 720 to 791: the right half of the bottom
    // margin without the corner that belongs to the right margin.
    const QRect bottomRight(w / 2, h - inch, w / 2 - inch, inch);
    const QRect body(inch, inch, w - 2 * inch, h - 2 * inch);

    QTextDocument empty;
    ASSERT_EQ(out.render(empty), 1);
    ASSERT_EQ(out.pages.size(), 1u);
    // Even an empty page gets its number, while its body stays white.
    EXPECT_TRUE(ImagePages::inked(out.pages[0], bottomRight));
    EXPECT_FALSE(ImagePages::inked(out.pages[0], body));

    QTextDocument text;
    text.setHtml(longText(120));
    const int pages = out.render(text);
    ASSERT_GT(pages, 1);
    ASSERT_EQ(int(out.pages.size()), pages);
    for (int i = 0; i < pages; ++i) {
        const QImage& page = out.pages[i];
        EXPECT_TRUE(ImagePages::inked(page, body)) << i;
        EXPECT_TRUE(ImagePages::inked(page, bottomRight)) << i;
        // The right half of the bottom margin is left out of this list because the page number
        // stands there.
        for (const QRect& margin : {top, left, right, bottomLeft})
            EXPECT_FALSE(ImagePages::inked(page, margin)) << i;
    }
}

TEST_F(DocumentPrinter, RefusesPagesSmallerThanTheirMargins) {
    QImage image = ImagePages::blank();
    // Declared after the image, so it is destroyed before the image it paints on.
    QPainter painter(&image);
    QTextDocument text;
    StdoutCapture out;
    out.start();
    // Two margins of 72 need 144 pixels, more than the 100 given, so no room is left for text. The
    // callback returns true, so the -1 cannot come from a failed page change.
    EXPECT_EQ(
        GUI_DocumentPrinter::render(text, painter, QRectF(0, 0, 100, 100), [] { return true; }),
        -1);
    EXPECT_NE(out.stop().find("smaller than its margins"), std::string::npos);
}
} // namespace
