// GUI_DocumentPrinter: the page-by-page rendering of a rich-text document for printing.
#include "GUI_DocumentPrinter.h"

#include "GUI_Object.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRectF>
#include <QString>
#include <QTextDocument>

#include <algorithm>
#include <iostream>
#include <memory>

// Prints a rich-text document page by page, with margins and page numbers. printWithDialog lets
// the user set up the printer and hands it to print, which opens a painter on it and gives render
// a callback that starts the next sheet. The result is the number of pages, 0 when the dialog is
// cancelled and -1 on failure.
int GUI_DocumentPrinter::printWithDialog(const QTextDocument& document, QWidget* parent) {
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, parent);
    GUI_Object::applyDefaultFont(dialog);
    if (GUI_Object::execDialog(dialog) != QDialog::Accepted)
        return 0;
    return print(document, printer);
}

int GUI_DocumentPrinter::print(const QTextDocument& document, QPrinter& printer) {
    // The margins are measured from the edge of the sheet, not from the printable area.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        std::cout << "cannot start printing" << std::endl;
        return -1;
    }
    const QRectF paper(0, 0, printer.width(), printer.height());
    // Opening the painter has already started the first sheet, so render calls the callback only
    // before the second and later pages.
    const int pages = render(document, painter, paper, [&printer] { return printer.newPage(); });
    painter.end();
    return pages;
}

int GUI_DocumentPrinter::render(const QTextDocument& document, QPainter& painter,
                                const QRectF& paper, const std::function<bool()>& newPage) {
    QPaintDevice* device = painter.device();
    if (device == nullptr) {
        std::cout << "cannot print: the painter is not active" << std::endl;
        return -1;
    }
    // One inch on each side, in device units: at 96 dpi a paper 800 wide leaves a body 800 - 192 =
    // 608 wide.
    const qreal marginX = device->logicalDpiX();
    const qreal marginY = device->logicalDpiY();
    const QRectF body = paper.adjusted(marginX, marginY, -marginX, -marginY);
    if (body.width() <= 0 || body.height() <= 0) {
        std::cout << "cannot print: the page is smaller than its margins" << std::endl;
        return -1;
    }

    // The copy is laid out for the printer's resolution and page height, which would disturb
    // the document that an editor is showing.
    std::unique_ptr<QTextDocument> copy(document.clone());
    // Set before the pages are counted, so that line and page breaks follow the metrics of the
    // output device and not those of the screen.
    copy->documentLayout()->setPaintDevice(device);
    copy->setPageSize(body.size());
    const int pages = std::max(1, copy->pageCount());

    QFont numberFont = copy->defaultFont();
    const QFontMetricsF metrics(numberFont, device);
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !newPage()) {
            std::cout << "cannot print: the printer refused page " << page + 1 << std::endl;
            return -1;
        }
        painter.save();
        // The copy is one tall strip of pages, so each page is shifted up by the bodies before it:
        // with a body 900 high, page index 2 moves up by 1800 and the strip from 1800 to 2700
        // lands on the body.
        painter.translate(body.left(), body.top() - page * body.height());
        const QRectF view(0, page * body.height(), body.width(), body.height());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Text without a colour of its own would otherwise take the palette's, which may be light
        // under a dark theme.
        context.palette.setColor(QPalette::Text, Qt::black);
        copy->documentLayout()->draw(&painter, context);
        painter.restore();

        const QString number = QString::number(page + 1);
        painter.save();
        painter.setFont(numberFont);
        painter.setPen(Qt::black);
        // Drawn after the restore, hence in paper coordinates and free of the page's clip. The
        // text ends at the right edge of the body; y is the baseline, so the ascent puts the top
        // of the digits 5 units below the body.
        painter.drawText(QPointF(body.right() - metrics.horizontalAdvance(number),
                                 body.bottom() + metrics.ascent() + 5),
                         number);
        painter.restore();
    }
    return pages;
}
