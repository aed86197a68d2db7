// A screen of a chosen size for the offscreen tests: the offscreen platform reads its screens
// from a configuration file named in the platform's name, taken when the next application
// object is made. Also the checks of what such a screen shows: a window on the screen, a
// table's values whole, and a window's snapshot.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStyle>
#include <QTableWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TestScreen {
public:
    /// Until the object goes, applications made are shown a width x height screen.
    TestScreen(int width, int height)
        : mOldPlatform(qgetenv("QT_QPA_PLATFORM")),
          mHadPlatform(qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        mFile = QDir::tempPath() + QString("/veltrane-screen-%1-%2x%3.json")
                                       .arg(QCoreApplication::applicationPid())
                                       .arg(width)
                                       .arg(height);
        QFile config(mFile);
        if (config.open(QIODevice::WriteOnly | QIODevice::Truncate))
            config.write(QString(R"({"screens":[{"name":"test","x":0,"y":0,"width":%1,"height":%2,)"
                                 R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                             .arg(width)
                             .arg(height)
                             .toUtf8());
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + mFile).toLocal8Bit());
    }
    ~TestScreen() {
        if (mHadPlatform)
            qputenv("QT_QPA_PLATFORM", mOldPlatform);
        else
            qunsetenv("QT_QPA_PLATFORM");
        QFile::remove(mFile);
    }
    TestScreen(const TestScreen&) = delete;
    TestScreen& operator=(const TestScreen&) = delete;

    /// The area windows may take on the primary screen.
    static QRect area() {
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen != nullptr ? screen->availableGeometry() : QRect();
    }

    /// The window, with its frame, lies within the screen's available area.
    static void expectOnScreen(const QWidget& window, const std::string& what) {
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(area().contains(frame))
            << what << ": frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
            << frame.height() << " outside " << area().width() << "x" << area().height();
    }

    /// Every cell's text and every column label fits its column with the margins the toolkit
    /// draws it with, and (unless the table is larger than the screen) every column and row is
    /// in view.
    static void expectValuesWhole(const QTableWidget& table, const std::string& what,
                                  bool allInView = true) {
        const QFontMetrics metrics = table.fontMetrics();
        const int margin =
            table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
        for (int col = 0; col < table.columnCount(); ++col) {
            const int width = table.columnWidth(col);
            if (const QTableWidgetItem* header = table.horizontalHeaderItem(col)) {
                const int label =
                    table.horizontalHeader()->fontMetrics().horizontalAdvance(header->text());
                EXPECT_LE(label + 2 * margin, width)
                    << what << ": label of column " << col << " " << header->text().toStdString();
            }
            for (int row = 0; row < table.rowCount(); ++row) {
                if (const QTableWidgetItem* cell = table.item(row, col)) {
                    EXPECT_LE(metrics.horizontalAdvance(cell->text()) + 2 * margin, width)
                        << what << ": cell " << row << "," << col << " "
                        << cell->text().toStdString();
                }
            }
        }
        if (!allInView)
            return;
        EXPECT_LE(table.horizontalHeader()->length(), table.viewport()->width())
            << what << ": columns cut";
        EXPECT_LE(table.verticalHeader()->length(), table.viewport()->height())
            << what << ": rows cut";
    }

    /// With VELTRANE_SNAPSHOTS naming a folder, the window's picture is kept there.
    static void snapshot(QWidget& window, const QString& name) {
        const QString folder = qEnvironmentVariable("VELTRANE_SNAPSHOTS");
        if (!folder.isEmpty())
            window.grab().save(folder + "/" + name + ".png");
    }

    /// With VELTRANE_SNAPSHOTS naming a folder, a picture of the screen is kept there: each
    /// window in windows, in that order (the last on top), drawn at its place with an outline
    /// of its frame and its caption on its title bar.
    static void snapshotScreen(const std::vector<QWidget*>& windows, const QString& name) {
        const QString folder = qEnvironmentVariable("VELTRANE_SNAPSHOTS");
        if (folder.isEmpty())
            return;
        QImage screen(area().size(), QImage::Format_RGB32);
        screen.fill(Qt::darkGray);
        QPainter painter(&screen);
        for (QWidget* window : windows) {
            const QRect frame = window->frameGeometry();
            painter.fillRect(frame, QColor(200, 210, 230));
            painter.setPen(Qt::black);
            painter.drawRect(frame.adjusted(0, 0, -1, -1));
            painter.drawText(QRect(frame.left() + 4, frame.top(), frame.width() - 8,
                                   window->geometry().top() - frame.top()),
                             Qt::AlignVCenter | Qt::AlignLeft, window->windowTitle());
            painter.drawPixmap(window->geometry().topLeft(), window->grab());
        }
        painter.end();
        screen.save(folder + "/" + name + ".png");
    }

private:
    QByteArray mOldPlatform;
    bool mHadPlatform;
    QString mFile;
};
