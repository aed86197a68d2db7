// The simulation program: sets where its data lie and the language of its texts, then runs
// the application until its main window closes.
#include "VTG_Application.h"

#include "GUI_RootWindow.h"

#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#ifndef VELTRANE_PROGRAM_DATA_ROOT
#define VELTRANE_PROGRAM_DATA_ROOT "data"
#endif
#ifndef VELTRANE_LANGUAGE
#define VELTRANE_LANGUAGE "fr"
#endif

int main(int argc, char** argv) {
    // A file-size limit then fails the write that passes it, which every save reports and
    // survives, instead of ending the program with the project half written.
    std::signal(SIGXFSZ, SIG_IGN);
    VTG_Application::setUp(VELTRANE_PROGRAM_DATA_ROOT, VELTRANE_LANGUAGE);
    VTG_Application* application = VTG_Application::New(argc, argv);

    // The start-up check of the build: once the event loop runs, tell what is shown and end.
    if (std::getenv("VELTRANE_EXIT_WHEN_SHOWN") != nullptr) {
        QTimer::singleShot(0, application, [application] {
            if (GUI_RootWindow* window = application->getMainWindow())
                std::printf("main window shown: %d \"%s\" %dx%d\n", window->isVisible() ? 1 : 0,
                            window->getName().c_str(), window->width(), window->height());
            std::fflush(stdout);
            application->quit();
        });
    }
    application->run();
    return 0;
}
