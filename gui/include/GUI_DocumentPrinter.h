// GUI_DocumentPrinter: renders a rich-text document page by page for the print commands of the
// text editor and the help browser: one-inch margins, the page number at the bottom right.
#pragma once

#include <functional>

class QPainter;
class QPrinter;
class QRectF;
class QTextDocument;
class QWidget;

class GUI_DocumentPrinter {
public:
    /// Prints a copy of document on printer (the document itself is not laid out again) and
    /// returns the number of pages printed; -1 and a line on standard output on failure. The
    /// printer is switched to full-page mode: the margins are measured from the sheet's edge.
    static int print(const QTextDocument& document, QPrinter& printer);

    /// The print command of a window showing document: the print dialog over parent, through
    /// the framework's dialog seam, then print on the chosen printer. Returns the number of
    /// pages printed, 0 when the dialog was cancelled, -1 on failure.
    static int printWithDialog(const QTextDocument& document, QWidget* parent);

    /// The rendering behind print, on any painter: paper is the sheet in the painter's
    /// coordinates, the margins are one inch of the painter's device; newPage is called between
    /// two pages and returns false when the device cannot start one. The text is laid out for
    /// the painter's device at the start, which must live until the call returns. Returns the
    /// number of pages drawn, -1 and a line on standard output on failure.
    static int render(const QTextDocument& document, QPainter& painter, const QRectF& paper,
                      const std::function<bool()>& newPage);
};
