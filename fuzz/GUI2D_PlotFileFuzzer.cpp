// Fuzz target of the plot-file reader: any bytes, written to a file, are loaded into the
// plotter of a new plot window through the plot class factory, as a project's reopening does;
// the window is then painted and saved again, and every counted object made on the way must be
// gone once the window is released.
//   GUI2D_PlotFileFuzzer -dict=fuzz/GUI2D_PlotFileFuzzer.dict fuzz/corpus/GUI2D_PlotFileFuzzer
#include "COM_Object.h"
#include "GUI2D_PlotterWindow.h"
#include "GUI_RootWindow.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
// Kept for the whole process: destroying the toolkit's application at exit, after the fuzzer's
// own shutdown, crashes inside the toolkit.
QApplication* application = nullptr;
std::string folder;

/// Loads folder + "plot.xml" into a new plot window, paints and saves it, releases it.
void loadPaintAndSave() {
    GUI_RootWindow* main = GUI_RootWindow::New("fuzz", false);
    GUI2D_PlotterWindow* window = GUI2D_PlotterWindow::New(*main, "plot", false);
    window->resize(300, 200);
    window->setSavingPath(folder);
    window->setSavingFile("plot.xml");
    window->load();
    window->grab();
    window->setSavingFile("saved.xml");
    window->save();
    window->Delete();
    main->Delete();
    GUI_Object::releasePending();
}
} // namespace

// The font library keeps the fonts that a new text first needs for the rest of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The reader's diagnostics go to standard output; libFuzzer reports on standard error.
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(*argc, *argv);
    char pattern[] = "/tmp/GUI2D_PlotFileFuzzer.XXXXXX";
    if (const char* made = mkdtemp(pattern))
        folder = std::string(made) + "/";
    // A first window makes the objects that live as long as the process (the dictionary).
    loadPaintAndSave();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(folder + "plot.xml", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::uint32_t liveBefore = COM_Object::getLiveObjectsCount();
    loadPaintAndSave();
    if (COM_Object::getLiveObjectsCount() != liveBefore)
        __builtin_trap();
    return 0;
}
