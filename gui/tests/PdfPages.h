// The number of pages of a PDF file that the toolkit wrote, counted from its page objects (not
// its page tree), for the printing tests.
#pragma once

#include "TempDir.h"

#include <QRegularExpression>
#include <QString>

#include <string>

inline int pdfPages(const std::string& fileName) {
    const QString pdf = QString::fromLatin1(TempDir::read(fileName));
    return int(pdf.count(QRegularExpression("/Type\\s*/Page(?!s)")));
}
