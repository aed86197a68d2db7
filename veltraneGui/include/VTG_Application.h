// VTG_Application: the simulation program's application object: the framework's application,
// which reads the preferences named on the command line and builds the main window. The
// start-up settings that precede it (data root, language, dictionary) are set here too.
#pragma once

#include "GUI_Application.h"

#include <string>

class VTG_Application : public GUI_Application {
public:
    /// argv must outlive the application. The first argument, when given, names the
    /// preferences file; further ones are not read.
    static VTG_Application* New(int argc, char** argv) { return new VTG_Application(argc, argv); }

    /// French (1) when the code holds "fr" anywhere, else English (0).
    static unsigned char languageOf(const std::string& languageCode);
    /// The start-up settings, before any application exists: the toolkit translations and the
    /// dictionary under dataRoot + "/linguist/", the icons under dataRoot + "/icons/", the
    /// manual under dataRoot + "/doc/…/html/"; the dictionary's language from languageCode,
    /// then its words from dataRoot + "/linguist/dictionary.xml". Paths are plain
    /// concatenations: dataRoot is taken as it is.
    static void setUp(const std::string& dataRoot, const std::string& languageCode);

    /// 1 while a main window is set: the window's link back to the application.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override;

protected:
    VTG_Application(int argc, char** argv);
    ~VTG_Application() override;

    /// The main window, captioned with the translated "Veltrane Simulation", opened on the
    /// working path without a project.
    void initComponents();
};
